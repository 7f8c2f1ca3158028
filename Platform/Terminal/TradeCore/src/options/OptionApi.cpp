// The functions of OptionServices.h and their control face.
#include <algorithm>
#include <string>
#include <tuple>

#include "OptionBook.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/Text.h"
#include "Win32/Window.h"

using tradecore::Core;
using tradecore::OptionBook;

// ---------------------------------------------------------------------------------------------
// American exercise

int Order_ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardWithNextId(__func__, pInputExecOrder, &CThostFtdcTraderApiEx::ReqExecOrderInsert);
}

int Order_ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardWithNextId(__func__, pInputExecOrderAction, &CThostFtdcTraderApiEx::ReqExecOrderAction);
}

int Order_ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx* pQryExecOrder) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardWithNextId(__func__, pQryExecOrder, &CThostFtdcTraderApiEx::ReqQryExecOrder);
}

void Order_ClearOptionExecOrderList() {
  // The call is journaled before the list is emptied.
  Core::Get().journal.Record(__func__);
  OptionBook::Get().ClearExecOrders();
}

void Order_GetOptionExecOrderList(std::vector<CThostFtdcExecOrderFieldEx>& execOrders) {
  execOrders = OptionBook::Get().ExecOrders();
}

// Instruments are compared first, then exchange, counter id and insert time, all as text; the
// first field that differs decides the order.
bool less_Detail_InstrumentID_ExecOrder(const CThostFtdcExecOrderFieldEx& left, const CThostFtdcExecOrderFieldEx& right) {
  using fixed_text::Text;
  auto key = [](const CThostFtdcExecOrderFieldEx& record) {
    return std::make_tuple(Text(record.InstrumentID), Text(record.ExchangeID), Text(record.ExecOrderSysID),
                           Text(record.InsertTime));
  };
  return key(left) < key(right);
}

bool Order_bIsOptionByInstrumentID(const CString& strInstrumentID) {
  const char productClass = Order_GetProductClassTypeByInstrumentID(strInstrumentID);
  // Product classes '1', '5' and '6' count as options; every other class, including an unknown
  // instrument's, does not.
  return productClass == '1' || productClass == '5' || productClass == '6';
}

int Order_GetExpireDateAndDays(const CString& strInstrumentID) {
  CString date;
  // The date filled by the two-argument overload is dropped; only its count is returned.
  return Order_GetExpireDateAndDays(strInstrumentID, date);
}

// ---------------------------------------------------------------------------------------------
// CFFEX give-up

void Order_ClearExecuteOptionList() {
  Core::Get().journal.Record(__func__);
  OptionBook::Get().ClearGiveUpList();
}

int Order_ReqQryExecuteOptions(const CThostFtdcQryExecuteOptionsFieldEx* pQuery) {
  TRADECORE_JOURNAL_CALL(int);
  // A null query returns kNoTraderObject and changes nothing.
  if (pQuery == nullptr) return tradecore::kNoTraderObject;
  // The list is answered from the table given through SetGiveUpTable; an empty investor id takes
  // every line.
  OptionBook::Get().AnswerGiveUpQuery(std::string(fixed_text::Text(pQuery->InvestorID)));
  // The window is posted only after the list has been filled, so its handler reads the new list.
  // With no window registered, no message goes out.
  if (HWND window = OptionBook::Get().GiveUpWindow()) PostMessageA(window, WM_RSPQUERYEXECOPT, 0, 0);
  tradecore::LogRequest(__func__, 0, 0);
  return 0;
}

void Order_GetExecuteOptionList(std::vector<CThostFtdcExecuteOptionsFieldEx>& lines) {
  lines = OptionBook::Get().GiveUpList();
}

int Order_ReqExecuteOptions(const CThostFtdcExecuteOptionsFieldEx* pRequest) {
  TRADECORE_JOURNAL_CALL(int);
  if (pRequest == nullptr) return tradecore::kNoTraderObject;
  // The request is appended to the book, where GiveUpRequests hands it back; the call always
  // returns 0.
  OptionBook::Get().AddGiveUpRequest(*pRequest);
  tradecore::LogRequest(__func__, 0, 0);
  return 0;
}

void SetCFFEXNotExecOptDlgHwnd(HWND hWnd) { OptionBook::Get().SetGiveUpWindow(hWnd); }

// ---------------------------------------------------------------------------------------------
// Covered stock

void Order_GetStockIDVec(std::vector<CString>& stockIDs) { stockIDs = OptionBook::Get().StockIDs(); }

int Order_ReqCvdStkUnLockOrLock(const CReqUndlStkLockFieldEx* pRequest) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardWithNextId(__func__, pRequest, &CThostFtdcTraderApiEx::ReqUndlStkLock,
                                      tradecore::AnswerWait::Always);
}

