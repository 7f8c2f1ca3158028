// The covered-stock lock and unlock dialog: its lists, the two queries, lock and unlock on both
// counter kinds and the timers that refresh after opening and after a request.
#include "TradeDesk/CoveredSecuritesDlg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "OptionServicesResource.h"
#include "ServiceCounter.h"
#include "TradeDesk/src/Shared/AwaitedRequest.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

using namespace option_ids;
using fixed_text::SetText;
using tradedesk::ListColumnDef;

// Delay before the open timer's one-time work: it fills the request list from what is already
// held, then runs a silent covered-stock query.
constexpr UINT kOpenFillMs = 800;
// After a CTP lock or unlock, the refresh timer fires this late. On CTP it re-runs only the
// covered-stock query.
constexpr UINT kCtpRefreshMs = 1200;
// After a JZ lock or unlock and the request-list refresh, the refresh timer fires this late. On JZ
// it queries the request list again, then the covered stock.
constexpr UINT kJzRefreshMs = 1500;
// These business codes go out in the JZ request and also pick the request-list rows: only orders
// with 408 or 409 are shown.
constexpr int kLockBizCode = 408;
constexpr int kUnlockBizCode = 409;
// Sent as the action for both lock and unlock on JZ.
constexpr int kLockBizAction = 100;
// SendJzLock sends at most this many characters of the typed code. A 12-character entry keeps its
// first 9.
constexpr std::size_t kJzStockCodeLength = 9;

// The maximum lock and unlock labels, edits and query buttons are created disabled. The hidden
// edit has no WS_VISIBLE. Nothing in this file enables or shows them.
const afx::DialogTemplateRegistration g_coverTemplate({
    kCoverTemplate, "锁定解锁", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 420, 300,
    "宋体", 10,
    {
        {kCoverCodeLabel, WC_STATIC, "代码", WS_VISIBLE | SS_LEFT, 8, 10, 20, 10},
        {kCoverCode, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 30, 8, 70, 100},
        {kCoverVolumeLabel, WC_STATIC, "数量", WS_VISIBLE | SS_LEFT, 108, 10, 20, 10},
        {kCoverVolume, WC_EDIT, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER, 130, 8, 60, 13},
        {kCoverLock, WC_BUTTON, "锁定", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 200, 7, 40, 14},
        {kCoverUnlock, WC_BUTTON, "解锁", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 245, 7, 40, 14},
        {kCoverMaxLockLabel, WC_STATIC, "最大可锁定", WS_VISIBLE | WS_DISABLED | SS_LEFT, 8, 28, 45, 10},
        {kCoverMaxLockEdit, WC_EDIT, "", WS_VISIBLE | WS_DISABLED | WS_BORDER, 55, 26, 50, 13},
        {kCoverMaxLockQuery, WC_BUTTON, "查询", WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 108, 26, 30, 13},
        {kCoverMaxUnlockLabel, WC_STATIC, "最大可解锁", WS_VISIBLE | WS_DISABLED | SS_LEFT, 150, 28, 45, 10},
        {kCoverMaxUnlockEdit, WC_EDIT, "", WS_VISIBLE | WS_DISABLED | WS_BORDER, 197, 26, 50, 13},
        {kCoverMaxUnlockQuery, WC_BUTTON, "查询", WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 250, 26, 30, 13},
        {kCoverHiddenEdit, WC_EDIT, "", WS_BORDER, 290, 26, 20, 13},
        {kCoverQueryStock, WC_BUTTON, "备兑证券持仓", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 5, 48, 22, 110},
        {kCoverStockList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 30, 48, 385, 110},
        {kCoverQueryLocks, WC_BUTTON, "锁定委托", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 5, 165, 22, 130},
        {kCoverLockList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 30, 165, 385, 130},
    }});

