#include "PatchWarden/DownloadProgressDlg.h"

#include "PatchWarden/Resource.h"

namespace patchwarden {
namespace {

const afx::DialogTemplateRegistration g_progressTemplate({
    IDD_DOWNLOAD_PROGRESS, "下載進度", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 62, "MS Shell Dlg", 8,
    {
        {IDC_DOWNLOAD_BAR, PROGRESS_CLASS, "", WS_VISIBLE | WS_BORDER, 7, 7, 186, 12},
        {IDC_DOWNLOAD_PERCENT, WC_STATIC, "0 %", WS_VISIBLE | SS_LEFT, 7, 25, 80, 10},
        {IDC_DOWNLOAD_INSTALL, WC_BUTTON, " 安裝", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 143, 23, 50, 14},
        {IDC_DOWNLOAD_STATUS, WC_STATIC, "", WS_VISIBLE | SS_LEFT, 7, 43, 186, 10},
    }});

const afx::DialogTemplateRegistration g_aboutTemplate({
    IDD_ABOUTBOX, "About PatchWarden", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 170, 50, "MS Shell Dlg", 8,
    {
        {0xFFFF, WC_STATIC, "PatchWarden, Version 1.0", WS_VISIBLE | SS_LEFT, 40, 10, 119, 8},
        {IDOK, WC_BUTTON, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 113, 29, 50, 14},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(CDownloadProgressDlg, CDialog)
  ON_BN_CLICKED(IDC_DOWNLOAD_INSTALL, &CDownloadProgressDlg::OnInstall)
END_MESSAGE_MAP()

BOOL CDownloadProgressDlg::CreateHidden(CWnd* owner) {
  m_owner = owner;
  if (!Create(IDD_DOWNLOAD_PROGRESS, owner)) return FALSE;
  CenterWindow();
  return TRUE;
}

BOOL CDownloadProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(IDC_DOWNLOAD_BAR, PBM_SETRANGE32, 0, 100);
  return TRUE;
}

void CDownloadProgressDlg::Prepare() {
  GetDlgItem(IDC_DOWNLOAD_INSTALL)->EnableWindow(FALSE);
  SendDlgItemMessage(IDC_DOWNLOAD_BAR, PBM_SETPOS, 0);
  SetDlgItemText(IDC_DOWNLOAD_PERCENT, "");
}

void CDownloadProgressDlg::Show(const ProgressView& view) {
  SetDlgItemText(IDC_DOWNLOAD_PERCENT, view.shownText.c_str());
  SendDlgItemMessage(IDC_DOWNLOAD_BAR, PBM_SETPOS, static_cast<WPARAM>(view.bar));
  CWnd* button = GetDlgItem(IDC_DOWNLOAD_INSTALL);
  if (view.finished) button->EnableWindow(TRUE);
  button->SetWindowText(view.buttonText.c_str());
}

void CDownloadProgressDlg::OnInstall() {
  if (m_owner) m_owner->PostMessage(WM_INSTALL_REQUEST);
  ShowWindow(SW_HIDE);
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

}  // namespace patchwarden
