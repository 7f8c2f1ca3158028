#pragma once
// The American option exercise dialog: the account's long option positions, each with its
// abandon and exercise buttons, and the exercise orders, each with its cancel button. Modal, or
// modeless with m_bModeless set and CreateByID (it then deletes itself when its window is gone).
#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/TradeDeskExport.h"

class TRADEDESK_EXPORT CAmericaOption : public CDialog {
 public:
  explicit CAmericaOption(CWnd* pParent = nullptr);
  ~CAmericaOption() override;

  BOOL CreateByID();

  bool m_bModeless = false;
  CListCtrlEx m_listExecOrder;
  CListCtrlEx m_listPosition;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  void QueryPosition();
  void FillListCtrlPosition();
  void QueryOptionExec();
  void FillListCtrlOptionExec();
  void AmericaOptExecInsert(int nRow, char chActionType);
  void AmericaOptExecAction(int nRow);
  void JZSTKOptExecInsert(int nRow, int nCounterType);
  void JZSTKOptExecAction(int nRow, int nCounterType);

  afx_msg LRESULT OnListCtrlBtn(WPARAM wParam, LPARAM lParam);
  afx_msg void OnButtonQueryOptionExec();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnAmericaOptionExecRTN(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptionExecInsert(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptionExecAction(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPositionInfoUpdate(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool AskExercise(const CString& question);
  bool ConfirmExerciseRow(int nRow, bool exercise, int available);
  bool AskExerciseVolume(char chActionType, int available, CString& quantity, int& volume);
  bool ConfirmExerciseOrder(bool exercise, const CString& instrument, const CString& quantity);
  // The quote columns of every row: moneyness, expiry mark and Greeks.
  void FillQuoteColumns(int row);
  // True when a refresh may run now: no query running, connected and logged in.
  static bool MayRefresh();

  CWnd* m_pParentWnd;
  CFont m_fontPosition;
  CFont m_fontExecOrder;
};
