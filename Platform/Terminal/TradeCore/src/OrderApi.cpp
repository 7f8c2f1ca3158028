// The functions the order views call.
#include <cstdio>
#include <cstring>

#include "Core.h"
#include "CounterBridge/OrderStatus.h"
#include "TradeCore/src/accountbar/AccountBar.h"
#include "PostedRecords.h"
#include "RequestForward.h"
#include "Text.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Afx/AfxWin.h"
#include "TradeCore/SymbolQuoteDataObserver.h"
#include "Win32/TimeText.h"
#include "Win32/Window.h"

using tradecore::Core;
using tradecore::Setting;
using order_messages::Family;
using tradecore::Forward;
using tradecore::ForwardWithNextId;
using tradecore::kNoTraderObject;

namespace {

// The same for functions without a result.
#define TRADECORE_JOURNAL_VOID() Core::Get().journal.Record(__func__)


// Local date text as a CString; Order_GetTradingDay falls back to it while the session has no
// trading day, and Order_strGetTodayString returns it as is.
CString TodayString() { return CString(win32::LocalDateText()); }

// The counter type of the current session; each Order_Is*Counter overload without an argument
// compares this value.
int CounterTypeNow() { return Core::Get().session.counterType(); }

// The record-carrying numbers of the family that the window's message map leaves unhandled,
// asked once at registration, on the UI thread, from the window object's map.
std::vector<UINT> UnhandledRecordMessages(Family family, HWND window) {
  // Starts empty, so a window without an MFC object, or one whose map handles every record
  // message, registers with an empty list.
  std::vector<UINT> unhandled;
  // FromHandlePermanent finds only windows that have a permanent MFC object; a handle with no such
  // object gives null here.
  const CWnd* object = CWnd::FromHandlePermanent(window);
  if (object == nullptr) return unhandled;  // a bare window: nothing to ask, everything is posted
  // Only messages of this family whose records belong to the receiver, and that carry a copied
  // record in wParam or lParam, are checked against the map; all others are skipped.
  for (const order_messages::MessageInfo& info : order_messages::kMessages) {
    if (info.family != family || info.owner != order_messages::Owner::Receiver) continue;
    if (!tradecore::IsCopiedRecord(info.wParam) && !tradecore::IsCopiedRecord(info.lParam)) continue;
    // A message number with no entry in the object's message map is recorded as unhandled, so the
    // list holds just the copied-record messages that this window would not process.
    if (object->FindMessageEntry(info.number, 0, 0) == nullptr) unhandled.push_back(info.number);
  }
  return unhandled;
}

int SetRegistration(bool add, Family family, HWND window, CWnd* owner) {
  ASSERT_ON_UI_THREAD();
  // Views register on the UI thread: the relay that brings work there is made then.
  if (add) Core::Get().relay.EnsureCreated();
  auto& windows = Core::Get().windows;
  // The owner's handle is taken now: the object may be gone before the window leaves.
  const HWND ownerWindow = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
  // Removal is checked before the null test, so removing a null window still goes to Remove, and
  // its result decides the 1 or 0.
  if (!add) return windows.Remove(family, window) ? 1 : 0;
  // A null window is never added and gives 0.
  if (window == nullptr) return 0;
  // The unhandled-message list is worked out once, at this moment, and stored with the entry; a
  // map that changes later is not asked again.
  return windows.Add(family, window, ownerWindow, UnhandledRecordMessages(family, window)) ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The trader object, the counter and the login

CThostFtdcTraderApiEx* Order_GetTradeApi() { return Core::Get().trader(); }

// Each counter test has two forms: one compares the type given, the other compares the session's
// type from CounterTypeNow. The Order_Get*Counter functions just return the constants.
bool Order_IsCTPCounter(int nCounterType) { return nCounterType == kCounterCtp; }
bool Order_IsCTPCounter() { return Order_IsCTPCounter(CounterTypeNow()); }
bool Order_IsCTP_OPTCounter(int nCounterType) { return nCounterType == kCounterCtpOpt; }
bool Order_IsCTP_OPTCounter() { return Order_IsCTP_OPTCounter(CounterTypeNow()); }
bool Order_IsCTP_STKCounter(int nCounterType) { return nCounterType == kCounterCtpStk; }
bool Order_IsCTP_STKCounter() { return Order_IsCTP_STKCounter(CounterTypeNow()); }
bool Order_IsJZCounter(int nCounterType) { return nCounterType == kCounterJz; }
bool Order_IsJZCounter() { return Order_IsJZCounter(CounterTypeNow()); }
bool Order_IsJZ_STKCounter(int nCounterType) { return nCounterType == kCounterJzStk; }
bool Order_IsJZ_STKCounter() { return Order_IsJZ_STKCounter(CounterTypeNow()); }
int Order_GetJZCounter() { return kCounterJz; }
int Order_GetCTP_OPTCounter() { return kCounterCtpOpt; }
int Order_GetJZ_STKCounter() { return kCounterJzStk; }
int Order_GetCTP_STKCounter() { return kCounterCtpStk; }

// The trailing int parameter is not used. The account bar is armed only after Login reports
// success; a failed login returns false and leaves it untouched.
bool Order_InitialOrder(const CString& strIP, const CString& strPort, const CString& strAccount,
                        const CString& strPassword, int nCounterType, const CString& strAcctType, int) {
  TRADECORE_JOURNAL_CALL(bool);
  const bool loggedIn = Core::Get().Login(strIP, strPort, strAccount, strPassword, nCounterType, strAcctType);
  if (loggedIn) tradecore::ArmAccountBarAfterLogin();
  return loggedIn;
}

// Stores the broker id in the session, where Order_GetBrokerID and the trading-account query later
// read it.
void Order_SetBrokerID(const CString& strBrokerID) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().session.SetBrokerID(strBrokerID);
}
// Records which server position the session uses; nothing else is done here.
void Order_SetCurServerPos(int nPos) { TRADECORE_JOURNAL_VOID(); Core::Get().session.SetServerPos(nPos); }

// ---------------------------------------------------------------------------------------------
// Session

int Order_IsConnect() {
  // The session's connected state is turned into 1 or 0 for callers that expect an int.
  TRADECORE_JOURNAL_CALL(int);
  return Core::Get().session.connected() ? 1 : 0;
}

int Order_IsLogin() {
  TRADECORE_JOURNAL_CALL(int);
  return Core::Get().session.loggedIn() ? 1 : 0;
}

// Each getter takes a fresh copy of the session texts and returns one field of it.
CString Order_GetBrokerID() { return Core::Get().session.GetTexts().brokerID; }
CString Order_GetUserID() { return Core::Get().session.GetTexts().userID; }
CString Order_GetUserPassword() { return Core::Get().session.GetTexts().password; }
CString Order_strGetTodayString() { return TodayString(); }

// The session's trading day is used when set; while it is empty, today's local date stands in. For
// example, before login fills it, this returns the same text as Order_strGetTodayString.
CString Order_GetTradingDay() {
  const CString tradingDay = Core::Get().session.GetTexts().tradingDay;
  return tradingDay.IsEmpty() ? TodayString() : tradingDay;
}

void Order_GetOrderLocalID(int nCounterType, char* buffer, int size) {
  // A null buffer or a size below 2 returns at once, leaving the buffer unwritten, because at
  // least one character plus the terminator is needed.
  if (buffer == nullptr || size < 2) return;
  // The id is made in a buffer that always has room for it, whatever the caller says it has.
  char id[64] = {};
  Core::Get().MakeOrderLocalId(nCounterType, id, static_cast<int>(sizeof id));
  // strnlen is bounded by the 64-byte buffer, so an unterminated id still gives a length of at
  // most 64.
  const std::size_t length = strnlen(id, sizeof id);
  // An empty id returns without writing anything, not even a terminator, so the caller's buffer
  // keeps whatever it held.
  if (length == 0) return;
  // When the id does not fit, its tail is kept. For example, with the id "000123456" (length 9)
  // and size 5, kept is 4 and the buffer gets "3456".
  const std::size_t kept = length < static_cast<std::size_t>(size) ? length : static_cast<std::size_t>(size) - 1;
  std::memcpy(buffer, id + (length - kept), kept);
  buffer[kept] = '\0';
}

// bNext true takes a new request id from the session; false returns the last one given out without
// advancing.
int Order_iGetRequestID(bool bNext) {
  auto& session = Core::Get().session;
  return bNext ? session.NextRequestId() : session.LastRequestId();
}

// ---------------------------------------------------------------------------------------------
// Orders and requests

// Orders are placed, changed and cancelled from the views, on the UI thread.
void Order_AddToOrderList(const CThostFtdcInputOrderFieldEx& inputOrder) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_VOID();
  // The pending order is stored with the current trading day, which falls back to today's date
  // while the session has none.
  Core::Get().book.AddPending(inputOrder, Order_GetTradingDay());
}

