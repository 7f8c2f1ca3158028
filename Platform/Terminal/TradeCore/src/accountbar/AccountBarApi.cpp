// The functions of AccountBarQueries.h and AccountBarControl.h: the login-time query chain, the
// position lists after trades, exercise orders, notices and the bar's figures.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/CounterAnswers.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/accountbar/AccountBar.h"
#include "TradeCore/src/panel/PanelQueries.h"
#include "TradeCore/AccountBarControl.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/CounterVolumes.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Afx/AfxWin.h"
#include "Win32/Window.h"

using tradecore::AccountBarState;
using tradecore::Core;

namespace {

// RegisterWindowMessageA gives the same id for the same name everywhere in the session, so windows
// that register these names receive these posts. The ids are fetched once, during static
// initialization.
const UINT g_uMsgPositionUpdateBar = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
const UINT g_uMsgUseMarginChangeBar = RegisterWindowMessageA(order_messages::kMsgUseMarginChange);
const UINT g_uMsgRedrawBar = RegisterWindowMessageA(order_messages::kMsgUpdateAccountTB);

// The timers a login arms on the bar: the chain's start, the funds poll until the chain is done,
// the refresh watch and the product-class table.
const tradecore::BarTimer kBarTimers[] = {{10116, 500}, {111, 3000}, {113, 1000}, {10119, 2000}};

// How a login-time query went.
enum class LoginStep {
  Refused,   // nothing sent (no login, another query open, the request failed): asked again later
  Sent,      // the request went out and the wait for its answer ended
  NotAsked,  // the counter never answers this query: nothing sent, nothing waited for, nothing cleared
};

// NotAsked counts as done, like Sent, so the login chain moves past a query the counter never
// answers; only Refused makes the caller try again.
bool WentThrough(LoginStep step) { return step != LoginStep::Refused; }

// A login-time query: refused while another query runs; otherwise a query session of its own,
// the list cleared, the request, and the wait for the answer for the login wait time. A query the
// counter never answers is not sent: waiting for it would hold the UI thread, and the login chain
// with it, for the whole wait at every login.
LoginStep RunLoginQuery(tradecore::CounterQuery kind, const std::function<void()>& clear,
                        const std::function<int()>& send) {
  Core& core = Core::Get();
  // Without a trader object or a login there is nothing to send, so the chain must retry.
  if (core.trader() == nullptr || !core.session.loggedIn()) return LoginStep::Refused;
  // Checked before IsQuerying, so an unanswerable query reports NotAsked even while another query
  // runs.
  if (!tradecore::CounterAnswers(core.session.counterType(), kind)) return LoginStep::NotAsked;
  // Only one query session at a time; a busy session is refused, not queued.
  if (core.query.IsQuerying()) return LoginStep::Refused;
  // The session is opened before the list is cleared and the request sent. Every path from here
  // reaches Stop below, whether the send worked or not.
  core.query.Start();
  if (clear) clear();
  // A send result of 0 means the request went out.
  const bool sent = send() == 0;
  if (sent) {
    const DWORD wait = static_cast<DWORD>(Order_GetSyncWaitTimeLogin());
    // This blocks the calling thread for up to the login wait time. A timeout or wait failure is
    // only logged, and the step still counts as Sent.
    if (WaitForSingleObject(core.query.Event(), wait) != WAIT_OBJECT_0) {
      core.log.Write("login-time query: no answer within the login wait time");
    }
  }
  core.query.Stop();
  return sent ? LoginStep::Sent : LoginStep::Refused;
}

std::string TextOf(std::string_view text) { return std::string(text); }

// Any offset flag other than '0' counts as closing, for example '1' or '3'.
bool IsClosing(char offset) { return offset != '0'; }

// The side a closing trade closes: a buy closes the short side and a sell the long side.
char ClosedDirection(char tradeDirection) { return tradeDirection == '0' ? '1' : '0'; }

// Position windows always hear of the change; the margin message goes only when marginMoved is
// set.
void TellPositionWindows(bool marginMoved) {
  Core::Get().PostToPositionWindows(g_uMsgPositionUpdateBar);
  if (marginMoved) Core::Get().PostToPositionWindows(g_uMsgUseMarginChangeBar);
}

CThostFtdcInvestorPositionDetailFieldEx OpenedDetail(const CThostFtdcTradeFieldEx& trade, double settlement,
                                                     const CString& tradingDay) {
  // Value-initialization zeroes every field not set below, including Margin.
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  tradecore::SetText(detail.InstrumentID, fixed_text::Text(trade.InstrumentID));
  tradecore::SetText(detail.BrokerID, fixed_text::Text(trade.BrokerID));
  tradecore::SetText(detail.InvestorID, fixed_text::Text(trade.InvestorID));
  tradecore::SetText(detail.ExchangeID, fixed_text::Text(trade.ExchangeID));
  tradecore::SetText(detail.TradeID, fixed_text::Text(trade.TradeID));
  // The open date is the given trading day; CloseDetails compares it to the trading day to tell
  // today's lots from older ones.
  tradecore::SetText(detail.OpenDate, tradingDay);
  // A trade without a hedge flag gets '1'.
  detail.HedgeFlag = trade.HedgeFlag != '\0' ? trade.HedgeFlag : '1';
  detail.Direction = trade.Direction;
  detail.Volume = trade.Volume;
  detail.OpenPrice = trade.Price;
  detail.TradeType = '0';
  // Both settlement fields take the caller's settlement price.
  detail.LastSettlementPrice = settlement;
  detail.SettlementPrice = settlement;
  return detail;
}

// Closes `volume` lots of the details of `instrument` on `direction`, in the order `today`
// first or older first; closed details leave the list, partly closed ones keep their share of
// the margin. Returns the lots closed.
int CloseDetails(std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details, const std::string& instrument,
                 char direction, int volume, bool todayFirst, const CString& tradingDay) {
  int left = volume;
  for (int pass = 0; pass < 2 && left > 0; ++pass) {
    // With todayFirst, pass 0 takes today's details and pass 1 older ones; without it the order is
    // reversed.
    const bool wantToday = (pass == 0) == todayFirst;
    for (auto& detail : details) {
      if (left == 0) break;
      // Details with no lots or on the other side are skipped. This also keeps Volume above zero
      // for the division below.
      if (detail.Volume <= 0 || detail.Direction != direction) continue;
      if (TextOf(fixed_text::Text(detail.InstrumentID)) != instrument) continue;
      const bool today = CString(fixed_text::Text(detail.OpenDate)) == tradingDay;
      if (today != wantToday) continue;
      const int closed = std::min(left, detail.Volume);
      // The margin shrinks in proportion before the volume drops: a Margin of 300 on 3 lots with 1
      // closed becomes 300 × 2 / 3 = 200.
      detail.Margin = detail.Margin * (detail.Volume - closed) / detail.Volume;
      detail.Volume -= closed;
      left -= closed;
    }
  }
  // Fully closed details, and any already at zero or below, leave the list after both passes.
  details.erase(std::remove_if(details.begin(), details.end(), [](const auto& d) { return d.Volume <= 0; }),
                details.end());
  // This is less than `volume` when the matching details held fewer lots.
  return volume - left;
}

}  // namespace

