#include "PatchWarden/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PatchWarden/Numbers.h"

namespace {

using namespace patchwarden;

// What it is given (`args`), and what it keeps: the command word and the number, or the first
// parameter it refuses.
struct CommandLineCase {
  std::vector<const char*> args;
  int command;
  int number;
  const char* refused;  // null: all were known
};

CCustomCommandLineInfo Parsed(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"PatchWarden"};
  argv.insert(argv.end(), args.begin(), args.end());
  CCustomCommandLineInfo info;
  ParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
  return info;
}

TEST(CommandLine, TheLastWordAndTheLastFlagWinAndAnythingElseIsRefused) {
  const CommandLineCase cases[] = {
      {{"CLOSE"}, kCommandClose, 0, nullptr},
      {{"install", "/3000"}, kCommandInstall, 3000, nullptr},
      {{"/3000", "reset"}, kCommandReset, 3000, nullptr},
      {{"close", "download"}, kCommandDownload, 0, nullptr},
      {{"install", "/5000", "-12"}, kCommandInstall, 12, nullptr},
      {{"install", "/2147483647"}, kCommandInstall, 2147483647, nullptr},
      {{"unregister"}, kCommandUnregister, 0, nullptr},
      {{}, kCommandNone, 0, nullptr},
      // Misspelt words, another program's options and numbers that are not whole digits: refused,
      // so that the program says how it is used instead of doing something else.
      {{"clsoe"}, kCommandNone, 0, "clsoe"},
      {{"--bogus"}, kCommandNone, 0, "--bogus"},
      {{"-h"}, kCommandNone, 0, "-h"},
      {{"DelayClose", "nonsense", "hello"}, kCommandDelayClose, 0, "nonsense"},
      {{"install", "/5000", "-12x"}, kCommandInstall, 5000, "-12x"},
      {{"install", "/99999999999999999999"}, kCommandInstall, 0, "/99999999999999999999"},
      {{"Register", "/-7"}, kCommandRegister, 0, "/-7"},
      {{"/"}, kCommandNone, 0, "/"},
      {{""}, kCommandNone, 0, ""},
  };
  for (const CommandLineCase& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string("'") + a + "' ";
    SCOPED_TRACE(line);
    const CCustomCommandLineInfo info = Parsed(c.args);
    EXPECT_EQ(info.m_command, c.command);
    EXPECT_EQ(info.m_number, c.number);
    EXPECT_EQ(info.m_unknown, c.refused ? std::optional<std::string>(c.refused) : std::nullopt);
  }
}

// How texts are read is tested with the one reader (Win32/NumberText.h); here the narrowing.
TEST(Numbers, ClampsToInt32) {
  EXPECT_EQ(ClampToInt32(int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(ClampToInt32(-(int64_t{1} << 40)), INT32_MIN);
}

}  // namespace
