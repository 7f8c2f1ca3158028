/*
 * A modal quantity dialog for an exercise or an abandon. The caller sets m_strMaxVolume and
 * m_chActionType before it opens; OnInitDialog turns them into the caption and limit line and
 * clears the edit. The up-down control rewrites the edit through EditNumber. OK checks the trimmed
 * text with exercise_rows::ParseQuantity and returns it in m_strVolume. The limit is only
 * displayed: OnOK does not compare the quantity to it.
 */
#include "ExecVolumeDlg.h"

#include <climits>

#include "ExerciseRows.h"
#include "OptionServicesResource.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace {

using namespace option_ids;

const afx::DialogTemplateRegistration g_execVolumeTemplate({
    kVolumeTemplate, "设定执行数量", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 160, 80,
    "宋体", 10,
    {
        {kVolumeCaption, WC_STATIC, "执行数量", WS_VISIBLE | SS_LEFT, 10, 12, 40, 10},
        {kVolumeEdit, WC_EDIT, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 52, 10, 70, 13},
        {kVolumeSpin, UPDOWN_CLASS, "", WS_VISIBLE, 122, 10, 10, 13},
        {kVolumeLimit, WC_STATIC, "", WS_VISIBLE | SS_LEFT, 10, 30, 140, 10},
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 25, 55, 50, 14},
        {IDCANCEL, WC_BUTTON, "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 85, 55, 50, 14},
    }});

// The number in the edit as the up-down steps it: a whole number, else 0.
int EditNumber(const CString& text) {
  // Any text that does not parse steps from 0. "abc" pressed up becomes "1".
  CString trimmed = text;
  trimmed.Trim();
  int number = 0;
  return exercise_rows::ParseQuantity(trimmed, number) ? number : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CExecVolumeDlg, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, kVolumeSpin, &CExecVolumeDlg::OnDeltaposSpin)
END_MESSAGE_MAP()

CExecVolumeDlg::CExecVolumeDlg(CWnd* pParent) : CDialog(kVolumeTemplate, pParent) {}

void CExecVolumeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kVolumeCaption, m_staticCaption);
  DDX_Control(pDX, kVolumeSpin, m_spin);
  DDX_Control(pDX, kVolumeLimit, m_staticLimit);
}

// Swallowing these keys keeps a stray Enter or Escape in the edit from closing the dialog.
BOOL CExecVolumeDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape do not end the dialog: only its buttons do.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CExecVolumeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_staticLimit.SetWindowText("");
  m_staticCaption.SetWindowText("执行数量");
  // With no limit given, the limit line stays blank and the caption stays "执行数量" even for an
  // abandon.
  if (!m_strMaxVolume.IsEmpty()) {
    CString limit;
    if (m_chActionType == '2') {
      limit.Format("最大弃权量为%s", m_strMaxVolume.GetString());
      m_staticCaption.SetWindowText("弃权数量");
    } else {
      limit.Format("最大可执行量为%s", m_strMaxVolume.GetString());
    }
    m_staticLimit.SetWindowText(limit);
  }
  // The edit starts empty, so pressing OK at once returns an empty m_strVolume.
  SetDlgItemText(kVolumeEdit, "");
  return TRUE;
}

void CExecVolumeDlg::OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  *pResult = 0;
  // A negative delta raises the number and stops at INT_MAX. A positive delta lowers it and stops
  // at 0. "5" with -1 gives "6", and "0" with +1 stays "0".
  if (change->iDelta == 0) return;
  CString text;
  GetDlgItemText(kVolumeEdit, text);
  int number = EditNumber(text);
  if (change->iDelta < 0) {
    if (number < INT_MAX) ++number;
  } else {
    --number;
    if (number < 1) number = 0;
  }
  text.Format("%d", number);
  SetDlgItemText(kVolumeEdit, text);
}

// The text is trimmed before checking, so " 7 " returns "7". A rejected text such as "12a" shows
// the box and leaves the dialog open with m_strVolume unchanged.
void CExecVolumeDlg::OnOK() {
  CString text;
  GetDlgItemText(kVolumeEdit, text);
  text.Trim();
  int number = 0;
  // Empty counts as 0; anything else must be a whole number that fits.
  if (!text.IsEmpty() && !exercise_rows::ParseQuantity(text, number)) {
    MessageBox(m_chActionType == '2' ? "弃权数量设定错误!请重新设置." : "执行数量设定错误!请重新设置.", "设定执行数量",
               MB_ICONERROR);
    return;
  }
  m_strVolume = text;
  EndDialog(IDOK);
}
