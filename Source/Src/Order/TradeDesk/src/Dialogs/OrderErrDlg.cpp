/*
 * Collects order-failure texts and shows them one at a time, with m_nCurrent as the 1-based
 * position of the shown text and the caption reading "(current/count) 下单失败". AddError jumps to the
 * newest text. The previous and next buttons are shown only when there is a text to move to.
 * Closing empties the list and hides the dialog instead of destroying it.
 */
#include "TradeDesk/OrderErrDlg.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace {

const afx::DialogTemplateRegistration g_errTemplate({
    IDD_ORDER_ERR, "错误信息", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 239, 85, "宋体", 9,
    {
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 194, 66, 38, 14},
        {IDC_BTN_PREV_ERR, WC_BUTTON, "上一条", WS_VISIBLE | WS_TABSTOP, 8, 66, 38, 14},
        {IDC_BTN_NEXT_ERR, WC_BUTTON, "下一条", WS_VISIBLE | WS_TABSTOP, 53, 66, 38, 14},
        {IDC_STC_ERR_TEXT, WC_STATIC, "", WS_VISIBLE | SS_CENTER, 1, 10, 238, 47},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(COrderErrDlg, CDialog)
  ON_BN_CLICKED(IDC_BTN_PREV_ERR, &COrderErrDlg::OnPrev)
  ON_BN_CLICKED(IDC_BTN_NEXT_ERR, &COrderErrDlg::OnNext)
END_MESSAGE_MAP()

COrderErrDlg::COrderErrDlg(CWnd* pParent) : CDialog(IDD_ORDER_ERR, pParent) {}

COrderErrDlg::~COrderErrDlg() = default;

void COrderErrDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BTN_NEXT_ERR, m_btnNext);
  DDX_Control(pDX, IDC_BTN_PREV_ERR, m_btnPrev);
  DDX_Control(pDX, IDC_STC_ERR_TEXT, m_stcText);
}

// position is 1-based, so 1 shows the first text.
void COrderErrDlg::ShowText(int position) { m_stcText.SetWindowText(m_astrErrors.GetAt(position - 1)); }

void COrderErrDlg::UpdateCaption() {
  CString caption;
  caption.Format("(%d/%d) 下单失败", m_nCurrent, GetCount());
  SetWindowText(caption);
}

void COrderErrDlg::AddError(const CString& strError) {
  m_astrErrors.Add(strError);
  m_nCurrent = GetCount();
  ShowText(m_nCurrent);
  UpdateCaption();
  // The newest text is the last one, so next is always hidden, and previous appears from the
  // second text on.
  if (GetCount() < 2) {
    m_btnPrev.ShowWindow(SW_HIDE);
    m_btnNext.ShowWindow(SW_HIDE);
  } else {
    m_btnPrev.ShowWindow(SW_SHOW);
    m_btnNext.ShowWindow(SW_HIDE);
  }
}

void COrderErrDlg::OnPrev() {
  if (m_nCurrent < 2) return;
  --m_nCurrent;
  ShowText(m_nCurrent);
  UpdateCaption();
  // Back at the first text there is no previous, and any position below the last has a next.
  if (m_nCurrent == 1) m_btnPrev.ShowWindow(SW_HIDE);
  if (m_nCurrent < GetCount()) m_btnNext.ShowWindow(SW_SHOW);
}

void COrderErrDlg::OnNext() {
  if (m_nCurrent >= GetCount()) return;
  ++m_nCurrent;
  ShowText(m_nCurrent);
  UpdateCaption();
  if (m_nCurrent == GetCount()) m_btnNext.ShowWindow(SW_HIDE);
  if (GetCount() > 1) m_btnPrev.ShowWindow(SW_SHOW);
}

// "确定", Enter, Escape and the close box: the texts go and the dialog hides; the view keeps it.
void COrderErrDlg::Close() {
  // m_nCurrent is left as it is, because the next AddError sets it again from the new count.
  m_astrErrors.RemoveAll();
  ShowWindow(SW_HIDE);
}

void COrderErrDlg::OnOK() { Close(); }
void COrderErrDlg::OnCancel() { Close(); }
