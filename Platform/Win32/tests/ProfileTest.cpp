#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/LastError.h"
#include "Win32/Profile.h"
#include "Win32/ProfileKeys.h"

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
    "Bare\n"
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

// Sections of another program's before the file's own: a file large enough to be kept read.
std::string OtherSections(std::size_t bytes) {
  std::string text;
  for (int n = 0; text.size() < bytes; ++n) text += "[Other" + std::to_string(n) + "]\nKey=value\n";
  return text;
}

TEST_P(ProfileStringTest, ReadsLikeWindows) {
  const StringCase& c = GetParam();
  for (const bool large : {false, true}) {
    for (const char* lineBreak : {"\n", "\r\n"}) {
      std::string bytes;
      for (char ch : (large ? OtherSections(100 << 10) : std::string()) + kContent) {
        if (ch == '\n') bytes += lineBreak;
        else bytes += ch;
      }
      if (std::string(c.name) != "missing file gives default") WriteFile(kFile, bytes);
      // A large file read again is read from what was kept of it: the same by every rule.
      for (int read = 0; read < 2; ++read) {
        std::string buffer(c.bufferSize + 4, '#');
        const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(),
                                                 c.bufferSize, kFile);
        EXPECT_STREQ(buffer.c_str(), c.expected) << c.name << " line break " << (lineBreak[1] ? "CRLF" : "LF")
                                                 << (large ? " large" : "") << " read " << read;
        EXPECT_EQ(n, std::string(c.expected).size()) << c.name;
        EXPECT_EQ(buffer[c.bufferSize], '#') << c.name << ": wrote past the buffer";
      }
    }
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
        StringCase{"a key without its equals sign is empty", "FdtcSettings", "Bare", "dflt", 64, ""},
        StringCase{"value ends at a NUL byte in the file", "FdtcSettings", "Nul", "", 64, "ab"},
        StringCase{"default cut too", "FdtcSettings", "Nope", "abcdefgh", 4, "abc"}),
                         testing_support::CaseName());

// No file, or something at the path that is no file: a directory, a pipe no one writes to.
TEST_F(TempDirTest, MissingFileGivesDefaults) {
  std::filesystem::create_directories("folder.ini");
  ASSERT_EQ(::mkfifo("pipe.ini", 0600), 0);
  for (const char* file : {"./absent.ini", "./folder.ini", "./pipe.ini"}) {
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "dflt", buffer, sizeof buffer, file), 4u) << file;
    EXPECT_STREQ(buffer, "dflt") << file;
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 7, file), 7u) << file;
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, nullptr, buffer, sizeof buffer, file), 0u) << file;
  }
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

// Keys of several sections set together: each as the one-key write sets it, and a line break in
// any of them refuses them all.
TEST_F(TempDirTest, ProfileKeysOfSeveralSectionsAreWrittenAllOrNone) {
  const std::string before = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
  WriteFile(kFile, before);
  const std::vector<ProfileKey> broken[] = {
      {{"A", "x", "10"}, {"B", "y", "2\r\n[C]"}},
      {{"A", "x", "10"}, {"B\n", "y", "20"}},
      {{"A", "x\r", "10"}, {"B", "y", "20"}},
  };
  for (const auto& keys : broken) {
    EXPECT_FALSE(WritePrivateProfileKeys(keys, kFile));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ReadFile(kFile), before);
  }
  ASSERT_TRUE(WritePrivateProfileKeys({{"a", "X", "10"}, {"B", "z", ""}, {"C", "w", "正确"}}, kFile));
  EXPECT_EQ(ReadFile(kFile), "[A]\r\nX=10\r\n[B]\r\ny=2\r\nz=\r\n[C]\r\nw=正确\r\n");
}

// The same rules over bytes the caller has read: a value as the file functions read it, and the
// text as they would write it.
// A large file is read once for many keys, and read again whenever it changed: written through the
// profile functions, rewritten in place by another program (to another length, or to the same
// length with its time moved on), or replaced under its name.
TEST_F(TempDirTest, ALargeFileIsReadAgainOnceItChanged) {
  const std::string others = OtherSections(256 << 10);
  const auto value = [] {
    char text[32] = {};
    GetPrivateProfileStringA("Main", "Key", "", text, sizeof text, kFile);
    return std::string(text);
  };
  WriteFile(kFile, others + "[Main]\nKey=first\n");
  EXPECT_EQ(value(), "first");
  ASSERT_TRUE(WritePrivateProfileStringA("main", "key", "second", kFile));
  EXPECT_EQ(value(), "second");
  WriteFile(kFile, others + "[Main]\nKey=third, longer\n");  // in place
  EXPECT_EQ(value(), "third, longer");
  WriteFile(kFile, others + "[Main]\nKey=third, LONGER\n");  // in place, the same length
  const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 10, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, kFile, later, 0), 0);
  EXPECT_EQ(value(), "third, LONGER");
  WriteFile("new.ini", others + "[Main]\nKey=fifth, longer\n");
  std::filesystem::rename("new.ini", kFile);
  EXPECT_EQ(value(), "fifth, longer");
  EXPECT_EQ(GetPrivateProfileIntA("MAIN", "Nope", 7, kFile), 7u);
}

