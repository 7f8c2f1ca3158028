// The new-tick path of the chart view (the notification, the tick count, fetching the new row,
// the decimals check, the repository and the panes, without painting): one more tick must cost
// the same with a thousand ticks of history as with a hundred thousand.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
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

const simulated_day::DayPlan kDay{simulated_day::kFuturesMarket, "cu1912", "cu", 48000, 10, 20241015, 1, 0, false};

// A shown chart of the symbol with `loaded` ticks of history.
struct LoadedChart {
  VQDCfgIO2 cfg;
  CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
  JWChartView* view = nullptr;

  explicit LoadedChart(int loaded) {
    App();
    BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
    backend.Reset();
    BKOrderInterface::GetBKInterface().Reset();
    simulated_day::InstallServices(backend);
    simulated_day::OpenDay(backend, kDay);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < loaded; ++i) rows.push_back(simulated_day::TickRow(kDay, i));
    backend.AppendTicksQuietly(kDay.market, kDay.symbol, rows);
    Client_SetSymbolGroup("bench", {CSymbolInfo(kDay.market, kDay.symbol)});
    cfg.SetSystemSymbolGroupDefault("bench");
    CSyncInfo::GetSettingCFG().SetUserCfgIO(&cfg);
    VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(kDay.market, kDay.symbol));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(JWChartView);
    frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 400), nullptr, nullptr, 0, &context);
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

void BM_NewTick(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const int loaded = static_cast<int>(state.range(0));
  LoadedChart chart(loaded);
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  int next = loaded;
  for (auto _ : state) {
    backend.AppendTicksQuietly(kDay.market, kDay.symbol, {simulated_day::TickRow(kDay, next++)});
    chart.view->vRecvNewTick(kDay.market, kDay.symbol);
  }
  if (chart.view->Repository()->iGetRawDataSize() != next) state.SkipWithError("a tick was not appended");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewTick)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
