/*
 * Turns the trader object's callbacks into changes of TradeCore's session, order book and
 * followers, then tells the registered windows through Core::Post, with each record's address as
 * the LPARAM. An insert or a cancel can come back as an answer with its record, as an answer
 * without it that the request id resolves, or as an error return; all three end in InsertAnswer or
 * ActionAnswer, so the book, the windows, the refusal report and a chase hear each one the same
 * way. Returns and query rows pass through the book first, and only what the book takes goes
 * further. Each query callback hands its request id to QueryAnswered, and the other areas'
 * callbacks are forwarded unchanged.
 */
#include "TraderSpi.h"

#include <cstdio>
#include <string_view>

#include "Core.h"
#include "Text.h"
#include "TradeCore/src/account/AccountRates.h"
#include "TradeCore/src/accountbar/AccountBar.h"
#include "TradeCore/src/sender/RefusalReport.h"
#include "TradeCore/TradeCore.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

using order_messages::Family;

// Registered once, while static data is initialised.
const UINT g_uMsgPositionInfoUpdate = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
// RegisterWindowMessageA gives the same id for the same name in every module that registers it, so
// the position windows can recognise these two messages.
const UINT g_uMsgUseMarginChange = RegisterWindowMessageA(order_messages::kMsgUseMarginChange);

// Every Post in this file carries its record in this form, and the receiving window reads the
// record through that address.
LPARAM AsParam(const void* record) { return reinterpret_cast<LPARAM>(record); }

// The response of an answer; the adapters always give one, but a missing one must not crash.
CThostFtdcRspInfoFieldEx ResponseOf(const CThostFtdcRspInfoFieldEx* pRspInfo) {
  // A null response becomes a zeroed record whose ErrorID is 0, which every check in this file
  // reads as success.
  return pRspInfo != nullptr ? *pRspInfo : CThostFtdcRspInfoFieldEx{};
}

// An order-action error return as the cancel record the views read.
CThostFtdcInputOrderActionFieldEx ActionOf(const CThostFtdcOrderActionFieldEx& action) {
  // Starts from a zeroed record, so any field with no counterpart in the error return stays empty
  // or zero.
  CThostFtdcInputOrderActionFieldEx input{};
  // Each text is read up to its terminator or width and cut to the target's width less one, so
  // fields of different widths cannot overrun.
  SetText(input.BrokerID, fixed_text::Text(action.BrokerID));
  SetText(input.InvestorID, fixed_text::Text(action.InvestorID));
  SetText(input.ExchangeID, fixed_text::Text(action.ExchangeID));
  SetText(input.OrderSysID, fixed_text::Text(action.OrderSysID));
  SetText(input.InstrumentID, fixed_text::Text(action.InstrumentID));
  SetText(input.OrderLocalID, fixed_text::Text(action.OrderLocalID));
  // The numeric fields are copied as they are.
  input.OrderActionRef = action.OrderActionRef;
  input.RequestID = action.RequestID;
  input.ActionFlag = action.ActionFlag;
  input.LimitPrice = action.LimitPrice;
  input.VolumeChange = action.VolumeChange;
  return input;
}

// Whether an answer is a refusal.
bool Refused(const CThostFtdcRspInfoFieldEx* pRspInfo) { return pRspInfo != nullptr && pRspInfo->ErrorID != 0; }

// A login refused because its connection is logged in already, as the counters word it.
bool RefusedAsRepeated(const CThostFtdcRspInfoFieldEx& rsp) {
  // Searches the whole ErrorMsg for the counter's wording; a counter that words the refusal
  // differently gives Answer::Refused rather than Repeated.
  return fixed_text::Text(rsp.ErrorMsg).find("重复的登录") != std::string_view::npos;
}

}  // namespace

// Connected is set before Core reacts, so any code that FrontConnected runs already reads the
// session as connected.
void TraderSpi::OnFrontConnected() {
  core_.session.SetConnected(true);
  core_.FrontConnected();
}