namespace tradecore {

AccountBarState& AccountBarState::Get() {
  static AccountBarState state;
  return state;
}

// The pointer and handle are stored together, so ArmAfterLogin can check that one still owns the
// other.
void AccountBarState::SetBar(CWnd* bar, HWND window) {
  win32::MutexLock lock(mutex_);
  bar_ = bar;
  barWindow_ = window;
}

void AccountBarState::ArmAfterLogin() {
  HWND window = nullptr;
  {
    win32::MutexLock lock(mutex_);
    // The flag is cleared even when no live bar is found and no timer is armed.
    loginFinished_ = false;
    // The bar's object must still own its window: a handle alone may have been given again.
    if (bar_ == nullptr || !::IsWindow(barWindow_) || CWnd::FromHandlePermanent(barWindow_) != bar_) return;
    window = barWindow_;
  }
  // Timers are set outside the lock. SetTimer with an id already in use on the window replaces
  // that timer, so a second login restarts them.
  for (const BarTimer& timer : kBarTimers) ::SetTimer(window, timer.id, timer.milliseconds, nullptr);
}

void AccountBarState::SetLoginFinished(bool finished) {
  win32::MutexLock lock(mutex_);
  loginFinished_ = finished;
}

bool AccountBarState::LoginFinished() const {
  win32::MutexLock lock(mutex_);
  return loginFinished_;
}

void AccountBarState::SetTimedQuery(bool timed) {
  win32::MutexLock lock(mutex_);
  timedQuery_ = timed;
}

bool AccountBarState::TimedQuery() const {
  win32::MutexLock lock(mutex_);
  return timedQuery_;
}

void AccountBarState::PostRedraw() const {
  win32::MutexLock lock(mutex_);
  // PostMessage queues the message and does not wait; nothing is posted while no bar is
  // registered.
  if (barWindow_ != nullptr) ::PostMessage(barWindow_, g_uMsgRedrawBar, 0, 0);
}

void AccountBarState::NotePriceChange(const std::string& instrument) {
  win32::MutexLock lock(mutex_);
  // Each instrument is kept once, in the order first noted, found by a linear search.
  if (std::find(priceChanges_.begin(), priceChanges_.end(), instrument) == priceChanges_.end()) {
    priceChanges_.push_back(instrument);
  }
}

std::vector<std::string> AccountBarState::PriceChanges() const {
  win32::MutexLock lock(mutex_);
  return priceChanges_;
}

void AccountBarState::Reset() {
  win32::MutexLock lock(mutex_);
  // With the bar forgotten, ArmAfterLogin and PostRedraw do nothing until SetBar is called again.
  bar_ = nullptr;
  barWindow_ = nullptr;
  loginFinished_ = false;
  timedQuery_ = false;
  priceChanges_.clear();
}

// ---- Answers

// ---- Control

void SetLoginFinished(bool finished) { AccountBarState::Get().SetLoginFinished(finished); }
void SetTimeQryFlag(bool timed) { AccountBarState::Get().SetTimedQuery(timed); }
std::vector<std::string> PriceChangeInstruments() { return AccountBarState::Get().PriceChanges(); }
// The caller gets its own copy of the timer table.
std::vector<BarTimer> BarTimersAfterLogin() { return {std::begin(kBarTimers), std::end(kBarTimers)}; }

void SetTradingAccount(const CThostFtdcTradingAccountFieldEx& account) {
  // The book is updated before the account figures are worked out for the session's counter type.
  Core::Get().book.SetTradingAccount(account);
  Core::Get().account.ApplyTradingAccount(account, Core::Get().session.counterType());
}

}  // namespace tradecore

