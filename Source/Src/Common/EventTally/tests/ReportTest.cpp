/*
 * Tests the report layer in two parts. In the first, BAReport cuts a stored report into packets,
 * each led by the 8-byte report id and a sequence byte whose high bit marks the last packet. In
 * the second, IBAParser::AddData reads stored reports: "6=<packed>,<plain>,Z", SOH, "7=", then a
 * masked LZMA payload whose plain text is "5=<count>," followed by the record lengths and the
 * record texts. A header with a single number carries the body unpacked. Valid reports are
 * accepted, bad headers or payloads are refused, and only the records before the first bad one are
 * kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTally/BAReport.h"
#include "EventTally/EventTally.h"
#include "EventTally/ReportMask.h"
#include "EventTally/ReportText.h"
#include "FramedRecord.h"
#include "TestSupport/CaseName.h"

using namespace eventtally;
using namespace std::string_literals;
using eventtally_test::Framed;

namespace {

// ---- packets ------------------------------------------------------------------------------

struct SequenceAt {
  std::size_t packet;  // 1-based
  std::uint8_t sequence;
};

struct PacketCase {
  const char* name;
  std::size_t reportLength;
  unsigned packetSize;
  std::vector<std::size_t> pieceSizes;  // of every packet, or empty to check only the count
  std::size_t packetCount;
  std::vector<SequenceAt> sequences;
};
void PrintTo(const PacketCase& c, std::ostream* os) { *os << c.name; }

class Packetisation : public ::testing::TestWithParam<PacketCase> {};

TEST_P(Packetisation, CutsTheReportInOrderWithHeaderAndSequenceBytes) {
  const PacketCase& c = GetParam();
  std::string stored(c.reportLength, '\0');
  // Fills the report with a position-dependent pattern, so a piece out of order would break the
  // joined comparison.
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<char>(i * 31 + 7);
  // Distinct id bytes make the byte order of the id checkable.
  const std::uint64_t id = 0x1122334455667788ull;
  BAReport report(stored, id, c.packetSize);

  // The buffer is 16 bytes larger than a packet, so the check below shows packets never grow to
  // fill it.
  std::vector<unsigned char> buffer(c.packetSize + 16);
  std::vector<std::vector<unsigned char>> packets;
  std::string joined;
  std::uint64_t total = 0;
  for (int n; (n = report.ReadPacket(static_cast<unsigned>(buffer.size()), buffer.data())) > 0;) {
    ASSERT_LE(static_cast<unsigned>(n), c.packetSize);
    packets.emplace_back(buffer.begin(), buffer.begin() + n);
    joined.append(reinterpret_cast<const char*>(buffer.data()) + kPacketHeaderSize, n - kPacketHeaderSize);
    total += static_cast<unsigned>(n);
  }
  EXPECT_EQ(report.ReadPacket(static_cast<unsigned>(buffer.size()), buffer.data()), 0);
  ASSERT_EQ(packets.size(), c.packetCount);
  EXPECT_TRUE(joined == stored);
  EXPECT_EQ(report.PacketBytes(), total);
  for (std::size_t i = 0; i < packets.size(); ++i) {
    // Every packet repeats the id, least significant byte first.
    for (int b = 0; b < 8; ++b) ASSERT_EQ(packets[i][b], static_cast<unsigned char>(id >> (8 * b)));
    // Only the final packet has the high bit of its sequence byte set.
    ASSERT_EQ((packets[i][8] & 0x80) != 0, i + 1 == packets.size()) << "packet " << i + 1;
    if (!c.pieceSizes.empty()) {
      EXPECT_EQ(packets[i].size() - kPacketHeaderSize, c.pieceSizes[i]);
    }
  }
  for (const SequenceAt& s : c.sequences) EXPECT_EQ(packets[s.packet - 1][8], s.sequence) << "packet " << s.packet;
}

// With 50-byte packets each carries 50 - 9 = 41 data bytes, so 100 bytes split as 41 + 41 + 18. 82
// bytes fit exactly in two packets with no empty third. The sequence is 7 bits wide: packet 128
// wraps to 0x00, and packet 300 is 300 mod 128 = 44 = 0x2C, plus the last flag, giving 0xAC.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Packetisation,
    ::testing::Values(
        PacketCase{"three_packets", 100, 50, {41, 41, 18}, 3, {{1, 0x01}, {2, 0x02}, {3, 0x83}}},
        PacketCase{"one_packet", 30, 512, {30}, 1, {{1, 0x81}}},
        PacketCase{"exact_fit", 82, 50, {41, 41}, 2, {{1, 0x01}, {2, 0x82}}},
        PacketCase{"one_byte_room", 3, 10, {1, 1, 1}, 3, {{1, 0x01}, {3, 0x83}}},
        PacketCase{"sequence_wraps_after_127", 300, 10, {}, 300,
                   {{127, 0x7F}, {128, 0x00}, {129, 0x01}, {255, 0x7F}, {256, 0x00}, {300, 0xAC}}},
        PacketCase{"last_is_the_128th", 128, 10, {}, 128, {{127, 0x7F}, {128, 0x80}}}),
    testing_support::CaseName{});

TEST(Packetisation, RefusesMissingOrTooSmallBuffersWithoutMoving) {
  BAReport report(std::string(100, 'r'), 1, 50);
  std::vector<unsigned char> buffer(64);
  // Buffers below the 50-byte packet size and a null buffer are refused with -3.
  EXPECT_EQ(report.ReadPacket(9, buffer.data()), -3);
  EXPECT_EQ(report.ReadPacket(49, buffer.data()), -3);
  EXPECT_EQ(report.ReadPacket(64, nullptr), -3);
  EXPECT_EQ(report.ReadPacket(64, buffer.data()), 50);
  EXPECT_EQ(buffer[8], 0x01);  // the refusals counted no packet
  // 100 data bytes plus 3 headers of 9 bytes make 127.
  EXPECT_EQ(report.PacketBytes(), 127u);
}

// ---- reading reports ----------------------------------------------------------------------

const std::string kRecordA = Framed("60=20191216093000\x01" "1=a\x01");
const std::string kRecordB = Framed("60=20191216093001\x01" "2=bb\x01");
const std::string kRecordC = Framed("60=20191216093002\x01" "3=ccc\x01");

// Builds a counted plain body, for example "5=3," then each text's length and a comma, then the
// texts.
std::string CountedPlain(const std::vector<std::string>& texts) {
  std::string plain = "5=" + std::to_string(texts.size()) + ",";
  for (const std::string& t : texts) plain += std::to_string(t.size()) + ",";
  for (const std::string& t : texts) plain += t;
  return plain;
}

std::string Packed(const std::string& plain) { return PackPlainReport(plain).value(); }

// Everything up to and including SOH "7=".
std::string HeaderOf(const std::string& stored) { return stored.substr(0, stored.find("\x01" "7=") + 3); }
std::string PayloadOf(const std::string& stored) { return stored.substr(HeaderOf(stored).size()); }

const std::string kValidPlain = CountedPlain({kRecordA, kRecordB, kRecordC});
// The masked payload of the valid three-record report, reused behind altered headers below.
const std::string kValidPayload = PayloadOf(Packed(kValidPlain));

// The valid three-record report behind other header numbers.
std::string WithNumbers(std::uint64_t packed, const std::string& plain, const std::string& more = ",Z") {
  // `more` replaces the ",Z" ending, so extra pieces can be slipped into the header.
  return "6=" + std::to_string(packed) + "," + plain + more + "\x01" "7=" + kValidPayload;
}
// Shifts either length by a small delta while the payload stays valid.
std::string WithLengths(int packedDelta, int plainDelta) {
  return WithNumbers(kValidPayload.size() + packedDelta, std::to_string(kValidPlain.size() + plainDelta));
}

std::string FlipPayloadByte(std::size_t index) {
  std::string payload = kValidPayload;
  payload[index] ^= 0x10;
  // Flips one payload byte but keeps both header lengths correct, so only the content is damaged.
  return "6=" + std::to_string(payload.size()) + "," + std::to_string(kValidPlain.size()) + ",Z\x01" "7=" + payload;
}

std::string ChecksumOffByOne(std::string text) {
  const std::size_t at = text.rfind("10=") + 3;
  const int sum = std::stoi(text.substr(at));
  // Replaces the checksum digits before the final SOH with the next value modulo 256. For example,
  // 153 becomes 154 and 255 becomes 0.
  return text.replace(at, text.size() - 1 - at, std::to_string((sum + 1) % 256));
}

// A plain body behind a header whose end starts at `sohPosition`.
std::string PlainWithHeaderEndAt(std::size_t sohPosition) {
  std::string length = std::to_string(kRecordC.size());
  // Pads the length with leading zeros so its digits fill the bytes after "6=". For position 31
  // that is 29 digits.
  length.insert(0, sohPosition - 2 - length.size(), '0');
  return "6=" + length + "\x01" "7=" + kRecordC;
}

struct ReportCase {
  const char* name;
  std::string stored;
  bool accepted;
  std::vector<std::string> recordsKept;  // their texts, in order
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ReportReading : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportReading, AcceptsOrRefusesAndKeepsOnlyTheRecordsBeforeABadOne) {
  const ReportCase& c = GetParam();
  IBAParser parser;
  EXPECT_EQ(parser.AddData(reinterpret_cast<const unsigned char*>(c.stored.data()),
                           static_cast<unsigned>(c.stored.size())),
            c.accepted);
  // Even when AddData fails, the records before the bad one stay readable.
  ASSERT_EQ(parser.GetRecordCount(), static_cast<int>(c.recordsKept.size()));
  for (const std::string& expected : c.recordsKept) {
    std::string text;
    ASSERT_TRUE(parser.ReadRecord(text));
    EXPECT_EQ(text, expected + '\0');
  }
}

// The header's SOH may end at byte index 31 but not at 32. A body with no "5=" count is read as a
// single record. A plain size of 4000000000 is refused outright. A packed length 2^32 too large is
// refused, although it would match if cut to 32 bits. A 3-byte payload cannot hold the 5 property
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportReading,
    ::testing::Values(
        ReportCase{"counted_and_packed", Packed(kValidPlain), true,
                   {kRecordA, kRecordB, kRecordC}},
        ReportCase{"single_record_without_count", Packed(kRecordB), true, {kRecordB}},
        ReportCase{"plain_body_not_packed", "6=" + std::to_string(kRecordC.size()) + "\x01" "7=" + kRecordC, true,
                   {kRecordC}},
        ReportCase{"zero_records", Packed("5=0,"), true, {}},
        ReportCase{"checksum_off_by_one_in_the_middle",
                   Packed(CountedPlain({kRecordA, ChecksumOffByOne(kRecordB), kRecordC})), false, {kRecordA}},
        ReportCase{"bad_prefix", "7" + Packed(kRecordA).substr(1), false, {}},
        ReportCase{"empty", "", false, {}},
        ReportCase{"header_end_at_the_32nd_byte", PlainWithHeaderEndAt(31), true, {kRecordC}},
        ReportCase{"header_end_beyond_the_32nd_byte", PlainWithHeaderEndAt(32), false, {}},
        ReportCase{"valid_numbers_rebuilt", WithLengths(0, 0), true, {kRecordA, kRecordB, kRecordC}},
        ReportCase{"packed_length_plus_one", WithLengths(1, 0), false, {}},
        ReportCase{"packed_length_minus_one", WithLengths(-1, 0), false, {}},
        ReportCase{"plain_length_plus_one", WithLengths(0, 1), false, {}},
        ReportCase{"plain_length_minus_one", WithLengths(0, -1), false, {}},
        ReportCase{"plain_length_beyond_any_lzma_ratio", WithNumbers(kValidPayload.size(), "4000000000"), false, {}},
        ReportCase{"four_pieces_with_z", WithNumbers(kValidPayload.size(), std::to_string(kValidPlain.size()), ",0,Z"),
                   false, {}},
        ReportCase{"plain_length_with_sign", WithNumbers(kValidPayload.size(), "+" + std::to_string(kValidPlain.size())),
                   false, {}},
        ReportCase{"packed_length_wrapping_32_bits", WithNumbers(kValidPayload.size() + (1ull << 32),
                                                                 std::to_string(kValidPlain.size())),
                   false, {}},
        ReportCase{"payload_shorter_than_properties", "6=3,10,Z\x01" "7=abc", false, {}},
        ReportCase{"damaged_properties", FlipPayloadByte(0), false, {}},
        ReportCase{"damaged_stream", FlipPayloadByte(20), false, {}},
        ReportCase{"record_length_past_the_end",
                   Packed("5=2," + std::to_string(kRecordA.size()) + "," + std::to_string(kRecordB.size() + 1) +
                          "," + kRecordA + kRecordB),
                   false, {}},
        ReportCase{"count_larger_than_the_lengths", Packed("5=3," + std::to_string(kRecordA.size()) + "," + kRecordA),
                   false, {}},
        ReportCase{"neither_count_nor_record", Packed("4=1," + kRecordA), false, {}}),
    testing_support::CaseName{});

TEST(ReportReading, NeverReadsPastTheGivenBytes) {
  // Every prefix of a valid report, copied into a buffer of exactly its size, is refused
  // without touching the bytes after it (AddressSanitizer watches the heap copy's end).
  const std::string stored = Packed(kValidPlain);
  for (std::size_t size = 0; size < stored.size(); ++size) {
    std::vector<unsigned char> exact(stored.begin(), stored.begin() + size);
    IBAParser parser;
    EXPECT_FALSE(parser.AddData(exact.data(), static_cast<unsigned>(exact.size()))) << size;
    EXPECT_EQ(parser.GetRecordCount(), 0);
  }
  IBAParser parser;
  // A null pointer with a non-zero size is refused.
  EXPECT_FALSE(parser.AddData(nullptr, 10));
}

TEST(ReportWriting, HeaderCarriesBothLengthsAndThePayloadIsMasked) {
  const std::string stored = Packed(kValidPlain);
  const std::string& payload = kValidPayload;
  EXPECT_EQ(HeaderOf(stored),
            "6=" + std::to_string(payload.size()) + "," + std::to_string(kValidPlain.size()) + ",Z\x01" "7=");
  // Unmasked, the payload starts with the properties byte for lc 3, lp 0, pb 2 and then the
  // range coder's leading zero.
  std::string unmasked = payload;
  ApplyReportMask(reinterpret_cast<unsigned char*>(unmasked.data()), unmasked.size());
  EXPECT_EQ(static_cast<unsigned char>(unmasked[0]), 0x5D);
  EXPECT_EQ(unmasked[5], 0);
  // The masked bytes differ from the raw ones, so the payload is never stored unmasked.
  EXPECT_NE(payload.substr(0, 6), unmasked.substr(0, 6));
}

}  // namespace
