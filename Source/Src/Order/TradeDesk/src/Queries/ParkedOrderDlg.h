#pragma once
// The parked-order page: the account's parked orders on the CTP counters from TradeCore's
// synchronous query (template 19633). No host shows it yet; it is complete in itself.
#include <array>
#include <cstdint>

#include "Afx/AfxWin.h"
#include "QueryRows.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

class CParkedOrderDlg : public CDialog, public SymbolQuoteDataObserver {
 public:
  explicit CParkedOrderDlg(CWnd* pParent);
  ~CParkedOrderDlg() override;

  // The host's frame window; kept, not read.
  virtual void SetOwnerWnd(CWnd* pOwnerWnd);
  // The columns and rows again from TradeCore's current list, no query.
  void OnCleanOrderUIData();

  CListCtrlEx m_listParked;
  CButton m_btnQuery;
  CWnd* m_pOwnerWnd = nullptr;
  CWnd* m_pParent = nullptr;
  std::int32_t m_bInitialized = 0;
  std::array<tradedesk::ListColumnDef, query_pages::kParkedOrderColumns> m_columns;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Escape never closes a page.
  void OnCancel() override;

  void InitColumns();
  void FillList();

  void OnSize(UINT nType, int cx, int cy);
  void OnQuery();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  CFont m_listFont;
};
