// The KsBridge host program runs the order road against the simulated counter to its end and
// accounts for every order it placed.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport/ChildProcess.h"

namespace {

using testing_support::ChildProcess;
using testing_support::kChildTimeoutMs;

TEST(KsBridgeHost, RunsTheOrderRoadAndAccountsForEveryOrder) {
  ChildProcess host({TK_KS_HOST});
  std::string output;
  while (const auto line = host.ReadLine(kChildTimeoutMs)) output += *line + "\n";
  EXPECT_EQ(host.WaitExit(kChildTimeoutMs), 0) << output;
  EXPECT_NE(output.find(" 3 orders, 3 accounted for"), std::string::npos) << output;
  EXPECT_EQ(output.find("unaccounted"), std::string::npos) << output;
  // The cancelled order's answer and return, and the later fill of the order the query listed.
  EXPECT_NE(output.find("<- OnRspOrderAction localId="), std::string::npos) << output;
  EXPECT_NE(output.find("status=5"), std::string::npos) << output;
  EXPECT_NE(output.find("OnRspQryOrder localId="), std::string::npos) << output;
  EXPECT_NE(output.find("product=cu month=201912"), std::string::npos) << output;
}

}  // namespace
