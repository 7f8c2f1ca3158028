#pragma once
// The option exercise and delivery statement page of the ma option counter: two date pickers,
// "查询" and the list of TradeCore's answer, one row per statement record. The account
// information dialog hosts it as its fifth tab.
#include "TradeDesk/src/Shared/ListSetup.h"
#include "Afx/AfxWin.h"

class COptStatementDlg : public CDialog {
 public:
  explicit COptStatementDlg(CWnd* pParent = nullptr);
  ~COptStatementDlg() override;

  // Stores the host's frame window; nothing else.
  virtual void SetOwnerWnd(CWnd* pOwnerWnd);
  CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }

  CDateTimeCtrl m_dtStart;
  CDateTimeCtrl m_dtEnd;
  CListCtrlEx m_listStatement;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // The query, for "查询" and Enter.
  void OnOK() override;
  // Escape does not close a page.
  void OnCancel() override;
  void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void FillStatementList();

  tradedesk::ListColumnDef m_columns[29] = {};
  CFont m_listFont;
  bool m_bInitialized = false;
  CWnd* m_pOwnerWnd = nullptr;
};
