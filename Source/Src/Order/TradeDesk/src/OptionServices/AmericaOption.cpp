// The American option exercise dialog: its lists, their refreshes, and the exercise, abandon and
// cancel on both counter kinds.
#include "TradeDesk/AmericaOption.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ExecVolumeDlg.h"
#include "ExerciseRows.h"
#include "OptionServicesResource.h"
#include "ServiceCounter.h"
#include "TradeDesk/src/Positions/PositionRules.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/MaLocalId.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/DlgConfirm.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

using namespace option_ids;
using fixed_text::SetText;

// Registered by name at static initialisation, so every window registering the same name gets the
// same message id. The message map dispatches on it.
const UINT g_uMsgPositionInfoUpdateExercise = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);

constexpr COLORREF kQuantityColor = RGB(120, 120, 250);
constexpr DWORD kExerciseWaitMs = 1000;
constexpr const char* kExerciseCaption = "期权执行";
constexpr const char* kExerciseErrorCaption = "错误提示";
// A zero padded to the cell width. Cells are trimmed before parsing, so an untouched cell parses
// as 0.
constexpr const char* kUntouchedQuantity = "        0";

const afx::DialogTemplateRegistration g_exerciseTemplate({
    kExerciseTemplate, "期权执行", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT, 0, 0, 560, 330,
    "宋体", 10,
    {
        {option_ids::kPositionList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 5, 550, 150},
        {kRefreshExecButton, WC_BUTTON, "期权执行状态刷新", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 5, 162, 80, 14},
        {kSeparator, WC_STATIC, "", WS_VISIBLE | WS_BORDER, 90, 169, 465, 1},  // the line between the lists
        {kSellerNote, WC_STATIC, "期权卖方持仓不行权", SS_LEFT, 400, 162, 100, 10},
        {kExecOrderList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 180, 550, 145},
    }});

using tradedesk::ListColumnDef;

// Column order here fixes the PositionColumn indexes below and the 19-letter alignment string in
// OnInitDialog; the three must change together.
constexpr ListColumnDef kPositionColumns[] = {
    {2001, "操作", 100, 0},     {2002, "执行数量", 0, 1}, {2003, "合约", 90, 0},   {2009, "实值/虚值", 75, 0},
    {2004, "买卖", 60, 0},      {2005, "总持仓", 60, 1},  {2006, "昨仓", 60, 1},   {2007, "今仓", 80, 1},
    {2008, "可平量", 80, 1},    {2011, "行权量", 80, 1},  {2012, "放弃量", 80, 1}, {2009, "占用保证金", 100, 1},
    {2010, "投保", 60, 0},      {2013, "投资者", 70, 0},  {2010, "Delta", 80, 1},  {2011, "Gamma", 80, 1},
    {2012, "Vega", 80, 1},      {2013, "Theta", 80, 1},   {2014, "Rho", 80, 1},
};

// Column order fixes the indexes that FillListCtrlOptionExec, AmericaOptExecAction and
// JZSTKOptExecAction use to read cells back (3 ref, 4 system id, 7 request, 8 front, 9 session, 15
// exchange).
constexpr ListColumnDef kExecOrderColumns[] = {
    {7001, "操作", 55, 0},          {7002, "合约", 86, 0},     {7003, "手数", 60, 1},      {7004, "执行宣告引用", 76, 1},
    {7005, "执行宣告编号", 76, 0},  {7017, "类型", 60, 0},     {7013, "状态信息", 100, 0}, {7014, "请求编号", 100, 0},
    {7015, "前置编号", 100, 0},     {7016, "会话编号", 100, 0}, {7010, "报单时间", 70, 0},  {7011, "撤销时间", 70, 0},
    {7012, "执行结果", 70, 0},      {7006, "开平", 60, 0},     {7007, "投保", 60, 0},      {7008, "交易所", 70, 0},
    {7009, "执行宣告提交状态", 110, 0},
};

// Position list columns.
enum PositionColumn {
  kColButtons = 0, kColQuantity = 1, kColInstrument = 2, kColMoneyness = 3, kColSide = 4, kColTotal = 5,
  kColYesterday = 6, kColToday = 7, kColExercisable = 8, kColStrikeFrozen = 9, kColAbandonFrozen = 10,
  kColMargin = 11, kColHedge = 12, kColInvestor = 13, kColDelta = 14,
};
// The exercise-order list's contract column.
constexpr int kExecColInstrument = 1;

