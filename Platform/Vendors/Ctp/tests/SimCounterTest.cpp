// The simulated counter, driven through trader objects as an adapter drives it: connect, login,
// orders, fills, cancels and queries.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <type_traits>

#include "RecordingSpi.h"
#include "Vendors/Ctp/CtpSimRates.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"

namespace ctp_test {
namespace {

using ctp::CallKind;
using ctp::Control;
namespace SimError = ctp::SimError;
using ctp::Text;

// Every login, order and action record in these tests uses this broker; the OtherBroker case
// changes it to make an order invalid.
constexpr const char* kBroker = "9999";

class SimCounterTest : public ::testing::Test {
 protected:
  // Each test starts from a reset control and a fresh counter, then connects one trader object, so
  // OnFrontConnected is already in spi_ before the test body runs.
  void SetUp() override {
    Control().Reset();
    // The counter's rules, query after query at once: without the front's pace.
    ctp::SimCounterSettings unpaced;
    // With a pace of 0 every query is taken, so tests can ask one query after another without a
    // clock; the flow-limit test starts its own counter with the default pace.
    unpaced.queryPaceMs = 0;
    sim_ = Control().StartSimCounter(unpaced);
    api_ = Connect(spi_);
  }
  void TearDown() override {
    // The trader object is released before the control is reset, the reverse of the order SetUp
    // made them in.
    api_.reset();
    Control().Reset();
  }

  // Registers the callback object before Init and waits for the counter to go idle, so
  // OnFrontConnected has been delivered when Connect returns; the callback object must outlive the
  // returned pointer.
  static ApiPtr Connect(RecordingSpi& spi) {
    ApiPtr api = NewApi();
    api->RegisterSpi(&spi);
    api->Init();
    EXPECT_TRUE(Control().WaitUntilDrained());
    return api;
  }

  // Makes a request, waits for what answers it, and gives those callbacks.
  template <typename Request>
  static std::vector<Event> Exchange(RecordingSpi& spi, Request request) {
    // Clearing first means the result holds only what this request caused; a call that returns
    // non-zero is recorded as a failure, but its callbacks are still collected.
    spi.Clear();
    EXPECT_EQ(request(), 0);
    EXPECT_TRUE(Control().WaitUntilDrained());
    return spi.Events();
  }

  // Logins in these tests succeed with the default password, and fail with it once a password
  // change has been taken.
  static CThostFtdcReqUserLoginField LoginRecord(const char* user, const char* password = "secret") {
    CThostFtdcReqUserLoginField login{};
    ctp::SetText(login.BrokerID, kBroker);
    ctp::SetText(login.UserID, user);
    ctp::SetText(login.Password, password);
    return login;
  }

  // Always sends request id 1; the result is one OnRspUserLogin, or also a disconnect when a drop
  // is cued.
  static std::vector<Event> Login(CThostFtdcTraderApi& api, RecordingSpi& spi, const char* user = "u1") {
    CThostFtdcReqUserLoginField login = LoginRecord(user);
    return Exchange(spi, [&] { return api.ReqUserLogin(&login, 1); });
  }

  // A plain speculative limit day order, any volume, triggered at once and not a forced close.
  // RequestID 77 is written into the record itself, apart from the request id passed with the
  // call, and the order reports echo 77.
  static CThostFtdcInputOrderField Limit(const char* instrument, char direction, char offset, double price, int volume,
                                         const char* orderRef, const char* investor = "u1") {
    CThostFtdcInputOrderField order{};
    ctp::SetText(order.BrokerID, kBroker);
    ctp::SetText(order.InvestorID, investor);
    ctp::SetText(order.InstrumentID, instrument);
    ctp::SetText(order.OrderRef, orderRef);
    order.OrderPriceType = ctp::OrderPriceType::LimitPrice;
    order.Direction = direction;
    order.CombOffsetFlag[0] = offset;
    order.CombHedgeFlag[0] = ctp::HedgeFlag::Speculation;
    order.LimitPrice = price;
    order.VolumeTotalOriginal = volume;
    order.TimeCondition = ctp::TimeCondition::GoodForDay;
    order.VolumeCondition = ctp::VolumeCondition::Any;
    order.MinVolume = 1;
    order.ContingentCondition = ctp::ContingentCondition::Immediately;
    order.ForceCloseReason = ctp::ForceCloseReason::NotForceClose;
    order.RequestID = 77;
    return order;
  }

  // The order is taken by value, so the caller's record is untouched and the pointer stays valid
  // through the call; request id 5 unless told otherwise.
  std::vector<Event> Insert(CThostFtdcInputOrderField order, int requestId = 5) {
    return Exchange(spi_, [&] { return api_->ReqOrderInsert(&order, requestId); });
  }

  // Sends an order and gives the OrderSysID the exchange report gave it.
  std::string InsertResting(CThostFtdcInputOrderField order) {
    // An accepted order gives two reports, and only the second carries an OrderSysID. When nothing
    // came back an empty string is returned instead of indexing past the end.
    const std::vector<Event> events = Insert(order);
    EXPECT_EQ(events.size(), 2u);
    return events.empty() ? std::string() : std::string(Text(events.back().Get<CThostFtdcOrderField>().OrderSysID));
  }

  // The exchange must match the order's own, since Fill refuses a key on another exchange; Fill's
  // true result only means the fill was taken, and its reports arrive when the counter drains.
  std::vector<Event> FillAndWait(const std::string& orderSysId, int volume, const char* exchange = "SHFE") {
    spi_.Clear();
    EXPECT_TRUE(sim_->Fill(exchange, orderSysId, volume));
    EXPECT_TRUE(Control().WaitUntilDrained());
    return spi_.Events();
  }

  std::shared_ptr<ctp::SimCounter> sim_;
  RecordingSpi spi_;
  ApiPtr api_;
};

// Throws std::bad_any_cast when the event carries no order record.
const CThostFtdcOrderField& OrderOf(const Event& event) { return event.Get<CThostFtdcOrderField>(); }

std::vector<std::string> NamesOf(const std::vector<Event>& events) {
  std::vector<std::string> names;
  for (const Event& event : events) {
    names.push_back(event.name);
  }
  return names;
}

// The front's flow limit, the counter's by default, on the one clock: a connection's query within
// a second of the last one taken is refused at the call with the flow-limit code, and neither
// taken nor counted; another connection has a pace of its own; orders are not paced; a pace of 0
// takes every query.
TEST_F(SimCounterTest, AQueryWithinASecondOfTheLastIsRefusedAtTheCall) {
  // Time moves here only by Advance, so the steps below are exact.
  testing_support::ManualClock clock;
  // Replaces SetUp's unpaced counter with one on the default pace and reconnects spi_ to it.
  sim_ = Control().StartSimCounter();
  api_ = Connect(spi_);
  RecordingSpi otherSpi;
  ApiPtr other = Connect(otherSpi);
  Login(*api_, spi_);
  Login(*other, otherSpi, "u2");
  CThostFtdcQryTradingAccountField account{};
  const auto ask = [&](CThostFtdcTraderApi& api) { return api.ReqQryTradingAccount(&account, 9); };
  // Both first queries are taken at the same instant because the pace is counted per connection.
  EXPECT_EQ(ask(*api_), 0);
  EXPECT_EQ(ask(*other), 0) << "another connection";
  ASSERT_TRUE(Control().WaitUntilDrained());
  // Orders are not paced, so this insert goes through right after a query on the same connection;
  // the check is only that an OrderSysID came back.
  EXPECT_EQ(InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "")).empty(), false)
      << "an order";
  // At 999 ms after the taken query, the next query is refused at the call itself, with no
  // callback.
  clock.Advance(999);
  spi_.Clear();
  EXPECT_EQ(ask(*api_), ctp::SimCounter::kFlowLimited);
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_TRUE(spi_.Events().empty()) << "a refused query is not answered";
  // The refused query did not restart the pace, so at 1000 ms, one second after the last taken
  // query, the next is taken; the one straight after is refused again, making 2 refusals in all.
  clock.Advance(1);
  EXPECT_EQ(ask(*api_), 0) << "a second after the last one taken";
  EXPECT_EQ(ask(*api_), ctp::SimCounter::kFlowLimited);
  EXPECT_EQ(sim_->FlowLimitRefusals(), 2);
  // Setting the pace to 0 on the running counter takes the next query at once, with no time
  // passed.
  sim_->SetQueryPace(0);
  EXPECT_EQ(ask(*api_), 0) << "the pace lifted";
  ASSERT_TRUE(Control().WaitUntilDrained());
}

