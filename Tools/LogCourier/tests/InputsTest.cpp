// What the tool reads before it packs: the user id, the machine description, the archive name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>

#include "Big5.h"
#include "LogCourier/Archive.h"
#include "LogCourier/Installation.h"
#include "LogCourier/SystemInfo.h"
#include "LogCourier/UserId.h"
#include "TestSupport/FolderCaseLayouts.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Clock.h"

namespace {

using logcourier_test::Big5;

class UtcZone {
 public:
  UtcZone() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~UtcZone() {
    unsetenv("TZ");
    tzset();
  }
};

TEST(ArchiveNameTest, CarriesTheDateAndHourOfUtcPlusEightFromTheClock) {
  UtcZone utc;
  testing_support::ManualClock clock;
  clock.SetLocalTime(2023, 12, 31, 17, 30, 0);
  EXPECT_EQ(logcourier::MakeArchiveName("QVT", "alice", win32::CurrentClock().UnixMilliseconds()),
            "QVT-alice-20240101-013000.zip");
  clock.SetLocalTime(2024, 2, 28, 15, 59, 59);
  EXPECT_EQ(logcourier::MakeArchiveName("P", "u", win32::CurrentClock().UnixMilliseconds()),
            "P-u-20240228-235959.zip");
  clock.Advance(1000);
  EXPECT_EQ(logcourier::MakeArchiveName("P", "u", win32::CurrentClock().UnixMilliseconds()),
            "P-u-20240229-000000.zip");
}

// The product id comes from Version.ini: it names a file in the working folder, never a path.
TEST(ArchiveNameTest, AProductIdIsReducedToAName) {
  struct Case { const char* productId; const char* name; };
  const Case cases[] = {
      {"../../outside/x", ".._.._outside_x-u-19700101-080000.zip"},
      {"/etc/cron.d/job", "_etc_cron.d_job-u-19700101-080000.zip"},
      {"a\\b\"\r\nc", "a_b___c-u-19700101-080000.zip"},
  };
  for (const Case& c : cases) EXPECT_EQ(logcourier::MakeArchiveName(c.productId, "u", 0), c.name) << c.productId;
}

struct UserIdCase {
  const char* name;
  bool present;
  std::string bytes;     // the file's content
  std::string expected;  // code page 950
};

void PrintTo(const UserIdCase& c, std::ostream* out) { *out << c.name; }

class UserIdTest : public testing_support::TempDirTest, public ::testing::WithParamInterface<UserIdCase> {};

TEST_P(UserIdTest, ReadsTheIdOfEitherLayoutAndMakesItSafeForAFileName) {
  const UserIdCase& c = GetParam();
  if (c.present) WriteFile("UserInfo.CFG", c.bytes);
  EXPECT_EQ(logcourier::ReadUserId("UserInfo.CFG"), c.expected);
}

std::string Padded(std::string text, std::size_t length) {
  text.resize(length, '\0');
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserIdTest,
    ::testing::Values(
        UserIdCase{"Layout2", true, Padded("UserInfo2.0alice", 41) + "trailing", "alice"},
        UserIdCase{"Layout2FullThirtyBytes", true, "UserInfo2.0" + std::string(30, 'x') + "yz", std::string(30, 'x')},
        UserIdCase{"OldLayout", true, Padded("bob", 16) + "more", "bob"},
        UserIdCase{"OldLayoutCutAtSixteen", true, "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        UserIdCase{"ShortFile", true, "amy", "amy"},
        UserIdCase{"Missing", false, "", "Unknown"},
        UserIdCase{"Separators", true, "../x/y\\z", ".._x_y_z"},
        UserIdCase{"QuoteAndCrLf", true, "a\"b\r\nc", "a_b__c"},
        UserIdCase{"ReservedCharacters", true, "a:b*c?d<e>f|g", "a_b_c_d_e_f_g"},
        UserIdCase{"Big5SecondByteBackslashKept", true, Big5("許功蓋") + "/" + Big5("王"), Big5("許功蓋") + "_" + Big5("王")},
        UserIdCase{"BytesThatAreNoCharacter", true, "a\xff" "b\x80", "a_b_"}),
    [](const ::testing::TestParamInfo<UserIdCase>& info) { return std::string(info.param.name); });

// Another user puts a pipe where the user file is: the id is "Unknown" at once, as for a file that
// cannot be read, and the packing goes on. Should the read wait on the pipe, the test ends the wait
// by opening the pipe's other end, and fails.
class UserFileTest : public testing_support::TempDirTest {};

// Far longer than any read of a file takes, even under a sanitizer on a busy machine.
constexpr std::chrono::seconds kReadHangs{20};

TEST_F(UserFileTest, APipeAtTheUserFileReadsAsUnknownWithoutWaiting) {
  ASSERT_EQ(::chmod(dir().c_str(), 0777), 0);
  const std::optional<int> failed = testing_support::RunAsOtherUser([] { return ::mkfifo("UserInfo.CFG", 0666); });
  if (!failed) GTEST_SKIP() << "another user needs root to become";
  ASSERT_EQ(*failed, 0);
  std::future<std::string> id = std::async(std::launch::async, [] { return logcourier::ReadUserId("UserInfo.CFG"); });
  if (id.wait_for(kReadHangs) != std::future_status::ready) {
    ADD_FAILURE() << "the read waits on the pipe";
    const int writer = ::open("UserInfo.CFG", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(id.get(), "Unknown");
}

TEST(SystemInfoTest, DescribesProcessorMemoryInSixtyFourBitsAndKernel) {
  const std::string cpuinfo =
      "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\ncpu MHz\t\t: 2394.454\n\nprocessor\t: 1\n"
      "vendor_id\t: GenuineIntel\ncpu MHz\t\t: 1200.000\n";
  const std::string meminfo = "MemTotal:       5368709120 kB\nMemFree:          123 kB\nMemAvailable:   3221225472 kB\n";
  EXPECT_EQ(logcourier::FormatSystemInfo(cpuinfo, meminfo, "6.1.0-18-amd64"),
            "CPU : GenuineIntel  2394 MHz\nTotalMemory : 5368709120K\nAvailMemory : 3221225472K\n"
            "OS : Linux 6.1.0-18-amd64\n");
  EXPECT_EQ(logcourier::FormatSystemInfo("processor\t: 0\nBogoMIPS\t: 48.00\n", "", "6.1"),
            "CPU : Unknown\nTotalMemory : 0K\nAvailMemory : 0K\nOS : Linux 6.1\n");
}

class InstallationPathTest : public testing_support::TempDirTest {};

TEST_F(InstallationPathTest, FindsFoldersAndSettingsWithoutRegardToCase) {
  WriteFile("sys/version.INI", "[SYSTEM]\r\nProductID=Q7\r\n");
  WriteFile("bin/x", "");
  ASSERT_EQ(::chdir("bin"), 0);
  EXPECT_EQ(logcourier::ResolvePath("../SYS/Version.ini"), "../sys/version.INI");
  EXPECT_EQ(logcourier::ResolvePath("../Bin/log"), "../bin/log");  // missing parts stay as written
  EXPECT_EQ(logcourier::ReadProductId(), "Q7");
  EXPECT_EQ(logcourier::ReadProductName(), "QVT");
}

// The settings folder the tool reads its two files from is the one the updater reads, whatever the
// case of the names it asks ("SYS" for Version.ini, "Sys" for UserInfo.CFG): where entries differ
// only in case, the first in byte order.
TEST_F(InstallationPathTest, TakesTheSettingsFolderTheUpdaterTakes) {
  std::filesystem::create_directories("inst/Bin");
  ASSERT_EQ(::chdir("inst/Bin"), 0);
  for (const testing_support::FolderCaseLayout& layout : testing_support::kFolderCaseLayouts) {
    SCOPED_TRACE(layout.name);
    testing_support::LayOutFolderCase(dir() / "inst", layout);
    const std::string folder = std::string("../") + layout.found + "/";
    EXPECT_EQ(logcourier::ResolvePath(logcourier::kVersionIni), folder + "Version.ini");
    EXPECT_EQ(logcourier::ResolvePath(logcourier::kUserInfoFile), folder + "UserInfo.CFG");
    if (!layout.foundIsLink()) {
      EXPECT_EQ(logcourier::ReadProductId(), layout.found);
    }
  }
}

}  // namespace
