// The kept orders as the returns list asks for them: by local id, by the counter's order number,
// and the status texts its cells show.
#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport/FakeTrader.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/AccountControl.h"

namespace {

class OrderLookupTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader();
    tradecore::AttachTrader(trader);
  }

  // A return of the counter for an order, taken by TradeCore as it arrives.
  void Return(const char* localId, const char* sysId, const char* exchange, char status) {
    CThostFtdcOrderFieldEx order{};
    std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "%s", localId);
    std::snprintf(order.OrderSysID, sizeof order.OrderSysID, "%s", sysId);
    std::snprintf(order.ExchangeID, sizeof order.ExchangeID, "%s", exchange);
    std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "cu2001");
    order.OrderStatus = status;
    trader->Deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
    trader->Drain();
    windows.FreeAll();
  }

  FakeTrader* trader = nullptr;  // owned by TradeCore
};

TEST_F(OrderLookupTest, FindsAKeptOrderByLocalIdOrByTheCountersNumber) {
  Return("L1", "  101", "SHFE", '3');
  Return("L2", "  102", "SHFE", '0');
  Return("L3", "  101", "DCE", '5');  // the same number from another exchange

  struct Case {
    const char* sysId;  // null: the local-id form
    const char* localId;
    const char* found;  // null: not found
  };
  const Case cases[] = {
      {nullptr, "L2", "L2"},  {nullptr, "L9", nullptr}, {nullptr, "", nullptr},
      {"  102", "L2", "L2"},  {"  102", "", "L2"},       {"", "L1", "L1"},
      {"  999", "L1", "L1"},  {"  101", "L3", "L3"},     {"  101", "", "L1"},
      {"  999", "L9", nullptr}, {"", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sysId ? c.sysId : "(local form)") + " / " + c.localId);
    CThostFtdcOrderFieldEx order{};
    order.OrderStatus = 'x';
    const bool found = c.sysId == nullptr ? Order_GetOrderInfo(c.localId, order)
                                          : Order_GetOrderInfo(c.sysId, c.localId, order);
    if (c.found == nullptr) {
      EXPECT_FALSE(found);
      EXPECT_EQ(order.OrderStatus, 'x') << "the caller's record stays as it was";
    } else {
      EXPECT_TRUE(found);
      EXPECT_STREQ(order.OrderLocalID, c.found);
    }
  }
}

TEST_F(OrderLookupTest, AnOrderKeptBeforeItsNumberIsFoundByTheNumberOnceItComes) {
  const CThostFtdcInputOrderFieldEx sent = MakeInputOrder("L7");
  Order_AddToOrderList(sent);
  CThostFtdcOrderFieldEx order{};
  EXPECT_FALSE(Order_GetOrderInfo("  700", "", order));
  Return("L7", "  700", "SHFE", '3');
  ASSERT_TRUE(Order_GetOrderInfo("  700", "", order));
  EXPECT_STREQ(order.OrderLocalID, "L7");
  EXPECT_EQ(order.OrderStatus, '3');
  // A clear forgets the numbers with the orders.
  Order_ClearOrderList();
  EXPECT_FALSE(Order_GetOrderInfo("  700", "L7", order));
}

