// What the chart draws over the trading session: the time axis counting trading minutes across
// the sections (a night session past midnight included, breaks without width), the average price
// under the price line, and the cursor that the menu turns on and the keys move minute by minute.
#include <QImage>

#include "ChartFixture.h"
#include "IndicatorPanel/TechWnd.h"

namespace {

using plotpane_testing::ChartFixture;
using plotpane_testing::PixelsOf;

class ChartSessionTest : public ChartFixture {
 protected:
  JWChartView& Show(const simulated_day::DayPlan& day) {
    JWChartView& view = Open(CSymbolInfo(day.market, day.symbol), CRect(0, 0, 640, 400));
    simulated_day::FeedDay(backend(), day, [](int i) {
      if (i % 50 == 0) testing_support::PumpUntilIdle();
    });
    testing_support::PumpUntilIdle();
    return view;
  }
  // The picture of the frame and the first pane's chart rectangle in it.
  QImage Picture(JWChartView& view, const std::string& name, CRect& chart) {
    TechWnd* pane = view.Panes().at(0);
    chart = pane->getChartRect();
    pane->ClientToScreen(&chart);
    frame_.Frame()->ScreenToClient(&chart);
    return QImage(QString::fromStdString(testing_support::SaveWindowPicture(*frame_.Frame(), name)));
  }
  // The x of a minute of trading in the chart rectangle (in frame coordinates).
  static int XOfMinute(const CRect& chart, long minute, long sessionMinutes) {
    return chart.left + static_cast<int>(minute * 60 * chart.Width() / (sessionMinutes * 60));
  }
};

// The price line reaches as far across as the ticks' share of the session's trading minutes.
TEST_F(ChartSessionTest, TheTimeAxisCountsTradingMinutesAcrossTheSections) {
  const struct {
    const char* name;
    simulated_day::DayPlan day;
    long sessionMinutes;
    long tradedMinutes;
  } cases[] = {
      // The whole morning: the lunch break takes no width.
      {"day-session", plotpane_testing::FuturesDay(300), 240, 150},
      // From 21:00 past midnight into the morning's first section.
      {"night-session", plotpane_testing::NightDay(380), 555, 380},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JWChartView& view = Show(c.day);
    EXPECT_EQ(view.Repository()->CurrentData().TradingSpan(), c.sessionMinutes * 60);
    CRect chart;
    const QImage image = Picture(view, c.name, chart);
    ASSERT_FALSE(image.isNull());
    const COLORREF price = view.drawInfo()->CommonProperty().m_crPrice;
    const int reach = XOfMinute(chart, c.tradedMinutes - 1, c.sessionMinutes);
    EXPECT_GT(PixelsOf(image, CRect(reach - 12, chart.top, reach - 1, chart.bottom), price), 3) << "the line reaches";
    EXPECT_EQ(PixelsOf(image, CRect(reach + 6, chart.top, chart.right - 1, chart.bottom), price), 0)
        << "and stops with the last tick";
    frame_.Close();
  }
}

TEST_F(ChartSessionTest, TheAveragePriceRunsUnderThePriceLine) {
  JWChartView& view = Show(plotpane_testing::FuturesDay(300));
  CRect chart;
  const QImage image = Picture(view, "average-price", chart);
  EXPECT_GT(PixelsOf(image, chart, view.drawInfo()->CommonProperty().m_crAverage), 100);
}

// The cursor comes on at the newest minute; Left, Right, Home and End move it a minute at a time,
// never past the first or the newest minute; the read-out box sits at the pane's top left.
TEST_F(ChartSessionTest, TheCursorMovesMinuteByMinuteWithTheKeys) {
  JWChartView& view = Show(plotpane_testing::NightDay(380));
  const ChartCommonProperty& common = view.drawInfo()->CommonProperty();
  view.SendMessage(WM_COMMAND, 9049);
  testing_support::PumpUntilIdle();
  const struct {
    int qtKey;
    long minute;
  } steps[] = {
      {0, 379},          {Qt::Key_Right, 379}, {Qt::Key_Left, 378}, {Qt::Key_Left, 377},
      {Qt::Key_Home, 0}, {Qt::Key_Left, 0},    {Qt::Key_Right, 1},  {Qt::Key_End, 379},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.minute);
    if (step.qtKey != 0) testing_support::PressKey(view, step.qtKey);
    testing_support::PumpUntilIdle();
    CRect chart;
    const QImage image = Picture(view, "cursor", chart);
    const int x = XOfMinute(chart, step.minute, 555);
    const CRect below(chart.left, chart.top + 20, chart.right, chart.bottom);  // under the read-out
    EXPECT_GT(PixelsOf(image, CRect(x, below.top, x + 1, below.bottom), common.m_crCursor), below.Height() / 2)
        << "the line at the minute";
    EXPECT_EQ(PixelsOf(image, below, common.m_crCursor),
              PixelsOf(image, CRect(x, below.top, x + 1, below.bottom), common.m_crCursor))
        << "and nowhere else without the cross";
    EXPECT_GT(PixelsOf(image, CRect(chart.left, chart.top, chart.left + 200, chart.top + 18), common.m_crCursor), 20)
        << "the read-out";
  }
  // The cross adds the horizontal line; turning the cursor off takes both away.
  view.SendMessage(WM_COMMAND, 9051);
  testing_support::PumpUntilIdle();
  CRect chart;
  QImage image = Picture(view, "cross", chart);
  const CRect below(chart.left, chart.top + 20, chart.right, chart.bottom);
  EXPECT_GT(PixelsOf(image, below, common.m_crCursor), below.Height() + chart.Width() / 2);
  view.SendMessage(WM_COMMAND, 9049);
  testing_support::PumpUntilIdle();
  image = Picture(view, "no-cursor", chart);
  EXPECT_EQ(PixelsOf(image, chart, common.m_crCursor), 0);
}

// The grid and information commands redraw the panes at once, in a quiet market.
TEST_F(ChartSessionTest, GridAndInformationCommandsRedrawThePanes) {
  JWChartView& view = Show(plotpane_testing::FuturesDay(300));
  const ChartCommonProperty& common = view.drawInfo()->CommonProperty();
  CRect chart;
  QImage image = Picture(view, "grid-on", chart);
  chart.DeflateRect(2, 2);  // inside the frame
  EXPECT_GT(PixelsOf(image, chart, common.m_crGrid), 100);
  view.SendMessage(WM_COMMAND, 9048);
  testing_support::PumpUntilIdle();
  image = Picture(view, "grid-off", chart);
  chart.DeflateRect(2, 2);
  EXPECT_EQ(PixelsOf(image, chart, common.m_crGrid), 0);
  const CRect information(chart.left, chart.top - 14, chart.left + 80, chart.top);
  const int textBefore = PixelsOf(Picture(view, "information-on", chart), information, common.m_crText);
  view.SendMessage(WM_COMMAND, 9050);
  testing_support::PumpUntilIdle();
  EXPECT_GT(textBefore, 0);
  EXPECT_EQ(PixelsOf(Picture(view, "information-off", chart), information, common.m_crText), 0);
}

}  // namespace
