// TradeCore over the real trader object, wired as the host wires it: the CTP futures adapter
// made by the trader class's factory, connected to the simulated counter of the CTP stand-in.
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ctp/CtpControl.h"
#include "TradeCoreFixture.h"

namespace {

class SimCounterFlowTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetTraderFactory([](int counterType) { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType); });
    tradecore::SetOrderLocalIdMaker(&CThostFtdcTraderApiEx::GetOrderLocalID);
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

  // The adapter answers the accepted insert, then come the exchange's report, the fill and the
  // trade.
  const auto messages = windows.Take(4);
  std::vector<std::string> seen;
  for (const auto& message : messages) {
    if (message.number == WM_ORDERINSERTRSP) {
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
  EXPECT_EQ(seen, (std::vector<std::string>{"insert answer 0 " + id, "order 3 " + id, "order 0 " + id, "trade 2 " + id}));

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '0');
}

}  // namespace
