// The order panel's data in TradeCore: the instrument table, the position-detail instruments and
// the combination list kept in step with returns.
#include <cstdio>
#include <cstring>

#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

class PanelDataTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    // Each entry holds the id, symbol, exchange, precision and tick. The option's symbol
    // "5;10001234" differs from its id, while cu1912 uses its id as its symbol.
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0},
                                   {"10001234", "5;10001234", "SSE", 4, 0.0001}});
  }

  // Each leg starts with status 'a'; the return under test overwrites it and the other fields it
  // carries.
  static CombineContract Leg(const char* strategy, int orderRef, const char* instrument) {
    CombineContract leg{};
    std::snprintf(leg.StrategyID, sizeof leg.StrategyID, "%s", strategy);
    std::snprintf(leg.InstrumentID, sizeof leg.InstrumentID, "%s", instrument);
    leg.OrderRef = orderRef;
    leg.OrderStatus = 'a';
    return leg;
  }
};

TEST_F(PanelDataTest, LooksInstrumentsUpInTheTable) {
  double tick = 1.0;
  // The precision is the return value and the tick is written through the reference. An unknown id
  // returns 0 and leaves the tick as it was.
  EXPECT_EQ(Order_GetContractPreci("10001234", tick), 4);
  EXPECT_DOUBLE_EQ(tick, 0.0001);
  tick = 1.0;
  EXPECT_EQ(Order_GetContractPreci("unknown", tick), 0);
  EXPECT_DOUBLE_EQ(tick, 1.0) << "an unknown instrument leaves the tick alone";

  CString exchange = "stale";
  EXPECT_TRUE(Order_GetExchangeIDByInstrumentID("cu1912", exchange));
  EXPECT_EQ(exchange, "SHFE");
  // A miss empties the exchange even when it held text before, so callers never see a stale value.
  EXPECT_FALSE(Order_GetExchangeIDByInstrumentID("unknown", exchange));
  EXPECT_TRUE(exchange.IsEmpty());
  EXPECT_EQ(Order_GetSymbolID("10001234"), "5;10001234");
  EXPECT_TRUE(Order_GetSymbolID("unknown").IsEmpty());

  // Each look-up records its function name in the call journal.
  const auto journal = tradecore::CallJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Order_GetSymbolID"), journal.end());
}

// The panel upper-cases a typed id while SHFE and DCE ids are lower case: a look-up that misses
// the exact id finds the one instrument whose id differs only in case, in both tables.
TEST_F(PanelDataTest, AnIdThatMissesIsFoundByTheOneIdDifferingInCase) {
  // "M2005" matches exactly, so it is found exactly. "m2005X" folds to both m2005x and M2005X;
  // with two candidates nothing is found, as the case table expects. "CU191" matches no id at all.
  tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0},
                                 {"m2005", "m2005", "DCE", 0, 1.0},
                                 {"M2005", "M2005", "CZCE", 0, 1.0},  // folds like m2005: exact only
                                 {"m2005x", "m2005x", "DCE", 0, 1.0},
                                 {"M2005X", "M2005X", "CZCE", 0, 1.0}});
  CThostFtdcInstrumentFieldEx record{};
  std::snprintf(record.InstrumentID, sizeof record.InstrumentID, "%s", "cu1912");
  std::snprintf(record.InstrumentName, sizeof record.InstrumentName, "%s", "copper");
  record.ProductClass = '1';
  // The instrument records are a second table. Their name and product class are found through the
  // same case-folded look-up.
  tradecore::SetInstrumentRecords({record});
  struct Case {
    const char* typed;
    const char* symbol;  // empty: not found
    const char* exchange;
  };
  const Case cases[] = {
      {"cu1912", "cu1912", "SHFE"}, {"CU1912", "cu1912", "SHFE"}, {"Cu1912", "cu1912", "SHFE"},
      {"m2005", "m2005", "DCE"},    {"M2005", "M2005", "CZCE"},   {"m2005X", "", ""},
      {"CU191", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Order_GetSymbolID(c.typed), c.symbol);
    CString exchange;
    // The BOOL result must agree with whether an exchange is expected, and on a miss the exchange
    // comes back empty.
    EXPECT_EQ(Order_GetExchangeIDByInstrumentID(c.typed, exchange) != FALSE, *c.exchange != '\0');
    EXPECT_EQ(exchange, c.exchange);
  }
  double tick = 1.0;
  EXPECT_EQ(Order_GetContractPreci("CU1912", tick), 0);
  EXPECT_DOUBLE_EQ(tick, 10.0);
  EXPECT_EQ(Order_GetInstrumentNameByInstrumentID("CU1912"), "copper");
  EXPECT_EQ(Order_GetProductClassTypeByInstrumentID("CU1912"), '1');
  // A symbol found for "CU1912" maps back to the instrument's own id, "cu1912", not to the text
  // that was typed.
  EXPECT_EQ(Order_GetInstrumentID(Order_GetSymbolID("CU1912")), "cu1912") << "the instrument's own id";
}

