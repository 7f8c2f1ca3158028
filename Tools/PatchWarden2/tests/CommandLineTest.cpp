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

TEST(Numbers, SignDigitsElseZeroAndNoOverflow) {
  struct Case { const char* text; std::int64_t value; };
  for (const Case& c : {Case{"42", 42}, Case{"  -7x", -7}, Case{"+5", 5}, Case{"x5", 0}, Case{"", 0},
                        Case{"- 5", 0}, Case{"99999999999999999999999", INT64_MAX}, Case{"-99999999999999999999999", -INT64_MAX}}) {
    EXPECT_EQ(ReadDecimal(c.text), c.value) << c.text;
  }
  EXPECT_EQ(ClampToInt32(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(ClampToInt32(-(int64_t{1} << 40)), INT32_MIN);
}

}  // namespace