// Column order matches the five cells FillCExpendableCvdStkList adds per JZ row: code, name,
// current balance, previous balance, available.
constexpr ListColumnDef kJzStockColumns[] = {
    {0, "证券代码", 70, 2}, {1, "证券名称", 100, 2}, {2, "当前余额", 70, 2}, {3, "昨日余额", 70, 2}, {4, "可用数量", 70, 2},
};
// Column order matches the four cells added per CTP row. The exchange column takes the converted
// name, not the raw id.
constexpr ListColumnDef kCtpStockColumns[] = {
    {0, "证券代码", 70, 2}, {1, "交易所名称", 100, 2}, {2, "数量", 70, 2}, {3, "冻结数据", 70, 2},
};
// Both fill paths add exactly seven cells per row, and the last one (seat number) is always empty.
constexpr ListColumnDef kLockOrderColumns[] = {
    {0, "委托时间", 80, 2}, {1, "证券代码", 60, 2}, {2, "申请类别", 60, 2}, {3, "委托数量", 60, 2},
    {4, "委托状态", 60, 2}, {5, "委托编号", 80, 2}, {6, "席位号", 50, 2},
};

// Both the connection and the login must report nonzero.
bool CoverSessionUp() { return Order_IsConnect() != 0 && Order_IsLogin() != 0; }

template <std::size_t N>
CString CoverText(const char (&field)[N]) {
  return CString(std::string(fixed_text::Text(field)).c_str());
}

// Decimal text of a quantity, e.g. 1500 gives "1500" and -3 gives "-3".
CString CoverNumber(long long value) {
  CString text;
  text.Format("%lld", value);
  return text;
}

// The quantity typed: digits only, a whole number above 0 that fits `limit`, else 0. A number too
// long for the request is refused rather than wrapped.
long long CoverLockQuantity(const CString& typed, long long limit) {
  // The caller's limit follows the field the request carries. With INT_MAX, "3000000000" gives 0,
  // which LockOrUnlock rejects. "0" also yields 0 and is rejected the same way.
  std::uint64_t quantity = 0;
  // A limit of zero or less returns 0 without parsing.
  if (limit <= 0 || !number_text::ParseDigits(typed.str(), static_cast<std::uint64_t>(limit), quantity)) return 0;
  return static_cast<long long>(quantity);
}

// The status text of a CTP lock request.
const char* CoverLockStatusText(char status) {
  // Any other status leaves the cell empty.
  switch (status) {
    case 'a': return "已经提交";
    case 'b': return "已经接受";
    case 'c': return "已经被拒绝";
    default: return "";
  }
}

// Rows of a list rebuilt under the wait cursor with drawing suspended.
class CoverListRebuild {
 public:
  // wait_ is declared before list_, so the wait cursor is already up when drawing stops and the
  // old rows are removed.
  explicit CoverListRebuild(CListCtrl& list) : list_(list) {
    list_.SetRedraw(FALSE);
    list_.DeleteAllItems();
  }
  // The destructor body restores drawing first. The wait cursor, destroyed afterwards as a member,
  // goes away last, after all rows are in.
  ~CoverListRebuild() { list_.SetRedraw(TRUE); }
  CoverListRebuild(const CoverListRebuild&) = delete;
  CoverListRebuild& operator=(const CoverListRebuild&) = delete;

  // Each row is appended at the end, and its cells fill columns from 0 in the order given.
  void AddRow(std::initializer_list<CString> cells) {
    const int row = list_.InsertItem(list_.GetItemCount(), "");
    int column = 0;
    for (const CString& cell : cells) list_.SetItemText(row, column++, cell);
  }

 private:
  // Must stay declared first: member order fixes when the cursor appears and disappears relative
  // to the redraw switch.
  CWaitCursor wait_;
  CListCtrl& list_;
};

}  // namespace

// List double-clicks arrive as the custom WM_LISTCTRL_DBLCLK message, not as a list notification.
// Its WPARAM points to the row index.
BEGIN_MESSAGE_MAP(CCoveredSecuritesDlg, CDialog)
  ON_BN_CLICKED(kCoverLock, &CCoveredSecuritesDlg::OnBtnLock)
  ON_BN_CLICKED(kCoverUnlock, &CCoveredSecuritesDlg::OnBtnUnlock)
  ON_BN_CLICKED(kCoverQueryStock, &CCoveredSecuritesDlg::OnBtnQryExpendableCvdStk)
  ON_MESSAGE(WM_LISTCTRL_DBLCLK, &CCoveredSecuritesDlg::OnDblclkLSTCoveredPosition)
  ON_BN_CLICKED(kCoverQueryLocks, &CCoveredSecuritesDlg::OnBTNLockOrder)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCoveredSecuritesDlg::CCoveredSecuritesDlg(CWnd* pParent)
    : CDialog(kCoverTemplate, pParent),
      m_lockWait(std::make_unique<tradedesk::AwaitedRequest>(*this, kButtonsTimer, std::vector<int>{kCoverLock, kCoverUnlock})),
      m_nCounter(tradedesk::CounterTypeOfTrader()) {}