TEST_F(SimCounterTest, ConnectsAfterInitAndAnswersALogin) {
  // SetUp already connected, so exactly one callback, the connect, is recorded before the login.
  EXPECT_EQ(spi_.Names(), std::vector<std::string>{"OnFrontConnected"});
  const std::vector<Event> events = Login(*api_, spi_);

  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspUserLogin"});
  const auto& login = events[0].Get<CThostFtdcRspUserLoginField>();
  EXPECT_EQ(events[0].info->ErrorID, 0);
  EXPECT_EQ(events[0].requestId, 1);
  EXPECT_TRUE(events[0].last);
  EXPECT_EQ(Text(login.BrokerID), kBroker);
  EXPECT_EQ(Text(login.UserID), "u1");
  // A first session gets front 1 and session 1, and MaxOrderRef 1 on a counter with no orders;
  // only the login time's length, eight characters, is checked.
  EXPECT_EQ(Text(login.TradingDay), "20191216");
  EXPECT_EQ(login.FrontID, 1);
  EXPECT_EQ(login.SessionID, 1);
  EXPECT_EQ(Text(login.MaxOrderRef), "1");
  EXPECT_EQ(Text(login.LoginTime).size(), 8u);
}

struct LoginErrorCase {
  const char* name;
  const char* user;
  const char* password;
  bool loginFirst;
  int error;
};

// gtest prints a parameter through PrintTo, so failures and case names show the row's name instead
// of its bytes.
void PrintTo(const LoginErrorCase& row, std::ostream* out) { *out << row.name; }

class LoginErrorTest : public SimCounterTest, public ::testing::WithParamInterface<LoginErrorCase> {};

TEST_P(LoginErrorTest, IsAnsweredWithTheError) {
  const LoginErrorCase& row = GetParam();
  // The SecondLogin row logs in first, so its own login meets a connection already logged in.
  if (row.loginFirst) {
    Login(*api_, spi_);
  }
  CThostFtdcReqUserLoginField login = LoginRecord(row.user, row.password);
  const std::vector<Event> events = Exchange(spi_, [&] { return api_->ReqUserLogin(&login, 2); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspUserLogin"});
  // A failed login still answers with a record that echoes the user, with MaxOrderRef left empty.
  EXPECT_EQ(events[0].info->ErrorID, row.error);
  EXPECT_EQ(Text(events[0].info->ErrorMsg), ctp::SimErrorText(row.error));
  EXPECT_EQ(Text(events[0].Get<CThostFtdcRspUserLoginField>().UserID), row.user);
  EXPECT_EQ(Text(events[0].Get<CThostFtdcRspUserLoginField>().MaxOrderRef), "");
}

INSTANTIATE_TEST_SUITE_P(Logins, LoginErrorTest,
                         ::testing::Values(LoginErrorCase{"EmptyPassword", "u1", "", false, SimError::InvalidLogin},
                                           LoginErrorCase{"EmptyUser", "", "secret", false, SimError::InvalidLogin},
                                           LoginErrorCase{"SecondLogin", "u1", "secret", true,
                                                          SimError::AlreadyLoggedIn}),
                         testing_support::CaseName());

TEST_F(SimCounterTest, RefusesRequestsWithoutALogin) {
  CThostFtdcInputOrderField order = Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 100, 1, "1");
  // Without a login the order gets only OnRspOrderInsert, with no error return as the bad-order
  // cases get, and the answer echoes the order record.
  std::vector<Event> events = Insert(order);
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspOrderInsert"});
  EXPECT_EQ(events[0].info->ErrorID, SimError::NotLoggedIn);
  EXPECT_EQ(Text(events[0].Get<CThostFtdcInputOrderField>().OrderRef), "1");

  Login(*api_, spi_);
  CThostFtdcUserLogoutField logout{};
  // The logout record sent is empty, yet the answer names the user that was logged in; the
  // connection is then not logged in, as the next query shows.
  events = Exchange(spi_, [&] { return api_->ReqUserLogout(&logout, 3); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspUserLogout"});
  EXPECT_EQ(Text(events[0].Get<CThostFtdcUserLogoutField>().UserID), "u1");

  CThostFtdcQryOrderField query{};
  events = Exchange(spi_, [&] { return api_->ReqQryOrder(&query, 4); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryOrder"});
  // A refused query answers once, with no record, and is marked last.
  EXPECT_FALSE(events[0].HasRecord());
  EXPECT_EQ(events[0].info->ErrorID, SimError::NotLoggedIn);
  EXPECT_TRUE(events[0].last);
  // Neither the refused order nor anything after it reached the counter's order list.
  EXPECT_TRUE(sim_->Orders().empty());
}

TEST_F(SimCounterTest, ReportsAnAcceptedLimitOrderTwice) {
  Login(*api_, spi_);
  const std::vector<Event> events =
      Insert(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 2, "100"), 9);

  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRtnOrder", "OnRtnOrder"}));
  const CThostFtdcOrderField& taken = OrderOf(events[0]);
  // First report: status unknown, insert submitted, no OrderSysID yet and NotifySequence 0.
  EXPECT_EQ(taken.OrderStatus, ctp::OrderStatus::Unknown);
  EXPECT_EQ(taken.OrderSubmitStatus, ctp::OrderSubmitStatus::InsertSubmitted);
  EXPECT_EQ(Text(taken.OrderSysID), "");
  EXPECT_EQ(taken.NotifySequence, 0);

  // Second report: queueing with nothing traded, an OrderSysID, NotifySequence 1 and a later
  // SequenceNo.
  const CThostFtdcOrderField& queueing = OrderOf(events[1]);
  EXPECT_EQ(queueing.OrderStatus, ctp::OrderStatus::NoTradeQueueing);
  EXPECT_EQ(queueing.OrderSubmitStatus, ctp::OrderSubmitStatus::Accepted);
  EXPECT_NE(Text(queueing.OrderSysID), "");
  EXPECT_EQ(queueing.NotifySequence, 1);
  EXPECT_GT(queueing.SequenceNo, taken.SequenceNo);
  for (const CThostFtdcOrderField* order : {&taken, &queueing}) {
    EXPECT_EQ(Text(order->OrderRef), "100");
    EXPECT_EQ(order->FrontID, 1);
    EXPECT_EQ(order->SessionID, 1);
    EXPECT_EQ(Text(order->ExchangeID), "SHFE");
    EXPECT_EQ(Text(order->UserID), "u1");
    EXPECT_EQ(Text(order->InvestorID), "u1");
    // 77 is the RequestID inside the order record built by Limit, not the request id 9 given with
    // the call.
    EXPECT_EQ(order->RequestID, 77);
    EXPECT_EQ(order->VolumeTotalOriginal, 2);
    EXPECT_EQ(order->VolumeTotal, 2);
    EXPECT_EQ(order->LimitPrice, 47000);
    // Both reports share one local id.
    EXPECT_EQ(Text(order->OrderLocalID), Text(taken.OrderLocalID));
  }
}

struct BadOrderCase {
  const char* name;
  std::function<void(CThostFtdcInputOrderField&)> spoil;
  int error;
};

void PrintTo(const BadOrderCase& row, std::ostream* out) { *out << row.name; }

class BadOrderTest : public SimCounterTest, public ::testing::WithParamInterface<BadOrderCase> {};

// Each row spoils one field of an otherwise valid order; the counter sends OnRspOrderInsert and
// then OnErrRtnOrderInsert, both carrying the error and the order record.
TEST_P(BadOrderTest, IsRejectedWithAnAnswerAndAnErrorReturn) {
  Login(*api_, spi_);
  CThostFtdcInputOrderField order = Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "3");
  GetParam().spoil(order);
  const std::vector<Event> events = Insert(order, 21);

  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRspOrderInsert", "OnErrRtnOrderInsert"}));
  for (const Event& event : events) {
    EXPECT_EQ(event.info->ErrorID, GetParam().error);
    EXPECT_EQ(Text(event.info->ErrorMsg), ctp::SimErrorText(GetParam().error));
    EXPECT_EQ(Text(event.Get<CThostFtdcInputOrderField>().OrderRef), "3");
  }
  // Only the answer carries the request id; the error return is noted with 0 and last false.
  EXPECT_EQ(events[0].requestId, 21);
  EXPECT_TRUE(events[0].last);
  // A rejected order is not added to the counter's order list.
  EXPECT_TRUE(sim_->Orders().empty());
}

// Every field error maps to BadOrderField except an instrument the counter does not know and a
// close with no position, which have codes of their own.
INSTANTIATE_TEST_SUITE_P(
    Orders, BadOrderTest,
    ::testing::Values(
        BadOrderCase{"NoVolume", [](auto& o) { o.VolumeTotalOriginal = 0; }, SimError::BadOrderField},
        BadOrderCase{"NoPrice", [](auto& o) { o.LimitPrice = 0; }, SimError::BadOrderField},
        BadOrderCase{"MarketPrice", [](auto& o) { o.OrderPriceType = ctp::OrderPriceType::AnyPrice; },
                     SimError::BadOrderField},
        BadOrderCase{"ImmediateOrCancel", [](auto& o) { o.TimeCondition = ctp::TimeCondition::ImmediateOrCancel; },
                     SimError::BadOrderField},
        BadOrderCase{"UnknownDirection", [](auto& o) { o.Direction = 'x'; }, SimError::BadOrderField},
        BadOrderCase{"ForceClose", [](auto& o) { o.CombOffsetFlag[0] = ctp::OffsetFlag::ForceClose; },
                     SimError::BadOrderField},
        BadOrderCase{"OtherBroker", [](auto& o) { ctp::SetText(o.BrokerID, "8888"); }, SimError::BadOrderField},
        BadOrderCase{"NoInvestor", [](auto& o) { ctp::SetText(o.InvestorID, ""); }, SimError::BadOrderField},
        BadOrderCase{"UnknownInstrument", [](auto& o) { ctp::SetText(o.InstrumentID, "zz9999"); },
                     SimError::UnknownInstrument},
        BadOrderCase{"CloseWithoutPosition", [](auto& o) { o.CombOffsetFlag[0] = ctp::OffsetFlag::CloseToday; },
                     SimError::CloseExceedsPosition}),
    testing_support::CaseName());

TEST_F(SimCounterTest, RefusesAnOrderReferenceUsedOnTheSameConnection) {
  Login(*api_, spi_);
  InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "5"));
  // Same OrderRef on the same connection: rejected with DuplicateOrderRef, and the counter still
  // holds the one order.
  const std::vector<Event> events = Insert(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "5"));
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRspOrderInsert", "OnErrRtnOrderInsert"}));
  EXPECT_EQ(events[0].info->ErrorID, SimError::DuplicateOrderRef);
  EXPECT_EQ(sim_->Orders().size(), 1u);
}

