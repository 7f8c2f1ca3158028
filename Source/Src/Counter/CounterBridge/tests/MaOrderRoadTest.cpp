// The order road of both ma counters end to end, one typed test over the counter: the adapter
// made by the factory over the simulated option (type 2) or stock (type 3) counter on the counter
// library's own thread. Each step waits until the counter has answered everything queued, then
// reads what the client heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CounterBridge/Common/ModuleObjects.h"
#include "MaRoadFixture.h"
#include "Win32/FixedText.h"

namespace {

using ma_client::ClientCall;
using ma_client::Shapes;
using ma_client::Text;

// An option: two lots of a contract on board 15.
struct OptionRoad {
  static constexpr int kType = 2;
  static constexpr const char* kBoard = "15";
  static constexpr const char* kCode = "10000001";
  static constexpr const char* kCrossing = "0.6";
  static constexpr const char* kResting = "0.1";
  static constexpr double kRestingPrice = 0.1;
  static constexpr long long kQuantity = 2;
  static constexpr double kFilledAmount = 0.6 * 2 * 10000;  // price x quantity x contract unit
  static CThostFtdcInputOrderFieldEx Order(const char* price, int orderBsn) {
    CThostFtdcInputOrderFieldEx order{};
    fixed_text::SetText(order.szStkbd, kBoard);
    fixed_text::SetText(order.szOptNum, kCode);
    fixed_text::SetText(order.szOrderPrice, price);
    order.llOrderQty = kQuantity;
    order.iStkBiz = 400;
    order.iStkBizAction = 100;
    order.iOrderBsn = orderBsn;
    return order;
  }
};

// A stock: two hundred shares on the Shanghai board.
struct StockRoad {
  static constexpr int kType = 3;
  static constexpr const char* kBoard = "10";
  static constexpr const char* kCode = "600000";
  static constexpr const char* kCrossing = "10.50";
  static constexpr const char* kResting = "9.00";
  static constexpr double kRestingPrice = 9.0;
  static constexpr long long kQuantity = 200;
  static constexpr double kFilledAmount = 10.50 * 200;
  static CThostFtdcInputOrderFieldEx Order(const char* price, int orderBsn) {
    CThostFtdcInputOrderFieldEx order{};
    fixed_text::SetText(order.szStkbd, kBoard);
    fixed_text::SetText(order.InstrumentID, kCode);
    fixed_text::SetText(order.szOrderPrice, price);
    order.llOrderQty = kQuantity;
    order.iStkBiz = 100;
    order.iStkBizAction = 100;
    order.iOrderBsn = orderBsn;
    return order;
  }
};

template <class Road>
class MaOrderRoadTest : public ma_client::MaRoadTest<Road::kType> {};

using Roads = ::testing::Types<OptionRoad, StockRoad>;
TYPED_TEST_SUITE(MaOrderRoadTest, Roads);

TYPED_TEST(MaOrderRoadTest, LoginOrderFillCancelAndQueries) {
  CThostFtdcTraderApiEx& adapter = *this->adapter_;
  ASSERT_EQ(adapter.Init("flow"), 0);
  EXPECT_EQ(Shapes(this->Step()), std::vector<std::string>{"OnFrontConnected null"});
  EXPECT_EQ(int{adapter.m_nConnectStatus}, 1);

  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.szAcctType, "0");
  fixed_text::SetText(login.szAcctId, "10001");
  fixed_text::SetText(login.szAuthData, "111111");
  ASSERT_EQ(adapter.ReqUserLogin(&login, 1), 0);
  std::vector<ClientCall> heard = this->Step();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspUserLogin rec 0 last"});
  EXPECT_EQ(heard[0].errorMsg, "正确");
  EXPECT_EQ(int{adapter.m_nLoginStatus}, 1);
  EXPECT_EQ(std::string(adapter.GetAccount()), "10001");

  // An order that crosses the market fills at once.
  const CThostFtdcInputOrderFieldEx crossing = TypeParam::Order(TypeParam::kCrossing, 41);
  ASSERT_EQ(adapter.ReqOrderInsert(&crossing, 2), 0);
  heard = this->Step();
  ASSERT_EQ(Shapes(heard),
            (std::vector<std::string>{"OnRspOrderInsert rec 0 last", "OnRtnOrder rec", "OnRtnTrade rec"}));
  EXPECT_EQ(heard[0].requestId, 2);
  const auto working = heard[1].As<CThostFtdcOrderFieldEx>();
  EXPECT_EQ(Text(working.OrderLocalID), "000000041");
  EXPECT_EQ(working.OrderStatus, 'c');
  EXPECT_EQ(Text(working.InsertDate), "20191216");
  const auto fill = heard[2].As<CThostFtdcTradeFieldEx>();
  EXPECT_EQ(Text(fill.OrderSysID), Text(working.OrderSysID));
  EXPECT_EQ(Text(fill.OrderLocalID), "000000041");
  EXPECT_EQ(Text(fill.InstrumentID), TypeParam::kCode);
  EXPECT_EQ(fill.Volume, TypeParam::kQuantity);

