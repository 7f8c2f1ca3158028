/*
 * Tests the raw LZMA layer, LzmaCompress and LzmaUncompress, against liblzma's .lzma coder used as
 * a second decoder and encoder. Round trips check the properties byte, the chosen dictionary size,
 * and that both decoders return the input. Streams from liblzma's encoder, with end markers and
 * other lc/lp/pb values, must decode, and a requested dictionary size must cap the one written.
 * Damaged input must be refused without writing past the output size, and bad compression
 * parameters or a too-small output must be refused.
 */
#include "EventTally/LzmaLib.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "LzmaTestSupport.h"
#include "TestSupport/CaseName.h"

using namespace eventtally;
using eventtally_test::AloneDecode;
using eventtally_test::AloneEncode;

namespace {

// Views a string's bytes as the unsigned buffers the LZMA calls take.
const auto* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
auto* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Gives the same bytes for the same seed, making input that barely compresses.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// Repeats record-like fields with a changing number, then cuts the text to exactly `size` bytes.
std::string EventLikeText(std::size_t size) {
  std::string out;
  for (int i = 0; out.size() < size; ++i) {
    out += "60=20191216093000\x01" "1=order\x01" "2=" + std::to_string(i * 7919) + "\x01";
  }
  out.resize(size);
  return out;
}

struct Compressed {
  int result;
  std::string props;
  std::string stream;
};

Compressed Compress(const std::string& plain) {
  // The output room is 110% of the input plus 16384 bytes. For example, 100000 input bytes get
  // 126384.
  Compressed c{0, std::string(LZMA_PROPS_SIZE, '\0'), std::string(plain.size() * 11 / 10 + 16384, '\0')};
  std::size_t propsSize = LZMA_PROPS_SIZE;
  std::size_t streamSize = c.stream.size();
  c.result = LzmaCompress(Bytes(c.stream), &streamSize, Bytes(plain), plain.size(), Bytes(c.props), &propsSize);
  // Trims the stream to the length the compressor wrote.
  c.stream.resize(streamSize);
  return c;
}

// Reads props bytes 1 to 4 as a little-endian 32-bit dictionary size.
std::uint32_t DictionaryOf(const std::string& props) {
  std::uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(static_cast<unsigned char>(props[1 + i])) << (8 * i);
  return size;
}

struct PlainCase {
  const char* name;
  std::string (*make)();
  std::uint32_t dictionary;  // the smallest 2^n or 3*2^n holding the input, 4 KiB at least
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class LzmaRoundTrip : public ::testing::TestWithParam<PlainCase> {};

TEST_P(LzmaRoundTrip, OurDecoderAndTheAloneDecoderBothGiveThePlainBytesBack) {
  const PlainCase& param = GetParam();
  const struct {
    std::string plain;
    std::uint32_t dictionary;
  } c{param.make(), param.dictionary};
  const Compressed packed = Compress(c.plain);
  ASSERT_EQ(packed.result, SZ_OK);
  EXPECT_EQ(static_cast<unsigned char>(packed.props[0]), 0x5D);  // lc 3, lp 0, pb 2
  EXPECT_EQ(DictionaryOf(packed.props), c.dictionary);

  // The output buffer holds exactly the plain size, so any overrun or shortfall shows up in
  // outSize.
  std::string out(c.plain.size(), '\0');
  std::size_t outSize = out.size();
  std::size_t inSize = packed.stream.size();
  ASSERT_EQ(LzmaUncompress(Bytes(out), &outSize, Bytes(packed.stream), &inSize, Bytes(packed.props),
                           LZMA_PROPS_SIZE),
            SZ_OK);
  EXPECT_EQ(outSize, c.plain.size());
  if (!c.plain.empty()) {
    // For non-empty input, the decoder must consume every stream byte.
    EXPECT_EQ(inSize, packed.stream.size());
  }
  EXPECT_TRUE(out == c.plain);

  // Without an end marker the .lzma decoder needs the size and must stop exactly there.
  const std::optional<std::string> alone = AloneDecode(packed.props, packed.stream, c.plain.size());
  ASSERT_TRUE(alone.has_value());
  EXPECT_TRUE(*alone == c.plain);
}

// Dictionary sizes follow the rule on the field. 20000 lies between 16384 and 3×8192 = 24576, so
// it gets 24576. 100000 exceeds 3×32768 = 98304, so it gets 131072. Inputs of 4096 bytes or fewer
// get the 4096 floor.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LzmaRoundTrip,
    ::testing::Values(PlainCase{"empty", [] { return std::string(); }, 4096},
                      PlainCase{"one_byte", [] { return std::string("x"); }, 4096},
                      PlainCase{"event_text_4k", [] { return EventLikeText(4096); }, 4096},
                      PlainCase{"event_text_20k", [] { return EventLikeText(20000); }, 24576},
                      PlainCase{"random_100k", [] { return RandomBytes(100000, 7); }, 131072}),
    testing_support::CaseName{});

struct ForeignCase {
  const char* name;
  std::uint32_t lc, lp, pb;
};
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class LzmaForeignStream : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(LzmaForeignStream, ReadsStreamsOfAnotherEncoderWithEndMarkerAndOtherProperties) {
  const ForeignCase& c = GetParam();
  // Mixes 50000 compressible bytes with 3000 random ones.
  const std::string plain = EventLikeText(50000) + RandomBytes(3000, 3);
  const std::string encoded = AloneEncode(plain, c.lc, c.lp, c.pb);
  ASSERT_GT(encoded.size(), LZMA_PROPS_SIZE);
  std::string out(plain.size(), '\0');
  std::size_t outSize = out.size();
  // The input size excludes the 5 property bytes that lead the encoded string.
  std::size_t inSize = encoded.size() - LZMA_PROPS_SIZE;
  ASSERT_EQ(LzmaUncompress(Bytes(out), &outSize, Bytes(encoded) + LZMA_PROPS_SIZE, &inSize,
                           Bytes(encoded), LZMA_PROPS_SIZE),
            SZ_OK);
  EXPECT_EQ(outSize, plain.size());
  EXPECT_TRUE(out == plain);
}

INSTANTIATE_TEST_SUITE_P(Properties, LzmaForeignStream,
                         ::testing::Values(ForeignCase{"defaults", 3, 0, 2}, ForeignCase{"lc0_lp2_pb0", 0, 2, 0},
                                           ForeignCase{"lc4_lp0_pb4", 4, 0, 4}),
                         testing_support::CaseName{});

TEST(LzmaCompress, DictionaryIsCappedByTheRequestedSize) {
  const std::string plain = EventLikeText(100000);
  // A requested 65536 is kept as is, while 1000 is raised to the 4096 floor.
  for (const auto& [requested, expected] : {std::pair{65536u, 65536u}, std::pair{1000u, 4096u}}) {
    std::string props(LZMA_PROPS_SIZE, '\0');
    std::string stream(plain.size() + 16384, '\0');
    std::size_t propsSize = LZMA_PROPS_SIZE;
    std::size_t streamSize = stream.size();
    ASSERT_EQ(LzmaCompress(Bytes(stream), &streamSize, Bytes(plain), plain.size(), Bytes(props), &propsSize, -1,
                           requested),
              SZ_OK);
    EXPECT_EQ(DictionaryOf(props), expected);
    stream.resize(streamSize);
    EXPECT_EQ(AloneDecode(props, stream, plain.size()), plain);
  }
}

TEST(LzmaUncompress, ShorterEndMarkedStreamStopsAtItsEnd) {
  const std::string plain = EventLikeText(1000);
  const std::string encoded = AloneEncode(plain, 3, 0, 2);
  // The output room is 100 bytes larger than the plain text, so only the end marker can stop
  // decoding at the right size.
  std::string out(plain.size() + 100, '\0');
  std::size_t outSize = out.size();
  std::size_t inSize = encoded.size() - LZMA_PROPS_SIZE;
  EXPECT_EQ(LzmaUncompress(Bytes(out), &outSize, Bytes(encoded) + LZMA_PROPS_SIZE, &inSize,
                           Bytes(encoded), LZMA_PROPS_SIZE),
            SZ_OK);
  EXPECT_EQ(outSize, plain.size());
}

TEST(LzmaUncompress, ReportsBadInputWithoutWritingPastTheBuffer) {
  const std::string plain = EventLikeText(30000);
  const Compressed packed = Compress(plain);
  ASSERT_EQ(packed.result, SZ_OK);
  struct BadCase {
    const char* name;
    std::string props;
    std::string stream;
    int expected;
  };
  std::string lcLpTooLarge = packed.props;
  // Packs pb 2, lp 1 and lc 4 as (pb×5+lp)×9+lc = 103. The decoder must refuse this byte.
  lcLpTooLarge[0] = static_cast<char>((2 * 5 + 1) * 9 + 4);  // lc 4 + lp 1
  std::string propsByteOutOfRange = packed.props;
  // 225 is one past the largest properties byte, (4×5+4)×9+8 = 224.
  propsByteOutOfRange[0] = static_cast<char>(225);
  std::string hugeDictionary = packed.props;  // decodes: the dictionary is bounded by the output
  for (int i = 1; i < 5; ++i) hugeDictionary[i] = '\xff';
  std::string badFirstByte = packed.stream;
  // The range coder's first byte is 0 in a valid stream, so setting it to 1 must give
  // SZ_ERROR_DATA.
  badFirstByte[0] = 1;
  const BadCase cases[] = {
      {"truncated", packed.props, packed.stream.substr(0, packed.stream.size() / 2), SZ_ERROR_INPUT_EOF},
      {"no_stream", packed.props, "", SZ_ERROR_INPUT_EOF},
      {"props_short", packed.props.substr(0, 4), packed.stream, SZ_ERROR_UNSUPPORTED},
      {"props_byte_out_of_range", propsByteOutOfRange, packed.stream, SZ_ERROR_UNSUPPORTED},
      {"lc_lp_too_large", lcLpTooLarge, packed.stream, SZ_ERROR_UNSUPPORTED},
      {"range_coder_first_byte", packed.props, badFirstByte, SZ_ERROR_DATA},
      {"huge_dictionary", hugeDictionary, packed.stream, SZ_OK},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer has 64 guard bytes of 0x7f beyond the plain size, and outSize announces only the
    // plain size. The guards must come back unchanged.
    std::string out(plain.size() + 64, '\x7f');
    std::size_t outSize = plain.size();
    std::size_t inSize = c.stream.size();
    EXPECT_EQ(LzmaUncompress(Bytes(out), &outSize, Bytes(c.stream), &inSize, Bytes(c.props), c.props.size()),
              c.expected);
    EXPECT_LE(outSize, plain.size());
    EXPECT_EQ(out.substr(plain.size()), std::string(64, '\x7f'));
  }
}

TEST(LzmaCompress, RefusesBadParametersAndTooSmallOutput) {
  const std::string plain = RandomBytes(5000, 11);
  unsigned char props[5];
  std::string out(plain.size() * 2, '\0');
  struct ParamCase {
    const char* name;
    int level, lc, lp, pb, fb;
    std::size_t outSize;
    int expected;
  };
  // Each case moves one argument away from the default -1, or shrinks the output. Half the size of
  // random bytes cannot hold their stream, which gives SZ_ERROR_OUTPUT_EOF.
  const ParamCase cases[] = {
      {"level_10", 10, -1, -1, -1, -1, out.size(), SZ_ERROR_PARAM},
      {"lc_plus_lp_5", -1, 4, 1, -1, -1, out.size(), SZ_ERROR_PARAM},
      {"pb_5", -1, -1, -1, 5, -1, out.size(), SZ_ERROR_PARAM},
      {"fb_4", -1, -1, -1, -1, 4, out.size(), SZ_ERROR_PARAM},
      {"output_too_small", -1, -1, -1, -1, -1, plain.size() / 2, SZ_ERROR_OUTPUT_EOF},
      {"fits", -1, -1, -1, -1, -1, out.size(), SZ_OK},
  };
  for (const ParamCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t outSize = c.outSize;
    std::size_t propsSize = sizeof props;
    EXPECT_EQ(LzmaCompress(Bytes(out), &outSize, Bytes(plain), plain.size(), props, &propsSize, c.level, 0,
                           c.lc, c.lp, c.pb, c.fb, 2),
              c.expected);
  }
}

}  // namespace