TEST_F(SimCounterTest, FillsWhenToldInPartsAndThenWhole) {
  Login(*api_, spi_);
  const std::string sysId = InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 3, "1"));
  // Fill refuses a zero volume, more than the 3 lots open and a key on another exchange; the
  // partial fill below shows none of them changed the order.
  EXPECT_FALSE(sim_->Fill("SHFE", sysId, 0));
  EXPECT_FALSE(sim_->Fill("SHFE", sysId, 4));
  EXPECT_FALSE(sim_->Fill("DCE", sysId, 1));

  // Filling 1 of 3 leaves 2 queueing; NotifySequence is 2 because the insert's two reports were 0
  // and 1.
  std::vector<Event> events = FillAndWait(sysId, 1);
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRtnOrder", "OnRtnTrade"}));
  EXPECT_EQ(OrderOf(events[0]).OrderStatus, ctp::OrderStatus::PartTradedQueueing);
  EXPECT_EQ(OrderOf(events[0]).VolumeTraded, 1);
  EXPECT_EQ(OrderOf(events[0]).VolumeTotal, 2);
  EXPECT_EQ(OrderOf(events[0]).NotifySequence, 2);
  const auto& trade = events[1].Get<CThostFtdcTradeField>();
  EXPECT_EQ(Text(trade.OrderSysID), sysId);
  EXPECT_EQ(Text(trade.OrderRef), "1");
  EXPECT_EQ(Text(trade.ExchangeID), "SHFE");
  EXPECT_EQ(trade.Volume, 1);
  EXPECT_EQ(trade.Price, 47000);
  EXPECT_EQ(trade.Direction, ctp::Direction::Buy);
  EXPECT_EQ(trade.OffsetFlag, ctp::OffsetFlag::Open);
  EXPECT_EQ(trade.HedgeFlag, ctp::HedgeFlag::Speculation);
  const std::string firstTradeId(Text(trade.TradeID));
  EXPECT_NE(firstTradeId, "");

  // The remaining 2 finish the order under a new trade id; after that any further fill is refused.
  events = FillAndWait(sysId, 2);
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRtnOrder", "OnRtnTrade"}));
  EXPECT_EQ(OrderOf(events[0]).OrderStatus, ctp::OrderStatus::AllTraded);
  EXPECT_EQ(OrderOf(events[0]).VolumeTotal, 0);
  EXPECT_NE(Text(events[1].Get<CThostFtdcTradeField>().TradeID), firstTradeId);
  EXPECT_FALSE(sim_->Fill("SHFE", sysId, 1));
}

TEST_F(SimCounterTest, FillsOrdersThatCrossTheMarketPriceAtThatPrice) {
  Login(*api_, spi_);
  sim_->SetMarketPrice("rb2001", 3500);
  // 3490 is below the market price 3500, so this buy rests.
  const std::string restingBuy =
      InsertResting(Limit("rb2001", ctp::Direction::Buy, ctp::OffsetFlag::Open, 3490, 1, "1"));

  // A buy at 3510 crosses 3500 at once: the insert's two reports are followed by an all-traded
  // report and a trade at the market price 3500, not at the limit.
  std::vector<Event> events = Insert(Limit("rb2001", ctp::Direction::Buy, ctp::OffsetFlag::Open, 3510, 1, "2"));
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRtnOrder", "OnRtnOrder", "OnRtnOrder", "OnRtnTrade"}));
  EXPECT_EQ(OrderOf(events[2]).OrderStatus, ctp::OrderStatus::AllTraded);
  EXPECT_EQ(events[3].Get<CThostFtdcTradeField>().Price, 3500);

  const std::string restingSell =
      InsertResting(Limit("rb2001", ctp::Direction::Sell, ctp::OffsetFlag::Open, 3520, 1, "3"));
  spi_.Clear();
  // Dropping the market to 3480 crosses the resting buy at 3490 and fills it at 3480; raising it
  // to 3530 crosses the resting sell at 3520 and fills it at 3530, each fill giving an order
  // report then its trade.
  sim_->SetMarketPrice("rb2001", 3480);
  sim_->SetMarketPrice("rb2001", 3530);
  ASSERT_TRUE(Control().WaitUntilDrained());
  events = spi_.Events();
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRtnOrder", "OnRtnTrade", "OnRtnOrder", "OnRtnTrade"}));
  EXPECT_EQ(Text(OrderOf(events[0]).OrderSysID), restingBuy);
  EXPECT_EQ(events[1].Get<CThostFtdcTradeField>().Price, 3480);
  EXPECT_EQ(Text(OrderOf(events[2]).OrderSysID), restingSell);
  EXPECT_EQ(events[3].Get<CThostFtdcTradeField>().Price, 3530);
}

struct CancelCase {
  const char* name;
  bool byExchangeKey;
};

void PrintTo(const CancelCase& row, std::ostream* out) { *out << row.name; }

