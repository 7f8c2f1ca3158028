// The program as someone runs it by hand: its usage when asked, and a clear refusal where it has
// no display for its dialog, never a hang or an abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"

namespace {

using testing_support::ChildErrors;
using testing_support::ChildProcess;

// No display of any kind: no X or Wayland display named, and the platform Qt would choose.
const std::vector<std::string> kNoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

struct ProgramRun {
  std::optional<int> status;
  std::vector<std::string> lines;
};

ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               ChildErrors errors) {
  std::vector<std::string> argv = {LOGCOURIER_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess program(argv, environment, errors);
  program.CloseInput();
  ProgramRun run;
  while (auto line = program.ReadLine(testing_support::kChildTimeoutMs)) run.lines.push_back(*line);
  run.status = program.WaitExit(testing_support::kChildTimeoutMs);
  return run;
}

class ProgramTest : public testing_support::TempDirTest {};

TEST_F(ProgramTest, HelpPrintsTheUsageOnStandardOutputAndSucceedsWithoutADisplay) {
  const ProgramRun run = RunProgram({"--help"}, kNoDisplay, ChildErrors::Inherited);
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines[0], "Usage: LogCourier [--help]");
}

// Without a display the dialog cannot be shown: the program says so on standard error and fails,
// whether no display is named, the named one cannot be reached, or Qt would draw off screen where
// no one could answer the dialog. An argument it does not know fails the same way. Each has a status
// of its own, apart from a failed upload's 1.
TEST_F(ProgramTest, WithoutADisplayOrWithAnUnknownArgumentItSaysSoOnStandardErrorAndFails) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    int status;
  };
  const Case cases[] = {
      {"no display named", {}, kNoDisplay, 3},
      {"off screen", {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=offscreen"}, 3},
      {"display unreachable", {}, {"DISPLAY=127.0.0.1:97", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"}, 3},
      {"unknown argument", {"--upload"}, kNoDisplay, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun quiet = RunProgram(c.arguments, c.environment, ChildErrors::Inherited);
    EXPECT_TRUE(quiet.lines.empty()) << "on standard output: " << quiet.lines.front();
    const ProgramRun told = RunProgram(c.arguments, c.environment, ChildErrors::InOutput);
    ASSERT_TRUE(told.status.has_value()) << "it hung";
    EXPECT_EQ(*told.status, c.status);
    EXPECT_TRUE(std::any_of(told.lines.begin(), told.lines.end(),
                            [](const std::string& line) { return line.rfind("LogCourier: ", 0) == 0; }))
        << "no word of its own";
  }
}

}  // namespace