// ---------------------------------------------------------------------------------------------
// The login-time queries

int Order_RegisterAccountTBWnd(CWnd* pWnd) {
  Core::Get().journal.Record(__func__);
  // A null window registers nothing and returns 0; otherwise the bar is also registered as a
  // position window and that result is returned.
  if (pWnd == nullptr) return 0;
  AccountBarState::Get().SetBar(pWnd, pWnd->GetSafeHwnd());
  return Order_RegisterPositionWnd(pWnd);
}

bool Order_OtherLoginQurey_TradingAccount() {
  TRADECORE_JOURNAL_CALL(bool);
  return WentThrough(RunLoginQuery(tradecore::CounterQuery::TradingAccount, {}, [] {
    auto query = tradecore::SessionQuery<CThostFtdcQryTradingAccountFieldEx>();
    query.llCustCode = Order_GetCustCode();
    query.llCuacctCode = Order_GetCuacctCode();
    return tradecore::ForwardWithNextId("Order_OtherLoginQurey_TradingAccount", &query,
                                        &CThostFtdcTraderApiEx::ReqQryTradingAccount);
  }));
}

bool Order_OtherLoginQurey_Order() {
  TRADECORE_JOURNAL_CALL(bool);
  return WentThrough(RunLoginQuery(tradecore::CounterQuery::Orders, {}, [] {
    const auto query = tradecore::SessionQuery<CThostFtdcQryOrderFieldEx>();
    return tradecore::ForwardWithNextId("Order_OtherLoginQurey_Order", &query, &CThostFtdcTraderApiEx::ReqQryOrder);
  }));
}

