/*
 * Carries out the counter's rules for one record set. Each public SimCounter call locks Impl's
 * mutex and forwards to it. Handle sends each taken request, by its kind, to login, order, cancel
 * and query handlers, or to optional handlers that exist only when Records names their kinds.
 * Fills make trades, and SimLedger turns those into positions, close profit, commission and
 * account figures kept at average cost. All sessions share the orders, trades, sequence numbers
 * and order references, and every answer is queued on a session's channel.
 */
#pragma once
// The rules of the simulated counter (SimCounter.h) and the ledger of what its trades did to
// positions and money, over a vendor's record set. Included only by the one unit of each stand-in
// that instantiates SimCounter<Records>; that unit is compiled in code page 936.
//
// Every operation holds the counter's lock; callbacks leave it only as queued items on the
// connections' channels, so none runs under the lock.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "Vendors/Channel/FtdcCodes.h"
#include "Vendors/Channel/QueryPace.h"
#include "Vendors/Channel/SimCounter.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"
#include "Win32/NumberText.h"
#include "Win32/TimeText.h"

namespace vendor {

namespace simrules {

using fixed_text::SetText;
using fixed_text::Text;
namespace code = vendor::ftdc;

// The texts StatusMsg takes as an order goes from submitted to queueing, part or all traded, or
// cancelled. kLoginOk is also the ErrorMsg of successful login, logout and password answers, all
// of which carry ErrorID 0.
constexpr const char* kLoginOk = "正确";
constexpr const char* kStatusSubmitted = "报单已提交";
constexpr const char* kStatusQueueing = "未成交";
constexpr const char* kStatusPartTraded = "部分成交";
constexpr const char* kStatusAllTraded = "全部成交";
constexpr const char* kStatusCanceled = "已撤单";
constexpr const char* kCurrency = "CNY";

// Matches a query field: an empty field matches everything.
template <std::size_t N, std::size_t M>
bool Matches(const char (&filter)[N], const char (&value)[M]) {
  // The texts are compared whole: a filter of "cu" does not match "cu1912". Only an empty filter
  // widens the match.
  return Text(filter).empty() || Text(filter) == Text(value);
}

// These are the four states after which no fill or cancel follows. Of them, the counter itself
// sets only AllTraded and Canceled. Closable, SetMarketPrice, Fill and CancelOrder all use this
// test to pass over or refuse an order.
inline bool IsFinished(char status) {
  return status == code::OrderStatus::AllTraded || status == code::OrderStatus::Canceled ||
         status == code::OrderStatus::PartTradedNotQueueing || status == code::OrderStatus::NoTradeNotQueueing;
}

// highestOrderRef uses this number so that MaxOrderRef and the automatic references go past any
// reference a client picked. For example, a ref of "12" raises a highest of 5 to 12, and the next
// empty ref gets "13".
inline long long OrderRefNumber(std::string_view ref) {
  return number_text::LeadingInteger<long long>(ref);
}

inline bool IsOpenOffset(char offset) { return offset == code::OffsetFlag::Open; }

// CloseToday and CloseYesterday are handled like a plain close. The ledger keeps one position per
// side, and the today split only reaches the commission rule, through closedToday.
inline bool IsCloseOffset(char offset) {
  return offset == code::OffsetFlag::Close || offset == code::OffsetFlag::CloseToday ||
         offset == code::OffsetFlag::CloseYesterday;
}

// The side of the position an order or trade changes: an open adds to its own side, a close
// takes from the opposite one.
inline char PositionSide(char direction, char offset) {
  // The two booleans are compared. A buy open and a sell close both give Long, because the close
  // takes from the long side. A sell open and a buy close both give Short.
  const bool buy = direction == code::Direction::Buy;
  return IsOpenOffset(offset) == buy ? code::PosiDirection::Long : code::PosiDirection::Short;
}

// Value-initialised, so every field other than ErrorID and ErrorMsg is zero. An ErrorID of 0
// together with a text is how success answers are built.
template <typename RspInfo>
RspInfo MakeInfo(int errorId, std::string_view errorMsg) {
  RspInfo info{};
  info.ErrorID = errorId;
  SetText(info.ErrorMsg, errorMsg);
  return info;
}

// Positions are kept at average cost: a close takes its share of the position's cost, and what
// it brought beyond that share is its close profit. Open positions are valued at the last price
// of their instrument (amounts count the instrument's volume multiple).
template <typename Records>
class SimLedger {
 public:
  using Trade = typename Records::Trade;
  using Position = typename Records::Position;
  using Account = typename Records::Account;

  // What the counter charges for a trade, `closedToday` of whose lots close positions opened on the
  // trading day.
  using Commission = std::function<double(const Trade& trade, int closedToday)>;

  // The volume multiple comes from a callback, so the ledger keeps no instrument table; the
  // counter passes one that gives 1 for an unknown instrument. When commission is empty, Charge
  // adds nothing.
  SimLedger(std::string tradingDay, std::function<int(std::string_view instrumentId)> volumeMultiple,
            double marginRatio = 0, Commission commission = {})
      : tradingDay_(std::move(tradingDay)),
        volumeMultiple_(std::move(volumeMultiple)),
        marginRatio_(marginRatio),
        commission_(std::move(commission)) {}

  // Adds one trade into the position whose key is broker, investor, instrument, PositionSide and
  // hedge flag, so a close lands on the key of the side it takes from. An open adds volume and
  // cost. A close first takes lots from the opening trades, then takes its share of the position's
  // cost.
  void Apply(const Trade& trade) {
    const char side = PositionSide(trade.Direction, trade.OffsetFlag);
    const PositionKey key{Text(trade.BrokerID), Text(trade.InvestorID), Text(trade.InstrumentID), side,
                          trade.HedgeFlag};
    // try_emplace makes the position on its first trade, and the identifying fields are set only
    // then. PositionDate is always Today, because the counter settles no day.
    auto [entry, added] = positions_.try_emplace(key);
    Position& position = entry->second;
    if (added) {
      SetText(position.InstrumentID, Text(trade.InstrumentID));
      SetText(position.BrokerID, Text(trade.BrokerID));
      SetText(position.InvestorID, Text(trade.InvestorID));
      if constexpr (requires { position.ExchangeID; }) SetText(position.ExchangeID, Text(trade.ExchangeID));
      position.PosiDirection = side;
      position.HedgeFlag = trade.HedgeFlag;
      position.PositionDate = code::PositionDate::Today;
      SetText(position.TradingDay, tradingDay_);
      position.SettlementID = 1;
    }
    // The trade's notional value. For example, cu1912 has a multiple of 5, so 2 lots at 47000 give
    // 470000.
    const double amount = trade.Price * trade.Volume * volumeMultiple_(Text(trade.InstrumentID));
    if (IsOpenOffset(trade.OffsetFlag)) {
      // Each open is also kept as an OpenTrade, so that position details and the today count of
      // later closes can see single lots. Charge gets 0 closed-today lots for an open.
      openTrades_[key].push_back({trade, 0, 0.0});
      position.Position += trade.Volume;
      position.TodayPosition += trade.Volume;
      position.OpenVolume += trade.Volume;
      position.OpenAmount += amount;
      position.PositionCost += amount;
      position.OpenCost += amount;
      Charge(trade, 0);
      return;
    }
    // CloseOpenTrades runs before the cost share is taken, and its today count feeds the
    // commission. Trades made by the counter carry the settings' trading day, so every lot the
    // counter opened counts as today's.
    Charge(trade, CloseOpenTrades(openTrades_[key], trade));
    // Worked example: 10 lots held at a cost of 50000, and a close of 4 whose amount is 22000. The
    // share is 0.4 and the cost taken is 20000, so a long makes a profit of 2000. 6 lots remain at
    // a cost of 30000.
    const double share = position.Position > 0 ? static_cast<double>(trade.Volume) / position.Position : 0.0;
    const double cost = position.PositionCost * share;
    const double profit = side == code::PosiDirection::Long ? amount - cost : cost - amount;
    position.PositionCost -= cost;
    position.OpenCost -= position.OpenCost * share;
    // Both counts are clamped at 0, so a close larger than the recorded volume leaves 0 rather
    // than a negative number.
    position.Position = std::max(0, position.Position - trade.Volume);
    position.TodayPosition = std::max(0, position.TodayPosition - trade.Volume);
    position.CloseVolume += trade.Volume;
    position.CloseAmount += amount;
    position.CloseProfit += profit;
    position.CloseProfitByDate += profit;
    position.CloseProfitByTrade += profit;
    // Close profit is also summed per broker and investor, so that MakeAccount can read it without
    // walking the positions.
    closeProfit_[{std::string(Text(trade.BrokerID)), std::string(Text(trade.InvestorID))}] += profit;
  }

  // This price is used only for valuation (PositionProfit and HeldProfit). FillOrder sets it to
  // each fill price, and SetMarketPrice sets it to the market price.
  void SetLastPrice(std::string_view instrumentId, double price) { lastPrice_[std::string(instrumentId)] = price; }

  // Money moved into the account from its bank (negative: out to the bank).
  void Transfer(std::string_view brokerId, std::string_view investorId, double amount) {
    // first sums the deposits and second the withdrawals, both as positive numbers. For example,
    // +500 and then -200 leave {500, 200}. An amount of 0 adds 0 to the withdrawals.
    auto& moved = transfers_[{std::string(brokerId), std::string(investorId)}];
    (amount > 0 ? moved.first : moved.second) += amount > 0 ? amount : -amount;
  }

