// Where the terminal keeps what its user sets: only in a folder of the user's own that no other
// user can write, and the login file, which names servers, brokers and accounts, the user's alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Host/LoginRoad.h"
#include "Host/Terminal.h"
#include "Host/TerminalSettings.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/TempDirTest.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunAsOtherUser;

constexpr char kTheirSettings[] = "[TradeCore]\r\nOrderBefore=0\r\nQuickOrderDefVol=100\r\n";

class TerminalSettingsTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ::chmod(dir().c_str(), 0755);  // the other user's child works in here
  }
  void TearDown() override {
    CSyncInfo::GetSettingCFG().Reset();
    TempDirTest::TearDown();
  }
  // A shared data folder (sticky, open to all) whose settings folders another user made open to
  // all, with a settings file of theirs; false when no other user can be become here.
  bool PlantTheirFolders(const fs::path& data) {
    fs::create_directories(data);
    ::chmod(data.c_str(), 01777);
    const std::optional<int> made = RunAsOtherUser([&data] {
      const fs::path sys = data / "tk-terminal" / "sys";
      if (::mkdir((data / "tk-terminal").c_str(), 0777) != 0 || ::mkdir(sys.c_str(), 0777) != 0) return 1;
      ::chmod((data / "tk-terminal").c_str(), 0777);
      ::chmod(sys.c_str(), 0777);
      std::ofstream(sys / "O_TradeCoreSetting.ini", std::ios::binary) << kTheirSettings;
      return 0;
    });
    if (!made) return false;
    EXPECT_EQ(*made, 0);
    return true;
  }
};

// Folders another user made, or that others can write, in a shared data folder: the terminal's
// settings are not kept there, and the reason is said.
TEST_F(TerminalSettingsTest, ASettingsFolderNotTheUsersOwnIsRefused) {
  struct Case {
    const char* name;
    unsigned dataMode;
    unsigned terminalMode;  // of the user's own folders
    unsigned sysMode;
    const char* said;  // the end of the error; null: accepted
    unsigned parentMode = 0755;  // of the folder that holds the data folder
  };
  const Case cases[] = {
      {"the user's own, closed", 0700, 0700, 0700, nullptr},
      {"the user's own in a shared sticky folder", 01777, 0700, 0700, nullptr},
      {"sys open to all", 0700, 0700, 0777, "sys: others can write it"},
      {"sys written by the group", 0700, 0700, 0770, "sys: others can write it"},
      {"tk-terminal open to all", 0700, 0777, 0700, "tk-terminal: others can write it"},
      {"a data folder open to all, not sticky", 0777, 0700, 0700, "data: others can replace what it holds"},
      // Another user could swap the data folder for a link to folders of theirs after the checks.
      {"its parent open to all, not sticky", 0700, 0700, 0700,
       "its parent open to all, not sticky: others can replace what it holds", 0777},
      {"its parent shared and sticky", 0700, 0700, 0700, nullptr, 01777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir() / c.name / "data";
    fs::create_directories(data / "tk-terminal" / "sys");
    ::chmod((dir() / c.name).c_str(), c.parentMode);
    ::chmod(data.c_str(), c.dataMode);
    ::chmod((data / "tk-terminal").c_str(), c.terminalMode);
    ::chmod((data / "tk-terminal" / "sys").c_str(), c.sysMode);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string error;
    const fs::path folder = TerminalSettingsFolder(error);
    if (c.said == nullptr) {
      EXPECT_EQ(folder, data / "tk-terminal" / "sys") << error;
    } else {
      EXPECT_TRUE(folder.empty());
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
  }

  const fs::path shared = dir() / "shared";
  if (!PlantTheirFolders(shared)) GTEST_SKIP() << "another user needs root to become";
  setenv("XDG_DATA_HOME", shared.c_str(), 1);
  std::string error;
  EXPECT_TRUE(TerminalSettingsFolder(error).empty());
  EXPECT_NE(error.find("tk-terminal: it is another user's folder"), std::string::npos) << error;
}

// The terminal started over settings folders another user made in a shared data folder reads
// nothing of theirs and writes nothing there: it says why and ends.
TEST_F(TerminalSettingsTest, TheTerminalDoesNotStartOverAnotherUsersSettings) {
  const fs::path shared = dir() / "shared";
  if (!PlantTheirFolders(shared)) GTEST_SKIP() << "another user needs root to become";
  setenv("XDG_DATA_HOME", shared.c_str(), 1);
  TerminalOptions options;
  options.counterType = 1;
  options.pictures = (dir() / "pictures").string();
  testing::internal::CaptureStderr();
  const int result = RunTerminal(options);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1);
  EXPECT_NE(said.find("TerminalHost: no settings folder: " + (shared / "tk-terminal").string() +
                      ": it is another user's folder"),
            std::string::npos)
      << said;
  const fs::path sys = shared / "tk-terminal" / "sys";
  EXPECT_FALSE(fs::exists(sys / "O_PLTNetPlatform.ini"));
  EXPECT_FALSE(fs::exists(sys / "O_AmountInfoColumn.ini"));
  EXPECT_EQ(ReadFile((sys / "O_TradeCoreSetting.ini").string()), kTheirSettings);
}

// The login file names servers, brokers and the accounts kept: written new or over an older file
// readable by all, it is the user's alone, and another user cannot read it even where the folder
// lets them in.
TEST_F(TerminalSettingsTest, TheLoginFileIsTheUsersAlone) {
  const fs::path folder = dir() / "sys";
  fs::create_directories(folder);
  ::chmod(folder.c_str(), 0755);
  const fs::path file = folder / "O_PLTNetPlatform.ini";
  const LoginServer& server = DemoLoginOf(1).server;
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "over a file readable by all" : "new");
    if (before) {
      WriteFile(file.string(), "[SaveInfo]\r\nType_1=00012345;\r\n");
      ::chmod(file.c_str(), 0644);
    }
    ASSERT_TRUE(WriteLoginSettings(folder, server));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (before) {
      EXPECT_NE(ReadFile(file.string()).find("Type_1=00012345;"), std::string::npos) << "kept";
    }
    fs::remove(file);
  }
  ASSERT_TRUE(WriteLoginSettings(folder, server));
  const std::optional<int> read = RunAsOtherUser([&file] {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return errno == EACCES ? 0 : 2;
    ::close(fd);
    return 1;
  });
  if (!read) GTEST_SKIP() << "another user needs root to become";
  EXPECT_EQ(*read, 0) << "another user could read the login file";
}

}  // namespace
