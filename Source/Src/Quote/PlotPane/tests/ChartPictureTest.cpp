// Pictures of the chart after a simulated day of ticks, with one pane (a symbol without volume)
// and with two (price and volume), written as the host writes them; and the title after a
// correction of its values.
#include <QImage>

#include "ChartFixture.h"

namespace {

using plotpane_testing::ChartFixture;
using plotpane_testing::PixelsOf;

class ChartPictureTest : public ChartFixture {};

TEST_F(ChartPictureTest, ShowsTheDayInOneOrTwoPanes) {
  const struct {
    const char* name;
    simulated_day::DayPlan day;
    int panes;
  } cases[] = {
      {"chart-one-pane", plotpane_testing::IndexDay(400), 1},
      {"chart-two-panes", plotpane_testing::FuturesDay(400), 2},
  };
  for (const auto& c : cases) {
    JWChartView& view = Open(CSymbolInfo(c.day.market, c.day.symbol), CRect(0, 0, 640, 400));
    simulated_day::FeedDay(backend(), c.day, [](int i) {
      if (i % 50 == 0) testing_support::PumpUntilIdle();
    });
    testing_support::PumpUntilIdle();
    ASSERT_EQ(view.PaneCount(), c.panes) << c.name;
    EXPECT_EQ(view.Repository()->iGetRawDataSize(), 400) << c.name;
    const std::string path = testing_support::SaveWindowPicture(*frame_.Frame(), c.name);
    ASSERT_FALSE(path.empty()) << c.name;
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << c.name;
    const ChartCommonProperty& common = view.drawInfo()->CommonProperty();
    CRect price = view.PaneRects()[0];
    view.ClientToScreen(&price);
    frame_.Frame()->ScreenToClient(&price);
    EXPECT_GT(PixelsOf(image, price, common.m_crPrice), 100) << c.name << ": the price line";
    if (c.panes == 2) {
      CRect volume = view.PaneRects()[1];
      view.ClientToScreen(&volume);
      frame_.Frame()->ScreenToClient(&volume);
      EXPECT_GT(PixelsOf(image, volume, common.m_crVolume), 50) << c.name << ": the volume bars";
    }
    frame_.Close();
  }
}

// A correction that still fits draws the corrected title values at once, as a full redraw would.
TEST_F(ChartPictureTest, ATitleCorrectionDrawsTheCorrectedValues) {
  const simulated_day::DayPlan day = plotpane_testing::FuturesDay(100);
  JWChartView& view = Open(CSymbolInfo(day.market, day.symbol), CRect(0, 0, 640, 400));
  simulated_day::FeedDay(backend(), day);
  testing_support::PumpUntilIdle();
  BKOrderInterface::GetBKInterface().SetQuoteValue(day.market, day.symbol, 125, 48770);
  backend().NotifyDataCorrect(day.market, day.symbol, 'E');
  testing_support::PumpUntilIdle();
  const QImage corrected(QString::fromStdString(testing_support::SaveWindowPicture(view, "title-corrected")));
  view.Invalidate();
  view.UpdateWindow();
  testing_support::PumpUntilIdle();
  const QImage redrawn(QString::fromStdString(testing_support::SaveWindowPicture(view, "title-redrawn")));
  ASSERT_FALSE(corrected.isNull());
  EXPECT_TRUE(corrected == redrawn) << "see title-corrected.png and title-redrawn.png";
}

}  // namespace