void Order_AddToOrderList(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_VOID();
  // Exercise requests are stored without a trading day, unlike input orders.
  Core::Get().book.AddPending(execute);
}

// The client windows list the order at once: each gets its own copy, without the password.
void Order_AddToListCtrl(const CThostFtdcInputOrderFieldEx& inputOrder) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_VOID();
  // Each client-order window is reached through Post under WM_ORDERINSERTREQ, with the address of
  // the caller's record in lParam.
  Core::Get().Post(Family::ClientOrder, WM_ORDERINSERTREQ, 0, reinterpret_cast<LPARAM>(&inputOrder));
}

bool Order_GetOrderInfo(const CString& strOrderLocalID, CThostFtdcOrderFieldEx& order) {
  TRADECORE_JOURNAL_CALL(bool);
  // Looks the order up by its local id only; the result tells whether the order was found.
  return Core::Get().book.FindByLocalId(static_cast<const char*>(strOrderLocalID), order);
}

bool Order_GetOrderInfo(const CString& strOrderSysID, const CString& strOrderLocalID, CThostFtdcOrderFieldEx& order) {
  TRADECORE_JOURNAL_CALL(bool);
  // Both ids are handed to the book, which matches by system id or by local id.
  return Core::Get().book.FindBySysIdOrLocalId(static_cast<const char*>(strOrderSysID),
                                               static_cast<const char*>(strOrderLocalID), order);
}

