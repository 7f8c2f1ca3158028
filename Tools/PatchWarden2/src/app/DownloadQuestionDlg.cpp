#include "PatchWarden/DownloadQuestionDlg.h"

#include <utility>

#include "Afx/Controls.h"
#include "PatchWarden/Resource.h"

namespace patchwarden {
namespace {

const afx::DialogTemplateRegistration g_questionTemplate({
    IDD_DOWNLOAD_QUESTION, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 220, 66, "MS Shell Dlg", 8,
    {
        {IDC_QUESTION_TEXT, WC_STATIC, "", WS_VISIBLE | SS_LEFT, 10, 10, 200, 26},
        {IDYES, WC_BUTTON, "Yes", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 56, 44, 50, 14},
        {IDNO, WC_BUTTON, "No", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 114, 44, 50, 14},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(CDownloadQuestionDlg, CDialog)
  ON_BN_CLICKED(IDYES, &CDownloadQuestionDlg::OnYes)
  ON_BN_CLICKED(IDNO, &CDownloadQuestionDlg::OnNo)
END_MESSAGE_MAP()

CDownloadQuestionDlg::CDownloadQuestionDlg(std::string caption, std::string question)
    : CDialog(IDD_DOWNLOAD_QUESTION), m_caption(std::move(caption)), m_question(std::move(question)) {}

BOOL CDownloadQuestionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_caption.c_str());
  SetDlgItemText(IDC_QUESTION_TEXT, m_question.c_str());
  CenterWindow();
  return TRUE;
}

void CDownloadQuestionDlg::OnYes() { EndDialog(IDYES); }

void CDownloadQuestionDlg::OnNo() { EndDialog(IDNO); }

}  // namespace patchwarden