// Plain "%d" text, so cells can be read back with number_text::LeadingInteger.
CString Decimal(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// The counter kind the dialog works on: the trader object's (a CTP-style counter without one).
bool OnJzCounter() { return Order_IsJZCounter(tradedesk::CounterTypeOfTrader()); }

CString ExchangeOf(const CString& instrument) {
  CString exchange;
  Order_GetExchangeIDByInstrumentID(instrument, exchange);
  return exchange;
}

// Trims the cell so padded text such as kUntouchedQuantity parses.
CString CellTrimmed(CListCtrl& list, int row, int column) {
  CString text = list.GetItemText(row, column);
  text.Trim();
  return text;
}

// A request wrapped in the query session: stopped on every path.
template <class Request>
int InsideQuerySession(Request request) {
  // The request's int result is passed through unchanged. Callers treat any nonzero value as a
  // failed call.
  Order_StartQuery();
  const int result = request();
  Order_StopQuery();
  return result;
}

}  // namespace

// Cell buttons of both lists arrive through WM_LISTCTRL_CELLBTN. The three counter replies and the
// registered position update each trigger a list refresh.
BEGIN_MESSAGE_MAP(CAmericaOption, CDialog)
  ON_MESSAGE(WM_LISTCTRL_CELLBTN, &CAmericaOption::OnListCtrlBtn)
  ON_BN_CLICKED(kRefreshExecButton, &CAmericaOption::OnButtonQueryOptionExec)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_AMERICAOPTIONEXECRTN, &CAmericaOption::OnAmericaOptionExecRTN)
  ON_MESSAGE(WM_AMERICAOPTIONEXECINSERT, &CAmericaOption::OnAmericaOptionExecInsert)
  ON_MESSAGE(WM_AMERICAOPTIONEXECACTION, &CAmericaOption::OnAmericaOptionExecAction)
  ON_REGISTERED_MESSAGE(g_uMsgPositionInfoUpdateExercise, &CAmericaOption::OnPositionInfoUpdate)
END_MESSAGE_MAP()

CAmericaOption::CAmericaOption(CWnd* pParent) : CDialog(kExerciseTemplate, pParent), m_pParentWnd(pParent) {}

// A modeless dialog is destroyed through OnCancel/DestroyWindow and deletes itself in
// PostNcDestroy. Only a modal one still holding a window is destroyed here.
CAmericaOption::~CAmericaOption() {
  if (m_listPosition.GetSafeHwnd() != nullptr) m_listPosition.DestroyWindow();
  if (m_listExecOrder.GetSafeHwnd() != nullptr) m_listExecOrder.DestroyWindow();
  if (GetSafeHwnd() != nullptr && !m_bModeless) DestroyWindow();
}

BOOL CAmericaOption::CreateByID() { return Create(kExerciseTemplate, m_pParentWnd); }

void CAmericaOption::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kExecOrderList, m_listExecOrder);
  DDX_Control(pDX, option_ids::kPositionList, m_listPosition);
}

// For a modeless dialog the object is freed here, so no member may be touched after DestroyWindow
// returns.
void CAmericaOption::PostNcDestroy() {
  CDialog::PostNcDestroy();
  if (m_bModeless) delete this;
}

// A modeless dialog must not end through CDialog::OnCancel; destroying the window leads to
// PostNcDestroy, which deletes the object.
void CAmericaOption::OnCancel() {
  if (m_bModeless) {
    DestroyWindow();
    return;
  }
  CDialog::OnCancel();
}