long long Order_GetOrderTradedVolume(const CString& strOrderLocalID) {
  TRADECORE_JOURNAL_CALL(long long);
  // Returns the traded volume that the book holds for the order with this local id.
  return Core::Get().book.TradedVolume(static_cast<const char*>(strOrderLocalID));
}

// The text comes from the order-status meaning table for the given status character.
CString Order_GetOrderStatusMsg(char cOrderStatus) { return order_status::MeaningOf(cOrderStatus).text; }

void Order_SetOrderRefMapFlag(bool bFlag) {
  TRADECORE_JOURNAL_VOID();
  // The flag reaches the trader only if a trader object exists; with none, the call has no effect.
  if (CThostFtdcTraderApiEx* trader = Core::Get().trader()) trader->SetOrderRefMapFlag(bFlag);
}

void Order_UpdateFromOrderList(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx& rsp) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_VOID();
  // Marks the pending input order as failed with the counter's response.
  Core::Get().book.MarkFailed(inputOrder, rsp);
}

// The trailing int parameter is not used; the exercise request is marked failed in the same way as
// an order.
void Order_UpdateFromOrderList(const CThostFtdcAmericaOptionsExecuteFieldEx& execute,
                               const CThostFtdcRspInfoFieldEx& rsp, int) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_VOID();
  Core::Get().book.MarkFailed(execute, rsp);
}

