#pragma once
// The requests-for-quote page: the account's requests for quote from TradeCore's synchronous
// query, earliest first. The trade account view hosts it as a tab page (template 19632) and
// refills it after a new login.
#include <array>
#include <cstdint>

#include "Afx/AfxWin.h"
#include "QueryRows.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

class CForQuoteDlg : public CDialog, public SymbolQuoteDataObserver {
 public:
  explicit CForQuoteDlg(CWnd* pParent);
  ~CForQuoteDlg() override;

  // The host's frame window; kept, not read.
  virtual void SetOwnerWnd(CWnd* pOwnerWnd);
  // After a new login: the columns and rows again from TradeCore's current list, no query.
  void OnCleanOrderUIData();

  CListCtrlEx m_listQuote;
  CButton m_btnQuery;
  CWnd* m_pOwnerWnd = nullptr;
  std::int32_t m_bInitialized = 0;
  std::array<tradedesk::ListColumnDef, query_pages::kForQuoteColumns> m_columns;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Escape never closes a page.
  void OnCancel() override;

  void InitListCtrl();
  void InitColumns();
  void FillList();

  void OnSize(UINT nType, int cx, int cy);
  void OnQuery();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  CFont m_listFont;
};
