#pragma once
// What the chart benchmarks share: a shown chart of a futures symbol with a day's history loaded
// from the back end, whose ticks spread evenly over the day's session.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "MarketBackend/SimulatedDay.h"
#include "PlotPane/JWChartView.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"

namespace plotpane_bench {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "PlotPaneBench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline const simulated_day::DayPlan kDay{simulated_day::kFuturesMarket, "cu1912", "cu", 48000, 10, 20241015, 1, 0, false};
inline constexpr long kSessionSeconds = 4 * 3600;  // 09:00-11:30 and 13:30-15:00

// The trading seconds of tick `index` of a day of `total` ticks.
inline long SpreadSeconds(long long index, long long total) {
  return static_cast<long>(index * kSessionSeconds / total);
}

// Tick `index` of a day of `total` ticks spread over the session, with the simulated day's price,
// volume and amount.
inline std::vector<double> SpreadTick(long long index, long long total) {
  const long trading = SpreadSeconds(index, total);
  const long time = trading < 9000 ? 32400 + trading : 48600 + (trading - 9000);
  std::vector<double> row = simulated_day::TickRow(kDay, static_cast<int>(index % 1000000));
  row[0] = static_cast<double>(time / 3600 * 10000 + time / 60 % 60 * 100 + time % 60);
  return row;
}

// A shown chart of the symbol in a frame of `width` x `height`, with `loaded` ticks of history of
// a day of `total` ticks.
struct LoadedChart {
  VQDCfgIO2 cfg;
  CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
  JWChartView* view = nullptr;

  LoadedChart(long long loaded, long long total, int width, int height) {
    App();
    BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
    backend.Reset();
    BKOrderInterface::GetBKInterface().Reset();
    simulated_day::InstallServices(backend);
    simulated_day::OpenDay(backend, kDay);
    std::vector<std::vector<double>> rows;
    rows.reserve(static_cast<std::size_t>(loaded));
    for (long long i = 0; i < loaded; ++i) rows.push_back(SpreadTick(i, total));
    backend.AppendTicksQuietly(kDay.market, kDay.symbol, rows);
    Client_SetSymbolGroup("bench", {CSymbolInfo(kDay.market, kDay.symbol)});
    cfg.SetSystemSymbolGroupDefault("bench");
    CSyncInfo::GetSettingCFG().SetUserCfgIO(&cfg);
    VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(kDay.market, kDay.symbol));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(JWChartView);
    frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height), nullptr, nullptr, 0, &context);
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
  LoadedChart(const LoadedChart&) = delete;
  LoadedChart& operator=(const LoadedChart&) = delete;
};

}  // namespace plotpane_bench
