// The live-record watch under a burst: what watching and unwatching a record costs, and what any
// other delete of the program costs, while n records are live. Both should not grow with n.
#include <benchmark/benchmark.h>

#include <new>
#include <vector>

#include "TestSupport/BenchFolder.h"
#include "TestSupport/LiveRecords.h"

namespace {

struct Record {
  char bytes[40];
};

// n records made with the non-throwing new (watched), then freed, the last made first.
void BM_WatchThenUnwatch(benchmark::State& state) {
  testing_support::BenchFolder folder;
  std::vector<Record*> records(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (Record*& record : records) record = new (std::nothrow) Record{};
    for (auto it = records.rbegin(); it != records.rend(); ++it) delete *it;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WatchThenUnwatch)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity(benchmark::oN);

// A delete of an object the watch never saw, while n watched records are live.
void BM_OtherDeleteWhileLive(benchmark::State& state) {
  testing_support::BenchFolder folder;
  std::vector<Record*> live(static_cast<std::size_t>(state.range(0)));
  for (Record*& record : live) record = new (std::nothrow) Record{};
  for (auto _ : state) {
    Record* other = new Record{};
    benchmark::DoNotOptimize(other);
    delete other;
  }
  for (Record* record : live) delete record;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OtherDeleteWhileLive)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity(benchmark::o1);

}  // namespace
