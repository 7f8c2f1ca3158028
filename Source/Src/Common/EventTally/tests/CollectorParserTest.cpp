/*
 * Tests the path from IBACollector to IBAParser end to end. Records added to a collector become a
 * report through MakeReport, and ReadAllPackets reads that report packet by packet until
 * ReadPacket returns 0. The packets are joined without their 9-byte headers and fed to a parser,
 * whose ReadRecord hands the records back in order. The fixture's manual clock fixes the time
 * stamp in field 60 and the report id, so exact bytes can be expected. Each test follows the order
 * AddRecord, MakeReport, ReadPacket, ReleasseReport, and also checks refusals, the on/off switch
 * and the version both classes report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CollectorTestSupport.h"
#include "EventTally/EventTally.h"
#include "LzmaTestSupport.h"
#include "EventTally/ReportMask.h"
#include "TestSupport/ManualClock.h"

using namespace std::string_literals;
using eventtally_test::Feed;
using eventtally_test::ReadAllPackets;

namespace {

using FieldPairs = std::vector<std::pair<unsigned, std::string>>;

// Flattens a field list into (tag, value) pairs so whole records compare with == or gmock
// matchers.
FieldPairs Pairs(const std::list<_BA_FIELD>& fields) {
  FieldPairs out;
  for (const _BA_FIELD& f : fields) out.emplace_back(f.nTag, f.strValue);
  return out;
}

class CollectorParser : public ::testing::Test {
 protected:
  testing_support::ManualClock clock_;  // 2019-12-16 09:30:00 local
  IBACollector collector_;
  IBAParser parser_;
};

TEST_F(CollectorParser, PacketsJoinedGiveEveryRecordBackWithItsStoredFields) {
  const std::string longValue(200000, 'v');
  // Exercises the storage rules: tags 5 and 9 and the empty value under tag 4 are dropped, while a
  // non-ASCII value, a value holding '=' and ',', and a 200000-byte value are kept. The empty
  // event still yields a record.
  const std::vector<std::list<_BA_FIELD>> events = {
      {{2, "ab"}},
      {{1, "登录"}, {9, "dropped"}, {3, "a=b,c"}, {4, ""}, {5, "dropped"}, {100, longValue}},
      {},
      {{7, "x"}, {4294967295u, "last"}},
  };
  // Each record starts with a field 60 stamped by the collector. Because the clock moves 1000 ms
  // after every add, the stamps step one second apart: ...093000, ...093001 and so on. The third
  // record holds only its stamp, and tag 7 of the last event is dropped.
  const std::vector<FieldPairs> expected = {
      {{60, "20191216093000"}, {2, "ab"}},
      {{60, "20191216093001"}, {1, "登录"}, {3, "a=b,c"}, {100, longValue}},
      {{60, "20191216093002"}},
      {{60, "20191216093003"}, {4294967295u, "last"}},
  };
  for (const auto& event : events) {
    ASSERT_TRUE(collector_.AddRecord(event));
    clock_.Advance(1000);
  }
  // Counts records still waiting for a report.
  EXPECT_EQ(collector_.UnreportCount(), 4u);

  void* report = collector_.MakeReport(512);
  ASSERT_NE(report, nullptr);
  // MakeReport takes every pending record at once, so the count is already zero before any packet
  // is read.
  EXPECT_EQ(collector_.UnreportCount(), 0u);
  const int reportSize = collector_.GetReportSize(report);
  const auto packets = ReadAllPackets(collector_, report, 512);
  collector_.ReleasseReport(report);
  std::size_t total = 0;
  for (const std::string& p : packets.packets) total += p.size();
  // The report size counts whole packets, headers included, so it equals the sum of the packet
  // lengths.
  EXPECT_EQ(static_cast<std::size_t>(reportSize), total);

  ASSERT_TRUE(Feed(parser_, packets.joined));
  ASSERT_EQ(parser_.GetRecordCount(), 4);
  for (const FieldPairs& want : expected) {
    // The target starts with a stale field, so the expectation proves ReadRecord replaces the list
    // rather than appending to it.
    std::list<_BA_FIELD> fields = {{1, "stale"}};
    ASSERT_TRUE(parser_.ReadRecord(fields));
    EXPECT_TRUE(Pairs(fields) == want);
  }
  std::list<_BA_FIELD> untouched = {{1, "stays"}};
  // Once all four records are read, both ReadRecord overloads return false and leave their targets
  // exactly as they were.
  EXPECT_FALSE(parser_.ReadRecord(untouched));
  EXPECT_THAT(Pairs(untouched), ::testing::ElementsAre(std::pair{1u, "stays"s}));
  std::string text = "stays";
  EXPECT_FALSE(parser_.ReadRecord(text));
  EXPECT_EQ(text, "stays");
}

TEST_F(CollectorParser, RecordTextComesOutWithATrailingZeroAndTheExactBytes) {
  ASSERT_TRUE(collector_.AddRecord({{2, "ab"}}));
  void* report = collector_.MakeReport(64);
  ASSERT_TRUE(Feed(parser_, ReadAllPackets(collector_, report, 64).joined));
  collector_.ReleasseReport(report);
  std::string text;
  ASSERT_TRUE(parser_.ReadRecord(text));
  // The body is "60=...\x01" (18 bytes) plus "2=ab\x01" (5 bytes), giving 9=23. The checksum 153
  // is the body's byte sum modulo 256. The text also carries one trailing zero byte.
  EXPECT_EQ(text, "8=1.0\x01" "9=23\x01" "60=20191216093000\x01" "2=ab\x01" "10=153\x01"s + '\0');
  // GetRecordCount counts unread records, so it reaches zero after the only record is read.
  EXPECT_EQ(parser_.GetRecordCount(), 0);
}

TEST_F(CollectorParser, PayloadIsReadableByAnIndependentLzmaDecoder) {
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(collector_.AddRecord({{1, "event"}, {2, std::to_string(i * i)}}));
  void* report = collector_.MakeReport(1000);
  const std::string stored = ReadAllPackets(collector_, report, 1000).joined;
  collector_.ReleasseReport(report);

  ASSERT_TRUE(Feed(parser_, stored));
  // Rebuilds the plain text the report should have packed: "5=<count>," then each record's length
  // and a comma, then all record texts back to back.
  std::string expectedPlain = "5=50,";
  std::string texts;
  for (std::string text; parser_.ReadRecord(text);) {
    text.pop_back();  // the trailing zero
    expectedPlain += std::to_string(text.size()) + ",";
    texts += text;
  }
  expectedPlain += texts;

  // "6=<packed>,<plain>,Z" SOH "7=" then the masked properties and stream.
  const std::size_t headerEnd = stored.find("\x01" "7=");
  ASSERT_NE(headerEnd, std::string::npos);
  // For example, "6=1234,5678,Z" gives "1234,5678,Z" once the two bytes of "6=" are skipped.
  const std::string numbers = stored.substr(2, headerEnd - 2);
  const std::size_t comma = numbers.find(',');
  // stoull stops at the next comma, so this reads only the second number, the plain size.
  const std::uint64_t plainSize = std::stoull(numbers.substr(comma + 1));
  EXPECT_EQ(numbers.substr(numbers.rfind(',')), ",Z");
  std::string payload = stored.substr(headerEnd + 3);
  // The first number must equal the payload's byte length.
  EXPECT_EQ(std::stoull(numbers.substr(0, comma)), payload.size());
  // Applying the mask to the stored payload restores the raw LZMA bytes that the decoder below
  // needs.
  eventtally::ApplyReportMask(reinterpret_cast<unsigned char*>(payload.data()), payload.size());
  const std::optional<std::string> plain =
      eventtally_test::AloneDecode(payload.substr(0, 5), payload.substr(5), plainSize);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, expectedPlain);
}

TEST_F(CollectorParser, ReportIdCarriesTheWallClockMillisecondsInItsLowHalf) {
  // Moves the clock by 123 ms before the first report.
  clock_.Advance(123);
  ASSERT_TRUE(collector_.AddRecord({{1, "x"}}));
  void* first = collector_.MakeReport(20);
  const auto firstPackets = ReadAllPackets(collector_, first, 20);
  collector_.ReleasseReport(first);
  clock_.Advance(1);
  ASSERT_TRUE(collector_.AddRecord({{1, "y"}}));
  void* second = collector_.MakeReport(20);
  const auto secondPackets = ReadAllPackets(collector_, second, 20);
  collector_.ReleasseReport(second);

  auto idOf = [](const std::string& packet) {
    std::uint64_t id = 0;
    // The report id is the first 8 bytes of a packet, read least significant byte first.
    for (int i = 0; i < 8; ++i) id |= std::uint64_t{static_cast<unsigned char>(packet[i])} << (8 * i);
    return id;
  };
  ASSERT_GT(firstPackets.packets.size(), 1u);
  const std::uint64_t id = idOf(firstPackets.packets[0]);
  for (const std::string& p : firstPackets.packets) EXPECT_EQ(idOf(p), id);
  // The clock moved 1 ms after the first report, so UnixMilliseconds() - 1 is the first report's
  // time. Only its low 32 bits are compared.
  EXPECT_EQ(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(clock_.UnixMilliseconds() - 1));
  const std::uint64_t secondId = idOf(secondPackets.packets[0]);
  EXPECT_EQ(secondId >> 32, id >> 32);  // the library's load time
  // The high halves match and the clock moved by exactly 1 ms, so the two ids differ by exactly 1.
  EXPECT_EQ(secondId - id, 1u);
}

TEST_F(CollectorParser, PacketSizesWithoutRoomForDataTakeNothing) {
  ASSERT_TRUE(collector_.AddRecord({{1, "x"}}));
  ASSERT_TRUE(collector_.AddRecord({{1, "y"}}));
  // Sizes up to 9 are refused and leave both records pending, since 9 bytes is only the header and
  // leaves no room for data.
  for (unsigned size : {0u, 1u, 5u, 9u}) {
    EXPECT_EQ(collector_.MakeReport(size), nullptr) << size;
    EXPECT_EQ(collector_.UnreportCount(), 2u) << size;
  }
  void* report = collector_.MakeReport(10);
  ASSERT_NE(report, nullptr);
  const auto packets = ReadAllPackets(collector_, report, 10);
  // With 10-byte packets each packet carries one data byte, so the report is 10 bytes per stored
  // byte: 9 for the header and 1 for data.
  EXPECT_EQ(static_cast<std::size_t>(collector_.GetReportSize(report)), packets.joined.size() * 10);
  collector_.ReleasseReport(report);
  EXPECT_EQ(collector_.MakeReport(512), nullptr);  // nothing pending any more
}

TEST_F(CollectorParser, SwitchOffKeepsNothingButStillSucceeds) {
  collector_.SetSwitch(false);
  // With the switch off, AddRecord still reports success but stores nothing.
  EXPECT_TRUE(collector_.AddRecord({{1, "x"}}));
  EXPECT_EQ(collector_.UnreportCount(), 0u);
  collector_.SetSwitch(true);
  EXPECT_TRUE(collector_.AddRecord({{1, "x"}}));
  EXPECT_EQ(collector_.UnreportCount(), 1u);
}

TEST_F(CollectorParser, ReadPacketRefusalsAndTheEndOfAReport) {
  ASSERT_TRUE(collector_.AddRecord({{1, "x"}}));
  void* report = collector_.MakeReport(100);
  std::vector<unsigned char> buffer(200);
  // A null report gives -2 from both ReadPacket and GetReportSize.
  EXPECT_EQ(collector_.ReadPacket(nullptr, 200, buffer.data()), -2);
  EXPECT_EQ(collector_.GetReportSize(nullptr), -2);
  // Buffers of 9 or 99 bytes, both below the 100-byte packet size, and a null buffer all give -3.
  EXPECT_EQ(collector_.ReadPacket(report, 9, buffer.data()), -3);
  EXPECT_EQ(collector_.ReadPacket(report, 99, buffer.data()), -3);
  EXPECT_EQ(collector_.ReadPacket(report, 200, nullptr), -3);
  // One short record fits in one packet, so the first read returns the whole report size.
  const int size = collector_.ReadPacket(report, 200, buffer.data());
  EXPECT_EQ(size, collector_.GetReportSize(report));
  // The sequence byte is 1 with its high bit set, marking this packet as the last.
  EXPECT_EQ(buffer[8], 0x81);
  // A report with no packets left returns 0.
  EXPECT_EQ(collector_.ReadPacket(report, 200, buffer.data()), 0);
  collector_.ReleasseReport(report);
  // ReleasseReport accepts null.
  collector_.ReleasseReport(nullptr);
}

TEST(EventTallyVersion, BothClassesGiveTheSameVersion) {
  _BA_VERSION collector{};
  _BA_VERSION parser{};
  IBACollector::GetVersion(collector);
  IBAParser::GetVersion(parser);
  // The static GetVersion of each class must fill in identical fields.
  for (const _BA_VERSION& v : {collector, parser}) {
    EXPECT_EQ(v.nMajor, 1);
    EXPECT_EQ(v.nMinor, 0);
    EXPECT_EQ(v.nRelease, 2);
    EXPECT_EQ(v.nBuild, 3);
    EXPECT_EQ(v.nDate, 20140806);
  }
}

}  // namespace
