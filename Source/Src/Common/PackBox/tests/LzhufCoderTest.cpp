#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PackBox/FileIo.h"
#include "PackBox/LzhufCoder.h"
#include "TestSupport/CaseName.h"
#include "TestSupport.h"

namespace {

using packbox_test::PrintTo;

using packbox::DecodeStream;
using packbox::EncodeStream;
using packbox::MemorySink;
using packbox::MemorySource;
using packbox_test::FromHex;
using packbox_test::ToHex;

std::string Encode(const std::string& plain, LzhufProgressFunc progress = nullptr) {
  MemorySource source(plain);
  MemorySink sink;
  EXPECT_EQ(EncodeStream(source, plain.size(), sink, progress), LZHUF_DONE);
  return sink.bytes();
}

LzhufResult Decode(const std::string& stream, std::string& plain, LzhufProgressFunc progress = nullptr) {
  MemorySource source(stream);
  MemorySink sink;
  const LzhufResult result = DecodeStream(source, sink, progress);
  plain = sink.bytes();
  return result;
}

std::uint32_t StatedLength(const std::string& stream) {
  std::uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(stream[i]);
  return length;
}

struct KnownStream {
  const char* name;
  std::string plain;
  const char* streamHex;
};

// Worked out by hand from the algorithm. In the starting tree the 314 leaves sit at nodes
// 0..313 and node 314 + k joins nodes 2k and 2k + 1, so a symbol's code is read off its node
// numbers up to the root (odd = 1).
//  "A": leaf 65 -> 346 -> 487 -> 557 -> 592 -> 610 -> 619 -> 623 -> 625 -> root; from the root
//       down that is 1 1 1 0 0 1 1 0 1, padded: e6 80.
//  "   ": the window starts with spaces, so the three spaces match the string just before
//       position 4036: length symbol 256 (code 1000 1100), then position 0: upper bits 000
//       and lower bits 000000, padded: 8c 00 00.
const KnownStream kHandWorked[] = {
    {"empty", "", "00000000"},
    {"one_letter", "A", "01000000 e680"},
    {"three_spaces", "   ", "03000000 8c0000"},
};

class HandWorkedStream : public ::testing::TestWithParam<KnownStream> {};

TEST_P(HandWorkedStream, EncodesToTheWorkedBytesAndBack) {
  const KnownStream& known = GetParam();
  EXPECT_EQ(ToHex(Encode(known.plain)), ToHex(FromHex(known.streamHex)));
  std::string plain;
  EXPECT_EQ(Decode(FromHex(known.streamHex), plain), LZHUF_DONE);
  EXPECT_EQ(plain, known.plain);
}

INSTANTIATE_TEST_SUITE_P(Lzhuf, HandWorkedStream, ::testing::ValuesIn(kHandWorked), testing_support::CaseName());

struct Corpus {
  const char* name;
  std::string plain;
};

std::string SampleText() {
  std::string text;
  for (int line = 0; line < 3000; ++line) {
    text += "2019-12-16 09:30:" + std::to_string(line % 60) + " order " + std::to_string(line * 7919 % 100003) +
            " filled at " + std::to_string(3500 + line % 37) + ".0 lots " + std::to_string(line % 11) + "\r\n";
  }
  return text;
}

std::string AllByteValues() {
  std::string bytes;
  for (int round = 0; round < 64; ++round) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>((value * (round + 1)) & 0xFF);
  }
  return bytes;
}

const Corpus kCorpus[] = {
    {"empty", ""},
    {"one_byte", "x"},
    {"two_spaces", "  "},
    {"look_ahead_exactly", std::string(60, 'q')},
    {"look_ahead_and_one", std::string(61, 'q')},
    {"long_run", std::string(100000, 'z')},
    {"spaces_like_the_window", std::string(5000, ' ')},
    {"random", packbox_test::RandomBytes(200000, 7)},
    {"text", SampleText()},
    {"every_byte_value", AllByteValues()},
    // Over 32454 symbols: the tree is rebuilt at least once.
    {"crosses_tree_rebuild", packbox_test::LiteralOnlyBytes(70000)},
    {"text_then_random", SampleText() + packbox_test::RandomBytes(50000, 3) + SampleText()},
};

class RoundTrip : public ::testing::TestWithParam<Corpus> {};