int Order_ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_CALL(int);
  // A null order returns kNoTraderObject at once, without claiming a request id or noting
  // anything.
  if (pInputOrder == nullptr) return kNoTraderObject;
  Core& core = Core::Get();
  // The request id is claimed from the session using the id that the order carries, and that
  // claimed id is the one noted and forwarded.
  const int requestId = core.session.ClaimRequestId(pInputOrder->RequestID);
  // The insert is noted under its request id before it is forwarded, so the note already exists
  // when the call goes out.
  core.orderRequests.NoteInsert(requestId, *pInputOrder);
  return Forward(__func__, requestId, pInputOrder, &CThostFtdcTraderApiEx::ReqOrderInsert);
}

int Order_ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction) {
  ASSERT_ON_UI_THREAD();
  TRADECORE_JOURNAL_CALL(int);
  if (pInputOrderAction == nullptr) return kNoTraderObject;
  Core& core = Core::Get();
  // Cancels follow the same steps as inserts: a null action is refused, an id is claimed, the
  // cancel is noted, and then it is forwarded.
  const int requestId = core.session.ClaimRequestId(pInputOrderAction->RequestID);
  core.orderRequests.NoteCancel(requestId, *pInputOrderAction);
  return Forward(__func__, requestId, pInputOrderAction, &CThostFtdcTraderApiEx::ReqOrderAction);
}

int Order_ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder) {
  TRADECORE_JOURNAL_CALL(int);
  // Queries take the next request id inside ForwardWithNextId; no note is kept for them, unlike
  // inserts and cancels.
  return ForwardWithNextId(__func__, pQryOrder, &CThostFtdcTraderApiEx::ReqQryOrder);
}

int Order_ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade) {
  TRADECORE_JOURNAL_CALL(int);
  return ForwardWithNextId(__func__, pQryTrade, &CThostFtdcTraderApiEx::ReqQryTrade);
}

int Order_ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount) {
  TRADECORE_JOURNAL_CALL(int);
  return ForwardWithNextId(__func__, pQryTradingAccount, &CThostFtdcTraderApiEx::ReqQryTradingAccount);
}

int Order_ReqQryInvestorPositionDetail(const CThostFtdcQryInvestorPositionDetailFieldEx* pQryDetail) {
  TRADECORE_JOURNAL_CALL(int);
  // Position-detail queries go through their own sender instead of ForwardWithNextId.
  return tradecore::SendPositionDetailQuery(__func__, pQryDetail);
}

int Order_ReqQryInvestorPositionCombineDetail(const CThostFtdcQryInvestorPositionCombineDetailFieldEx* pQryDetail) {
  TRADECORE_JOURNAL_CALL(int);
  return ForwardWithNextId(__func__, pQryDetail, &CThostFtdcTraderApiEx::ReqQryInvestorPositionCombineDetail);
}

int Order_SendReqQryInvestorPosition() {
  TRADECORE_JOURNAL_CALL(int);
  // The position query is built from the session's fields, not supplied by the caller.
  return tradecore::SendPositionQuery(__func__, tradecore::SessionQuery<CThostFtdcQryInvestorPositionFieldEx>());
}

int Order_SendReqQryTradingAccount() {
  TRADECORE_JOURNAL_CALL(int);
  // The query is filled from the session: the broker id, the user id as the investor, and the
  // customer and account codes.
  const auto texts = Core::Get().session.GetTexts();
  CThostFtdcQryTradingAccountFieldEx query{};
  tradecore::SetText(query.BrokerID, texts.brokerID);
  tradecore::SetText(query.InvestorID, texts.userID);
  query.llCustCode = Order_GetCustCode();
  query.llCuacctCode = Order_GetCuacctCode();
  // Unlike the other ForwardWithNextId calls in this file, which leave this argument out, this one
  // passes AnswerWait::Never.
  return ForwardWithNextId(__func__, &query, &CThostFtdcTraderApiEx::ReqQryTradingAccount, tradecore::AnswerWait::Never);
}

// ---------------------------------------------------------------------------------------------
// Lists

