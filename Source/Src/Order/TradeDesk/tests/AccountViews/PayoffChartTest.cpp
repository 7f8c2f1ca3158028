// The payoff chart: the curve of typical strategies (break-evens, largest profit and risk, the
// cost and the ratio), the open right end and the closed left end at price 0, the mapping to the
// plot with no span or no payoff range, and the labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TradeDesk/src/AccountViews/OptionStrategyChart.h"
#include "TradeDesk/src/AccountViews/PayoffCurve.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

using tradedesk::kUnlimited;
using tradedesk::StrategyLeg;

StrategyLeg Buy(char type, double strike, double premium) { return {0, type, strike, premium}; }
StrategyLeg Sell(char type, double strike, double premium) { return {1, type, strike, premium}; }
constexpr char kCall = 0;
constexpr char kPut = 1;

struct StrategyCase {
  const char* name;
  std::vector<StrategyLeg> legs;
  std::vector<double> breakEvens;
  double maxProfit;  // per unit
  double maxRisk;
  double cost;       // multiplier 10
};

class PayoffCurveTest : public testing::TestWithParam<StrategyCase> {};

TEST_P(PayoffCurveTest, BreakEvensProfitRiskAndCost) {
  const StrategyCase& c = GetParam();
  tradedesk::PayoffCurve curve;
  curve.Set(c.legs, 10, 0);
  EXPECT_EQ(curve.BreakEvens(), c.breakEvens);
  EXPECT_DOUBLE_EQ(curve.MaxProfit(), c.maxProfit);
  EXPECT_DOUBLE_EQ(curve.MaxRisk(), c.maxRisk);
  EXPECT_DOUBLE_EQ(curve.Cost(), c.cost);
  EXPECT_EQ(curve.Segments().size(), c.legs.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Strategies, PayoffCurveTest,
    testing::Values(
        StrategyCase{"LongCall", {Buy(kCall, 100, 5)}, {105}, kUnlimited, -5, 50},
        // A bought put gains at most down to price 0: strike less premium, not without bound.
        StrategyCase{"LongPut", {Buy(kPut, 100, 5)}, {95}, 95, -5, 50},
        StrategyCase{"BullSpread", {Buy(kCall, 100, 6), Sell(kCall, 110, 2)}, {104}, 6, -4, 40},
        // Premium received: no cost; the risk of the sold call has no bound.
        StrategyCase{"ShortCall", {Sell(kCall, 100, 5)}, {105}, 5, -kUnlimited, 0},
        StrategyCase{"Straddle", {Buy(kCall, 100, 5), Buy(kPut, 100, 4)}, {91, 109}, kUnlimited, -9, 90},
        // Equal strikes: a segment of no width between them.
        StrategyCase{"EqualStrikes", {Buy(kCall, 100, 6), Sell(kCall, 100, 2)}, {}, -4, -4, 40}),
    [](const testing::TestParamInfo<StrategyCase>& info) { return std::string(info.param.name); });

TEST(PayoffCurve, ProfitAtUsesTheLineOfThePriceAndTheCostOrTheAmount) {
  tradedesk::PayoffCurve spread;
  spread.Set({Buy(kCall, 100, 6), Sell(kCall, 110, 2)}, 10, 1000);
  double profit = 0;
  double ratio = -1;
  ASSERT_TRUE(spread.ProfitAt(120, profit, ratio));
  EXPECT_DOUBLE_EQ(profit, 60);
  EXPECT_DOUBLE_EQ(ratio, 60.0 / 40);
  ASSERT_TRUE(spread.ProfitAt(100, profit, ratio));  // at a strike: the line right of it
  EXPECT_DOUBLE_EQ(profit, -40);

  tradedesk::PayoffCurve credit;
  credit.Set({Sell(kPut, 100, 5)}, 10, 2000);
  ASSERT_TRUE(credit.ProfitAt(120, profit, ratio));
  EXPECT_DOUBLE_EQ(profit, 50);
  EXPECT_DOUBLE_EQ(ratio, 50.0 / 2000);  // no cost: the amount

  tradedesk::PayoffCurve none;
  none.Set({}, 10, 0);
  ratio = 7;
  EXPECT_FALSE(none.ProfitAt(100, profit, ratio));
  EXPECT_TRUE(none.Points().empty());
}

class ChartTest : public testing::Test {
 protected:
  void SetUp() override {
    BKOrderInterface::GetBKInterface().Reset();
    BKOrderInterface::GetBKInterface().SetLangString("IDS_OPTION-STRATEGY_STRING_MAXPROFIT", "最大盈利");
    BKOrderInterface::GetBKInterface().SetLangString("IDS_OPTION-STRATEGY_CHARTSTRING_MAXRISK", "最大风险");
    BKOrderInterface::GetBKInterface().SetLangString("IDS_OPTION-STRATEGY_CHARTSTRING_INFINITY", "无限");
    BKOrderInterface::GetBKInterface().SetLangString("IDS_OPTION-STRATEGY_STRING_IAMT", "金额");
    BKOrderInterface::GetBKInterface().SetLangString("IDS_OPTION-STRATEGY_CHARTSTRING_COST", "成本");
  }
  void TearDown() override { BKOrderInterface::GetBKInterface().Reset(); }

  // Draws the chart on a white picture of `width` x `height` and counts the pixels it changed.
  static int PaintedPixels(COptionStrategyChart& chart, int width, int height) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    chart.Draw(&dc);
    int painted = 0;
    for (int y = 0; y < height; y += 4) {
      for (int x = 0; x < width; x += 4) painted += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    }
    dc.SelectObject(old);
    return painted;
  }
};

