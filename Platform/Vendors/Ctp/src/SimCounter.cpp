// The simulated counter. Every operation holds the counter's lock; callbacks leave it only as
// queued items on the connections' channels, so none runs under the lock.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "Library.h"
#include "SimLedger.h"
#include "Win32/Clock.h"

namespace ctp {

namespace {

struct ErrorText {
  int id;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {SimError::InvalidLogin, "不合法的登录"},
    {SimError::AlreadyLoggedIn, "重复的登录"},
    {SimError::NotLoggedIn, "尚未登录"},
    {SimError::BadOrderField, "报单字段有误"},
    {SimError::UnknownInstrument, "找不到合约"},
    {SimError::DuplicateOrderRef, "重复的报单引用"},
    {SimError::CloseExceedsPosition, "平仓量超过持仓量"},
    {SimError::OrderNotFound, "找不到相应报单"},
    {SimError::OrderFinished, "报单已全成交或已撤销，不能再撤"},
    {SimError::NotSupported, "模拟柜台不支持此请求"},
};

constexpr const char* kLoginOk = "正确";
constexpr const char* kStatusSubmitted = "报单已提交";
constexpr const char* kStatusQueueing = "未成交";
constexpr const char* kStatusPartTraded = "部分成交";
constexpr const char* kStatusAllTraded = "全部成交";
constexpr const char* kStatusCanceled = "已撤单";

CThostFtdcRspInfoField ErrorInfo(int errorId) { return MakeRspInfo(errorId, SimErrorText(errorId)); }

std::string LocalDate() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear % 10000u, now.wMonth % 100u, now.wDay % 100u);
  return text;
}

std::string LocalTimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour % 100u, now.wMinute % 100u, now.wSecond % 100u);
  return text;
}

// Matches a query field: an empty field matches everything.
template <std::size_t N, std::size_t M>
bool Matches(const char (&filter)[N], const char (&value)[M]) {
  return Text(filter).empty() || Text(filter) == Text(value);
}

bool IsFinished(char status) {
  return status == OrderStatus::AllTraded || status == OrderStatus::Canceled ||
         status == OrderStatus::PartTradedNotQueueing || status == OrderStatus::NoTradeNotQueueing;
}

long long OrderRefNumber(std::string_view ref) { return std::strtoll(std::string(ref).c_str(), nullptr, 10); }

// The one answer of a request the counter does not handle itself (or refuses): the request's
// own record is echoed when the answer carries the same record type.
template <typename Request, typename AnswerRecord>
void AnswerOnce(detail::Channel& channel,
                void (CThostFtdcTraderSpi::*answer)(AnswerRecord*, CThostFtdcRspInfoField*, int, bool),
                const RecordedCall& call, const std::optional<CThostFtdcRspInfoField>& info) {
  std::optional<AnswerRecord> record;
  if constexpr (std::is_same_v<Request, AnswerRecord>) {
    if (info) {
      record = call.GetRecord<Request>();
    }
  }
  channel.Deliver(MakeCallback(answer, record, info, call.requestId, true));
}

void AnswerGeneric(detail::Channel& channel, const RecordedCall& call,
                   const std::optional<CThostFtdcRspInfoField>& info) {
  switch (call.kind) {
#define CTP_GENERIC_ANSWER(name, record, answer, query)                    \
  case CallKind::name:                                                     \
    AnswerOnce<record>(channel, &CThostFtdcTraderSpi::answer, call, info); \
    return;
    CTP_TRADER_REQUESTS(CTP_GENERIC_ANSWER)
#undef CTP_GENERIC_ANSWER
    default:
      return;
  }
}

bool IsQuery(CallKind kind) {
  switch (kind) {
#define CTP_IS_QUERY(name, record, answer, query) \
  case CallKind::name:                            \
    return query;
    CTP_TRADER_REQUESTS(CTP_IS_QUERY)
#undef CTP_IS_QUERY
    default:
      return false;
  }
}

