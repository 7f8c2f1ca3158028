#include "ChartShow.h"

#include <cstdio>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "MarketBackend/SimulatedDay.h"
#include "PricePaneRoot/VQDQuoteBaseView.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "Win32/Module.h"
#include "ModuleFiles.h"

namespace {

// The day the frames show: a futures symbol with volume, an index without, and a futures symbol
// whose day opens with a night session.
const simulated_day::DayPlan kDays[] = {
    {simulated_day::kFuturesMarket, "cu1912", "cu", 48000, 10, 20241015, 30, 480, false},
    {simulated_day::kIndexMarket, "000001", "IDX", 3200, 0.01, 20241015, 30, 480, false},
    {simulated_day::kFuturesMarket, "ag2506", "ag", 8000, 1, 20241015, 60, 480, true},
};

constexpr UINT kCursorCommand = 9049;
constexpr UINT kCrossCommand = 9051;

VQDCfgIO2& HostConfiguration() {
  static VQDCfgIO2 configuration;
  return configuration;
}

}  // namespace

bool LoadQuoteViewModules() {
  // Loaded for the life of the program, as the main application keeps its view modules.
  return LoadLibrary(LoadableModuleFile(TK_PLOTPANE_MODULE).c_str()) != nullptr;
}

bool IsQuoteViewClass(CRuntimeClass* viewClass) {
  return viewClass != nullptr && viewClass->IsDerivedFrom(RUNTIME_CLASS(VQDQuoteBaseView));
}

namespace {

// The back end's services, the days of `days` opened and their symbols the default group.
void OpenDays(const simulated_day::DayPlan* days, std::size_t count) {
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  simulated_day::InstallServices(backend);
  std::vector<CSymbolInfo> group;
  for (std::size_t i = 0; i < count; ++i) {
    simulated_day::OpenDay(backend, days[i]);
    group.emplace_back(days[i].market, days[i].symbol);
  }
  Client_SetSymbolGroup("自选", group);
  HostConfiguration().SetSystemSymbolGroupDefault("自选");
  CSyncInfo::GetSettingCFG().SetUserCfgIO(&HostConfiguration());
}

}  // namespace

ChartFeed::ChartFeed(int openingTicks) {
  OpenDays(kDays, 1);
  VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(kDays[0].market, kDays[0].symbol));
  while (next_ < openingTicks && Next()) {
  }
}

void ChartFeed::Prepare(CView* view) const {
  auto* chart = DYNAMIC_DOWNCAST(VQDQuoteBaseView, view);
  if (chart == nullptr) return;
  const char* name = view->GetRuntimeClass()->m_lpszClassName;
  chart->InitialViewInfo(&HostConfiguration(), name, 0, 0, "");
}

bool ChartFeed::Next(double price) {
  const simulated_day::DayPlan& day = kDays[0];
  if (next_ >= day.ticks) return false;
  std::vector<double> row = simulated_day::TickRow(day, next_++);
  if (price > 0) {
    // time, price, volume, amount: the amount follows the price as the day's own rows do
    const double volume = row[2];
    row[1] = price;
    row[3] = price * volume * 5.0;
  }
  BKQuoteInterface::GetBKInterface().AppendTick(day.market, day.symbol, row);
  return true;
}

int ShowQuoteView(CRuntimeClass* viewClass) {
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  OpenDays(kDays, std::size(kDays));

  int frameNumber = 0;
  VQDQuoteBaseView* nightView = nullptr;
  for (const auto& day : kDays) {
    VQDQuoteBaseView::SetSyncSymbol(0, CSymbolInfo(day.market, day.symbol));
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    auto* frame = new CFrameWnd;  // deletes itself with its window
    const CRect place(40 * frameNumber, 40 * frameNumber, 40 * frameNumber + 640, 40 * frameNumber + 400);
    if (!frame->Create(nullptr, viewClass->m_lpszClassName, WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0,
                       &context)) {
      std::fprintf(stderr, "TerminalHost: the view %s could not be created\n", viewClass->m_lpszClassName);
      return 1;
    }
    auto* view = static_cast<VQDQuoteBaseView*>(frame->GetActiveView());
    view->InitialViewInfo(&HostConfiguration(), viewClass->m_lpszClassName, frameNumber, 0, "");
    frame->InitialUpdateFrame(nullptr, TRUE);
    if (day.nightSession) nightView = view;
    ++frameNumber;
  }
  afx::PumpUntilIdle();
  // The day's ticks arrive in turn for each symbol, as the quote feed delivers them.
  const int ticks = kDays[0].ticks;
  for (int i = 0; i < ticks; ++i) {
    for (const auto& day : kDays) backend.AppendTick(day.market, day.symbol, simulated_day::TickRow(day, i));
    if (i % 20 == 0) afx::PumpUntilIdle();
  }
  afx::PumpUntilIdle();
  // Over the night session the user turns the cursor and its cross on and walks back a while.
  if (nightView != nullptr) {
    nightView->SendMessage(WM_COMMAND, kCursorCommand);
    nightView->SendMessage(WM_COMMAND, kCrossCommand);
    for (int step = 0; step < 90; ++step) nightView->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    afx::PumpUntilIdle();
  }
  std::printf("TerminalHost: %s shown with %d ticks of each symbol\n", viewClass->m_lpszClassName, ticks);
  return 0;
}