void Order_GetOrderList(std::vector<CThostFtdcOrderFieldEx>& orders) { Core::Get().book.CopyOrders(orders); }
// The Get functions copy whole lists out to the caller; the Read functions below pass each record
// to a callback instead.
void Order_GetTradeList(std::vector<CThostFtdcTradeFieldEx>& trades) { Core::Get().book.CopyTrades(trades); }
void Order_GetPositionFieldList(std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
  positions = Core::Get().book.Positions();
}
void Order_GetQueryPositionFieldList(std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
  positions = Core::Get().book.QueryPositions();
}
void Order_GetPositionDetailFieldList(std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details) {
  details = Core::Get().book.PositionDetails();
}
void Order_ReadOrderList(const std::function<void(const CThostFtdcOrderFieldEx&)>& read) {
  Core::Get().book.ReadOrders(read);
}
void Order_ReadPositionFieldList(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read) {
  Core::Get().book.ReadPositions(read);
}
void Order_ReadQueryPositionFieldList(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read) {
  Core::Get().book.ReadQueryPositions(read);
}
void Order_ReadPositionDetailFieldList(
    const std::function<void(const CThostFtdcInvestorPositionDetailFieldEx&)>& read) {
  Core::Get().book.ReadPositionDetails(read);
}
// The caller keeps the mark between calls and passes it back each time; the book calls restart or
// take for each changed order, with its place in the list.
void Order_TakeChangedOrders(OrderListMark& mark, const std::function<void()>& restart,
                             const std::function<void(std::size_t place, const CThostFtdcOrderFieldEx&)>& take) {
  Core::Get().book.TakeChangedOrders(mark, restart, take);
}
void Order_TakeChangedPositions(
    PositionListMark& mark, const std::function<void()>& restart,
    const std::function<void(std::size_t place, const CThostFtdcInvestorPositionFieldEx&)>& take) {
  Core::Get().book.TakeChangedPositions(mark, restart, take);
}
// Trades are taken the same way, but the take callback receives only the record, with no place.
void Order_TakeNewTrades(TradeListMark& mark, const std::function<void()>& restart,
                         const std::function<void(const CThostFtdcTradeFieldEx&)>& take) {
  Core::Get().book.TakeNewTrades(mark, restart, take);
}
CThostFtdcTradingAccountFieldEx Order_stGetTradingAccount() { return Core::Get().book.TradingAccount(); }
// Order_ClearHistoryOrderList below clears the same orders list; this version also writes the call
// to the journal.
void Order_ClearOrderList() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().book.ClearOrders();
}
void Order_ClearHistoryOrderList() { Core::Get().book.ClearOrders(); }
void Order_ClearHistoryTradeList() { Core::Get().book.ClearTrades(); }
void Order_ClearPositionDetailFieldList() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().book.ClearPositionDetails();
}
// Puts back a saved set of position details in place of the current ones.
void Order_RestorePositionDetailFieldList(const std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().book.RestorePositionDetails(details);
}

// ---------------------------------------------------------------------------------------------
// Synchronous queries

int Order_IsQuerying() {
  TRADECORE_JOURNAL_CALL(int);
  // The query object's state is turned into 1 or 0.
  return Core::Get().query.IsQuerying() ? 1 : 0;
}

void Order_StartQuery() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().query.Start();
}

void Order_StopQuery() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().query.Stop();
}

void Order_StartTodayQuery() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().query.StartToday();
}

void Order_StopTodayQuery() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().query.StopToday();
}

// Returns the query object's event handle for callers that wait on it.
HANDLE Order_GetSyncEvent() { return Core::Get().query.Event(); }
int Order_IsSyncWaitDropped() { return Core::Get().query.Dropped() ? 1 : 0; }
int Order_IsSyncWaitDropTold() { return Core::Get().query.DropTold() ? 1 : 0; }
// Wait times are kept as doubles in the settings and are cast to DWORD here.
DWORD Order_GetSyncWaitTime() { return static_cast<DWORD>(Core::Get().settings.Get(Setting::SyncWaitTime)); }
DWORD Order_GetSyncWaitTimeLogin() {
  return static_cast<DWORD>(Core::Get().settings.Get(Setting::SyncWaitTimeLogin));
}