class CancelTest : public SimCounterTest, public ::testing::WithParamInterface<CancelCase> {};

// Each row cancels the same resting order by one of two keys: exchange and OrderSysID, or front,
// session and OrderRef.
TEST_P(CancelTest, CancelsARestingOrderOnceAndRefusesWhatItCannotFind) {
  Login(*api_, spi_);
  const std::string sysId = InsertResting(Limit("m2001", ctp::Direction::Sell, ctp::OffsetFlag::Open, 2800, 2, "4"));
  CThostFtdcInputOrderActionField action{};
  ctp::SetText(action.BrokerID, kBroker);
  ctp::SetText(action.InvestorID, "u1");
  ctp::SetText(action.InstrumentID, "m2001");
  action.ActionFlag = ctp::ActionFlag::Delete;
  if (GetParam().byExchangeKey) {
    ctp::SetText(action.ExchangeID, "DCE");
    ctp::SetText(action.OrderSysID, sysId);
  } else {
    action.FrontID = 1;
    action.SessionID = 1;
    ctp::SetText(action.OrderRef, "4");
  }

  // A cancel that is taken gives no answer, only a Canceled report; VolumeTotal stays 2 since
  // nothing traded, and NotifySequence is 2 after the insert's 0 and 1.
  std::vector<Event> events = Exchange(spi_, [&] { return api_->ReqOrderAction(&action, 31); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRtnOrder"});
  EXPECT_EQ(OrderOf(events[0]).OrderStatus, ctp::OrderStatus::Canceled);
  EXPECT_EQ(Text(OrderOf(events[0]).OrderSysID), sysId);
  EXPECT_EQ(OrderOf(events[0]).VolumeTotal, 2);
  EXPECT_EQ(OrderOf(events[0]).NotifySequence, 2);
  EXPECT_NE(Text(OrderOf(events[0]).CancelTime), "");

  // Cancelling again finds the order finished and answers with the error, the request id and the
  // action record.
  events = Exchange(spi_, [&] { return api_->ReqOrderAction(&action, 32); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspOrderAction"});
  EXPECT_EQ(events[0].info->ErrorID, SimError::OrderFinished);
  EXPECT_EQ(events[0].requestId, 32);
  EXPECT_EQ(Text(events[0].Get<CThostFtdcInputOrderActionField>().InstrumentID), "m2001");

  // Both keys are spoiled so either row's lookup misses.
  ctp::SetText(action.OrderSysID, "999999");
  ctp::SetText(action.OrderRef, "999");
  events = Exchange(spi_, [&] { return api_->ReqOrderAction(&action, 33); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspOrderAction"});
  EXPECT_EQ(events[0].info->ErrorID, SimError::OrderNotFound);

  // A modify is refused as a bad field; at(0) makes an empty result fail the test instead of
  // reading past the end.
  action.ActionFlag = ctp::ActionFlag::Modify;
  events = Exchange(spi_, [&] { return api_->ReqOrderAction(&action, 34); });
  EXPECT_EQ(events.at(0).info->ErrorID, SimError::BadOrderField);
}

INSTANTIATE_TEST_SUITE_P(Keys, CancelTest,
                         ::testing::Values(CancelCase{"ByExchangeAndOrderSysID", true},
                                           CancelCase{"ByFrontSessionAndOrderRef", false}),
                         testing_support::CaseName());

TEST_F(SimCounterTest, AClosePendingHoldsItsPosition) {
  Login(*api_, spi_);
  const std::string open = InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 2, "1"));
  FillAndWait(open, 2);
  // The resting close of 2 holds both lots bought, so a further close of 1 is refused though
  // nothing has yet been sold.
  InsertResting(Limit("cu1912", ctp::Direction::Sell, ctp::OffsetFlag::Close, 48000, 2, "2"));
  const std::vector<Event> events =
      Insert(Limit("cu1912", ctp::Direction::Sell, ctp::OffsetFlag::Close, 48000, 1, "3"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].info->ErrorID, SimError::CloseExceedsPosition);
}

// Open 2 lots at 100 and close 1 at a price 10 better; cu1912 trades 5 units a lot, so either
// side earns 50 on the close and, valued at that last price, 50 on the lot still open. The default
// rates of cu charge 0.00005 of the opening turnover, 2 x 100 x 5 x 0.00005 = 0.05, and nothing for
// a lot closed the day it was opened.
struct RoundTripCase {
  // side is the PosiDirection expected of the lot still open.
  const char* name;
  char openDirection;
  char closeDirection;
  double closePrice;
  char side;
};

void PrintTo(const RoundTripCase& row, std::ostream* out) { *out << row.name; }

class QueryTest : public SimCounterTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(QueryTest, AnswersFromWhatTheCounterHasSeen) {
  const RoundTripCase& row = GetParam();
  Login(*api_, spi_);
  // Open 2 at 100 and close 1 at closePrice, each filled whole, leaving two orders and two trades
  // in the counter.
  FillAndWait(InsertResting(Limit("cu1912", row.openDirection, ctp::OffsetFlag::Open, 100, 2, "1")), 2);
  FillAndWait(InsertResting(Limit("cu1912", row.closeDirection, ctp::OffsetFlag::Close, row.closePrice, 1, "2")), 1);

  CThostFtdcQryOrderField orderQuery{};
  std::vector<Event> events = Exchange(spi_, [&] { return api_->ReqQryOrder(&orderQuery, 41); });
  // Orders come back in the order made, one answer each, with only the last marked last.
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRspQryOrder", "OnRspQryOrder"}));
  EXPECT_EQ(Text(OrderOf(events[0]).OrderRef), "1");
  EXPECT_EQ(OrderOf(events[0]).OrderStatus, ctp::OrderStatus::AllTraded);
  EXPECT_FALSE(events[0].last);
  EXPECT_TRUE(events[1].last);
  EXPECT_EQ(events[1].requestId, 41);

  CThostFtdcQryTradeField tradeQuery{};
  ctp::SetText(tradeQuery.InstrumentID, "cu1912");
  events = Exchange(spi_, [&] { return api_->ReqQryTrade(&tradeQuery, 42); });
  ASSERT_EQ(events.size(), 2u);
  // The second trade is the close, at closePrice.
  EXPECT_EQ(events[1].Get<CThostFtdcTradeField>().Price, row.closePrice);

  CThostFtdcQryInvestorPositionField positionQuery{};
  ctp::SetText(positionQuery.InvestorID, "u1");
  events = Exchange(spi_, [&] { return api_->ReqQryInvestorPosition(&positionQuery, 43); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryInvestorPosition"});
  const auto& position = events[0].Get<CThostFtdcInvestorPositionField>();
  EXPECT_EQ(position.PosiDirection, row.side);
  EXPECT_EQ(Text(position.ExchangeID), "SHFE") << "the position keeps its trades' exchange";
  EXPECT_EQ(position.Position, 1);
  EXPECT_EQ(position.TodayPosition, 1);
  EXPECT_EQ(position.OpenVolume, 2);
  EXPECT_EQ(position.CloseVolume, 1);
  // PositionCost is the lot still held at its opening price: 1 x 100 x 5 = 500.
  EXPECT_DOUBLE_EQ(position.PositionCost, 500);
  EXPECT_DOUBLE_EQ(position.CloseProfit, 50);
  EXPECT_DOUBLE_EQ(position.PositionProfit, 50);
  EXPECT_TRUE(events[0].last);

  CThostFtdcQryTradingAccountField accountQuery{};
  events = Exchange(spi_, [&] { return api_->ReqQryTradingAccount(&accountQuery, 44); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryTradingAccount"});
  const auto& account = events[0].Get<CThostFtdcTradingAccountField>();
  EXPECT_EQ(Text(account.AccountID), "u1");
  // Traced: 1000000 + 50 close profit + 50 position profit - 0.05 commission = 1000099.95, and
  // available equals balance.
  EXPECT_DOUBLE_EQ(account.PreBalance, 1000000);
  EXPECT_DOUBLE_EQ(account.CloseProfit, 50);
  EXPECT_DOUBLE_EQ(account.PositionProfit, 50);
  EXPECT_DOUBLE_EQ(account.Commission, 0.05);
  EXPECT_DOUBLE_EQ(account.Balance, 1000099.95);
  EXPECT_DOUBLE_EQ(account.Available, 1000099.95);
  EXPECT_TRUE(events[0].last);

  // An instrument this user does not hold gives one answer without a record, still marked last.
  ctp::SetText(positionQuery.InstrumentID, "rb2001");
  events = Exchange(spi_, [&] { return api_->ReqQryInvestorPosition(&positionQuery, 45); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].HasRecord());
  EXPECT_TRUE(events[0].last);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, QueryTest,
    ::testing::Values(RoundTripCase{"Long", ctp::Direction::Buy, ctp::Direction::Sell, 110, ctp::PosiDirection::Long},
                      RoundTripCase{"Short", ctp::Direction::Sell, ctp::Direction::Buy, 90, ctp::PosiDirection::Short}),
    testing_support::CaseName());

// The position details are the opening trades still held: cu1912 bought 2 at 100 and then 3 at 104,
// and 3 sold to close at 110, which takes the older trade whole and 1 of the newer (5 units a lot);
// rb2001 sold 1 at 3600 to open. Valued at the last prices 110 and 3600.
TEST_F(SimCounterTest, PositionDetailsAreTheOpeningTradesLeftAfterTheCloses) {
  Login(*api_, spi_);
  // Inserts, fills the order's whole volume and returns the trade id from the fill's second event,
  // the trade.
  const auto filled = [&](CThostFtdcInputOrderField order) {
    const std::vector<Event> events = FillAndWait(InsertResting(order), order.VolumeTotalOriginal);
    return std::string(Text(events.at(1).Get<CThostFtdcTradeField>().TradeID));
  };
  filled(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 100, 2, "1"));
  const std::string newer = filled(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 104, 3, "2"));
  // CloseToday 3 takes the older 2 lots first and then 1 of the newer 3, so only the newer trade
  // is left, with 2 lots.
  filled(Limit("cu1912", ctp::Direction::Sell, ctp::OffsetFlag::CloseToday, 110, 3, "3"));
  const std::string sold = filled(Limit("rb2001", ctp::Direction::Sell, ctp::OffsetFlag::Open, 3600, 1, "4"));

  CThostFtdcQryInvestorPositionDetailField query{};
  ctp::SetText(query.BrokerID, kBroker);
  ctp::SetText(query.InvestorID, "u1");
  std::vector<Event> events = Exchange(spi_, [&] { return api_->ReqQryInvestorPositionDetail(&query, 46); });
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRspQryInvestorPositionDetail", "OnRspQryInvestorPositionDetail"}));
  EXPECT_FALSE(events[0].last);
  EXPECT_TRUE(events[1].last);
  EXPECT_EQ(events[1].requestId, 46);
  // Traced: CloseAmount = 110 x 1 lot x 5 = 550, and PositionProfitByTrade = (110 - 104) x 2 lots
  // x 5 = 60; the older trade, fully closed, does not appear.
  const auto& held = events[0].Get<CThostFtdcInvestorPositionDetailField>();
  EXPECT_EQ(Text(held.InstrumentID), "cu1912");
  EXPECT_EQ(Text(held.ExchangeID), "SHFE");
  EXPECT_EQ(Text(held.TradeID), newer);
  EXPECT_EQ(held.Direction, ctp::Direction::Buy);
  EXPECT_EQ(Text(held.OpenDate), "20191216");
  EXPECT_EQ(held.Volume, 2);
  EXPECT_DOUBLE_EQ(held.OpenPrice, 104);
  EXPECT_EQ(held.CloseVolume, 1);
  EXPECT_DOUBLE_EQ(held.CloseAmount, 110 * 1 * 5);
  EXPECT_DOUBLE_EQ(held.PositionProfitByTrade, (110 - 104) * 2 * 5);
  const auto& shortOne = events[1].Get<CThostFtdcInvestorPositionDetailField>();
  EXPECT_EQ(Text(shortOne.TradeID), sold);
  EXPECT_EQ(shortOne.Direction, ctp::Direction::Sell);
  EXPECT_EQ(shortOne.Volume, 1);
  // The short is valued at 3600, the same as its opening price, hence 0.
  EXPECT_DOUBLE_EQ(shortOne.PositionProfitByTrade, 0);

  // Asked for one instrument, and for a user who holds nothing.
  ctp::SetText(query.InstrumentID, "rb2001");
  events = Exchange(spi_, [&] { return api_->ReqQryInvestorPositionDetail(&query, 47); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Text(events[0].Get<CThostFtdcInvestorPositionDetailField>().TradeID), sold);
  // u2 holds nothing, so the answer has no record; the instrument filter is still set to rb2001.
  ctp::SetText(query.InvestorID, "u2");
  events = Exchange(spi_, [&] { return api_->ReqQryInvestorPositionDetail(&query, 48); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].HasRecord());
}

TEST_F(SimCounterTest, ALaterConnectionSeesEarlierOrdersAndGetsTheNextFreeReference) {
  Login(*api_, spi_);
  InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "1"));
  InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "7"));
  // The first connection is released; its orders stay with the counter.
  api_.reset();

  RecordingSpi laterSpi;
  ApiPtr later = Connect(laterSpi);
  const std::vector<Event> login = Login(*later, laterSpi);
  ASSERT_EQ(login.size(), 1u);
  // The later login gets session 2 and MaxOrderRef 8, one past the highest reference used, 7, not
  // past the count of orders.
  EXPECT_EQ(login[0].Get<CThostFtdcRspUserLoginField>().SessionID, 2);
  EXPECT_EQ(Text(login[0].Get<CThostFtdcRspUserLoginField>().MaxOrderRef), "8");

  // The counter fills in an empty OrderRef with the next free reference, 8.
  CThostFtdcInputOrderField unnumbered = Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "");
  std::vector<Event> events = Exchange(laterSpi, [&] { return later->ReqOrderInsert(&unnumbered, 1); });
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Text(OrderOf(events[1]).OrderRef), "8");

  CThostFtdcQryOrderField query{};
  events = Exchange(laterSpi, [&] { return later->ReqQryOrder(&query, 2); });
  // The query lists all three orders across sessions, the first from session 1 and the new one
  // from session 2.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(OrderOf(events[0]).SessionID, 1);
  EXPECT_EQ(OrderOf(events[2]).SessionID, 2);
}

TEST_F(SimCounterTest, ADroppedFrontLosesWhatIsAskedAndComesBackUnderANewSession) {
  Login(*api_, spi_);
  const std::string sysId = InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 2, "1"));
  spi_.Clear();
  // The drop tells the connected callback object once, with the reason in number.
  sim_->DropFronts();
  ASSERT_TRUE(Control().WaitUntilDrained());
  ASSERT_EQ(spi_.Names(), std::vector<std::string>{"OnFrontDisconnected"});
  EXPECT_EQ(spi_.Events()[0].number, 0x1001);

  // While the front is down nothing is answered and no return arrives; a second drop tells nothing.
  CThostFtdcQryOrderField query{};
  // While down, a query call returns 0 yet gets no answer, and a fill is still taken but sends no
  // return.
  EXPECT_TRUE(Exchange(spi_, [&] { return api_->ReqQryOrder(&query, 3); }).empty());
  EXPECT_TRUE(FillAndWait(sysId, 1).empty());
  sim_->DropFronts();
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_TRUE(spi_.Events().empty());

  // Restoring reconnects, and the connection must log in again; it then gets session 2 and
  // MaxOrderRef 2, one past the only reference used.
  sim_->RestoreFronts();
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(spi_.Names(), std::vector<std::string>{"OnFrontConnected"});
  EXPECT_EQ(Exchange(spi_, [&] { return api_->ReqQryOrder(&query, 4); })[0].info->ErrorID, SimError::NotLoggedIn)
      << "the connection logs in again";
  const std::vector<Event> login = Login(*api_, spi_);
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].info->ErrorID, 0);
  EXPECT_EQ(login[0].Get<CThostFtdcRspUserLoginField>().SessionID, 2);
  EXPECT_EQ(Text(login[0].Get<CThostFtdcRspUserLoginField>().MaxOrderRef), "2");
  const std::vector<Event> orders = Exchange(spi_, [&] { return api_->ReqQryOrder(&query, 5); });
  ASSERT_EQ(orders.size(), 1u);
  // The order still belongs to session 1 and shows the fill taken while the front was down.
  EXPECT_EQ(OrderOf(orders[0]).VolumeTraded, 1) << "the fill made while the front was down";
  EXPECT_EQ(OrderOf(orders[0]).SessionID, 1);
}

