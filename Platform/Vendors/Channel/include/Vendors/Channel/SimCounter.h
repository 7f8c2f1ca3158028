#pragma once
// A small simulated counter behind the trader objects of a vendor stand-in whose library speaks
// the CTP family's records and rules. Deterministic and single-rule, not a matching engine. Every
// trader object started (Init) while one is installed connects to it and is answered like this,
// always on its own library thread:
//
// - Init: OnFrontConnected. Each connection gets the next SessionID (firstSessionId, +1, ...).
// - ReqUserLogin: BrokerID, UserID and Password must not be empty and the connection must not
//   be logged in already. The answer echoes BrokerID and UserID and carries TradingDay, the login
//   time, FrontID, SessionID and MaxOrderRef: the first order reference this user has not used on
//   this counter ("1" for a new user), ready for the next order.
// - ReqUserLogout: answered and the connection is logged out.
// - ReqOrderInsert: a good-for-day limit order (price type '2', time condition '3') with a known
//   instrument, a volume and a price above 0, an open or close offset, and an OrderRef not used
//   on this connection (an empty one gets the next free reference). It is reported by two
//   OnRtnOrder: the counter's own (status unknown 'a', no OrderSysID, NotifySequence 0), then the
//   exchange's (status '3' no trade queueing, with its OrderSysID). A close needs that much open
//   position on the side it closes, net of working closes. Anything else is rejected with
//   OnRspOrderInsert and OnErrRtnOrderInsert carrying the error (SimError).
// - Fills: an order fills whole at the instrument's market price when one is set and the order
//   crosses it (buy at or above, sell at or below), at once when it is accepted or when
//   SetMarketPrice moves the price across resting orders (in arrival order). Fill() fills part or
//   all of a working order at its limit price. Each fill reports OnRtnOrder (status '1' part
//   traded queueing, or '0' all traded) and then OnRtnTrade.
// - ReqOrderAction (delete): a working order, found by FrontID, SessionID and OrderRef or by
//   ExchangeID and OrderSysID, is cancelled: OnRtnOrder with status '5'. An unknown or finished
//   order gets OnRspOrderAction with the error.
// - ReqQryOrder, ReqQryTrade, ReqQryInvestorPosition: one answer per matching record (fields left
//   empty in the query match everything), the last with bIsLast; none gives one answer with no
//   record. ReqQryTradingAccount: one record computed from what the counter has seen.
// - A stand-in that prices trades (Records::Commission: the CTP one from its rate table) charges
//   each fill its commission, which the funds answer and the statement take from the balance.
// - ReqQryInvestorPositionDetail (stand-ins that name it): one answer per opening trade still held,
//   as ReqQryInvestorPosition's answers do; its Volume is what closes left of it (a close takes the
//   position's oldest opening trades first), valued at the instrument's last price.
// - ReqUserPasswordUpdate, ReqTradingAccountPasswordUpdate (stand-ins that name them): the old
//   password must be the current one (the last one changed to, else the one of this login) and
//   the new one not empty; a changed login password is the only one the next login takes.
// - ReqQrySettlementInfo (likewise): the statement text of the day or month asked for (CRLF lines,
//   code page 936) in records of 256 bytes of Content, the last with bIsLast.
// - A stand-in with a bank side (Records::Bank, the CTP one's in Vendors/Ctp/CtpSimBank.h) answers
//   the bank and notice requests there; transfers move the account's money (Deposit, Withdraw).
// - Every other request is answered once: a query with no record, anything else with the error
//   SimError::NotSupported.
// - Before a login every request but the login is answered with SimError::NotLoggedIn.
// Order and trade returns go to every connection logged in as the order's user.
// - DropFronts: the front drops every connection: each is logged out and told OnFrontDisconnected;
//   what it asks meanwhile is lost, unanswered. RestoreFronts: the front is back: each dropped
//   connection connects again under the next SessionID (OnFrontConnected) and has to log in again.
// - DropFrontsAtNext(kind, cue): the front drops (as DropFronts) when the counter takes the next
//   request of that kind, at the point of its handling the cue names, so that a sequence that is
//   a race on a real front happens every time.
// - The front's flow limit, a real front's by default (kFrontQueryPaceMs; SimCounterSettings::
//   queryPaceMs, SetQueryPace): a connection's query is refused at the call with kFlowLimited
//   when the counter took one of its queries less than the pace ago, as a real front refuses it;
//   it is not taken. A pace of 0 takes every query: the cue of a test that drives a stand-in or an
//   adapter directly and needs speed.
//
// The counter is a template over the vendor's record set (Records): its callback interface, its
// journalled call and kinds, and the records the rules read and write (see a stand-in's
// SimRecords). The rules live in src/Vendors/Channel/SimCounterImpl.h; each stand-in instantiates
// them once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Vendors/Channel/LibraryChannel.h"
#include "Vendors/Channel/QueuedCallback.h"

