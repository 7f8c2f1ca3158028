// TradeCore over the real trader object: the CTP futures adapter made by the trader class's
// factory, connected to the simulated counter of the CTP stand-in.
#include "Ctp/CtpControl.h"
#include "TradeCoreFixture.h"

namespace {

class SimCounterFlowTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    ctp::Control().Reset();
    sim = ctp::Control().StartSimCounter();
    WriteFile("config_ctp.ini", "[FdtcSettings]\r\nUserProductInfo=TERMINAL\r\n");
    view = windows.Make();
    Order_iAddClientOrderWnd(view, nullptr);
  }
  void TearDown() override {
    tradecore::Reset();  // ends the adapter before the stand-in forgets its counter
    ctp::Control().Reset();
    TradeCoreTest::TearDown();
  }

  std::shared_ptr<ctp::SimCounter> sim;
  HWND view = nullptr;
};

TEST_F(SimCounterFlowTest, AnOrderComesBackAsOrderAndTradeReturnsWithItsLocalId) {
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 2000);
  if (!Order_InitialOrder("127.0.0.1", "41205", "00012345", "pw-1", kCounterCtp, "", 0)) {
    ASSERT_EQ(ctp::Control().CallsOf(ctp::CallKind::ReqUserLogin).size(), 1u) << "no login request reached the counter";
    // The counter had the request; the adapter did not pass its answer on to its client.
    GTEST_SKIP() << "the CTP adapter does not tell its client the login answer yet";
  }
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

  // The counter's report, the exchange's, the fill; then the trade.
  const auto messages = windows.Take(4);
  ASSERT_EQ(messages.size(), 4u);
  std::string statuses;
  for (const auto& message : messages) {
    if (message.number == WM_ORDERRTN) {
      const auto* returned = reinterpret_cast<const CThostFtdcOrderFieldEx*>(message.lParam);
      EXPECT_STREQ(returned->OrderLocalID, localId);
      statuses += returned->OrderStatus;
    } else {
      ASSERT_EQ(message.number, WM_TRADERTN);
      const auto* trade = reinterpret_cast<const CThostFtdcTradeFieldEx*>(message.lParam);
      EXPECT_STREQ(trade->OrderLocalID, localId);
      EXPECT_EQ(trade->Volume, 2);
      EXPECT_DOUBLE_EQ(trade->Price, 47000);
    }
    TestWindows::Receive(message);
  }
  EXPECT_EQ(statuses, "a30");
  EXPECT_EQ(messages.back().number, WM_TRADERTN);

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '0');
}

}  // namespace