// One answer per record, the last with bIsLast; no record gives one answer without a record.
template <typename Record>
void AnswerList(detail::Channel& channel,
                void (CThostFtdcTraderSpi::*answer)(Record*, CThostFtdcRspInfoField*, int, bool),
                const std::vector<Record>& records, int requestId) {
  if (records.empty()) {
    channel.Deliver(MakeCallback(answer, nullptr, nullptr, requestId, true));
    return;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    channel.Deliver(MakeCallback(answer, records[i], nullptr, requestId, i + 1 == records.size()));
  }
}

}  // namespace

const char* SimErrorText(int errorId) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.id == errorId) {
      return entry.text;
    }
  }
  return "";
}

struct SimCounter::Impl {
  struct Session {
    std::shared_ptr<detail::Channel> channel;
    int sessionId = 0;
    bool loggedIn = false;
    std::string brokerId;
    std::string userId;
    std::string userProductInfo;
    std::set<std::string> usedOrderRefs;
  };

  explicit Impl(SimCounterSettings counterSettings)
      : settings(std::move(counterSettings)),
        nextSessionId(settings.firstSessionId),
        ledger(settings.tradingDay, [this](std::string_view id) { return VolumeMultiple(id); }) {}

  SimCounterSettings settings;
  mutable std::mutex mutex;
  std::vector<Session> sessions;  // connected, in connection order
  int nextSessionId;
  std::map<std::string, long long> highestOrderRef;  // by broker and user
  std::vector<CThostFtdcOrderField> orders;          // arrival order
  std::vector<CThostFtdcTradeField> trades;
  std::map<std::string, double> marketPrice;  // set by SetMarketPrice: the fill rule's price
  detail::SimLedger ledger;
  int sequenceNo = 0;
  int orderSysSerial = 100000;
  int tradeSerial = 200000;
  int orderLocalSerial = 0;
  int brokerOrderSerial = 0;

  static std::string UserKey(std::string_view broker, std::string_view user) {
    return std::string(broker) + '\x1f' + std::string(user);
  }

  Session* FindSession(const detail::Channel& channel) {
    auto found = std::find_if(sessions.begin(), sessions.end(),
                              [&](const Session& session) { return session.channel.get() == &channel; });
    return found == sessions.end() ? nullptr : &*found;
  }

  const SimInstrument* FindInstrument(std::string_view id) const {
    auto found = std::find_if(settings.instruments.begin(), settings.instruments.end(),
                              [&](const SimInstrument& instrument) { return instrument.instrumentId == id; });
    return found == settings.instruments.end() ? nullptr : &*found;
  }

  int VolumeMultiple(std::string_view instrumentId) const {
    const SimInstrument* instrument = FindInstrument(instrumentId);
    return instrument && instrument->volumeMultiple > 0 ? instrument->volumeMultiple : 1;
  }

  // Sends a copy of the order, with the next sequence number, to every connection logged in as
  // its user.
  template <typename... Params, typename Record>
  void SendToOwner(void (CThostFtdcTraderSpi::*callback)(Params...), const Record& record) {
    for (const Session& session : sessions) {
      if (session.loggedIn && session.brokerId == Text(record.BrokerID) && session.userId == Text(record.UserID)) {
        session.channel->Deliver(MakeCallback(callback, record));
      }
    }
  }

  void ReportOrder(CThostFtdcOrderField& order) {
    order.SequenceNo = ++sequenceNo;
    SendToOwner(&CThostFtdcTraderSpi::OnRtnOrder, order);
  }

  // --- Requests ------------------------------------------------------------------------------

