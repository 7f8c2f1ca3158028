// The host's simulated market: moving quotes in the back end's table, inside the day's limits,
// each one also handed to the publisher.
#include <gtest/gtest.h>

#include <vector>

#include "Host/SimMarket.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

class SimMarketTest : public ::testing::Test {
 protected:
  // The back end's interface is one shared instance, so clearing it before and after each test
  // keeps one test's quotes out of the next.
  void SetUp() override { BKOrderInterface::GetBKInterface().Reset(); }
  void TearDown() override { BKOrderInterface::GetBKInterface().Reset(); }

  // Reads one item of cu1912 from the back end's table; the -1 stays when the lookup fails, so a
  // missing quote fails the checks that use it.
  static double Item(WORD item) {
    std::vector<K9Format> values;
    double value = -1;
    if (BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(9, "cu1912", {item}, values)) {
      FindK9Value(values, item, value);
    }
    return value;
  }
};

TEST_F(SimMarketTest, PricesMoveInsideTheDaysLimitsAndEachQuoteIsPublished) {
  std::vector<double> published;
  SimMarket market({{9, "cu1912", 48000, 10}}, [&](const CMemoryInfo& quote) {
    double last = 0;
    if (quote.m_strSymbol == CString("cu1912") && FindK9Value(quote.m_vecData.GetK9DataVec(), 125, last)) {
      published.push_back(last);
    }
  });
  EXPECT_EQ(Item(quote_items::kLastPrice), 48000);
  // The limits lie 5% either side of 48000: 48000 × 1.05 = 50400 and 48000 × 0.95 = 45600.
  EXPECT_EQ(Item(quote_items::kUpperLimitPrice), 50400);
  EXPECT_EQ(Item(quote_items::kLowerLimitPrice), 45600);
  EXPECT_EQ(Item(quote_items::kPreSettlementPrice), 48000);

  market.Step();
  // The first step lifts the last price by the 10 given to the market, with bid and ask one such
  // step below and above.
  EXPECT_EQ(Item(quote_items::kLastPrice), 48010);
  EXPECT_EQ(Item(quote_items::kBidPrice1), 48000);
  EXPECT_EQ(Item(quote_items::kAskPrice1), 48020);
  bool moved = false;
  // Over 2000 more steps the price must move at least once and never touch either limit.
  for (int step = 0; step < 2000; ++step) {
    market.Step();
    const double last = Item(quote_items::kLastPrice);
    ASSERT_GT(last, 45600);
    ASSERT_LT(last, 50400);
    moved = moved || last != 48010;
  }
  EXPECT_TRUE(moved);
  // 1 quote at construction, 1 for the first step and 2000 in the loop make 2002.
  EXPECT_EQ(published.size(), 2002u) << "the first quote and one per step";
}

}  // namespace
