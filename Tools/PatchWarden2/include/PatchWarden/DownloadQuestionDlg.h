#pragma once
// The download question in a window of its own, for a desktop that shows no tray icons: the
// question the tray would ask, with Yes and No. Like a Yes/No box it ends only on an answer (Enter
// is Yes; Escape and the close box do nothing).
#include <string>

#include "Afx/CDialog.h"

namespace patchwarden {

class CDownloadQuestionDlg : public CDialog {
 public:
  CDownloadQuestionDlg(std::string caption, std::string question);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override {}
  afx_msg void OnYes();
  afx_msg void OnNo();
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_caption;
  std::string m_question;
};

}  // namespace patchwarden