  void Handle(detail::Channel& channel, const RecordedCall& call) {
    Session* session = FindSession(channel);
    if (session == nullptr) {
      return;  // the trader object is going; nothing more is sent to it
    }
    if (call.kind == CallKind::ReqUserLogin) {
      Login(*session, call);
      return;
    }
    if (!session->loggedIn) {
      AnswerGeneric(channel, call, ErrorInfo(SimError::NotLoggedIn));
      return;
    }
    switch (call.kind) {
      case CallKind::ReqUserLogout:
        Logout(*session, call);
        return;
      case CallKind::ReqOrderInsert:
        InsertOrder(*session, call);
        return;
      case CallKind::ReqOrderAction:
        CancelOrder(*session, call);
        return;
      case CallKind::ReqQryOrder:
        QueryOrders(*session, call);
        return;
      case CallKind::ReqQryTrade:
        QueryTrades(*session, call);
        return;
      case CallKind::ReqQryInvestorPosition:
        QueryPositions(*session, call);
        return;
      case CallKind::ReqQryTradingAccount:
        QueryAccount(*session, call);
        return;
      default:
        AnswerGeneric(channel, call,
                      IsQuery(call.kind) ? std::nullopt : std::optional(ErrorInfo(SimError::NotSupported)));
        return;
    }
  }

  void Login(Session& session, const RecordedCall& call) {
    const auto request = call.GetRecord<CThostFtdcReqUserLoginField>();
    CThostFtdcRspUserLoginField answer{};
    SetText(answer.TradingDay, settings.tradingDay);
    SetText(answer.BrokerID, Text(request.BrokerID));
    SetText(answer.UserID, Text(request.UserID));
    SetText(answer.SystemName, settings.systemName);
    answer.FrontID = settings.frontId;
    answer.SessionID = session.sessionId;

    int error = 0;
    if (Text(request.BrokerID).empty() || Text(request.UserID).empty() || Text(request.Password).empty()) {
      error = SimError::InvalidLogin;
    } else if (session.loggedIn) {
      error = SimError::AlreadyLoggedIn;
    }
    if (error == 0) {
      session.loggedIn = true;
      session.brokerId = Text(request.BrokerID);
      session.userId = Text(request.UserID);
      session.userProductInfo = Text(request.UserProductInfo);
      const std::string loginTime = LocalTimeOfDay();
      for (auto* field : {&answer.LoginTime, &answer.SHFETime, &answer.DCETime, &answer.CZCETime, &answer.FFEXTime,
                          &answer.INETime}) {
        SetText(*field, loginTime);
      }
      SetText(answer.MaxOrderRef, std::to_string(highestOrderRef[UserKey(session.brokerId, session.userId)] + 1));
    }
    const CThostFtdcRspInfoField info = error ? ErrorInfo(error) : MakeRspInfo(0, kLoginOk);
    session.channel->Deliver(MakeCallback(&CThostFtdcTraderSpi::OnRspUserLogin, answer, info, call.requestId, true));
  }

  void Logout(Session& session, const RecordedCall& call) {
    CThostFtdcUserLogoutField answer{};
    SetText(answer.BrokerID, session.brokerId);
    SetText(answer.UserID, session.userId);
    session.loggedIn = false;
    session.channel->Deliver(
        MakeCallback(&CThostFtdcTraderSpi::OnRspUserLogout, answer, MakeRspInfo(0, kLoginOk), call.requestId, true));
  }

  int CheckOrder(Session& session, CThostFtdcInputOrderField& input) const {
    if (Text(input.BrokerID) != session.brokerId || Text(input.InvestorID).empty() ||
        Text(input.InstrumentID).empty()) {
      return SimError::BadOrderField;
    }
    if (FindInstrument(Text(input.InstrumentID)) == nullptr) {
      return SimError::UnknownInstrument;
    }
    const char offset = input.CombOffsetFlag[0];
    const char hedge = input.CombHedgeFlag[0];
    const bool goodDirection = input.Direction == Direction::Buy || input.Direction == Direction::Sell;
    const bool goodHedge =
        hedge == HedgeFlag::Speculation || hedge == HedgeFlag::Arbitrage || hedge == HedgeFlag::Hedge;
    if (input.OrderPriceType != OrderPriceType::LimitPrice || input.TimeCondition != TimeCondition::GoodForDay ||
        !goodDirection || !(detail::IsOpenOffset(offset) || detail::IsCloseOffset(offset)) || !goodHedge ||
        input.VolumeTotalOriginal <= 0 || !(input.LimitPrice > 0)) {
      return SimError::BadOrderField;
    }
    if (!Text(input.OrderRef).empty() && session.usedOrderRefs.count(std::string(Text(input.OrderRef)))) {
      return SimError::DuplicateOrderRef;
    }
    if (detail::IsCloseOffset(offset) && input.VolumeTotalOriginal > Closable(input)) {
      return SimError::CloseExceedsPosition;
    }
    return 0;
  }

