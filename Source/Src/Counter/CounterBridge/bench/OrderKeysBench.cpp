// Cancel lookup (an order's key found from its local id) and order insert, at the order counts
// of a session's day.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "CounterBridge/Common/OrderKeys.h"

namespace {

// Every key shares FrontID 1 and SessionID 42, so keys differ only in OrderRef, the decimal of n +
// 1: n = 0 gives "1", and n = 99999 gives "100000".
CTHKey KeyOf(int n) {
  CTHKey key{};
  key.FrontID = 1;
  key.SessionID = 42;
  std::snprintf(key.OrderRef, sizeof key.OrderRef, "%d", n + 1);
  return key;
}

// The local id is 0x9E3779B9 * (n + 1) wrapped to 32 bits, written as 16 uppercase hex digits: n =
// 1 gives "000000003C6EF372". The multiplier is odd, so distinct n below 2^32 give distinct ids.
CTEKey IdentityOf(int n) {
  CTEKey value{};
  std::snprintf(value.m_szTEKey, sizeof value.m_szTEKey, "%016X", 0x9E3779B9u * static_cast<unsigned>(n + 1));
  std::snprintf(value.ExchangeID, sizeof value.ExchangeID, "SHFE");
  return value;
}

// Seed 7 makes the 4096 picks the same on every run, so both lookup benches probe one sequence;
// each pick lies in [0, count), so count must be at least 1.
std::vector<int> RandomOrders(int count) {
  std::mt19937 random(7);
  std::vector<int> picks(4096);
  for (int& p : picks) p = static_cast<int>(random() % static_cast<unsigned>(count));
  return picks;
}

void BM_CancelLookup(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  CIDMap map;
  std::vector<CTEKey> identities;
  for (int n = 0; n < orders; ++n) {
    identities.push_back(IdentityOf(n));
    map.Add(KeyOf(n), identities.back());
  }
  const std::vector<int> picks = RandomOrders(orders);
  std::size_t i = 0;
  CTHKey found{};
  for (auto _ : state) {
    // i cycles modulo 4096, so the draw repeats after 4096 iterations; the key found is discarded
    // and only ok is kept live.
    const bool ok = map.FindByOrderLocalID(identities[static_cast<std::size_t>(picks[i++ % picks.size()])].m_szTEKey, found);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CancelLookup)->Arg(1000)->Arg(10000)->Arg(100000);

// The walk over all entries in key order that the search replaced, for comparison.
void BM_CancelLookupLinearWalk(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  std::map<CTHKey, CTEKey> map;
  std::vector<CTEKey> identities;
  for (int n = 0; n < orders; ++n) {
    identities.push_back(IdentityOf(n));
    map.emplace(KeyOf(n), identities.back());
  }
  const std::vector<int> picks = RandomOrders(orders);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string_view wanted = identities[static_cast<std::size_t>(picks[i++ % picks.size()])].m_szTEKey;
    const CTHKey* found = nullptr;
    // Visits entries in CTHKey order and stops at the first match; the ids are distinct, so that
    // match is the only one, and the cost grows with the entry's position, half the map on
    // average.
    for (const auto& [key, value] : map) {
      if (wanted == value.m_szTEKey) {
        found = &key;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CancelLookupLinearWalk)->Arg(1000)->Arg(10000)->Arg(100000);

// Fills a session's order map from empty to the given count; items are single inserts.
void BM_OrderInsert(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  std::vector<CTHKey> keys;
  std::vector<CTEKey> identities;
  for (int n = 0; n < orders; ++n) {
    keys.push_back(KeyOf(n));
    identities.push_back(IdentityOf(n));
  }
  for (auto _ : state) {
    // A fresh map on each iteration, so every timed run of inserts starts from empty.
    auto map = std::make_unique<CIDMap>();
    for (int n = 0; n < orders; ++n) map->Add(keys[static_cast<std::size_t>(n)], identities[static_cast<std::size_t>(n)]);
    // Destruction is paused out of the timing, so only the inserts are counted.
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  // Counting iterations times orders makes the reported rate per single Add rather than per filled
  // map.
  state.SetItemsProcessed(state.iterations() * orders);
}
BENCHMARK(BM_OrderInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