// Cleared first: a login acceptance that arrives after this reads connected() as false and becomes
// AcceptedAfterDrop.
void TraderSpi::OnFrontDisconnected(int nReason) {
  core_.session.SetConnected(false);
  char line[64];
  // Only the numeric reason is logged, and 64 bytes hold the fixed text plus any int.
  std::snprintf(line, sizeof line, "front disconnected, reason %d", nReason);
  core_.log.Write(line);
  core_.FrontDisconnected();
}

// The login record and the last flag are ignored; only the response and the request id decide the
// outcome.
void TraderSpi::OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx*, const CThostFtdcRspInfoFieldEx* pRspInfo,
                               int nRequestID, bool) {
  // Copied, so the lambda below reads a non-null record whatever pRspInfo was.
  const CThostFtdcRspInfoFieldEx rsp = ResponseOf(pRspInfo);
  using Answer = SessionLogin::Answer;
  // Only the awaited login's answer changes the session: a late one of an earlier login whose
  // wait ran out leaves it as the logins since made it.
  core_.login.Answered(nRequestID, [&] {
    // An accepted login and a login that stands are kept apart: the session flags follow `stands`,
    // while the log and the rates follow `accepted`.
    const bool accepted = rsp.ErrorID == 0;
    // An acceptance that comes after the front dropped logged in a connection that is gone.
    const bool stands = accepted && core_.session.connected();
    // A login accepted after a drop leaves the session logged out, as does a refusal.
    core_.session.SetLoggedIn(stands);
    // From the answer on, in the order the library tells it, a drop of the front is news: one
    // right after this answer is not lost to the waiting caller.
    if (stands) core_.session.SetResumable(true);
    // The counter's message is logged only for a refusal.
    if (!accepted) core_.log.Write(CString("login refused: ") + CString(fixed_text::Text(rsp.ErrorMsg)));
    // Runs on every acceptance, including one that came after the front dropped.
    if (accepted) AccountRates::Get().NewLogin();
    // Example: ErrorID 0 while connected gives Accepted; ErrorID 0 after OnFrontDisconnected has
    // cleared connected gives AcceptedAfterDrop; a nonzero ErrorID gives Repeated when the message
    // holds the counter's wording, otherwise Refused.
    return stands                   ? Answer::Accepted
           : accepted               ? Answer::AcceptedAfterDrop
           : RefusedAsRepeated(rsp) ? Answer::Repeated
                                    : Answer::Refused;
  });
}

// Neither the record nor the error is read: any logout answer logs the session out.
void TraderSpi::OnRspUserLogout(const CThostFtdcUserLogoutFieldEx*, const CThostFtdcRspInfoFieldEx*, int, bool) {
  core_.session.SetLoggedIn(false);
  core_.LoggedOut();
}

// The one path for every insert answer. The book completes the answer, a refusal is marked, and
// the windows get the answer. The refusal report runs next. Then an accepted order is followed,
// and a refused one that the book keeps is passed to its chase.
void TraderSpi::InsertAnswer(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx* pRspInfo) {
  // A null response reads as accepted here, as in ResponseOf.
  const CThostFtdcRspInfoFieldEx rsp = ResponseOf(pRspInfo);
  // The answer the windows get is the book's completed copy, not the record as it arrived.
  CThostFtdcInputOrderFieldEx answer = core_.book.CompleteInsertAnswer(inputOrder);
  // Marked before the lookup below, so the kept order read there already reflects the refusal.
  if (rsp.ErrorID != 0) core_.book.MarkFailed(answer, rsp);
  // The answer carries the kept order's status when the adapter gives none (a refusal: cancelled).
  CThostFtdcOrderFieldEx kept{};
  // The book is searched by the answer's local id; when nothing is found, the status stays as the
  // adapter gave it and no chase is told.
  const bool isKept = core_.book.FindByLocalId(fixed_text::Text(answer.OrderLocalID), kept);
  // A status the adapter sent is never overwritten; only an empty one is filled in.
  if (answer.OrderStatus == '\0' && isKept) answer.OrderStatus = kept.OrderStatus;
  // The response goes as WPARAM and the completed answer as LPARAM.
  core_.Post(Family::ClientOrder, WM_ORDERINSERTRSP, static_cast<WPARAM>(AsParam(&rsp)), AsParam(&answer));
  // Runs for every answer; the response is passed whatever its ErrorID.
  ReportRefusal(core_, answer, rsp);
  // Only an accepted order is followed, with a default Awaited, unlike the cancel and trade paths,
  // which fill it in.
  if (rsp.ErrorID == 0) core_.FollowOrder(fixed_text::Text(answer.OrderLocalID), {});
  // A chase whose replacement this was hears that the counter refused it.
  if (rsp.ErrorID != 0 && isKept) core_.chase.SendOrder(kept, true);
}