int Order_ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pQuery) {
  TRADECORE_JOURNAL_CALL(int);
  // The request id goes to the book so it drops its old rows and keeps only this query's answer
  // rows.
  return tradecore::ForwardToList(__func__, pQuery, &CThostFtdcTraderApiEx::ReqQryExpendableCvdStk,
                                  [](int requestId) { OptionBook::Get().BeginCoverStockQuery(requestId); });
}

void Order_ClearExpendableCvdStkList() {
  Core::Get().journal.Record(__func__);
  OptionBook::Get().ClearCoverStock();
}

void Order_GetExpendableCvdStkList(std::vector<CRsqExpendableCvdStkFieldEx>& stocks) {
  stocks = OptionBook::Get().CoverStock();
}

int Order_ReqLockInsert(const CThostFtdcInputLockFieldEx* pRequest) {
  TRADECORE_JOURNAL_CALL(int);
  if (pRequest == nullptr) return tradecore::kNoTraderObject;
  // A nonzero RequestID from the caller is kept; 0 takes the session's next id.
  const int requestId = pRequest->RequestID != 0 ? pRequest->RequestID : Core::Get().session.NextRequestId();
  Core::Get().session.NoteRequestId(requestId);
  // The book answers at once: the event is set before the caller waits on it.
  Core::Get().query.AwaitRequest(requestId);
  OptionBook::Get().Lock(*pRequest);
  // The wait completes whether the lock was accepted or refused; a refusal shows only as the lock
  // record's status.
  Core::Get().query.AnswerComplete(requestId);
  tradecore::LogRequest(__func__, requestId, 0);
  return 0;
}

// The lock book's queries: answered at once, as the running query's answer.
template <class Answer>
int OptionBookQuery(const char* name, Answer answer) {
  // Each call takes a fresh id. The answer runs synchronously between NoteRequest and
  // AnswerComplete, so the list is already filled when the query is reported complete.
  const int requestId = Core::Get().session.NextRequestId();
  Core::Get().session.NoteRequestId(requestId);
  Core::Get().query.NoteRequest(requestId);
  answer();
  Core::Get().query.AnswerComplete(requestId);
  tradecore::LogRequest(name, requestId, 0);
  return 0;
}

int Order_ReqQryExpendableCvdStk_CTP(const CThostFtdcQryLockPositionFieldEx* pQuery) {
  TRADECORE_JOURNAL_CALL(int);
  if (pQuery == nullptr) return tradecore::kNoTraderObject;
  // The lock position list becomes a snapshot of the held positions at this moment.
  return OptionBookQuery(__func__, [] { OptionBook::Get().AnswerLockPositionQuery(); });
}

void Order_ClearExpendableCvdStkList_CTP() {
  Core::Get().journal.Record(__func__);
  OptionBook::Get().ClearLockPositionList();
}

void Order_GetExpendableCvdStkList_CTP(std::vector<CThostFtdcLockPositionFieldEx>& positions) {
  positions = OptionBook::Get().LockPositionList();
}

int Order_ReqQryLock(const CThostFtdcQryLockFieldEx* pQuery) {
  TRADECORE_JOURNAL_CALL(int);
  if (pQuery == nullptr) return tradecore::kNoTraderObject;
  // The lock list becomes a snapshot of every lock request made so far.
  return OptionBookQuery(__func__, [] { OptionBook::Get().AnswerLockQuery(); });
}

void Order_ClearUndlStkLockList_CTP() {
  Core::Get().journal.Record(__func__);
  OptionBook::Get().ClearLockList();
}

void Order_GetUndlStkLockList_CTP(std::vector<CThostFtdcLockFieldEx>& locks) { locks = OptionBook::Get().LockList(); }

namespace tradecore {

// These functions are the control face that fills the tables the book answers from.
void SetGiveUpTable(const std::vector<CThostFtdcExecuteOptionsFieldEx>& lines) { OptionBook::Get().SetGiveUpTable(lines); }
std::vector<CThostFtdcExecuteOptionsFieldEx> GiveUpRequests() { return OptionBook::Get().GiveUpRequests(); }
HWND GiveUpWindow() { return OptionBook::Get().GiveUpWindow(); }
void SetStockIDs(const std::vector<CString>& stockIDs) { OptionBook::Get().SetStockIDs(stockIDs); }
void SetLockPositions(const std::vector<CThostFtdcLockPositionFieldEx>& positions) {
  OptionBook::Get().SetLockPositions(positions);
}
// The record goes through ApplyExecOrder, so one matching a listed order replaces it instead of
// doubling it.
void AddExecOrder(const CThostFtdcExecOrderFieldEx& execOrder) { OptionBook::Get().ApplyExecOrder(execOrder); }

}  // namespace tradecore