TEST(ProfileText, ReadsAndSetsAsTheFileFunctionsDo) {
  const std::string bytes = "; c\r\n[A]\r\nx = \"1\" \r\nNul=ab\0cd\r\n"s;
  EXPECT_EQ(win32::ProfileValue(bytes, "a", "X"), "1");
  EXPECT_EQ(win32::ProfileValue(bytes, "A", "nul"), "ab");
  EXPECT_EQ(win32::ProfileValue(bytes, "A", "y"), std::nullopt);
  EXPECT_EQ(win32::ProfileValue(bytes, "B", "x"), std::nullopt);
  EXPECT_EQ(win32::ProfileWithValue("[A]\r\nx=1\r\n", "B", "TargetVersion", "9.9"),
            "[A]\r\nx=1\r\n[B]\r\nTargetVersion=9.9\r\n");
  EXPECT_EQ(win32::ProfileWithValue("[A]\r\nx=1\r\n", "a", "X", "2"), "[A]\r\nX=2\r\n");
  EXPECT_EQ(win32::ProfileWithValue("[A]\r\nx=1\r\n", "A", "x", "2\r\n[C]"), std::nullopt);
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

// What stands at the ini's path when a key is written. The write reads the old text only from a
// file of its own: through a link it would copy what the link leads to (a private file) into the
// new ini, which anyone may read. A link is left as it is and the write refused; a file of its own
// is rewritten with its mode.
struct PlantedCase {
  const char* name;
  const char* target;  // where the link at the ini's path leads; null: the ini is a file of its own
  bool written;
  const char* iniAfter;  // the ini's text after the write, when it is a file of its own
};

class ProfileWritePlantedTest : public TempDirTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(ProfileWritePlantedTest, ReadsTheOldTextThroughNoLink) {
  namespace fs = std::filesystem;
  const PlantedCase& c = GetParam();
  const std::string secret = "[Login]\r\nPassword=hunter2\r\n";
  fs::create_directories("sys");
  fs::create_directories("home/folder");
  WriteFile("home/private.ini", secret);
  fs::permissions("home/private.ini", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path ini = "sys/O_PosiInfoColumn.ini";
  if (c.target) {
    fs::create_symlink(dir() / c.target, ini);
  } else {
    fs::copy_file("home/private.ini", ini);
  }

  testing::internal::CaptureStderr();
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(WritePrivateProfileStringA("Column", "Width", "80", "sys\\O_PosiInfoColumn.ini"), c.written ? TRUE : FALSE);
  const DWORD error = GetLastError();
  const std::string log = testing::internal::GetCapturedStderr();
  // The caller learns why: the settings were refused for what stands at the path.
  EXPECT_EQ(error, c.written ? ERROR_SUCCESS : ERROR_CANT_ACCESS_FILE);

  EXPECT_EQ(ReadFile("home/private.ini"), secret);
  EXPECT_EQ(fs::status("home/private.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::is_empty("home/folder"));
  EXPECT_FALSE(fs::exists("home/missing.ini"));
  if (c.target) {
    EXPECT_TRUE(fs::is_symlink(ini) && fs::read_symlink(ini) == dir() / c.target) << "the link was replaced";
    EXPECT_NE(log.find("O_PosiInfoColumn.ini"), std::string::npos) << "no reason logged: " << log;
  } else {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ini)));
    EXPECT_EQ(ReadFile(ini.string()), c.iniAfter);
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write) << "mode not kept";
  }
  // The private text is in no file but the private one and the ini that was already a copy of it.
  for (const auto& entry : fs::recursive_directory_iterator(dir())) {
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    const fs::path name = fs::relative(entry.path(), dir());
    if (name == "home/private.ini" || (!c.target && name == ini)) continue;
    EXPECT_EQ(ReadFile(name.string()).find("hunter2"), std::string::npos) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWritePlantedTest,
    ::testing::Values(PlantedCase{"link_to_a_private_file", "home/private.ini", false, nullptr},
                      PlantedCase{"dangling_link", "home/missing.ini", false, nullptr},
                      PlantedCase{"link_to_a_directory", "home/folder", false, nullptr},
                      PlantedCase{"private_file_of_its_own", nullptr, true,
                                  "[Login]\r\nPassword=hunter2\r\n[Column]\r\nWidth=80\r\n"}),
    testing_support::CaseName());

}  // namespace
