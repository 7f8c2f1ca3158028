#include <gtest/gtest.h>

#include "TestSupport/CaseName.h"

#include "Win32/CodePage.h"

namespace {

using win32::ConvertCodePage;
using win32::ConvertCodePageLossy;

struct ConversionCase {
  const char* name;
  std::string input;
  UINT from;
  UINT to;
  std::string expected;
  std::size_t badOffset;
};

class CodePageTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CodePageTest, ConvertsExactlyOrSaysWhereItStopped) {
  const ConversionCase& c = GetParam();
  const win32::Conversion result = ConvertCodePage(c.input, c.from, c.to);
  EXPECT_EQ(result.text, c.expected) << c.name;
  EXPECT_EQ(result.badOffset, c.badOffset) << c.name;
  EXPECT_EQ(result.ok(), c.badOffset == win32::Conversion::npos) << c.name;
}

const std::string kZhengQueUtf8 = "\xE6\xAD\xA3\xE7\xA1\xAE";  // 正确
const std::string kZhengQueGbk = "\xD5\xFD\xC8\xB7";
const std::string kZhengQueBig5 = "\xA5\xBF\xBD\x54";          // 正確 in code page 950
const std::string kZhengQueTradUtf8 = "\xE6\xAD\xA3\xE7\xA2\xBA";

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageTest,
    ::testing::Values(
        ConversionCase{"936 to UTF-8", "A" + kZhengQueGbk, 936, CP_UTF8, "A" + kZhengQueUtf8, std::string::npos},
        ConversionCase{"UTF-8 to 936", kZhengQueUtf8, CP_UTF8, 936, kZhengQueGbk, std::string::npos},
        ConversionCase{"950 to UTF-8", kZhengQueBig5, 950, CP_UTF8, kZhengQueTradUtf8, std::string::npos},
        ConversionCase{"UTF-8 to 950", kZhengQueTradUtf8, CP_UTF8, 950, kZhengQueBig5, std::string::npos},
        ConversionCase{"process code page is 936", kZhengQueGbk, CP_ACP, CP_UTF8, kZhengQueUtf8, std::string::npos},
        ConversionCase{"cut double-byte character", "ab\xD5", 936, CP_UTF8, "ab", 2},
        ConversionCase{"invalid UTF-8", "x\xFFy", CP_UTF8, 936, "x", 1},
        ConversionCase{"no 936 form", "\xE2\x82\xAC\xF0\x9F\x98\x80", CP_UTF8, 936, "\x80", 3}),
                         testing_support::CaseName());

TEST(CodePageTest, UnknownCodePageIsReported) {
  EXPECT_TRUE(ConvertCodePage("x", 1252, CP_UTF8).unsupported);
}

TEST(CodePageTest, LossyConversionReplacesEachBadByte) {
  EXPECT_EQ(ConvertCodePageLossy("a\xFF" + kZhengQueGbk + "\xD5", 936, CP_UTF8), "a?" + kZhengQueUtf8 + "?");
}

}  // namespace
