#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Profile.h"

namespace {

using testing_support::TempDirTest;

const char* const kFile = "./settings.ini";

using namespace std::string_literals;

const std::string kContent =
    "[FdtcSettings]\n"
    "FrontAddr = tcp://127.0.0.1:41205  \n"
    "UserProductInfo=\n"
    "Quoted=\"  padded  \"\n"
    "Count=42abc\n"
    "Negative=-17\n"
    "Word=abc\n"
    "Dup=first\n"
    "dup=second\n"
    "Name=正确\n"
    "Long=0123456789\n"
    "Nul=ab\0cd\n"s
    "[fdtcsettings]\n"
    "Other=later section\n"
    "[Empty]\n";

struct StringCase {
  const char* name;
  const char* section;
  const char* key;
  const char* defaultValue;
  unsigned bufferSize;
  const char* expected;
};

class ProfileStringTest : public TempDirTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(ProfileStringTest, ReadsLikeWindows) {
  const StringCase& c = GetParam();
  for (const char* lineBreak : {"\n", "\r\n"}) {
    std::string bytes;
    for (char ch : kContent) {
      if (ch == '\n') bytes += lineBreak;
      else bytes += ch;
    }
    if (std::string(c.name) != "missing file gives default") WriteFile(kFile, bytes);
    std::string buffer(c.bufferSize + 4, '#');
    const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(),
                                             c.bufferSize, kFile);
    EXPECT_STREQ(buffer.c_str(), c.expected) << c.name << " line break " << (lineBreak[1] ? "CRLF" : "LF");
    EXPECT_EQ(n, std::string(c.expected).size()) << c.name;
    EXPECT_EQ(buffer[c.bufferSize], '#') << c.name << ": wrote past the buffer";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileStringTest,
    ::testing::Values(
        StringCase{"trimmed value", "FdtcSettings", "FrontAddr", "d", 64, "tcp://127.0.0.1:41205"},
        StringCase{"section and key without case", "FDTCSETTINGS", "frontaddr", "d", 64, "tcp://127.0.0.1:41205"},
        StringCase{"empty value is not the default", "FdtcSettings", "UserProductInfo", "dflt", 64, ""},
        StringCase{"missing key gives default", "FdtcSettings", "Nope", "dflt", 64, "dflt"},
        StringCase{"missing section gives default", "Nope", "FrontAddr", "dflt", 64, "dflt"},
        StringCase{"missing file gives default", "FdtcSettings", "FrontAddr", "dflt", 64, "dflt"},
        StringCase{"quotes dropped, inner blanks kept", "FdtcSettings", "Quoted", "", 64, "  padded  "},
        StringCase{"first equal key wins", "FdtcSettings", "DUP", "", 64, "first"},
        StringCase{"first equal section wins", "FdtcSettings", "Other", "none", 64, "none"},
        StringCase{"code page 936 bytes kept", "FdtcSettings", "Name", "", 64, "正确"},
        StringCase{"cut to buffer with terminator", "FdtcSettings", "Long", "", 5, "0123"},
        StringCase{"value ends at a NUL byte in the file", "FdtcSettings", "Nul", "", 64, "ab"},
        StringCase{"default cut too", "FdtcSettings", "Nope", "abcdefgh", 4, "abc"}),
                         testing_support::CaseName());

TEST_F(TempDirTest, MissingFileGivesDefaults) {
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("S", "K", "dflt", buffer, sizeof buffer, "./absent.ini"), 4u);
  EXPECT_STREQ(buffer, "dflt");
  EXPECT_EQ(GetPrivateProfileIntA("S", "K", 7, "./absent.ini"), 7u);
}

struct IntCase {
  const char* name;  // the key
  int defaultValue;
  int expected;
};

class ProfileIntTest : public TempDirTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntTest, ReadsLeadingDigits) {
  WriteFile(kFile, kContent);
  const IntCase& c = GetParam();
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("FdtcSettings", c.name, c.defaultValue, kFile)), c.expected)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileIntTest,
                         ::testing::Values(IntCase{"Count", 5, 42}, IntCase{"Negative", 5, -17},
                                           IntCase{"Word", 5, 0}, IntCase{"UserProductInfo", 5, 5},
                                           IntCase{"Missing", 5, 5}, IntCase{"Long", 5, 123456789}),
                         testing_support::CaseName());

TEST_F(TempDirTest, ProfileIntSaturatesOverlongDigits) {
  WriteFile(kFile, "[S]\nBig=99999999999999999999999\nSmall=-99999999999999999999\n");
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("S", "Big", 0, kFile)), 2147483647);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("S", "Small", 0, kFile)), -2147483647 - 1);
}

struct ListCase {
  const char* name;
  const char* section;  // null: list the sections
  unsigned bufferSize;
  std::string expected;  // the buffer's bytes up to its size
  DWORD result;
};

class ProfileListTest : public TempDirTest, public ::testing::WithParamInterface<ListCase> {};

