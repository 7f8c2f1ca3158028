// TradeCore over the real trader object, wired as the host wires it: the CTP futures adapter
// made by the trader class's factory, connected to the simulated counter of the CTP stand-in.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SimCounterFixture.h"
#include "TestSupport/ManualClock.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/NumberText.h"

namespace {

class SimCounterFlowTest : public SimCounterTest<&ctp::Control> {
 protected:
  void SetUp() override {
    SimCounterTest::SetUp();
    WriteFile("config_ctp.ini", "[FdtcSettings]\r\nUserProductInfo=TERMINAL\r\n");
    view = windows.Make();
    Order_iAddClientOrderWnd(view, nullptr);
  }

  HWND view = nullptr;
};

TEST_F(SimCounterFlowTest, AnOrderComesBackAsOrderAndTradeReturnsWithItsLocalId) {
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-1", kCounterCtp, "", 0));
  ASSERT_EQ(Order_IsConnect(), 1);
  ASSERT_EQ(Order_IsLogin(), 1);
  windows.FreeAll();  // the login's own news
  sim->SetMarketPrice("cu1912", 47000);  // the order crosses it and fills at once

  // The futures sender's steps.
  char localId[19] = {};
  Order_GetOrderLocalID(Order_GetTradeApi()->m_nCounterType, localId, sizeof localId);
  CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "cu1912");
  std::snprintf(order.InvestorID, sizeof order.InvestorID, "%s", "00012345");
  order.LimitPrice = 47000;
  Order_AddToOrderList(order);
  Order_AddToListCtrl(order);
  ASSERT_EQ(Order_ReqOrderInsert(&order), 0);

  // TradeCore lists the order at once; the adapter answers the accepted insert, then come the
  // exchange's report, the fill and the trade.
  const auto messages = windows.Take(5);
  std::vector<std::string> seen;
  for (const auto& message : messages) {
    if (message.number == WM_ORDERINSERTREQ) {
      const auto* listed = reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam);
      seen.push_back(std::string("listed ") + listed->OrderLocalID + (listed->Password[0] == '\0' ? "" : " with password"));
    } else if (message.number == WM_ORDERINSERTRSP) {
      const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam);
      const auto* answered = reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam);
      seen.push_back("insert answer " + std::to_string(rsp->ErrorID) + " " + answered->OrderLocalID);
    } else if (message.number == WM_ORDERRTN) {
      const auto* returned = reinterpret_cast<const CThostFtdcOrderFieldEx*>(message.lParam);
      seen.push_back(std::string("order ") + returned->OrderStatus + " " + returned->OrderLocalID);
    } else if (message.number == WM_TRADERTN) {
      const auto* trade = reinterpret_cast<const CThostFtdcTradeFieldEx*>(message.lParam);
      seen.push_back("trade " + std::to_string(trade->Volume) + " " + trade->OrderLocalID);
    }
    TestWindows::Receive(message);
  }
  const std::string id(localId);
  EXPECT_EQ(seen, (std::vector<std::string>{"listed " + id, "insert answer 0 " + id, "order 3 " + id, "order 0 " + id,
                                            "trade 2 " + id}));

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '0');
}