// A drop cued for the next login falls where its cue says, once; the request's answers, when it
// has them, come before or after the drop's news.
TEST_F(SimCounterTest, ACuedDropFallsWhereItsCueSaysOnce) {
  struct Case {
    vendor::DropCue cue;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {vendor::DropCue::Unanswered, {"OnFrontDisconnected"}},
      {vendor::DropCue::AnsweredAfterDrop, {"OnFrontDisconnected", "OnRspUserLogin"}},
      {vendor::DropCue::AnsweredBeforeDrop, {"OnRspUserLogin", "OnFrontDisconnected"}},
  };
  for (const Case& c : cases) {
    // Each cue, once it falls, raises CuedDrops by one.
    const int cuedBefore = sim_->CuedDrops();
    sim_->DropFrontsAtNext(CallKind::ReqUserLogin, c.cue);
    // Login returns whatever arrived, so the names show where the drop fell against the answer; in
    // the unanswered case no answer arrives at all.
    const std::vector<Event> told = Login(*api_, spi_);
    std::vector<std::string> names;
    for (const Event& event : told) names.push_back(event.name);
    EXPECT_EQ(names, c.told);
    for (const Event& event : told) {
      if (event.name == "OnRspUserLogin") {
        EXPECT_EQ(event.info->ErrorID, 0) << "the counter took the login";
      }
    }
    EXPECT_EQ(sim_->CuedDrops(), cuedBefore + 1);
    CThostFtdcQryOrderField query{};
    EXPECT_TRUE(Exchange(spi_, [&] { return api_->ReqQryOrder(&query, 3); }).empty()) << "the front is down";

    spi_.Clear();
    sim_->RestoreFronts();
    ASSERT_TRUE(Control().WaitUntilDrained());
    const std::vector<Event> again = Login(*api_, spi_);
    ASSERT_EQ(again.size(), 1u) << "the cue held once";
    EXPECT_EQ(again[0].info->ErrorID, 0);
    // A drop and restore end the session, so the next pass's login is a first login rather than an
    // AlreadyLoggedIn.
    sim_->DropFronts();
    sim_->RestoreFronts();
    ASSERT_TRUE(Control().WaitUntilDrained());
  }
}

