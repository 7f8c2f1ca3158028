// Order local ids: known answers for a fixed GUID and performance counter, the buffer capacity
// rule, and fresh draws.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <ostream>
#include <optional>
#include <string>
#include <utility>

#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Clock.h"
#include "Win32/Guid.h"

namespace {

using GuidBytes = std::array<unsigned char, 16>;

constexpr GuidBytes kOneToSixteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr GuidBytes kAllZero = {};
constexpr GuidBytes kAllFF = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

constexpr unsigned char kCanary = 0xA5;

// Fixes the GUID that CoCreateGuid hands out and the performance counter.
class FixedSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = win32::SetGuidSource([this]() -> std::optional<GUID> {
      ++guidDraws_;
      if (guidFails_) return std::nullopt;
      return guid_;
    });
  }
  void TearDown() override { win32::SetGuidSource(std::move(previous_)); }

  void FixGuid(const GuidBytes& bytes) { std::memcpy(&guid_, bytes.data(), sizeof guid_); }

  // The performance counter counts 100 ns units of the clock.
  void FixCounter(LONGLONG value) {
    clock_.AdvanceNanoseconds(value * 100 - clock_.SteadyNanoseconds());
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    ASSERT_EQ(now.QuadPart, value);
  }

  // Draws an id into a buffer of canary bytes (or into no buffer) and returns the whole buffer.
  static std::array<unsigned char, 64> Draw(int type, int len, bool nullBuffer = false) {
    std::array<unsigned char, 64> buffer;
    buffer.fill(kCanary);
    CThostFtdcTraderApiEx::GetOrderLocalID(type, nullBuffer ? nullptr : reinterpret_cast<char*>(buffer.data()), len);
    return buffer;
  }

  testing_support::ManualClock clock_;
  GUID guid_{};
  bool guidFails_ = false;
  int guidDraws_ = 0;
  win32::GuidSource previous_;
};

struct KnownAnswer {
  const char* name;
  GuidBytes guid;
  LONGLONG counter;
  int type;
  const char* expected;
};
void PrintTo(const KnownAnswer& c, std::ostream* os) { *os << c.name; }

// Worked by hand:
//  - bytes 1..16: the CTP product is 2*3*...*17 = 17! = 355687428096000, less 305419896
//    (0x12345678) = 355687122676104 = 0x1437EDC992988; the ma product is 2*...*10 = 10! = 3628800,
//    less 305419896 = -301791096.
//  - all zero: the product is 1; 1 - 0x80000001 is 0xFFFFFFFF80000000, whose low 32 bits read as
//    a signed number are INT32_MIN, ten digits without its sign.
//  - all 0xFF: 256^16 and 256^9 both wrap to 0 in 64 bits; 0 - 10000000.
//  - all zero with counter 2^32 + 1: the low 32 bits cancel, leaving nine zeros.
const KnownAnswer kKnownAnswers[] = {
    {"ctp_futures", kOneToSixteen, 0x12345678, 1, "0001437EDC992988"},
    {"ctp_stock", kOneToSixteen, 0x12345678, 4, "0001437EDC992988"},
    {"ctp_stock_option", kOneToSixteen, 0x12345678, 5, "0001437EDC992988"},
    {"ma_option", kOneToSixteen, 0x12345678, 2, "301791096"},
    {"ma_stock", kOneToSixteen, 0x12345678, 3, "301791096"},
    {"ctp_difference_wraps", kAllZero, 0x80000001, 1, "FFFFFFFF80000000"},
    {"ma_ten_digits", kAllZero, 0x80000001, 2, "2147483648"},
    {"ctp_product_wraps", kAllFF, 10'000'000, 1, "FFFFFFFFFF676980"},
    {"ma_product_wraps_and_pads", kAllFF, 10'000'000, 2, "010000000"},
    {"ma_all_zero_digits", kAllZero, 0x100000001, 3, "000000000"},
};

class KnownAnswerTest : public FixedSourcesTest, public ::testing::WithParamInterface<KnownAnswer> {};

TEST_P(KnownAnswerTest, WritesTheTextAndItsTerminatorOnly) {
  const KnownAnswer& c = GetParam();
  FixGuid(c.guid);
  FixCounter(c.counter);

  const auto buffer = Draw(c.type, 40);

  const std::size_t length = std::strlen(c.expected);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), c.expected);
  for (std::size_t i = length + 1; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kCanary) << i;
}

