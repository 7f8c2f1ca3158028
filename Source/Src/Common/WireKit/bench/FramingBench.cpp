// Speed of the framings beside a plain copy through a ring, and heap use of the packet queue.
//  Plain/<size>:          write the payload into a RingBuffer and read it back out;
//  Write/<framing>/<size>: the framing's writer appends the frame, which is then dropped;
//  Parse/<framing>/<size>: the frame bytes are written into the receive ring and parsed.
// Sizes are 64 bytes and 64 KiB, or the framing's largest payload where that is smaller
// (JR 255, N 2048, FF and text line 65533). Bytes per second count payload bytes.
//  Queue/<capacity>: push and pop of 64-byte typed packets, 32 in flight; counters give the
// heap allocations per packet at steady state, after the spare-entry pool has grown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "WireKit/Framing.h"
#include "WireKit/PacketQueue.h"
#include "WireKit/ParserState.h"
#include "WireKit/RingBuffer.h"

// ---- counting operator new ----------------------------------------------------------------

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace wirekit;

constexpr int kSmall = 64;
constexpr int kLarge = 65536;

int PayloadSize(const FramingRules& rules, int wanted) { return std::min(wanted, rules.largestPayload); }

// A payload every framing carries unchanged: no 0xFF, no 0x0A.
std::vector<unsigned char> Payload(int size) {
  std::vector<unsigned char> payload(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(0x20 + i % 90);
  return payload;
}

void Plain(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const std::vector<unsigned char> payload = Payload(size);
  std::vector<unsigned char> out(payload.size());
  RingBuffer ring(2 * kLarge);
  for (auto _ : state) {
    ring.Write(payload.data(), payload.size());
    benchmark::DoNotOptimize(ring.Read(out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void Write(benchmark::State& state, Framing framing, int size) {
  const FramingRules& rules = RulesOf(framing);
  const std::vector<unsigned char> payload = Payload(size);
  const unsigned char type = 7;
  RingBuffer ring(2 * kLarge);
  for (auto _ : state) {
    const int written = rules.write(payload.data(), size, &type, rules.typeByte ? 1 : 0, ring);
    if (written <= 0) {
      state.SkipWithError("writer refused");
      break;
    }
    ring.Advance(static_cast<std::size_t>(written));
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void Parse(benchmark::State& state, Framing framing, int size) {
  const FramingRules& rules = RulesOf(framing);
  const std::vector<unsigned char> payload = Payload(size);
  const unsigned char type = 7;
  RingBuffer ring(2 * kLarge);
  rules.write(payload.data(), size, &type, rules.typeByte ? 1 : 0, ring);
  std::vector<unsigned char> frame(ring.Used());
  ring.Read(frame.data(), frame.size());
  auto record = std::make_unique<ParserState>();
  const int expected = size + (framing == Framing::TextLine ? 1 : 0);  // the line's 0x0A
  for (auto _ : state) {
    ring.Write(frame.data(), frame.size());
    int delivered = 0;
    while (ring.Used() > 0) {
      const int result = rules.parse(ring, *record);
      if (result < 0) {
        state.SkipWithError("framing error");
        return;
      }
      delivered += result;
      record->Clear();
    }
    if (delivered != expected) {
      state.SkipWithError("payload lost");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void Queue(benchmark::State& state) {
  constexpr int kInFlight = 32;
  const std::vector<unsigned char> payload = Payload(kSmall);
  std::vector<unsigned char> out(payload.size());
  PacketQueue queue(static_cast<std::size_t>(state.range(0)));
  const unsigned char type = 7;
  unsigned char got = 0;
  auto round = [&] {
    for (int i = 0; i < kInFlight; ++i) queue.Push(payload.data(), kSmall, &type, 1);
    for (int i = 0; i < kInFlight; ++i) queue.Pop(out.data(), kSmall, 1, &got);
  };
  const long long beforeFirst = g_allocations.load();
  round();  // grows the pool of spare entries
  const long long firstRound = g_allocations.load() - beforeFirst;
  const long long before = g_allocations.load();
  for (auto _ : state) round();
  const long long steady = g_allocations.load() - before;
  const double packets = static_cast<double>(state.iterations()) * kInFlight;
  state.counters["allocs_per_packet"] = static_cast<double>(steady) / packets;
  state.counters["allocs_first_round"] = static_cast<double>(firstRound);
  state.counters["packets_per_s"] = benchmark::Counter(packets, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(state.iterations() * kInFlight * kSmall);
}

const bool registered = [] {
  // The plain copy at every payload size below.
  benchmark::RegisterBenchmark("Plain", Plain)->Arg(kSmall)->Arg(255)->Arg(2048)->Arg(65533)->Arg(kLarge);
  for (const FramingRules& rules : AllFramings()) {
    for (const int wanted : {kSmall, kLarge}) {
      const int size = PayloadSize(rules, wanted);
      const std::string suffix = std::string(rules.name) + "/" + std::to_string(size);
      const Framing framing = rules.framing;
      benchmark::RegisterBenchmark(("Write/" + suffix).c_str(), [framing, size](benchmark::State& s) { Write(s, framing, size); });
      benchmark::RegisterBenchmark(("Parse/" + suffix).c_str(), [framing, size](benchmark::State& s) { Parse(s, framing, size); });
    }
  }
  // The default receive queue and a small one: the cost of a packet must not depend on it.
  benchmark::RegisterBenchmark("Queue", Queue)->Arg(0x200000)->Arg(4096);
  return true;
}();

}  // namespace