// A request marked to return late comes back to its caller only after what the counter sent for
// it was delivered: here the login's answer and the cued drop.
TEST_F(SimCounterTest, ALateReturnComesAfterTheRequestsAnswersAndItsDrop) {
  // The next login call returns only after its deliveries, so the names are checked straight after
  // the call with no wait for the counter to drain.
  Control().ReturnAfterAnswersAtNext(CallKind::ReqUserLogin);
  sim_->DropFrontsAtNext(CallKind::ReqUserLogin, vendor::DropCue::AnsweredBeforeDrop);
  spi_.Clear();
  CThostFtdcReqUserLoginField login = LoginRecord("u1");
  ASSERT_EQ(api_->ReqUserLogin(&login, 1), 0);
  EXPECT_EQ(spi_.Names(), (std::vector<std::string>{"OnRspUserLogin", "OnFrontDisconnected"}));
}

TEST_F(SimCounterTest, ReturnsGoToEveryConnectionOfTheOrdersUser) {
  RecordingSpi sameUserSpi;
  RecordingSpi otherUserSpi;
  ApiPtr sameUser = Connect(sameUserSpi);
  ApiPtr otherUser = Connect(otherUserSpi);
  Login(*api_, spi_);
  Login(*sameUser, sameUserSpi);
  Login(*otherUser, otherUserSpi, "u2");
  // Only the two other connections are cleared here; spi_ is cleared by InsertResting and
  // FillAndWait.
  sameUserSpi.Clear();
  otherUserSpi.Clear();

  const std::string sysId = InsertResting(Limit("cu1912", ctp::Direction::Buy, ctp::OffsetFlag::Open, 47000, 1, "1"));
  FillAndWait(sysId, 1);
  // The same user's second connection gets the insert's two reports plus the fill's report and
  // trade, 4 in all, while u2's connection gets none.
  EXPECT_EQ(sameUserSpi.Names(), (std::vector<std::string>{"OnRtnOrder", "OnRtnOrder", "OnRtnOrder", "OnRtnTrade"}));
  EXPECT_TRUE(otherUserSpi.Events().empty());
}

// Every request the counter does not handle itself is answered once, so no query waits forever.
struct OtherRequestCase {
  const char* name;
  std::function<int(CThostFtdcTraderApi&)> call;
  const char* answer;
  bool query;
  bool echoes;  // the answer carries the request's own record type
};

void PrintTo(const OtherRequestCase& row, std::ostream* out) { *out << row.name; }

// The bank side answers these itself (BankSideTest).
bool IsBankKind(CallKind kind) {
  return kind == CallKind::ReqQryContractBank || kind == CallKind::ReqFromBankToFutureByFuture ||
         kind == CallKind::ReqFromFutureToBankByFuture || kind == CallKind::ReqQueryBankAccountMoneyByFuture ||
         kind == CallKind::ReqQryTransferSerial || kind == CallKind::ReqQryNotice || kind == CallKind::ReqQryTradingNotice;
}

std::vector<OtherRequestCase> OtherRequests() {
  std::vector<OtherRequestCase> cases;
// Runs once per request in the list and keeps those with no test of their own here or in the
// bank-side test. Each case sends a zeroed record of the request's type with request id 61, and
// echoes is true when that type equals the answer callback's record type.
#define CTP_TEST_OTHER_REQUEST(name, record, answer, query)                                                      \
  if (CallKind::name != CallKind::ReqUserLogin && CallKind::name != CallKind::ReqUserLogout &&                   \
      CallKind::name != CallKind::ReqOrderInsert && CallKind::name != CallKind::ReqOrderAction &&                \
      CallKind::name != CallKind::ReqExecOrderInsert && CallKind::name != CallKind::ReqExecOrderAction &&        \
      CallKind::name != CallKind::ReqQryExecOrder &&                                                             \
      CallKind::name != CallKind::ReqQryOrder && CallKind::name != CallKind::ReqQryTrade &&                      \
      CallKind::name != CallKind::ReqQryInvestorPosition && CallKind::name != CallKind::ReqQryTradingAccount &&   \
      CallKind::name != CallKind::ReqUserPasswordUpdate &&                                                       \
      CallKind::name != CallKind::ReqTradingAccountPasswordUpdate &&                                             \
      CallKind::name != CallKind::ReqQrySettlementInfo && !IsBankKind(CallKind::name)) {                         \
    cases.push_back({#name,                                                                                      \
                     [](CThostFtdcTraderApi& api) {                                                              \
                       record request{};                                                                         \
                       return api.name(&request, 61);                                                            \
                     },                                                                                          \
                     #answer, query,                                                                             \
                     std::is_same_v<record, AnswerTraits<decltype(&CThostFtdcTraderSpi::answer)>::RecordType>}); \
  }
  CTP_TRADER_REQUESTS(CTP_TEST_OTHER_REQUEST)
#undef CTP_TEST_OTHER_REQUEST
  return cases;
}

class OtherRequestTest : public SimCounterTest, public ::testing::WithParamInterface<OtherRequestCase> {};