// The front drops with two resting orders and comes back. TradeCore tells the main application
// once an outage however often the library tells it, logs in again with the kept password when
// asked, and takes what changed meanwhile (a fill) from the order and trade queries without
// keeping anything twice; the order windows hear of the login and build their lists again.
TEST_F(SimCounterFlowTest, AfterTheFrontReturnsTheLoginAgainMakesTheListsWholeOnce) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-1", kCounterCtp, "", 0));
  std::vector<tradecore::ConnectionNews> news;
  tradecore::SetConnectionWatcher([&](tradecore::ConnectionNews told) { news.push_back(told); });
  const auto rest = [](const char* localId, double price, int volume) {
    CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
    std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "cu1912");
    order.LimitPrice = price;
    order.VolumeTotalOriginal = volume;
    Order_AddToOrderList(order);
    EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
  };
  char firstId[19] = {};
  char secondId[19] = {};
  Order_GetOrderLocalID(kCounterCtp, firstId, sizeof firstId);
  rest(firstId, 46000, 3);
  Order_GetOrderLocalID(kCounterCtp, secondId, sizeof secondId);
  rest(secondId, 45000, 1);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  const auto orderSysIdOfFirst = [&] {
    for (const auto& order : sim->Orders()) {
      if (order.LimitPrice == 46000) return std::string(order.OrderSysID);
    }
    return std::string();
  };
  ASSERT_TRUE(sim->Fill("SHFE", orderSysIdOfFirst(), 1));
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  windows.FreeAll();

  sim->DropFronts();
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  // The library tells each failed attempt to connect again.
  ASSERT_TRUE(ctp::Control().Post(&CThostFtdcTraderSpi::OnFrontDisconnected, 0x1001));
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  windows.FreeAll();
  EXPECT_EQ(Order_IsConnect(), 0);
  EXPECT_EQ(Order_IsLogin(), 0);
  ASSERT_TRUE(sim->Fill("SHFE", orderSysIdOfFirst(), 1));  // unseen while the front is down
  ctp::Control().ClearCalls();
  sim->RestoreFronts();
  win32::RunMessageLoop([&] { return news.size() >= 2; });
  EXPECT_EQ(news, (std::vector<tradecore::ConnectionNews>{tradecore::ConnectionNews::Dropped,
                                                          tradecore::ConnectionNews::Returned}));
  EXPECT_EQ(Order_IsLogin(), 0) << "the login again waits for the main application";

  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  EXPECT_EQ(Order_IsLogin(), 1);
  std::vector<ctp::CallKind> requests;
  for (const auto& call : ctp::Control().Calls()) requests.push_back(call.kind);
  EXPECT_EQ(requests, (std::vector<ctp::CallKind>{ctp::CallKind::ReqUserLogin, ctp::CallKind::ReqQryOrder,
                                                  ctp::CallKind::ReqQryTrade}));
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 2u) << "each order once";
  EXPECT_EQ(std::string(orders[0].OrderLocalID), firstId);
  EXPECT_EQ(orders[0].OrderStatus, '1');
  EXPECT_EQ(orders[0].VolumeTraded, 2);
  EXPECT_EQ(std::string(orders[1].OrderLocalID), secondId);
  EXPECT_EQ(orders[1].OrderStatus, '3');
  std::vector<CThostFtdcTradeFieldEx> trades;
  Order_GetTradeList(trades);
  EXPECT_EQ(trades.size(), 2u) << "the fill before the drop and the one while it was down, once each";
  bool toldWindows = false;
  for (const auto& message : windows.Take(0)) {
    toldWindows = toldWindows || message.number == RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN");
    TestWindows::Receive(message);
  }
  EXPECT_TRUE(toldWindows);

  // The password was kept in memory only: no file of the run holds it.
  tradecore::Reset();  // ends the adapter, which closes its log
  int logsOfTheLoginAgain = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(bytes.find("pw-1"), std::string::npos) << entry.path();
    if (bytes.find("login again: logged in") != std::string::npos) ++logsOfTheLoginAgain;
  }
  EXPECT_EQ(logsOfTheLoginAgain, 1) << "TradeCore's log is there to search";
}

// A drop after the logout is no news; without a kept password there is no login again.
TEST_F(SimCounterFlowTest, NoNewsAfterALogoutAndNoLoginAgainWithoutAPassword) {
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-1", kCounterCtp, "", 0));
  std::vector<tradecore::ConnectionNews> news;
  tradecore::SetConnectionWatcher([&](tradecore::ConnectionNews told) { news.push_back(told); });
  CThostFtdcUserLogoutFieldEx logout{};
  std::snprintf(logout.BrokerID, sizeof logout.BrokerID, "%s", "9999");
  std::snprintf(logout.UserID, sizeof logout.UserID, "%s", "00012345");
  ASSERT_EQ(Order_GetTradeApi()->ReqUserLogout(&logout, Order_iGetRequestID(true)), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  sim->DropFronts();
  sim->RestoreFronts();
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  windows.FreeAll();
  EXPECT_TRUE(news.empty());

  tradecore::SetSession("9999", "00012345", "", "");
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::Failed);
  EXPECT_EQ(Order_IsLogin(), 0);
}

