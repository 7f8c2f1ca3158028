// Orders and logins through TradeCore to a trader object and back to the registered windows.
#include <algorithm>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport/FakeTrader.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "Win32/FixedText.h"

namespace {

class OrderFlowTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
    trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    tradecore::SetSessionState(true, true);
    Order_iAddClientOrderWnd(windows.Make(), nullptr);
  }

  // The futures sender's steps, from the order local id to the request.
  CThostFtdcInputOrderFieldEx SendOrder() {
    char localId[19] = {};
    Order_GetOrderLocalID(Order_GetTradeApi()->m_nCounterType, localId, sizeof localId);
    CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
    Order_AddToOrderList(order);
    Order_AddToListCtrl(order);
    EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
    return order;
  }

  testing_support::ManualClock clock;
  FakeTrader* trader = nullptr;  // owned by TradeCore
};

TEST_F(OrderFlowTest, AnOrderComesBackAsOrderAndTradeReturnsWithItsLocalId) {
  trader->fillOrders = true;
  const CThostFtdcInputOrderFieldEx sent = SendOrder();
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  EXPECT_EQ(trader->insertedOrders[0].RequestID, sent.RequestID);

  const auto messages = windows.Take(4);
  // The position query that follows the trade may have been answered already.
  ASSERT_GE(messages.size(), 4u);
  for (std::size_t i = 4; i < messages.size(); ++i) EXPECT_EQ(messages[i].number, WM_POSITIONFINISHED);
  // Listed before the counter answers: a copy of the request, without the password.
  EXPECT_EQ(messages[0].number, WM_ORDERINSERTREQ);
  EXPECT_EQ(messages[1].number, WM_ORDERRTN);
  EXPECT_EQ(messages[2].number, WM_ORDERRTN);
  EXPECT_EQ(messages[3].number, WM_TRADERTN);
  const auto* listed = reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(messages[0].lParam);
  EXPECT_STREQ(listed->OrderLocalID, sent.OrderLocalID);
  EXPECT_STREQ(listed->Password, "");
  const auto* accepted = reinterpret_cast<const CThostFtdcOrderFieldEx*>(messages[1].lParam);
  const auto* traded = reinterpret_cast<const CThostFtdcOrderFieldEx*>(messages[2].lParam);
  const auto* trade = reinterpret_cast<const CThostFtdcTradeFieldEx*>(messages[3].lParam);
  EXPECT_STREQ(accepted->OrderLocalID, sent.OrderLocalID);
  EXPECT_EQ(accepted->OrderStatus, '3');
  EXPECT_STREQ(traded->OrderLocalID, sent.OrderLocalID);
  EXPECT_EQ(traded->OrderStatus, '0');
  // Fields the counter's return does not carry come from the order TradeCore kept.
  EXPECT_STREQ(traded->InsertDate, "20191216");
  EXPECT_STREQ(traded->InsertTime, "09:30:05");
  EXPECT_STREQ(traded->CombOffsetFlag, "0");
  // The trade carries only the exchange's order id; TradeCore finds the local id by it.
  EXPECT_STREQ(trade->OrderLocalID, sent.OrderLocalID);
  EXPECT_EQ(trade->Volume, 2);
  for (const auto& message : messages) TestWindows::Receive(message);

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '0');
  std::vector<CThostFtdcTradeFieldEx> trades;
  Order_GetTradeList(trades);
  ASSERT_EQ(trades.size(), 1u);
  EXPECT_STREQ(trades[0].OrderLocalID, sent.OrderLocalID);
}