// A list that does not fit is cut so that it ends with two NULs inside the buffer; nothing is
// written past it, however the names before fill it.
TEST_P(ProfileListTest, ListsNamesCutInsideTheBuffer) {
  const ListCase& c = GetParam();
  WriteFile(kFile, "[ab]\nx=1\nyz=2\n[xyz]\n");
  std::string buffer(c.bufferSize + 16, '#');
  const DWORD n = GetPrivateProfileStringA(c.section, nullptr, "", buffer.data(), c.bufferSize, kFile);
  EXPECT_EQ(buffer.substr(0, c.bufferSize), c.expected);
  EXPECT_EQ(n, c.result);
  EXPECT_EQ(buffer.substr(c.bufferSize), std::string(16, '#')) << "wrote past the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileListTest,
    ::testing::Values(
        ListCase{"sections_fit", nullptr, 32, std::string("ab\0xyz\0\0", 8) + std::string(24, '#'), 7},
        ListCase{"sections_fit_exactly", nullptr, 8, std::string("ab\0xyz\0\0", 8), 7},
        ListCase{"first_name_fills_to_size_less_one", nullptr, 4, std::string("ab\0\0", 4), 2},
        ListCase{"second_name_cut", nullptr, 6, std::string("ab\0x\0\0", 6), 4},
        ListCase{"first_name_cut", nullptr, 3, std::string("a\0\0", 3), 1},
        ListCase{"two_bytes", nullptr, 2, std::string("\0\0", 2), 0},
        ListCase{"one_byte", nullptr, 1, std::string("\0", 1), 0},
        ListCase{"keys_fit", "AB", 16, std::string("x\0yz\0\0", 6) + std::string(10, '#'), 5},
        ListCase{"keys_first_fills_to_size_less_one", "ab", 3, std::string("x\0\0", 3), 1},
        ListCase{"keys_of_empty_section", "xyz", 4, std::string("\0###", 4), 0}),
    testing_support::CaseName());

TEST_F(TempDirTest, ProfileWriteKeepsTheRestOfTheFile) {
  WriteFile(kFile, "; comment\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(WritePrivateProfileStringA("a", "X", "10", kFile));  // replace, any case
  ASSERT_TRUE(WritePrivateProfileStringA("A", "z", "正确", kFile));  // add to a section
  ASSERT_TRUE(WritePrivateProfileStringA("C", "w", "", kFile));     // add a section
  ASSERT_TRUE(WritePrivateProfileStringA("B", "y", nullptr, kFile)); // delete a key
  EXPECT_EQ(ReadFile(kFile), "; comment\r\n[A]\r\nX=10\r\nz=正确\r\n\r\n[B]\r\n[C]\r\nw=\r\n");
  char buffer[16];
  GetPrivateProfileStringA("A", "z", "", buffer, sizeof buffer, kFile);
  EXPECT_STREQ(buffer, "正确");
  GetPrivateProfileStringA("C", "w", "dflt", buffer, sizeof buffer, kFile);
  EXPECT_STREQ(buffer, "");
  ASSERT_TRUE(WritePrivateProfileStringA("A", nullptr, nullptr, kFile));  // delete a section
  EXPECT_EQ(ReadFile(kFile), "; comment\r\n[B]\r\n[C]\r\nw=\r\n");
}

TEST_F(TempDirTest, ProfileWriteRefusesLineBreaks) {
  const std::string before = "[A]\r\nx=1\r\n";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"A", "x", "1\r\n[B]\r\ny=2"}, Case{"A", "x", "1\ny=2"}, Case{"A", "x", "1\r"},
                        Case{"A", "y\nz", "1"}, Case{"A\n[B", "x", "1"}, Case{"A\r", nullptr, nullptr}}) {
    WriteFile(kFile, before);
    EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, kFile)) << c.section << "/" << (c.key ? c.key : "");
    EXPECT_EQ(ReadFile(kFile), before);
  }
}

TEST_F(TempDirTest, ProfileWriteCreatesTheFile) {
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", ".\\new.ini"));
  EXPECT_EQ(ReadFile("new.ini"), "[S]\nk=v\n");
}

// A link planted where the write puts its new text first: the text does not go through it, and
// the ini stays a file of its own with the new text.
TEST_F(TempDirTest, ProfileWriteFollowsNoLinkPlantedAtItsTemporaryName) {
  std::filesystem::create_directories("shared");
  std::filesystem::create_directories("elsewhere");
  WriteFile("shared/O_Setting.ini", "[S]\nk=old\n");
  WriteFile("elsewhere/kept.txt", "kept");
  std::filesystem::create_symlink(dir() / "elsewhere/kept.txt", "shared/O_Setting.ini.tmp~");
  std::filesystem::create_symlink(dir() / "elsewhere/new.txt", "shared/O_Other.ini.tmp~");  // to no file yet

  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "new", "shared\\O_Setting.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", "shared\\O_Other.ini"));
  EXPECT_EQ(ReadFile("elsewhere/kept.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists("elsewhere/new.txt"));
  for (const char* ini : {"shared/O_Setting.ini", "shared/O_Other.ini"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(ini)) << ini;
  }
  EXPECT_EQ(ReadFile("shared/O_Setting.ini"), "[S]\nk=new\n");
  EXPECT_EQ(ReadFile("shared/O_Other.ini"), "[S]\nk=v\n");
  // Nothing is left beside the files but the planted links.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("shared")) ++entries;
  EXPECT_EQ(entries, 4u);
}

}  // namespace