// The position fill, a one-second wait on the UI thread, and then the synchronous exec-order query
// run in that order before the window is added to the counter's dialog list. Incoming reply
// messages therefore find both lists already filled.
BOOL CAmericaOption::OnInitDialog() {
  CDialog::OnInitDialog();
  Order_RegisterPositionWnd(this);
  tradedesk::ListLook look;
  look.addedStyle = LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  if (m_listPosition.GetSafeHwnd() != nullptr) {
    // Owner drawing is off while the columns and fonts are set up and turned back on afterwards.
    // Only the position list allows cell editing, for the quantity column.
    m_listPosition.m_bOwnDraw = 0;
    m_listPosition.SetCellAlignText("LRLLLRRRRRRRLLRRRRR");
    tradedesk::SetUpList(m_listPosition, m_fontPosition, kPositionColumns, std::size(kPositionColumns), look);
    m_listPosition.m_bOwnDraw = 1;
    m_listPosition.m_bCellEdit = 1;
  }
  if (m_listExecOrder.GetSafeHwnd() != nullptr) {
    m_listExecOrder.m_bOwnDraw = 0;
    // One letter fewer than the columns: the last column aligns as its header.
    m_listExecOrder.SetCellAlignText("LLRRLLLLLLLLLLLL");
    tradedesk::SetUpList(m_listExecOrder, m_fontExecOrder, kExecOrderColumns, std::size(kExecOrderColumns), look);
    m_listExecOrder.m_bOwnDraw = 1;
  }
  QueryPosition();
  Sleep(kExerciseWaitMs);
  QueryOptionExec();
  Order_iAddOptionExecDlgHwnd(m_hWnd, m_pParentWnd);
  return TRUE;
}