namespace vendor {

// Error codes of the simulated counter; their texts (code page 936) come from SimErrorText.
namespace SimError {
inline constexpr int InvalidLogin = 101;
inline constexpr int AlreadyLoggedIn = 102;
inline constexpr int NotLoggedIn = 103;
inline constexpr int BadOrderField = 104;
inline constexpr int UnknownInstrument = 105;
inline constexpr int DuplicateOrderRef = 106;
inline constexpr int CloseExceedsPosition = 107;
inline constexpr int OrderNotFound = 108;
inline constexpr int OrderFinished = 109;
inline constexpr int NotSupported = 110;
inline constexpr int WrongPassword = 111;
}  // namespace SimError

// The text of a SimError code; empty for any other number. The texts are literals of the
// including unit, so it must be compiled in code page 936.
inline const char* SimErrorText(int errorId) {
  switch (errorId) {
    case SimError::InvalidLogin: return "不合法的登录";
    case SimError::AlreadyLoggedIn: return "重复的登录";
    case SimError::NotLoggedIn: return "尚未登录";
    case SimError::BadOrderField: return "报单字段有误";
    case SimError::UnknownInstrument: return "找不到合约";
    case SimError::DuplicateOrderRef: return "重复的报单引用";
    case SimError::CloseExceedsPosition: return "平仓量超过持仓量";
    case SimError::OrderNotFound: return "找不到相应报单";
    case SimError::OrderFinished: return "报单已全成交或已撤销，不能再撤";
    case SimError::NotSupported: return "模拟柜台不支持此请求";
    case SimError::WrongPassword: return "原口令不匹配";
    default: return "";
  }
}

struct SimInstrument {
  std::string instrumentId;
  std::string exchangeId;
  int volumeMultiple = 1;
  bool option = false;  // an exchange option (exercise orders take its long positions)
};

// A real front's flow limit: one query a second on each connection.
inline constexpr unsigned kFrontQueryPaceMs = 1000;

struct SimCounterSettings {
  int frontId = 1;
  int firstSessionId = 1;
  std::string tradingDay = "20191216";
  std::string systemName = "TK SimCounter";
  double preBalance = 1000000.0;
  // The margin a position holds, as a share of its cost; 0 holds none.
  double marginRatio = 0;
  // The front's flow limit: at most one query per connection in this many milliseconds; 0: none.
  unsigned queryPaceMs = kFrontQueryPaceMs;
  std::vector<SimInstrument> instruments = {
      {"cu1912", "SHFE", 5}, {"rb2001", "SHFE", 10},   {"m2001", "DCE", 10},
      {"SR001", "CZCE", 10}, {"IF1912", "CFFEX", 300},
      {"m2001-C-2800", "DCE", 10, true},
  };
};

// The one answer of a request the counter does not handle itself (or refuses): the request's own
// record is echoed when the answer carries the same record type. For a stand-in's table of
// requests (Records::AnswerGeneric).
template <typename Request, typename Spi, typename AnswerRecord, typename RspInfo, typename Call>
void AnswerOnce(SpiChannel<Spi>& channel, void (Spi::*answer)(AnswerRecord*, RspInfo*, int, bool), const Call& call,
                const std::optional<RspInfo>& info) {
  std::optional<AnswerRecord> record;
  if constexpr (std::is_same_v<Request, AnswerRecord>) {
    if (info) {
      record = call.template GetRecord<Request>();
    }
  }
  channel.Deliver(MakeCallback(answer, record, info, call.requestId, true));
}

// The answers of a query: one per record, the last with bIsLast; no record gives one answer
// without a record.
template <typename Spi, typename Record, typename RspInfo>
void AnswerList(SpiChannel<Spi>& channel, void (Spi::*answer)(Record*, RspInfo*, int, bool),
                const std::vector<Record>& records, int requestId) {
  if (records.empty()) {
    channel.Deliver(MakeCallback(answer, nullptr, nullptr, requestId, true));
    return;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    channel.Deliver(MakeCallback(answer, records[i], nullptr, requestId, i + 1 == records.size()));
  }
}

// Where a drop cued for a request falls in its handling.
enum class DropCue {
  Unanswered,          // as the request is taken: it is lost, never answered
  AnsweredAfterDrop,   // the counter carries the request out, the front drops, then its answers come
  AnsweredBeforeDrop,  // the request is answered, then the front drops
};

template <typename Records>
class SimCounter {
 public:
  using Channel = SpiChannel<typename Records::Spi>;
  using Call = typename Records::Call;
  using Order = typename Records::Order;
  using Trade = typename Records::Trade;

