#pragma once
// The quantity dialog of an exercise or an abandon: an edit with an up-down control and the
// limit the caller gives. OK takes the typed quantity when it is empty or a whole number.
#include "Afx/AfxWin.h"

class CExecVolumeDlg : public CDialog {
 public:
  explicit CExecVolumeDlg(CWnd* pParent = nullptr);

  CString m_strVolume;     // the quantity entered, set on OK
  CString m_strMaxVolume;  // the limit shown; none when empty
  char m_chActionType = '1';  // '1' exercise, '2' abandon

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CStatic m_staticCaption;
  CStatic m_staticLimit;
  CSpinButtonCtrl m_spin;
};