// The front came back twice before the main application asked: the first login again took, so the
// second ask sends nothing. Should TradeCore miss that a login stands, the counter refuses another
// as repeated, which says nothing against the kept password.
TEST_F(SimCounterFlowTest, ALoginThatStandsIsNotSentAgainAndARepeatedOneKeepsThePassword) {
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-1", kCounterCtp, "", 0));
  windows.FreeAll();  // the login's own news
  const auto loginsSent = [] { return ctp::Control().CallsOf(ctp::CallKind::ReqUserLogin).size(); };
  ctp::Control().ClearCalls();

  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  EXPECT_EQ(loginsSent(), 0u);
  EXPECT_EQ(Order_IsLogin(), 1);

  tradecore::SetSessionState(true, false);
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::Failed);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  windows.FreeAll();
  EXPECT_EQ(loginsSent(), 1u);
  EXPECT_TRUE(tradecore::KeepsPassword());
  EXPECT_EQ(Order_GetUserPassword(), "pw-1");
}

// The same road for counter type 2: the option counter adapter over the simulated option counter.
// Its login carries the password in the authentication data, which the counter checks; the order
// returns carry the counter's order number as the local id.
class MaSimCounterFlowTest : public SimCounterTest<&ma::OptControl> {
 protected:
  void SetUp() override {
    SimCounterTest::SetUp();
    view = windows.Make();
    Order_iAddClientOrderWnd(view, nullptr);
  }

  HWND view = nullptr;
};

TEST_F(MaSimCounterFlowTest, AnOptionOrderFillsAndARestingOneIsCancelled) {
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_FALSE(Order_InitialOrder("127.0.0.1", "9001", "10001", "wrong", kCounterJz, "0", 0));
  windows.FreeAll();
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", kCounterJz, "0", 0));
  ASSERT_EQ(Order_IsLogin(), 1);
  windows.FreeAll();  // the login's own news
  // Each step a second after the last: TradeCore asks the counter at most once a second.
  testing_support::ManualClock clock;

  const auto send = [&](const char* price) {
    clock.Advance(1000);
    char localId[19] = {};
    Order_GetOrderLocalID(Order_GetTradeApi()->m_nCounterType, localId, sizeof localId);
    CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
    std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "10000001");
    std::snprintf(order.szOptNum, sizeof order.szOptNum, "%s", "10000001");
    std::snprintf(order.szStkbd, sizeof order.szStkbd, "%s", "15");
    std::snprintf(order.szOrderPrice, sizeof order.szOrderPrice, "%s", price);
    order.llOrderQty = 2;
    order.iStkBiz = 400;
    order.iStkBizAction = 100;
    order.iOrderBsn = number_text::LeadingInteger<int>(localId);
    Order_AddToOrderList(order);
    Order_AddToListCtrl(order);
    EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
    return std::string(localId);
  };
  const auto describe = [](const TestWindows::Message& message) {
    if (message.number == WM_ORDERINSERTREQ) {
      return std::string("listed ") + reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam)->OrderLocalID;
    }
    if (message.number == WM_ORDERINSERTRSP) {
      const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam);
      const auto* answered = reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam);
      return "insert answer " + std::to_string(rsp->ErrorID) + " " + answered->OrderLocalID;
    }
    if (message.number == WM_ORDERACTIONRSP) {
      const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam);
      return "cancel answer " + std::to_string(rsp->ErrorID);
    }
    if (message.number == WM_ORDERRTN) {
      const auto* returned = reinterpret_cast<const CThostFtdcOrderFieldEx*>(message.lParam);
      return std::string("order ") + returned->OrderStatus + " " + returned->OrderLocalID;
    }
    if (message.number == WM_TRADERTN) {
      const auto* trade = reinterpret_cast<const CThostFtdcTradeFieldEx*>(message.lParam);
      return "trade " + std::to_string(trade->Volume) + " " + trade->OrderLocalID;
    }
    return std::string("other");
  };
  // Everything the road brings until it comes to rest: the counter's answers, and TradeCore's own
  // query of the order after each (sent from the UI thread) with its answer.
  const auto settle = [&] {
    std::vector<std::string> seen;
    std::string orderSysId;
    for (;;) {
      EXPECT_TRUE(ma::OptControl().WaitUntilDrained());
      MSG msg{};
      int dispatched = 0;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
        ++dispatched;
      }
      if (dispatched == 0) break;
    }
    // TradeCore asks for the positions after a trade; their answer is no part of the order road.
    for (const auto& message : windows.Take(0)) {
      if (message.number != WM_POSITIONFINISHED) seen.push_back(describe(message));
      if (message.number == WM_ORDERRTN) {
        orderSysId = reinterpret_cast<const CThostFtdcOrderFieldEx*>(message.lParam)->OrderSysID;
      }
      TestWindows::Receive(message);
    }
    return std::make_pair(seen, orderSysId);
  };

  // A price above the market's fills at once: the trade that covers the order ends it, and the
  // counter's record of it, which TradeCore asks for after the insert's answer and the trade, says so.
  const std::string filled = send("0.6");
  EXPECT_EQ(settle().first,
            (std::vector<std::string>{"listed " + filled, "insert answer 0 " + filled, "order c " + filled,
                                      "trade 2 " + filled, "order 0 " + filled, "order 0 " + filled}));

  // One below it rests until cancelled.
  const std::string resting = send("0.1");
  const auto [rested, orderSysId] = settle();
  EXPECT_EQ(rested, (std::vector<std::string>{"listed " + resting, "insert answer 0 " + resting, "order c " + resting,
                                              "order 3 " + resting}));
  CThostFtdcInputOrderActionFieldEx cancel{};
  std::snprintf(cancel.szOrderId, sizeof cancel.szOrderId, "%s", orderSysId.c_str());
  std::snprintf(cancel.szStkbd, sizeof cancel.szStkbd, "%s", "15");
  std::snprintf(cancel.OrderLocalID, sizeof cancel.OrderLocalID, "%s", resting.c_str());
  cancel.iOrderBsn = number_text::LeadingInteger<int>(resting);
  clock.Advance(1000);
  ASSERT_EQ(Order_ReqOrderAction(&cancel), 0);
  // The cancel's answer says only that the counter took it; TradeCore's query after it tells the end.
  EXPECT_EQ(settle().first,
            (std::vector<std::string>{"cancel answer 0", "order 3 " + resting, "order 5 " + resting}));

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 2u);
}