bool Order_OtherLoginQurey_Trade() {
  TRADECORE_JOURNAL_CALL(bool);
  return WentThrough(RunLoginQuery(tradecore::CounterQuery::Trades, {}, [] {
    const auto query = tradecore::SessionQuery<CThostFtdcQryTradeFieldEx>();
    return tradecore::ForwardWithNextId("Order_OtherLoginQurey_Trade", &query, &CThostFtdcTraderApiEx::ReqQryTrade);
  }));
}

bool Order_OtherLoginQurey_PositionDetail() {
  TRADECORE_JOURNAL_CALL(bool);
  // The details known (on the ma stock counter, those its holdings gave) stay until the answer's
  // rows replace them: the money bar values them meanwhile.
  const LoginStep step = RunLoginQuery(tradecore::CounterQuery::PositionDetails, {}, [] {
    const auto query = tradecore::SessionQuery<CThostFtdcQryInvestorPositionDetailFieldEx>();
    return tradecore::SendPositionDetailQuery("Order_OtherLoginQurey_PositionDetail", &query);
  });
  // The answer's finished message reaches the bar later: it then takes the held details again.
  if (step == LoginStep::Sent) AccountBarState::Get().SetTimedQuery(true);
  return WentThrough(step);
}

bool Order_OtherLoginQurey_Position() {
  TRADECORE_JOURNAL_CALL(bool);
  // The clear runs inside RunLoginQuery after the session opens, so a refused or NotAsked query
  // leaves the held positions in place.
  const auto clear = [] { Core::Get().book.ClearQueryPositions(); };
  return WentThrough(RunLoginQuery(tradecore::CounterQuery::Positions, clear, [] {
    const auto query = tradecore::SessionQuery<CThostFtdcQryInvestorPositionFieldEx>();
    return tradecore::SendPositionQuery("Order_OtherLoginQurey_Position", query);
  }));
}

bool Order_OtherLoginQurey_Instrument() {
  TRADECORE_JOURNAL_CALL(bool);
  const bool answered = WentThrough(RunLoginQuery(tradecore::CounterQuery::Instruments, {}, [] {
    const CThostFtdcQryInstrumentFieldEx query{};
    return tradecore::ForwardWithNextId("Order_OtherLoginQurey_Instrument", &query,
                                        &CThostFtdcTraderApiEx::ReqQryInstrument);
  }));
  // NotAsked also passes here, so instruments already in the book are handed on even when nothing
  // was queried.
  if (!answered) return false;
  const std::vector<CThostFtdcInstrumentFieldEx> instruments = Core::Get().book.Instruments();
  tradecore::PanelQueries::Get().AddRecords(instruments);
  // The ma option counter names a contract in an order by its number.
  for (const CThostFtdcInstrumentFieldEx& instrument : instruments) {
    const std::string_view number = fixed_text::Text(instrument.szOptNum);
    // Only instruments with a non-empty option number are mapped.
    if (!number.empty()) tradecore::SetOptionNumber(instrument.InstrumentID, CString(std::string(number).c_str()));
  }
  return true;
}

bool Order_IsLoginFinished() {
  TRADECORE_JOURNAL_CALL(bool);
  return AccountBarState::Get().LoginFinished();
}

