// A new tick on a shown chart, painted: the tick taken in (notification, repository, panes) and
// both panes' studies drawn into an image of their chart rectangles. Beside it, a plain QPainter
// polyline through the same ticks' points on an image of the price pane's size, the least a
// drawing that walks every tick costs. The ticks spread evenly over the day's session.
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <vector>

#include "BenchChart.h"
#include "IndicatorPanel/TechWnd.h"
#include "TestSupport/BenchFolder.h"

namespace {

using plotpane_bench::kDay;
using plotpane_bench::SpreadTick;

// Ticks of history; one more comes with each iteration, up to 1000 more in a day of this size.
int Loaded(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int DayTotal(const benchmark::State& state) { return Loaded(state) + 1000; }

void BM_NewTickPainted(benchmark::State& state) {
  testing_support::BenchFolder folder;
  plotpane_bench::LoadedChart chart(Loaded(state), DayTotal(state), 800, 480);
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  std::vector<QImage> images;
  for (TechWnd* pane : chart.view->Panes()) {
    const CRect rect = pane->getChartRect();
    images.emplace_back(std::max(1, rect.right + 60), std::max(1, rect.bottom + 2), QImage::Format_RGB32);
  }
  int next = Loaded(state);
  for (auto _ : state) {
    if (next >= DayTotal(state)) {
      state.SkipWithError("the day has no more ticks");
      break;
    }
    backend.AppendTicksQuietly(kDay.market, kDay.symbol, {SpreadTick(next++, DayTotal(state))});
    chart.view->vRecvNewTick(kDay.market, kDay.symbol);
    for (std::size_t i = 0; i < chart.view->Panes().size() && i < static_cast<std::size_t>(chart.view->PaneCount()); ++i) {
      TechWnd* pane = chart.view->Panes()[i];
      QPainter painter(&images[i]);
      CDC dc(&painter);
      pane->Study()->Draw(&dc, pane->getChartRect(), pane->Axis());
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// The same ticks' points on the price pane, through one QPainter polyline.
void BM_PlainPolyline(benchmark::State& state) {
  const int ticks = Loaded(state);
  const int width = 800 - 60;
  const int height = 300;
  std::vector<QPoint> points;
  points.reserve(static_cast<std::size_t>(ticks));
  double low = 1e300;
  double high = -1e300;
  for (int i = 0; i < ticks; ++i) {
    const double price = SpreadTick(i, DayTotal(state))[1];
    low = std::min(low, price);
    high = std::max(high, price);
  }
  for (int i = 0; i < ticks; ++i) {
    const long trading = plotpane_bench::SpreadSeconds(i, DayTotal(state));
    const double price = SpreadTick(i, DayTotal(state))[1];
    points.emplace_back(static_cast<int>(trading * width / plotpane_bench::kSessionSeconds),
                        static_cast<int>((high - price) / std::max(1.0, high - low) * (height - 1)));
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
  state.SetItemsProcessed(state.iterations());
}

// As many iterations as the day has ticks left after its history.
BENCHMARK(BM_NewTickPainted)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPolyline)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
