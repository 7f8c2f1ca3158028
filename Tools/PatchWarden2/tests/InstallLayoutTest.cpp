// The installation `cmake --install` lays out: the updater and the log tool run from wherever the
// installation is moved, with no build tree behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildErrors;
using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

class InstallLayout : public testing_support::TempDirTest {};

// Clearing LD_LIBRARY_PATH makes the program find its libraries on its own; output gathers every
// line, errors included, and the result is the exit status, or -1 if the child never started or
// did not exit within the time-out.
int InstalledRunStatus(const std::vector<std::string>& argv, std::string* output = nullptr) {
  ChildProcess child(argv, {"LD_LIBRARY_PATH="}, ChildErrors::InOutput);
  if (!child.started()) return -1;
  while (auto line = child.ReadLine(kChildTimeoutMs)) {
    if (output) *output += *line + "\n";
  }
  return child.WaitExit(kChildTimeoutMs).value_or(-1);
}

TEST_F(InstallLayout, TheInstalledProgramsRunFromAMovedInstallation) {
  std::string log;
  ASSERT_EQ(InstalledRunStatus({TK_CMAKE_COMMAND, "--install", TK_BUILD_DIR, "--component", "tools", "--prefix",
                 (dir() / "staged").string()},
                &log),
            0)
      << log;
  // Moving the prefix after installing shows no path fixed at install time is needed.
  fs::rename(dir() / "staged", dir() / "moved");
  for (const char* program : {"PatchWarden", "LogCourier"}) {
    SCOPED_TRACE(program);
    const fs::path installed = dir() / "moved" / "bin" / program;
    ASSERT_TRUE(fs::is_regular_file(installed));
    std::string usage;
    EXPECT_EQ(InstalledRunStatus({installed.string(), "--help"}, &usage), 0) << usage;
    // A zero status and "Usage: " show the program loaded and ran its option handling.
    EXPECT_NE(usage.find("Usage: "), std::string::npos) << usage;
  }
}

}  // namespace
