/*
 * Tests conversion between code pages 936, 950 and UTF-8. An exact conversion stops at the first
 * byte it cannot convert, returning the text converted before it and that byte's offset. A lossy
 * conversion puts '?' in place of each bad byte. A UTF-8 checker is held to the standard's
 * well-formedness rules, and UTF-8 to UTF-8 conversion must stop exactly where that checker does.
 * Console and debug output must turn 936 text into the character set named by the locale
 * variables.
 */
#include <gtest/gtest.h>

#include "TestSupport/CaseName.h"
#include "TestSupport/ConsoleLocale.h"
#include "Win32/Debug.h"

#include "Win32/CodePage.h"

namespace {

using win32::ConvertCodePage;
using win32::ConvertCodePageLossy;

// badOffset is npos when the whole input converts; otherwise it is the offset of the first
// unconvertible byte, and expected holds only what came before it.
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
  // ok() must agree with badOffset: true exactly when nothing stopped the conversion.
  EXPECT_EQ(result.ok(), c.badOffset == win32::Conversion::npos) << c.name;
}

const std::string kZhengQueUtf8 = "\xE6\xAD\xA3\xE7\xA1\xAE";  // 正确
const std::string kZhengQueGbk = "\xD5\xFD\xC8\xB7";
const std::string kZhengQueBig5 = "\xA5\xBF\xBD\x54";          // 正確 in code page 950
const std::string kZhengQueTradUtf8 = "\xE6\xAD\xA3\xE7\xA2\xBA";

// In "cut double-byte character", "ab" converts and the incomplete character begins at offset 2.
// In "invalid UTF-8", "x" converts and 0xFF at offset 1 stops it. In "no 936 form", the first
// three-byte sequence converts but the four-byte one at offset 3 has no 936 form.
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

// Well-formed UTF-8 is the standard's: one to four bytes, shortest form, no surrogate, nothing
// above U+10FFFF. The offset is that of the sequence's first byte.
struct Utf8Case {
  // The name doubles as the test's label; badOffset is npos for well-formed text.
  const char* name;
  std::string text;
  std::size_t badOffset;
};

// Offsets trace to each bad sequence's lead byte. For "above_10ffff", "ab" is fine, so the offset
// is 2. For "low_surrogate", the six bytes of the valid text come first, so it is 6. For
// "cut_by_ascii", the cut sequence starts at 0, though the ASCII byte that cuts it is at 2.
const Utf8Case kUtf8Cases[] = {
    {"empty", "", std::string::npos},
    {"ascii_and_nul", std::string("a\0b", 3), std::string::npos},
    {"two_three_and_four_bytes", "\xC2\x80\xDF\xBF" + kZhengQueUtf8 + "\xF0\x9F\x98\x80", std::string::npos},
    {"edges_around_the_surrogates", "\xED\x9F\xBF\xEE\x80\x80", std::string::npos},
    {"largest_code_point", "\xF4\x8F\xBF\xBF", std::string::npos},
    {"above_10ffff", "ab\xF4\x90\x80\x80", 2},
    {"lead_f5", "\xF5\x80\x80\x80", 0},
    {"five_bytes", "a\xF8\x88\x80\x80\x80", 1},
    {"six_bytes", "\xFC\x84\x80\x80\x80\x80", 0},
    {"fe_and_ff", "\xFE\xFF", 0},
    {"overlong_two", "\xC0\x80", 0},
    {"overlong_two_c1", "\xC1\xBF", 0},
    {"overlong_three", "x\xE0\x9F\xBF", 1},
    {"overlong_four", "\xF0\x8F\xBF\xBF", 0},
    {"high_surrogate", "\xED\xA0\x80", 0},
    {"low_surrogate", kZhengQueUtf8 + "\xED\xBF\xBF", 6},
    {"stray_continuation", "a\x80", 1},
    {"cut_at_the_end", "ab\xE6\xAD", 2},
    {"cut_by_ascii", "\xE6\xADx", 0},
    {"cut_four_byte_by_lead", "\xF0\x9F\x98\xE6\xAD\xA3", 0},
};

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, FindsTheFirstMalformedSequenceAndConversionsStopThere) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(win32::InvalidUtf8Offset(c.text), c.badOffset);
  // Validity is defined as finding no bad offset.
  EXPECT_EQ(win32::IsValidUtf8(c.text), c.badOffset == std::string::npos);
  // UTF-8 to UTF-8 is the check itself: what converts is the well-formed prefix.
  const win32::Conversion same = ConvertCodePage(c.text, CP_UTF8, CP_UTF8);
  EXPECT_EQ(same.badOffset, c.badOffset);
  // substr(0, npos) is the whole string, so well-formed text must come back unchanged.
  EXPECT_EQ(same.text, c.text.substr(0, c.badOffset));
  // No other code page takes more of it.
  EXPECT_LE(ConvertCodePage(c.text, CP_UTF8, 936).badOffset, c.badOffset);
}