void TraderSpi::OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                 int nRequestID, bool) {
  // With its record, the answer takes the common path at once, whether it was accepted or refused.
  if (pInputOrder != nullptr) {
    InsertAnswer(*pInputOrder, pRspInfo);
    return;
  }
  // A refusal without the order's record (the ma adapters'): the request id names the order.
  CThostFtdcInputOrderFieldEx named{};
  // Only a refusal is resolved through the request id. An accepted answer without a record, or a
  // request id that InsertOf does not know, is dropped.
  if (Refused(pRspInfo) && core_.orderRequests.InsertOf(nRequestID, named)) InsertAnswer(named, pRspInfo);
}

void TraderSpi::OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo) {
  // A null record is dropped: an error return has no request id to look the order up by.
  if (pInputOrder != nullptr) InsertAnswer(*pInputOrder, pRspInfo);
}

// Common path for cancel answers: the windows hear first, then the chase is handed the response
// whatever its ErrorID, then the kept order is followed.
void TraderSpi::ActionAnswer(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx* pRspInfo) {
  // Copied, so the Post below and the chase read a non-null response.
  const CThostFtdcRspInfoFieldEx rsp = ResponseOf(pRspInfo);
  // The response goes as WPARAM and the cancel record as LPARAM, as in InsertAnswer.
  core_.Post(Family::ClientOrder, WM_ORDERACTIONRSP, static_cast<WPARAM>(AsParam(&rsp)), AsParam(&action));
  // The chase gets the action and the response whatever the ErrorID.
  core_.chase.SendActionRefusal(action, rsp);
  // A cancel the counter took is followed to the order's end.
  FollowKeptOrder(fixed_text::Text(action.OrderSysID), fixed_text::Text(action.OrderLocalID), {rsp.ErrorID == 0, 0});
}

void TraderSpi::OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction,
                                 const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool) {
  // With its record, the cancel answer takes the common path, whether accepted or refused.
  if (pInputOrderAction != nullptr) {
    ActionAnswer(*pInputOrderAction, pRspInfo);
    return;
  }
  // A refused cancel without its record (the ma adapters'): the request id names the cancel sent.
  CThostFtdcInputOrderActionFieldEx sent{};
  // As for inserts, only a refusal is resolved through the request id, and a request id that
  // CancelOf does not know is dropped.
  if (Refused(pRspInfo) && core_.orderRequests.CancelOf(nRequestID, sent)) ActionAnswer(sent, pRspInfo);
}

void TraderSpi::OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* pOrderAction,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo) {
  // The error return uses another record type, so ActionOf rebuilds it as the input record that
  // ActionAnswer and the windows expect.
  if (pOrderAction != nullptr) ActionAnswer(ActionOf(*pOrderAction), pRspInfo);
}