void Order_MyPostMessage_Order() {
  Core::Get().journal.Record(__func__);
  // The flag is set before the post, so a receiver that calls Order_IsLoginFinished already sees
  // true.
  AccountBarState::Get().SetLoginFinished(true);
  Core::Get().Post(order_messages::Family::ClientOrder, WM_POSITIONFINISHED, 0, 0);
}

void CreateProClsInstrumentList() {
  Core::Get().journal.Record(__func__);
  std::map<char, int> byClass;
  // Instruments are counted per ProductClass value.
  for (const auto& instrument : Core::Get().book.Instruments()) ++byClass[instrument.ProductClass];
  char line[96];
  int options = 0;
  // count is tested before operator[], so a missing class is not inserted with 0, which would
  // inflate byClass.size() in the line printed below.
  for (const char option : {'1', '5', '6'}) options += byClass.count(option) != 0 ? byClass[option] : 0;
  // snprintf truncates to the 96-byte buffer rather than overflowing.
  std::snprintf(line, sizeof line, "CreateProClsInstrumentList: %d classes, %d option instruments",
                static_cast<int>(byClass.size()), options);
  Core::Get().log.Write(line);
}

// ---------------------------------------------------------------------------------------------
// Positions after trades

void Order_UpdatePositionFieldList_JZ(const CThostFtdcTradeFieldEx* pTrade) {
  Core::Get().journal.Record(__func__);
  // Trades with no lots, or a negative count, change nothing.
  if (pTrade == nullptr || pTrade->Volume <= 0) return;
  const CThostFtdcTradeFieldEx trade = *pTrade;
  const std::string instrument = TextOf(fixed_text::Text(trade.InstrumentID));
  const bool closing = IsClosing(trade.OffsetFlag);
  // Long positions are '2', short '3'; a closing trade reduces the other side.
  const char side = (trade.Direction == '0') != closing ? '2' : '3';
  const bool changed = Core::Get().book.EditPositions([&](std::vector<CThostFtdcInvestorPositionFieldEx>& positions,
                                                          std::vector<std::size_t>& changedPlaces) {
    auto found = std::find_if(positions.begin(), positions.end(), [&](const auto& p) {
      return p.PosiDirection == side && TextOf(fixed_text::Text(p.InstrumentID)) == instrument;
    });
    if (closing) {
      // Closing with no held lots on that side changes nothing and records no place.
      if (found == positions.end() || found->Position <= 0) return;
      // At most the held position is closed, so a closing trade of 5 lots against 3 held leaves
      // Position 0.
      const int closed = std::min(trade.Volume, found->Position);
      found->Position -= closed;
      found->TodayPosition = tradecore::ClampedVolume(static_cast<long long>(found->TodayPosition) - closed, found->Position);
      changedPlaces.push_back(static_cast<std::size_t>(found - positions.begin()));
      return;
    }
    if (found == positions.end()) {
      CThostFtdcInvestorPositionFieldEx position{};
      tradecore::SetText(position.InstrumentID, instrument);
      tradecore::SetText(position.ExchangeID, fixed_text::Text(trade.ExchangeID));
      position.PosiDirection = side;
      position.HedgeFlag = trade.HedgeFlag != '\0' ? trade.HedgeFlag : '1';
      positions.push_back(position);
      // found is taken again after push_back, which may have moved the elements.
      found = positions.end() - 1;
    }
    // In 64 bits, kept within what an int holds: a position never wraps to a negative one.
    found->Position = tradecore::ClampedVolume(static_cast<long long>(found->Position) + trade.Volume);
    found->TodayPosition =
        tradecore::ClampedVolume(static_cast<long long>(found->TodayPosition) + trade.Volume, found->Position);
    changedPlaces.push_back(static_cast<std::size_t>(found - positions.begin()));
  });
  // Windows are told only when EditPositions returns true.
  if (changed) TellPositionWindows(true);
}