  // Exercise (strike) and abandon volumes frozen on one position by working exercise orders;
  // negative amounts release them.
  void Freeze(std::string_view brokerId, std::string_view investorId, std::string_view instrumentId, char side,
              char hedgeFlag, int strike, int abandon) {
    // operator[] starts a new entry at {0, 0}. Callers release with the same volumes negated, so a
    // cancel takes the sums back to where they were.
    auto& frozen = frozen_[PositionKey{brokerId, investorId, instrumentId, side, hedgeFlag}];
    frozen.first += strike;
    frozen.second += abandon;
  }

  // The open volume of one position less what exercise orders hold.
  int FreeVolume(std::string_view brokerId, std::string_view investorId, std::string_view instrumentId, char side,
                 char hedgeFlag) const {
    // Example: a long position of 10, with working exercise orders holding 3 as strike and 2 as
    // abandon, leaves 5 free.
    const int open = OpenVolume(brokerId, investorId, instrumentId, side, hedgeFlag);
    auto found = frozen_.find(PositionKey{brokerId, investorId, instrumentId, side, hedgeFlag});
    return found == frozen_.end() ? open : open - found->second.first - found->second.second;
  }

  // The open volume of one position; 0 when there is none.
  int OpenVolume(std::string_view brokerId, std::string_view investorId, std::string_view instrumentId, char side,
                 char hedgeFlag) const {
    // This reads Position, not TodayPosition, so every held lot counts.
    auto found = positions_.find(PositionKey{brokerId, investorId, instrumentId, side, hedgeFlag});
    return found == positions_.end() ? 0 : found->second.Position;
  }

  // The positions of the broker's investors, valued; an empty investor or instrument matches all.
  std::vector<Position> Positions(std::string_view brokerId, std::string_view investorId,
                                  std::string_view instrumentId) const {
    // Works on copies. PositionProfit, UseMargin and the frozen volumes are worked out at query
    // time and never written back to positions_. The broker must match exactly. A position closed
    // to 0 is never erased, so it is still returned.
    std::vector<Position> found;
    for (const auto& [key, position] : positions_) {
      if (Text(position.BrokerID) == brokerId && (investorId.empty() || Text(position.InvestorID) == investorId) &&
          (instrumentId.empty() || Text(position.InstrumentID) == instrumentId)) {
        found.push_back(position);
        found.back().PositionProfit = PositionProfit(position);
        // UseMargin is the ratio times the remaining cost. For example, a ratio of 0.1 on a cost
        // of 30000 gives 3000.
        if constexpr (requires { position.UseMargin; }) found.back().UseMargin = marginRatio_ * position.PositionCost;
        if constexpr (requires { position.AbandonFrozen; }) {  // records of the option versions only
          auto frozen = frozen_.find(key);
          if (frozen != frozen_.end()) {
            found.back().StrikeFrozen = frozen->second.first;
            found.back().AbandonFrozen = frozen->second.second;
          }
        }
      }
    }
    return found;
  }

  // An opening trade and what closes have taken of it since.
  struct OpenTrade {
    Trade trade;  // as it was made
    int closedVolume = 0;
    double closedAmount = 0;  // close price times volume times the volume multiple
    // Held reaches 0 once closes have taken the whole trade. The trade stays in its list, but
    // HeldOpenTrades skips it.
    int Held() const { return trade.Volume - closedVolume; }
  };

  // The opening trades still held of the broker's investors, wholly or in part, position by position
  // and oldest first; an empty investor or instrument matches all.
  std::vector<OpenTrade> HeldOpenTrades(std::string_view brokerId, std::string_view investorId,
                                        std::string_view instrumentId) const {
    // Positions come in map key order (broker, investor, instrument, side, hedge). Within one
    // position the trades are in arrival order, which is oldest first.
    std::vector<OpenTrade> found;
    for (const auto& [key, trades] : openTrades_) {
      if (std::get<0>(key) != brokerId || (!investorId.empty() && std::get<1>(key) != investorId) ||
          (!instrumentId.empty() && std::get<2>(key) != instrumentId)) {
        continue;
      }
      for (const OpenTrade& open : trades) {
        if (open.Held() > 0) found.push_back(open);
      }
    }
    return found;
  }

  // The profit of what is held of the opening trade, at the instrument's last price (0 without one).
  double HeldProfit(const OpenTrade& open) const {
    // The sign follows the opening trade's direction. Example: a buy open at 3000 with 2 lots
    // held, a multiple of 10 and a last price of 3050 gives 50 × 2 × 10 = 1000. A sell open at
    // those numbers gives -1000.
    const std::string_view instrumentId = Text(open.trade.InstrumentID);
    auto price = lastPrice_.find(instrumentId);
    if (price == lastPrice_.end()) return 0.0;
    const double move = (price->second - open.trade.Price) * open.Held() * volumeMultiple_(instrumentId);
    return open.trade.Direction == code::Direction::Buy ? move : -move;
  }

  // The margin of what is held of the opening trade: the position's ratio of its opening cost.
  double HeldMargin(const OpenTrade& open) const {
    // Valued at the open price rather than the last price, so this margin does not move with the
    // market.
    return marginRatio_ * (open.trade.Price * open.Held() * volumeMultiple_(Text(open.trade.InstrumentID)));
  }

  // Builds the whole account from the ledger's sums on every call; nothing is stored. For example,
  // 1000000 + 0 deposit − 0 withdrawal + 2000 close profit + 500 position profit − 30 commission
  // gives a Balance of 1002470. Available is the Balance less CurrMargin where the record has that
  // field, and WithdrawQuota equals Available.
  Account MakeAccount(std::string_view brokerId, std::string_view investorId, double preBalance) const {
    Account account{};
    SetText(account.BrokerID, brokerId);
    SetText(account.AccountID, investorId);
    account.PreBalance = preBalance;
    auto closed = closeProfit_.find({std::string(brokerId), std::string(investorId)});
    account.CloseProfit = closed == closeProfit_.end() ? 0.0 : closed->second;
    auto charged = charged_.find({std::string(brokerId), std::string(investorId)});
    account.Commission = charged == charged_.end() ? 0.0 : charged->second;
    // Sums every instrument and both sides of the investor. With a marginRatio of 0, CurrMargin
    // stays 0.
    for (const Position& position : Positions(brokerId, investorId, {})) {
      account.PositionProfit += position.PositionProfit;
      if constexpr (requires { account.CurrMargin; }) account.CurrMargin += position.UseMargin;
    }
    auto moved = transfers_.find({std::string(brokerId), std::string(investorId)});
    if (moved != transfers_.end()) {
      account.Deposit = moved->second.first;
      account.Withdraw = moved->second.second;
    }
    account.Balance = account.PreBalance + account.Deposit - account.Withdraw + account.CloseProfit +
                      account.PositionProfit - account.Commission;
    account.Available = account.Balance;
    if constexpr (requires { account.CurrMargin; }) account.Available -= account.CurrMargin;
    account.WithdrawQuota = account.Available;
    SetText(account.TradingDay, tradingDay_);
    account.SettlementID = 1;
    if constexpr (requires { account.CurrencyID; }) {  // records of later library versions only
      SetText(account.CurrencyID, kCurrency);
    }
    return account;
  }

 private:
  // Broker, investor, instrument, side, hedge flag.
  using PositionKey = std::tuple<std::string, std::string, std::string, char, char>;

  // A close takes its volume from the position's opening trades, oldest first; the lots it took
  // of trades of the trading day.
  int CloseOpenTrades(std::vector<OpenTrade>& trades, const Trade& close) const {
    // Takes lots oldest first. Example: opens of 3 and 5, then a close of 4, take 3 from the first
    // and 1 from the second, which keeps 4 held. Once left reaches 0, taken is 0 and the remaining
    // trades are passed over.
    int left = close.Volume;
    int today = 0;
    for (OpenTrade& open : trades) {
      const int taken = std::min(left, open.Held());
      if (taken <= 0) continue;
      open.closedVolume += taken;
      open.closedAmount += close.Price * taken * volumeMultiple_(Text(close.InstrumentID));
      // A lot counts as today's when its opening trade's TradingDay equals the ledger's trading
      // day.
      if (Text(open.trade.TradingDay) == tradingDay_) today += taken;
      left -= taken;
    }
    return today;
  }

  // The trade's commission, taken from its investor's money.
  void Charge(const Trade& trade, int closedToday) {
    // charged_ is the running commission total that MakeAccount takes from the Balance. With no
    // rule, the account shows a Commission of 0.
    if (!commission_) return;
    charged_[{std::string(Text(trade.BrokerID)), std::string(Text(trade.InvestorID))}] +=
        commission_(trade, closedToday);
  }

  // Marks the remaining lots to market against their remaining cost. Example: a long of 6 lots
  // with a multiple of 5 and a last price of 5200 is worth 156000; against a cost of 150000 the
  // profit is 6000. A short reverses the sign. No last price, or no volume, gives 0.
  double PositionProfit(const Position& position) const {
    auto price = lastPrice_.find(Text(position.InstrumentID));
    if (price == lastPrice_.end() || position.Position == 0) {
      return 0.0;
    }
    const double value = price->second * position.Position * volumeMultiple_(Text(position.InstrumentID));
    return position.PosiDirection == code::PosiDirection::Long ? value - position.PositionCost
                                                               : position.PositionCost - value;
  }

