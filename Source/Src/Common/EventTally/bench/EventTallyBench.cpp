// Speed, compression and memory of reports: MakeReport over typical records, AddData plus
// ReadRecord of the result, and liblzma's own time on the same plain bytes for comparison.
// Heap use is counted by wrapping the C allocator, so liblzma's allocations count too.
#include <benchmark/benchmark.h>
#include <lzma.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <list>
#include <string>
#include <vector>

#include "EventTally/EventTally.h"
#include "EventTally/LzmaLib.h"
#include "EventTally/RecordText.h"
#include "EventTally/ReportText.h"

// ---- heap counting ------------------------------------------------------------------------

extern "C" {
// These are glibc's own allocator entry points. Because the replacement malloc, calloc, realloc,
// free and memalign below call them, the wrappers reach the real allocator without calling
// themselves again.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Added(void* p) {
  if (!p) return;
  // The usable size can be larger than the size requested, so the count follows what the allocator
  // actually reserved. The same measure is subtracted on free, which keeps the two sides balanced.
  const long long live = g_live += static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load(std::memory_order_relaxed);
  // A failed compare-exchange reloads `peak`. The loop ends when this thread stores its value or
  // when another thread has already stored a higher one.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
}
void Removed(void* p) {
  if (p) g_live -= static_cast<long long>(malloc_usable_size(p));
}

}  // namespace

