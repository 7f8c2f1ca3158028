/*
 * Tests how the updater turns a download's URL into one local file name and how it starts an
 * installer: a stated MD5, accepted in upper case, is checked against the file before it becomes
 * executable for its owner, and its argument string is split into words with no shell. The
 * fixture's setup.exe is a shell script that prints its arguments one per line into a named pipe,
 * and ArgumentsWritten reads that pipe to its end. A changed file, a symbolic link and a name
 * replaced by another user after the check are covered too.
 */
#include "PatchWarden/InstallerStart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "FileDigest.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDirTest.h"

namespace {

using namespace patchwarden;
namespace fs = std::filesystem;

// Each text must give one file name: "/", "\", ":" and control characters turn into "_", anything
// from "?" or "#" on is dropped, and ".", ".." or an empty result is refused.
TEST(SafeFileName, MakesOneNameOrRefuses) {
  struct Case {
    const char* text;
    const char* name;  // nullptr: refused
  };
  const Case cases[] = {
      {"setup.exe", "setup.exe"},
      {"setup.exe?x=1#top", "setup.exe"},
      {"../../bin/sh", ".._.._bin_sh"},
      {"..\\..\\evil.exe", ".._.._evil.exe"},
      {"c:setup.exe", "c_setup.exe"},
      {"a\nb\x7f", "a_b_"},
      {"..", nullptr},
      {".", nullptr},
      {"", nullptr},
      {"?only=query", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto name = SafeFileName(c.text);
    if (c.name == nullptr) {
      EXPECT_FALSE(name.has_value());
    } else {
      EXPECT_EQ(name.value_or("<refused>"), c.name);
    }
  }
  // Only the last path segment before the query counts, so the "/" inside "v=1/2" is ignored; a
  // path ending in ".." or "/" gives no name.
  EXPECT_EQ(LocalNameFromUrl("http://h/a/b/setup.exe?v=1/2").value_or(""), "setup.exe");
  EXPECT_FALSE(LocalNameFromUrl("http://h/a/..").has_value());
  EXPECT_FALSE(LocalNameFromUrl("http://h/dir/").has_value());
}

class InstallerStartTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The pipe must exist before the installer runs; reading it in ArgumentsWritten blocks until
    // the script has opened, written and closed it.
    ASSERT_EQ(::mkfifo("args.fifo", 0600), 0);
    // An installer that writes its arguments, one a line.
    WriteFile("setup.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir() / "args.fifo").string() + "\"\n");
    // No exec bit at all, so the tests show StartInstaller granting owner exec itself while group
    // and others stay without it.
    fs::permissions("setup.exe", fs::perms::owner_read | fs::perms::owner_write);
    // here_ keeps the test folder open; LocalFile names the installer relative to this descriptor,
    // with "./" as the path shown for it.
    ASSERT_EQ(win32::OpenFolderBelow(".", "", win32::MissingFolders::Fail, 0, here_), win32::FolderOpen::Opened);
  }
  LocalFile Here(const std::string& name) const { return LocalFile(here_, "./", name); }
  // What the started installer wrote; blocks until it has written and closed the pipe.
  static std::string ArgumentsWritten() {
    std::ifstream fifo("args.fifo");
    return std::string(std::istreambuf_iterator<char>(fifo), {});
  }
  win32::FileDescriptor here_;
};

