// The files the tool writes in the installation's folders, which other users of the machine may
// write to as well: what another user planted at their names is never written through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "LogCourier/OwnFile.h"
#include "LogCourier/SystemInfo.h"
#include "LogCourier/Upload.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDirTest.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr char kVictim[] = "profile";
constexpr char kVictimText[] = "export PATH=/usr/bin\n";

// Writing the description and an error entry with a planted name in the way.
struct Writer {
  const char* name;
  const char* path;  // what the tool writes
  void (*write)(const std::string& path);
};

const Writer kWriters[] = {
    {"SystemInfo", "SystemInfo.txt", [](const std::string& path) { logcourier::WriteSystemInfo(path); }},
    {"ErrorLog", "log/LogCourier.log",
     [](const std::string& path) { logcourier::AppendErrorEntry(path, 0, 12029, "cannot connect\r\n"); }},
};

class OwnFilesTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteFile(kVictim, kVictimText);
    fs::create_directories("log");
  }
  // As root the planted name belongs to another user, as it would on a shared machine.
  static void GiveToOtherUser(const std::string& path) {
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown(path.c_str(), kOtherUser, kOtherUser), 0);
    }
  }
};

TEST_F(OwnFilesTest, ALinkAtTheNameIsNotWrittenThrough) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    fs::create_symlink(fs::absolute(kVictim), w.path);
    GiveToOtherUser(w.path);
    w.write(w.path);
    EXPECT_EQ(ReadFile(kVictim), kVictimText);
    EXPECT_TRUE(fs::is_symlink(w.path));
  }
}

TEST_F(OwnFilesTest, ALinkedErrorLogFolderIsNotWrittenInto) {
  fs::remove("log");
  fs::create_directories("elsewhere");
  fs::create_directory_symlink(fs::absolute("elsewhere"), "log");
  GiveToOtherUser("log");
  logcourier::AppendErrorEntry("log/LogCourier.log", 0, 12029, "cannot connect\r\n");
  EXPECT_FALSE(fs::exists("elsewhere/LogCourier.log"));
}

// Another user who may write in the executable folder swaps the error log's folder for a link to
// a private folder of the user's right after the tool opened the folder and before it opens the
// file: the file is opened in the folder that was opened, so the entry lands there and nothing
// lands behind the link.
std::optional<int> g_swapResult;

void SwapLogFolderAsOtherUser() {
  g_swapResult = testing_support::RunAsOtherUser(
      [] { return ::renameat2(AT_FDCWD, "log", AT_FDCWD, "log.swap", RENAME_EXCHANGE) == 0 ? 0 : 1; });
}

TEST_F(OwnFilesTest, AnErrorLogFolderSwappedForALinkOnceOpenedIsNeverWrittenThrough) {
  fs::create_directories("private");
  ASSERT_EQ(::chmod("private", 0700), 0);
  ASSERT_EQ(::chmod(dir().c_str(), 0777), 0);
  fs::create_directory_symlink(fs::absolute("private"), "log.swap");
  GiveToOtherUser("log.swap");
  g_swapResult.reset();
  logcourier::SetFolderOpenedHook(&SwapLogFolderAsOtherUser);
  logcourier::AppendErrorEntry("log/LogCourier.log", 0, 12029, "cannot connect\r\n");
  logcourier::SetFolderOpenedHook(nullptr);
  if (!g_swapResult) GTEST_SKIP() << "another user needs root to become";
  ASSERT_EQ(*g_swapResult, 0) << "the other user could not swap the folder";
  ASSERT_TRUE(fs::is_symlink("log"));
  EXPECT_FALSE(fs::exists("private/LogCourier.log"));
  EXPECT_EQ(ReadFile("log.swap/LogCourier.log"), "1970\\01\\01 08:00:00 12029-cannot connect\r\n");
}

// Root may write any file: only the owner check keeps it from writing another user's.
TEST_F(OwnFilesTest, AnotherUsersFileAtTheNameIsLeftAsItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    WriteFile(w.path, "planted");
    GiveToOtherUser(w.path);
    w.write(w.path);
    EXPECT_EQ(ReadFile(w.path), "planted");
  }
}

TEST_F(OwnFilesTest, TheDescriptionIsCreatedForItsOwnerAloneAndTheErrorEntryStillAppended) {
  const mode_t previous = ::umask(022);
  WriteFile("SystemInfo.txt", "left from an earlier run");
  ::chmod("SystemInfo.txt", 0644);
  EXPECT_TRUE(logcourier::WriteSystemInfo("SystemInfo.txt"));
  logcourier::AppendErrorEntry("log/LogCourier.log", 0, 12029, "one\r\n");
  logcourier::AppendErrorEntry("log/LogCourier.log", 0, 12029, "two\r\n");
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat("SystemInfo.txt", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile("SystemInfo.txt").rfind("CPU : ", 0), 0u);
  EXPECT_EQ(ReadFile("log/LogCourier.log"),
            "1970\\01\\01 08:00:00 12029-one\r\n1970\\01\\01 08:00:00 12029-two\r\n");
}

}  // namespace