extern "C" {
void* malloc(size_t size) {
  void* p = __libc_malloc(size);
  Added(p);
  return p;
}
void* calloc(size_t count, size_t size) {
  void* p = __libc_calloc(count, size);
  Added(p);
  return p;
}
void* realloc(void* old, size_t size) {
  Removed(old);
  void* p = __libc_realloc(old, size);
  // If realloc fails with a nonzero size, the old block is still allocated and is counted again.
  // With size 0 and a null result, the old block is gone and nothing is added.
  Added(p ? p : (size ? old : nullptr));
  return p;
}
void free(void* p) {
  Removed(p);
  __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
  void* p = __libc_memalign(alignment, size);
  Added(p);
  return p;
}
// Routing through memalign means each allocation is counted exactly once.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace {

// Heap bytes at the highest point since construction, above the level at construction.
class PeakHeap {
 public:
  // Setting the shared peak to the current live count makes the peak measure only growth from this
  // point onward, so objects created earlier do not count.
  PeakHeap() : base_(g_live.load()) { g_peak = base_; }
  // Reports the growth in MiB. For example, with a base of 10 MiB and a peak of 14 MiB, the result
  // is 4.0.
  double Megabytes() const { return static_cast<double>(g_peak.load() - base_) / (1 << 20); }

 private:
  long long base_;
};

double MaxRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// ---- typical events -----------------------------------------------------------------------

constexpr int kRecords = 10000;
// This size includes the 9-byte packet header, so each packet carries at most 4087 bytes of
// report.
constexpr unsigned kPacketSize = 4096;

// Fields repeat with different periods (17, 5, 6, 200, 10, 9, 2), which gives the compressor
// realistic partial repetition. The tags avoid the reserved 5 to 10 and 60, so AddRecord keeps
// every field.
std::vector<std::list<_BA_FIELD>> TypicalEvents(int count) {
  static const char* const kActions[] = {"OrderInsert", "OrderAction", "QryPosition", "QryAccount", "Login"};
  static const char* const kInstruments[] = {"rb2405", "IF2403", "m2409", "au2406", "cu2404", "510050"};
  std::vector<std::list<_BA_FIELD>> events;
  events.reserve(count);
  for (int i = 0; i < count; ++i) {
    events.push_back({
        {1, "8001" + std::to_string(100234 + i % 17)},
        {2, kActions[i % 5]},
        {3, kInstruments[i % 6]},
        {4, std::to_string(3700 + (i * 37) % 200) + "." + std::to_string(i % 10)},
        {11, std::to_string(1 + i % 9)},
        {12, i % 2 ? "0" : "1"},
        {13, "OrderView"},
        {14, std::to_string(i)},
        {15, std::to_string((i * 7919) % 100000)},
        {16, "TradeDesk 5.2.1"},
    });
  }
  return events;
}

struct BuiltReport {
  std::string stored;
  std::size_t plainBytes = 0;
};

// Removes each packet's 9-byte header and joins the pieces, producing the stored report form that
// IBAParser::AddData reads.
BuiltReport CollectAndReport(const std::vector<std::list<_BA_FIELD>>& events) {
  IBACollector collector;
  for (const auto& e : events) collector.AddRecord(e);
  void* report = collector.MakeReport(kPacketSize);
  BuiltReport out;
  std::vector<unsigned char> packet(kPacketSize);
  for (int n; (n = collector.ReadPacket(report, kPacketSize, packet.data())) > 0;) {
    out.stored.append(reinterpret_cast<const char*>(packet.data()) + 9, static_cast<std::size_t>(n - 9));
  }
  collector.ReleasseReport(report);
  // The stored report begins with "6=<packed>,<plain>,Z". Parsing after the first comma stops at
  // the next one: "6=1234,56789,Z" gives 56789.
  const std::size_t comma = out.stored.find(',');
  out.plainBytes = std::stoull(out.stored.substr(comma + 1));
  return out;
}

void BM_AddRecord(benchmark::State& state) {
  const auto events = TypicalEvents(kRecords);
  for (auto _ : state) {
    IBACollector collector;
    for (const auto& e : events) collector.AddRecord(e);
    // Reading UnreportCount keeps the collector's work observable, so the adds cannot be optimised
    // away.
    benchmark::DoNotOptimize(collector.UnreportCount());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMillisecond);

void BM_MakeReport(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const auto events = TypicalEvents(records);
  IBACollector collector;
  std::vector<unsigned char> packet(kPacketSize);
  std::size_t storedBytes = 0;
  double peak = 0;
  for (auto _ : state) {
    // MakeReport takes every pending record, so each iteration has to refill the collector.
    // Refilling happens outside the timed region.
    state.PauseTiming();
    for (const auto& e : events) collector.AddRecord(e);
    state.ResumeTiming();
    // The heap count starts after the records are added, so peak_heap_MB covers only building and
    // reading the report.
    PeakHeap heap;
    void* report = collector.MakeReport(kPacketSize);
    storedBytes = 0;
    for (int n; (n = collector.ReadPacket(report, kPacketSize, packet.data())) > 0;) storedBytes += n - 9;
    collector.ReleasseReport(report);
    peak = heap.Megabytes();
  }
  // A separate build supplies the plain length, because the timed loop only sums the stored bytes.
  const BuiltReport built = CollectAndReport(events);
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["plain_bytes"] = static_cast<double>(built.plainBytes);
  state.counters["stored_bytes"] = static_cast<double>(storedBytes);
  // For example, 1,000,000 plain bytes stored as 50,000 gives a ratio of 20.
  state.counters["ratio"] = static_cast<double>(built.plainBytes) / static_cast<double>(storedBytes);
  state.counters["peak_heap_MB"] = peak;
  state.counters["maxrss_MB"] = MaxRssMegabytes();
}
// With one record, the fixed cost of a report shows up against the 10000-record case.
BENCHMARK(BM_MakeReport)->Arg(1)->Arg(kRecords)->Unit(benchmark::kMillisecond);

void BM_ParseReport(benchmark::State& state) {
  // The report is built once. Each iteration parses the same bytes with a fresh parser, so every
  // run starts from an empty parser.
  const BuiltReport built = CollectAndReport(TypicalEvents(kRecords));
  const auto* bytes = reinterpret_cast<const unsigned char*>(built.stored.data());
  double peak = 0;
  for (auto _ : state) {
    PeakHeap heap;
    IBAParser parser;
    if (!parser.AddData(bytes, static_cast<unsigned>(built.stored.size()))) state.SkipWithError("refused");
    std::list<_BA_FIELD> fields;
    while (parser.ReadRecord(fields)) benchmark::DoNotOptimize(fields);
    peak = heap.Megabytes();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.counters["peak_heap_MB"] = peak;
}
BENCHMARK(BM_ParseReport)->Unit(benchmark::kMillisecond);

// liblzma alone on the very plain report MakeReport compresses, with the same settings.
std::string PlainReport() {
  std::list<eventtally::BARecord> records;
  // A fixed instant makes every record's time stamp, and therefore the plain report, the same in
  // each run.
  for (const auto& e : TypicalEvents(kRecords)) records.push_back(eventtally::MakeRecord(e, 1576459800000));
  return eventtally::WritePlainReport(records);
}

// Level 5 with the dictionary our layer picks for this input.
lzma_options_lzma SameOptions(const std::string& plain) {
  // The output capacity is the plain size plus a tenth plus 16 KiB, leaving room when the input
  // hardly compresses.
  std::vector<unsigned char> out(plain.size() + plain.size() / 10 + 16384);
  std::size_t outSize = out.size();
  unsigned char props[5];
  std::size_t propsSize = sizeof props;
  // This call is made only for the properties block it writes. The compressed output itself is
  // discarded.
  eventtally::LzmaCompress(out.data(), &outSize, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                           props, &propsSize);
  lzma_options_lzma options{};
  // Preset 5 matches LzmaCompress's default level, which is used when the level is -1.
  lzma_lzma_preset(&options, 5);
  // Bytes 1 to 4 of the properties block hold the dictionary size, low byte first.
  options.dict_size = props[1] | props[2] << 8 | props[3] << 16 | static_cast<std::uint32_t>(props[4]) << 24;
  return options;
}

void BM_LiblzmaEncode(benchmark::State& state) {
  const std::string plain = PlainReport();
  lzma_options_lzma options = SameOptions(plain);
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  std::vector<uint8_t> out(plain.size() + plain.size() / 10 + 16384);
  std::size_t written = 0;
  for (auto _ : state) {
    // The buffer encoder writes starting from the value already in `written` and advances it.
    // Resetting it each iteration keeps every encode at the start of `out`.
    written = 0;
    lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), out.data(),
                           &written, out.size());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
  state.counters["packed_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_LiblzmaEncode)->Unit(benchmark::kMillisecond);

void BM_LiblzmaDecode(benchmark::State& state) {
  const std::string plain = PlainReport();
  lzma_options_lzma options = SameOptions(plain);
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  std::vector<uint8_t> packed(plain.size() + plain.size() / 10 + 16384);
  std::size_t packedSize = 0;
  lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), packed.data(),
                         &packedSize, packed.size());
  // The decoder is given the plain length, so it knows where the output ends.
  lzma_set_ext_size(options, plain.size());
  std::vector<uint8_t> out(plain.size());
  for (auto _ : state) {
    // Both positions are advanced by the decoder, so they start at zero again on every pass.
    std::size_t inPos = 0;
    std::size_t outPos = 0;
    lzma_raw_buffer_decode(filters, nullptr, packed.data(), &inPos, packedSize, out.data(), &outPos, out.size());
    benchmark::DoNotOptimize(outPos);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_LiblzmaDecode)->Unit(benchmark::kMillisecond);

}  // namespace
