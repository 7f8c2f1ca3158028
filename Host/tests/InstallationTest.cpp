// The installation `cmake --install` lays out is the whole product: installed, then moved, the
// terminal runs its order road with the modules it loads from the installation's own lib/, the
// updater starts from the starter settings and ends on its word, and each program tells its usage,
// with no library path pointing into the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Clock.h"
#include "Win32/Instance.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildErrors;
using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

struct ProgramRun {
  int status = -1;
  std::string output;
};

// Runs a program to its end, its standard error in its output, with no library path of the build's.
ProgramRun RunToEnd(const std::vector<std::string>& argv, std::vector<std::string> environment = {}) {
  environment.emplace_back("LD_LIBRARY_PATH=");
  ChildProcess child(argv, environment, ChildErrors::InOutput);
  ProgramRun run;
  if (!child.started()) return run;
  while (auto line = child.ReadLine(kChildTimeoutMs)) run.output += *line + "\n";
  run.status = child.WaitExit(kChildTimeoutMs).value_or(-1);
  return run;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The objects the dynamic loader started (its "calling init: <path>" lines) that lie in `folder`,
// by their file names.
std::vector<std::string> LoadedFrom(const std::string& loaderLines, const std::string& folder) {
  std::vector<std::string> names;
  std::istringstream lines(loaderLines);
  const std::string mark = "calling init: ";
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    const std::string file = line.substr(at + mark.size());
    if (file.rfind(folder, 0) == 0) names.push_back(fs::path(file).filename().string());
  }
  return names;
}

// The product the sample settings name.
constexpr char kSampleProduct[] = "SampleProduct";

class Installation : public testing_support::RuntimeDirTest {
 protected:
  // Installs the build into a staging folder and moves it: nothing may still point at the stage.
  void SetUp() override {
    RuntimeDirTest::SetUp();
    const ProgramRun install = RunToEnd({TK_CMAKE_COMMAND, "--install", TK_BUILD_DIR, "--prefix", (dir() / "staged").string()});
    ASSERT_EQ(install.status, 0) << install.output;
    fs::rename(dir() / "staged", root());
  }
  fs::path root() const { return dir() / "moved"; }
  std::string Program(const char* name) const { return (root() / "bin" / name).string(); }
};

