#pragma once
// The settlement statement dialog "结算单确认": the daily or monthly statement of the logged-in
// account for a picked date, shown as TradeCore returns it and saved, as shown and under the date
// it was asked for, as a text file in the installation's DAT folder. Beside it, the list control
// whose left double-click is only the list view's own.
#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/TradeDeskExport.h"

class TRADEDESK_EXPORT CHisSettleInfoDlg : public CDialog {
 public:
  explicit CHisSettleInfoDlg(CWnd* pParent = nullptr);
  ~CHisSettleInfoDlg() override;

  void OnDailyReport();
  void OnMonthReport();
  void SettleInfoReport(bool bMonth);
  void OnButtonSave();
  void vCreateDrawDataFont();

  CDateTimeCtrl m_dtDate;
  CEdit m_editText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // The dialog owns the edit's font.
  CFont m_drawDataFont;
  // The statement the edit shows, as TradeCore answered it, and the picked date ("yyyymmdd") it
  // was asked for: a query that brings no answer leaves both, so a save never writes an emptied
  // statement or one under a date it does not belong to.
  CString m_shownStatement;
  CString m_shownDate;
};

class TRADEDESK_EXPORT CMyListCtrl : public CListCtrlEx {
 public:
  CMyListCtrl();
  ~CMyListCtrl() override;

 protected:
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  // TradeCore's list turns the list view's double-click notice into its row message; this list
  // leaves the notice to the list view alone.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()
};
