#pragma once
// The account statement page of the stock counters: the money entries between two dates from
// TradeCore's synchronous query (template 2029). The account information view hosts it as a
// page, made without a parent.
#include <array>
#include <cstdint>

#include "Afx/AfxWin.h"
#include "QueryRows.h"
#include "TradeCore/ListCtrlEx.h"

class CStatementDlg : public CDialog {
 public:
  explicit CStatementDlg(CWnd* pParent = nullptr);
  ~CStatementDlg() override;

  // The host's frame window; kept, not read.
  virtual void SetOwnerWnd(CWnd* pOwnerWnd);

  CButton m_btnQuery;
  CDateTimeCtrl m_dtpEnd;
  CDateTimeCtrl m_dtpStart;
  CListCtrlEx m_listStatement;
  std::int32_t m_bInitialized = 0;
  std::array<tradedesk::ListColumnDef, query_pages::kStatementColumns> m_columns;
  CWnd* m_pOwnerWnd = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // The query button and Enter: the statement of the chosen dates.
  void OnOK() override;
  // Escape never closes a page.
  void OnCancel() override;

  void InitListCtrl();
  void FillList();

  void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  CFont m_listFont;
};