TEST_F(InstallerStartTest, StartsAVerifiedInstallerWithItsArgumentsAndNoShell) {
  const std::string md5 = patchwarden_test::Md5Of("setup.exe");
  ASSERT_EQ(md5.size(), 32u);
  std::string upper = md5;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The quoted "a;b" and the literal $HOME arrive as written, quotes removed and nothing expanded,
  // which a shell would not do.
  const InstallerStart start = StartInstaller(Here("setup.exe"), "/Upgrade \"a;b\" $HOME", upper);
  EXPECT_EQ(start.check, InstallerCheck::kVerified);
  ASSERT_TRUE(start.started);
  EXPECT_EQ(ArgumentsWritten(), "/Upgrade\na;b\n$HOME\n");
  EXPECT_EQ(fs::status("setup.exe").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(fs::status("setup.exe").permissions() & (fs::perms::group_exec | fs::perms::others_exec), fs::perms::none);
}

TEST_F(InstallerStartTest, ATamperedInstallerStaysUnstartedAndUnexecutable) {
  const std::string md5 = patchwarden_test::Md5Of("setup.exe");
  // The digest was taken before this rewrite, so it no longer matches the file.
  WriteFile("setup.exe", "#!/bin/sh\ntouch tampered\n");
  const InstallerStart start = StartInstaller(Here("setup.exe"), "/Upgrade ", md5);
  EXPECT_EQ(start.check, InstallerCheck::kDigestMismatch);
  EXPECT_FALSE(start.started);
  EXPECT_EQ(fs::status("setup.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST_F(InstallerStartTest, WithoutADigestTheInstallerStartsUnverified) {
  // An empty digest skips the check instead of failing it.
  const InstallerStart start = StartInstaller(Here("setup.exe"), "/Upgrade ", "");
  EXPECT_EQ(start.check, InstallerCheck::kUnverified);
  ASSERT_TRUE(start.started);
  EXPECT_EQ(ArgumentsWritten(), "/Upgrade\n");
}

// Another user renames a program of theirs over the installer's name between its check and its
// start, in a folder open to them: what runs is what was checked.
TEST_F(InstallerStartTest, WhatRunsIsWhatWasCheckedWhenAnotherUserSwapsTheName) {
  // Becoming another user needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to become";
  ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 0777), 0);
  const std::string fifo = (dir() / "args.fifo").string();
  WriteFile("shared/setup.exe", "#!/bin/sh\nprintf 'genuine %s\\n' \"$*\" > " + fifo + "\n");
  WriteFile("shared/theirs.exe", "#!/bin/sh\nprintf 'other\\n' > " + fifo + "\n");
  ASSERT_EQ(::chmod("shared/theirs.exe", 0755), 0);
  ASSERT_EQ(::chown("shared/theirs.exe", testing_support::kOtherUser, testing_support::kOtherUser), 0);
  const std::string md5 = patchwarden_test::Md5Of("shared/setup.exe");
  win32::FileDescriptor shared;
  ASSERT_EQ(win32::OpenFolderBelow("shared", "", win32::MissingFolders::Fail, 0, shared), win32::FolderOpen::Opened);
  std::optional<int> swapped;
  // The hook runs between the check and the start, while the other user replaces the name in the
  // world-writable folder; "genuine" in the output proves the checked file ran, not what the name
  // points to now.
  SetInstallerCheckedHook([&](const std::string&) {
    swapped = testing_support::RunAsOtherUser([] { return ::rename("shared/theirs.exe", "shared/setup.exe") == 0 ? 0 : 1; });
  });
  const InstallerStart start = StartInstaller(LocalFile(shared, "./shared/", "setup.exe"), "/Upgrade ", md5);
  // Clearing the hook keeps later starts in this process from running the swap.
  SetInstallerCheckedHook({});
  ASSERT_EQ(swapped, 0) << "the name holds the other user's program now";
  EXPECT_EQ(start.check, InstallerCheck::kVerified);
  ASSERT_TRUE(start.started);
  EXPECT_EQ(ArgumentsWritten(), "genuine /Upgrade\n");
}

TEST_F(InstallerStartTest, ALinkIsNotStarted) {
  fs::create_symlink("setup.exe", "link.exe");
  EXPECT_EQ(StartInstaller(Here("link.exe"), "", "").check, InstallerCheck::kNotAFile);
  EXPECT_FALSE(FileMatchesMd5(Here("link.exe"), patchwarden_test::Md5Of("setup.exe")));
}

}  // namespace
