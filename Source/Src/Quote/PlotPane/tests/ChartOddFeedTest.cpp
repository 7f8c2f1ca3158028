// What the chart makes of what a real feed brings now and then: prices that cannot be, a late
// tick, a day without a usable previous close, a day with no tick yet, a lone tick and an hour
// without ticks. The ticks go through the back end as the feed sends them; the chart is judged on
// what it draws and shows.
#include <QImage>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "FieldCodec/QuotePrice.h"
#include "IndicatorPanel/TechWnd.h"

namespace {

using plotpane_testing::ChartFixture;
using plotpane_testing::PixelsOf;

constexpr double kMarker = std::numeric_limits<double>::max();
constexpr WORD kUpperLimit = 132;
constexpr WORD kLowerLimit = 133;

class ChartOddFeedTest : public ChartFixture {
 protected:
  // The futures day's symbol shown, with a fresh series and these quote values.
  JWChartView& ShowFresh(double preClose, double lower = 0.0, double upper = 0.0) {
    const simulated_day::DayPlan day = plotpane_testing::FuturesDay();
    backend().TruncateTicks(day.market, day.symbol, 0);
    BKOrderInterface& table = BKOrderInterface::GetBKInterface();
    table.SetQuoteValue(day.market, day.symbol, 129, preClose);
    table.SetQuoteValue(day.market, day.symbol, kLowerLimit, lower);
    table.SetQuoteValue(day.market, day.symbol, kUpperLimit, upper);
    return Open(CSymbolInfo(day.market, day.symbol), CRect(0, 0, 640, 400));
  }
  static void Feed(const std::vector<std::vector<double>>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      backend().AppendTick(simulated_day::kFuturesMarket, "cu1912", rows[i]);
      if (i % 20 == 0) testing_support::PumpUntilIdle();
    }
    testing_support::PumpUntilIdle();
  }
  // The ordinary ticks [first, end) of the futures day.
  static std::vector<std::vector<double>> Ticks(int first, int end) {
    std::vector<std::vector<double>> rows;
    for (int i = first; i < end; ++i) rows.push_back(simulated_day::TickRow(plotpane_testing::FuturesDay(), i));
    return rows;
  }
  static std::vector<std::vector<double>> Join(std::vector<std::vector<std::vector<double>>> parts) {
    std::vector<std::vector<double>> rows;
    for (auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
  }
  QImage Picture(const std::string& name) {
    return QImage(QString::fromStdString(testing_support::SaveWindowPicture(*frame_.Frame(), name)));
  }
  // The price pane's chart rectangle in the frame's picture.
  CRect PriceChart(JWChartView& view) {
    TechWnd* pane = view.Panes().at(0);
    CRect chart = pane->getChartRect();
    pane->ClientToScreen(&chart);
    frame_.Frame()->ScreenToClient(&chart);
    return chart;
  }
  static const NewTickerStudy& Ticker(JWChartView& view) {
    return *static_cast<const NewTickerStudy*>(view.Panes().at(0)->Study());
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
};

// A tick whose price cannot be is left out: the chart is the picture of the day without it, and
// the debugger output names it once, however often the chart is loaded again. A late tick takes
// its place in time: the picture of the day with it there.
TEST_F(ChartOddFeedTest, AnImpossiblePriceIsLeftOutAndALateTickTakesItsPlace) {
  const std::vector<double> at0910 = simulated_day::TickRow(plotpane_testing::FuturesDay(), 20);
  const auto priced = [](std::vector<double> row, double price) {
    row[1] = price;
    row[3] = std::isfinite(price) ? price * row[2] * 5 : price;
    return row;
  };
  const std::vector<double> late = priced(at0910, 48120);
  const struct {
    const char* name;
    double price;  // of tick 200
    double lower, upper;
    int logged;
  } leftOut[] = {
      {"zero", 0, 0, 0, 1},
      {"negative", -1, 0, 0, 1},
      {"empty-marker", kMarker, 0, 0, 1},
      {"nan", std::nan(""), 0, 0, 1},
      {"infinite", std::numeric_limits<double>::infinity(), 0, 0, 1},
      {"above-upper-limit", 480000, 45600, 50400, 1},
      {"below-lower-limit", 45000, 45600, 50400, 1},
      // Limits the feed has not sent yet bound nothing.
      {"limits-not-sent", 48550, kMarker, kMarker, 0},
  };
  struct OddFeed {
    const char* name;
    std::vector<std::vector<double>> odd, reference;
    double lower, upper;
    int logged;
  };
  std::vector<OddFeed> feeds;
  for (const auto& c : leftOut) {
    const std::vector<double> tick = priced(simulated_day::TickRow(plotpane_testing::FuturesDay(), 200), c.price);
    feeds.push_back({c.name, Join({Ticks(0, 200), {tick}, Ticks(201, 220)}),
                     Join({Ticks(0, 200), c.logged == 0 ? std::vector<std::vector<double>>{tick}
                                                        : std::vector<std::vector<double>>{},
                           Ticks(201, 220)}),
                     c.lower, c.upper, c.logged});
  }
  feeds.push_back({"late-tick", Join({Ticks(0, 200), {late}, Ticks(200, 220)}),
                   Join({Ticks(0, 21), {late}, Ticks(21, 220)}), 0, 0, 0});
  for (const OddFeed& feed : feeds) {
    SCOPED_TRACE(feed.name);
    JWChartView& reference = ShowFresh(48000, feed.lower, feed.upper);
    Feed(feed.reference);
    const QImage expected = Picture(std::string("odd-") + feed.name + "-reference");
    const CString expectedInformation = Ticker(reference).Information();
    frame_.Close();

    testing::internal::CaptureStderr();
    JWChartView& view = ShowFresh(48000, feed.lower, feed.upper);
    Feed(feed.odd);
    // Loaded again (a market status recovery): nothing new to say.
    CMultiMarketStatusInfo recovery;
    CMarketStatus status;
    ASSERT_TRUE(backend().bGetMarketStatus(9, "cu1912", status, nullptr));
    recovery.Add(status);
    backend().RecoverMarketStatus(recovery);
    testing_support::PumpUntilIdle();
    const std::string log = testing::internal::GetCapturedStderr();
    const QImage image = Picture(std::string("odd-") + feed.name);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image == expected) << "see odd-" << feed.name << ".png and its -reference.png";
    EXPECT_EQ(Ticker(view).Information(), expectedInformation);
    EXPECT_EQ(Count(log, "has no price"), feed.logged) << log;
    if (feed.logged > 0) {
      EXPECT_NE(log.find("cu1912 tick 201 at 10:40:00"), std::string::npos) << log;
    }
    frame_.Close();
  }
}

// The scale spans what is drawn and never reaches below zero: without a usable previous close it
// is the day's own range, with no close line.
TEST_F(ChartOddFeedTest, TheScaleComesFromTheDayWithoutAUsablePreviousClose) {
  const std::vector<double> spike{104000, 480000, 3, 480000.0 * 3 * 5};
  const struct {
    const char* name;
    double preClose;
    std::vector<std::vector<double>> ticks;
    double top, bottom;
    bool closeLine, closeLabel;
  } cases[] = {
      {"close-zero", 0, Ticks(0, 200), 48350, 47810, false, false},
      {"close-marker", kMarker, Ticks(0, 200), 48350, 47810, false, false},
      {"close-nan", std::nan(""), Ticks(0, 200), 48350, 47810, false, false},
      // A true price ten times the close: the even scale would reach -384000. The close's label
      // would cover the bottom's and is left out.
      {"far-above-close", 48000, Join({Ticks(0, 200), {spike}}), 480000, 47810, true, false},
      {"ordinary", 48000, Ticks(0, 200), 48350, 47650, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JWChartView& view = ShowFresh(c.preClose);
    Feed(c.ticks);
    const QImage image = Picture(std::string("scale-") + c.name);
    const CRect chart = PriceChart(view);
    const PriceScale& scale = Ticker(view).Scale();
    EXPECT_DOUBLE_EQ(scale.top, c.top);
    EXPECT_DOUBLE_EQ(scale.bottom, c.bottom);
    const ChartCommonProperty& common = view.drawInfo()->CommonProperty();
    EXPECT_EQ(PixelsOf(image, chart, common.m_crPreClose) > 0, c.closeLine);
    // The line reaches the top row, and the bottom one where the scale is the day's range.
    const COLORREF price = common.m_crPrice;
    EXPECT_GT(PixelsOf(image, CRect(chart.left, chart.top, chart.right, chart.top + 1), price), 0);
    EXPECT_EQ(PixelsOf(image, CRect(chart.left, chart.bottom - 1, chart.right, chart.bottom), price) > 0,
              c.bottom > 47650);
    const CRect right(chart.right + 1, chart.top, chart.right + 60, chart.bottom);
    EXPECT_EQ(PixelsOf(image, right, common.m_crText) > 0, c.closeLabel) << "the close's label";
    frame_.Close();
  }
}

// Before the first trade the chart names its symbol and shows no price: no last price at the top
// left, none in the title, and no price labels without a previous close to scale from.
TEST_F(ChartOddFeedTest, ADayWithNoTickYetNamesItsSymbolAndShowsNoPrice) {
  const struct {
    const char* name;
    double preClose;
    bool labels;
  } cases[] = {{"with-close", 48000, true}, {"without-close", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BKOrderInterface::GetBKInterface().SetQuoteValue(9, "cu1912", 125, 0);  // no trade yet
    JWChartView& view = ShowFresh(c.preClose);
    const QImage image = Picture(std::string("no-tick-") + c.name);
    const ChartCommonProperty& common = view.drawInfo()->CommonProperty();
    CRect title = view.TitleRow();
    view.ClientToScreen(&title);
    frame_.Frame()->ScreenToClient(&title);
    EXPECT_GT(title.Width() * title.Height() - PixelsOf(image, title, common.m_crBackground), 100)
        << "the title row drawn";
    std::vector<JWChartView::TitleInfo> infos;
    view.getTitleInfo(infos);
    ASSERT_EQ(infos.size(), 5u);  // 1018, 1019, last, previous close, volume
    EXPECT_FALSE(infos[2].shown) << "a last price of 0";
    EXPECT_EQ(infos[3].shown, c.preClose > 0);
    EXPECT_FALSE(infos[4].shown) << "no volume yet";
    EXPECT_EQ(Ticker(view).Information(), "");
    const CRect chart = PriceChart(view);
    EXPECT_EQ(PixelsOf(image, CRect(chart.left, chart.top - 14, chart.left + 80, chart.top), common.m_crText), 0)
        << "nothing at the top left";
    const CRect labels(chart.right + 1, chart.top, chart.right + 60, chart.bottom);
    EXPECT_EQ(PixelsOf(image, labels, common.m_crText) + PixelsOf(image, labels, common.m_crUp) > 0, c.labels);
    frame_.Close();
  }
}

// A lone tick is marked; an hour without ticks inside the session holds the price before it.
TEST_F(ChartOddFeedTest, ALoneTickIsMarkedAndAGapHoldsTheLastPrice) {
  JWChartView& lone = ShowFresh(48000);
  Feed(Ticks(0, 1));
  CRect chart = PriceChart(lone);
  QImage image = Picture("lone-tick");
  const COLORREF price = lone.drawInfo()->CommonProperty().m_crPrice;
  EXPECT_GE(PixelsOf(image, CRect(chart.left, chart.top, chart.left + 2, chart.bottom), price), 3);
  frame_.Close();

  // 09:00 to 09:29:30, then nothing until 10:30; the tick at 10:30 is 200 above.
  JWChartView& view = ShowFresh(48000);
  std::vector<double> after = simulated_day::TickRow(plotpane_testing::FuturesDay(), 180);
  after[1] = simulated_day::TickRow(plotpane_testing::FuturesDay(), 59)[1] + 200;
  Feed(Join({Ticks(0, 60), {after}, Ticks(181, 200)}));
  chart = PriceChart(view);
  image = Picture("gap");
  const PriceScale& scale = Ticker(view).Scale();
  const int held = scale.YOf(simulated_day::TickRow(plotpane_testing::FuturesDay(), 59)[1], chart);
  const auto xOf = [&chart](long minute) { return chart.left + static_cast<int>(minute * chart.Width() / 240); };
  for (int x = xOf(30) + 1; x < xOf(90); ++x) {
    EXPECT_EQ(PixelsOf(image, CRect(x, chart.top, x + 1, chart.bottom), price), 1) << "column " << x;
    EXPECT_EQ(PixelsOf(image, CRect(x, held, x + 1, held + 1), price), 1) << "column " << x;
  }
}

}  // namespace
