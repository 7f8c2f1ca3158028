/*
 * A dialog that asks the counter for the settlement statement of a picked day, or of that day's
 * month, and shows the answer in a read-only edit. It can also write the statement to a file. A
 * query runs on the UI thread through RunSyncQuery. Only an answered query replaces the shown
 * text, and with it the statement and date that the save uses, so a save always writes what the
 * edit shows. The file also holds a list control that hands double-clicks straight to the list
 * view.
 */
#include "TradeDesk/HisSettleInfoDlg.h"

#include <cstdlib>
#include <string>

#include "TradeDesk/AccountDialogIds.h"
#include "StatementFile.h"
#include "TradeDesk/src/Shared/BoldFont.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"
#include "Win32/TimeText.h"

namespace {

using namespace account_ids;

// These are the dialog-unit positions the dialog opens with; OnSize moves the edit and the two
// right-hand buttons in pixels once the dialog is resized.
const afx::DialogTemplateRegistration g_settleTemplate({
    kSettleTemplate, "结算单确认",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT, 0, 0, 420, 300,
    "宋体", 10,
    {
        {kSettlePicker, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 7, 7, 80, 14},
        {kSettleDaily, WC_BUTTON, "查日结算单", WS_VISIBLE | WS_TABSTOP, 95, 7, 60, 14},
        {kSettleMonthly, WC_BUTTON, "查月结算单", WS_VISIBLE | WS_TABSTOP, 160, 7, 60, 14},
        {kSettleSave, WC_BUTTON, "保存到文件", WS_VISIBLE | WS_TABSTOP, 250, 7, 70, 14},
        {IDCANCEL, WC_BUTTON, "关闭", WS_VISIBLE | WS_TABSTOP, 330, 7, 70, 14},
        {kSettleText, WC_EDIT, "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
         7, 30, 406, 263},
    }});

// Texts for the boxes RunSyncQuery shows when the request is refused or the wait runs out.
constexpr const char* kFailedCall = "查询结算单失败! \r\n调用查询接口失败! ";
constexpr const char* kTimedOut = "查询结算单失败! \r\n等待查询应答超时! ";

}  // namespace

BEGIN_MESSAGE_MAP(CHisSettleInfoDlg, CDialog)
  ON_BN_CLICKED(kSettleDaily, &CHisSettleInfoDlg::OnDailyReport)
  ON_BN_CLICKED(kSettleMonthly, &CHisSettleInfoDlg::OnMonthReport)
  ON_BN_CLICKED(kSettleSave, &CHisSettleInfoDlg::OnButtonSave)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CHisSettleInfoDlg::CHisSettleInfoDlg(CWnd* pParent) : CDialog(kSettleTemplate, pParent) {}

CHisSettleInfoDlg::~CHisSettleInfoDlg() = default;

// Binds the picker and the edit to their members. CDialog::OnInitDialog runs this exchange, so it
// must come before either member is used.
void CHisSettleInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kSettlePicker, m_dtDate);
  DDX_Control(pDX, kSettleText, m_editText);
}

// The bold font has to exist before its handle is given to the edit; the picker opens one day
// (86400 seconds) before now.
BOOL CHisSettleInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  vCreateDrawDataFont();
  m_editText.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_drawDataFont.GetSafeHandle()), TRUE);
  const CTime yesterday = CTime::GetCurrentTime() - CTimeSpan(86400);
  m_dtDate.SetTime(&yesterday);
  return TRUE;
}

// Makes the font only once: a second call finds the handle and returns.
void CHisSettleInfoDlg::vCreateDrawDataFont() {
  if (m_drawDataFont.GetSafeHandle() != nullptr) return;
  CClientDC dc(this);
  tradedesk::CreateBoldSongFont(m_drawDataFont, dc, 11);
}

void CHisSettleInfoDlg::OnDailyReport() { SettleInfoReport(false); }

void CHisSettleInfoDlg::OnMonthReport() { SettleInfoReport(true); }

