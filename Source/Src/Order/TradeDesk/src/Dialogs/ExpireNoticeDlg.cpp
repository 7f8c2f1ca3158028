#include "TradeDesk/ExpireNoticeDlg.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace {

constexpr UINT_PTR kTimerReshow = 20002;

const afx::DialogTemplateRegistration g_noticeTemplate({
    IDD_EXPIRE_NOTICE, "通知", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT, 0, 0,
    320, 200, "宋体", 9,
    {
        {IDC_STC_NOTICE_HTML, WC_STATIC, "", WS_VISIBLE | SS_CENTER, 5, 5, 310, 170},
        {IDCANCEL, WC_BUTTON, "关闭", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 135, 180, 50, 14},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(CExpireNoticeDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CExpireNoticeDlg::CExpireNoticeDlg(CWnd* pParent) : CDialog(IDD_EXPIRE_NOTICE, pParent), m_strCaption("通知") {}

CExpireNoticeDlg::~CExpireNoticeDlg() = default;

CString CExpireNoticeDlg::BuildPage(const CString& text) {
  if (text.GetLength() < 2) return CString();
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>" + text +
         "</body></html>";
}

BOOL CExpireNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The HTML view takes the place and the id of the template's placeholder.
  CRect area;
  if (CWnd* placeholder = GetDlgItem(IDC_STC_NOTICE_HTML)) {
    placeholder->GetWindowRect(&area);
    ScreenToClient(&area);
    placeholder->DestroyWindow();
  }
  auto html = std::make_unique<CHtmlView>();
  if (html->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, this, IDC_STC_NOTICE_HTML)) {
    m_pHtml = std::move(html);
    m_pHtml->Navigate2("about:blank");
    ShowHtml();
  }
  SetWindowText(m_strCaption);
  return TRUE;
}

void CExpireNoticeDlg::ShowHtml() {
  if (!m_pHtml) return;
  const CString page = BuildPage(m_strText);
  if (page.IsEmpty()) return;
  m_pHtml->LoadFromString(page, page.GetLength());
}

void CExpireNoticeDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerReshow) {
    KillTimer(kTimerReshow);
    ShowHtml();
  }
  CDialog::OnTimer(nIDEvent);
}

void CExpireNoticeDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (!m_pHtml || m_pHtml->GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  client.left += 5;
  client.top += 5;
  client.right -= 5;
  client.bottom -= 32;
  m_pHtml->MoveWindow(&client);
  if (CWnd* close = GetDlgItem(IDCANCEL)) {
    CRect button;
    close->GetWindowRect(&button);
    close->MoveWindow(client.left + (client.Width() - button.Width()) / 2, client.bottom - 2 + 5, button.Width(),
                      button.Height());
  }
}

// "关闭" and Escape. The reminder of contracts near expiry joins here with the account services.
void CExpireNoticeDlg::OnCancel() { CDialog::OnCancel(); }