void TraderSpi::OnRtnOrder(const CThostFtdcOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return;
  // The source is chosen from the counter type and this return's status, and the book's verdict
  // decides everything that follows.
  const OrderBook::AppliedOrder applied =
      core_.book.ApplyOrder(*pOrder, SourceOfReturn(core_.session.counterType(), pOrder->OrderStatus));
  // A return older than the order's end changes nothing, and nobody hears of it.
  if (!applied.verdict.taken) return;
  // From here on, the book's merged record stands in for the raw return.
  const CThostFtdcOrderFieldEx& order = applied.order;
  // Every taken return reaches the windows, provisional or not.
  core_.Post(Family::ClientOrder, WM_ORDERRTN, 0, AsParam(&order));
  if (applied.verdict.provisional) {
    // A chase hears that the counter took its cancel; the order's end is the counter's record's to tell.
    CThostFtdcOrderFieldEx taken = order;
    // The copy keeps the book's record but shows the status from the counter's return, and the
    // chase is told it is not an end (false).
    taken.OrderStatus = pOrder->OrderStatus;
    core_.chase.SendOrder(taken, false);
  } else {
    // Otherwise the chase gets the book's record and whether the verdict ended the order.
    core_.chase.SendOrder(order, applied.verdict.ends);
  }
  // Every taken return is offered to the exercise area with fromQuery false.
  ExerciseOrderReturned(order, false);
  // The funds are refreshed only on counters whose funds follow the counter.
  if (core_.FundsFollowTheCounter()) core_.fundsFollower.Changed();
}

void TraderSpi::OnRtnTrade(const CThostFtdcTradeFieldEx* pTrade) {
  // A null return is ignored.
  if (pTrade == nullptr) return;
  // A trade the book does not take is neither posted nor followed, and moves no follower.
  const OrderBook::AppliedTrade applied = core_.book.ApplyTrade(*pTrade);
  if (!applied.taken) return;
  const CThostFtdcTradeFieldEx& trade = applied.trade;
  // The windows get the book's copy of the trade.
  core_.Post(Family::ClientOrder, WM_TRADERTN, 0, AsParam(&trade));
  if (applied.endedOrder) {
    // The trades cover the order: it ended all traded, which the windows and a chase hear now
    // rather than with the counter's next record of it.
    core_.Post(Family::ClientOrder, WM_ORDERRTN, 0, AsParam(&applied.order));
    // true tells the chase that the order has ended.
    core_.chase.SendOrder(applied.order, true);
  }
  // Followed until the counter's record holds the trade (one after a cancel's answer ends it).
  FollowKeptOrder({}, fixed_text::Text(trade.OrderLocalID),
                  {false, core_.book.TradedVolume(fixed_text::Text(trade.OrderLocalID))});
  // Every taken trade moves the position follower; the funds follower moves only when funds follow
  // the counter.
  core_.positionFollower.Changed();
  if (core_.FundsFollowTheCounter()) core_.fundsFollower.Changed();
}

void TraderSpi::OnRspQryOrder(const CThostFtdcOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx*, int nRequestID,
                              bool bIsLast) {
  // Default-built for a null row; the checks below test pOrder before they read it.
  OrderBook::AppliedOrder applied;
  // A row of TradeCore's own query is a record of the moment it was answered, which the windows read
  // as a return; a refresh's row counts while the refresh awaits it.
  const bool own = core_.orderFollower.IsOwnAnswer(nRequestID);
  if (pOrder != nullptr) {
    // Example: a row of TradeCore's own query, or of a refresh still awaiting it, is applied as
    // AwaitedQuery; a refresh's row after its wait has ended is applied as LateQuery.
    const bool awaited = own || core_.query.Awaits(nRequestID);
    applied = core_.book.ApplyOrder(*pOrder, awaited ? OrderSource::AwaitedQuery : OrderSource::LateQuery);
  }
  // Called for every row, null included, so the follower sees the last flag even when an answer
  // has no rows.
  const OrderFollower::RowTaken row =
      core_.orderFollower.TakeRow(nRequestID, own, pOrder != nullptr ? &applied.order : nullptr, bIsLast);
  if (pOrder != nullptr && applied.verdict.taken) {
    // The windows hear of an order followed whatever brought its record first (a refresh, the
    // money bar's queries), and of every order the record changed.
    const bool news = row.own && (row.followed || applied.changed);
    ExerciseOrderReturned(applied.order, !news);
    if (news) {
      core_.Post(Family::ClientOrder, WM_ORDERRTN, 0, AsParam(&applied.order));
      // The counter's frozen funds moved with the order.
      if (core_.FundsFollowTheCounter()) core_.fundsFollower.Changed();
    }
    // The counter's own word that an order ended, which a chase may be waiting for.
    if (applied.verdict.endedNow) core_.chase.SendOrder(applied.order, true);
  }
  // Called last, after the row is already in the book.
  QueryAnswered(nRequestID, bIsLast);
}

