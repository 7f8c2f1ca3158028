// The order view under load: order returns pass through the view and the panel's hook at a flat
// cost per message, every record freed by the pump; a list of instruments to subscribe costs in
// proportion to its length and to what is registered already.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "ShownOrderView.h"
#include "TestSupport/BenchFolder.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderView.h"

namespace {

// The order view in a frame, over a clean TradeCore whose files go to the benchmark's folder.
class ShownOrderView {
 public:
  ShownOrderView() {
    tradedesk_bench::StartTradeCore(folder_);
    frame_.emplace();
  }
  ~ShownOrderView() {
    frame_.reset();
    tradecore::Reset();
    CSymbolRegistry::Instance().Reset();
  }
  ShownOrderView(const ShownOrderView&) = delete;
  ShownOrderView& operator=(const ShownOrderView&) = delete;

  COrderView& view() { return frame_->view(); }

 private:
  testing_support::BenchFolder folder_;
  std::optional<tradedesk_bench::ShownFrame> frame_;
};

// `count` returns, posted as TradeCore posts them, in bursts of up to `burst` that the UI thread
// takes in between.
void BM_OrderReturnsThroughViewAndPanel(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int burst = static_cast<int>(state.range(1));
  ShownOrderView shown;
  for (auto _ : state) {
    for (int done = 0; done < count; done += burst) {
      const int now = std::min(burst, count - done);
      for (int i = 0; i < now; ++i) {
        auto* order = new (std::nothrow) CThostFtdcOrderFieldEx{};
        order->VolumeTotalOriginal = done + i;
        shown.view().PostMessage(WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(order));
      }
      if (afx::PumpUntilIdle(now + 16) < now) state.SkipWithError("records left in the queue");
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_message"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OrderReturnsThroughViewAndPanel)
    ->Args({1000, 1000})
    ->Args({100000, 1000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMillisecond);

// `count` ids, the first half already registered, each new one given twice.
void BM_RegisterInstrumentList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<tradecore::InstrumentEntry> table;
  for (int i = 0; i < 2 * count; ++i) {
    const std::string id = "c" + std::to_string(i);
    table.push_back({id, id, i % 2 == 0 ? "SHFE" : "SSE", 0, 1.0});
  }
  std::vector<CString> registered;
  for (int i = 0; i < count; ++i) registered.push_back(table[static_cast<std::size_t>(i)].instrumentID);
  std::vector<CString> list;
  for (int i = 0; i < count / 2; ++i) list.push_back(registered[static_cast<std::size_t>(i)]);
  for (int i = 0; i < count / 4; ++i) {
    const CString& fresh = table[static_cast<std::size_t>(count + i)].instrumentID;
    list.push_back(fresh);
    list.push_back(fresh);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto shown = std::make_unique<ShownOrderView>();
    tradecore::SetInstrumentTable(table);
    shown->view().SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&registered));
    state.ResumeTiming();
    shown->view().SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&list));
    state.PauseTiming();
    if (shown->view().GetRegisteredSymbols().size() != static_cast<std::size_t>(count + count / 4)) {
      state.SkipWithError("wrong subscriptions");
    }
    shown.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RegisterInstrumentList)->Arg(1000)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
