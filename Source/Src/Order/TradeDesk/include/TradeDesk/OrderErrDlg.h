#pragma once
// The order view's modeless dialog of failure texts: the newest is shown first and the user pages
// through the others until closing it, which empties it.
#include "Afx/AfxWin.h"

class COrderErrDlg : public CDialog {
 public:
  explicit COrderErrDlg(CWnd* pParent = nullptr);
  ~COrderErrDlg() override;

  // Appends a text and shows it as the newest.
  void AddError(const CString& strError);

  int GetCurrent() const { return m_nCurrent; }
  int GetCount() const { return static_cast<int>(m_astrErrors.GetSize()); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnPrev();
  afx_msg void OnNext();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowText(int position);
  void UpdateCaption();
  void Close();

  CButton m_btnNext;
  CButton m_btnPrev;
  CStatic m_stcText;
  CStringArray m_astrErrors;
  int m_nCurrent = 0;
};