  // One that rests, then its cancel: a cancelled return of the order as it was.
  const CThostFtdcInputOrderFieldEx resting = TypeParam::Order(TypeParam::kResting, 42);
  ASSERT_EQ(adapter.ReqOrderInsert(&resting, 3), 0);
  heard = this->Step();
  ASSERT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspOrderInsert rec 0 last", "OnRtnOrder rec"}));
  const auto rested = heard[1].As<CThostFtdcOrderFieldEx>();
  CThostFtdcInputOrderActionFieldEx cancel{};
  fixed_text::SetText(cancel.szOrderId, Text(rested.OrderSysID));
  fixed_text::SetText(cancel.szStkbd, TypeParam::kBoard);
  cancel.iOrderBsn = 42;
  ASSERT_EQ(adapter.ReqOrderAction(&cancel, 4), 0);
  heard = this->Step();
  ASSERT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspOrderAction rec 0 last", "OnRtnOrder rec"}));
  EXPECT_EQ(Text(heard[0].As<CThostFtdcInputOrderActionFieldEx>().OrderSysID), Text(rested.OrderSysID));
  const auto cancelled = heard[1].As<CThostFtdcOrderFieldEx>();
  EXPECT_EQ(cancelled.OrderStatus, '5');
  EXPECT_EQ(Text(cancelled.InstrumentID), TypeParam::kCode);
  EXPECT_EQ(Text(cancelled.InvestorID), Text(rested.InvestorID));
  EXPECT_EQ(cancelled.Direction, rested.Direction);
  EXPECT_EQ(cancelled.LimitPrice, TypeParam::kRestingPrice);
  EXPECT_EQ(cancelled.VolumeTotal, TypeParam::kQuantity);

  // A second cancel is refused: the echo with the error, no order return.
  ASSERT_EQ(adapter.ReqOrderAction(&cancel, 5), 0);
  heard = this->Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].slot, "OnRspOrderAction");
  EXPECT_NE(heard[0].errorId, 0);

  CThostFtdcQryOrderFieldEx orders{};
  ASSERT_EQ(adapter.ReqQryOrder(&orders, 6), 0);
  EXPECT_EQ(Shapes(this->Step()), (std::vector<std::string>{"OnRspQryOrder rec 0", "OnRspQryOrder rec 0 last"}));

  // The one fill of the day, as its push told it; a second after the last query (the counter's
  // flow limit refuses a query sooner).
  this->clock_.Advance(999);
  CThostFtdcQryTradeFieldEx trades{};
  EXPECT_EQ(adapter.ReqQryTrade(&trades, 70), ma::SimCounter::kFlowLimited);
  this->clock_.Advance(1);
  ASSERT_EQ(adapter.ReqQryTrade(&trades, 7), 0);
  heard = this->Step();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspQryTrade rec 0 last"});
  const auto queried = heard[0].As<CThostFtdcTradeFieldEx>();
  EXPECT_EQ(Text(queried.TradeID), Text(fill.TradeID));
  EXPECT_EQ(Text(queried.OrderSysID), Text(working.OrderSysID));
  EXPECT_EQ(Text(queried.InstrumentID), TypeParam::kCode);
  EXPECT_EQ(Text(queried.OrderLocalID), "000000041");
  EXPECT_EQ(queried.Direction, fill.Direction);
  EXPECT_EQ(queried.Volume, TypeParam::kQuantity);
  EXPECT_EQ(queried.Price, fill.Price);

  CThostFtdcQryTradingAccountFieldEx funds{};
  this->clock_.Advance(1000);
  ASSERT_EQ(adapter.ReqQryTradingAccount(&funds, 8), 0);
  heard = this->Step();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspQryTradingAccount rec 0 last"});
  // The day's 100,000 less what the fill paid; the cancelled order freezes nothing.
  EXPECT_DOUBLE_EQ(heard[0].As<CThostFtdcTradingAccountFieldEx>().Available, 100000.0 - TypeParam::kFilledAmount);
  EXPECT_DOUBLE_EQ(heard[0].As<CThostFtdcTradingAccountFieldEx>().PreCredit, 100000.0);

  adapter.Release();
  EXPECT_EQ(this->Control().LiveApiCount(), 0);
  EXPECT_EQ(this->Control().RunningThreads(), 0);
}

}  // namespace