TEST_F(OrderFlowTest, ReturnsGetTheInstrumentFieldsTheCounterLeavesOut) {
  CThostFtdcInstrumentFieldEx option{};
  std::snprintf(option.InstrumentID, sizeof option.InstrumentID, "%s", "IO2001-C-3000");
  std::snprintf(option.ExchangeID, sizeof option.ExchangeID, "%s", "CFFEX");
  std::snprintf(option.ProductID, sizeof option.ProductID, "%s", "IO");
  option.ProductClass = '2';
  option.StrikePrice = 3000;
  option.OptionsType = 'C';
  CThostFtdcOrderFieldEx order{};
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "IO2001-C-3000");
  std::snprintf(order.OrderSysID, sizeof order.OrderSysID, "%s", "  77");
  order.OrderStatus = '3';
  trader->Deliver([option, order](CThostFtdcTraderSpiEx& spi) {
    spi.OnRspQryInstrument(&option, nullptr, 1, true);
    spi.OnRtnOrder(&order);
  });
  const auto messages = windows.Take(1);
  ASSERT_EQ(messages.size(), 1u);
  const auto* posted = reinterpret_cast<const CThostFtdcOrderFieldEx*>(messages[0].lParam);
  EXPECT_STREQ(posted->ExchangeID, "CFFEX");
  EXPECT_STREQ(posted->ProductID, "IO");
  EXPECT_EQ(posted->InstrumentKind, '1');
  EXPECT_EQ(posted->OptionsType, 'C');
  EXPECT_DOUBLE_EQ(posted->StrikePrice, 3000);
  TestWindows::Receive(messages[0]);
}

TEST_F(OrderFlowTest, ATradeDeliveredTwiceIsListedAndPostedOnce) {
  CThostFtdcTradeFieldEx trade{};
  std::snprintf(trade.TradeID, sizeof trade.TradeID, "%s", "  1001");
  std::snprintf(trade.ExchangeID, sizeof trade.ExchangeID, "%s", "SHFE");
  trade.Direction = '1';
  for (int i = 0; i < 2; ++i) trader->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  trader->Drain();
  const auto messages = windows.Take(1);
  // Besides the trade, the position query that follows it may have been answered already.
  const auto tradeMessages = std::count_if(messages.begin(), messages.end(),
                                    [](const auto& message) { return message.number == WM_TRADERTN; });
  EXPECT_EQ(tradeMessages, 1);
  std::vector<CThostFtdcTradeFieldEx> trades;
  Order_GetTradeList(trades);
  EXPECT_EQ(trades.size(), 1u);
}

TEST_F(OrderFlowTest, ARefusedRequestIsReportedAndMarksTheKeptOrder) {
  trader->requestResults["ReqOrderInsert"] = -13;
  CThostFtdcInputOrderFieldEx order = MakeInputOrder("00000000000000C3");
  Order_AddToOrderList(order);
  EXPECT_EQ(Order_ReqOrderInsert(&order), -13);
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = -1;
  std::snprintf(rsp.ErrorMsg, sizeof rsp.ErrorMsg, "%s", "调用下单接口失败");
  Order_UpdateFromOrderList(order, rsp);

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '5');
  EXPECT_STREQ(orders[0].StatusMsg, "调用下单接口失败");

  tradecore::AttachTrader(nullptr);
  EXPECT_NE(Order_ReqOrderInsert(&order), 0) << "sent without a trader object";
}

TEST_F(OrderFlowTest, ATestCanForceAnAnswerAndReadTheCalls) {
  tradecore::ClearCallJournal();
  tradecore::SetAnswer("Order_ReqOrderInsert", 0);
  tradecore::SetAnswer("Order_IsLogin", 0);
  CThostFtdcInputOrderFieldEx order = MakeInputOrder("00000000000000D4");
  EXPECT_EQ(Order_IsLogin(), 0);
  EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
  EXPECT_TRUE(trader->insertedOrders.empty()) << "a forced answer does the work all the same";
  EXPECT_EQ(tradecore::CallJournal(), (std::vector<std::string>{"Order_IsLogin", "Order_ReqOrderInsert"}));
  tradecore::SetAnswer("Order_IsLogin", std::nullopt);
  EXPECT_EQ(Order_IsLogin(), 1);
}

TEST_F(OrderFlowTest, NeitherTheLogNorAWindowSeesThePassword) {
  Order_WriteLog("before");
  SendOrder();
  windows.Take(1);
  const std::string log = ReadFile("TradeCore_20191216.log");
  EXPECT_NE(log.find("ReqOrderInsert"), std::string::npos);
  EXPECT_EQ(log.find("secret-1"), std::string::npos);
}

// Logins through Order_InitialOrder.
struct LoginCase {
  const char* name;
  bool makesTrader;
  int initResult;
  bool connects;
  bool answers;
  int loginError;
  bool loggedIn;
  bool waitsInVain;
};

