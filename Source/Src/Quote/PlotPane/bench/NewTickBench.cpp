// The new-tick path of the chart view (the notification, the tick count, fetching the new row,
// the decimals check, the repository and the panes, without painting): one more tick must cost
// the same with a thousand ticks of history as with a hundred thousand.
#include "BenchChart.h"
#include "TestSupport/BenchFolder.h"

namespace {

using plotpane_bench::kDay;

// A day so long that the benchmark's iterations never reach its end: each tick comes in order.
constexpr long long kDayTicks = 1'000'000'000;

void BM_NewTick(benchmark::State& state) {
  testing_support::BenchFolder folder;
  const long long loaded = state.range(0);
  plotpane_bench::LoadedChart chart(loaded, kDayTicks, 640, 400);
  BKQuoteInterface& backend = BKQuoteInterface::GetBKInterface();
  long long next = loaded;
  for (auto _ : state) {
    backend.AppendTicksQuietly(kDay.market, kDay.symbol, {plotpane_bench::SpreadTick(next++, kDayTicks)});
    chart.view->vRecvNewTick(kDay.market, kDay.symbol);
  }
  if (chart.view->Repository()->iGetRawDataSize() != next) state.SkipWithError("a tick was not appended");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewTick)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