INSTANTIATE_TEST_SUITE_P(OrderLocalId, KnownAnswerTest, ::testing::ValuesIn(kKnownAnswers),
                         testing_support::CaseName());

struct Capacity {
  const char* name;
  int type;
  int len;
  bool writes;
  bool nullBuffer = false;
};
void PrintTo(const Capacity& c, std::ostream* os) { *os << c.name; }

// len is the capacity of the caller's buffer: an id is written only when any id of its type fits
// with its terminator (17 bytes for the CTP counters, 11 for the ma counters).
const Capacity kCapacities[] = {
    {"ctp_exact_fit", 1, 17, true},
    {"ctp_one_short", 1, 16, false},
    {"ctp_large", 5, 64, true},
    {"ma_exact_fit_for_ten_digits", 2, 11, true},
    {"ma_room_for_nine_digits_only", 2, 10, false},
    {"ma_nine", 3, 9, false},
    {"ma_large", 3, 64, true},
    {"negative", 1, -1, false},
    {"zero", 2, 0, false},
    {"type_0", 0, 64, false},
    {"type_6", 6, 64, false},
    {"type_7", 7, 100, false},
    {"type_negative", -1, 64, false},
    {"ctp_null_buffer", 1, 17, false, true},
    {"ma_null_buffer", 2, 11, false, true},
};

class CapacityTest : public FixedSourcesTest, public ::testing::WithParamInterface<Capacity> {};

TEST_P(CapacityTest, NeverWritesAtOrPastLen) {
  const Capacity& c = GetParam();
  // The longest id of each kind: 16 hex digits, ten decimal digits.
  FixGuid(kAllZero);
  FixCounter(0x80000001);

  const auto buffer = Draw(c.type, c.len, c.nullBuffer);

  const std::size_t untouchedFrom = c.writes ? static_cast<std::size_t>(c.len) : 0;
  for (std::size_t i = untouchedFrom; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kCanary) << i;
  if (c.writes) {
    const char* text = reinterpret_cast<const char*>(buffer.data());
    EXPECT_EQ(std::strlen(text), c.type == 2 || c.type == 3 ? 10u : 16u);
  }
  // A refused call draws no GUID either.
  EXPECT_EQ(guidDraws_, c.writes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(OrderLocalId, CapacityTest, ::testing::ValuesIn(kCapacities),
                         testing_support::CaseName());

// Without a GUID the caller gets an empty text: the accepted length is zeroed, nothing past it.
TEST_F(FixedSourcesTest, FailedGuidLeavesTheAcceptedLengthZeroed) {
  guidFails_ = true;
  for (const auto& [type, len] : {std::pair{1, 17}, std::pair{4, 40}, std::pair{2, 11}, std::pair{3, 20}}) {
    const auto buffer = Draw(type, len);
    for (int i = 0; i < len; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)], 0) << type << " at " << i;
    for (std::size_t i = static_cast<std::size_t>(len); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kCanary) << type << " at " << i;
  }
  EXPECT_EQ(guidDraws_, 4);
}

bool AllOf(const std::string& text, int (*predicate)(int)) {
  for (unsigned char ch : text) {
    if (!predicate(ch)) return false;
  }
  return true;
}

int IsUpperHexDigit(int ch) { return std::isdigit(ch) || (ch >= 'A' && ch <= 'F'); }

std::string DrawText(int type) {
  char buffer[32] = {};
  CThostFtdcTraderApiEx::GetOrderLocalID(type, buffer, sizeof buffer);
  return buffer;
}

// With the real GUIDs and counter.
TEST(OrderLocalIdDraws, TwoDrawsDiffer) {
  for (int type : {1, 2}) {
    EXPECT_NE(DrawText(type), DrawText(type)) << type;
  }
}

TEST(OrderLocalIdDraws, CtpIdsAreSixteenUpperHexDigitsAndMaIdsNineOrTenDigits) {
  for (int i = 0; i < 200; ++i) {
    const std::string ctp = DrawText(4);
    EXPECT_EQ(ctp.size(), 16u);
    EXPECT_TRUE(AllOf(ctp, IsUpperHexDigit)) << ctp;
    const std::string ma = DrawText(3);
    EXPECT_TRUE(ma.size() == 9 || ma.size() == 10) << ma;
    EXPECT_TRUE(AllOf(ma, [](int ch) { return std::isdigit(ch); })) << ma;
  }
}

}  // namespace
