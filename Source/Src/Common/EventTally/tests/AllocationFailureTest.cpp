// Allocation failures inside the library: no exception leaves it, and a report that could not
// be built leaves its records pending for the next one.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "CollectorTestSupport.h"
#include "EventTally/EventTally.h"

namespace {

// Allocations of at least this many bytes fail while it is not zero.
std::atomic<std::size_t> g_failFrom{0};

void* Allocate(std::size_t size) {
  const std::size_t failFrom = g_failFrom.load(std::memory_order_relaxed);
  if (failFrom && size >= failFrom) return nullptr;
  return std::malloc(size ? size : 1);
}

class FailingAllocations {
 public:
  explicit FailingAllocations(std::size_t fromBytes) { g_failFrom = fromBytes; }
  ~FailingAllocations() { g_failFrom = 0; }
};

}  // namespace

// The replacements below pair malloc with free; GCC cannot see that through the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using eventtally_test::Feed;
using eventtally_test::ReadAllPackets;

namespace {

TEST(AllocationFailure, FailedBuildKeepsTheRecordsForTheNextReportInOrder) {
  IBACollector collector;
  ASSERT_TRUE(collector.AddRecord({{1, "first"}}));
  ASSERT_TRUE(collector.AddRecord({{1, "second"}}));
  {
    // The compression buffer is the one allocation of 16 KiB or more.
    FailingAllocations fail(16384);
    EXPECT_EQ(collector.MakeReport(512), nullptr);
  }
  EXPECT_EQ(collector.UnreportCount(), 2u);
  ASSERT_TRUE(collector.AddRecord({{1, "third"}}));

  void* report = collector.MakeReport(512);
  ASSERT_NE(report, nullptr);
  IBAParser parser;
  ASSERT_TRUE(Feed(parser, ReadAllPackets(collector, report, 512).joined));
  collector.ReleasseReport(report);
  for (const char* expected : {"first", "second", "third"}) {
    std::list<_BA_FIELD> fields;
    ASSERT_TRUE(parser.ReadRecord(fields));
    EXPECT_EQ(fields.back().strValue, expected);
  }
}

TEST(AllocationFailure, NoExceptionLeavesTheLibrary) {
  IBACollector collector;
  ASSERT_TRUE(collector.AddRecord({{1, std::string(100, 'x')}}));
  void* report = collector.MakeReport(512);
  const std::string stored = ReadAllPackets(collector, report, 512).joined;
  collector.ReleasseReport(report);

  IBAParser parser;
  const std::list<_BA_FIELD> event = {{1, std::string(100, 'y')}};
  {
    FailingAllocations fail(64);
    EXPECT_FALSE(collector.AddRecord(event));
    EXPECT_FALSE(Feed(parser, stored));
  }
  EXPECT_EQ(collector.UnreportCount(), 0u);
  ASSERT_TRUE(Feed(parser, stored));
  std::string text;
  {
    FailingAllocations fail(64);
    EXPECT_FALSE(parser.ReadRecord(text));  // the record is taken all the same
  }
  EXPECT_EQ(parser.GetRecordCount(), 0);
}

TEST(AllocationFailure, WithoutItsImplementationEveryOperationFailsQuietly) {
  std::optional<IBACollector> collector;
  std::optional<IBAParser> parser;
  {
    FailingAllocations fail(1);
    collector.emplace();
    parser.emplace();
  }
  unsigned char buffer[64];
  int dummy = 0;
  EXPECT_FALSE(collector->AddRecord({{1, "x"}}));
  EXPECT_EQ(collector->MakeReport(512), nullptr);
  EXPECT_EQ(collector->ReadPacket(&dummy, sizeof buffer, buffer), -1);
  EXPECT_EQ(collector->GetReportSize(&dummy), -1);
  EXPECT_EQ(collector->UnreportCount(), 0u);
  collector->ReleasseReport(&dummy);  // must not free what it does not own
  collector->SetSwitch(false);
  EXPECT_FALSE(parser->AddData(buffer, sizeof buffer));
  std::list<_BA_FIELD> fields;
  EXPECT_FALSE(parser->ReadRecord(fields));
  EXPECT_EQ(parser->GetRecordCount(), 0);
}

}  // namespace
