// Each run of a host program works in a new private folder under $TMPDIR, removed at its end:
// a folder or link planted under the program's name there is never used.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "HostConsole/RunFolder.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/ScopedVariable.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Instance.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

const std::string kPlantedSettings = "[FdtcSettings]\r\nENABLE_LOG=1\r\nUserProductInfo=PLANTED\r\n";
const std::set<std::string> kOutside{"config_ctp.ini", "keep.txt"};

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// $TMPDIR is "tmp" in the test's folder; "outside" is where a planted link points, with a file
// to keep and adapter settings that turn the adapters' logs on. The runtime
// folder is a folder of the test's own too, so that windows put nothing under $TMPDIR.
class RunFolderTest : public testing_support::RuntimeDirTest {
 protected:
  void SetUp() override {
    RuntimeDirTest::SetUp();
    fs::create_directories("tmp");
    fs::create_directories("outside");
    WriteFile("outside/keep.txt", "keep");
    WriteFile("outside/config_ctp.ini", kPlantedSettings);
    tmp_ = fs::absolute("tmp");
    tmpdir_.emplace("TMPDIR", tmp_.string());
  }
  void TearDown() override {
    tmpdir_.reset();
    RuntimeDirTest::TearDown();
  }
  void PlantLink(const std::string& name) { fs::create_directory_symlink(fs::absolute("outside"), tmp_ / name); }

  fs::path tmp_;

 private:
  std::optional<testing_support::ScopedVariable> tmpdir_;
};