  std::string tradingDay_;
  std::function<int(std::string_view)> volumeMultiple_;
  double marginRatio_;  // of a position's cost, held as its margin
  Commission commission_;  // none: the counter charges nothing
  // One entry per key, never erased: a fully closed position stays here with Position 0.
  std::map<PositionKey, Position> positions_;
  std::map<PositionKey, std::vector<OpenTrade>> openTrades_;  // arrival order
  std::map<std::pair<std::string, std::string>, double> closeProfit_;  // by broker and investor
  std::map<std::pair<std::string, std::string>, double> charged_;      // commission, likewise
  // Money brought in and taken out through the bank, by broker and investor.
  std::map<std::pair<std::string, std::string>, std::pair<double, double>> transfers_;
  // std::less<> lets HeldProfit and PositionProfit look up by string_view without building a
  // string.
  std::map<std::string, double, std::less<>> lastPrice_;
  std::map<PositionKey, std::pair<int, int>> frozen_;  // strike, abandon
};

// The exchange's order number of the next accepted order. It goes on across the counters of a
// process, as an exchange's does across a client's sessions: the adapter keeps an account's cancels
// by this number for the whole process, so a counter started again must not hand one out twice.
inline int NextOrderSysSerial() {
  // A function-local static of an inline function, so every counter in the process draws from this
  // one serial; the first order gets 100001. Trade and exercise numbers, by contrast, are counted
  // per counter.
  static std::atomic<int> serial{100000};
  return ++serial;
}

// The exercise orders of a counter whose records have them (Records::kExecOrderInsert).
template <typename Records, bool = requires { Records::kExecOrderInsert; }>
struct SimExerciseBook {};

// Exercise system numbers start again at 300001 in each counter, and localSerial numbers
// ExecOrderLocalID 1, 2 and so on. The primary template is empty, so a counter without exercise
// orders carries no data for them.
template <typename Records>
struct SimExerciseBook<Records, true> {
  std::vector<typename Records::ExecOrder> orders;  // arrival order
  int sysSerial = 300000;
  int localSerial = 0;
};

}  // namespace simrules

// Holds all of the counter's state under one mutex. SimCounter's public methods take that mutex
// before calling in, so every member marked REQUIRES(mutex) runs with it held.
template <typename Records>
struct SimCounter<Records>::Impl {
  using Spi = typename Records::Spi;
  using RspInfo = typename Records::RspInfo;
  using InputOrder = typename Records::InputOrder;
  using InputOrderAction = typename Records::InputOrderAction;

  // One per connected trader object, found by its channel's address. The login fields are
  // overwritten at each login. usedOrderRefs refuses a reused OrderRef only within this session,
  // and RestoreFronts clears it.
  struct Session {
    std::shared_ptr<Channel> channel;
    int sessionId = 0;
    bool loggedIn = false;
    bool dropped = false;  // the front dropped it: nothing reaches the counter until it is back
    std::string brokerId;
    std::string userId;
    std::string userProductInfo;
    std::string password;  // the login's, which the bank side checks
    std::set<std::string> usedOrderRefs;
  };

  // The ledger's lambda captures this and reads settings only when it is called. settings is
  // declared before ledger, queryPace and nextSessionId, so it is built first and those
  // initialisers can read it.
  explicit Impl(SimCounterSettings counterSettings)
      : settings(std::move(counterSettings)),
        queryPace(settings.queryPaceMs),
        nextSessionId(settings.firstSessionId),
        ledger(settings.tradingDay, [this](std::string_view id) { return VolumeMultiple(id); }, settings.marginRatio,
               CommissionRule()) {}

  // The stand-in's charge of a trade (Records::Commission), where it has one.
  typename simrules::SimLedger<Records>::Commission CommissionRule() const {
    // The requires expression asks whether Records::Commission can be called as (trade, option
    // flag, multiple, closedToday). The lambda passes false as the option flag for an instrument
    // the settings do not list.
    if constexpr (requires(const Trade& trade) { Records::Commission(trade, false, 1, 0); }) {
      return [this](const Trade& trade, int closedToday) {
        const std::string_view id = simrules::Text(trade.InstrumentID);
        const SimInstrument* instrument = FindInstrument(id);
        return Records::Commission(trade, instrument != nullptr && instrument->option, VolumeMultiple(id), closedToday);
      };
    }
    return {};
  }

  // No lock guards it: nothing here writes it after construction, so settings() reads it without
  // locking.
  SimCounterSettings settings;
  mutable win32::Mutex mutex;
  std::vector<Session> sessions GUARDED_BY(mutex);  // connected, in connection order
  QueryPace queryPace GUARDED_BY(mutex);
  int nextSessionId GUARDED_BY(mutex);
  // Keyed by UserKey and shared by all of a user's sessions, by orders and by exercise orders, so
  // both kinds draw automatic references from one sequence. operator[] gives a new user 0, so the
  // user is offered "1".
  std::map<std::string, long long> highestOrderRef GUARDED_BY(mutex);  // by broker and user
  std::vector<Order> orders GUARDED_BY(mutex);  // arrival order
  std::vector<Trade> trades GUARDED_BY(mutex);
  std::map<std::string, double> marketPrice GUARDED_BY(mutex);  // set by SetMarketPrice: the fill rule's price
  simrules::SimLedger<Records> ledger GUARDED_BY(mutex);
  // One sequence across OnRtnOrder, OnRtnTrade and OnRtnExecOrder, rising by one at each report.
  int sequenceNo GUARDED_BY(mutex) = 0;
  // TradeIDs count from 200001. orderLocalSerial and brokerOrderSerial number the accepted orders
  // 1, 2 and so on within this counter.
  int tradeSerial GUARDED_BY(mutex) = 200000;
  int orderLocalSerial GUARDED_BY(mutex) = 0;
  int brokerOrderSerial GUARDED_BY(mutex) = 0;
  // Passwords changed on this counter, by broker and user: the login and the fund password.
  // A user with none logs in with any password and changes from the one it logged in with.
  std::map<std::string, std::string> loginPasswords GUARDED_BY(mutex);
  std::map<std::string, std::string> fundPasswords GUARDED_BY(mutex);
  // The bank side of a stand-in that has one (Records::Bank), else nothing.
  struct NoBank {};
  // When Records::Bank exists, the int overload is the better match for the literal 0 and gives
  // that type. Otherwise substitution fails and the long overload gives NoBank. Only the decltype
  // uses them, so neither function has a body.
  template <typename R>
  static auto BankOf(int) -> typename R::Bank;
  template <typename R>
  static auto BankOf(long) -> NoBank;
  decltype(BankOf<Records>(0)) bank GUARDED_BY(mutex);
  simrules::SimExerciseBook<Records> exercise GUARDED_BY(mutex);

  // Errors carry the SimErrorText of their code as ErrorMsg.
  static RspInfo ErrorInfo(int errorId) { return simrules::MakeInfo<RspInfo>(errorId, SimErrorText(errorId)); }

  // The unit separator byte keeps ("ab", "c") and ("a", "bc") as different keys.
  static std::string UserKey(std::string_view broker, std::string_view user) {
    return std::string(broker) + '\x1f' + std::string(user);
  }

  // Searches by channel address. After Disconnect has erased the session it returns null, which
  // Handle takes as nothing to answer.
  Session* FindSession(const Channel& channel) REQUIRES(mutex) {
    auto found = std::find_if(sessions.begin(), sessions.end(),
                              [&](const Session& session) { return session.channel.get() == &channel; });
    return found == sessions.end() ? nullptr : &*found;
  }

  const SimInstrument* FindInstrument(std::string_view id) const {
    auto found = std::find_if(settings.instruments.begin(), settings.instruments.end(),
                              [&](const SimInstrument& instrument) { return instrument.instrumentId == id; });
    return found == settings.instruments.end() ? nullptr : &*found;
  }

  // An unknown instrument, or a multiple that is not positive, counts as 1.
  int VolumeMultiple(std::string_view instrumentId) const {
    const SimInstrument* instrument = FindInstrument(instrumentId);
    return instrument && instrument->volumeMultiple > 0 ? instrument->volumeMultiple : 1;
  }

  // Sends a copy of the record to every connection logged in as its user.
  template <typename... Params, typename Record>
  void SendToOwner(void (Spi::*callback)(Params...), const Record& record) REQUIRES(mutex) {
    using fixed_text::Text;
    // Matched on the record's BrokerID and UserID rather than on the requesting session. Every
    // logged-in session of that user gets the record; a logged-out or dropped session gets none.
    for (const Session& session : sessions) {
      if (session.loggedIn && session.brokerId == Text(record.BrokerID) && session.userId == Text(record.UserID)) {
        session.channel->Deliver(MakeCallback(callback, record));
      }
    }
  }

  // Sends the order, with the next sequence number.
  void ReportOrder(Order& order) REQUIRES(mutex) {
    // SequenceNo is raised before sending, so each OnRtnOrder of one order carries a new, higher
    // number.
    order.SequenceNo = ++sequenceNo;
    SendToOwner(&Spi::OnRtnOrder, order);
  }

  // --- Requests ------------------------------------------------------------------------------

  // Cued drops of the front, by the kind of request that sets them off.
  std::map<decltype(Call::kind), DropCue> dropCues GUARDED_BY(mutex);
  // Only ever rises, once for each cue that fires; CuedDrops reads it.
  int cuedDrops GUARDED_BY(mutex) = 0;

