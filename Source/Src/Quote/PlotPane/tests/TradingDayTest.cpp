// The trading-day rules without a window: day numbers, the market-state table, the day's bounds
// from its sections, decimals of a price text and the panes' places.
#include <gtest/gtest.h>

#include "PlotPane/TradingDay.h"

namespace {

using plotpane::Partition;

TEST(DayNumberTest, CountsDaysSince1970AndGivesZeroOutsideTheCentury) {
  const struct {
    long date;
    long day;
  } cases[] = {{19700101, 0},   {19700102, 1},  {20000301, 11017}, {20000229, 11016},
               {20240229, 19782}, {20691231, 36524}, {19691231, 0}, {20700101, 0}};
  for (const auto& c : cases) EXPECT_EQ(plotpane::DayNumber(c.date), c.day) << c.date;
}

TEST(MarketStateTableTest, ReloadsOnlyForTheListedPairs) {
  // Rows: stored state; columns: new state.
  const bool reloads[4][4] = {
      {false, true, true, true},
      {false, true, true, true},
      {false, true, false, false},
      {false, false, false, false},
  };
  for (int stored = 0; stored < 4; ++stored) {
    for (int next = 0; next < 4; ++next) {
      EXPECT_EQ(plotpane::StateChangeReloads(stored, next), reloads[stored][next]) << stored << "->" << next;
    }
  }
}

TEST(DayBoundsTest, OpenIsTheFirstStartAndCloseTheLastEndBeforeMidnight) {
  const auto section = [](int sh, int sm, int eh, int em) {
    return CSectionTime{static_cast<BYTE>(sh), static_cast<BYTE>(sm), static_cast<BYTE>(eh), static_cast<BYTE>(em)};
  };
  CSectionTimes two{};
  two[0] = section(9, 0, 11, 30);
  two[1] = section(13, 30, 15, 0);
  CSectionTimes nightFirst{};
  nightFirst[0] = section(21, 0, 0, 0);
  nightFirst[1] = section(9, 0, 10, 15);
  CSectionTimes six{};
  for (int i = 0; i < 6; ++i) six[static_cast<std::size_t>(i)] = section(8 + i, 0, 8 + i, 45);
  const struct {
    const char* name;
    CSectionTimes sections;
    long open, close;
  } cases[] = {
      {"two sections", two, 32400, 54000},
      {"first ends at 00:00", nightFirst, 75600, 0},
      {"six sections: the sixth's end", six, 28800, 13 * 3600 + 45 * 60},
  };
  for (const auto& c : cases) {
    const plotpane::DayBounds bounds = plotpane::BoundsOfSections(c.sections);
    EXPECT_EQ(bounds.openSeconds, c.open) << c.name;
    EXPECT_EQ(bounds.closeSeconds, c.close) << c.name;
  }
}

TEST(DecimalsTest, CountsDigitsAfterThePointWithoutTrailingZeros) {
  const struct {
    const char* text;
    int decimals;
  } cases[] = {{"5", 0}, {"1.2300", 2}, {"5.000", 0}, {"0.125", 3}, {"48000.500000", 1}};
  for (const auto& c : cases) EXPECT_EQ(plotpane::DecimalsOfText(c.text), c.decimals) << c.text;
}

TEST(PaneRectsTest, FollowTheIntegerRuleEvenBelowTheHeader) {
  const std::vector<Partition> one{{1, 0, 1, 1, 0, 1}};
  const std::vector<Partition> two{{1, 0, 1, 3, 0, 2}, {1, 0, 1, 3, 2, 1}};
  const struct {
    const char* name;
    std::vector<Partition> layout;
    int width, height, header;
    std::vector<CRect> rects;
  } cases[] = {
      {"two panes", two, 300, 200, 20, {CRect(0, 20, 301, 140), CRect(0, 140, 301, 200)}},
      {"one pane", one, 300, 200, 20, {CRect(0, 20, 301, 201)}},
      // 10 - 20 + 1 = -9 rows of space: a unit of -3, so the panes turn upside down.
      {"client lower than the header", two, 300, 10, 20, {CRect(0, 20, 301, 14), CRect(0, 14, 301, 11)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plotpane::PaneRects(c.layout, c.width, c.height, c.header), c.rects) << c.name;
  }
}

}  // namespace