void TraderSpi::FollowKeptOrder(std::string_view orderSysID, std::string_view orderLocalID,
                                OrderFollower::Awaited awaited) {
  CThostFtdcOrderFieldEx kept{};
  // Returns without following when orders do not follow the counter or the book has no match;
  // either id may be empty, as the callers pass {} for the one they lack.
  if (!core_.OrdersFollowTheCounter() || !core_.book.FindBySysIdOrLocalId(orderSysID, orderLocalID, kept)) return;
  // The kept order's own local id is used, so a cancel named only by OrderSysID is still followed
  // under its local id.
  core_.FollowOrder(fixed_text::Text(kept.OrderLocalID), awaited);
}

void TraderSpi::OnRspQryTrade(const CThostFtdcTradeFieldEx* pTrade, const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  // Query trades only update the book: the verdict is ignored and no window, chase or follower
  // hears.
  if (pTrade != nullptr) core_.book.ApplyTrade(*pTrade);
  QueryAnswered(nRequestID, bIsLast);
}

void TraderSpi::OnRspQryInvestorPosition(const CThostFtdcInvestorPositionFieldEx* pInvestorPosition,
                                         const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  // The book sees every row, including the null one of an empty answer, before the last-row check.
  const OrderBook::PositionAnswer answer = core_.book.TakeQueryPosition(nRequestID, pInvestorPosition, bIsLast);
  // Nothing is told, and no query is reported, before the last row.
  if (!bIsLast) return;
  // The answer of a query sent before the last, or delivered again, changes nothing.
  if (answer.finished) {
    // On the counters that Order_IsJZ_STKCounter accepts, the holdings are also turned into
    // details, given the trading day's text.
    if (Order_IsJZ_STKCounter(core_.session.counterType())) core_.book.HoldingsAsDetails(Order_GetTradingDay().str());
    core_.Post(Family::ClientOrder, WM_POSITIONFINISHED, 0, 0);
    core_.PostToPositionWindows(g_uMsgPositionInfoUpdate);
    // The margin message is added only when the book reports that margins changed.
    if (answer.marginsChanged) core_.PostToPositionWindows(g_uMsgUseMarginChange);
  }
  // Reported even when finished is false, so a stale or repeated answer still reaches
  // QueryAnswered.
  QueryAnswered(nRequestID, true);
  // The follower's Answered comes after QueryAnswered, and only for a finished answer.
  if (answer.finished) core_.positionFollower.Answered();
}

void TraderSpi::OnRspQryTradingAccount(const CThostFtdcTradingAccountFieldEx* pTradingAccount,
                                       const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  if (pTradingAccount != nullptr) {
    // Every non-null row goes both into the book and into the account, which reads it by counter
    // type.
    core_.book.SetTradingAccount(*pTradingAccount);
    core_.account.ApplyTradingAccount(*pTradingAccount, core_.session.counterType());
    // The flag is set after every row.
    core_.account.SetFlag(1);
  }
  // Called for every row, before the last-row check.
  QueryAnswered(nRequestID, bIsLast);
  if (!bIsLast) return;
  // Runs once per answer, on its last row, whether or not any row carried an account.
  core_.fundsFollower.Answered();
  // The ma counters' money follows their funds answers: the bar draws the new figures.
  if (core_.FundsFollowTheCounter()) AccountBarState::Get().PostRedraw();
}

void TraderSpi::OnRspQryInvestorPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx* pInvestorPositionDetail,
                                               const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  // The book sees every row, null included; `taken` on the last row decides whether the window
  // hears.
  const bool taken = core_.book.TakePositionDetail(nRequestID, pInvestorPositionDetail, bIsLast);
  if (!bIsLast) return;
  // The finished message goes only when the book took this answer, but the query is reported
  // either way.
  if (taken) core_.Post(Family::ClientOrder, WM_POSITIONDETAILFINISHED, 0, 0);
  QueryAnswered(nRequestID, true);
}

