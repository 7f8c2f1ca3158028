/*
 * Checks ParseLeadingDecimal on one table of texts, reading each text twice: once as std::int64_t
 * and once as int. Each row gives both values, so a row outside int's range shows the wide value
 * intact and the narrow one clamped. Only the int read's flags are compared. A separate test reads
 * a fixed-width field that has no terminator, and a null pointer.
 */
#include "CounterCommon/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "TestSupport/CaseName.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// One row of the table. asInt64 is the wide read's value. asInt, hasDigits, saturatedAsInt and
// complete are what the int read must report.
struct DecimalCase {
  const char* name;
  const char* text;
  std::int64_t asInt64;
  int asInt;
  bool hasDigits;
  // True when the int read had to clamp. "2147483648" reads as INT_MAX with this set, while
  // "-2147483648" fits exactly and leaves it false.
  bool saturatedAsInt;
  // Per the rows, true only when the number runs to the end of the text: "12abc", "1 2" and the
  // trailing CR of "\t 42\r" leave it false. Leading blanks and tabs do not clear it.
  bool complete;
};

// The two over-long rows saturate even the wide read: 26 nines give INT64_MAX, and with a minus
// sign INT64_MIN.
const DecimalCase kDecimalCases[] = {
    {"empty", "", 0, 0, false, false, false},
    {"blanks then digits", "  12", 12, 12, true, false, true},
    {"tab CR around", "\t 42\r", 42, 42, true, false, false},
    {"negative", "-5", -5, -5, true, false, true},
    {"plus sign", "+7", 7, 7, true, false, true},
    {"sign only", "-", 0, 0, false, false, false},
    {"digits then text", "12abc", 12, 12, true, false, false},
    {"text only", "abc", 0, 0, false, false, false},
    {"blank inside", "1 2", 1, 1, true, false, false},
    {"leading zeros", "000123", 123, 123, true, false, true},
    {"int max", "2147483647", 2147483647, 2147483647, true, false, true},
    {"int max plus one", "2147483648", 2147483648, std::numeric_limits<int>::max(), true, true, true},
    {"int min", "-2147483648", -2147483648LL, std::numeric_limits<int>::min(), true, false, true},
    {"below int min", "-2147483649", -2147483649LL, std::numeric_limits<int>::min(), true, true, true},
    {"int64 max", "9223372036854775807", kInt64Max, std::numeric_limits<int>::max(), true, true, true},
    {"over-long digits", "99999999999999999999999999", kInt64Max, std::numeric_limits<int>::max(), true, true, true},
    {"over-long negative", "-99999999999999999999999999", kInt64Min, std::numeric_limits<int>::min(), true, true, true},
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, ReadsLeadingNumberAndSaturates) {
  const DecimalCase& c = GetParam();
  const auto wide = ParseLeadingDecimal<std::int64_t>(std::string_view(c.text));
  const auto narrow = ParseLeadingDecimal<int>(std::string_view(c.text));
  EXPECT_EQ(wide.value, c.asInt64);
  EXPECT_EQ(narrow.value, c.asInt);
  EXPECT_EQ(narrow.hasDigits, c.hasDigits);
  EXPECT_EQ(narrow.saturated, c.saturatedAsInt);
  EXPECT_EQ(narrow.complete, c.complete);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalTextTest, ::testing::ValuesIn(kDecimalCases),
                         testing_support::CaseName());

// The field holds four digits with no terminator, and more digits follow it in memory. The array
// overload must stop at the array's width, giving 1234 rather than 1234567.
TEST(DecimalTextFieldTest, ReadsAnUnterminatedFieldOnlyToItsWidth) {
  struct {
    char field[4] = {'1', '2', '3', '4'};
    char after[4] = {'5', '6', '7', '\0'};
  } record;
  EXPECT_EQ(ParseLeadingDecimal<int>(record.field).value, 1234);
  // A null pointer with a width of 10 reads as 0 with no digits.
  EXPECT_EQ(ParseLeadingDecimal<int>(nullptr, 10).value, 0);
  EXPECT_FALSE(ParseLeadingDecimal<int>(nullptr, 10).hasDigits);
}

}  // namespace