// ---------------------------------------------------------------------------------------------
// Windows

int Order_iAddClientOrderWnd(HWND hWnd, CFrameWnd* pFrame) {
  TRADECORE_JOURNAL_CALL(int);
  // The frame becomes the owner of the entry; its handle is taken inside SetRegistration.
  return SetRegistration(true, Family::ClientOrder, hWnd, pFrame);
}

// The bool parameter is not used; removal passes no owner.
int Order_iRemoveClientOrderWnd(HWND hWnd, bool) {
  TRADECORE_JOURNAL_CALL(int);
  return SetRegistration(false, Family::ClientOrder, hWnd, nullptr);
}

void GetHwndClientWndVec(std::vector<HWND>& windows, std::vector<HWND>& frames) {
  // Both vectors are cleared first, so they hold only the current entries.
  windows.clear();
  frames.clear();
  for (const auto& entry : Core::Get().windows.Entries(Family::ClientOrder)) {
    windows.push_back(entry.window);
    // frames[i] is the owner handle of windows[i]; it is null for a window registered without an
    // owner.
    frames.push_back(entry.owner);
  }
}

// These registrations for the other window families do the same work as the client-order ones, but
// without writing to the journal.
int Order_iAddCatchPriceOrderDlgHwnd(HWND hWnd, CWnd* pParent) {
  return SetRegistration(true, Family::CatchPrice, hWnd, pParent);
}
int Order_iRemoveCatchPriceOrderDlgWnd(HWND hWnd) { return SetRegistration(false, Family::CatchPrice, hWnd, nullptr); }
int Order_iAddBankTranferDlgHwnd(HWND hWnd, CWnd* pDialog) {
  return SetRegistration(true, Family::BankTransfer, hWnd, pDialog);
}
int Order_iRemoveBankTranferDlgWnd(HWND hWnd) { return SetRegistration(false, Family::BankTransfer, hWnd, nullptr); }
int Order_iAddOptionExecDlgHwnd(HWND hWnd, CWnd* pParent) {
  return SetRegistration(true, Family::OptionExec, hWnd, pParent);
}
int Order_iRemoveOptionExecDlgWnd(HWND hWnd) { return SetRegistration(false, Family::OptionExec, hWnd, nullptr); }
int Order_iAddLocalNoticeDlgHwnd(HWND hWnd, CWnd* pDialog) {
  return SetRegistration(true, Family::LocalNotice, hWnd, pDialog);
}
int Order_iRemoveLocalNoticeDlgWnd(HWND hWnd) { return SetRegistration(false, Family::LocalNotice, hWnd, nullptr); }

int Order_RegisterPositionWnd(CWnd* pWnd) {
  ASSERT_ON_UI_THREAD();
  // A null window gives 0 without creating the relay.
  if (pWnd == nullptr) return 0;
  Core::Get().relay.EnsureCreated();
  // The entry keeps both the object pointer and its handle; removal looks it up by the pointer.
  return Core::Get().positionWindows.Add(pWnd, pWnd->GetSafeHwnd()) ? 1 : 0;
}

int Order_UnRegisterPositionWnd(CWnd* pWnd) {
  ASSERT_ON_UI_THREAD();
  return Core::Get().positionWindows.Remove(pWnd) ? 1 : 0;
}