// The option counter adapter hands its connection's loss and return to TradeCore in the same
// callbacks: the login again carries the account type and the password in the authentication
// data, as the first login did, and the resting order stays listed once.
TEST_F(MaSimCounterFlowTest, AfterTheConnectionReturnsTheLoginAgainKeepsTheRestingOrderOnce) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  tradecore::SetWaitTimes(3000, 2000);
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", kCounterJz, "0", 0));
  std::vector<tradecore::ConnectionNews> news;
  tradecore::SetConnectionWatcher([&](tradecore::ConnectionNews told) { news.push_back(told); });
  char localId[19] = {};
  Order_GetOrderLocalID(kCounterJz, localId, sizeof localId);
  CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "10000001");
  std::snprintf(order.szOptNum, sizeof order.szOptNum, "%s", "10000001");
  std::snprintf(order.szStkbd, sizeof order.szStkbd, "%s", "15");
  std::snprintf(order.szOrderPrice, sizeof order.szOrderPrice, "%s", "0.1");
  order.llOrderQty = 2;
  order.iStkBiz = 400;
  order.iStkBizAction = 100;
  order.iOrderBsn = number_text::LeadingInteger<int>(localId);
  Order_AddToOrderList(order);
  ASSERT_EQ(Order_ReqOrderInsert(&order), 0);
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());

  ASSERT_TRUE(ma::OptControl().Post(&macli::CCliOptTradeSpi::OnDisconnected, 0x1001, "连接断开"));
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  EXPECT_EQ(Order_IsConnect(), 0);
  ma::OptControl().ClearCalls();
  ASSERT_TRUE(ma::OptControl().Post(&macli::CCliOptTradeSpi::OnConnected));
  win32::RunMessageLoop([&] { return news.size() >= 2; });
  EXPECT_EQ(news, (std::vector<tradecore::ConnectionNews>{tradecore::ConnectionNews::Dropped,
                                                          tradecore::ConnectionNews::Returned}));

  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  EXPECT_EQ(Order_IsLogin(), 1);
  const auto logins = ma::OptControl().CallsOf(&macli::CCliOptTradeApi::ReqUserLogin);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(std::string(logins[0].GetRecord<macli::CReqOptUserLoginField>().szAcctType), "0");
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(std::string(orders[0].OrderLocalID), localId);
  windows.FreeAll();
}

}  // namespace