class LoginTest : public TradeCoreTest, public ::testing::WithParamInterface<LoginCase> {
 protected:
  testing_support::ManualClock clock;
};

TEST_P(LoginTest, LogsInOrEndsTheTraderObject) {
  const LoginCase& c = GetParam();
  FakeTrader* made = nullptr;
  tradecore::SetTraderFactory([&](int counterType) -> CThostFtdcTraderApiEx* {
    if (!c.makesTrader) return nullptr;
    made = new FakeTrader(0);
      made->initResult = c.initResult;
      made->connectOnInit = c.connects;
      made->answerLogin = c.answers;
    made->loginErrorID = c.loginError;
    return made;
  });
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 2000);
  const HWND view = windows.Make();
  Order_iAddClientOrderWnd(view, nullptr);
  auto login = std::async(std::launch::async, [] {
    return Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-secret", kCounterJz, "Z", 0);
  });
  if (c.waitsInVain) {
    // It gives up when the login wait time has passed.
    clock.AwaitWaiters(1);
    clock.Advance(Order_GetSyncWaitTimeLogin());
  }
  ASSERT_EQ(login.get(), c.loggedIn);
  // A new login tells the views to start afresh; a failed one tells them nothing.
  const auto messages = windows.Take(c.loggedIn ? 1 : 0);
  ASSERT_EQ(messages.size(), c.loggedIn ? 1u : 0u);
  if (c.loggedIn) {
    EXPECT_EQ(messages[0].window, view);
    EXPECT_EQ(messages[0].number, RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN"));
  }
  EXPECT_EQ(Order_IsLogin(), c.loggedIn ? 1 : 0);
  EXPECT_EQ(Order_GetTradeApi() != nullptr, c.loggedIn);
  EXPECT_EQ(Order_GetUserPassword(), CString(c.loggedIn ? "pw-secret" : ""));
  if (c.loggedIn) {
    const int counterType = Order_GetTradeApi()->m_nCounterType;  // a packed member: read it by value
    EXPECT_EQ(counterType, kCounterJz);
    EXPECT_TRUE(Order_IsJZCounter());
    EXPECT_EQ(made->front, "127.0.0.1:41205");
    ASSERT_EQ(made->logins.size(), 1u);
    EXPECT_STREQ(made->logins[0].BrokerID, "9999");
    EXPECT_STREQ(made->logins[0].UserID, "00012345");
    EXPECT_STREQ(made->logins[0].Password, "pw-secret");
    EXPECT_STREQ(made->logins[0].szAuthData, "pw-secret");  // what the ma counters check
    EXPECT_EQ(Order_GetUserID(), CString("00012345"));
  }
  const std::string log = ReadFile("TradeCore_20191216.log");
  EXPECT_NE(log.find("Order_InitialOrder"), std::string::npos);
  EXPECT_EQ(log.find("pw-secret"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginTest,
    ::testing::Values(LoginCase{"accepted", true, 0, true, true, 0, true, false},
                      LoginCase{"refused", true, 0, true, true, 3, false, false},
                      LoginCase{"no_answer", true, 0, true, false, 0, false, true},
                      LoginCase{"no_connection", true, 0, false, true, 0, false, true},
                      LoginCase{"init_fails", true, -1, true, true, 0, false, false},
                      LoginCase{"no_trader_object_for_the_counter", false, 0, true, true, 0, false, false}),
    testing_support::CaseName());

// The login again after a return of the front. A front down when it starts is a drop: no login is
// sent and the password is kept. A late answer of an earlier login whose wait ran out (here a
// refusal) is not the next login's: that one waits for its own.
class LoginAgainTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetTraderFactory([this](int) -> CThostFtdcTraderApiEx* { return made = new FakeTrader(1); });
    Order_SetBrokerID("9999");
    tradecore::SetWaitTimes(3000, 3000);
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-secret", kCounterCtp, "", 0));
    DropAndReturn();
  }
  void DropAndReturn() {
    made->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
    made->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontConnected(); });
    made->Drain();
  }
  std::size_t LoginsSent() const { return made->logins.size(); }
  // The counter accepts or refuses login `requestId`; delivered before this returns.
  void DeliverLoginAnswer(int requestId, bool accepted) {
    made->Deliver([requestId, accepted](CThostFtdcTraderSpiEx& spi) {
      CThostFtdcRspInfoFieldEx answer{};
      if (!accepted) {
        answer.ErrorID = 101;
        fixed_text::SetText(answer.ErrorMsg, "不合法的登录");
      }
      spi.OnRspUserLogin(nullptr, &answer, requestId, true);
    });
    made->Drain();
  }

  testing_support::ManualClock clock;  // the log's date
  FakeTrader* made = nullptr;
};