TEST_F(PanelDataTest, PositionDetailInstrumentsComeOnceInFirstOrder) {
  // A repeated id and an empty id are both added. The output keeps first-seen order, lists each id
  // once and skips the empty one.
  for (const char* instrument : {"cu1912", "al1912", "cu1912", ""}) {
    CThostFtdcInvestorPositionDetailFieldEx detail{};
    std::snprintf(detail.InstrumentID, sizeof detail.InstrumentID, "%s", instrument);
    tradecore::AddPositionDetail(detail);
  }
  // The result replaces the vector's contents; "left over" does not survive.
  std::vector<CString> instruments{"left over"};
  Order_GetAllInstrumentByPositionDetail(instruments);
  EXPECT_EQ(instruments, (std::vector<CString>{"cu1912", "al1912"}));
}

TEST_F(PanelDataTest, CombinationLegsFollowReturnsAndLeaveWithARefusal) {
  Order_AddToCombineContractList(Leg("20180305000027", 27, "10001234"));
  Order_AddToCombineContractList(Leg("20180305000027", 28, "10001235"));
  Order_AddToCombineContractList(Leg("20180305000030", 30, "10001234"));

  CThostFtdcOrderFieldEx order{};
  // The padded reference "  28" matches the leg with OrderRef 28 on the same instrument. That leg
  // takes the system id and status '3'.
  std::snprintf(order.OrderRef, sizeof order.OrderRef, "%s", "  28");
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "10001235");
  std::snprintf(order.OrderSysID, sizeof order.OrderSysID, "%s", "SYS9");
  order.OrderStatus = '3';
  Order_UpdateOrderSysIDFromCombineContractList(&order);
  // A null return is ignored.
  Order_UpdateOrderSysIDFromCombineContractList(nullptr);

  CThostFtdcTradeFieldEx trade{};
  std::snprintf(trade.OrderSysID, sizeof trade.OrderSysID, "%s", "SYS9");
  std::snprintf(trade.InstrumentID, sizeof trade.InstrumentID, "%s", "10001235");
  std::snprintf(trade.TradeID, sizeof trade.TradeID, "%s", "T1");
  trade.Volume = 2;
  trade.Price = 0.25;
  Order_UpdateTradeIDFromCombineContractList(&trade);
  // The same trade is applied twice and the traded volume adds up both times, 2 + 2 = 4, so this
  // update does not drop a repeated trade id.
  Order_UpdateTradeIDFromCombineContractList(&trade);

  std::vector<CombineContract> legs;
  Order_GetCombineContractList(legs);
  ASSERT_EQ(legs.size(), 3u);
  EXPECT_STREQ(legs[1].OrderSysID, "SYS9");
  EXPECT_EQ(legs[1].OrderStatus, '3');
  EXPECT_STREQ(legs[1].TradeID, "T1");
  EXPECT_EQ(int{legs[1].VolumeTraded}, 4);
  EXPECT_STREQ(legs[0].OrderSysID, "") << "another leg keeps its fields";

  // A refusal of leg 1 drops both legs of its strategy, and only those.
  CThostFtdcInputOrderFieldEx refused = MakeInputOrder("L1");
  std::snprintf(refused.InstrumentID, sizeof refused.InstrumentID, "%s", "10001234");
  std::snprintf(refused.OrderRef, sizeof refused.OrderRef, "%s", "27");
  // The refusal matches instrument 10001234 with reference 27, which removes the whole strategy
  // ...027, including its leg 28. Leg 30 is on the same instrument but has another reference, so
  // it stays.
  Order_DeleteStrategyFromCombineContractList(&refused);
  Order_GetCombineContractList(legs);
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_STREQ(legs[0].StrategyID, "20180305000030");
}

TEST_F(PanelDataTest, HedgeFlagAndStaticFrameStartCleanAfterReset) {
  Order_SetOrderDlgHedge('4');
  EXPECT_EQ(Order_GetOrderDlgHedge(), '4');
  // Reset restores hedge '1', clears the static frame window and empties the instrument table, so
  // cu1912 is no longer found.
  tradecore::Reset();
  EXPECT_EQ(Order_GetOrderDlgHedge(), '1');
  EXPECT_EQ(Order_GetStaticFrameWnd(), nullptr);
  CString exchange;
  EXPECT_FALSE(Order_GetExchangeIDByInstrumentID("cu1912", exchange));
}

}  // namespace