  // The front drops every connection: each is told, then logged out. Telling first lets a
  // request's answers come after the drop.
  void TellDrop(int reason) REQUIRES(mutex) {
    // Skips sessions already dropped, so a second drop does not tell a connection twice.
    for (Session& session : sessions) {
      if (!session.dropped) session.channel->Deliver(MakeCallback(&Spi::OnFrontDisconnected, reason));
    }
  }
  // Logs every session out, so after RestoreFronts each one must log in again.
  void MarkDropped() REQUIRES(mutex) {
    for (Session& session : sessions) {
      session.dropped = true;
      session.loggedIn = false;
    }
  }

  // A cue fires once, because it is erased before the request is handled. AnsweredAfterDrop queues
  // OnFrontDisconnected ahead of the answers, AnsweredBeforeDrop queues the answers first, and
  // Unanswered queues only the disconnect. Every cue ends with all sessions dropped, not only the
  // one that asked.
  void Handle(Channel& channel, const Call& call) REQUIRES(mutex) {
    Session* session = FindSession(channel);
    if (session == nullptr || session->dropped) {
      return;  // the trader object is going, or the front is down: nothing answers
    }
    const auto cued = dropCues.find(call.kind);
    if (cued == dropCues.end()) {
      HandleTaken(channel, *session, call);
      return;
    }
    const DropCue cue = cued->second;
    dropCues.erase(cued);
    ++cuedDrops;
    constexpr int kReason = SimCounter::kFrontReadFailure;
    if (cue == DropCue::AnsweredAfterDrop) TellDrop(kReason);
    if (cue != DropCue::Unanswered) HandleTaken(channel, *session, call);
    if (cue != DropCue::AnsweredAfterDrop) TellDrop(kReason);
    MarkDropped();
  }

  // Answers a request the counter took on a connection that is up.
  void HandleTaken(Channel& channel, Session& session, const Call& call) REQUIRES(mutex) {
    // Login comes first because it is the only kind taken before a login. The fixed kinds follow,
    // then the optional handlers, which return false when the records lack their kinds. Whatever
    // is left is answered once: a query with no record, anything else with NotSupported.
    if (call.kind == Records::kLogin) {
      Login(session, call);
      return;
    }
    if (!session.loggedIn) {
      Records::AnswerGeneric(channel, call, ErrorInfo(SimError::NotLoggedIn));
      return;
    }
    if (call.kind == Records::kLogout) {
      Logout(session, call);
    } else if (call.kind == Records::kOrderInsert) {
      InsertOrder(session, call);
    } else if (call.kind == Records::kOrderAction) {
      CancelOrder(session, call);
    } else if (call.kind == Records::kQryOrder) {
      QueryOrders(session, call);
    } else if (call.kind == Records::kQryTrade) {
      QueryTrades(session, call);
    } else if (call.kind == Records::kQryPosition) {
      QueryPositions(session, call);
    } else if (HandlePositionDetails(session, call)) {
      // the opening trades held
    } else if (call.kind == Records::kQryAccount) {
      QueryAccount(session, call);
    } else if (HandleBank(session, call)) {
      return;
    } else if (HandleExercise(session, call)) {
      // an exercise order, its cancel or its query
    } else if (HandleAccountService(session, call)) {
      // answered
    } else {
      Records::AnswerGeneric(
          channel, call, Records::IsQuery(call.kind) ? std::nullopt : std::optional(ErrorInfo(SimError::NotSupported)));
    }
  }

  // Bank and notice requests, on a stand-in with a bank side; money moves through the ledger.
  bool HandleBank(Session& session, const Call& call) REQUIRES(mutex) {
    // With NoBank, the else branch is discarded, so bank.Handle is never named. With a bank side,
    // its result decides whether the chain goes on.
    if constexpr (std::is_same_v<decltype(bank), NoBank>) {
      return false;
    } else {
      // Asker gives the bank side the login's password to check. The Funds callbacks capture
      // copies of broker and user rather than the session, and they read Available and move money
      // through the ledger.
      const typename Records::Bank::Asker asker{session.brokerId, session.userId, session.password,
                                                settings.tradingDay};
      const std::string broker = session.brokerId;
      const std::string user = session.userId;
      const typename Records::Bank::Funds funds{
          [this, broker, user]() REQUIRES(mutex) {
            return ledger.MakeAccount(broker, user, settings.preBalance).Available;
          },
          [this, broker, user](double amount) REQUIRES(mutex) { ledger.Transfer(broker, user, amount); }};
      return bank.Handle(*session.channel, call, asker, funds);
    }
  }

  void Login(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    const auto request = call.template GetRecord<typename Records::LoginRequest>();
    typename Records::LoginAnswer answer{};
    SetText(answer.TradingDay, settings.tradingDay);
    SetText(answer.BrokerID, Text(request.BrokerID));
    SetText(answer.UserID, Text(request.UserID));
    SetText(answer.SystemName, settings.systemName);
    answer.FrontID = settings.frontId;
    answer.SessionID = session.sessionId;

    // The checks run in order: an empty field, a second login on this connection, then a changed
    // password that differs. A user whose password was never changed gets in with any non-empty
    // password. A failed answer still carries TradingDay, the IDs, FrontID and SessionID, but no
    // login times and no MaxOrderRef.
    int error = 0;
    if (Text(request.BrokerID).empty() || Text(request.UserID).empty() || Text(request.Password).empty()) {
      error = SimError::InvalidLogin;
    } else if (session.loggedIn) {
      error = SimError::AlreadyLoggedIn;
    } else if (auto changed = loginPasswords.find(UserKey(Text(request.BrokerID), Text(request.UserID)));
               changed != loginPasswords.end() && changed->second != Text(request.Password)) {
      error = SimError::InvalidLogin;
    }
    if (error == 0) {
      session.loggedIn = true;
      session.brokerId = Text(request.BrokerID);
      session.userId = Text(request.UserID);
      session.userProductInfo = Text(request.UserProductInfo);
      session.password = Text(request.Password);
      const std::string loginTime = win32::LocalTimeText();
      for (auto* field : {&answer.LoginTime, &answer.SHFETime, &answer.DCETime, &answer.CZCETime, &answer.FFEXTime}) {
        SetText(*field, loginTime);
      }
      if constexpr (requires { answer.INETime; }) {  // records of later library versions only
        SetText(answer.INETime, loginTime);
      }
      // Example: a highest of 12 gives a MaxOrderRef of "13"; a new user, inserted at 0, gets "1".
      SetText(answer.MaxOrderRef, std::to_string(highestOrderRef[UserKey(session.brokerId, session.userId)] + 1));
    }
    const RspInfo info = error ? ErrorInfo(error) : simrules::MakeInfo<RspInfo>(0, simrules::kLoginOk);
    session.channel->Deliver(MakeCallback(&Spi::OnRspUserLogin, answer, info, call.requestId, true));
  }

  // Always succeeds. The session keeps its broker, user and password until the next login replaces
  // them.
  void Logout(Session& session, const Call& call) REQUIRES(mutex) {
    typename Records::Logout answer{};
    simrules::SetText(answer.BrokerID, session.brokerId);
    simrules::SetText(answer.UserID, session.userId);
    session.loggedIn = false;
    session.channel->Deliver(MakeCallback(&Spi::OnRspUserLogout, answer,
                                          simrules::MakeInfo<RspInfo>(0, simrules::kLoginOk), call.requestId, true));
  }

  // Returns 0 or the first SimError it finds, reading only the first character of CombOffsetFlag
  // and CombHedgeFlag. The broker must be the session's, but InvestorID only has to be non-empty.
  // Written as !(LimitPrice > 0), the test also refuses NaN.
  int CheckOrder(Session& session, InputOrder& input) const REQUIRES(mutex) {
    using simrules::Text;
    namespace code = simrules::code;
    if (Text(input.BrokerID) != session.brokerId || Text(input.InvestorID).empty() ||
        Text(input.InstrumentID).empty()) {
      return SimError::BadOrderField;
    }
    if (FindInstrument(Text(input.InstrumentID)) == nullptr) {
      return SimError::UnknownInstrument;
    }
    const char offset = input.CombOffsetFlag[0];
    const char hedge = input.CombHedgeFlag[0];
    const bool goodDirection = input.Direction == code::Direction::Buy || input.Direction == code::Direction::Sell;
    const bool goodHedge = hedge == code::HedgeFlag::Speculation || hedge == code::HedgeFlag::Arbitrage ||
                           hedge == code::HedgeFlag::Hedge;
    if (input.OrderPriceType != code::OrderPriceType::LimitPrice ||
        input.TimeCondition != code::TimeCondition::GoodForDay || !goodDirection ||
        !(simrules::IsOpenOffset(offset) || simrules::IsCloseOffset(offset)) || !goodHedge ||
        input.VolumeTotalOriginal <= 0 || !(input.LimitPrice > 0)) {
      return SimError::BadOrderField;
    }
    // InsertOrder has already filled an empty ref. Other sessions of the same user may still use
    // this ref.
    if (!Text(input.OrderRef).empty() && session.usedOrderRefs.count(std::string(Text(input.OrderRef)))) {
      return SimError::DuplicateOrderRef;
    }
    // Example: a long of 10, with a working sell close whose VolumeTotal is 4, leaves 6 for a new
    // sell close.
    if (simrules::IsCloseOffset(offset) && input.VolumeTotalOriginal > Closable(input)) {
      return SimError::CloseExceedsPosition;
    }
    return 0;
  }