BOOL Order_PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  TRADECORE_JOURNAL_CALL(BOOL);
  // Only messages listed for the client-order family are accepted; any other number returns FALSE,
  // with nothing posted and nothing freed.
  const order_messages::MessageInfo* info = order_messages::FindMessage(message, Family::ClientOrder);
  if (info == nullptr) return FALSE;
  Core::Get().Post(Family::ClientOrder, message, wParam, lParam);
  // Every window got its own copies; the caller's records were handed over and end here.
  if (info->owner == order_messages::Owner::Receiver) {
    // Each parameter is freed according to the record type listed for it, so a parameter that is
    // not a copied record is presumably left alone.
    tradecore::FreeRecord(info->wParam, wParam);
    tradecore::FreeRecord(info->lParam, static_cast<std::uintptr_t>(lParam));
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Quote pushes

SymbolQuoteDataObserver::~SymbolQuoteDataObserver() { Core::Get().quoteObservers.Unregister(this); }

// The first and last parameters are not used; the observer is registered for the symbols given.
void C_ObserVerRegisterSymbol(CWnd*, SymbolQuoteDataObserver* pObserver, const std::vector<CSymbolInfo>& symbols,
                              const std::vector<CSymbolInfo>&) {
  ASSERT_ON_UI_THREAD();
  Core::Get().relay.EnsureCreated();
  Core::Get().quoteObservers.Register(pObserver, symbols);
}

void C_ObserVerUnRegisterSymbol(CWnd*, SymbolQuoteDataObserver* pObserver) {
  ASSERT_ON_UI_THREAD();
  // Unregistering here is the same step the observer's destructor takes.
  Core::Get().quoteObservers.Unregister(pObserver);
}

// ---------------------------------------------------------------------------------------------
// Settings

namespace {
// Every setting is stored as a double; the getters below cast it back, which truncates, so a
// stored value of 2.7 reads as 2.
double SettingValue(Setting setting) { return Core::Get().settings.Get(setting); }
void SetSettingValue(Setting setting, double value) { Core::Get().settings.Set(setting, value); }
}  // namespace

int Order_iGetClosePercent() { return static_cast<int>(SettingValue(Setting::ClosePercentMode)); }
void Order_iSetClosePercent(int nMode) { TRADECORE_JOURNAL_VOID(); SetSettingValue(Setting::ClosePercentMode, nMode); }
float Order_fGetClosePercent() { return static_cast<float>(SettingValue(Setting::ClosePercent)); }
void Order_fSetClosePercent(float fPercent) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::ClosePercent, static_cast<double>(fPercent));
}
long Order_nGetQuickOrderDefVol() { return static_cast<long>(SettingValue(Setting::QuickOrderDefVol)); }
void Order_nSetQuickOrderDefVol(long nVolume) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::QuickOrderDefVol, static_cast<double>(nVolume));
}
long Order_nGetQuickOrderPriceUnit() { return static_cast<long>(SettingValue(Setting::QuickOrderPriceUnit)); }
void Order_nSetQuickOrderPriceUnit(long nUnit) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::QuickOrderPriceUnit, static_cast<double>(nUnit));
}
int Order_bIsOrderBefore() { return static_cast<int>(SettingValue(Setting::OrderBefore)); }
void Order_SetOrderBeforeType(int nConfirm) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::OrderBefore, nConfirm);
}
int Order_iGetiPosiAfterOrder() { return static_cast<int>(SettingValue(Setting::PosiAfterOrder)); }
void Order_iSetiPosiAfterOrder(int nPosition) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::PosiAfterOrder, nPosition);
}
int Order_iGetDirection() { return static_cast<int>(SettingValue(Setting::Direction)); }
void Order_iSetDirectionType(int nDirection) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::Direction, nDirection);
}
int Order_bIsDblClickCancel() { return static_cast<int>(SettingValue(Setting::DblClickCancel)); }
void Order_bSetDblClickCancelStatus(int nOn) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::DblClickCancel, nOn);
}
int Order_bIsCancelOrderBefore() { return static_cast<int>(SettingValue(Setting::CancelBefore)); }
void Order_bSetCancelOrderBeforeStatus(int nOn) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::CancelBefore, nOn);
}
int Order_bIsChangeOrderBefore() { return static_cast<int>(SettingValue(Setting::ChangeBefore)); }
void Order_bSetChangeOrderBeforeStatus(int nOn) {
  TRADECORE_JOURNAL_VOID();
  SetSettingValue(Setting::ChangeBefore, nOn);
}
int Order_iGetClearOrderType() { return static_cast<int>(SettingValue(Setting::ClearOrderType)); }
void Order_iSetClearOrderType(int nType) { TRADECORE_JOURNAL_VOID(); SetSettingValue(Setting::ClearOrderType, nType); }
int Order_iGetAnvanceDate() { return static_cast<int>(SettingValue(Setting::AdvanceDate)); }
void Order_iSetAnvanceDate(int nDays) { TRADECORE_JOURNAL_VOID(); SetSettingValue(Setting::AdvanceDate, nDays); }
// Any nonzero stored value counts as enabled.
bool Order_GetEnableOrderLibLogFlag() { return SettingValue(Setting::EnableOrderLibLog) != 0; }