// Removes the window from both counter-side registrations before the window handle goes away.
void CAmericaOption::OnDestroy() {
  Order_iRemoveOptionExecDlgWnd(m_hWnd);
  Order_UnRegisterPositionWnd(this);
  CDialog::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// The position list

void CAmericaOption::QueryPosition() {
  // The list is rebuilt from scratch each time; no row is updated in place.
  m_listPosition.DeleteAllItems();
  FillListCtrlPosition();
}

// Rows are only long option positions with a volume above 0. Short positions (direction '3') are
// skipped, as the seller note in the dialog says. Quote columns are filled in a second pass, after
// all rows exist, reading each row's instrument back from its cell.
void CAmericaOption::FillListCtrlPosition() {
  CWaitCursor wait;
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  std::sort(positions.begin(), positions.end(), less_Position);
  const bool jz = OnJzCounter();
  for (const CThostFtdcInvestorPositionFieldEx& position : positions) {
    const CString instrument(std::string(fixed_text::Text(position.InstrumentID)).c_str());
    // A JZ counter also reports long positions as 'L'. The skip test only rejects '3', so 'L' rows
    // are kept and shown as buy below.
    if (position.Position <= 0 || !Order_bIsOptionByInstrumentID(instrument) || position.PosiDirection == '3') {
      continue;
    }
    const int row = m_listPosition.InsertItem(m_listPosition.GetItemCount(), "");
    m_listPosition.SetCellSpecialType(row, kColButtons, CELL_SPECIAL_BUTTONS, {"放弃", "执行"});
    m_listPosition.SetItemText(row, kColQuantity, kUntouchedQuantity);
    m_listPosition.SetCellSpecialType(row, kColQuantity, CELL_SPECIAL_EDIT, {}, 2);
    m_listPosition.SetCellTextColor(row, kColQuantity, kQuantityColor);
    m_listPosition.SetItemText(row, kColInstrument, instrument);
    // Two strikes of one month differ only in their last characters: the code shows whole.
    tradedesk::WidenToShow(m_listPosition, kColInstrument, instrument);
    const bool isLong = position.PosiDirection == '2' || (jz && position.PosiDirection == 'L');
    m_listPosition.SetItemText(row, kColSide, isLong ? "买" : "卖");
    m_listPosition.SetCellTextColor(row, kColSide, isLong ? positions::kRed : positions::kGreen);
    m_listPosition.SetItemText(row, kColTotal, Decimal(position.Position));
    m_listPosition.SetItemText(row, kColInvestor, CString(std::string(fixed_text::Text(position.InvestorID)).c_str()));
    // Yesterday, today and exercisable volumes come from the counter-kind helper. The margin
    // column shows UseMargin on JZ and ExchangeMargin otherwise.
    const exercise_rows::PositionQuantities quantities =
        jz ? exercise_rows::JzQuantities(position) : exercise_rows::CtpQuantities(position);
    CString margin;
    margin.Format("%.2lf", jz ? position.UseMargin : position.ExchangeMargin);
    m_listPosition.SetItemText(row, kColYesterday, Decimal(quantities.yesterday));
    m_listPosition.SetItemText(row, kColToday, Decimal(quantities.today));
    m_listPosition.SetItemText(row, kColExercisable, Decimal(quantities.exercisable));
    m_listPosition.SetItemText(row, kColStrikeFrozen, Decimal(position.StrikeFrozen));
    m_listPosition.SetItemText(row, kColAbandonFrozen, Decimal(position.AbandonFrozen));
    m_listPosition.SetItemText(row, kColMargin, margin);
    m_listPosition.SetItemText(row, kColHedge, exercise_rows::PositionHedgeText(position.HedgeFlag, jz));
  }
  for (int row = 0; row < m_listPosition.GetItemCount(); ++row) FillQuoteColumns(row);
}

// The market is chosen step by step: other by default, SSE or SZE by exchange, and option whenever
// the symbol is an option symbol, which overrides the exchange. A combination returns before any
// quote read. SSE/SZE rows return after reading the underlying's last price and fill nothing.
void CAmericaOption::FillQuoteColumns(int row) {
  using namespace tradedesk;
  const CString instrument = m_listPosition.GetItemText(row, kColInstrument);
  const CString symbol = Order_GetSymbolID(instrument);
  const CString exchange = ExchangeOf(instrument);
  unsigned char market = kMarketOther;
  if (exchange == "SSE") market = kMarketSse;
  if (exchange == "SZE") market = kMarketSze;
  if (IsOptionSymbol(symbol)) market = kMarketOption;
  if (instrument.Find('&') >= 0) return;  // a combination

  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  unsigned char underlyingMarket = 0;
  CString underlyingCode;
  backend.bGetObjectInfo(market, symbol, underlyingMarket, underlyingCode);
  std::vector<K9Format> last;
  const bool gotLast =
      backend.bGetItemDataByItemNo(underlyingMarket, underlyingCode, {quote_items::kLastPrice}, last, true, nullptr, false);
  if (market == kMarketSse || market == kMarketSze) return;

  CString code;
  double strike = 0;
  positions::InstrumentOfQuote(market, symbol, code, strike);
  const int days = Order_GetExpireDateAndDays(code);
  // A futures-option row on market "other" gets only the expiry text, and only when the parsed
  // code equals the row's instrument.
  if (market == kMarketOther) {
    if (instrument == code) m_listPosition.SetItemText(row, kColMoneyness, positions::FuturesExpiryText(days));
    return;
  }
  // Moneyness needs the underlying's last price, a strike of at least 1e-6, and the parsed code
  // matching the instrument; otherwise the cell keeps its text.
  if (gotLast && strike >= 1e-6 && instrument == code) {
    m_listPosition.SetItemText(row, kColMoneyness,
                               positions::MoneynessText(positions::OptionLetter(instrument),
                                                        positions::PriceValue(last, quote_items::kLastPrice), strike,
                                                        positions::ExpiryMark(days)));
  }
  const WORD items[] = {quote_items::kDelta, quote_items::kGamma, quote_items::kVega, quote_items::kTheta,
                        quote_items::kRho};
  std::vector<K9Format> greeks;
  // The five greeks are read from the option market. Each is multiplied by the row's total volume
  // from its own cell, so a row of 3 with delta 0.5 shows 1.500000.
  backend.bGetItemDataByItemNo(kMarketOption, symbol, {items, items + 5}, greeks, true, nullptr, false);
  const int total = number_text::LeadingInteger<int>(m_listPosition.GetItemText(row, kColTotal));
  for (int i = 0; i < 5; ++i) {
    CString text;
    text.Format("%lf", total * positions::ItemValue(greeks, items[i]));
    m_listPosition.SetItemText(row, kColDelta + i, text);
  }
}

// ---------------------------------------------------------------------------------------------
// The exercise-order list

void CAmericaOption::QueryOptionExec() {
  // The counter-side list is cleared before the query, so the refill shows only the orders the
  // query brings back. The list control itself is emptied only in the completion step.
  Order_ClearOptionExecOrderList();
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;  // asked for after the dialog's own requests, which hold the session
  steps.failedCallText = "查询美式期权执行失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询美式期权执行失败! \r\n等待查询应答超时! ";
  const bool jz = OnJzCounter();
  tradedesk::RunSyncQuery(
      *this, steps,
      [jz] {
        // JZ has its own order request. CTP asks for the exec orders of the logged-in broker and
        // investor.
        if (jz) return tradedesk::RequestJzOrders();
        CThostFtdcQryExecOrderFieldEx query{};
        SetText(query.BrokerID, Order_GetBrokerID().GetString());
        SetText(query.InvestorID, Order_GetUserID().GetString());
        return Order_ReqQryExecOrder(&query);
      },
      {},
      [this] {
        m_listExecOrder.DeleteAllItems();
        FillListCtrlOptionExec();
      });
}

// Rows are sorted by instrument. The cell array follows the column order of kExecOrderColumns, and
// its first entry stays empty for the button column.
void CAmericaOption::FillListCtrlOptionExec() {
  using exercise_rows::ActionTypeText;
  CWaitCursor wait;
  std::vector<CThostFtdcExecOrderFieldEx> orders;
  Order_GetOptionExecOrderList(orders);
  std::sort(orders.begin(), orders.end(), less_Detail_InstrumentID_ExecOrder);
  auto text = [](const auto& field) { return CString(std::string(fixed_text::Text(field)).c_str()); };
  for (const CThostFtdcExecOrderFieldEx& order : orders) {
    const int row = m_listExecOrder.InsertItem(m_listExecOrder.GetItemCount(), "");
    const CString cells[] = {
        "",
        text(order.InstrumentID),
        Decimal(order.Volume),
        text(order.ExecOrderRef),
        text(order.ExecOrderSysID),
        ActionTypeText(order.ActionType),
        text(order.StatusMsg),
        Decimal(order.RequestID),
        Decimal(order.FrontID),
        Decimal(order.SessionID),
        text(order.InsertTime),
        text(order.CancelTime),
        exercise_rows::ExecResultText(order.ExecResult),
        exercise_rows::OffsetText(order.OffsetFlag),
        exercise_rows::ExecHedgeText(order.HedgeFlag),
        text(order.ExchangeID),
        exercise_rows::SubmitStatusText(order.OrderSubmitStatus),
    };
    for (int column = 1; column < static_cast<int>(std::size(cells)); ++column) {
      m_listExecOrder.SetItemText(row, column, cells[column]);
    }
    tradedesk::WidenToShow(m_listExecOrder, kExecColInstrument, cells[kExecColInstrument]);
    m_listExecOrder.SetCellSpecialType(row, 0, CELL_SPECIAL_BUTTONS, {"撤销"});
    // When the status message (cell 6) reports the order cancelled, bCancelSpecialType is called
    // on that row's button cell.
    if (cells[6].Find("已取消") >= 0) m_listExecOrder.bCancelSpecialType(row, 0, true);
  }
}

// ---------------------------------------------------------------------------------------------
// Buttons and refreshes

LRESULT CAmericaOption::OnListCtrlBtn(WPARAM wParam, LPARAM lParam) {
  // wParam points to the row number and lParam to the clicked button's caption. Either being 0
  // makes the click a no-op.
  if (wParam == 0 || lParam == 0) return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  const CString caption(reinterpret_cast<const char*>(lParam));
  const int counterType = tradedesk::CounterTypeOfTrader();
  const bool jz = Order_IsJZCounter(counterType);
  if (caption == "执行") {
    // On JZ, exercise sends the quantity typed into the row. On CTP it goes through the volume
    // dialog. Abandon takes the CTP path on both kinds.
    jz ? JZSTKOptExecInsert(row, counterType) : AmericaOptExecInsert(row, '1');
  } else if (caption == "放弃") {
    AmericaOptExecInsert(row, '2');
  } else if (caption == "撤销") {
    jz ? JZSTKOptExecAction(row, counterType) : AmericaOptExecAction(row);
  }
  return 0;
}

void CAmericaOption::OnButtonQueryOptionExec() { QueryOptionExec(); }

// Refreshes from counter replies happen only when no query is running and the session is connected
// and logged in.
bool CAmericaOption::MayRefresh() { return Order_IsQuerying() == 0 && Order_IsConnect() != 0 && Order_IsLogin() != 0; }

// Each refresh is preceded by a one-second wait on the UI thread, so one reply blocks the dialog
// for about two seconds.
LRESULT CAmericaOption::OnAmericaOptionExecRTN(WPARAM, LPARAM) {
  if (!MayRefresh()) return 0;
  Sleep(kExerciseWaitMs);
  QueryPosition();
  Sleep(kExerciseWaitMs);
  QueryOptionExec();
  return 0;
}

LRESULT CAmericaOption::OnAmericaOptionExecInsert(WPARAM, LPARAM) {
  if (MayRefresh()) QueryOptionExec();
  return 0;
}

LRESULT CAmericaOption::OnAmericaOptionExecAction(WPARAM, LPARAM) {
  if (MayRefresh()) QueryOptionExec();
  return 0;
}

// Unlike the reply handlers, refreshes the positions without checking MayRefresh.
LRESULT CAmericaOption::OnPositionInfoUpdate(WPARAM, LPARAM) {
  QueryPosition();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Requests

namespace {

// The CTP exercise or give-up record of a long option position.
CThostFtdcInputExecOrderFieldEx ExerciseRequest(const CString& instrument, const CString& hedge, const CString& exchange,
                                                int volume, char actionType) {
  // A request for a long position (direction '2') that closes it (offset '1'). Hedge text other
  // than the two named kinds becomes '1'. CFFEX sets reserve '1' and close '0'; any other exchange
  // sets the reverse.
  CThostFtdcInputExecOrderFieldEx request{};
  SetText(request.BrokerID, Order_GetBrokerID().GetString());
  SetText(request.InvestorID, Order_GetUserID().GetString());
  SetText(request.InstrumentID, instrument.GetString());
  SetText(request.UserID, Order_GetUserID().GetString());
  request.Volume = volume;
  request.OffsetFlag = '1';
  request.HedgeFlag = hedge == "套利" ? '2' : (hedge == "套保" ? '3' : '1');
  request.ActionType = actionType;
  request.PosiDirection = '2';
  const bool cffex = exchange == "CFFEX";
  request.ReservePositionFlag = cffex ? '1' : '0';
  request.CloseFlag = cffex ? '0' : '1';
  return request;
}

}  // namespace

void CAmericaOption::AmericaOptExecInsert(int nRow, char chActionType) {
  if (nRow < 0 || nRow >= m_listPosition.GetItemCount()) return;
  const bool exercise = chActionType == '1';
  // The available volume is the exercisable column; text without a leading number gives 0.
  const int available = number_text::LeadingInteger<int>(CellTrimmed(m_listPosition, nRow, kColExercisable));
  if (!ConfirmExerciseRow(nRow, exercise, available)) return;
  const CString instrument = m_listPosition.GetItemText(nRow, kColInstrument);
  const CString exchange = ExchangeOf(instrument);
  CString quantity = "0";
  int volume = 0;
  // Abandoning on DCE skips the volume dialog, so the request goes out with volume 0 and the
  // confirmation shows "0".
  if ((exercise || exchange != "DCE") && !AskExerciseVolume(chActionType, available, quantity, volume)) return;
  CThostFtdcInputExecOrderFieldEx request =
      ExerciseRequest(instrument, m_listPosition.GetItemText(nRow, kColHedge), exchange, volume, chActionType);
  // The user's confirmation comes after the request is built and before anything is sent.
  if (!ConfirmExerciseOrder(exercise, instrument, quantity)) return;
  if (InsideQuerySession([&] { return Order_ReqExecOrderInsert(&request); }) != 0) {
    MessageBox("美式期权行权失败! \r\n调用查询接口失败! ", kExerciseErrorCaption, MB_ICONERROR);
  }
}

bool CAmericaOption::AskExercise(const CString& question) {
  return MessageBox(question, kExerciseCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Nothing to exercise or give up, or a choice against the row's moneyness: the user says whether
// to go on.
bool CAmericaOption::ConfirmExerciseRow(int nRow, bool exercise, int available) {
  // Empty moneyness (no quote) fails both prefix tests, so either action asks. For example,
  // exercising a row whose text starts with the out-of-the-money character asks whether to go on.
  const CString moneyness = m_listPosition.GetItemText(nRow, kColMoneyness);
  // When nothing is available, only that question is asked; the moneyness tests are not reached.
  if (available <= 0) return AskExercise(exercise ? "可执行数量为0, 是否继续执行?" : "可弃权数量为0, 是否继续弃权?");
  if (exercise && moneyness.Find("实") != 0) return AskExercise("虚值行权,是否继续执行?");
  if (!exercise && moneyness.Find("虚") != 0) return AskExercise("实值弃权,是否继续执行?");
  return true;
}

// The quantity from the volume dialog, which lets through only digits that fit, or nothing (0); a
// quantity above what is available is asked about. False when the user stops.
bool CAmericaOption::AskExerciseVolume(char chActionType, int available, CString& quantity, int& volume) {
  const bool exercise = chActionType == '1';
  CExecVolumeDlg volumeDlg(this);
  volumeDlg.m_chActionType = chActionType;
  volumeDlg.m_strMaxVolume = Decimal(available);
  if (volumeDlg.DoModal() != IDOK) return false;
  quantity = volumeDlg.m_strVolume;
  // Text that does not parse becomes volume 0. When nothing is available, no size question
  // follows, as ConfirmExerciseRow already asked. For example, 8 typed against 5 available asks
  // whether to go on.
  if (!exercise_rows::ParseQuantity(quantity, volume)) volume = 0;
  if (available <= 0 || volume <= available) return true;
  CString question;
  question.Format(exercise ? "设定执行数量%s 大于 可执行数量%d,是否继续执行?" : "设定弃权数量%s 大于 可弃权数量%d,是否继续执行?",
                  quantity.GetString(), available);
  return AskExercise(question);
}

// The confirmation, when the user has it on. False when it is refused.
bool CAmericaOption::ConfirmExerciseOrder(bool exercise, const CString& instrument, const CString& quantity) {
  if (!Order_bIsOrderBefore()) return true;
  CDlgConfirm confirm(this);
  confirm.SetTitle(exercise ? "确认执行行权" : "确认放弃行权");
  confirm.m_strLine1.Format(exercise ? "执行: %s %s手 行权" : "放弃: %s %s手 行权", instrument.GetString(),
                            quantity.GetString());
  if (confirm.DoModal() != IDOK) return false;
  // The user's "not again" choice is stored as type 0, and 1 otherwise.
  Order_SetOrderBeforeType(confirm.m_bNotAgain ? 0 : 1);
  return true;
}

// Every identifying field is read back from the row's text by column index (see
// kExecOrderColumns), so the cells must still hold what FillListCtrlOptionExec wrote.
void CAmericaOption::AmericaOptExecAction(int nRow) {
  if (nRow < 0 || nRow >= m_listExecOrder.GetItemCount()) return;
  CThostFtdcInputExecOrderActionFieldEx request{};
  SetText(request.BrokerID, Order_GetBrokerID().GetString());
  SetText(request.InvestorID, Order_GetUserID().GetString());
  SetText(request.ExecOrderRef, m_listExecOrder.GetItemText(nRow, 3).GetString());
  request.RequestID = number_text::LeadingInteger<int>(m_listExecOrder.GetItemText(nRow, 7));
  request.FrontID = number_text::LeadingInteger<int>(m_listExecOrder.GetItemText(nRow, 8));
  request.SessionID = number_text::LeadingInteger<int>(m_listExecOrder.GetItemText(nRow, 9));
  SetText(request.ExchangeID, m_listExecOrder.GetItemText(nRow, 15).GetString());
  SetText(request.ExecOrderSysID, m_listExecOrder.GetItemText(nRow, 4).GetString());
  request.ActionFlag = '0';
  SetText(request.UserID, Order_GetUserID().GetString());
  SetText(request.InstrumentID, m_listExecOrder.GetItemText(nRow, 1).GetString());
  if (InsideQuerySession([&] { return Order_ReqExecOrderAction(&request); }) != 0) {
    MessageBox("美式期权撤销行权失败! \r\n调用查询接口失败! ", kExerciseErrorCaption, MB_ICONERROR);
  }
}

void CAmericaOption::JZSTKOptExecInsert(int nRow, int nCounterType) {
  if (nRow < 0 || nRow >= m_listPosition.GetItemCount()) return;
  // The quantity typed into the row: a whole number above 0, or nothing is sent.
  int quantity = 0;
  // An untouched cell trims to "0", parses, and is refused here for being 0.
  if (!exercise_rows::ParseQuantity(CellTrimmed(m_listPosition, nRow, kColQuantity), quantity) || quantity <= 0) {
    MessageBox("执行数量设定错误!请重新设置.", "设定执行数量", MB_ICONERROR);
    return;
  }
  const CString instrument = m_listPosition.GetItemText(nRow, kColInstrument);
  char localId[tradedesk::kMaLocalIdBuffer] = {};
  int orderBsn = 0;
  // A local order id and its sequence number must be drawn and registered before the order is
  // built; failing that, nothing is sent.
  if (!tradedesk::DrawAndRegisterMaLocalId(nCounterType, localId, orderBsn)) {
    MessageBox("个股期权行权失败! \r\n调用查询接口失败! ", kExerciseErrorCaption, MB_ICONERROR);
    return;
  }
  CThostFtdcInputOrderFieldEx request{};
  tradedesk::PasswordWipe<CThostFtdcInputOrderFieldEx> wipe(request);
  request.llCuacctCode = Order_GetCuacctCode();
  request.iIntOrg = Order_GetIntOrg();
  SetText(request.szStkbd, Order_GetStkbd().GetString());
  SetText(request.szTrdacct, Order_GetSecuritesTrdacct().GetString());
  SetText(request.szOptNum, Order_GetOptNum(instrument).GetString());
  // Find looks anywhere in the instrument text, and 'C' is tested first.
  request.iStkBiz = instrument.Find("C") >= 0 ? 406 : (instrument.Find("P") >= 0 ? 407 : 0);
  request.iStkBizAction = 100;
  request.llOrderQty = quantity;
  request.iOrderBsn = orderBsn;
  SetText(request.OrderLocalID, localId);
  SetText(request.InvestorID, Order_GetUserID().GetString());
  SetText(request.Password, Order_GetUserPassword().GetString());
  SetText(request.InstrumentID, instrument.GetString());
  SetText(request.ExchangeID, ExchangeOf(instrument).GetString());
  request.chFlag185 = '0';
  // The request id is one above the counter's current one, read without advancing it.
  request.RequestID = Order_iGetRequestID(false) + 1;
  if (InsideQuerySession([&] { return Order_ReqOrderInsert(&request); }) != 0) {
    MessageBox("个股期权行权失败! \r\n调用查询接口失败! ", kExerciseErrorCaption, MB_ICONERROR);
  }
}

void CAmericaOption::JZSTKOptExecAction(int nRow, int) {
  if (nRow < 0 || nRow >= m_listExecOrder.GetItemCount()) return;
  CThostFtdcInputOrderActionFieldEx request{};
  tradedesk::PasswordWipe<CThostFtdcInputOrderActionFieldEx> wipe(request);
  request.llCuacctCode = Order_GetCuacctCode();
  request.iIntOrg = Order_GetIntOrg();
  SetText(request.szStkbd, Order_GetStkbd().GetString());
  // The order id sent is column 4, the system id the exec-order list shows.
  SetText(request.szOrderId, m_listExecOrder.GetItemText(nRow, 4).GetString());
  SetText(request.InvestorID, Order_GetUserID().GetString());
  SetText(request.Password, Order_GetUserPassword().GetString());
  const CString instrument = m_listExecOrder.GetItemText(nRow, 1);
  SetText(request.InstrumentID, instrument.GetString());
  SetText(request.szText218, instrument.GetString());  // the second identifier field
  request.RequestID = Order_iGetRequestID(false) + 1;
  if (InsideQuerySession([&] { return Order_ReqOrderAction(&request); }) != 0) {
    MessageBox("个股期权撤权失败! \r\n调用查询接口失败! ", kExerciseErrorCaption, MB_ICONERROR);
  }
}