TEST_F(ChartTest, LabelsLoseTrailingZerosAndPoint) {
  EXPECT_STREQ(COptionStrategyChart::TrimmedNumber(100).GetString(), "100");
  EXPECT_STREQ(COptionStrategyChart::TrimmedNumber(10.5).GetString(), "10.5");
  EXPECT_STREQ(COptionStrategyChart::TrimmedNumber(0).GetString(), "0");
}

TEST_F(ChartTest, SummaryTellsUnlimitedProfitAndTheRiskTimesTheMultiplier) {
  COptionStrategyChart chart;
  chart.SetStrategy({Buy(kCall, 100, 5)}, "call", 10, 0);
  const std::vector<CString> lines = chart.SummaryLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_STREQ(lines[0].GetString(), "最大盈利 : 无限");
  EXPECT_STREQ(lines[1].GetString(), "最大风险 : -50");
  EXPECT_STREQ(lines[2].GetString(), "金额     : --");
  EXPECT_STREQ(lines[3].GetString(), "成本 : 50");
}

TEST_F(ChartTest, CurveMapsIntoThePlotAndBreakEvensOntoTheMiddleLine) {
  COptionStrategyChart chart;
  chart.SetRect(CRect(0, 0, 400, 300));
  chart.SetStrategy({Buy(kCall, 100, 6), Sell(kCall, 110, 2)}, "spread", 10, 0);
  const CRect plot = chart.PlotRect();
  EXPECT_EQ(plot, CRect(5, 5, 395, 260));
  EXPECT_EQ(chart.SummaryRect(), CRect(5, 265, 395, 295));
  ASSERT_EQ(chart.ScreenPoints().size(), 4u);
  for (const CPoint& point : chart.ScreenPoints()) {
    EXPECT_TRUE(plot.PtInRect(point)) << point.x << "," << point.y;
  }
  // Prices 97.5 to 112.5 (the strikes widened by 10 / 2^2) over x = 5 + 25 to 395 - 25:
  // 22.67 pixels a price unit.
  std::vector<int> xs;
  for (const CPoint& point : chart.ScreenPoints()) xs.push_back(point.x);
  EXPECT_EQ(xs, (std::vector<int>{30, 87, 313, 370}));
  // Left of the first strike the spread loses, right of the second it gains.
  EXPECT_GT(chart.ScreenPoints().front().y, chart.ScreenPoints().back().y);
  ASSERT_EQ(chart.BreakEvenScreenPoints().size(), 1u);
  EXPECT_EQ(chart.BreakEvenScreenPoints()[0].y, (plot.top + plot.bottom) / 2);
  EXPECT_EQ(chart.BreakEvenScreenPoints()[0].x, 177) << "30 + (104 - 97.5) * 340 / 15";
  std::vector<double> prices;
  ASSERT_TRUE(chart.GetBreakEvenPoints(prices));
  EXPECT_EQ(prices, std::vector<double>{104});
  EXPECT_GT(PaintedPixels(chart, 400, 300), 100);
}

// A flat payoff with one strike has neither a price span nor a payoff range: the curve lies in the
// middle column on the middle line instead of at a division by zero.
TEST_F(ChartTest, NoSpanAndNoPayoffRangeDrawAtTheMiddle) {
  COptionStrategyChart chart;
  chart.SetRect(CRect(0, 0, 400, 300));
  chart.SetStrategy({Buy(kCall, 100, 0)}, "flat", 10, 0);
  const CRect plot = chart.PlotRect();
  ASSERT_FALSE(chart.ScreenPoints().empty());
  for (const CPoint& point : chart.ScreenPoints()) {
    EXPECT_EQ(point.x, plot.left + plot.Width() / 2);
    EXPECT_EQ(point.y, (plot.top + plot.bottom) / 2);
  }
  EXPECT_GT(PaintedPixels(chart, 400, 300), 0);
}

TEST_F(ChartTest, NoLegsClearAllAndDrawNothing) {
  COptionStrategyChart chart;
  chart.SetRect(CRect(0, 0, 400, 300));
  chart.SetStrategy({Buy(kCall, 100, 5)}, "call", 10, 0);
  chart.SetStrategy({}, "none", 10, 0);
  EXPECT_TRUE(chart.ScreenPoints().empty());
  std::vector<double> prices;
  EXPECT_FALSE(chart.GetBreakEvenPoints(prices));
  double profit = 0;
  double ratio = 0;
  EXPECT_FALSE(chart.GetProfitAt(100, profit, ratio));
  EXPECT_EQ(PaintedPixels(chart, 400, 300), 0);
}

TEST_F(ChartTest, AnEmptyRectangleLeavesTheLayout) {
  COptionStrategyChart chart;
  chart.SetRect(CRect(0, 0, 400, 300));
  chart.SetRect(CRect());
  EXPECT_EQ(chart.PlotRect(), CRect(5, 5, 395, 260));
}

}  // namespace