bool Order_SaveInit() {
  TRADECORE_JOURNAL_CALL(bool);
  // Writes the current settings out and returns whether saving worked.
  return Core::Get().settings.Save();
}

// ---------------------------------------------------------------------------------------------
// The account record

void Order_AcctBankRollLock() {
  TRADECORE_JOURNAL_VOID();
  // Lock and Unlock are separate calls, so the caller has to pair them around its reads and writes
  // of the account record.
  Core::Get().account.Lock();
}
void Order_AcctBankRollUnLock() {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Unlock();
}
void Order_AcctBankRollGetData(AccountAmountInfo& info, int nQryAmountFlag) {
  TRADECORE_JOURNAL_VOID();
  // A query-amount flag of 0 is passed to Get as true; any other value is passed as false.
  info = Core::Get().account.Get(nQryAmountFlag == 0);
}
void Order_SetQryAmountFlag(int nFlag) {
  TRADECORE_JOURNAL_VOID();
  // Stores the flag, which Order_GetQryAmountFlag returns later.
  Core::Get().account.SetFlag(nFlag);
}
int Order_GetQryAmountFlag() { return Core::Get().account.flag(); }
void Order_SetPositionProfit(double dValue) {
  TRADECORE_JOURNAL_VOID();
  // Each setter below writes one field of the account record, chosen by member pointer.
  Core::Get().account.Set(&AccountAmountInfo::PositionProfit, dValue);
}
void Order_SetClosePositionProfit(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::CloseProfit, dValue);
}
void Order_SetUseMargin(double dValue) {
  TRADECORE_JOURNAL_VOID();
  // Order_SetLUseMargin writes the same UsedMargin field, so whichever of the two is called last
  // decides the value.
  Core::Get().account.Set(&AccountAmountInfo::UsedMargin, dValue);
}
// The larger-side margin replaces the used margin where the exchange charges only one side.
void Order_SetLUseMargin(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::UsedMargin, dValue);
}
void Order_SetPositionMargin(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::PositionMargin, dValue);
}
void Order_SetFrzMargin(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::FrozenMargin, dValue);
}
void Order_SetFrzTrdFee(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::FrozenFee, dValue);
}
void Order_SetFrzPremium(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::FrozenPremium, dValue);
}
void Order_SetTrdFee(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::FeePart1, dValue);
}
void Order_SetSBFee(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::FeePart2, dValue);
}
void Order_SetBPremium(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::PremiumOut, dValue);
}
void Order_SetSPremium(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::PremiumIn, dValue);
}
void Order_SetBOptionMktVal(double dValue) {
  TRADECORE_JOURNAL_VOID();
  // Option market values are kept in four slots, 0 to 3, one for each of these four setters.
  Core::Get().account.SetOptionValue(0, dValue);
}
void Order_SetSOptionMktVal(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.SetOptionValue(1, dValue);
}
void Order_SetYBOptionMktVal(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.SetOptionValue(2, dValue);
}
void Order_SetYSOptionMktVal(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.SetOptionValue(3, dValue);
}
void Order_SetStockMktValue(double dValue) {
  TRADECORE_JOURNAL_VOID();
  Core::Get().account.Set(&AccountAmountInfo::MarketValue, dValue);
}

// ---------------------------------------------------------------------------------------------
// Log

void Order_WriteLog(const CString& strText) { Core::Get().log.Write(strText); }
