/*
 * Checks that the collector keeps records whole when several threads use it at once. In the first
 * test, four writers add records tagged with their thread and sequence numbers while the main
 * thread keeps making and parsing reports. Every (thread, sequence) pair must then arrive exactly
 * once. In the second test, four readers share one report's packets, and together they must read
 * its full size, with exactly one reader seeing the last-packet flag.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CollectorTestSupport.h"
#include "EventTally/EventTally.h"

using eventtally_test::Feed;
using eventtally_test::ReadAllPackets;

namespace {

constexpr unsigned kThreadTag = 1;
constexpr unsigned kSequenceTag = 2;

// Takes one report, if any, and counts every (thread, sequence) pair it carries.
void DrainInto(IBACollector& collector, std::map<std::pair<int, int>, int>& seen) {
  void* report = collector.MakeReport(700);
  // A null report means nothing was pending.
  if (!report) return;
  const std::string stored = ReadAllPackets(collector, report, 700).joined;
  collector.ReleasseReport(report);
  IBAParser parser;
  ASSERT_TRUE(Feed(parser, stored));
  for (std::list<_BA_FIELD> fields; parser.ReadRecord(fields);) {
    // A value of -1 marks a missing tag, which the checks after the run reject.
    int thread = -1;
    int sequence = -1;
    for (const _BA_FIELD& f : fields) {
      if (f.nTag == kThreadTag) thread = std::stoi(f.strValue);
      if (f.nTag == kSequenceTag) sequence = std::stoi(f.strValue);
    }
    // Counts every pair, so a record delivered twice shows up as a count of 2.
    ++seen[{thread, sequence}];
  }
}

TEST(CollectorThreads, RecordsAddedWhileReportsAreMadeArriveExactlyOnce) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 1500;
  IBACollector collector;
  // Counts writers that have not yet finished adding records.
  std::atomic<int> running{kThreads};
  // Only counts drains that found new records, which is what releases the writers waiting at the
  // halfway point.
  std::atomic<int> reportsMade{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // Halfway, wait until a report has been made, so the rest is added while reports run.
        while (i == kPerThread / 2 && reportsMade.load() == 0) std::this_thread::yield();
        EXPECT_TRUE(collector.AddRecord({{kThreadTag, std::to_string(t)}, {kSequenceTag, std::to_string(i)}}));
        if (i % 100 == 0) collector.SetSwitch(true);  // the switch is written without the lock
      }
      --running;
    });
  }
  std::map<std::pair<int, int>, int> seen;
  while (running.load() > 0) {
    const std::size_t before = seen.size();
    DrainInto(collector, seen);
    if (seen.size() > before) ++reportsMade;
  }
  for (std::thread& w : writers) w.join();
  // After the join, this final drain picks up records added after the loop's last drain.
  DrainInto(collector, seen);
  EXPECT_EQ(collector.UnreportCount(), 0u);

  // 4 threads × 1500 records must give 6000 distinct pairs, and each must be counted once.
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kPerThread));
  for (const auto& [key, count] : seen) {
    ASSERT_EQ(count, 1) << "thread " << key.first << " record " << key.second;
    ASSERT_GE(key.first, 0);
    ASSERT_LT(key.second, kPerThread);
  }
}

TEST(CollectorThreads, OneReportReadFromSeveralThreadsHandsOutEachPieceOnce) {
  IBACollector collector;
  for (int i = 0; i < 300; ++i) collector.AddRecord({{kThreadTag, std::to_string(i * 7919)}});
  // Packets of 16 bytes leave 7 data bytes each, so 300 records make many packets for the readers
  // to compete over.
  void* report = collector.MakeReport(16);
  ASSERT_NE(report, nullptr);
  const int total = collector.GetReportSize(report);
  std::atomic<int> read{0};
  std::atomic<int> lastPackets{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      unsigned char buffer[16];
      for (int n; (n = collector.ReadPacket(report, sizeof buffer, buffer)) > 0;) {
        read += n;
        // The high bit of the sequence byte marks the report's last packet.
        if (buffer[8] & 0x80) ++lastPackets;
      }
    });
  }
  for (std::thread& r : readers) r.join();
  collector.ReleasseReport(report);
  EXPECT_EQ(read.load(), total);
  EXPECT_EQ(lastPackets.load(), 1);
}

}  // namespace
