/*
 * Implements the shared sample dialog that window tests drive. A template registration lays out
 * one control of each common kind, and DoDataExchange binds the control members and moves values
 * between controls and fields. The message map sends each control notification to a handler that
 * appends one text line to events through Log, so a test can read which messages arrived and in
 * what order. Flags on the dialog (colourStatics, refuseTabChange, refuseSpin, timerResult) change
 * how some handlers answer, and the end timer closes a modal run.
 */
#include "SampleDialog.h"

namespace {

// The sample's template, as a resource script would give it.
const afx::DialogTemplateRegistration g_sampleTemplate({
    IDD_SAMPLE, "下单测试", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 300, 200, "宋体", 9,
    {
        {IDC_LABEL, WC_STATIC, "合约", WS_VISIBLE | SS_LEFT, 7, 7, 40, 10},
        {IDC_NAME, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 5, 80, 12},
        {IDC_VOLUME, WC_EDIT, "1", WS_VISIBLE | WS_TABSTOP | ES_NUMBER, 50, 20, 50, 12},
        {IDC_SPIN, UPDOWN_CLASS, "", WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 100, 20, 10, 12},
        {IDC_PASSWORD, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | ES_PASSWORD, 50, 35, 80, 12},
        {IDC_EXCHANGE, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 140, 5, 70, 80},
        {IDC_ACCOUNT, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 140, 20, 70, 80},
        {IDC_SERVERS, WC_LISTBOX, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 220, 5, 70, 40},
        {IDC_SAVE, WC_BUTTON, "保存", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 52, 40, 10},
        {IDC_BUY, WC_BUTTON, "买入", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 50, 52, 40, 10},
        {IDC_SELL, WC_BUTTON, "卖出", WS_VISIBLE | BS_AUTORADIOBUTTON, 95, 52, 40, 10},
        {IDC_SCROLL, WC_SCROLLBAR, "", WS_VISIBLE | WS_GROUP | SBS_VERT, 135, 35, 8, 14},
        {IDC_PROGRESS, PROGRESS_CLASS, "", WS_VISIBLE, 150, 52, 60, 8},
        {IDC_TAB, WC_TABCONTROL, "", WS_VISIBLE | WS_TABSTOP, 7, 65, 140, 30},
        {IDC_DATE, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP, 150, 65, 70, 12},
        {IDC_LIST, WC_LISTVIEW, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, 7, 100, 286, 70},
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 178, 50, 14},
        {IDCANCEL, WC_BUTTON, "取消", WS_VISIBLE | WS_TABSTOP, 240, 178, 50, 14},
    }});

// Builds an event line from a notification name and a control id, e.g. ("EN_CHANGE", IDC_NAME)
// gives "EN_CHANGE 1002", the text tests compare against events.
std::string Id(const char* what, UINT id) { return std::string(what) + " " + std::to_string(id); }

}  // namespace

IMPLEMENT_DYNAMIC(CSampleDlg, CDialog)

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
  ON_EN_CHANGE(IDC_NAME, &CSampleDlg::OnChangeName)
  ON_CBN_SELCHANGE(IDC_EXCHANGE, &CSampleDlg::OnSelchangeExchange)
  ON_CBN_EDITCHANGE(IDC_ACCOUNT, &CSampleDlg::OnEditchangeAccount)
  ON_LBN_SELCHANGE(IDC_SERVERS, &CSampleDlg::OnSelchangeServers)
  ON_BN_CLICKED(IDC_SAVE, &CSampleDlg::OnClickedSave)
  ON_BN_CLICKED(IDC_SELL, &CSampleDlg::OnClickedSell)
  ON_WM_VSCROLL()
  ON_WM_TIMER()
  ON_WM_CTLCOLOR()
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CSampleDlg::OnItemchangedList)
  ON_NOTIFY(NM_CLICK, IDC_LIST, &CSampleDlg::OnClickList)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, &CSampleDlg::OnCustomDrawList)
  ON_NOTIFY(TCN_SELCHANGING, IDC_TAB, &CSampleDlg::OnSelchangingTab)
  ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &CSampleDlg::OnSelchangeTab)
  ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, &CSampleDlg::OnDeltaposSpin)
  ON_MESSAGE(WM_SAMPLE_POSTED, &CSampleDlg::OnSamplePosted)
END_MESSAGE_MAP()

void CSampleDlg::DoDataExchange(CDataExchange* pDX) {
  // The base exchange runs first, then DDX_Control attaches each member control to its dialog item
  // before any value is moved.
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_NAME, m_edtName);
  DDX_Control(pDX, IDC_VOLUME, m_edtVolume);
  DDX_Control(pDX, IDC_EXCHANGE, m_cmbExchange);
  DDX_Control(pDX, IDC_SERVERS, m_lstServers);
  DDX_Control(pDX, IDC_SAVE, m_chkSave);
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Text(pDX, IDC_NAME, m_strName);
  // DDX_Text parses the volume edit into m_nVolume; DDV_MinMaxLong then fails the exchange for
  // anything outside 1..1000000, so 0 or 1000001 is refused.
  DDX_Text(pDX, IDC_VOLUME, m_nVolume);
  DDV_MinMaxLong(pDX, m_nVolume, 1, 1000000);
  DDX_Check(pDX, IDC_SAVE, m_nSave);
  // DDX_Radio counts from IDC_BUY through its group: 0 for buy, 1 for sell. The WS_GROUP on the
  // scroll bar that follows in the template ends the group there.
  DDX_Radio(pDX, IDC_BUY, m_nSide);
  // With the default m_nExchange of -1, the exchange into the control leaves the exchange combo
  // with no selection.
  DDX_CBIndex(pDX, IDC_EXCHANGE, m_nExchange);
}