TEST_F(Installation, HoldsEveryProgramItsModulesStarterSettingsAndPages) {
  for (const char* program : {"TerminalHost", "KsBridgeHost", "PatchWarden", "LogCourier"}) {
    SCOPED_TRACE(program);
    const ProgramRun usage = RunToEnd({Program(program), "--help"});
    EXPECT_EQ(usage.status, 0) << usage.output;
    EXPECT_NE(usage.output.find("Usage: "), std::string::npos) << usage.output;
  }
  for (const char* module : {"libTradeDesk.so", "libPlotPane.so"}) {
    EXPECT_TRUE(fs::is_regular_file(root() / "lib" / module)) << module;
  }
  const fs::path samples = fs::path(TK_SOURCE_DIR) / "Tools/PatchWarden2/samples";
  for (const char* file : {"Version.ini", "PatchWarden.xml"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(FileText(root() / "sys" / file), FileText(samples / file));
    EXPECT_EQ(FileText(root() / "share/tk-terminal/samples" / file), FileText(samples / file));
  }
  EXPECT_TRUE(fs::is_regular_file(root() / "share/tk-terminal/samples/update.xml"));
  EXPECT_TRUE(fs::is_regular_file(root() / "share/doc/tk-terminal/README.md"));
  EXPECT_TRUE(fs::is_regular_file(root() / "share/doc/tk-terminal/docs/patchwarden.md"));
}

TEST_F(Installation, InstallingAgainKeepsTheSettingsTheUserMade) {
  const std::string own = "[SYSTEM]\r\nProductID=TraderOwn\r\n";
  std::ofstream(root() / "sys/Version.ini", std::ios::binary | std::ios::trunc) << own;
  const ProgramRun again = RunToEnd({TK_CMAKE_COMMAND, "--install", TK_BUILD_DIR, "--prefix", root().string()});
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(FileText(root() / "sys/Version.ini"), own);
}

TEST_F(Installation, TheTerminalRunsItsRoadOnModulesOfTheInstallation) {
  const ProgramRun road = RunToEnd({Program("TerminalHost"), "--road"}, {"LD_DEBUG=libs"});
  EXPECT_EQ(road.status, 0) << road.output;
  // Every library and module of ours came from the moved installation, none from the build.
  EXPECT_EQ(LoadedFrom(road.output, TK_BUILD_DIR), std::vector<std::string>{}) << road.output;
  const std::vector<std::string> installed = LoadedFrom(road.output, root().string());
  for (const char* module : {"libTradeDesk.so", "libCounterBridge.so"}) {
    EXPECT_NE(std::find(installed.begin(), installed.end(), module), installed.end()) << module << "\n"
                                                                                        << road.output;
  }
}

// The window, as the installation's running application named by its starter settings, loads the
// views' and the chart's modules from the installation and closes when the updater asks it to.
TEST_F(Installation, TheTerminalWindowStandsAsTheInstallationsApplication) {
  ChildProcess terminal({Program("TerminalHost"), "--terminal", "--pictures", (dir() / "pictures").string(), kSampleProduct},
                        {"LD_LIBRARY_PATH=", "LD_DEBUG=libs", "QT_QPA_PLATFORM=offscreen"}, ChildErrors::InOutput);
  std::string said;
  const std::string running = std::string("TerminalHost: running as ") + kSampleProduct;
  while (said.find(running) == std::string::npos) {
    const auto line = terminal.ReadLine(kChildTimeoutMs);
    if (!line) break;
    said += *line + "\n";
  }
  ASSERT_NE(said.find(running), std::string::npos) << said;
  ASSERT_TRUE(win32::PostToRunningInstance(kSampleProduct, "MSG_DIRECT_CLOSE_QVT", 0));
  while (auto line = terminal.ReadLine(kChildTimeoutMs)) said += *line + "\n";
  EXPECT_EQ(terminal.WaitExit(kChildTimeoutMs), 0) << said;
  EXPECT_EQ(LoadedFrom(said, TK_BUILD_DIR), std::vector<std::string>{}) << said;
  const std::vector<std::string> installed = LoadedFrom(said, root().string());
  for (const char* module : {"libTradeDesk.so", "libPlotPane.so"}) {
    EXPECT_NE(std::find(installed.begin(), installed.end(), module), installed.end()) << module << "\n" << said;
  }
}

TEST_F(Installation, TheUpdaterRunsFromTheStarterSettingsAndEndsOnItsWord) {
  ChildProcess updater({Program("PatchWarden")}, {"LD_LIBRARY_PATH=", "QT_QPA_PLATFORM=offscreen"},
                       ChildErrors::InOutput);
  ASSERT_TRUE(updater.started());
  // It has read its settings once it says which source it checks first.
  const fs::path log = root() / "log/PatchWarden.log";
  const auto logged = [&log] { return FileText(log).find("Http Check idx=0") != std::string::npos; };
  win32::Clock& clock = win32::SystemClock();
  const std::int64_t deadline = clock.SteadyNanoseconds() + std::int64_t{kChildTimeoutMs} * 1'000'000;
  while (!logged() && clock.SteadyNanoseconds() < deadline) clock.Sleep(10);
  ASSERT_TRUE(logged()) << FileText(log);
  const ProgramRun close = RunToEnd({Program("PatchWarden"), "close"});
  EXPECT_EQ(close.status, 0) << close.output;
  EXPECT_EQ(updater.WaitExit(kChildTimeoutMs), 0);
  EXPECT_NE(FileText(log).find("Http Check idx=0 target_script=update.xml"), std::string::npos) << FileText(log);
}

}  // namespace