  explicit SimCounter(SimCounterSettings settings = {});
  ~SimCounter();
  SimCounter(const SimCounter&) = delete;
  SimCounter& operator=(const SimCounter&) = delete;

  const SimCounterSettings& settings() const;

  // Sets the instrument's market price and fills the resting orders it crosses.
  void SetMarketPrice(std::string_view instrumentId, double price);
  // Fills `volume` of a working order at its limit price. False when no working order has this
  // ExchangeID and OrderSysID, or the volume is not between 1 and what remains.
  bool Fill(std::string_view exchangeId, std::string_view orderSysId, int volume);

  // The front drops every connection, telling each OnFrontDisconnected(reason), until
  // RestoreFronts connects them again.
  void DropFronts(int reason = kFrontReadFailure);
  void RestoreFronts();
  // Drops the front when the next request of `kind` is taken, once, as `cue` says.
  void DropFrontsAtNext(decltype(Call::kind) kind, DropCue cue);
  // How many cued drops have happened (a test's thread waits for one).
  int CuedDrops() const;
  // The flow limit's pace from now on, in milliseconds; 0 takes every query.
  void SetQueryPace(unsigned paceMs);
  // How many queries the flow limit refused so far (a road test expects none of a client that
  // keeps the pace).
  int FlowLimitRefusals() const;
  // What a request refused by the flow limit returns, as a real front's call does.
  static constexpr int kFlowLimited = -3;
  // A vendor's reason for a connection lost while reading.
  static constexpr int kFrontReadFailure = 0x1001;

  // Every order the counter accepted, in arrival order, as last reported.
  std::vector<Order> Orders() const;
  std::vector<Trade> Trades() const;

  // The library's side. A trader object has started: a new connection, answered with
  // OnFrontConnected.
  void Connect(const std::shared_ptr<Channel>& channel);
  // The trader object is going: its connection is forgotten, nothing more is sent to it.
  void Disconnect(const Channel& channel);
  // Whether the counter takes a request of `kind` the channel makes now: false for a query within
  // the flow limit's pace of its last (the call returns kFlowLimited). Runs on the caller's thread.
  bool TakesNow(const Channel& channel, decltype(Call::kind) kind);
  // Answers one request taken on the channel; runs on the channel's thread.
  void Handle(Channel& channel, const Call& call);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vendor