// A long day: past several growths of the look-up every order is found by its local id, one as
// long as the field holds too; a second return of an id updates its order; after a clear none is
// found and the list starts again.
TEST_F(OrderLookupTest, EveryOrderOfALongDayIsFoundByItsLocalId) {
  const auto localId = [](int i) { return "L" + std::to_string(i); };
  const auto sysId = [](int i) { return "  " + std::to_string(1000 + i); };
  for (int i = 0; i < 300; ++i) Return(localId(i).c_str(), sysId(i).c_str(), "SHFE", '3');
  const std::string longest(sizeof(CThostFtdcOrderFieldEx{}.OrderLocalID) - 1, '9');
  Return(longest.c_str(), "  5000", "SHFE", '3');
  Return("L7", "  1007", "SHFE", '0');
  CThostFtdcOrderFieldEx order{};
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(Order_GetOrderInfo(localId(i).c_str(), order)) << i;
    EXPECT_EQ(std::string(order.OrderSysID), sysId(i));
  }
  EXPECT_EQ(order.OrderStatus, '3');
  ASSERT_TRUE(Order_GetOrderInfo("L7", order));
  EXPECT_EQ(order.OrderStatus, '0');
  ASSERT_TRUE(Order_GetOrderInfo(longest.c_str(), order));
  EXPECT_STREQ(order.OrderSysID, "  5000");
  EXPECT_FALSE(Order_GetOrderInfo("L300", order));
  Order_ClearOrderList();
  EXPECT_FALSE(Order_GetOrderInfo("L1", order));
  Return("L1", "  9001", "SHFE", '3');
  ASSERT_TRUE(Order_GetOrderInfo("L1", order));
  EXPECT_STREQ(order.OrderSysID, "  9001");
}

// A reader that keeps the order list sees each order added or changed once per change, in the
// order of the changes, and the whole list again after the list was cleared.
TEST_F(OrderLookupTest, AReaderTakesTheChangedOrdersSinceItLastRead) {
  OrderListMark mark;
  std::vector<std::string> taken;
  auto take = [&] {
    taken.clear();
    Order_TakeChangedOrders(
        mark, [&] { taken.push_back("restart"); },
        [&](std::size_t place, const CThostFtdcOrderFieldEx& order) {
          taken.push_back(std::to_string(place) + order.OrderLocalID + order.OrderStatus);
        });
    return taken;
  };
  Return("L1", "  101", "SHFE", '3');
  Return("L2", "  102", "SHFE", '3');
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "0L13", "1L23"}));
  EXPECT_EQ(take(), std::vector<std::string>{}) << "nothing changed since";
  Return("L2", "  102", "SHFE", '0');
  Return("L3", "  103", "SHFE", '3');
  Return("L1", "  101", "SHFE", '5');
  EXPECT_EQ(take(), (std::vector<std::string>{"1L20", "2L33", "0L15"}));
  Order_ClearOrderList();
  Return("L4", "  104", "SHFE", '3');
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "0L43"}));
}

// The same for the trade list: the trades added since, and every trade after a replacement.
TEST_F(OrderLookupTest, AReaderTakesTheTradesAddedSinceItLastRead) {
  TradeListMark mark;
  std::vector<std::string> taken;
  auto take = [&] {
    taken.clear();
    Order_TakeNewTrades(
        mark, [&] { taken.push_back("restart"); },
        [&](const CThostFtdcTradeFieldEx& trade) { taken.push_back(trade.TradeID); });
    return taken;
  };
  auto deliver = [&](const char* tradeId) {
    CThostFtdcTradeFieldEx trade{};
    std::snprintf(trade.TradeID, sizeof trade.TradeID, "%s", tradeId);
    std::snprintf(trade.ExchangeID, sizeof trade.ExchangeID, "%s", "SHFE");
    trader->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
    trader->Drain();
    windows.FreeAll();
  };
  deliver("T1");
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "T1"}));
  deliver("T2");
  deliver("T1");  // delivered twice: kept once
  deliver("T3");
  EXPECT_EQ(take(), (std::vector<std::string>{"T2", "T3"}));
  CThostFtdcTradeFieldEx replaced{};
  std::snprintf(replaced.TradeID, sizeof replaced.TradeID, "%s", "T9");
  std::snprintf(replaced.ExchangeID, sizeof replaced.ExchangeID, "%s", "SHFE");
  tradecore::SetTradeList({replaced});
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "T9"}));
  // What is known twice follows the list: a trade of the replacement is refused, one replaced
  // away is new again, and after a clear every trade is new once.
  deliver("T9");
  deliver("T1");
  deliver("T1");
  EXPECT_EQ(take(), (std::vector<std::string>{"T1"}));
  Order_ClearHistoryTradeList();
  deliver("T9");
  deliver("T9");
  deliver("T1");
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "T9", "T1"}));
}