  // Open position on the side the order closes, less what working closes already hold.
  int Closable(const InputOrder& input) const REQUIRES(mutex) {
    using simrules::Text;
    // The side the close takes from. Only working closes count against it, and only by their
    // unfilled VolumeTotal, because filled lots have already left the position.
    const char side = simrules::PositionSide(input.Direction, input.CombOffsetFlag[0]);
    int closable = ledger.OpenVolume(Text(input.BrokerID), Text(input.InvestorID), Text(input.InstrumentID), side,
                                     input.CombHedgeFlag[0]);
    for (const Order& order : orders) {
      if (!simrules::IsFinished(order.OrderStatus) && simrules::IsCloseOffset(order.CombOffsetFlag[0]) &&
          simrules::PositionSide(order.Direction, order.CombOffsetFlag[0]) == side &&
          order.CombHedgeFlag[0] == input.CombHedgeFlag[0] && Text(order.BrokerID) == Text(input.BrokerID) &&
          Text(order.InvestorID) == Text(input.InvestorID) && Text(order.InstrumentID) == Text(input.InstrumentID)) {
        // A working order's VolumeTotal is the part not yet filled, so the filled lots are not
        // counted twice.
        closable -= order.VolumeTotal;
      }
    }
    return closable;
  }

  void InsertOrder(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    namespace code = simrules::code;
    // An empty OrderRef is filled before the checks. A refused order gets OnRspOrderInsert and
    // then OnErrRtnOrderInsert, and nothing is stored. An accepted order is reported twice,
    // stored, and then tried for an immediate fill.
    auto input = call.template GetRecord<InputOrder>();
    const std::string accountKey = UserKey(session.brokerId, session.userId);
    if (Text(input.OrderRef).empty()) {
      SetText(input.OrderRef, std::to_string(highestOrderRef[accountKey] + 1));
    }
    if (const int error = CheckOrder(session, input)) {
      const RspInfo info = ErrorInfo(error);
      session.channel->Deliver(MakeCallback(&Spi::OnRspOrderInsert, input, info, call.requestId, true));
      session.channel->Deliver(MakeCallback(&Spi::OnErrRtnOrderInsert, input, info));
      return;
    }
    session.usedOrderRefs.insert(std::string(Text(input.OrderRef)));
    // highest only rises. A client ref of "5" after an automatic "12" leaves 12, so automatic refs
    // go on from 13.
    long long& highest = highestOrderRef[accountKey];
    highest = std::max(highest, simrules::OrderRefNumber(Text(input.OrderRef)));

    Order order{};
    SetText(order.BrokerID, Text(input.BrokerID));
    SetText(order.InvestorID, Text(input.InvestorID));
    SetText(order.InstrumentID, Text(input.InstrumentID));
    SetText(order.OrderRef, Text(input.OrderRef));
    SetText(order.UserID, session.userId);
    order.OrderPriceType = input.OrderPriceType;
    order.Direction = input.Direction;
    SetText(order.CombOffsetFlag, Text(input.CombOffsetFlag));
    SetText(order.CombHedgeFlag, Text(input.CombHedgeFlag));
    order.LimitPrice = input.LimitPrice;
    order.VolumeTotalOriginal = input.VolumeTotalOriginal;
    order.TimeCondition = input.TimeCondition;
    SetText(order.GTDDate, Text(input.GTDDate));
    order.VolumeCondition = input.VolumeCondition;
    order.MinVolume = input.MinVolume;
    order.ContingentCondition = input.ContingentCondition;
    order.StopPrice = input.StopPrice;
    order.ForceCloseReason = input.ForceCloseReason;
    order.IsAutoSuspend = input.IsAutoSuspend;
    SetText(order.BusinessUnit, Text(input.BusinessUnit));
    order.RequestID = input.RequestID;
    order.UserForceClose = input.UserForceClose;
    order.IsSwapOrder = input.IsSwapOrder;
    SetText(order.OrderLocalID, std::to_string(++orderLocalSerial));
    // CheckOrder has already required a known instrument, so FindInstrument finds one here.
    SetText(order.ExchangeID, FindInstrument(Text(input.InstrumentID))->exchangeId);
    SetText(order.ClientID, Text(input.InvestorID));
    SetText(order.ExchangeInstID, Text(input.InstrumentID));
    order.InstallID = 1;
    SetText(order.TradingDay, settings.tradingDay);
    order.SettlementID = 1;
    order.OrderType = code::OrderType::Normal;
    order.VolumeTotal = input.VolumeTotalOriginal;
    SetText(order.InsertDate, win32::LocalDateText());
    SetText(order.InsertTime, win32::LocalTimeText());
    SetText(order.UpdateTime, Text(order.InsertTime));
    order.FrontID = settings.frontId;
    order.SessionID = session.sessionId;
    SetText(order.UserProductInfo, session.userProductInfo);
    order.BrokerOrderSeq = ++brokerOrderSerial;

    // The counter's own report: taken, not yet at the exchange.
    order.OrderSubmitStatus = code::OrderSubmitStatus::InsertSubmitted;
    order.OrderStatus = code::OrderStatus::Unknown;
    order.NotifySequence = 0;
    SetText(order.StatusMsg, simrules::kStatusSubmitted);
    // The counter's report goes out first, with NotifySequence 0 and no OrderSysID. The same Order
    // is then changed into the exchange's report.
    ReportOrder(order);

    // The exchange's report: accepted and queueing.
    SetText(order.OrderSysID, std::to_string(simrules::NextOrderSysSerial()));
    order.OrderSubmitStatus = code::OrderSubmitStatus::Accepted;
    order.OrderStatus = code::OrderStatus::NoTradeQueueing;
    order.NotifySequence = 1;
    SetText(order.StatusMsg, simrules::kStatusQueueing);
    ReportOrder(order);
    // Stored only after both reports, as the exchange's version. FillOrder then works on the
    // stored copy through orders.back().
    orders.push_back(order);

    // An immediate fill trades at the market price, not at the limit. For example, a buy limit of
    // 3010 against a market price of 3000 trades at 3000.
    auto price = marketPrice.find(std::string(Text(order.InstrumentID)));
    if (price != marketPrice.end() && Crosses(order, price->second)) {
      FillOrder(orders.back(), order.VolumeTotal, price->second);
    }
  }

  // Buy at or above the price, sell at or below it; an equal price crosses for both.
  static bool Crosses(const Order& order, double price) {
    return order.Direction == simrules::code::Direction::Buy ? order.LimitPrice >= price : order.LimitPrice <= price;
  }

  // The exchange keys are used when both are given. Otherwise OrderRef, FrontID and SessionID must
  // all match, and an empty OrderRef finds nothing. Only the broker limits the search. Finished
  // orders are found too, so that CancelOrder can answer OrderFinished. The first match in arrival
  // order wins.
  Order* FindOrder(const Session& session, const InputOrderAction& action) REQUIRES(mutex) {
    using simrules::Text;
    const bool byExchange = !Text(action.ExchangeID).empty() && !Text(action.OrderSysID).empty();
    auto found = std::find_if(orders.begin(), orders.end(), [&](const Order& order) {
      if (Text(order.BrokerID) != session.brokerId) {
        return false;
      }
      if (byExchange) {
        return Text(order.ExchangeID) == Text(action.ExchangeID) && Text(order.OrderSysID) == Text(action.OrderSysID);
      }
      return !Text(action.OrderRef).empty() && order.FrontID == action.FrontID && order.SessionID == action.SessionID &&
             Text(order.OrderRef) == Text(action.OrderRef);
    });
    return found == orders.end() ? nullptr : &*found;
  }

  void CancelOrder(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    const auto action = call.template GetRecord<InputOrderAction>();
    Order* order = nullptr;
    int error = 0;
    // Only deletion is handled; any other ActionFlag is answered as BadOrderField.
    if (action.ActionFlag != simrules::code::ActionFlag::Delete) {
      error = SimError::BadOrderField;
    } else if ((order = FindOrder(session, action)) == nullptr) {
      error = SimError::OrderNotFound;
    } else if (simrules::IsFinished(order->OrderStatus)) {
      error = SimError::OrderFinished;
    }
    // Only a refusal gets OnRspOrderAction. A successful cancel is reported only by OnRtnOrder to
    // the sessions of the order's user.
    if (error != 0) {
      session.channel->Deliver(MakeCallback(&Spi::OnRspOrderAction, action, ErrorInfo(error), call.requestId, true));
      return;
    }
    // order points into orders, and nothing is added to orders between finding it and changing it
    // here.
    order->OrderStatus = simrules::code::OrderStatus::Canceled;
    ++order->NotifySequence;
    SetText(order->CancelTime, win32::LocalTimeText());
    SetText(order->UpdateTime, Text(order->CancelTime));
    SetText(order->StatusMsg, simrules::kStatusCanceled);
    ReportOrder(*order);
  }