TEST_P(OtherRequestTest, IsAnsweredOnce) {
  const OtherRequestCase& row = GetParam();
  Login(*api_, spi_);
  const std::vector<Event> events = Exchange(spi_, [&] { return row.call(*api_); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{row.answer});
  EXPECT_EQ(events[0].requestId, 61);
  EXPECT_TRUE(events[0].last);
  // A query answers with no record and no error info; any other request answers NotSupported,
  // echoing its record only when the answer's record type is the request's.
  if (row.query) {
    EXPECT_FALSE(events[0].HasRecord());
    EXPECT_FALSE(events[0].info.has_value());
  } else {
    EXPECT_EQ(events[0].info->ErrorID, SimError::NotSupported);
    EXPECT_EQ(events[0].HasRecord(), row.echoes);
  }
}

// A password change needs the current password (a changed one, else the one of this login) and
// holds for the next login; the answer carries neither password.
TEST_F(SimCounterTest, PasswordChangesHoldForTheNextLogin) {
  Login(*api_, spi_);
  const auto change = [&](const char* oldPassword, const char* newPassword) {
    CThostFtdcUserPasswordUpdateField update{};
    ctp::SetText(update.BrokerID, kBroker);
    ctp::SetText(update.UserID, "u1");
    ctp::SetText(update.OldPassword, oldPassword);
    ctp::SetText(update.NewPassword, newPassword);
    const auto events = Exchange(spi_, [&] { return api_->ReqUserPasswordUpdate(&update, 81); });
    EXPECT_EQ(NamesOf(events), std::vector<std::string>{"OnRspUserPasswordUpdate"});
    EXPECT_EQ(Text(events[0].Get<CThostFtdcUserPasswordUpdateField>().NewPassword), "");
    return events[0].info->ErrorID;
  };
  // Traced: a wrong old password is refused, an empty new one is a bad field, the third change is
  // taken, and the fourth fails because the current password is now next.
  EXPECT_EQ(change("wrong", "next"), SimError::WrongPassword);
  EXPECT_EQ(change("secret", ""), SimError::BadOrderField);
  EXPECT_EQ(change("secret", "next"), 0);
  EXPECT_EQ(change("secret", "again"), SimError::WrongPassword) << "the old one no longer counts";

  RecordingSpi otherSpi;
  ApiPtr other = Connect(otherSpi);
  // A new connection with the default password is refused, while the changed password logs in.
  EXPECT_EQ(Login(*other, otherSpi)[0].info->ErrorID, SimError::InvalidLogin);
  CThostFtdcReqUserLoginField login = LoginRecord("u1", "next");
  const auto events = Exchange(otherSpi, [&] { return other->ReqUserLogin(&login, 2); });
  EXPECT_EQ(events[0].info->ErrorID, 0);
}

// The statement of the day or month asked for comes in records of 256 bytes, CRLF lines.
TEST_F(SimCounterTest, SettlementStatementComesInPieces) {
  Login(*api_, spi_);
  // One period of eight digits and one of six; each must come as at least two pieces numbered from
  // 1, with only the last piece marked last.
  for (const char* period : {"20240615", "202406"}) {
    CThostFtdcQrySettlementInfoField query{};
    ctp::SetText(query.BrokerID, kBroker);
    ctp::SetText(query.InvestorID, "u1");
    ctp::SetText(query.TradingDay, period);
    const auto events = Exchange(spi_, [&] { return api_->ReqQrySettlementInfo(&query, 91); });
    ASSERT_GE(events.size(), 2u) << period;
    std::string text;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const auto& piece = events[i].Get<CThostFtdcSettlementInfoField>();
      EXPECT_EQ(piece.SequenceNo, static_cast<int>(i) + 1);
      EXPECT_EQ(events[i].last, i + 1 == events.size());
      EXPECT_LE(Text(piece.Content).size(), 256u);
      text += Text(piece.Content);
    }
    // The joined text must hold the period's own line ending in CRLF, and must itself end in CRLF.
    EXPECT_NE(text.find(std::string("结算期间: ") + period + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  }
}

// The bank side: one contract bank; transfers check both passwords, move money between the bank
// and the account's available funds and leave serials; the notices are HTML.
TEST_F(SimCounterTest, BankTransfersMoveTheAccountsMoneyAndLeaveSerials) {
  Login(*api_, spi_);
  auto events = Exchange(spi_, [&] {
    CThostFtdcQryContractBankField query{};
    return api_->ReqQryContractBank(&query, 50);
  });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryContractBank"});
  EXPECT_EQ(Text(events[0].Get<CThostFtdcContractBankField>().BankName), "模拟银行");

  // The trade code is chosen by direction, into the account or out of it, and the account password
  // is the login's; the cases vary the bank password and the amount.
  const auto transfer = [&](bool intoAccount, const char* bankPassword, double amount) {
    CThostFtdcReqTransferField request{};
    ctp::SetText(request.TradeCode, intoAccount ? "202001" : "202002");
    ctp::SetText(request.BankID, "1");
    ctp::SetText(request.BankPassWord, bankPassword);
    ctp::SetText(request.Password, "secret");
    request.TradeAmount = amount;
    request.RequestID = 51;
    return Exchange(spi_, [&] {
      return intoAccount ? api_->ReqFromBankToFutureByFuture(&request, 51) : api_->ReqFromFutureToBankByFuture(&request, 51);
    });
  };
  const auto available = [&] {
    CThostFtdcQryTradingAccountField query{};
    const auto answer = Exchange(spi_, [&] { return api_->ReqQryTradingAccount(&query, 52); });
    return answer[0].Get<CThostFtdcTradingAccountField>().Available;
  };
  // 3000 in raises available from 1000000 to 1003000.
  events = transfer(true, "bank-pw", 3000);
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRtnFromBankToFutureByFuture"});
  EXPECT_EQ(events[0].Get<CThostFtdcRspTransferField>().TradeAmount, 3000);
  EXPECT_EQ(Text(events[0].Get<CThostFtdcRspTransferField>().BankPassWord), "") << "no password comes back";
  EXPECT_EQ(available(), 1003000.0);
  // One cent over the available 1003000 is refused with an answer and an error return; the message
  // is checked on the answer here and on the error return in the next case.
  events = transfer(false, "bank-pw", 1003000.01);
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRspFromFutureToBankByFuture", "OnErrRtnFutureToBankByFuture"}));
  EXPECT_EQ(Text(events[0].info->ErrorMsg), "可转资金不足");
  events = transfer(false, "wrong", 10);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Text(events[1].info->ErrorMsg), "银行密码错误");
  // 1000 out brings available to 1002000.
  events = transfer(false, "bank-pw", 1000);
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRtnFromFutureToBankByFuture"});
  EXPECT_EQ(available(), 1002000.0);

  events = Exchange(spi_, [&] {
    CThostFtdcReqQueryAccountField query{};
    ctp::SetText(query.BankID, "1");
    ctp::SetText(query.BankPassWord, "bank-pw");
    ctp::SetText(query.Password, "secret");
    query.RequestID = 53;
    return api_->ReqQueryBankAccountMoneyByFuture(&query, 53);
  });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRtnQueryBankBalanceByFuture"});
  // 498000 fits a bank balance of 500000, less the 3000 moved in, plus the 1000 moved back.
  EXPECT_EQ(events[0].Get<CThostFtdcNotifyQueryAccountField>().BankUseAmount, 498000.0);
  EXPECT_EQ(events[0].Get<CThostFtdcNotifyQueryAccountField>().RequestID, 53);

  events = Exchange(spi_, [&] {
    CThostFtdcQryTransferSerialField query{};
    return api_->ReqQryTransferSerial(&query, 54);
  });
  // Two serials, one per transfer taken, in the order made; the refused transfers leave none.
  ASSERT_EQ(NamesOf(events), (std::vector<std::string>{"OnRspQryTransferSerial", "OnRspQryTransferSerial"}));
  EXPECT_EQ(Text(events[0].Get<CThostFtdcTransferSerialField>().TradeCode), "202001");
  EXPECT_EQ(Text(events[1].Get<CThostFtdcTransferSerialField>().TradeCode), "202002");
  EXPECT_TRUE(events[1].last);

  events = Exchange(spi_, [&] {
    CThostFtdcQryNoticeField query{};
    return api_->ReqQryNotice(&query, 55);
  });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryNotice"});
  // Only an HTML tag is looked for in the notice content.
  EXPECT_NE(Text(events[0].Get<CThostFtdcNoticeField>().Content).find("<b>"), std::string_view::npos);
}

// The two commission-rate queries answer from the counter's table: the instrument's own row, else
// its product's, else an answer without a record.
TEST_F(SimCounterTest, AnswersCommissionRatesFromItsTable) {
  Login(*api_, spi_);
  CThostFtdcInstrumentCommissionRateField own{};
  ctp::SetText(own.InstrumentID, "rb2001");
  own.CloseTodayRatioByVolume = 4.5;
  CThostFtdcInstrumentCommissionRateField product{};
  ctp::SetText(product.InstrumentID, "rb");
  product.OpenRatioByMoney = 0.0001;
  // Replaces the counter's rate table with two rows: one for the product rb and one for the
  // instrument rb2001.
  ctp::SetSimCommissionRates({product, own});
  struct Row {
    const char* asked;
    bool answered;
    double openByMoney;
    double closeTodayByVolume;
  };
  // Traced: rb2001 takes its own row (4.5 a lot to close today, nothing by money to open); rb2005
  // has no row and takes the rb row (0.0001); cu1912 has no row in the replaced table and gets no
  // record. An answer from the product row still carries the instrument asked.
  for (const Row& row : {Row{"rb2001", true, 0, 4.5}, Row{"rb2005", true, 0.0001, 0}, Row{"cu1912", false, 0, 0}}) {
    CThostFtdcQryInstrumentCommissionRateField query{};
    ctp::SetText(query.InstrumentID, row.asked);
    const auto events = Exchange(spi_, [&] { return api_->ReqQryInstrumentCommissionRate(&query, 71); });
    ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryInstrumentCommissionRate"}) << row.asked;
    ASSERT_EQ(events[0].HasRecord(), row.answered) << row.asked;
    if (!row.answered) continue;
    const auto& rate = events[0].Get<CThostFtdcInstrumentCommissionRateField>();
    EXPECT_EQ(Text(rate.InstrumentID), row.asked);
    EXPECT_EQ(rate.OpenRatioByMoney, row.openByMoney);
    EXPECT_EQ(rate.CloseTodayRatioByVolume, row.closeTodayByVolume);
  }
  // Restores the default table; the option query then answers from it, with 5 a lot to strike for
  // the option asked.
  ctp::ResetSimRates();
  CThostFtdcQryOptionInstrCommRateField optionQuery{};
  ctp::SetText(optionQuery.InstrumentID, "cu1912C48000");
  const auto events = Exchange(spi_, [&] { return api_->ReqQryOptionInstrCommRate(&optionQuery, 72); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryOptionInstrCommRate"});
  ASSERT_TRUE(events[0].HasRecord());
  EXPECT_EQ(events[0].Get<CThostFtdcOptionInstrCommRateField>().StrikeRatioByVolume, 5);
}

// Each fill is charged from the counter's rate table and taken from the account's money, on its
// funds answer and its statement alike. The rates of cu: 0.0001 of the turnover to open, 2 a lot to
// close, 0.0003 of the turnover to close a lot opened the same day; of the options of m: 4 a lot to
// open, 7 to close, 1 to close the same day (the futures rows of m, 1.5 a lot, are not theirs).
// Opened 4 lots, 3 closed the same day; worked by hand:
//   cu long:  4 x 48000 x 5 x 0.0001 = 96,  3 x 48100 x 5 x 0.0003 = 216.45; profit 1500 + 500
//   cu short: 96,                           3 x 47900 x 5 x 0.0003 = 215.55; profit 1500 + 500
//   m option: 4 x 4 = 16,                   3 x 1 = 3;                       profit 300 + 100
struct ChargeCase {
  const char* name;
  const char* instrument;
  const char* exchange;
  char openDirection;
  double openPrice;
  double closePrice;
  double commission;
  double balance;  // 1000000 with the profits, less the commission
};

void PrintTo(const ChargeCase& row, std::ostream* out) { *out << row.name; }

class ChargeTest : public SimCounterTest, public ::testing::WithParamInterface<ChargeCase> {
 protected:
  // Restores the default rate table before the base teardown, so the rows this test sets do not
  // carry into later tests.
  void TearDown() override {
    ctp::ResetSimRates();
    SimCounterTest::TearDown();
  }
};

TEST_P(ChargeTest, EachFillIsChargedFromTheRateTable) {
  const ChargeCase& row = GetParam();
  using Futures = CThostFtdcInstrumentCommissionRateField;
  // Against the rates above, each row's six numbers read open, close and close today, each by
  // money and then by volume.
  ctp::SetSimCommissionRates({ctp::SimRateRow<Futures>("cu", 0.0001, 0, 0, 2, 0.0003, 0),
                              ctp::SimRateRow<Futures>("m", 0, 1.5, 0, 1.5, 0, 1.5)});
  ctp::SetSimOptionCommissionRates({ctp::SimRateRow<CThostFtdcOptionInstrCommRateField>("m", 0, 4, 0, 7, 0, 1)});
  Login(*api_, spi_);
  // The close goes the other way from the open: a long opens with a buy and closes with a sell.
  const char closeDirection = row.openDirection == ctp::Direction::Buy ? ctp::Direction::Sell : ctp::Direction::Buy;
  FillAndWait(InsertResting(Limit(row.instrument, row.openDirection, ctp::OffsetFlag::Open, row.openPrice, 4, "1")), 4,
              row.exchange);
  // Closes 3 of the 4 lots opened, on the same day, so the close-today rates apply.
  FillAndWait(InsertResting(Limit(row.instrument, closeDirection, ctp::OffsetFlag::Close, row.closePrice, 3, "2")), 3,
              row.exchange);

  CThostFtdcQryTradingAccountField query{};
  const auto events = Exchange(spi_, [&] { return api_->ReqQryTradingAccount(&query, 81); });
  ASSERT_EQ(NamesOf(events), std::vector<std::string>{"OnRspQryTradingAccount"});
  const auto& account = events[0].Get<CThostFtdcTradingAccountField>();
  EXPECT_DOUBLE_EQ(account.Commission, row.commission);
  EXPECT_DOUBLE_EQ(account.Balance, row.balance);
  EXPECT_DOUBLE_EQ(account.Available, row.balance);

  CThostFtdcQrySettlementInfoField statement{};
  ctp::SetText(statement.InvestorID, "u1");
  ctp::SetText(statement.TradingDay, sim_->settings().tradingDay);
  std::string text;
  for (const Event& piece : Exchange(spi_, [&] { return api_->ReqQrySettlementInfo(&statement, 82); })) {
    text += Text(piece.Get<CThostFtdcSettlementInfoField>().Content);
  }
  // The statement's commission and closing balance lines carry the same two figures as the funds
  // answer, formatted to two decimals.
  char expected[80];
  std::snprintf(expected, sizeof expected, "手续费: %.2f\r\n期末结存: %.2f\r\n", row.commission, row.balance);
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// Balances traced: CuLong 1000000 + 1500 + 500 - 312.45 = 1001687.55; CuShort 1000000 + 2000 -
// 311.55 = 1001688.45; MOption 1000000 + 300 + 100 - 19 = 1000381.
INSTANTIATE_TEST_SUITE_P(
    Fills, ChargeTest,
    ::testing::Values(ChargeCase{"CuLong", "cu1912", "SHFE", ctp::Direction::Buy, 48000, 48100, 312.45, 1001687.55},
                      ChargeCase{"CuShort", "cu1912", "SHFE", ctp::Direction::Sell, 48000, 47900, 311.55, 1001688.45},
                      ChargeCase{"MOption", "m2001-C-2800", "DCE", ctp::Direction::Buy, 120, 130, 19, 1000381}),
    testing_support::CaseName());

// OtherRequests runs when the suite is instantiated, so the rows are fixed by the request list
// before any test starts.
INSTANTIATE_TEST_SUITE_P(Requests, OtherRequestTest, ::testing::ValuesIn(OtherRequests()), testing_support::CaseName());

}  // namespace
}  // namespace ctp_test