// Destroys the window only if it still exists, so destroying an already closed dialog is skipped.
CCoveredSecuritesDlg::~CCoveredSecuritesDlg() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

// m_nCounter is fixed in the constructor. Both tests can be false, and then each query and fill
// below takes its non-JZ or do-nothing path.
bool CCoveredSecuritesDlg::OnJz() const { return m_nCounter == Order_GetJZCounter(); }
bool CCoveredSecuritesDlg::OnCtpOption() const { return m_nCounter == Order_GetCTP_OPTCounter(); }

// The code comes from the combo's edit text, so a typed code not in the list is accepted as it
// stands.
void CCoveredSecuritesDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kCoverLockList, m_listLockOrder);
  DDX_Control(pDX, kCoverStockList, m_listCvdStk);
  DDX_Control(pDX, kCoverCode, m_comboCode);
  DDX_CBString(pDX, kCoverCode, m_strCode);
  DDX_Text(pDX, kCoverVolume, m_strVolume);
}

// Lists get their columns before the combo is filled. The first fill and query run later from
// kOpenTimer rather than here.
BOOL CCoveredSecuritesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitList();
  Order_GetStockIDVec(m_vecStockID);
  for (const CString& id : m_vecStockID) m_comboCode.AddString(id);
  SetTimer(kOpenTimer, kOpenFillMs);
  return TRUE;
}

void CCoveredSecuritesDlg::InitList() {
  tradedesk::ListLook look;
  look.addedStyle = LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  // Lists without a window are skipped. Owner drawing is off while SetUpList builds the columns
  // and is switched back on afterwards, along with cell editing.
  auto setUp = [&look](CListCtrlEx& list, CFont& font, const ListColumnDef* columns, std::size_t count) {
    if (list.GetSafeHwnd() == nullptr) return;
    list.m_bOwnDraw = 0;
    tradedesk::SetUpList(list, font, columns, count, look);
    list.m_bOwnDraw = 1;
    list.m_bCellEdit = 1;
  };
  // Any counter other than JZ gets the CTP stock columns, even if it is not the CTP option
  // counter.
  if (OnJz()) {
    setUp(m_listCvdStk, m_fontCvdStk, kJzStockColumns, std::size(kJzStockColumns));
  } else {
    setUp(m_listCvdStk, m_fontCvdStk, kCtpStockColumns, std::size(kCtpStockColumns));
  }
  setUp(m_listLockOrder, m_fontLockOrder, kLockOrderColumns, std::size(kLockOrderColumns));
}

// A null WPARAM or a row whose trimmed code is empty changes nothing. Otherwise the code is copied
// and the volume reset to "1", then pushed to the controls.
LRESULT CCoveredSecuritesDlg::OnDblclkLSTCoveredPosition(WPARAM wParam, LPARAM) {
  if (wParam == 0) return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  CString code = m_listCvdStk.GetItemText(row, 0);
  code.Trim();
  if (code.IsEmpty()) return 0;
  m_strCode = code;
  m_strVolume = "1";
  UpdateData(FALSE);
  return 0;
}