TEST_F(LoginAgainTest, AFrontDownWhenItStartsIsADrop) {
  made->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
  made->Drain();
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::Dropped);
  EXPECT_EQ(LoginsSent(), 1u) << "only the first login";
  EXPECT_TRUE(tradecore::KeepsPassword());
}

// The earlier login's refusal comes while the next login waits, and nothing answers that one: the
// wait runs out, and the refusal of the other login leaves the password kept.
TEST_F(LoginAgainTest, ALateAnswerOfAnEarlierLoginIsNotTheNextOnes) {
  made->answerLogin = false;
  tradecore::SetWaitTimes(3000, 0);
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::Failed) << "unanswered";
  const int timedOut = Order_iGetRequestID(false);
  EXPECT_TRUE(tradecore::KeepsPassword());

  made->onRequest = [this, timedOut](const std::string& name) {
    if (name != "ReqUserLogin") return;
    DeliverLoginAnswer(timedOut, false);
  };
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::Failed) << "its own wait ran out";
  made->onRequest = nullptr;
  EXPECT_EQ(LoginsSent(), 3u);
  EXPECT_TRUE(tradecore::KeepsPassword());
}

// A late answer of a login whose wait ran out changes nothing of the session: its acceptance logs
// nothing in, and its refusal, after the next login stood, logs nothing out and writes no line.
TEST_F(LoginAgainTest, ALateAnswerOfAnEarlierLoginChangesNoState) {
  made->answerLogin = false;
  tradecore::SetWaitTimes(3000, 0);
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::Failed) << "unanswered";
  const int timedOut = Order_iGetRequestID(false);
  DeliverLoginAnswer(timedOut, true);
  EXPECT_EQ(Order_IsLogin(), 0) << "after a late acceptance";

  made->answerLogin = true;
  tradecore::SetWaitTimes(3000, 3000);
  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  DeliverLoginAnswer(timedOut, false);
  EXPECT_EQ(Order_IsLogin(), 1) << "after a late refusal";
  EXPECT_TRUE(tradecore::KeepsPassword());
  EXPECT_EQ(ReadFile("TradeCore_20191216.log").find("login refused"), std::string::npos);
}

// The login again's rebuild on a counter that refuses a query now and then (a flow limit): each
// of its steps is asked again after the short pause while it is refused, and a refused step ends
// none of the others.
struct RebuildCase {
  const char* name;
  int counter;
  const char* refused;  // the step refused once
  std::vector<std::string> sent;
};
void PrintTo(const RebuildCase& c, std::ostream* out) { *out << c.name; }

// Logged in on `counter`, and the front dropped and came back.
class AfterADropTest : public TradeCoreTest {
 protected:
  void LogInAndDrop(int counter) {
    tradecore::SetTraderFactory([this](int type) -> CThostFtdcTraderApiEx* { return made = new FakeTrader(type); });
    Order_SetBrokerID("9999");
    tradecore::SetWaitTimes(3000, 3000);
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-secret", counter, "", 0));
    Order_iAddClientOrderWnd(windows.Make(), nullptr);
    made->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
    made->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontConnected(); });
    made->Drain();
  }
  // The counter refuses `query` while the clock is before `until`.
  void RefuseUntil(const std::string& query, ULONGLONG until) {
    made->onRequest = [this, query, until](const std::string& name) {
      if (name == query) made->requestResults[name] = GetTickCount64() < until ? kFlowLimit : 0;
    };
  }
  // The counter refuses the first `query` sent from now on.
  void RefuseFirst(const std::string& query) {
    made->onRequest = [this, query, refused = false](const std::string& name) mutable {
      if (name != query) return;
      made->requestResults[name] = refused ? 0 : kFlowLimit;
      refused = true;
    };
  }
  // The rebuild's queries, in the order they were sent.
  std::vector<std::string> ListQueries() const {
    std::vector<std::string> sent;
    for (const std::string& name : made->requests) {
      if (name == "ReqQryOrder" || name == "ReqQryTrade") sent.push_back(name);
    }
    return sent;
  }
  static constexpr int kFlowLimit = -3;
  testing_support::ManualClock clock;
  FakeTrader* made = nullptr;
};

