// The adapter's connection and login state while the vendor's thread changes it: a caller on
// another thread that sends requests meanwhile reads it without a data race (the ThreadSanitizer
// build runs this suite) and is let through once the login answer is in.
#include <gtest/gtest.h>

#include <atomic>
#include <string_view>
#include <thread>

#include "CtpAdapterFixture.h"

namespace ctp_adapter_test {
namespace {

using CtpLoginStatusTest = CtpAdapterTest;

TEST_F(CtpLoginStatusTest, ARequestDuringTheLoginAnswerIsRefusedOrLetThroughWithoutARace) {
  ASSERT_EQ(Start(), 0);
  std::atomic<bool> answered{false};
  int lastResult = -1;
  std::thread caller([&] {
    CThostFtdcQryOrderFieldEx query{};
    reqfields::CopyText(query.InvestorID, std::string_view("race"));
    // One more request after the answer is in, so the loop ends however the two threads run.
    for (bool last = false; !last;) {
      last = answered.load();
      lastResult = adapter_->ReqQryOrder(&query, kRequestId);
      if (lastResult == 0) break;
      EXPECT_EQ(lastResult, -13) << "refused for want of a login";
    }
  });
  AnswerLogin("race", "1");
  answered = true;
  caller.join();

  EXPECT_EQ(lastResult, 0);
  EXPECT_TRUE(Api().GetSink().Status().LoggedIn());
  EXPECT_EQ(LoginStatus(), 1);  // the record's member tells the same
}

}  // namespace
}  // namespace ctp_adapter_test