  // Reports the order's new state first, then builds the trade, applies it to the ledger, sets the
  // last price and sends OnRtnTrade, so a client sees OnRtnOrder before OnRtnTrade. Callers pass a
  // volume from 1 to VolumeTotal.
  void FillOrder(Order& order, int volume, double price) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    namespace code = simrules::code;
    order.VolumeTraded += volume;
    order.VolumeTotal -= volume;
    // Example: an order of 5 filled 2 has VolumeTraded 2, VolumeTotal 3 and PartTradedQueueing; a
    // further fill of 3 makes it AllTraded.
    order.OrderStatus = order.VolumeTotal == 0 ? code::OrderStatus::AllTraded : code::OrderStatus::PartTradedQueueing;
    ++order.NotifySequence;
    SetText(order.UpdateTime, win32::LocalTimeText());
    SetText(order.StatusMsg, order.VolumeTotal == 0 ? simrules::kStatusAllTraded : simrules::kStatusPartTraded);
    ReportOrder(order);

    Trade trade{};
    SetText(trade.BrokerID, Text(order.BrokerID));
    SetText(trade.InvestorID, Text(order.InvestorID));
    SetText(trade.InstrumentID, Text(order.InstrumentID));
    SetText(trade.OrderRef, Text(order.OrderRef));
    SetText(trade.UserID, Text(order.UserID));
    SetText(trade.ExchangeID, Text(order.ExchangeID));
    SetText(trade.TradeID, std::to_string(++tradeSerial));
    trade.Direction = order.Direction;
    SetText(trade.OrderSysID, Text(order.OrderSysID));
    SetText(trade.ClientID, Text(order.ClientID));
    trade.OffsetFlag = order.CombOffsetFlag[0];
    trade.HedgeFlag = order.CombHedgeFlag[0];
    trade.Price = price;
    trade.Volume = volume;
    SetText(trade.TradeDate, win32::LocalDateText());
    SetText(trade.TradeTime, Text(order.UpdateTime));
    trade.TradeType = code::TradeType::Common;
    SetText(trade.OrderLocalID, Text(order.OrderLocalID));
    // The trade takes the next number of the shared sequence after its OnRtnOrder.
    trade.SequenceNo = ++sequenceNo;
    SetText(trade.TradingDay, settings.tradingDay);
    trade.SettlementID = 1;
    trade.BrokerOrderSeq = order.BrokerOrderSeq;
    // TradeTime reuses the UpdateTime just set, so the order report and the trade show the same
    // time.
    trade.TradeSource = '0';
    trades.push_back(trade);
    ledger.Apply(trade);
    // Set after Apply, which reads no last price; later queries value positions at this fill
    // price.
    ledger.SetLastPrice(Text(trade.InstrumentID), price);
    SendToOwner(&Spi::OnRtnTrade, trade);
  }

  void QueryOrders(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::Matches;
    using simrules::Text;
    const auto query = call.template GetRecord<typename Records::QryOrder>();
    std::vector<Order> found;
    for (const Order& order : orders) {
      // Limited to the session's broker. Each empty query field matches all, and each order is
      // returned as it was last reported.
      if (Text(order.BrokerID) == session.brokerId && Matches(query.InvestorID, order.InvestorID) &&
          Matches(query.InstrumentID, order.InstrumentID) && Matches(query.ExchangeID, order.ExchangeID) &&
          Matches(query.OrderSysID, order.OrderSysID)) {
        found.push_back(order);
      }
    }
    AnswerList(*session.channel, &Spi::OnRspQryOrder, found, call.requestId);
  }

  void QueryTrades(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::Matches;
    using simrules::Text;
    const auto query = call.template GetRecord<typename Records::QryTrade>();
    std::vector<Trade> found;
    for (const Trade& trade : trades) {
      if (Text(trade.BrokerID) == session.brokerId && Matches(query.InvestorID, trade.InvestorID) &&
          Matches(query.InstrumentID, trade.InstrumentID) && Matches(query.ExchangeID, trade.ExchangeID) &&
          Matches(query.TradeID, trade.TradeID)) {
        found.push_back(trade);
      }
    }
    AnswerList(*session.channel, &Spi::OnRspQryTrade, found, call.requestId);
  }

  void QueryPositions(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::Text;
    const auto query = call.template GetRecord<typename Records::QryPosition>();
    // The session's broker always applies. Positions closed to 0 are still listed.
    AnswerList(*session.channel, &Spi::OnRspQryInvestorPosition,
               ledger.Positions(session.brokerId, Text(query.InvestorID), Text(query.InstrumentID)), call.requestId);
  }

  // The position details of a stand-in whose records name them (Records::kQryPositionDetail): one
  // per opening trade still held, its volume what closes left of it, valued at the last price.
  bool HandlePositionDetails(Session& session, const Call& call) REQUIRES(mutex) {
    // if constexpr keeps the kind name from being looked up for records that lack it. Because
    // QueryPositionDetails is a template, its body is built only for records that name the
    // details.
    if constexpr (requires { Records::kQryPositionDetail; }) {
      if (call.kind != Records::kQryPositionDetail) return false;
      QueryPositionDetails<Records>(session, call);
      return true;
    }
    return false;
  }

  // A template: instantiated only for records that name the position details.
  template <typename R = Records>
  void QueryPositionDetails(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    const auto query = call.template GetRecord<typename R::QryPositionDetail>();
    std::vector<typename R::PositionDetail> details;
    // One detail per opening trade still held, with Volume as the lots still held.
    for (const auto& open : ledger.HeldOpenTrades(session.brokerId, Text(query.InvestorID), Text(query.InstrumentID))) {
      const Trade& trade = open.trade;
      typename R::PositionDetail detail{};
      SetText(detail.InstrumentID, Text(trade.InstrumentID));
      SetText(detail.BrokerID, Text(trade.BrokerID));
      SetText(detail.InvestorID, Text(trade.InvestorID));
      SetText(detail.ExchangeID, Text(trade.ExchangeID));
      detail.HedgeFlag = trade.HedgeFlag;
      detail.Direction = trade.Direction;
      SetText(detail.OpenDate, Text(trade.TradingDay));
      SetText(detail.TradeID, Text(trade.TradeID));
      detail.Volume = open.Held();
      detail.OpenPrice = trade.Price;
      SetText(detail.TradingDay, settings.tradingDay);
      detail.SettlementID = 1;
      detail.TradeType = trade.TradeType;
      // The counter settles no day: the day's opening price stands as the settlement reference.
      detail.LastSettlementPrice = trade.Price;
      detail.SettlementPrice = trade.Price;
      // Profit by trade, at the last price against the open price; 0 when the instrument has no
      // last price.
      detail.PositionProfitByTrade = ledger.HeldProfit(open);
      detail.PositionProfitByDate = detail.PositionProfitByTrade;
      detail.Margin = ledger.HeldMargin(open);
      detail.ExchMargin = detail.Margin;
      detail.CloseVolume = open.closedVolume;
      detail.CloseAmount = open.closedAmount;
      details.push_back(detail);
    }
    AnswerList(*session.channel, &Spi::OnRspQryInvestorPositionDetail, details, call.requestId);
  }

  // One record; an empty InvestorID stands for the logged-in user.
  void QueryAccount(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::Text;
    const auto query = call.template GetRecord<typename Records::QryAccount>();
    // Always one record, even for an investor who never traded: all sums are zero and PreBalance
    // comes from settings.
    const std::string_view investor = Text(query.InvestorID).empty() ? session.userId : Text(query.InvestorID);
    AnswerList(*session.channel, &Spi::OnRspQryTradingAccount,
               std::vector{ledger.MakeAccount(session.brokerId, investor, settings.preBalance)}, call.requestId);
  }

  // --- Exercise orders (counters whose records have them) ------------------------------------
  //
  // An exercise ('1') or abandon ('2') of a long option position is accepted up to that position
  // net of what working exercise orders hold, which it then holds itself (StrikeFrozen or
  // AbandonFrozen of the position); it is reported by one OnRtnExecOrder, accepted and not yet
  // executed. A cancel releases it (OnRtnExecOrder, result 'c', "已取消"); an unknown or cancelled
  // one gets OnRspExecOrderAction with the error. The query answers the matching exercise orders.

  bool HandleExercise(Session& session, const Call& call) REQUIRES(mutex) {
    // The three kinds are tried only when the records name kExecOrderInsert; the other two
    // constants are then also needed.
    if constexpr (requires { Records::kExecOrderInsert; }) {
      if (call.kind == Records::kExecOrderInsert) {
        InsertExecOrder<Records>(session, call);
        return true;
      }
      if (call.kind == Records::kExecOrderAction) {
        CancelExecOrder<Records>(session, call);
        return true;
      }
      if (call.kind == Records::kQryExecOrder) {
        QueryExecOrders<Records>(session, call);
        return true;
      }
    }
    return false;
  }

  // --- Passwords and the settlement statement (stand-ins whose records name them) -------------

  bool HandleAccountService(Session& session, const Call& call) REQUIRES(mutex) {
    // All three constants must be named. Records that name only some of them get none handled
    // here, and those requests fall through to NotSupported.
    if constexpr (requires {
                    Records::kUserPasswordUpdate;
                    Records::kAccountPasswordUpdate;
                    Records::kQrySettlement;
                  }) {
      if (call.kind == Records::kUserPasswordUpdate) {
        ChangePassword<typename Records::UserPasswordUpdate>(session, call, loginPasswords,
                                                             &Spi::OnRspUserPasswordUpdate);
        return true;
      }
      if (call.kind == Records::kAccountPasswordUpdate) {
        ChangePassword<typename Records::AccountPasswordUpdate>(session, call, fundPasswords,
                                                                &Spi::OnRspTradingAccountPasswordUpdate);
        return true;
      }
      if (call.kind == Records::kQrySettlement) {
        AnswerSettlement(session, call);
        return true;
      }
    }
    return false;
  }

