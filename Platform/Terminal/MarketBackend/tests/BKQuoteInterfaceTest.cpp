// The quote back end's tick series: reads by position and item, counts, and the quote table the
// ticks write into.
#include <gtest/gtest.h>

#include "MarketBackend/BKQuoteInterface.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

class TickSeriesTest : public ::testing::Test {
 protected:
  // Both singletons are reset because their state outlives each test. Market 9 gets the layout
  // time, price, volume, and three rows are stored as nine flat values.
  void SetUp() override {
    backend().Reset();
    BKOrderInterface::GetBKInterface().Reset();
    backend().SetService(9, {143, 125, 413}, 125);
    backend().AddSymbol(9, "cu1912", "cu");
    backend().AppendTicksQuietly(9, "cu1912", {{90000, 100, 1}, {90001, 101, 2}, {90002, 102, 3}});
  }
  void TearDown() override { backend().Reset(); }
  static BKQuoteInterface& backend() { return BKQuoteInterface::GetBKInterface(); }
};

TEST_F(TickSeriesTest, ReadsRowsByPositionAndItem) {
  const struct {
    const char* name;
    long start, count;
    std::vector<WORD> items;
    std::vector<std::vector<double>> rows;
  } cases[] = {
      {"all, reordered", 0, 3, {125, 143}, {{100, 90000}, {101, 90001}, {102, 90002}}},
      {"past the end is cut", 2, 5, {413}, {{3}}},
      {"an item no tick has reads 0", 1, 1, {125, 505}, {{101, 0}}},
      {"from beyond the end", 3, 1, {125}, {}},
      {"a negative start", -1, 2, {125}, {}},
      {"no items", 0, 3, {}, {}},
  };
  for (const auto& c : cases) {
    CTickRows rows;
    // The returned count has to match the expected number of rows, and the cells read back have to
    // match too.
    EXPECT_EQ(backend().lGetTickerByStartPosWithItem(9, "cu1912", c.start, c.count, c.items, rows, "", false, true, true),
              static_cast<long>(c.rows.size()))
        << c.name;
    std::vector<std::vector<double>> read;
    for (long r = 0; r < rows.Rows(); ++r) {
      read.emplace_back();
      for (std::size_t col = 0; col < rows.Columns(); ++col) read.back().push_back(rows.At(r, col));
    }
    EXPECT_EQ(read, c.rows) << c.name;
  }
}

TEST_F(TickSeriesTest, CountsTicksAndWritesTheLastIntoTheQuoteTable) {
  EXPECT_EQ(backend().lGetTickerCount(9, "cu1912", "", false, true), 3);
  // A symbol that was never added counts as -1.
  EXPECT_EQ(backend().lGetTickerCount(9, "al1912", "", false, true), -1);
  backend().AppendTick(9, "cu1912", {90003, 104, 5});
  // Truncation removes stored rows but not the quote-table values AppendTick wrote, so 104 and 5
  // are still read below.
  backend().TruncateTicks(9, "cu1912", 2);
  EXPECT_EQ(backend().lGetTickerCount(9, "cu1912", "", false, true), 2);
  std::vector<K9Format> values;
  ASSERT_TRUE(backend().bGetItemDataByItemNo(9, "cu1912", {125, 413}, values));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_DOUBLE_EQ(values[0].GetDouble(), 104);
  EXPECT_DOUBLE_EQ(values[1].GetDouble(), 5);
}

}  // namespace