void Order_UpdateOpenClosePositionDetailFieldList(const CThostFtdcTradeFieldEx* pTrade, double dSettlementPrice, int) {
  Core::Get().journal.Record(__func__);
  if (pTrade == nullptr || pTrade->Volume <= 0) return;
  const CThostFtdcTradeFieldEx trade = *pTrade;
  // The trading day is read once and used both as a new detail's open date and to tell today's
  // details when closing.
  const CString tradingDay = Order_GetTradingDay();
  const bool changed =
      Core::Get().book.EditPositionDetails([&](std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details) {
        if (!IsClosing(trade.OffsetFlag)) {
          details.push_back(OpenedDetail(trade, dSettlementPrice, tradingDay));
          return true;
        }
        // Offset '3' closes today's details first; any other closing flag closes older ones first.
        const bool todayFirst = trade.OffsetFlag == '3';
        // This returns true only when at least one lot was actually closed.
        return CloseDetails(details, TextOf(fixed_text::Text(trade.InstrumentID)), ClosedDirection(trade.Direction),
                            trade.Volume, todayFirst, tradingDay) > 0;
      });
  if (changed) TellPositionWindows(true);
}

void Order_UpdateYestodayPositionList(const CThostFtdcTradeFieldEx* pTrade) {
  Core::Get().journal.Record(__func__);
  // Only closing trades other than offset '3' reduce yesterday's lots.
  if (pTrade == nullptr || pTrade->Volume <= 0 || !IsClosing(pTrade->OffsetFlag) || pTrade->OffsetFlag == '3') return;
  const CThostFtdcTradeFieldEx trade = *pTrade;
  const std::string instrument = TextOf(fixed_text::Text(trade.InstrumentID));
  // A buy closes the short side ('3') and a sell the long side ('2').
  const char side = trade.Direction == '0' ? '3' : '2';
  Core::Get().book.EditPositions([&](std::vector<CThostFtdcInvestorPositionFieldEx>& positions,
                                     std::vector<std::size_t>& changedPlaces) {
    int left = trade.Volume;
    // Yesterday's lots are taken row by row over every matching position until the trade's volume
    // is used up. Unlike the other updates, no window is told here.
    for (std::size_t place = 0; place < positions.size() && left != 0; ++place) {
      CThostFtdcInvestorPositionFieldEx& position = positions[place];
      if (position.PosiDirection != side || position.YdPosition <= 0) continue;
      if (TextOf(fixed_text::Text(position.InstrumentID)) != instrument) continue;
      const int closed = std::min(left, position.YdPosition);
      position.YdPosition -= closed;
      left -= closed;
      changedPlaces.push_back(place);
    }
  });
}

void Order_InitOpenClosePositionDetailFieldList() {
  Core::Get().journal.Record(__func__);
  Core::Get().book.NoteDetailChange();
  // This clears the flag that a sent position-detail login query set.
  AccountBarState::Get().SetTimedQuery(false);
}

bool Order_GetTimeQryFlag() {
  TRADECORE_JOURNAL_CALL(bool);
  return AccountBarState::Get().TimedQuery();
}

// ---------------------------------------------------------------------------------------------
// Figures

double Order_GetTrdFee() {
  Core::Get().journal.Record(__func__);
  return Core::Get().account.Get(false).FeePart1;
}

double Order_GetPositionProfit() {
  Core::Get().journal.Record(__func__);
  return Core::Get().account.Get(false).PositionProfit;
}

double Order_GetPositionMargin() {
  Core::Get().journal.Record(__func__);
  return Core::Get().account.Get(false).PositionMargin;
}

void Order_AddPriceChangeInstrument(const CString& strInstrumentID) {
  Core::Get().journal.Record(__func__);
  // Empty ids are ignored.
  if (!strInstrumentID.IsEmpty()) AccountBarState::Get().NotePriceChange(strInstrumentID.str());
}

namespace tradecore {

void ArmAccountBarAfterLogin() { AccountBarState::Get().ArmAfterLogin(); }

}  // namespace tradecore