TEST_F(OrderLookupTest, EveryStatusHasItsText) {
  const std::pair<char, const char*> cases[] = {
      {'0', "全部成交"}, {'1', "部分成交"}, {'2', "部成部撤"}, {'3', "委托成功"}, {'4', "未成交不在队列中"},
      {'5', "已撤单"},   {'6', "废单"},     {'a', "未知"},     {'b', "尚未触发"}, {'c', "已触发"},   {'z', "未知状态"},
  };
  for (const auto& [status, text] : cases) EXPECT_EQ(Order_GetOrderStatusMsg(status), CString(text)) << status;
}

TEST_F(OrderLookupTest, TheRefMapFlagIsTheTraderObjects) {
  tradecore::ClearCallJournal();
  Order_SetOrderRefMapFlag(true);
  EXPECT_TRUE(trader->GetOrderRefMapFlag());
  Order_SetOrderRefMapFlag(false);
  EXPECT_FALSE(trader->GetOrderRefMapFlag());
  EXPECT_EQ(tradecore::CallJournal(), (std::vector<std::string>{"Order_SetOrderRefMapFlag", "Order_SetOrderRefMapFlag"}));
  tradecore::AttachTrader(nullptr);
  Order_SetOrderRefMapFlag(true);  // no trader object: nothing to set, no crash
}

// The same for the position list: each position a trade update changes or adds, and every
// position again after the list was replaced.
TEST_F(OrderLookupTest, AReaderTakesTheChangedPositionsSinceItLastRead) {
  PositionListMark mark;
  std::vector<std::string> taken;
  auto take = [&] {
    taken.clear();
    Order_TakeChangedPositions(
        mark, [&] { taken.push_back("restart"); },
        [&](std::size_t place, const CThostFtdcInvestorPositionFieldEx& position) {
          taken.push_back(std::to_string(place) + position.InstrumentID + position.PosiDirection +
                          std::to_string(position.Position) + "/" + std::to_string(position.YdPosition));
        });
    return taken;
  };
  auto position = [](const char* id, char side, int volume, int yesterday) {
    CThostFtdcInvestorPositionFieldEx held{};
    std::snprintf(held.InstrumentID, sizeof held.InstrumentID, "%s", id);
    held.PosiDirection = side;
    held.Position = volume;
    held.YdPosition = yesterday;
    return held;
  };
  auto trade = [](const char* id, char direction, char offset) {
    CThostFtdcTradeFieldEx done{};
    std::snprintf(done.InstrumentID, sizeof done.InstrumentID, "%s", id);
    done.Direction = direction;
    done.OffsetFlag = offset;
    done.Volume = 1;
    return done;
  };
  tradecore::SetPositionList({position("a", '2', 2, 2), position("b", '3', 1, 0)});
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "0a22/2", "1b31/0"}));
  EXPECT_EQ(take(), std::vector<std::string>{}) << "nothing changed since";
  const CThostFtdcTradeFieldEx opensC = trade("c", '0', '0');
  const CThostFtdcTradeFieldEx closesA = trade("a", '1', '1');
  const CThostFtdcTradeFieldEx closesNothing = trade("d", '1', '1');
  Order_UpdatePositionFieldList_JZ(&opensC);
  Order_UpdatePositionFieldList_JZ(&closesA);
  Order_UpdateYestodayPositionList(&closesA);
  Order_UpdatePositionFieldList_JZ(&closesNothing);
  // A position changed twice is shown twice, as it stands now.
  EXPECT_EQ(take(), (std::vector<std::string>{"2c21/0", "0a21/1", "0a21/1"}));
  tradecore::SetPositionList({position("e", '2', 1, 0)});
  EXPECT_EQ(take(), (std::vector<std::string>{"restart", "0e21/0"}));
}

}  // namespace