void TraderSpi::OnRspQryInstrument(const CThostFtdcInstrumentFieldEx* pInstrument, const CThostFtdcRspInfoFieldEx*,
                                   int nRequestID, bool bIsLast) {
  // Null rows are skipped, but every row still reaches QueryAnswered.
  if (pInstrument != nullptr) core_.book.AddInstrument(*pInstrument);
  QueryAnswered(nRequestID, bIsLast);
}

void TraderSpi::OnRspError(const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  const CThostFtdcRspInfoFieldEx rsp = ResponseOf(pRspInfo);
  char line[64];
  // The message is appended after the buffer is formatted, so a long ErrorMsg is not cut to 64
  // bytes.
  std::snprintf(line, sizeof line, "error answer to request %d: %d ", nRequestID, rsp.ErrorID);
  core_.log.Write(CString(line) + CString(fixed_text::Text(rsp.ErrorMsg)));
  // A query that failed has no answer to wait for.
  if (bIsLast) {
    // On the last row, the request id goes to the rate lookups with false and to the rate queue,
    // whether or not either of them sent it.
    AccountRates::Get().QueryAnswered(nRequestID, false);
    core_.rateQueue.Answered(nRequestID);
  }
  // Then to the general query handling, with the same last flag.
  QueryAnswered(nRequestID, bIsLast);
}

// The other areas' callbacks, each to its area's answers.

