#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Instance.h"

namespace {

using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

constexpr char kProductId[] = "HostProduct";

// Reads the host's output until `line` or its end; true when the line came.
bool ReadUntil(ChildProcess& host, const std::string& line) {
  while (std::optional<std::string> next = host.ReadLine(kChildTimeoutMs)) {
    if (*next == line) return true;
  }
  return false;
}

class HostPresenceTest : public testing_support::RuntimeDirTest {};

TEST_F(HostPresenceTest, MarksItselfComesToTheFrontAndEndsWhenTheUpdaterSaysSo) {
  ChildProcess host({TK_TERMINAL_HOST, kProductId});
  ASSERT_TRUE(ReadUntil(host, std::string("TerminalHost: running as ") + kProductId));
  EXPECT_TRUE(win32::InstanceMarker::IsHeld("hostproduct"));

  ChildProcess second({TK_TERMINAL_HOST, kProductId});
  EXPECT_EQ(second.WaitExit(kChildTimeoutMs), 1);

  ASSERT_TRUE(win32::RaiseRunningInstance(kProductId));
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: raised");
  ASSERT_TRUE(win32::PostToRunningInstance(kProductId, "MSG_DIRECT_CLOSE_QVT", 0));
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: asked to close");
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_FALSE(win32::InstanceMarker::IsHeld(kProductId));
}

TEST_F(HostPresenceTest, WritesItsWindowsPicturesIntoTheFolderNamed) {
  const std::string folder = (dir() / "pictures").string();
  ChildProcess host({TK_TERMINAL_HOST, "--pictures", folder});
  ASSERT_TRUE(ReadUntil(host, "TerminalHost: 0 pictures in " + folder)) << "the host shows no window yet";
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  ChildProcess missing({TK_TERMINAL_HOST, "--pictures"});
  EXPECT_EQ(missing.WaitExit(kChildTimeoutMs), 2) << "the option needs its folder";
}

// Without XDG_RUNTIME_DIR the marker's folder has a name known beforehand: where another user made
// it first, the host says the folder is not its own, not that the product runs already.
TEST_F(HostPresenceTest, ARuntimeFolderAnotherUserMadeIsSaidToBeNotItsOwn) {
  const std::filesystem::path theirs = dir() / ("tk-runtime-" + std::to_string(::geteuid()));
  std::filesystem::create_directory(theirs);
  ::chmod(theirs.c_str(), 0700);
  if (::chown(theirs.c_str(), testing_support::kOtherUser, testing_support::kOtherUser) != 0) {
    GTEST_SKIP() << "a folder of another user (uid 65534) cannot be made here";
  }
  ChildProcess host({TK_TERMINAL_HOST, kProductId}, {"XDG_RUNTIME_DIR=", "TMPDIR=" + dir().string()},
                    testing_support::ChildErrors::InsteadOfOutput);
  std::string said;
  while (std::optional<std::string> line = host.ReadLine(kChildTimeoutMs)) said += *line + "\n";
  EXPECT_NE(said.find("TerminalHost: no private runtime folder for the marker of HostProduct: the runtime folder is "
                      "not this user's own or others can write it"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("already running"), std::string::npos) << said;
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 1);
  EXPECT_TRUE(std::filesystem::is_empty(theirs)) << "no marker or channel left there";
}

}  // namespace
