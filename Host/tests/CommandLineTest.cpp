// The hosts' command lines as a user meets them: --help lists the options, an option a host does
// not know is refused with the usage on standard error, and what a host cannot do where it runs
// (a window with no display, pictures with no folder for them) is told there too.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport/CaseName.h"
#include "TestSupport/ChildProcess.h"

namespace {

using testing_support::ChildErrors;
using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

struct CommandLineRun {
  std::string output;
  std::optional<int> exit;
};

CommandLineRun RunWithCommandLine(const std::vector<std::string>& argv, ChildErrors errors,
            const std::vector<std::string>& environment = {}) {
  ChildProcess host(argv, environment, errors);
  CommandLineRun run;
  while (const auto line = host.ReadLine(kChildTimeoutMs)) run.output += *line + "\n";
  run.exit = host.WaitExit(kChildTimeoutMs);
  return run;
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> argv;
  int exit;
  std::vector<std::string> lines;  // what the usage (or the refusal) must hold
  std::vector<std::string> environment = {};
};

// Nothing to show windows on: no display, and Qt left to choose.
const std::vector<std::string> kNoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

const std::vector<std::string> kTerminalOptions = {
    "Usage: TerminalHost [option...] [ProductID]", "  --counter <1|2|3>", "  --road ", "  --terminal ",
    "  --pictures <folder> ", "  --view <ViewClass> ", "  --login-dialog ", "  --demo-login ", "  --help ",
    "  ProductID "};

const CommandLineCase kCases[] = {
    {"TerminalHelp", {TK_TERMINAL_HOST, "--help"}, 0, kTerminalOptions},
    {"KsBridgeHelp", {TK_KS_HOST, "--help"}, 0, {"Usage: KsBridgeHost [option...]\n", "  --help "}},
    {"TerminalMisspelt", {TK_TERMINAL_HOST, "--termnial"}, 2,
     {"TerminalHost: unknown option --termnial\n", "Usage: TerminalHost", "  --counter <1|2|3>"}},
    {"TerminalCounterOutOfRange", {TK_TERMINAL_HOST, "--counter", "9"}, 2,
     {"TerminalHost: --counter takes 1, 2 or 3\n", "Usage: TerminalHost"}},
    {"TerminalValueMissing", {TK_TERMINAL_HOST, "--pictures"}, 2, {"TerminalHost: --pictures needs a value\n"}},
    {"KsBridgeUnknown", {TK_KS_HOST, "--xyz"}, 2, {"KsBridgeHost: unknown option --xyz\n", "Usage: KsBridgeHost"}},
    // The run script refuses its own misuse before it installs or builds anything.
    {"RunScriptCounterWithoutValue", {"/bin/bash", TK_RUN_HOST_SCRIPT, "--counter"}, 2,
     {"run-host.sh: --counter needs a value\n", "Usage: run-host.sh [--counter <1|ctp|2|3|ks>]"}},
    // What the host cannot do where it runs is told, and nothing waits for what cannot come.
    {"TerminalWithoutDisplay", {TK_TERMINAL_HOST, "--terminal"}, 1,
     {"TerminalHost: no display to show the terminal on", "--terminal --pictures <folder> runs it off screen"},
     kNoDisplay},
    {"TerminalPicturesNamingAFile", {TK_TERMINAL_HOST, "--terminal", "--pictures", TK_TERMINAL_HOST}, 1,
     {std::string("TerminalHost: the pictures cannot be written to ") + TK_TERMINAL_HOST + ": Not a directory\n"},
     {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=offscreen"}},
    {"RunScriptUnknownCounter", {"/bin/bash", TK_RUN_HOST_SCRIPT, "--road", "--counter", "4"}, 2,
     {"run-host.sh: unknown counter '4'", "Usage: run-host.sh"}},
    // The script's own options come with its help, before anything is installed or built.
    {"RunScriptHelp", {"/bin/bash", TK_RUN_HOST_SCRIPT, "--help"}, 0,
     {"Usage: run-host.sh [--counter <1|ctp|2|3|ks>]", "ks KsBridge's host program", "TerminalHost"}},
    // The login dialog waits for a user: with no one to see it, it is told as the terminal is.
    {"LoginDialogWithoutDisplay", {TK_TERMINAL_HOST, "--login-dialog"}, 1,
     {"TerminalHost: no display to show the login dialog on", "--demo-login answers it"}, kNoDisplay},
    {"LoginDialogOffScreen", {TK_TERMINAL_HOST, "--login-dialog", "--counter", "2"}, 1,
     {"TerminalHost: no display to show the login dialog on (QT_QPA_PLATFORM draws off screen)"},
     {"DISPLAY=:99", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=offscreen"}},
    // A value a script left empty, and picture folders nothing can be written into.
    {"PicturesEmpty", {TK_TERMINAL_HOST, "--road", "--pictures", ""}, 2,
     {"TerminalHost: --pictures needs a value\n", "Usage: TerminalHost"}},
    {"ViewEmpty", {TK_TERMINAL_HOST, "--view", ""}, 2, {"TerminalHost: --view needs a value\n"}},
    // A value lost before the next option: that option is no folder nor class.
    {"PicturesTakingAnOption", {TK_TERMINAL_HOST, "--pictures", "--terminal"}, 2,
     {"TerminalHost: --pictures needs a value, not the option --terminal\n", "Usage: TerminalHost"}},
    {"ViewTakingHelp", {TK_TERMINAL_HOST, "--view", "--help"}, 2,
     {"TerminalHost: --view needs a value, not the option --help\n", "Usage: TerminalHost"}},
    {"PicturesInTheKernelsFolder", {TK_TERMINAL_HOST, "--road", "--pictures", "/proc/nope"}, 1,
     {"TerminalHost: the pictures cannot be written to /proc/nope: "}, kNoDisplay},
    {"PicturesIntoAFolderTakingNone", {TK_TERMINAL_HOST, "--road", "--pictures", "/proc"}, 1,
     {"TerminalHost: the pictures cannot be written to /proc: "}, kNoDisplay},
    // What a mode would ignore is refused.
    {"ViewOnAnotherCounter", {TK_TERMINAL_HOST, "--view", "CAccountTB", "--counter", "2"}, 2,
     {"TerminalHost: --view shows its views over the CTP futures counter: --counter 2 goes with",
      "Usage: TerminalHost"}},
    {"ViewWithAProduct", {TK_TERMINAL_HOST, "--view", "CAccountTB", "SomeProduct"}, 2,
     {"TerminalHost: a ProductID goes with the order road or --terminal only, not with --view\n"}},
    // The window as an installation's application still needs someone to see its login.
    {"TerminalWithAProductUnseen", {TK_TERMINAL_HOST, "SomeProduct", "--terminal"}, 1,
     {"TerminalHost: no display to show the terminal on"}, kNoDisplay},
    {"DemoLoginWithAProduct", {TK_TERMINAL_HOST, "--demo-login", "SomeProduct"}, 2,
     {"TerminalHost: a ProductID goes with the order road or --terminal only, not with --demo-login\n"}},
    {"TwoModes", {TK_TERMINAL_HOST, "--road", "--view", "CAccountTB"}, 2,
     {"TerminalHost: --road and --view run the host in two modes: give one\n"}},
};

class HostCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(HostCommandLineTest, HelpGoesToOutputAndARefusalToErrors) {
  const CommandLineCase& c = GetParam();
  // Standard output alone: the usage for --help, nothing for a refusal.
  const CommandLineRun out = RunWithCommandLine(c.argv, ChildErrors::Inherited, c.environment);
  EXPECT_EQ(out.exit, c.exit) << out.output;
  // With standard error: the refusal's reason and the usage.
  const CommandLineRun both = RunWithCommandLine(c.argv, ChildErrors::InOutput, c.environment);
  EXPECT_EQ(both.exit, c.exit) << both.output;
  for (const std::string& line : c.lines) {
    EXPECT_NE(both.output.find(line), std::string::npos) << line << "\n" << both.output;
    if (c.exit == 0) {
      EXPECT_NE(out.output.find(line), std::string::npos) << line << "\n" << out.output;
    }
  }
  if (c.exit != 0) {
    EXPECT_EQ(out.output, "");
  }
  // Nothing ran: no order road's lines.
  EXPECT_EQ(both.output.find("->"), std::string::npos) << both.output;
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostCommandLineTest, ::testing::ValuesIn(kCases), testing_support::CaseName());

// --counter takes the login road to the counter asked, with that counter's demo account.
class HostLoginCounterTest : public ::testing::TestWithParam<int> {};

TEST_P(HostLoginCounterTest, TheDemoLoginGoesToTheCounterAsked) {
  const std::string counter = std::to_string(GetParam());
  const CommandLineRun run = RunWithCommandLine({TK_TERMINAL_HOST, "--demo-login", "--counter", counter},
                                                ChildErrors::InOutput, {"QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(run.exit, 0) << run.output;
  EXPECT_NE(run.output.find("TerminalHost: login through the dialog succeeded (counter " + counter +
                            ", connected=1, logged in=1)\n"),
            std::string::npos)
      << run.output;
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostLoginCounterTest, ::testing::Values(1, 2, 3));

// KsBridge's module lines go through the debug channel; on a UTF-8 console they arrive in UTF-8.
TEST(HostDebugText, KsBridgeModuleLinesArriveInTheConsolesCharacterSet) {
  const CommandLineRun run = RunWithCommandLine({TK_KS_HOST}, ChildErrors::InOutput, {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"});
  EXPECT_EQ(run.exit, 0) << run.output;
  EXPECT_NE(run.output.find("KsBridge.DLL \xE6\xAD\xA3\xE5\x9C\xA8\xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96!\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("KsBridge.DLL \xE6\xAD\xA3\xE5\x9C\xA8\xE7\xBB\x88\xE6\xAD\xA2!\n"), std::string::npos)
      << run.output;
}

}  // namespace