void TraderSpi::OnRspQryInstrumentMarginRate(const CThostFtdcInstrumentMarginRateFieldEx* pInstrumentMarginRate,
                                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  // From here on, each callback passes its arguments as received, null pointers included; any null
  // check belongs to the receiving area.
  rates_.OnRspQryInstrumentMarginRate(pInstrumentMarginRate, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryInstrumentCommissionRate(
    const CThostFtdcInstrumentCommissionRateFieldEx* pInstrumentCommissionRate,
    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  rates_.OnRspQryInstrumentCommissionRate(pInstrumentCommissionRate, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryOptionInstrCommRate(const CThostFtdcOptionInstrCommRateFieldEx* pOptionInstrCommRate,
                                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  rates_.OnRspQryOptionInstrCommRate(pOptionInstrCommRate, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryOptionInstrTradeCost(const CThostFtdcOptionInstrTradeCostFieldEx* pOptionInstrTradeCost,
                                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  rates_.OnRspQryOptionInstrTradeCost(pOptionInstrTradeCost, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryForQuote(const CThostFtdcForQuoteFieldEx* pForQuote, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                 int nRequestID, bool bIsLast) {
  // Pages get the answers for quote requests, parked orders and statements, with their request ids
  // and last flags.
  pages_.OnRspQryForQuote(pForQuote, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryParkedOrder(const CThostFtdcParkedOrderFieldEx* pParkedOrder,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  pages_.OnRspQryParkedOrder(pParkedOrder, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryStatement(const CRspStkStatementFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                  int nRequestID, bool bIsLast) {
  pages_.OnRspQryStatement(pRsp, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryContractBank(const CThostFtdcContractBankFieldEx* pContractBank,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  bank_.OnRspQryContractBank(pContractBank, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                                   const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                                   bool bIsLast) {
  bank_.OnRspQueryBankAccountMoneyByFuture(pReqQueryAccount, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRtnQueryBankBalanceByFuture(const CThostFtdcNotifyQueryAccountFieldEx* pNotifyQueryAccount) {
  // Bank returns and error returns carry no request id or last flag, so only the record and the
  // response go on.
  bank_.OnRtnQueryBankBalanceByFuture(pNotifyQueryAccount);
}

void TraderSpi::OnErrRtnQueryBankBalanceByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                                 const CThostFtdcRspInfoFieldEx* pRspInfo) {
  bank_.OnErrRtnQueryBankBalanceByFuture(pReqQueryAccount, pRspInfo);
}

void TraderSpi::OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  bank_.OnRspFromBankToFutureByFuture(pReqTransfer, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  bank_.OnRspFromFutureToBankByFuture(pReqTransfer, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                             const CThostFtdcRspInfoFieldEx* pRspInfo) {
  bank_.OnErrRtnBankToFutureByFuture(pReqTransfer, pRspInfo);
}

void TraderSpi::OnErrRtnFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                             const CThostFtdcRspInfoFieldEx* pRspInfo) {
  bank_.OnErrRtnFutureToBankByFuture(pReqTransfer, pRspInfo);
}

void TraderSpi::OnRtnFromBankToFutureByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {
  bank_.OnRtnFromBankToFutureByFuture(pRspTransfer);
}

void TraderSpi::OnRtnFromFutureToBankByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {
  bank_.OnRtnFromFutureToBankByFuture(pRspTransfer);
}

void TraderSpi::OnRspQryTransferSerial(const CThostFtdcTransferSerialFieldEx* pTransferSerial,
                                       const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  bank_.OnRspQryTransferSerial(pTransferSerial, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspBankDeriTrans(const CRspOptBankDeriTransFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                   int nRequestID, bool bIsLast) {
  bank_.OnRspBankDeriTrans(pRsp, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryNotice(const CThostFtdcNoticeFieldEx* pNotice, const CThostFtdcRspInfoFieldEx* pRspInfo,
                               int nRequestID, bool bIsLast) {
  bank_.OnRspQryNotice(pNotice, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryTradingNotice(const CThostFtdcTradingNoticeFieldEx* pTradingNotice,
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  bank_.OnRspQryTradingNotice(pTradingNotice, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRtnTradingNotice(const CThostFtdcTradingNoticeInfoFieldEx* pTradingNoticeInfo) {
  bank_.OnRtnTradingNotice(pTradingNoticeInfo);
}

void TraderSpi::OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* pSettlementInfo,
                                       const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  // Settlement, delivery-history and password answers all go to services_.
  services_.OnRspQrySettlementInfo(pSettlementInfo, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspStateDeliHis(const CRspOptStateDeliHisFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                  int nRequestID, bool bIsLast) {
  services_.OnRspStateDeliHis(pRsp, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  services_.OnRspUserPasswordUpdate(pUserPasswordUpdate, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspTradingAccountPasswordUpdate(
    const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate,
    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  services_.OnRspTradingAccountPasswordUpdate(pTradingAccountPasswordUpdate, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspQryExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder,
                                  const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  // Exercise-order callbacks go to exercise_, the same member that ExerciseOrderReturned hands
  // ordinary order returns to.
  exercise_.OnRspQryExecOrder(pExecOrder, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder) { exercise_.OnRtnExecOrder(pExecOrder); }

void TraderSpi::OnRspExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  exercise_.OnRspExecOrderInsert(pInputExecOrder, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnErrRtnExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo) {
  exercise_.OnErrRtnExecOrderInsert(pInputExecOrder, pRspInfo);
}

void TraderSpi::OnRspExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  exercise_.OnRspExecOrderAction(pInputExecOrderAction, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnErrRtnExecOrderAction(const CThostFtdcExecOrderActionFieldEx* pExecOrderAction,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo) {
  exercise_.OnErrRtnExecOrderAction(pExecOrderAction, pRspInfo);
}

void TraderSpi::OnRspQryExpendableCvdStk(const CRsqExpendableCvdStkFieldEx* pRsp,
                                         const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  exercise_.OnRspQryExpendableCvdStk(pRsp, pRspInfo, nRequestID, bIsLast);
}

void TraderSpi::OnRspUndlStkLock(const CRspUndlStkLockFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                 int nRequestID, bool bIsLast) {
  exercise_.OnRspUndlStkLock(pRsp, pRspInfo, nRequestID, bIsLast);
}

}  // namespace tradecore
