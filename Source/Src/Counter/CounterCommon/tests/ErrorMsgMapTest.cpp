/*
 * Checks that CErrorMsgMap loads err_msg.ini from the test's temporary folder and maps each
 * message text back to its number through GetErrorCode, which gives -1 for a text it does not
 * hold. Each file case writes the file, loads a fresh map and makes exact lookups. The remaining
 * tests cover a missing or unreadable file, an empty file, and a second Load into the same map.
 */
#include "CounterCommon/ErrorMsgMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"

namespace {

struct ErrorFileCase {
  const char* name;
  std::string file;
  // Each pair is a text and the number GetErrorCode should give; -1 means the text must not be
  // found.
  std::vector<std::pair<std::string, int>> lookups;  // text -> expected number
};

// The rows fix the line rules. A line splits at its first '=' into number and text. A CR ending a
// line is dropped, but a CR inside the text stays. A non-numeric number reads as 0, and an
// over-long one clamps to int's range. When two lines hold the same text, the later line wins.
// Reading stops at a NUL byte, and a line with an empty text is never found.
const ErrorFileCase kErrorFileCases[] = {
    {"empty lines and no final line feed", "10=A\n\n\n20=B", {{"A", 10}, {"B", 20}}},
    {"leading line feeds", "\n\n3=C\n", {{"C", 3}}},
    {"line without number or without equals", "=X\nabc\n1=Y\n", {{"X", -1}, {"abc", -1}, {"Y", 1}}},
    {"non-numeric number reads as zero", "x=Y\n", {{"Y", 0}}},
    {"empty message is stored but never found", "7=\n", {{"", -1}}},
    {"message holding an equals sign", "5=A=B\n", {{"A=B", 5}, {"A", -1}, {"B=", -1}}},
    {"later number wins", "1=Same\n2=Same\n", {{"Same", 2}}},
    {"blanks before the number", "  42=Blank\n", {{"Blank", 42}}},
    {"over-long number saturates", "99999999999999999999=Big\n-99999999999999999999=Small\n",
     {{"Big", 2147483647}, {"Small", -2147483647 - 1}}},
    {"CRLF lines keep no CR", "10=A\r\n\r\n20=B\r\n30=C\r", {{"A", 10}, {"B", 20}, {"C", 30}, {"A\r", -1}}},
    {"CR inside a text stays", "5=A\rB\n", {{"A\rB", 5}, {"A", -1}}},
    {"code page 936 text", "31=报单被拒绝\r\n", {{"报单被拒绝", 31}}},
    {"lookups are exact", "1=abc\n", {{"ab", -1}, {"abcd", -1}, {"ABC", -1}}},
    {"text after a NUL byte is not read", std::string("1=A\n\0002=B\n", 9), {{"A", 1}, {"B", -1}}},
};

class ErrorMsgMapFileTest : public testing_support::TempDirTest,
                            public ::testing::WithParamInterface<ErrorFileCase> {};

TEST_P(ErrorMsgMapFileTest, MapsEachTextToItsNumber) {
  const ErrorFileCase& c = GetParam();
  WriteFile("err_msg.ini", c.file);
  // A default-constructed map reads "err_msg.ini", the file written just above into the test's
  // folder.
  CErrorMsgMap map;
  ASSERT_TRUE(map.Load());
  for (const auto& [text, number] : c.lookups) EXPECT_EQ(map.GetErrorCode(text.c_str()), number) << text;
}

INSTANTIATE_TEST_SUITE_P(Files, ErrorMsgMapFileTest, ::testing::ValuesIn(kErrorFileCases),
                         testing_support::CaseName());

class ErrorMsgMapTest : public testing_support::TempDirTest {};

// Load fails in three cases, and lookups stay at -1 afterwards, a null text included.
TEST_F(ErrorMsgMapTest, MissingOrUnreadableFileFailsAndLeavesTheMapAsItWas) {
  CErrorMsgMap map;
  EXPECT_FALSE(map.Load());
  EXPECT_EQ(map.GetErrorCode("A"), -1);
  EXPECT_EQ(map.GetErrorCode(nullptr), -1);

  // A directory with the file's name exists but cannot be read as a file, so Load must still fail.
  std::filesystem::create_directory("err_msg.ini");
  EXPECT_FALSE(map.Load());

  // A map given an empty file name cannot load anything.
  CErrorMsgMap unnamed("");
  EXPECT_FALSE(unnamed.Load());
}

TEST_F(ErrorMsgMapTest, EmptyFileLoads) {
  WriteFile("err_msg.ini", "");
  CErrorMsgMap map;
  EXPECT_TRUE(map.Load());
  EXPECT_EQ(map.GetErrorCode("A"), -1);
}

// Loads merge: "Old" is renumbered from 1 to 3. "Kept" keeps 2 although the second file lacks it,
// and "New" is added as 4.
TEST_F(ErrorMsgMapTest, SecondLoadAddsAndRenumbersButRemovesNothing) {
  WriteFile("err_msg.ini", "1=Old\n2=Kept\n");
  CErrorMsgMap map;
  ASSERT_TRUE(map.Load());
  WriteFile("err_msg.ini", "3=Old\n4=New\n");
  ASSERT_TRUE(map.Load());
  EXPECT_EQ(map.GetErrorCode("Old"), 3);
  EXPECT_EQ(map.GetErrorCode("Kept"), 2);
  EXPECT_EQ(map.GetErrorCode("New"), 4);
}

}  // namespace