// initCount rises once per initialisation, so a test can tell how many times the dialog was set
// up, for example across repeated modal runs.
BOOL CSampleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ++initCount;
  return TRUE;
}

// Each of these handlers only logs its notification with the control id, so the order of events
// mirrors the order the map dispatched them.
void CSampleDlg::OnChangeName() { Log(Id("EN_CHANGE", IDC_NAME)); }
void CSampleDlg::OnSelchangeExchange() { Log(Id("CBN_SELCHANGE", IDC_EXCHANGE)); }
void CSampleDlg::OnEditchangeAccount() { Log(Id("CBN_EDITCHANGE", IDC_ACCOUNT)); }
void CSampleDlg::OnSelchangeServers() { Log(Id("LBN_SELCHANGE", IDC_SERVERS)); }
void CSampleDlg::OnClickedSave() { Log(Id("BN_CLICKED", IDC_SAVE)); }
void CSampleDlg::OnClickedSell() { Log(Id("BN_CLICKED", IDC_SELL)); }

// Logs the scroll code, the position and the id of the sending scroll bar, or 0 when no control
// pointer comes with the message, then leaves the rest to the base handler.
void CSampleDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  Log("WM_VSCROLL " + std::to_string(nSBCode) + " " + std::to_string(nPos) + " from " +
      std::to_string(pScrollBar ? pScrollBar->GetDlgCtrlID() : 0));
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Every timer is logged, but only kEndTimer (42) is killed and ends the dialog, so a modal run
// ended this way returns timerResult, 77 unless a test changes it.
void CSampleDlg::OnTimer(UINT_PTR nIDEvent) {
  Log("WM_TIMER " + std::to_string(nIDEvent));
  if (nIDEvent == kEndTimer) {
    KillTimer(nIDEvent);
    EndDialog(timerResult);
  }
}

// The base brush is taken first and returned in every case except statics while colourStatics is
// set. Those get a transparent text background, blue text and the m_brPanel brush.
HBRUSH CSampleDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (colourStatics && nCtlColor == CTLCOLOR_STATIC) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 255));
    return m_brPanel;
  }
  return brush;
}

// Logs the item index, its old and new state masks and its item data, e.g. "LVN_ITEMCHANGED 2 0->3
// data 7".
void CSampleDlg::OnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  Log("LVN_ITEMCHANGED " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) + "->" +
      std::to_string(change->uNewState) + " data " + std::to_string(change->lParam));
  *pResult = 0;
}

void CSampleDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult) {
  Log("NM_CLICK " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem));
  *pResult = 0;
}

// Rows whose item data is odd are buy rows (red on light red), the others sell rows (green).
void CSampleDlg::OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult) {
  // At the prepaint stage it asks for per-item notifications. At each item prepaint it colours the
  // row by the parity of its item data, so data 3 gives red on light red and data 4 green on light
  // green. Any other stage leaves *pResult as it was.
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *pResult = CDRF_NOTIFYITEMDRAW;
  } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
    const bool buy = draw->nmcd.lItemlParam % 2 != 0;
    draw->clrText = buy ? RGB(255, 20, 20) : RGB(30, 155, 30);
    draw->clrTextBk = buy ? RGB(255, 220, 220) : RGB(220, 255, 220);
    *pResult = CDRF_DODEFAULT;
  }
}

// A nonzero result refuses the tab change, so with refuseTabChange set the selection stays and no
// change notification is expected.
void CSampleDlg::OnSelchangingTab(NMHDR*, LRESULT* pResult) {
  Log("TCN_SELCHANGING");
  *pResult = refuseTabChange ? TRUE : FALSE;
}

// Logs the index that is now selected, read back from the tab control, not from the notification.
void CSampleDlg::OnSelchangeTab(NMHDR*, LRESULT* pResult) {
  Log("TCN_SELCHANGE " + std::to_string(reinterpret_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))->GetCurSel()));
  *pResult = 0;
}

// Returning 1 with refuseSpin set keeps the spin's position from changing. The log holds the
// position before the change and the step asked for.
void CSampleDlg::OnDeltaposSpin(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  Log("UDN_DELTAPOS " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
  *pResult = refuseSpin ? 1 : 0;
}

// Logs the wParam of WM_SAMPLE_POSTED, so a test can match posted messages to the order in which
// they were handled.
LRESULT CSampleDlg::OnSamplePosted(WPARAM wParam, LPARAM) {
  Log("POSTED " + std::to_string(wParam));
  return 0;
}
