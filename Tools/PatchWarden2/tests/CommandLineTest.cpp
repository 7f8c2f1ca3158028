#include "PatchWarden/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "PatchWarden/Numbers.h"

namespace {

using namespace patchwarden;

TEST(CommandLine, TheLastWordAndTheLastFlagWin) {
  struct Case {
    std::vector<const char*> args;
    int command;
    int number;
  };
  const Case cases[] = {
      {{"CLOSE"}, kCommandClose, 0},
      {{"install", "/3000"}, kCommandInstall, 3000},
      {{"/3000", "reset"}, kCommandReset, 3000},
      {{"close", "download"}, kCommandDownload, 0},
      {{"-abc"}, kCommandNone, 0},
      {{"DelayClose", "nonsense"}, kCommandDelayClose, 0},
      {{"install", "/5000", "-12x"}, kCommandInstall, 12},
      {{"install", "/99999999999999999999"}, kCommandInstall, 2147483647},
      {{"Register", "/-7"}, kCommandRegister, -7},
      {{"unregister"}, kCommandUnregister, 0},
      {{}, kCommandNone, 0},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"PatchWarden"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CCustomCommandLineInfo info;
    ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    EXPECT_EQ(info.m_command, c.command) << line;
    EXPECT_EQ(info.m_number, c.number) << line;
  }
}

// How texts are read is tested with the one reader (Win32/NumberText.h); here the narrowing.
TEST(Numbers, ClampsToInt32) {
  EXPECT_EQ(ClampToInt32(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(ClampToInt32(-(int64_t{1} << 40)), INT32_MIN);
}

}  // namespace