TEST_P(RoundTrip, DecodesToTheSameBytes) {
  const std::string& plain = GetParam().plain;
  const std::string stream = Encode(plain);
  ASSERT_GE(stream.size(), 4u);
  EXPECT_EQ(StatedLength(stream), plain.size());
  std::string decoded;
  ASSERT_EQ(Decode(stream, decoded), LZHUF_DONE);
  EXPECT_TRUE(decoded == plain) << "decoded " << decoded.size() << " of " << plain.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Lzhuf, RoundTrip, ::testing::ValuesIn(kCorpus), testing_support::CaseName());

}  // namespace

namespace {

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Taken from this coder once the worked streams and the round trips held; they guard the
// matches, the position code and the tree rebuild against silent change, which a round trip
// alone cannot see.
TEST(LzhufPinned, StreamsKeepTheirBytes) {
  EXPECT_EQ(ToHex(Encode("abracadabra abracadabra, abracadabra!")),
            "25000000f6fbbfd8befc1f08d034a82f717a0cd680");
  const std::string run = Encode(std::string(10000, 'Z'));
  EXPECT_EQ(ToHex(run.substr(0, 4)), "10270000");
  EXPECT_EQ(run.size(), 252u);
  EXPECT_EQ(Fnv1a(Encode(packbox_test::LiteralOnlyBytes(70000))), 0x395664518793597bull);
  EXPECT_EQ(Fnv1a(Encode(SampleText())), 0x16fc6b42b808d479ull);
}

int g_progressCalls = 0;
int CountProgress() { return ++g_progressCalls; }

struct ProgressCase {
  const char* name;
  std::size_t symbols;
  int calls;
};

// One literal per byte: the function is called on the 4098th symbol and every 4098th after.
const ProgressCase kProgressCases[] = {
    {"before_first", 4097, 0},
    {"first", 4098, 1},
    {"before_second", 2 * 4098 - 1, 1},
    {"second", 2 * 4098, 2},
};

class CoderProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(CoderProgress, CalledEvery4098Symbols) {
  const std::string plain = packbox_test::LiteralOnlyBytes(GetParam().symbols);
  g_progressCalls = 0;
  const std::string stream = Encode(plain, CountProgress);
  EXPECT_EQ(g_progressCalls, GetParam().calls);
  g_progressCalls = 0;
  std::string decoded;
  ASSERT_EQ(Decode(stream, decoded, CountProgress), LZHUF_DONE);
  EXPECT_EQ(g_progressCalls, GetParam().calls);
  EXPECT_EQ(decoded, plain);
}

INSTANTIATE_TEST_SUITE_P(Lzhuf, CoderProgress, ::testing::ValuesIn(kProgressCases), testing_support::CaseName());

std::string WithStatedLength(std::string stream, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) stream[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return stream;
}

struct DamagedCase {
  const char* name;
  std::string stream;
  LzhufResult result;
};

const std::string kText = SampleText();
const std::string kTextStream = Encode(kText);

const DamagedCase kDamaged[] = {
    {"no_length", "", LZHUF_DAMAGED_STREAM},
    {"short_length", std::string("\x05\x00", 2), LZHUF_DAMAGED_STREAM},
    {"huge_length_no_bits", WithStatedLength("", 0xFFFFFFFFu), LZHUF_DAMAGED_STREAM},
    {"huge_length_tiny_stream", WithStatedLength(std::string(6, '\0'), 0xFFFFFFF0u), LZHUF_DAMAGED_STREAM},
    {"cut_short", kTextStream.substr(0, kTextStream.size() - 2), LZHUF_DAMAGED_STREAM},
    {"length_one_more", WithStatedLength(kTextStream, static_cast<std::uint32_t>(kText.size() + 1)),
     LZHUF_DAMAGED_STREAM},
    {"trailing_bytes_ignored", kTextStream + "garbage", LZHUF_DONE},
};

class DamagedStream : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStream, StopsAtTheEndOfTheInput) {
  const DamagedCase& damaged = GetParam();
  std::string decoded;
  EXPECT_EQ(Decode(damaged.stream, decoded), damaged.result);
  // Never more than the input's bits can carry: at most 60 bytes per 10 bits.
  EXPECT_LE(decoded.size(), damaged.stream.size() * 8 / 10 * 60 + 60);
}

INSTANTIATE_TEST_SUITE_P(Lzhuf, DamagedStream, ::testing::ValuesIn(kDamaged), testing_support::CaseName());

TEST(DamagedStreamLength, DecodesAtMostTheStatedLength) {
  // The last match of the text reaches past a stated length one byte short.
  std::string decoded;
  const auto stream = WithStatedLength(Encode(std::string(1000, 'k')), 999);
  EXPECT_EQ(Decode(stream, decoded), LZHUF_DONE);
  EXPECT_EQ(decoded, std::string(999, 'k'));
}

}  // namespace