  // Open position on the side the order closes, less what working closes already hold.
  int Closable(const CThostFtdcInputOrderField& input) const {
    const char side = detail::PositionSide(input.Direction, input.CombOffsetFlag[0]);
    int closable = ledger.OpenVolume(Text(input.BrokerID), Text(input.InvestorID), Text(input.InstrumentID), side,
                                     input.CombHedgeFlag[0]);
    for (const CThostFtdcOrderField& order : orders) {
      if (!IsFinished(order.OrderStatus) && detail::IsCloseOffset(order.CombOffsetFlag[0]) &&
          detail::PositionSide(order.Direction, order.CombOffsetFlag[0]) == side &&
          order.CombHedgeFlag[0] == input.CombHedgeFlag[0] && Text(order.BrokerID) == Text(input.BrokerID) &&
          Text(order.InvestorID) == Text(input.InvestorID) && Text(order.InstrumentID) == Text(input.InstrumentID)) {
        closable -= order.VolumeTotal;
      }
    }
    return closable;
  }

  void InsertOrder(Session& session, const RecordedCall& call) {
    auto input = call.GetRecord<CThostFtdcInputOrderField>();
    const std::string accountKey = UserKey(session.brokerId, session.userId);
    if (Text(input.OrderRef).empty()) {
      SetText(input.OrderRef, std::to_string(highestOrderRef[accountKey] + 1));
    }
    if (const int error = CheckOrder(session, input)) {
      const CThostFtdcRspInfoField info = ErrorInfo(error);
      session.channel->Deliver(MakeCallback(&CThostFtdcTraderSpi::OnRspOrderInsert, input, info, call.requestId, true));
      session.channel->Deliver(MakeCallback(&CThostFtdcTraderSpi::OnErrRtnOrderInsert, input, info));
      return;
    }
    session.usedOrderRefs.insert(std::string(Text(input.OrderRef)));
    long long& highest = highestOrderRef[accountKey];
    highest = std::max(highest, OrderRefNumber(Text(input.OrderRef)));

    CThostFtdcOrderField order{};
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
    SetText(order.ExchangeID, FindInstrument(Text(input.InstrumentID))->exchangeId);
    SetText(order.ClientID, Text(input.InvestorID));
    SetText(order.ExchangeInstID, Text(input.InstrumentID));
    order.InstallID = 1;
    SetText(order.TradingDay, settings.tradingDay);
    order.SettlementID = 1;
    order.OrderType = OrderType::Normal;
    order.VolumeTotal = input.VolumeTotalOriginal;
    SetText(order.InsertDate, LocalDate());
    SetText(order.InsertTime, LocalTimeOfDay());
    SetText(order.UpdateTime, Text(order.InsertTime));
    order.FrontID = settings.frontId;
    order.SessionID = session.sessionId;
    SetText(order.UserProductInfo, session.userProductInfo);
    order.BrokerOrderSeq = ++brokerOrderSerial;

    // The counter's own report: taken, not yet at the exchange.
    order.OrderSubmitStatus = OrderSubmitStatus::InsertSubmitted;
    order.OrderStatus = OrderStatus::Unknown;
    order.NotifySequence = 0;
    SetText(order.StatusMsg, kStatusSubmitted);
    ReportOrder(order);

    // The exchange's report: accepted and queueing.
    SetText(order.OrderSysID, std::to_string(++orderSysSerial));
    order.OrderSubmitStatus = OrderSubmitStatus::Accepted;
    order.OrderStatus = OrderStatus::NoTradeQueueing;
    order.NotifySequence = 1;
    SetText(order.StatusMsg, kStatusQueueing);
    ReportOrder(order);
    orders.push_back(order);

    auto price = marketPrice.find(std::string(Text(order.InstrumentID)));
    if (price != marketPrice.end() && Crosses(order, price->second)) {
      FillOrder(orders.back(), order.VolumeTotal, price->second);
    }
  }

