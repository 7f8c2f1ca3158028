// A new tick on a shown chart, painted: the tick taken in (notification, repository, panes) and
// both panes' studies drawn into an image of their chart rectangles. Beside it, a plain QPainter
// polyline through the same ticks' points on an image of the price pane's size, the least a
// drawing that walks every tick costs. The ticks spread evenly over the day's session.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "IndicatorPanel/TechWnd.h"
#include "MarketBackend/SimulatedDay.h"
#include "PlotPane/JWChartView.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/BenchFolder.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "PlotPaneBench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const simulated_day::DayPlan kDay{simulated_day::kFuturesMarket, "rb2505", "rb", 3500, 1, 20241015, 1, 0, false};
constexpr long kSessionSeconds = 4 * 3600;  // 09:00-11:30 and 13:30-15:00

// Tick `index` of `total` spread over the session, with the simulated day's price and volume.
std::vector<double> SpreadTick(int index, int total) {
  const long trading = static_cast<long>(static_cast<long long>(index) * kSessionSeconds / total);
  const long time = trading < 9000 ? 32400 + trading : 48600 + (trading - 9000);
  std::vector<double> row = simulated_day::TickRow(kDay, index);
  row[0] = static_cast<double>(time / 3600 * 10000 + time / 60 % 60 * 100 + time % 60);
  return row;
}

// A shown chart of the symbol with `loaded` ticks of history of a day of `total` ticks.
struct LoadedChart {
  VQDCfgIO2 cfg;
  CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
  JWChartView* view = nullptr;

  LoadedChart(int loaded, int total) {
    App();
    BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
    backend.Reset();
    BKOrderInterface::GetBKInterface().Reset();
    simulated_day::InstallServices(backend);
    simulated_day::OpenDay(backend, kDay);
    std::vector<std::vector<double>> rows;
    rows.reserve(static_cast<std::size_t>(loaded));
    for (int i = 0; i < loaded; ++i) rows.push_back(SpreadTick(i, total));
    backend.AppendTicksQuietly(kDay.market, kDay.symbol, rows);
    Client_SetSymbolGroup("bench", {CSymbolInfo(kDay.market, kDay.symbol)});
    cfg.SetSystemSymbolGroupDefault("bench");
    CSyncInfo::GetSettingCFG().SetUserCfgIO(&cfg);
    VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(kDay.market, kDay.symbol));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(JWChartView);
    frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 480), nullptr, nullptr, 0, &context);
    view = static_cast<JWChartView*>(frame->GetActiveView());
    view->InitialViewInfo(&cfg, "JWChartView", 0, 0, "");
    frame->InitialUpdateFrame(nullptr, TRUE);
    afx::PumpUntilIdle();
    backend.SetJournaling(false);
  }
  ~LoadedChart() {
    frame->DestroyWindow();
    afx::PumpUntilIdle();
    CSyncInfo::GetSettingCFG().Reset();
    BKQuoteInterface::GetBKInterface().Reset();
    Client_ClearSymbolGroups();
    CSymbolRegistry::Instance().Reset();
  }
};

// Ticks of history; one more comes with each iteration, up to 1000 more in a day of this size.
int Loaded(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int DayTotal(const benchmark::State& state) { return Loaded(state) + 1000; }

void BM_NewTickPainted(benchmark::State& state) {
  testing_support::BenchFolder folder;
  LoadedChart chart(Loaded(state), DayTotal(state));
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
    const long trading = static_cast<long>(static_cast<long long>(i) * kSessionSeconds / DayTotal(state));
    const double price = SpreadTick(i, DayTotal(state))[1];
    points.emplace_back(static_cast<int>(trading * width / kSessionSeconds),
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

BENCHMARK(BM_NewTickPainted)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPolyline)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
