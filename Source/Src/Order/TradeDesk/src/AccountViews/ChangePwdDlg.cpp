/*
 * Changes the trading or the fund password from a child dialog whose template is built in code:
 * one radio pair for the kind, three password edits, OK and Cancel. OK reads the edits into
 * TypedSecret objects that wipe their text when they go out of scope. It rejects a confirmation
 * that differs and a new password equal to the old one. It then sends one request through
 * SendChange, which waits synchronously for an answer. The outcome is read from the
 * Order_GetPasswordUpdate flag. As a hosted child, SetHostWnd must come before bCreate, and OnSize
 * stretches the dialog over the host. In modeless mode it deletes itself once its window is
 * destroyed.
 */
#include "TradeDesk/ChangePwdDlg.h"

#include <algorithm>

#include "TradeDesk/AccountDialogIds.h"
#include "PasswordForms.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/TradeCore.h"

namespace {

using namespace account_ids;

// The trading radio carries WS_GROUP and comes first, so DDX_Radio numbers the pair 0 for trading
// and 1 for fund.
const afx::DialogTemplateRegistration g_changePwdTemplate({
    kPwdTemplate, "修改密码", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 200, 130, "宋体", 9,
    {
        {kPwdTrading, WC_BUTTON, "交易密码", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 40, 8, 50, 10},
        {kPwdFund, WC_BUTTON, "资金密码", WS_VISIBLE | BS_AUTORADIOBUTTON, 100, 8, 50, 10},
        {kPwdOldLabel, WC_STATIC, "原密码", WS_VISIBLE, 10, 28, 50, 10},
        {kPwdOld, WC_EDIT, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 65, 26, 110, 13},
        {kPwdNewLabel, WC_STATIC, "新密码", WS_VISIBLE, 10, 48, 50, 10},
        {kPwdNew, WC_EDIT, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 65, 46, 110, 13},
        {kPwdConfirmLabel, WC_STATIC, "确认新密码", WS_VISIBLE, 10, 68, 50, 10},
        {kPwdConfirm, WC_EDIT, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 65, 66, 110, 13},
        {kPwdOk, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 45, 92, 45, 14},
        {kPwdCancel, WC_BUTTON, "取消", WS_VISIBLE | WS_TABSTOP, 110, 92, 45, 14},
    }});

// OnSize never makes the dialog smaller than this, whatever the size of the host.
constexpr int kMinPasswordWidth = 500;
constexpr int kMinPasswordHeight = 300;

// One set of message texts per password kind, chosen by m_nPwdType.
struct KindTexts {
  const char* timedOut;
  const char* changed;
  const char* failed;
};
constexpr KindTexts kTradingTexts{"交易账户口令更新失败! \r\n等待更新应答超时!", "交易密码修改成功！", "交易密码修改失败！"};
constexpr KindTexts kFundTexts{"资金账户口令更新失败! \r\n等待更新应答超时!", "资金密码修改成功！", "资金密码修改失败！"};

// The text of an edit, taken as late as possible and wiped from this copy when it goes.
class TypedSecret {
 public:
  explicit TypedSecret(const CEdit& edit) { edit.GetWindowText(text_); }
  ~TypedSecret() { tradedesk::WipeText(text_); }
  // Copying is deleted, so each instance holds the one text that its destructor wipes.
  TypedSecret(const TypedSecret&) = delete;
  TypedSecret& operator=(const TypedSecret&) = delete;
  const CString& Text() const { return text_; }

 private:
  CString text_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CChangePwdDlg, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(kPwdCancel, &CChangePwdDlg::OnButtonCancel)
  ON_BN_CLICKED(kPwdOk, &CChangePwdDlg::OnButtonOk)
END_MESSAGE_MAP()

CChangePwdDlg::CChangePwdDlg(CWnd* pParent) : CDialog(kPwdTemplate, pParent), m_pParent(pParent) {}

CChangePwdDlg::~CChangePwdDlg() = default;

void CChangePwdDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kPwdOld, m_editOld);
  DDX_Control(pDX, kPwdNew, m_editNew);
  DDX_Control(pDX, kPwdConfirm, m_editConfirm);
  // Writes the index of the checked radio into m_nPwdType, so OnButtonOk must call
  // UpdateData(TRUE) before reading the kind.
  DDX_Radio(pDX, kPwdTrading, m_nPwdType);
}

