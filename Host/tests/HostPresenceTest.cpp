#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

class HostPresenceTest : public testing_support::RuntimeDirTest {
 protected:
  // The files of a folder and their bytes.
  static std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = ReadFile(entry.path());
    }
    return files;
  }
};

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

// The terminal's window off screen, through its scripted session: with a product id it stays up
// after its picture as that installation's application.
std::vector<std::string> ScriptedTerminal(const std::string& pictures, const char* productId = nullptr) {
  std::vector<std::string> argv = {TK_TERMINAL_HOST, "--terminal", "--pictures", pictures};
  if (productId != nullptr) argv.emplace_back(productId);
  return argv;
}
const std::vector<std::string> kOffScreen = {"QT_QPA_PLATFORM=offscreen"};

// The updater and the log tool see the terminal's window running: a second start is refused, the
// log tool's shared hold too, "raise" reaches it and the updater's close message closes the window
// as its user does (logged out, the marker given back).
TEST_F(HostPresenceTest, TheTerminalWindowIsTheInstallationsRunningApplication) {
  ChildProcess host(ScriptedTerminal((dir() / "pictures").string(), kProductId), kOffScreen);
  ASSERT_TRUE(ReadUntil(host, std::string("TerminalHost: running as ") + kProductId));
  EXPECT_TRUE(std::filesystem::exists(dir() / "pictures" / "terminal-1.png"));
  EXPECT_TRUE(win32::InstanceMarker::IsHeld(kProductId));

  ChildProcess second(ScriptedTerminal((dir() / "second").string(), kProductId), kOffScreen,
                      testing_support::ChildErrors::InsteadOfOutput);
  EXPECT_TRUE(ReadUntil(second, std::string("TerminalHost: ") + kProductId + " is already running"));
  EXPECT_EQ(second.WaitExit(kChildTimeoutMs), 1);
  const win32::InstanceMarker logTool(kProductId, win32::InstanceMarker::Hold::Shared);
  EXPECT_EQ(logTool.state(), win32::InstanceMarker::State::AlreadyExists) << "the log tool would not see it";

  ASSERT_TRUE(win32::RaiseRunningInstance(kProductId));
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: raised");
  ASSERT_TRUE(win32::PostToRunningInstance(kProductId, "MSG_DIRECT_CLOSE_QVT", 0));
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: asked to close");
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: the main window closed");
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: logged out");
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_FALSE(win32::InstanceMarker::IsHeld(kProductId));
}

// The scripted session logs in with the demo account and sets its own columns: none of it reaches
// the user's settings folder, whose saved login stays the user's.
TEST_F(HostPresenceTest, TheScriptedTerminalLeavesTheUsersSettingsAsTheyWere) {
  const std::filesystem::path settings = dir() / "data" / "tk-terminal" / "sys";
  std::filesystem::create_directories(settings);
  WriteFile((settings / "O_PLTNetPlatform.ini").string(),
            "[SaveInfo]\r\nIsSaveAcctID_1=1\r\nCurAcctID_1=mine\r\nType_1=mine;\r\nCount_1=1\r\n");
  const std::map<std::string, std::string> before = FilesIn(settings);

  ChildProcess host(ScriptedTerminal((dir() / "pictures").string()), kOffScreen);
  ASSERT_TRUE(ReadUntil(host, "TerminalHost: logged in as host"));
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
  EXPECT_TRUE(std::filesystem::exists(dir() / "pictures" / "terminal-1.png"));
  EXPECT_EQ(FilesIn(settings), before);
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
// it first, the host says the folder is not its own, not that the product runs already, on the
// order road and as the terminal's window alike.
TEST_F(HostPresenceTest, ARuntimeFolderAnotherUserMadeIsSaidToBeNotItsOwn) {
  const std::filesystem::path theirs = dir() / ("tk-runtime-" + std::to_string(::geteuid()));
  std::filesystem::create_directory(theirs);
  ::chmod(theirs.c_str(), 0700);
  if (::chown(theirs.c_str(), testing_support::kOtherUser, testing_support::kOtherUser) != 0) {
    GTEST_SKIP() << "a folder of another user (uid 65534) cannot be made here";
  }
  const std::vector<std::string> roads[] = {
      {TK_TERMINAL_HOST, kProductId},
      {TK_TERMINAL_HOST, "--terminal", "--pictures", (dir() / "pictures").string(), kProductId},
  };
  for (const std::vector<std::string>& road : roads) {
    SCOPED_TRACE(road[1]);
    ChildProcess host(road, {"XDG_RUNTIME_DIR=", "TMPDIR=" + dir().string()},
                      testing_support::ChildErrors::InsteadOfOutput);
    std::string said;
    while (std::optional<std::string> line = host.ReadLine(kChildTimeoutMs)) said += *line + "\n";
    EXPECT_NE(said.find("TerminalHost: no private runtime folder for the marker of HostProduct: the runtime folder "
                        "is not this user's own or others can write it"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("already running"), std::string::npos) << said;
    EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 1);
    EXPECT_TRUE(std::filesystem::is_empty(theirs)) << "no marker or channel left there";
  }
}

}  // namespace