  template <typename ExecOrder>
  void FreezeFor(const ExecOrder& order, int sign) REQUIRES(mutex) {
    using simrules::Text;
    // sign is 1 on acceptance and -1 on cancel. ActionType '1' freezes the volume as strike and
    // '2' as abandon, always on the long side of the position.
    const int volume = sign * order.Volume;
    ledger.Freeze(Text(order.BrokerID), Text(order.InvestorID), Text(order.InstrumentID),
                  simrules::code::PosiDirection::Long, order.HedgeFlag, order.ActionType == '1' ? volume : 0,
                  order.ActionType == '2' ? volume : 0);
  }

  // A template: instantiated only for records that have exercise orders.
  template <typename R = Records>
  void InsertExecOrder(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    // ExecOrderRef draws on the same highestOrderRef as orders. An abandon may have volume 0, but
    // an exercise may not. The volume is checked against FreeVolume, so lots already frozen are
    // not available again.
    auto input = call.template GetRecord<typename R::InputExecOrder>();
    const std::string accountKey = UserKey(session.brokerId, session.userId);
    if (Text(input.ExecOrderRef).empty()) {
      SetText(input.ExecOrderRef, std::to_string(highestOrderRef[accountKey] + 1));
    }
    int error = 0;
    if (Text(input.BrokerID) != session.brokerId || Text(input.InvestorID).empty()) {
      error = SimError::BadOrderField;
    } else if (FindInstrument(Text(input.InstrumentID)) == nullptr) {
      error = SimError::UnknownInstrument;
    } else if ((input.ActionType != '1' && input.ActionType != '2') || input.Volume < 0 ||
               (input.ActionType == '1' && input.Volume == 0)) {
      error = SimError::BadOrderField;
    } else if (input.Volume > ledger.FreeVolume(Text(input.BrokerID), Text(input.InvestorID), Text(input.InstrumentID),
                                                simrules::code::PosiDirection::Long, input.HedgeFlag)) {
      error = SimError::CloseExceedsPosition;
    }
    if (error != 0) {
      const RspInfo info = ErrorInfo(error);
      session.channel->Deliver(MakeCallback(&Spi::OnRspExecOrderInsert, input, info, call.requestId, true));
      session.channel->Deliver(MakeCallback(&Spi::OnErrRtnExecOrderInsert, input, info));
      return;
    }
    // Raised only after acceptance, so a refused exercise order uses up no reference number.
    long long& highest = highestOrderRef[accountKey];
    highest = std::max(highest, simrules::OrderRefNumber(Text(input.ExecOrderRef)));

    typename R::ExecOrder order{};
    SetText(order.BrokerID, Text(input.BrokerID));
    SetText(order.InvestorID, Text(input.InvestorID));
    SetText(order.InstrumentID, Text(input.InstrumentID));
    SetText(order.ExecOrderRef, Text(input.ExecOrderRef));
    SetText(order.UserID, session.userId);
    order.Volume = input.Volume;
    order.RequestID = input.RequestID;
    SetText(order.BusinessUnit, Text(input.BusinessUnit));
    order.OffsetFlag = input.OffsetFlag;
    order.HedgeFlag = input.HedgeFlag;
    order.ActionType = input.ActionType;
    order.PosiDirection = input.PosiDirection;
    order.ReservePositionFlag = input.ReservePositionFlag;
    order.CloseFlag = input.CloseFlag;
    SetText(order.ExecOrderLocalID, std::to_string(++exercise.localSerial));
    SetText(order.ExchangeID, FindInstrument(Text(input.InstrumentID))->exchangeId);
    SetText(order.ClientID, Text(input.InvestorID));
    SetText(order.ExchangeInstID, Text(input.InstrumentID));
    order.InstallID = 1;
    order.OrderSubmitStatus = simrules::code::OrderSubmitStatus::Accepted;
    order.NotifySequence = 1;
    SetText(order.TradingDay, settings.tradingDay);
    order.SettlementID = 1;
    // sysSerial supplies both ExecOrderSysID and BrokerExecOrderSeq.
    SetText(order.ExecOrderSysID, std::to_string(++exercise.sysSerial));
    SetText(order.InsertDate, win32::LocalDateText());
    SetText(order.InsertTime, win32::LocalTimeText());
    order.ExecResult = 'n';  // not executed yet
    order.SequenceNo = ++sequenceNo;
    order.FrontID = settings.frontId;
    order.SessionID = session.sessionId;
    SetText(order.UserProductInfo, session.userProductInfo);
    SetText(order.StatusMsg, "已接受");
    order.BrokerExecOrderSeq = exercise.sysSerial;
    // The freeze comes before the report, so a position query made after OnRtnExecOrder already
    // shows the frozen volume.
    FreezeFor(order, 1);
    exercise.orders.push_back(order);
    SendToOwner(&Spi::OnRtnExecOrder, order);
  }

  // A template: instantiated only for records that have exercise orders.
  template <typename R = Records>
  void CancelExecOrder(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    const auto action = call.template GetRecord<typename R::InputExecOrderAction>();
    // Found the same way as orders, by exchange keys or by ref, FrontID and SessionID, within the
    // session's broker only.
    const bool byExchange = !Text(action.ExchangeID).empty() && !Text(action.ExecOrderSysID).empty();
    auto found = std::find_if(exercise.orders.begin(), exercise.orders.end(), [&](const auto& order) {
      if (Text(order.BrokerID) != session.brokerId) return false;
      if (byExchange) {
        return Text(order.ExchangeID) == Text(action.ExchangeID) &&
               Text(order.ExecOrderSysID) == Text(action.ExecOrderSysID);
      }
      return !Text(action.ExecOrderRef).empty() && order.FrontID == action.FrontID &&
             order.SessionID == action.SessionID && Text(order.ExecOrderRef) == Text(action.ExecOrderRef);
    });
    int error = 0;
    if (action.ActionFlag != simrules::code::ActionFlag::Delete) {
      error = SimError::BadOrderField;
    } else if (found == exercise.orders.end()) {
      error = SimError::OrderNotFound;
    } else if (found->ExecResult == 'c') {
      error = SimError::OrderFinished;
    }
    if (error != 0) {
      session.channel->Deliver(
          MakeCallback(&Spi::OnRspExecOrderAction, action, ErrorInfo(error), call.requestId, true));
      return;
    }
    // Releases the stored order's own volume, so a cancel undoes exactly what its acceptance
    // froze.
    FreezeFor(*found, -1);
    found->ExecResult = 'c';
    ++found->NotifySequence;
    found->SequenceNo = ++sequenceNo;
    SetText(found->CancelTime, win32::LocalTimeText());
    SetText(found->StatusMsg, "已取消");
    SendToOwner(&Spi::OnRtnExecOrder, *found);
  }

  // A template: instantiated only for records that have exercise orders.
  template <typename R = Records>
  void QueryExecOrders(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::Matches;
    using simrules::Text;
    const auto query = call.template GetRecord<typename R::QryExecOrder>();
    std::vector<typename R::ExecOrder> found;
    for (const auto& order : exercise.orders) {
      // Limited to the session's broker; each empty query field matches all.
      if (Text(order.BrokerID) == session.brokerId && Matches(query.InvestorID, order.InvestorID) &&
          Matches(query.InstrumentID, order.InstrumentID) && Matches(query.ExchangeID, order.ExchangeID) &&
          Matches(query.ExecOrderSysID, order.ExecOrderSysID)) {
        found.push_back(order);
      }
    }
    AnswerList(*session.channel, &Spi::OnRspQryExecOrder, found, call.requestId);
  }

