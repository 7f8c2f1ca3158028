// The order road of counter type 3 end to end: the adapter made by the factory, over the
// simulated stock counter on the counter library's own thread. Each step waits until the
// counter has answered everything queued, then reads what the client heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "MaRoadFixture.h"
#include "Win32/FixedText.h"

namespace {

using ma_client::ClientCall;
using ma_client::Shapes;
using ma_client::Text;

// Runs the whole road against counter type 3 through the MaRoadTest base, whose adapter_, Step()
// and Control() the test below uses.
class MaStkOrderRoadTest : public ma_client::MaRoadTest<3> {
 protected:
  // Builds a limit order to buy 200 shares of code 600000 on board "10". Only the price and
  // iOrderBsn vary between calls, and iOrderBsn comes back as a nine-digit zero-padded
  // OrderLocalID: 41 is heard as "000000041".
  CThostFtdcInputOrderFieldEx Order(const char* price, int orderBsn) const {
    CThostFtdcInputOrderFieldEx order{};
    fixed_text::SetText(order.szStkbd, "10");
    fixed_text::SetText(order.InstrumentID, "600000");
    fixed_text::SetText(order.szOrderPrice, price);
    order.llOrderQty = 200;
    order.iStkBiz = 100;
    order.iStkBizAction = 100;
    order.iOrderBsn = orderBsn;
    return order;
  }
};

TEST_F(MaStkOrderRoadTest, LoginOrderFillCancelAndQueries) {
  // Init must succeed before any request. The first step hears only the connect callback, with no
  // record, and the adapter then reports connect status 1.
  ASSERT_EQ(adapter_->Init("flow"), 0);
  EXPECT_EQ(Shapes(Step()), std::vector<std::string>{"OnFrontConnected null"});
  EXPECT_EQ(int{adapter_->m_nConnectStatus}, 1);

  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.szAcctType, "0");
  fixed_text::SetText(login.szAcctId, "10001");
  fixed_text::SetText(login.szAuthData, "111111");
  // Logs in as account 10001. The answer is one record marked last, and after it the login status
  // is 1 and GetAccount gives the same account back.
  ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  std::vector<ClientCall> heard = Step();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspUserLogin rec 0 last"});
  EXPECT_EQ(heard[0].errorMsg, "正确");
  EXPECT_EQ(int{adapter_->m_nLoginStatus}, 1);
  EXPECT_EQ(std::string(adapter_->GetAccount()), "10001");

  // An order that crosses the market fills at once.
  const CThostFtdcInputOrderFieldEx crossing = Order("10.50", 41);
  // At 10.50 the order crosses. One step yields three calls in this order: the echo carrying
  // request id 2, the order return with status 'c', and the trade. The trade carries the order's
  // OrderSysID and local id, so the two can be matched.
  ASSERT_EQ(adapter_->ReqOrderInsert(&crossing, 2), 0);
  heard = Step();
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
  EXPECT_EQ(fill.Volume, 200);
  EXPECT_EQ(Text(fill.InstrumentID), "600000");
  EXPECT_EQ(Text(fill.ExpireMonth), "200000");

  // One that rests, then its cancel.
  const CThostFtdcInputOrderFieldEx resting = Order("9.00", 42);
  // At 9.00 the order rests: the step hears the echo and the order return, with no trade. Its
  // OrderSysID is the handle the cancel needs.
  ASSERT_EQ(adapter_->ReqOrderInsert(&resting, 3), 0);
  heard = Step();
  ASSERT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspOrderInsert rec 0 last", "OnRtnOrder rec"}));
  const auto rested = heard[1].As<CThostFtdcOrderFieldEx>();
  CThostFtdcInputOrderActionFieldEx cancel{};
  // The cancel names the resting order by the system id taken from its return, with the same board
  // and the same iOrderBsn 42.
  fixed_text::SetText(cancel.szOrderId, Text(rested.OrderSysID));
  fixed_text::SetText(cancel.szStkbd, "10");
  cancel.iOrderBsn = 42;
  ASSERT_EQ(adapter_->ReqOrderAction(&cancel, 4), 0);
  heard = Step();
  // The cancel's order return has status '5' and repeats the resting order's instrument, investor,
  // direction, 9.0 price and full 200 volume. The echo carries the cancelled order's system id.
  ASSERT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspOrderAction rec 0 last", "OnRtnOrder rec"}));
  const auto cancelled = heard[1].As<CThostFtdcOrderFieldEx>();
  EXPECT_EQ(cancelled.OrderStatus, '5');
  EXPECT_EQ(Text(cancelled.InstrumentID), "600000");
  EXPECT_EQ(Text(cancelled.InvestorID), Text(rested.InvestorID));
  EXPECT_EQ(cancelled.Direction, rested.Direction);
  EXPECT_EQ(cancelled.LimitPrice, 9.0);
  EXPECT_EQ(cancelled.VolumeTotal, 200);
  EXPECT_EQ(Text(heard[0].As<CThostFtdcInputOrderActionFieldEx>().OrderSysID), Text(rested.OrderSysID));

  // A second cancel is refused: the echo with the error, no order return.
  ASSERT_EQ(adapter_->ReqOrderAction(&cancel, 5), 0);
  heard = Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].slot, "OnRspOrderAction");
  EXPECT_NE(heard[0].errorId, 0);

  CThostFtdcQryOrderFieldEx orders{};
  // The order query lists both orders of the day, the filled one and the cancelled one, and only
  // the second row is marked last.
  ASSERT_EQ(adapter_->ReqQryOrder(&orders, 6), 0);
  EXPECT_EQ(Shapes(Step()), (std::vector<std::string>{"OnRspQryOrder rec 0", "OnRspQryOrder rec 0 last"}));
  CThostFtdcQryTradeFieldEx trades{};
  ASSERT_EQ(adapter_->ReqQryTrade(&trades, 7), 0);
  // The one fill of the day, as its push told it.
  heard = Step();
  // Only one trade exists, so its single row is the last. It must match the pushed fill's TradeID
  // and the crossing order's system id.
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspQryTrade rec 0 last"});
  const auto queried = heard[0].As<CThostFtdcTradeFieldEx>();
  EXPECT_EQ(Text(queried.TradeID), Text(fill.TradeID));
  EXPECT_EQ(Text(queried.OrderSysID), Text(working.OrderSysID));
  EXPECT_EQ(Text(queried.InstrumentID), "600000");
  EXPECT_EQ(Text(queried.ExchangeID), "SSE");
  EXPECT_EQ(Text(queried.OrderLocalID), "000000041");
  EXPECT_EQ(queried.Direction, fill.Direction);
  EXPECT_EQ(queried.Volume, 200);
  EXPECT_EQ(queried.Price, 10.5);
  CThostFtdcQryTradingAccountFieldEx funds{};
  // Available funds stay at 100000 after the day's fill.
  ASSERT_EQ(adapter_->ReqQryTradingAccount(&funds, 8), 0);
  heard = Step();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspQryTradingAccount rec 0 last"});
  EXPECT_EQ(heard[0].As<CThostFtdcTradingAccountFieldEx>().Available, 100000.0);

  // After Release, no API instance and no thread started for the counter may remain.
  adapter_->Release();
  EXPECT_EQ(Control().LiveApiCount(), 0);
  EXPECT_EQ(Control().RunningThreads(), 0);
}

}  // namespace