INSTANTIATE_TEST_SUITE_P(CodePage, Utf8Check, ::testing::ValuesIn(kUtf8Cases), testing_support::CaseName());

TEST(CodePageTest, LossyConversionFromUtf8ReplacesEachByteOfAMalformedSequence) {
  // "a" and the valid text pass through. The five-byte form gives five '?', one per byte, and the
  // three-byte surrogate gives three.
  EXPECT_EQ(ConvertCodePageLossy("a\xF8\x88\x80\x80\x80" + kZhengQueUtf8 + "\xED\xA0\x80", CP_UTF8, CP_UTF8),
            "a?????" + kZhengQueUtf8 + "???");
  // The overlong two-byte form becomes two '?', and the valid part still converts to its 936
  // bytes.
  EXPECT_EQ(ConvertCodePageLossy("\xC0\x80" + kZhengQueUtf8, CP_UTF8, 936), "??" + kZhengQueGbk);
}

TEST(CodePageTest, UnknownCodePageIsReported) {
  EXPECT_TRUE(ConvertCodePage("x", 1252, CP_UTF8).unsupported);
}

TEST(CodePageTest, LossyConversionReplacesEachBadByte) {
  // From 936, the stray 0xFF becomes one '?', and so does the lone lead byte left at the end after
  // the valid text.
  EXPECT_EQ(ConvertCodePageLossy("a\xFF" + kZhengQueGbk + "\xD5", 936, CP_UTF8), "a?" + kZhengQueUtf8 + "?");
}

// Text of the process code page (936) on the console: in the character set the locale names,
// LC_ALL before LC_CTYPE before LANG; UTF-8 unless a Chinese code page is named.
struct ConsoleCase {
  // A null field leaves that locale variable unset.
  const char* name;
  const char* all;
  const char* ctype;
  const char* lang;
  std::string expected;
};

const std::string kZhongWenGbk = "\xD6\xD0\xCE\xC4";  // 中文
const std::string kZhongWenUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
const std::string kZhongWenBig5 = "\xA4\xA4\xA4\xE5";

// In "AllBeforeCtype", LC_ALL names UTF-8, so it wins over both Chinese sets below it. In
// "EmptyAllIsUnset", the empty LC_ALL is skipped, and LANG's EUC-CN keeps the 936 bytes. In
// "LocaleWithoutCharset", "C" names no set, so UTF-8 is used.
const ConsoleCase kConsoleCases[] = {
    {"Utf8Lang", nullptr, nullptr, "zh_CN.UTF-8", kZhongWenUtf8},
    {"NoLocale", nullptr, nullptr, nullptr, kZhongWenUtf8},
    {"LocaleWithoutCharset", nullptr, nullptr, "C", kZhongWenUtf8},
    {"GbkLang", nullptr, nullptr, "zh_CN.GBK", kZhongWenGbk},
    {"Gb18030WithModifier", nullptr, nullptr, "zh_CN.gb18030@stroke", kZhongWenGbk},
    {"CtypeBeforeLang", nullptr, "zh_TW.Big5", "zh_CN.UTF-8", kZhongWenBig5},
    {"AllBeforeCtype", "zh_CN.utf8", "zh_CN.GB2312", "zh_CN.GBK", kZhongWenUtf8},
    {"EmptyAllIsUnset", "", nullptr, "zh_CN.EUC-CN", kZhongWenGbk},
};

class ConsoleTextTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleTextTest, IsInTheConsolesCharacterSet) {
  const testing_support::ConsoleLocale locale(GetParam().all, GetParam().ctype, GetParam().lang);
  // "a " is ASCII and reads the same in every set, so only the Chinese part changes.
  EXPECT_EQ(win32::ConsoleText("a " + kZhongWenGbk), "a " + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CodePage, ConsoleTextTest, ::testing::ValuesIn(kConsoleCases), testing_support::CaseName());

// The debug channel writes to standard error as the console lines do: a line of code page 936 in
// the console's character set.
TEST_P(ConsoleTextTest, DebugOutputIsInTheConsolesCharacterSet) {
  const testing_support::ConsoleLocale locale(GetParam().all, GetParam().ctype, GetParam().lang);
  ::testing::internal::CaptureStderr();
  OutputDebugStringA(("a " + kZhongWenGbk + "\n").c_str());
  // The trailing newline must survive the conversion unchanged.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a " + GetParam().expected + "\n");
}

}  // namespace