  // The old password must be the current one (a changed one, else the one of this login) and
  // the new one not empty; the answer echoes the request without either password.
  template <typename Update>
  void ChangePassword(Session& session, const Call& call, std::map<std::string, std::string>& changed,
                      void (Spi::*answer)(Update*, RspInfo*, int, bool)) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    auto request = call.template GetRecord<Update>();
    const std::string key = UserKey(session.brokerId, session.userId);
    const auto known = changed.find(key);
    // changed is either loginPasswords or fundPasswords. With no entry in it, the current password
    // is the login's, so the fund password also starts as the login password.
    const std::string& current = known != changed.end() ? known->second : session.password;
    int error = 0;
    if (Text(request.OldPassword) != current) {
      error = SimError::WrongPassword;
    } else if (Text(request.NewPassword).empty()) {
      error = SimError::BadOrderField;
    } else {
      // Example: with no entry and a login with "a", old "a" and new "b" store "b". Changing it
      // back then needs old "b".
      changed[key] = std::string(Text(request.NewPassword));
      // Compares addresses to tell the login map apart. A new login password also replaces
      // session.password, which the bank side reads.
      if (&changed == &loginPasswords) session.password = changed[key];
    }
    // Both passwords are cleared in the echoed copy whatever the outcome.
    std::fill(std::begin(request.OldPassword), std::end(request.OldPassword), '\0');
    std::fill(std::begin(request.NewPassword), std::end(request.NewPassword), '\0');
    const RspInfo info = error ? ErrorInfo(error) : simrules::MakeInfo<RspInfo>(0, simrules::kLoginOk);
    session.channel->Deliver(MakeCallback(answer, request, info, call.requestId, true));
  }

  // The statement of the day (yyyymmdd) or month (yyyymm) asked for, in pieces of
  // kSettlementPiece bytes, each piece a record, the last with bIsLast.
  static constexpr std::size_t kSettlementPiece = 256;

  // Templates of their own: only stand-ins whose records name the statement instantiate them.
  template <typename R = Records>
  void AnswerSettlement(Session& session, const Call& call) REQUIRES(mutex) {
    using simrules::SetText;
    using simrules::Text;
    using Piece = typename R::Settlement;
    const auto query = call.template GetRecord<typename R::QrySettlement>();
    const std::string day(Text(query.TradingDay));
    const std::string text = SettlementText<R>(session, day);
    std::vector<Piece> pieces;
    // Example: 600 bytes make pieces of 256, 256 and 88 bytes with SequenceNo 1 to 3. The heading
    // line keeps the text from being empty, so there is always at least one piece.
    for (std::size_t at = 0; at < text.size(); at += kSettlementPiece) {
      Piece piece{};
      SetText(piece.TradingDay, day);
      piece.SettlementID = 1;
      SetText(piece.BrokerID, session.brokerId);
      SetText(piece.InvestorID, session.userId);
      piece.SequenceNo = static_cast<int>(pieces.size()) + 1;
      SetText(piece.Content, text.substr(at, kSettlementPiece));
      pieces.push_back(piece);
    }
    AnswerList(*session.channel, &Spi::OnRspQrySettlementInfo, pieces, call.requestId);
  }

  // CRLF lines: the heading, the account, the trades of the period and the money.
  template <typename R = Records>
  std::string SettlementText(const Session& session, const std::string& period) const REQUIRES(mutex) {
    using simrules::Text;
    // The period matches the start of a trade's TradingDay: "201912" takes every trade dated in
    // that month, "20191216" a single day. The money lines are the account as it is now, whatever
    // period is asked.
    std::string text = "                    模拟柜台交易结算单\r\n";
    text += "结算期间: " + period + "\r\n";
    text += "经纪公司: " + session.brokerId + "    投资者: " + session.userId + "\r\n";
    text += "------------------------------------------------------------\r\n";
    text += "成交日期  成交编号  合约  买卖  成交价  手数\r\n";
    char line[160];
    // Only the session's own user's trades are listed; other investors under the same broker are
    // left out.
    for (const Trade& trade : trades) {
      if (Text(trade.BrokerID) != session.brokerId || Text(trade.InvestorID) != session.userId ||
          Text(trade.TradingDay).substr(0, period.size()) != period) {
        continue;
      }
      std::snprintf(line, sizeof line, "%s  %s  %s  %s  %.2f  %d\r\n", std::string(Text(trade.TradeDate)).c_str(),
                    std::string(Text(trade.TradeID)).c_str(), std::string(Text(trade.InstrumentID)).c_str(),
                    trade.Direction == simrules::code::Direction::Buy ? "买" : "卖", trade.Price, trade.Volume);
      text += line;
    }
    text += "------------------------------------------------------------\r\n";
    const auto account = ledger.MakeAccount(session.brokerId, session.userId, settings.preBalance);
    std::snprintf(line, sizeof line, "期初结存: %.2f\r\n平仓盈亏: %.2f\r\n持仓盈亏: %.2f\r\n手续费: %.2f\r\n期末结存: %.2f\r\n",
                  account.PreBalance, account.CloseProfit, account.PositionProfit, account.Commission,
                  account.Balance);
    text += line;
    text += "本结算单由模拟柜台生成, 仅供测试使用。\r\n";
    return text;
  }
};

template <typename Records>
SimCounter<Records>::SimCounter(SimCounterSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

template <typename Records>
SimCounter<Records>::~SimCounter() = default;

template <typename Records>
const SimCounterSettings& SimCounter<Records>::settings() const {
  return impl_->settings;
}

template <typename Records>
void SimCounter<Records>::SetMarketPrice(std::string_view instrumentId, double price) {
  // Sets the price for the fill rule and for ledger valuation, then fills whole, at that price and
  // in arrival order, every working order of the instrument it crosses. Example: with sell limits
  // of 3000 and 3010 resting, a price of 3005 fills only the 3000 order.
  win32::MutexLock lock(impl_->mutex);
  const std::string id(instrumentId);
  impl_->marketPrice[id] = price;
  impl_->ledger.SetLastPrice(id, price);
  for (Order& order : impl_->orders) {
    if (simrules::Text(order.InstrumentID) == id && !simrules::IsFinished(order.OrderStatus) &&
        Impl::Crosses(order, price)) {
      impl_->FillOrder(order, order.VolumeTotal, price);
    }
  }
}

template <typename Records>
bool SimCounter<Records>::Fill(std::string_view exchangeId, std::string_view orderSysId, int volume) {
  // Takes the first working order with those keys in arrival order, passing over finished ones. It
  // trades at the order's limit price, not at any market price.
  win32::MutexLock lock(impl_->mutex);
  for (Order& order : impl_->orders) {
    if (simrules::Text(order.ExchangeID) == exchangeId && simrules::Text(order.OrderSysID) == orderSysId &&
        !simrules::IsFinished(order.OrderStatus)) {
      if (volume < 1 || volume > order.VolumeTotal) {
        return false;
      }
      impl_->FillOrder(order, volume, order.LimitPrice);
      return true;
    }
  }
  return false;
}

template <typename Records>
auto SimCounter<Records>::Orders() const -> std::vector<Order> {
  // Copies under the lock, so the caller gets a snapshot that later handling does not change.
  win32::MutexLock lock(impl_->mutex);
  return impl_->orders;
}

template <typename Records>
auto SimCounter<Records>::Trades() const -> std::vector<Trade> {
  win32::MutexLock lock(impl_->mutex);
  return impl_->trades;
}

template <typename Records>
void SimCounter<Records>::Connect(const std::shared_ptr<Channel>& channel) {
  // Session ids only rise and are never given out again, not even by RestoreFronts.
  // OnFrontConnected is queued under the lock, ahead of any answer this channel's requests can
  // produce.
  win32::MutexLock lock(impl_->mutex);
  typename Impl::Session session;
  session.channel = channel;
  session.sessionId = impl_->nextSessionId++;
  impl_->sessions.push_back(std::move(session));
  channel->Deliver(MakeCallback(&Impl::Spi::OnFrontConnected));
}

template <typename Records>
void SimCounter<Records>::DropFronts(int reason) {
  // Tells every session before marking any of them, so each OnFrontDisconnected is queued behind
  // what the session already has waiting.
  win32::MutexLock lock(impl_->mutex);
  impl_->TellDrop(reason);
  impl_->MarkDropped();
}

template <typename Records>
void SimCounter<Records>::DropFrontsAtNext(decltype(Call::kind) kind, DropCue cue) {
  win32::MutexLock lock(impl_->mutex);
  // One cue per kind: a second call before the cue fires replaces the first.
  impl_->dropCues[kind] = cue;
}

template <typename Records>
int SimCounter<Records>::CuedDrops() const {
  win32::MutexLock lock(impl_->mutex);
  return impl_->cuedDrops;
}

template <typename Records>
void SimCounter<Records>::RestoreFronts() {
  // Only dropped sessions reconnect, each under a new SessionID with its refs cleared.
  // highestOrderRef is kept per user, so the next login's MaxOrderRef continues from where it was.
  win32::MutexLock lock(impl_->mutex);
  for (typename Impl::Session& session : impl_->sessions) {
    if (!session.dropped) {
      continue;
    }
    session.dropped = false;
    session.sessionId = impl_->nextSessionId++;
    session.usedOrderRefs.clear();
    session.channel->Deliver(MakeCallback(&Impl::Spi::OnFrontConnected));
  }
}

template <typename Records>
void SimCounter<Records>::SetQueryPace(unsigned paceMs) {
  win32::MutexLock lock(impl_->mutex);
  // Applies from the next query on; existing last-taken times are kept.
  impl_->queryPace.SetPace(paceMs);
}

template <typename Records>
int SimCounter<Records>::FlowLimitRefusals() const {
  win32::MutexLock lock(impl_->mutex);
  return impl_->queryPace.Refused();
}

template <typename Records>
bool SimCounter<Records>::TakesNow(const Channel& channel, decltype(Call::kind) kind) {
  // Requests that are not queries pass without the lock. Queries are paced by the channel's api
  // number in the one QueryPace that all connections share.
  if (!Records::IsQuery(kind)) return true;
  win32::MutexLock lock(impl_->mutex);
  return impl_->queryPace.Take(channel.api());
}

template <typename Records>
void SimCounter<Records>::Disconnect(const Channel& channel) {
  win32::MutexLock lock(impl_->mutex);
  // Forget removes the connection's pace entry. A request queued before this point finds no
  // session and gets no answer.
  impl_->queryPace.Forget(channel.api());
  std::erase_if(impl_->sessions, [&](const typename Impl::Session& session) { return session.channel.get() == &channel; });
}

template <typename Records>
void SimCounter<Records>::Handle(Channel& channel, const Call& call) {
  // Runs on the channel's thread, from work that Submit queued. The lock is held for the whole of
  // the handling, so requests from different connections are handled one at a time, and their
  // callbacks only leave as queued items.
  win32::MutexLock lock(impl_->mutex);
  impl_->Handle(channel, call);
}

}  // namespace vendor