// Checks the connection itself, because RunSyncQuery runs these steps without its session test and
// would otherwise send the request. Either button leads here.
void CHisSettleInfoDlg::SettleInfoReport(bool bMonth) {
  if (!Order_IsConnect() || !Order_IsLogin()) {
    MessageBox("查询失败!\r\n没有交易连接或登录! ", "错误提示", MB_ICONERROR);
    return;
  }
  SYSTEMTIME picked{};
  m_dtDate.GetTime(&picked);
  const std::string pickedDay = win32::DateText(picked);
  std::string day = pickedDay;
  // A daily query sends the eight-character "yyyymmdd"; a monthly one cuts the same text to
  // "yyyymm". pickedDay keeps the full day for the save.
  if (bMonth) day.resize(6);  // "yyyymm"
  CThostFtdcQrySettlementInfoFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().GetString());
  fixed_text::SetText(query.TradingDay, day.c_str());
  // The number is read from the leading digits of the same text, so it is the month number for a
  // monthly query.
  query.iTrdDate = number_text::LeadingInteger<int>(day);
  query.llCuacctCode = Order_GetCuacctCode();
  query.llCustCode = Order_GetCustCode();
  query.chCurrency = '0';

  // The stored statement is emptied here instead of in a clear step, so it happens before the
  // session opens and the request goes out.
  Order_ClearSettlementInfo();
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.today = true;
  // A failure is logged as it always was and now also told: without the box the edit would keep
  // another day's statement under the new date.
  steps.failedCallText = kFailedCall;
  steps.timedOutText = kTimedOut;
  // The request lambda captures the query by reference; it stays valid because the call is
  // synchronous. Because readAfterTimeout is false, the read step runs only on an answer, so a
  // refused request, a time-out or a drop leaves the previous statement and date in place.
  const tradedesk::SyncQueryEnd end = tradedesk::RunSyncQuery(
      *this, steps, [&] { return Order_ReqQrySettlementInfo(&query); }, {},
      [this, &pickedDay] {
        m_shownStatement = Order_strGetSettlementInfo();
        m_shownDate = pickedDay.c_str();
        m_editText.SetWindowText(m_shownStatement);
      });
  // A drop gets no log line here; RunSyncQuery has already told the user about it.
  if (end == tradedesk::SyncQueryEnd::CallFailed) {
    Order_WriteLog("OrderQB_InitialOrder(), g_pTradeApi->ReqQrySettlementInfo(), error");
  } else if (end == tradedesk::SyncQueryEnd::TimedOut) {
    Order_WriteLog("OrderQB_InitialOrder(), g_pTradeApi->ReqQrySettlementInfo(), timeout");
  }
}

void CHisSettleInfoDlg::OnButtonSave() {
  // What the edit shows, under the full date it was asked for (a monthly statement's too); with
  // no statement shown there is nothing to write, and a file kept from before stays as it is.
  if (m_shownStatement.IsEmpty()) return;
  // The file is named from the main path, the full date the statement was asked for and the user
  // id.
  const CString path = tradedesk::SettlementFilePath(BKOrderInterface::GetBKInterface().PathGetMainPath(),
                                                     m_shownDate, Order_GetUserID());
  // Every failure is silent, as a missing DAT folder always was.
  tradedesk::SaveSettlementText(path, m_shownStatement);
}

// OnSize can arrive before the controls exist, hence the handle check. Close stays 105 pixels and
// Save 215 pixels from the right edge, each 100 wide, at their current top: at cx 600 they sit at
// x 495 and 385.
void CHisSettleInfoDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_editText.GetSafeHwnd() == nullptr) return;
  m_editText.MoveWindow(10, 50, cx - 20, cy - 55, TRUE);
  CWnd* close = GetDlgItem(IDCANCEL);
  CWnd* save = GetDlgItem(kSettleSave);
  if (close == nullptr || save == nullptr) return;
  CRect closeRect;
  close->GetWindowRect(&closeRect);
  ScreenToClient(&closeRect);
  close->MoveWindow(cx - 105, closeRect.top, 100, closeRect.Height(), TRUE);
  save->MoveWindow(cx - 215, closeRect.top, 100, closeRect.Height(), TRUE);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrlEx)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CMyListCtrl::CMyListCtrl() = default;

CMyListCtrl::~CMyListCtrl() = default;

// Only the list view's own double-click: the row message of TradeCore's list is not sent.
void CMyListCtrl::OnLButtonDblClk(UINT, CPoint) { Default(); }

// Returning FALSE for NM_DBLCLK skips CListCtrlEx's handling of that notification, so it goes on
// to the parent as MFC normally sends it; every other notification goes to the base class.
BOOL CMyListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (message == WM_NOTIFY && header != nullptr && header->code == NM_DBLCLK) return FALSE;
  return CListCtrlEx::OnChildNotify(message, wParam, lParam, pResult);
}
