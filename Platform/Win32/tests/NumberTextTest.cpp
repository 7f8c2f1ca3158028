/*
 * Tests number_text's readers of numbers written as text. The leading readers take a number from
 * the start of the text and report hasDigits, saturated and complete beside the value, while
 * LeadingDigits and LeadingReal return only the value. The strict readers ParseDigits and
 * ParsePlainDecimal accept the whole text or fail, and on failure they leave the output untouched.
 * Cases sit in tables checked in loops, and kDecimalCases runs through a parameterized suite named
 * by CaseName.
 */
#include "Win32/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "TestSupport/CaseName.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// One text read both as int64 and as int: saturatedAsInt says whether the int reading clamped, and
// complete says whether all of the text was consumed.
struct DecimalCase {
  const char* name;
  const char* text;
  std::int64_t asInt64;
  int asInt;
  bool hasDigits;
  bool saturatedAsInt;
  bool complete;
};

// Leading blanks and tabs are skipped but trailing ones are not, so "\t 42\r" reads 42 yet is
// incomplete. A sign must touch the digits. Out-of-range values clamp: 2147483648 fits int64 but
// gives INT_MAX as int with saturated set, and 26 nines clamp even int64.
const DecimalCase kDecimalCases[] = {
    {"empty", "", 0, 0, false, false, false},
    {"blanks then digits", "  12", 12, 12, true, false, true},
    {"tab CR around", "\t 42\r", 42, 42, true, false, false},
    {"negative", "-5", -5, -5, true, false, true},
    {"plus sign", "+7", 7, 7, true, false, true},
    {"sign only", "-", 0, 0, false, false, false},
    {"sign then blank", "- 5", 0, 0, false, false, false},
    {"digits then text", "12abc", 12, 12, true, false, false},
    {"text only", "abc", 0, 0, false, false, false},
    {"text then digits", "x5", 0, 0, false, false, false},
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

class LeadingDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(LeadingDecimalTest, ReadsLeadingNumberAndSaturates) {
  const DecimalCase& c = GetParam();
  const auto wide = number_text::ParseLeadingDecimal<std::int64_t>(std::string_view(c.text));
  const auto narrow = number_text::ParseLeadingDecimal<int>(std::string_view(c.text));
  EXPECT_EQ(wide.value, c.asInt64);
  EXPECT_EQ(narrow.value, c.asInt);
  EXPECT_EQ(narrow.hasDigits, c.hasDigits);
  EXPECT_EQ(narrow.saturated, c.saturatedAsInt);
  EXPECT_EQ(narrow.complete, c.complete);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingDecimalTest, ::testing::ValuesIn(kDecimalCases),
                         testing_support::CaseName());

// Passing the array itself reads only its four chars and stops before after's digits, giving 1234,
// not 1234567; a null pointer with a length reads as no digits and value 0.
TEST(LeadingDecimalFieldTest, ReadsAnUnterminatedFieldOnlyToItsWidth) {
  struct {
    char field[4] = {'1', '2', '3', '4'};
    char after[4] = {'5', '6', '7', '\0'};
  } record;
  EXPECT_EQ(number_text::ParseLeadingDecimal<int>(record.field).value, 1234);
  EXPECT_EQ(number_text::ParseLeadingDecimal<int>(nullptr, 10).value, 0);
  EXPECT_FALSE(number_text::ParseLeadingDecimal<int>(nullptr, 10).hasDigits);
}

// Digits cut out of codes and dates: only digits at the very start count, and a run beyond the
// type's range saturates rather than wrapping.
TEST(NumberTextTest, LeadingDigitsTakeOnlyDigitsAtTheStart) {
  // Unlike ParseLeadingDecimal, no blank or sign is skipped, so " 12", "-5" and "+7" give 0;
  // eleven nines clamp to INT_MAX.
  const std::pair<const char*, int> cases[] = {
      {"12ab", 12}, {"07", 7},  {" 12", 0}, {"-5", 0},   {"+7", 0},
      {"", 0},      {"x1", 0}, {"99999999999", std::numeric_limits<int>::max()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(number_text::LeadingDigits<int>(text), value) << text;
}

TEST(NumberTextTest, LeadingRealReadsAsAtofWithoutItsHazards) {
  struct Case {
    const char* text;
    double value;
  };
  // Like atof, the text is read as far as it forms a number, with blanks and a sign allowed and
  // "3,5" stopping at the comma. Infinities, NaN and overflow such as 1e999 give 0 instead.
  const Case cases[] = {
      {"12.5", 12.5},    {"  -0.25x", -0.25}, {"+3", 3},       {"1e3", 1000},  {".5", 0.5},
      {"7.", 7},         {"", 0},             {"abc", 0},      {"+-1", 0},     {"- 1", 0},
      {"inf", 0},        {"nan", 0},          {"1e999", 0},    {"3,5", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(number_text::LeadingReal(std::string_view(c.text)), c.value) << c.text;

  const char field[4] = {'1', '.', '5', '0'};  // unterminated: read only to its width
  EXPECT_EQ(number_text::LeadingReal(field), 1.5);
}

TEST(NumberTextTest, ParseLeadingRealReadsAsStrtodAndSaturates) {
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case {
    const char* text;
    double value;
    std::size_t consumed;
    bool saturated;
    bool complete;
  };
  // consumed counts chars read, leading blanks included: " \t-0.25x" consumes 7 and stops at x,
  // and "1e" reads only the 1 since an exponent needs digits. Infinity text and overflow saturate
  // to ±DBL_MAX; "100e306" and "0.00001e313" both land on 1e308 within range; underflow gives 0
  // without saturation.
  const Case cases[] = {
      {" \t-0.25x", -0.25, 7, false, false}, {"+3", 3, 2, false, true},       {"1e", 1, 1, false, false},
      {"abc", 0, 0, false, false},          {"+-1", 0, 0, false, false},     {"nan", 0, 0, false, false},
      {"inf", kMax, 3, true, true},         {"-infinity", -kMax, 9, true, true},
      {"1e999", kMax, 5, true, true},       {"-1000e306", -kMax, 9, true, true},
      {"100e306", 1e308, 7, false, true},   {"0.00001e313", 1e308, 11, false, true},
      {"1e-400", 0, 6, false, true},        {"0.001e-400", 0, 10, false, true},
  };
  for (const Case& c : cases) {
    const number_text::ParsedReal parsed = number_text::ParseLeadingReal(c.text);
    EXPECT_EQ(parsed.value, c.value) << c.text;
    EXPECT_EQ(parsed.consumed, c.consumed) << c.text;
    EXPECT_EQ(parsed.hasDigits, c.consumed > 0) << c.text;
    EXPECT_EQ(parsed.saturated, c.saturated) << c.text;
    EXPECT_EQ(parsed.complete, c.complete) << c.text;
  }

  // No hexadecimal: "0x..." is the number 0 and other text, as strtod reads the text before the x.
  const std::string hexTexts[] = {"0x1A", "0X10", "-0x.8", "0x", " +0x1p3", "0x1p+-6",
                                  "0x0." + std::string(300, '0') + "1", "0x" + std::string(300, 'F') + "p-1"};
  // The 300-digit forms show that no amount of hex text past the x changes the result.
  for (const std::string& text : hexTexts) {
    const std::size_t x = text.find_first_of("xX");
    const number_text::ParsedReal parsed = number_text::ParseLeadingReal(text);
    EXPECT_EQ(parsed.value, std::strtod(text.substr(0, x).c_str(), nullptr)) << text;
    EXPECT_EQ(parsed.consumed, x) << text;
    EXPECT_TRUE(parsed.hasDigits) << text;
    EXPECT_FALSE(parsed.saturated) << text;
    EXPECT_FALSE(parsed.complete) << text;
  }
}

TEST(NumberTextTest, StrictReadersTakeTheWholeTextOrNothing) {
  struct DigitsCase {
    const char* text;
    std::uint64_t max;
    bool ok;
    std::uint64_t value;
  };
  // ParseDigits takes plain decimal digits only, with no sign, blank or point, up to max
  // inclusive: "10" passes with max 10, "11" fails, and 2^64 fails against UINT64_MAX.
  const DigitsCase digits[] = {
      {"0", 10, true, 0},        {"10", 10, true, 10},  {"11", 10, false, 0},  {"", 10, false, 0},
      {"+1", 10, false, 0},      {"-1", 10, false, 0},  {" 1", 10, false, 0},  {"1 ", 10, false, 0},
      {"1.0", 10, false, 0},     {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, false, 0},
  };
  for (const DigitsCase& c : digits) {
    std::uint64_t value = 77;
    EXPECT_EQ(number_text::ParseDigits(c.text, c.max, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 77u) << c.text;  // untouched on failure
  }

  struct DecimalCase {
    const char* text;
    bool ok;
    double value;
  };
  // ParsePlainDecimal takes digits with at most one point and at least one digit somewhere, so
  // ".5" and "5." pass but "." fails; any sign, exponent, blank, comma or word fails.
  const DecimalCase decimals[] = {
      {"3500", true, 3500}, {"3500.5", true, 3500.5}, {".5", true, 0.5}, {"5.", true, 5},
      {".", false, 0},      {"", false, 0},           {"1.2.3", false, 0}, {"-1", false, 0},
      {"+1", false, 0},     {"1e3", false, 0},        {" 1", false, 0},    {"1,5", false, 0},
      {"inf", false, 0},
  };
  for (const DecimalCase& c : decimals) {
    double value = -1;
    EXPECT_EQ(number_text::ParsePlainDecimal(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -1) << c.text;
  }
  std::string huge(400, '9');
  double value = -1;
  EXPECT_FALSE(number_text::ParsePlainDecimal(huge, value));  // beyond double's range
}

}  // namespace
