/*
 * Shows a modal confirmation dialog whose layout comes from a template registered while static
 * data is initialised: two text lines, a check box and OK and Cancel buttons. The caller fills
 * m_strLine1, m_strLine2 and, if wanted, m_strTitle before showing it, and reads m_bNotAgain after
 * it closes, all through DoDataExchange.
 */
#include "TradeCore/DlgConfirm.h"

#include "Afx/AfxWin.h"

namespace {

const afx::DialogTemplateRegistration g_confirmTemplate({
    CDlgConfirm::IDD, "确认", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 220, 86, "宋体", 9,
    {
        {CDlgConfirm::IDC_LINE1, WC_STATIC, "", WS_VISIBLE | SS_LEFT, 10, 10, 200, 12},
        {CDlgConfirm::IDC_LINE2, WC_STATIC, "", WS_VISIBLE | SS_LEFT, 10, 26, 200, 12},
        {CDlgConfirm::IDC_NOTAGAIN, WC_BUTTON, "以后不再提示", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 46, 100, 10},
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 104, 64, 50, 14},
        {IDCANCEL, WC_BUTTON, "取消", WS_VISIBLE | WS_TABSTOP, 160, 64, 50, 14},
    }});

}  // namespace

CDlgConfirm::CDlgConfirm(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CDlgConfirm::OnInitDialog() {
  CDialog::OnInitDialog();
  // An empty title keeps the template's caption.
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  return TRUE;
}

void CDlgConfirm::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LINE1, m_strLine1);
  DDX_Text(pDX, IDC_LINE2, m_strLine2);
  DDX_Check(pDX, IDC_NOTAGAIN, m_bNotAgain);
}
