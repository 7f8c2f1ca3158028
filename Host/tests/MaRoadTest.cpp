// The host runs the order road over each ma counter to its end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TempDirTest.h"

namespace {

using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

class MaRoadTest : public testing_support::RuntimeDirTest {};

// Each counter value runs the host as a child process until its output ends, and requires exit
// status 0 and a final tally line.
TEST_F(MaRoadTest, TheHostRunsTheOrderRoadOverEachMaCounter) {
  for (const char* counter : {"2", "3"}) {
    SCOPED_TRACE(counter);
    ChildProcess host({TK_TERMINAL_HOST, "--counter", counter});
    std::vector<std::string> lines;
    while (std::optional<std::string> line = host.ReadLine(kChildTimeoutMs)) lines.push_back(*line);
    EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0);
    // This assertion stops the loop before lines.back() is read from an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "TerminalHost: 13 callbacks");
    // The lambda reports whether any collected line starts with the prefix; the trailing space
    // means "tradeId=1 " cannot match "tradeId=10".
    const auto heard = [&](const std::string& start) {
      for (const std::string& line : lines) {
        if (line.starts_with(start)) return true;
      }
      return false;
    };
    EXPECT_TRUE(heard("  <- OnRtnTrade tradeId=1 "));
    EXPECT_TRUE(heard("  <- OnRspOrderAction "));
    EXPECT_TRUE(heard("  <- OnRspQryTradingAccount account=20001 "));
  }
}

TEST_F(MaRoadTest, AnUnknownCounterTypeIsRefused) {
  ChildProcess host({TK_TERMINAL_HOST, "--counter", "7"});
  // A counter value outside "2" and "3" must make the host exit with status 2; its output is not
  // read.
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 2);
}

}  // namespace