void CCoveredSecuritesDlg::OnTimer(UINT_PTR nIDEvent) {
  // AwaitedRequest handles its own timer first. Any tick it claims skips the handling below and
  // the base call.
  if (m_lockWait->OnTimer(nIDEvent) != tradedesk::AwaitedRequest::Tick::NotMine) return;
  if (nIDEvent == kOpenTimer) {
    // Killed before the work so the open fill runs only once. The same holds for the refresh timer
    // below.
    KillTimer(kOpenTimer);
    FillUndlStkLockList();
    ReqQryExpendableCvdStk(0);
  } else if (nIDEvent == kRefreshTimer) {
    KillTimer(kRefreshTimer);
    if (OnJz()) OnBTNLockOrder();
    ReqQryExpendableCvdStk(0);
  }
  // Reached for both of this dialog's timers and for any id AwaitedRequest does not claim.
  CDialog::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------------
// Lock and unlock

void CCoveredSecuritesDlg::OnBtnLock() { LockOrUnlock(true); }
void CCoveredSecuritesDlg::OnBtnUnlock() { LockOrUnlock(false); }

// A missing session returns with no message. An empty code or a bad quantity shows a box before
// anything is sent. Only a dropped or timed-out answer adds a box here; a failed call's text is
// passed down to RunSyncQuery.
void CCoveredSecuritesDlg::LockOrUnlock(bool lock) {
  if (!CoverSessionUp()) return;
  UpdateData(TRUE);
  if (m_strCode.IsEmpty()) {
    MessageBox("代码不能为空.");
    return;
  }
  // CTP carries the volume as int, JZ as long long. "2147483648" is refused on CTP but accepted on
  // JZ.
  const long long quantity = CoverLockQuantity(m_strVolume, OnCtpOption() ? INT_MAX : LLONG_MAX);
  if (quantity <= 0) {
    MessageBox("数量不正确.");
    return;
  }
  // The lock goes out under the next request id; TradeCore's synchronous wait ends only by that
  // request's answer or by its time, so an earlier lock's late answer ends nothing here.
  m_lockWait->Begin(Order_iGetRequestID(false) + 1);
  const tradedesk::SyncQueryEnd end = OnCtpOption() ? SendCtpLock(lock, quantity) : SendJzLock(lock, quantity);
  // End runs for every outcome, before any message box is shown.
  m_lockWait->End();
  if (end == tradedesk::SyncQueryEnd::Dropped) {
    // The counter may have taken the request before the drop: as after a time-out, the request
    // list tells, and a second press is the user's informed choice.
    MessageBox(lock ? "未收到锁定应答! \r\n请查询锁定委托确认结果. " : "未收到解锁应答! \r\n请查询锁定委托确认结果. ", "提示",
               MB_ICONWARNING);
  } else if (end == tradedesk::SyncQueryEnd::TimedOut) {
    // The request may still be carried out: the request list tells.
    MessageBox(lock ? "等待锁定应答超时! \r\n请查询锁定委托确认结果. " : "等待解锁应答超时! \r\n请查询锁定委托确认结果. ", "提示",
               MB_ICONWARNING);
  }
}

// LockType '1' locks and '2' unlocks. The user id fills both InvestorID and UserID. No clear step
// is given, and the last callback arms kRefreshTimer.
tradedesk::SyncQueryEnd CCoveredSecuritesDlg::SendCtpLock(bool lock, long long quantity) {
  CThostFtdcInputLockFieldEx request{};
  SetText(request.BrokerID, Order_GetBrokerID().GetString());
  SetText(request.InvestorID, Order_GetUserID().GetString());
  SetText(request.UserID, Order_GetUserID().GetString());
  SetText(request.InstrumentID, m_strCode.GetString());
  // The quantity was already bounded by INT_MAX, so the cast keeps its value.
  request.Volume = static_cast<int>(quantity);
  request.LockType = lock ? '1' : '2';
  request.RequestID = Order_iGetRequestID(false) + 1;
  CString exchange;
  // The exchange is looked up from the typed code. If the lookup fills nothing, the field is sent
  // from an empty CString.
  Order_GetExchangeIDByInstrumentID(m_strCode, exchange);
  SetText(request.ExchangeID, exchange.GetString());

  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.openSession = false;  // the answer is awaited without a query session
  steps.failedCallText = lock ? "锁定失败!" : "解锁失败!";
  return tradedesk::RunSyncQuery(
      *this, steps, [&request] { return Order_ReqLockInsert(&request); }, {},
      [this] { SetTimer(kRefreshTimer, kCtpRefreshMs); });
}

// The typed code is truncated to kJzStockCodeLength. The request list is refreshed only when an
// answer came, not after a drop, a time-out or a failed call.
tradedesk::SyncQueryEnd CCoveredSecuritesDlg::SendJzLock(bool lock, long long quantity) {
  CReqUndlStkLockFieldEx request{};
  request.llCuacctCode = Order_GetCuacctCode();
  request.llOrderQty = quantity;
  request.iIntOrg = Order_GetIntOrg();
  SetText(request.szStkbd, "15");
  request.iStkBiz = lock ? kLockBizCode : kUnlockBizCode;
  request.iStkBizAction = kLockBizAction;
  SetText(request.szStkCode, std::string_view(m_strCode.GetString()).substr(0, kJzStockCodeLength));
  SetText(request.szTrdacct, Order_GetSecuritesTrdacct().GetString());

  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.openSession = false;
  steps.failedCallText = lock ? "锁定失败!" : "解锁失败!";
  const tradedesk::SyncQueryEnd end =
      tradedesk::RunSyncQuery(*this, steps, [&request] { return Order_ReqCvdStkUnLockOrLock(&request); });
  if (end == tradedesk::SyncQueryEnd::Answered) RefreshJzRequestsAfterLock(lock);
  return end;
}

// Clears the held order list, queries today's orders, then fills the request list and arms
// kRefreshTimer. That timer later queries the request list again and then the covered stock.
void CCoveredSecuritesDlg::RefreshJzRequestsAfterLock(bool lock) {
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.today = true;
  steps.stop = tradedesk::SyncQuerySteps::Stop::BeforeRead;
  steps.readAfterTimeout = true;  // a time-out is not reported: the list shows what came
  // After a lock, a failed call shows no box; after an unlock it does.
  steps.failedCallText = lock ? nullptr : "查询委托失败! \r\n调用查询接口失败! ";
  tradedesk::RunSyncQuery(*this, steps, tradedesk::RequestJzOrders, [] { Order_ClearHistoryOrderList(); },
                          [this] {
                            FillUndlStkLockList();
                            SetTimer(kRefreshTimer, kJzRefreshMs);
                          });
}

// ---------------------------------------------------------------------------------------------
// Queries

void CCoveredSecuritesDlg::OnBtnQryExpendableCvdStk() { ReqQryExpendableCvdStk(1); }

// bShowError is 0 from the timers and 1 from the button. With 0, the call-failure and time-out
// texts are null. The list is still filled after a time-out because readAfterTimeout is set.
void CCoveredSecuritesDlg::ReqQryExpendableCvdStk(int bShowError) {
  std::function<int()> request;
  std::function<void()> clear;
  if (OnJz()) {
    clear = [] { Order_ClearExpendableCvdStkList(); };
    request = [] {
      CReqExpendableCvdStkFieldEx query{};
      query.llCuacctCode = Order_GetCuacctCode();
      query.chQueryFlag = 'a';
      return Order_ReqQryExpendableCvdStk(&query);
    };
  } else if (OnCtpOption()) {
    clear = [] { Order_ClearExpendableCvdStkList_CTP(); };
    request = [] {
      CThostFtdcQryLockPositionFieldEx query{};
      SetText(query.BrokerID, Order_GetBrokerID().GetString());
      SetText(query.InvestorID, Order_GetUserID().GetString());
      return Order_ReqQryExpendableCvdStk_CTP(&query);
    };
  }
  // The busy box comes first, from the timers too; then the session test; then the counter.
  if (Order_IsQuerying() != 0) {
    MessageBox("一个查询操作未完成, 请稍后再试! ", "提示信息", MB_ICONINFORMATION);
    return;
  }
  // If the session is down, or the counter is neither JZ nor CTP so no request was built, nothing
  // is sent and nothing is shown.
  if (!CoverSessionUp() || !request) return;
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.stop = tradedesk::SyncQuerySteps::Stop::BeforeWait;
  steps.readAfterTimeout = true;
  steps.failedCallText = bShowError != 0 ? "查询可用备兑股份失败!" : nullptr;
  steps.timedOutText = bShowError != 0 ? "查询可用备兑股份失败! \r\n等待解锁应答超时!" : nullptr;
  tradedesk::RunSyncQuery(*this, steps, request, clear, [this] { FillCExpendableCvdStkList(); });
}

// CoverListRebuild empties the list first. An empty answer therefore leaves the list blank rather
// than stale.
void CCoveredSecuritesDlg::FillCExpendableCvdStkList() {
  CoverListRebuild rows(m_listCvdStk);
  if (OnJz()) {
    std::vector<CRsqExpendableCvdStkFieldEx> stocks;
    Order_GetExpendableCvdStkList(stocks);
    for (const CRsqExpendableCvdStkFieldEx& stock : stocks) {
      rows.AddRow({CoverText(stock.szStkCode), CoverText(stock.szStkName), CoverNumber(stock.llCvdStkBln),
                   CoverNumber(stock.llCvdStkPrebln), CoverNumber(stock.llCvdStkAvl)});
    }
    return;
  }
  std::vector<CThostFtdcLockPositionFieldEx> positions;
  Order_GetExpendableCvdStkList_CTP(positions);
  for (const CThostFtdcLockPositionFieldEx& position : positions) {
    rows.AddRow({CoverText(position.InstrumentID), Order_ExchangeEngNameToChsName(CoverText(position.ExchangeID)),
                 CoverNumber(position.Volume), CoverNumber(position.FrozenVolume)});
  }
}

// JZ queries today's orders through the held history list. CTP queries the lock list and clears
// the CTP copy first. Both fill through FillUndlStkLockList.
void CCoveredSecuritesDlg::OnBTNLockOrder() {
  const bool jz = OnJz();
  if (!jz && !OnCtpOption()) {
    // Neither counter: only the busy box and the session test, nothing is asked.
    if (Order_IsQuerying() != 0) MessageBox("一个查询操作未完成, 请稍后再试! ", "提示信息", MB_ICONINFORMATION);
    return;
  }
  tradedesk::SyncQuerySteps steps;
  steps.needSession = true;
  // Only the JZ query is limited to today.
  steps.today = jz;
  steps.stop = tradedesk::SyncQuerySteps::Stop::BeforeRead;
  steps.failedCallText = "查询失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询委托失败! \r\n等待查询应答超时!";
  if (jz) {
    tradedesk::RunSyncQuery(*this, steps, tradedesk::RequestJzOrders, [] { Order_ClearHistoryOrderList(); },
                            [this] { FillUndlStkLockList(); });
    return;
  }
  tradedesk::RunSyncQuery(
      *this, steps,
      [] {
        CThostFtdcQryLockFieldEx query{};
        SetText(query.BrokerID, Order_GetBrokerID().GetString());
        SetText(query.InvestorID, Order_GetUserID().GetString());
        return Order_ReqQryLock(&query);
      },
      [] { Order_ClearUndlStkLockList_CTP(); }, [this] { FillUndlStkLockList(); });
}

void CCoveredSecuritesDlg::FillUndlStkLockList() {
  CoverListRebuild rows(m_listLockOrder);
  if (OnJz()) {
    std::vector<CThostFtdcOrderFieldEx> orders;
    Order_GetOrderList(orders);
    // Sorted ascending by the insert-time text. A stable sort keeps equal times in their received
    // order.
    std::stable_sort(orders.begin(), orders.end(), [](const CThostFtdcOrderFieldEx& a, const CThostFtdcOrderFieldEx& b) {
      return fixed_text::Text(a.InsertTime) < fixed_text::Text(b.InsertTime);
    });
    // Newest first.
    for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
      // Any order that is not a lock or unlock is left out. 408 shows as lock; the other kept
      // code, 409, shows as unlock.
      if (order->StkBiz != kLockBizCode && order->StkBiz != kUnlockBizCode) continue;
      rows.AddRow({CoverText(order->InsertTime), CoverText(order->OptUndlCode),
                   order->StkBiz == kLockBizCode ? "锁定" : "解锁", CoverNumber(order->VolumeTotal),
                   Order_GetOrderStatusMsg(order->OrderStatus), CoverText(order->OrderSysID), ""});
    }
    return;
  }
  // CTP rows keep the order the list returns, with no sorting.
  std::vector<CThostFtdcLockFieldEx> locks;
  Order_GetUndlStkLockList_CTP(locks);
  for (const CThostFtdcLockFieldEx& lock : locks) {
    CString when;
    // The time cell is the insert date and insert time joined by one space.
    when.Format("%s %s", CoverText(lock.InsertDate).GetString(), CoverText(lock.InsertTime).GetString());
    // Any LockType other than '1' is shown as unlock.
    rows.AddRow({when, CoverText(lock.InstrumentID), lock.LockType == '1' ? "锁定" : "解锁", CoverNumber(lock.Volume),
                 CoverLockStatusText(lock.LockStatus), CoverText(lock.LockSysID), ""});
  }
}