  static bool Crosses(const CThostFtdcOrderField& order, double price) {
    return order.Direction == Direction::Buy ? order.LimitPrice >= price : order.LimitPrice <= price;
  }

  CThostFtdcOrderField* FindOrder(const Session& session, const CThostFtdcInputOrderActionField& action) {
    const bool byExchange = !Text(action.ExchangeID).empty() && !Text(action.OrderSysID).empty();
    auto found = std::find_if(orders.begin(), orders.end(), [&](const CThostFtdcOrderField& order) {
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

  void CancelOrder(Session& session, const RecordedCall& call) {
    const auto action = call.GetRecord<CThostFtdcInputOrderActionField>();
    CThostFtdcOrderField* order = nullptr;
    int error = 0;
    if (action.ActionFlag != ActionFlag::Delete) {
      error = SimError::BadOrderField;
    } else if ((order = FindOrder(session, action)) == nullptr) {
      error = SimError::OrderNotFound;
    } else if (IsFinished(order->OrderStatus)) {
      error = SimError::OrderFinished;
    }
    if (error != 0) {
      session.channel->Deliver(
          MakeCallback(&CThostFtdcTraderSpi::OnRspOrderAction, action, ErrorInfo(error), call.requestId, true));
      return;
    }
    order->OrderStatus = OrderStatus::Canceled;
    ++order->NotifySequence;
    SetText(order->CancelTime, LocalTimeOfDay());
    SetText(order->UpdateTime, Text(order->CancelTime));
    SetText(order->StatusMsg, kStatusCanceled);
    ReportOrder(*order);
  }

  void FillOrder(CThostFtdcOrderField& order, int volume, double price) {
    order.VolumeTraded += volume;
    order.VolumeTotal -= volume;
    order.OrderStatus = order.VolumeTotal == 0 ? OrderStatus::AllTraded : OrderStatus::PartTradedQueueing;
    ++order.NotifySequence;
    SetText(order.UpdateTime, LocalTimeOfDay());
    SetText(order.StatusMsg, order.VolumeTotal == 0 ? kStatusAllTraded : kStatusPartTraded);
    ReportOrder(order);

    CThostFtdcTradeField trade{};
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
    SetText(trade.TradeDate, LocalDate());
    SetText(trade.TradeTime, Text(order.UpdateTime));
    trade.TradeType = TradeType::Common;
    SetText(trade.OrderLocalID, Text(order.OrderLocalID));
    trade.SequenceNo = ++sequenceNo;
    SetText(trade.TradingDay, settings.tradingDay);
    trade.SettlementID = 1;
    trade.BrokerOrderSeq = order.BrokerOrderSeq;
    trade.TradeSource = '0';
    trades.push_back(trade);
    ledger.Apply(trade);
    ledger.SetLastPrice(Text(trade.InstrumentID), price);
    SendToOwner(&CThostFtdcTraderSpi::OnRtnTrade, trade);
  }

  void QueryOrders(Session& session, const RecordedCall& call) {
    const auto query = call.GetRecord<CThostFtdcQryOrderField>();
    std::vector<CThostFtdcOrderField> found;
    for (const CThostFtdcOrderField& order : orders) {
      if (Text(order.BrokerID) == session.brokerId && Matches(query.InvestorID, order.InvestorID) &&
          Matches(query.InstrumentID, order.InstrumentID) && Matches(query.ExchangeID, order.ExchangeID) &&
          Matches(query.OrderSysID, order.OrderSysID)) {
        found.push_back(order);
      }
    }
    AnswerList(*session.channel, &CThostFtdcTraderSpi::OnRspQryOrder, found, call.requestId);
  }

  void QueryTrades(Session& session, const RecordedCall& call) {
    const auto query = call.GetRecord<CThostFtdcQryTradeField>();
    std::vector<CThostFtdcTradeField> found;
    for (const CThostFtdcTradeField& trade : trades) {
      if (Text(trade.BrokerID) == session.brokerId && Matches(query.InvestorID, trade.InvestorID) &&
          Matches(query.InstrumentID, trade.InstrumentID) && Matches(query.ExchangeID, trade.ExchangeID) &&
          Matches(query.TradeID, trade.TradeID)) {
        found.push_back(trade);
      }
    }
    AnswerList(*session.channel, &CThostFtdcTraderSpi::OnRspQryTrade, found, call.requestId);
  }

  void QueryPositions(Session& session, const RecordedCall& call) {
    const auto query = call.GetRecord<CThostFtdcQryInvestorPositionField>();
    AnswerList(*session.channel, &CThostFtdcTraderSpi::OnRspQryInvestorPosition,
               ledger.Positions(session.brokerId, Text(query.InvestorID), Text(query.InstrumentID)), call.requestId);
  }

  // One record; an empty InvestorID stands for the logged-in user.
  void QueryAccount(Session& session, const RecordedCall& call) {
    const auto query = call.GetRecord<CThostFtdcQryTradingAccountField>();
    const std::string_view investor = Text(query.InvestorID).empty() ? session.userId : Text(query.InvestorID);
    AnswerList(*session.channel, &CThostFtdcTraderSpi::OnRspQryTradingAccount,
               std::vector{ledger.Account(session.brokerId, investor, settings.preBalance)}, call.requestId);
  }
};

SimCounter::SimCounter(SimCounterSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

SimCounter::~SimCounter() = default;

const SimCounterSettings& SimCounter::settings() const { return impl_->settings; }

void SimCounter::SetMarketPrice(std::string_view instrumentId, double price) {
  std::lock_guard lock(impl_->mutex);
  const std::string id(instrumentId);
  impl_->marketPrice[id] = price;
  impl_->ledger.SetLastPrice(id, price);
  for (CThostFtdcOrderField& order : impl_->orders) {
    if (Text(order.InstrumentID) == id && !IsFinished(order.OrderStatus) && Impl::Crosses(order, price)) {
      impl_->FillOrder(order, order.VolumeTotal, price);
    }
  }
}

bool SimCounter::Fill(std::string_view exchangeId, std::string_view orderSysId, int volume) {
  std::lock_guard lock(impl_->mutex);
  for (CThostFtdcOrderField& order : impl_->orders) {
    if (Text(order.ExchangeID) == exchangeId && Text(order.OrderSysID) == orderSysId &&
        !IsFinished(order.OrderStatus)) {
      if (volume < 1 || volume > order.VolumeTotal) {
        return false;
      }
      impl_->FillOrder(order, volume, order.LimitPrice);
      return true;
    }
  }
  return false;
}

std::vector<CThostFtdcOrderField> SimCounter::Orders() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->orders;
}

std::vector<CThostFtdcTradeField> SimCounter::Trades() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->trades;
}

namespace detail {

void SimCounterAccess::Connect(SimCounter& counter, const std::shared_ptr<Channel>& channel) {
  SimCounter::Impl& impl = *counter.impl_;
  std::lock_guard lock(impl.mutex);
  SimCounter::Impl::Session session;
  session.channel = channel;
  session.sessionId = impl.nextSessionId++;
  impl.sessions.push_back(std::move(session));
  channel->Deliver(MakeCallback(&CThostFtdcTraderSpi::OnFrontConnected));
}

void SimCounterAccess::Disconnect(SimCounter& counter, const Channel& channel) {
  SimCounter::Impl& impl = *counter.impl_;
  std::lock_guard lock(impl.mutex);
  std::erase_if(impl.sessions,
                [&](const SimCounter::Impl::Session& session) { return session.channel.get() == &channel; });
}

void SimCounterAccess::Handle(SimCounter& counter, Channel& channel, const RecordedCall& call) {
  SimCounter::Impl& impl = *counter.impl_;
  std::lock_guard lock(impl.mutex);
  impl.Handle(channel, call);
}

}  // namespace detail
}  // namespace ctp