TEST_F(RunFolderTest, EachRunHasANewPrivateFolderRemovedWithAllItHolds) {
  PlantLink("Host");
  {
    const hostconsole::RunFolder first("Host");
    const hostconsole::RunFolder second("Host");
    ASSERT_TRUE(first.valid() && second.valid()) << first.error();
    EXPECT_NE(first.path(), second.path());
    for (const auto* folder : {&first, &second}) {
      EXPECT_EQ(folder->path().parent_path(), tmp_);
      EXPECT_TRUE(folder->path().filename().string().starts_with("Host-")) << folder->path();
      EXPECT_FALSE(fs::is_symlink(folder->path()));
      EXPECT_EQ(fs::status(folder->path()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    ASSERT_TRUE(first.Enter());
    EXPECT_EQ(fs::current_path(), first.path());
    WriteFile("log.txt", "written");
    fs::create_directory("flow");
    fs::create_symlink(tmp_.parent_path() / "outside" / "keep.txt", "flow/link");
  }
  // Both gone with what they held; the link inside was removed, not followed.
  EXPECT_EQ(NamesIn(tmp_), std::set<std::string>{"Host"});
  EXPECT_TRUE(fs::is_symlink(tmp_ / "Host"));
  EXPECT_EQ(NamesIn(tmp_.parent_path() / "outside"), kOutside);
  EXPECT_EQ(fs::current_path(), tmp_);
}

TEST_F(RunFolderTest, AMissingTempFolderIsReportedAndNothingIsEntered) {
  ::setenv("TMPDIR", (tmp_ / "missing").c_str(), 1);
  const hostconsole::RunFolder folder("Host");
  EXPECT_FALSE(folder.valid());
  EXPECT_NE(folder.error().find("missing/Host-XXXXXX"), std::string::npos) << folder.error();
  EXPECT_FALSE(folder.Enter());
}

struct HostRun {
  const char* name;
  std::vector<std::string> argv;
  std::vector<std::string> planted;  // names of the program's fixed folders of old
  // Where it runs: drawn off screen, or on a display named where no X server listens.
  std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
  int exit = 0;
  const char* said = "";  // a line it must say
};

void PrintTo(const HostRun& run, std::ostream* out) { *out << run.name; }

const std::vector<std::string> kUnreachableDisplay = {"DISPLAY=:99", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
constexpr const char* kUnreachableSaid = "TerminalHost: the display cannot be reached: DISPLAY=:99\n";

const HostRun kHostRuns[] = {
    {"terminal_host_order_road", {TK_TERMINAL_HOST}, {"TerminalHost"}},
    {"terminal_host_login_dialog", {TK_TERMINAL_HOST, "--demo-login"}, {"TerminalHost", "TerminalHostLogin"}},
    {"ks_bridge_host", {TK_KS_HOST}, {"KsBridgeHost"}},
    // A display named that cannot be reached: told, exit 1, whatever the mode, and nothing made.
    {"terminal_unreachable_display", {TK_TERMINAL_HOST}, {"TerminalHost"}, kUnreachableDisplay, 1, kUnreachableSaid},
    {"view_unreachable_display", {TK_TERMINAL_HOST, "--view", "CAccountTB"}, {"TerminalHost"}, kUnreachableDisplay, 1,
     kUnreachableSaid},
    {"road_pictures_unreachable_display", {TK_TERMINAL_HOST, "--road", "--pictures", "pictures"}, {"TerminalHost"},
     kUnreachableDisplay, 1, kUnreachableSaid},
    {"login_dialog_unreachable_display", {TK_TERMINAL_HOST, "--login-dialog"},
     {"TerminalHost", "TerminalHostLogin"}, kUnreachableDisplay, 1, kUnreachableSaid},
    // KsBridge's host shows no window: the display is none of its business.
    {"ks_bridge_unreachable_display", {TK_KS_HOST}, {"KsBridgeHost"}, kUnreachableDisplay},
};

class HostRunFolder : public RunFolderTest, public ::testing::WithParamInterface<HostRun> {};

TEST_P(HostRunFolder, WritesNothingThroughAPlantedFolderAndLeavesNothingBehind) {
  const HostRun& run = GetParam();
  for (const std::string& name : run.planted) PlantLink(name);
  std::vector<std::string> environment = run.environment;
  environment.push_back("TMPDIR=" + tmp_.string());
  ChildProcess host(run.argv, environment, testing_support::ChildErrors::InOutput);
  std::string output;
  while (const auto line = host.ReadLine(kChildTimeoutMs)) output += *line + "\n";
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), run.exit) << output;
  EXPECT_NE(output.find(run.said), std::string::npos) << output;
  EXPECT_EQ(NamesIn(tmp_), std::set<std::string>(run.planted.begin(), run.planted.end()));
  // Nothing read from there either: a planted settings file would have turned a log on there.
  EXPECT_EQ(NamesIn(tmp_.parent_path() / "outside"), kOutside);
  EXPECT_EQ(ReadFile((tmp_.parent_path() / "outside" / "config_ctp.ini").string()), kPlantedSettings);
}

INSTANTIATE_TEST_SUITE_P(Host, HostRunFolder, ::testing::ValuesIn(kHostRuns), testing_support::CaseName());

// Ctrl-C or SIGTERM to a host waiting as an installation's application ends the wait as the
// updater's close does: the run folder goes and the product's marker is let go.
class StoppedHostRunFolder : public RunFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedHostRunFolder, ASignalEndsTheWaitAndTheFolderGoes) {
  const int signal = GetParam();
  ChildProcess host({TK_TERMINAL_HOST, "StoppedProduct"}, {"TMPDIR=" + tmp_.string()});
  std::string output;
  bool waiting = false;
  while (!waiting) {
    const auto line = host.ReadLine(kChildTimeoutMs);
    ASSERT_TRUE(line) << output;
    output += *line + "\n";
    waiting = *line == "TerminalHost: running as StoppedProduct";
  }
  ASSERT_EQ(NamesIn(tmp_).size(), 1u) << "the run's folder while it waits";
  ASSERT_EQ(::kill(host.pid(), signal), 0);
  const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
  EXPECT_EQ(host.ReadLine(kChildTimeoutMs), "TerminalHost: stopped by " + name);
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 128 + signal);
  EXPECT_EQ(NamesIn(tmp_), std::set<std::string>{});
  EXPECT_FALSE(win32::InstanceMarker::IsHeld("StoppedProduct"));
}

INSTANTIATE_TEST_SUITE_P(Host, StoppedHostRunFolder, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

}  // namespace