// The parent is m_pHostWnd, so SetHostWnd has to be called first; CreateByID uses the
// constructor's parent instead.
BOOL CChangePwdDlg::bCreate() {
  if (!Create(kPwdTemplate, m_pHostWnd)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CChangePwdDlg::CreateByID() { return Create(kPwdTemplate, m_pParent); }

void CChangePwdDlg::SetHostWnd(CWnd* pHost, int nTopOffset) {
  m_pHostWnd = pHost;
  m_nTopOffset = nTopOffset;
}

// A modeless dialog destroys its own window, and PostNcDestroy then deletes the object, so such a
// dialog must live on the heap.
void CChangePwdDlg::OnCancel() {
  if (m_bModeless) {
    DestroyWindow();
    return;
  }
  CDialog::OnCancel();
}

void CChangePwdDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  // After the delete, no member may be touched.
  if (m_bModeless) delete this;
}

void CChangePwdDlg::OnButtonCancel() { OnCancel(); }

void CChangePwdDlg::OnButtonOk() {
  UpdateData(TRUE);
  const TypedSecret oldPassword(m_editOld);
  const TypedSecret newPassword(m_editNew);
  const TypedSecret confirmation(m_editConfirm);
  // A new password "abc" with confirmation "abd" only shows the mismatch box and sends nothing; an
  // empty old, new and confirmation get past this check but stop at the next one.
  if (newPassword.Text() != confirmation.Text()) {
    MessageBox("新密码不一致，请确认！");
    return;
  }
  if (newPassword.Text() == oldPassword.Text()) {
    MessageBox("新旧密码一致，请修改！");
    return;
  }
  const KindTexts& texts = m_nPwdType == 1 ? kFundTexts : kTradingTexts;
  // Without a trader object nothing can change: saying so beats closing as if it had.
  if (Order_GetTradeApi() == nullptr) {
    MessageBox(texts.failed);
    return;
  }
  // A false result leaves the dialog open; the steps already carry the time-out text for that
  // case.
  if (!SendChange(oldPassword.Text(), newPassword.Text())) return;
  // SendChange set the flag to 0 before it sent the request, so a 1 here can only have been set
  // after this request.
  if (Order_GetPasswordUpdate() == 1) {
    // TradeCore keeps a confirmed login password for logging in again.
    MessageBox(texts.changed);
    CDialog::OnOK();
    return;
  }
  MessageBox(texts.failed);
}

bool CChangePwdDlg::SendChange(const CString& oldPassword, const CString& newPassword) {
  // The caller has already checked that Order_GetTradeApi is not null.
  const int counterType = Order_GetTradeApi()->m_nCounterType;
  const bool fund = m_nPwdType == 1;
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.timedOutText = fund ? kFundTexts.timedOut : kTradingTexts.timedOut;
  // Clears the flag first, so a result left over from an earlier change is not read as this one's.
  Order_SetPasswordUpdate(0);
  // The request's own result is not examined: a request that failed gets no answer and ends in
  // the time-out box.
  const auto request = [&] {
    if (fund) {
      auto record = tradedesk::MakeFundPasswordUpdate(counterType, oldPassword, newPassword);
      Order_ReqTradingAccountPasswordUpdate(&record);
      tradedesk::Wipe(record);
    } else {
      auto record = tradedesk::MakeTradingPasswordUpdate(counterType, oldPassword, newPassword);
      Order_ReqUserPasswordUpdate(&record);
      tradedesk::Wipe(record);
    }
    return 0;
  };
  // True only when the query ends as Answered; any other end counts as failure.
  return tradedesk::RunSyncQuery(*this, steps, request) == tradedesk::SyncQueryEnd::Answered;
}

void CChangePwdDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // m_bSizing stops recursion, because MoveWindow sends WM_SIZE back to this handler.
  if (m_pHostWnd == nullptr || m_pHostWnd->GetSafeHwnd() == nullptr || m_bSizing) return;
  m_bSizing = true;
  CRect host;
  m_pHostWnd->GetClientRect(&host);
  host.top += m_nTopOffset;
  // With a host 600x400 and an offset of 20, the dialog gets width 600 and height max(380, 300) =
  // 380; with a host 400x250 it gets 500x300.
  MoveWindow(host.left, host.top, std::max(host.Width(), kMinPasswordWidth), std::max(host.Height(), kMinPasswordHeight), TRUE);
  m_bSizing = false;
}
