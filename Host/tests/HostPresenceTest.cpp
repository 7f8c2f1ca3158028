#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TestSupport/ChildProcess.h"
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

}  // namespace