class RebuildTest : public AfterADropTest, public ::testing::WithParamInterface<RebuildCase> {
 protected:
  void SetUp() override {
    AfterADropTest::SetUp();
    LogInAndDrop(GetParam().counter);
  }
};

TEST_P(RebuildTest, ARefusedStepIsAskedAgainAndTheRestFollow) {
  made->requests.clear();
  RefuseFirst(GetParam().refused);
  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  EXPECT_EQ(ListQueries(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RebuildTest,
    ::testing::Values(RebuildCase{"CtpOrders", kCounterCtp, "ReqQryOrder", {"ReqQryOrder", "ReqQryOrder", "ReqQryTrade"}},
                      RebuildCase{"CtpTrades", kCounterCtp, "ReqQryTrade", {"ReqQryOrder", "ReqQryTrade", "ReqQryTrade"}},
                      RebuildCase{"MaOrders", kCounterJz, "ReqQryOrder", {"ReqQryOrder", "ReqQryOrder", "ReqQryTrade"}},
                      RebuildCase{"MaTrades", kCounterJzStk, "ReqQryTrade", {"ReqQryOrder", "ReqQryTrade", "ReqQryTrade"}}),
    testing_support::CaseName());

// On a ma counter, whose orders' states come only with its order queries, the counter refuses its
// order queries for 5 s from the login again on, longer than the rebuild asks: every order that
// had not ended before the drop is followed until the counter's record tells its state (here that
// it filled), a plain working one as well as one whose state was unknown.
struct FollowAgainCase {
  const char* name;
  char statusBefore;  // as the counter last told it before the drop
};
void PrintTo(const FollowAgainCase& c, std::ostream* out) { *out << c.name; }

class FollowAgainTest : public AfterADropTest, public ::testing::WithParamInterface<FollowAgainCase> {
 protected:
  void SetUp() override {
    AfterADropTest::SetUp();
    LogInAndDrop(kCounterJz);
  }
};

TEST_P(FollowAgainTest, EveryOrderWorkingBeforeTheDropIsFollowedUntilTold) {
  const char statusBefore = GetParam().statusBefore;
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderLocalID, "000000123");
  fixed_text::SetText(order.OrderSysID, "77");
  fixed_text::SetText(order.InstrumentID, "10000001");
  fixed_text::SetText(order.ExchangeID, "SSE");
  order.VolumeTotalOriginal = 2;
  order.VolumeTotal = 2;
  order.OrderStatus = statusBefore;
  made->Deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
  made->Drain();
  windows.FreeAll();
  CThostFtdcOrderFieldEx filled = order;
  filled.OrderStatus = '0';
  filled.VolumeTraded = 2;
  filled.VolumeTotal = 0;
  made->queriedOrders = {filled};

  RefuseUntil("ReqQryOrder", GetTickCount64() + 5000);
  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  for (int turn = 0; turn < 5; ++turn) {
    clock.Advance(2000);
    made->Drain();
    windows.FreeAll();
  }
  CThostFtdcOrderFieldEx kept{};
  ASSERT_TRUE(Order_GetOrderInfo("000000123", kept));
  EXPECT_EQ(kept.OrderStatus, '0');
  EXPECT_EQ(kept.VolumeTraded, 2);
}

INSTANTIATE_TEST_SUITE_P(States, FollowAgainTest,
                         ::testing::Values(FollowAgainCase{"Working", '3'}, FollowAgainCase{"Unknown", 'a'}),
                         testing_support::CaseName());

}  // namespace
