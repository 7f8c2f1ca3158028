// The live-record watch: thousands of records live at once, freed in any order and on any thread,
// are each counted once, and the first freed are reported in the order they went.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <thread>
#include <vector>

#include "TestSupport/CaseName.h"
#include "TestSupport/LiveRecords.h"

namespace {

struct Record {
  char bytes[40];
};

using Records = std::vector<Record*>;

Records MakeWatched(int count) {
  Records records;
  for (int i = 0; i < count; ++i) records.push_back(new (std::nothrow) Record{});
  return records;
}

// Past the watch's first table and two of its growths.
constexpr int kRecords = 5000;

struct FreeingOrder {
  const char* name;
  std::function<std::vector<int>()> order;  // indexes into the records made, each once
};

std::vector<int> Indexes(int from, int to, int step) {
  std::vector<int> indexes;
  for (int i = from; step > 0 ? i < to : i > to; i += step) indexes.push_back(i);
  return indexes;
}

class LiveRecordsOrderTest : public ::testing::TestWithParam<FreeingOrder> {};

// A freed record moves the records after it in the watch's table: one left unfindable stays
// counted, one found twice is counted down twice.
TEST_P(LiveRecordsOrderTest, EachRecordIsCountedOnceUntilItIsFreed) {
  const long before = testing_support::LiveNothrowObjects();
  testing_support::TakeFreedNothrowObjects();
  Records records = MakeWatched(kRecords);
  ASSERT_EQ(std::count(records.begin(), records.end(), nullptr), 0);
  EXPECT_EQ(testing_support::LiveNothrowObjects() - before, kRecords);
  delete new Record{};  // made by the throwing new: never watched
  EXPECT_EQ(testing_support::LiveNothrowObjects() - before, kRecords) << "an unwatched delete was counted";

  const std::vector<int> order = GetParam().order();
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kRecords));
  std::vector<const void*> freed;
  for (std::size_t n = 0; n < order.size(); ++n) {
    Record*& record = records[static_cast<std::size_t>(order[n])];
    freed.push_back(record);
    delete record;
    record = nullptr;
    if (n == order.size() / 2) {
      EXPECT_EQ(testing_support::LiveNothrowObjects() - before, static_cast<long>(order.size() - n - 1));
      // Records made while others are freed take the places freed.
      Records more = MakeWatched(kRecords / 2);
      EXPECT_EQ(testing_support::LiveNothrowObjects() - before, static_cast<long>(order.size() - n - 1 + more.size()));
      for (Record* made : more) delete made;
    }
  }
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
  freed.resize(64);
  EXPECT_EQ(testing_support::TakeFreedNothrowObjects(), freed) << "the first 64 freed, in order";
  EXPECT_TRUE(testing_support::TakeFreedNothrowObjects().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LiveRecordsOrderTest,
    ::testing::Values(FreeingOrder{"as_made", [] { return Indexes(0, kRecords, 1); }},
                      FreeingOrder{"last_first", [] { return Indexes(kRecords - 1, -1, -1); }},
                      FreeingOrder{"every_third_then_the_rest_back",
                                   [] {
                                     std::vector<int> order = Indexes(0, kRecords, 3);
                                     for (int i = kRecords - 1; i >= 0; --i) {
                                       if (i % 3 != 0) order.push_back(i);
                                     }
                                     return order;
                                   }}),
    testing_support::CaseName());

// Records are made on one thread and freed on another, as a vendor thread's copies are freed by
// the window that takes them, while every thread also makes and frees its own.
TEST(LiveRecordsTest, ThreadsWatchAndUnwatchAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  const long before = testing_support::LiveNothrowObjects();
  std::vector<Records> made(kThreads);
  auto onEveryThread = [](const std::function<void(int)>& work) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
    for (auto& thread : threads) thread.join();
  };
  onEveryThread([&](int t) { made[static_cast<std::size_t>(t)] = MakeWatched(kEach); });
  EXPECT_EQ(testing_support::LiveNothrowObjects() - before, kThreads * kEach);
  onEveryThread([&](int t) {
    for (Record* record : made[static_cast<std::size_t>((t + 1) % kThreads)]) {
      delete record;
      delete new (std::nothrow) Record{};
    }
  });
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
  testing_support::TakeFreedNothrowObjects();
}

}  // namespace
