// The panel's posting helpers: one copy per window, no password in it, nothing left behind when
// a window is gone, an allocation fails or TradeCore refuses the message.
#include <cstring>

#include "TestSupport/LiveRecords.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/OrderDlg.h"

namespace {

using testing_support::FailNthNothrowAllocation;
using testing_support::LiveNothrowObjects;

class PostingTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      views[i] = windows.Make();
      ASSERT_TRUE(tradecore::RegisterWindow(order_messages::Family::ClientOrder, views[i]));
    }
    rsp.ErrorID = -1;
    std::snprintf(rsp.ErrorMsg, sizeof rsp.ErrorMsg, "%s", "连接断开");
    std::snprintf(action.Password, sizeof action.Password, "%s", "secret-2");
    std::snprintf(action.OrderSysID, sizeof action.OrderSysID, "%s", "SYS7");
  }
  void TearDown() override {
    FailNthNothrowAllocation(0);
    TradeCoreTest::TearDown();
  }

  // Takes what arrived, checks it and frees it as the views do.
  template <class Record>
  int Receive(UINT number, const char* password) {
    int received = 0;
    for (const TestWindows::Message& message : windows.Take(0)) {
      EXPECT_EQ(message.number, number);
      const auto* record = reinterpret_cast<const Record*>(message.lParam);
      EXPECT_STREQ(record->Password, "") << "no password leaves the panel";
      if (message.wParam != 0) {
        EXPECT_EQ(reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam)->ErrorID, -1);
      }
      TestWindows::Receive(message);
      ++received;
    }
    EXPECT_STREQ(password, "secret-1") << "the caller's record keeps its own";
    return received;
  }

  COrderDlg panel{nullptr};
  HWND views[2] = {};
  CThostFtdcInputOrderFieldEx order = MakeInputOrder("L1");
  CThostFtdcInputOrderActionFieldEx action{};
  CThostFtdcRspInfoFieldEx rsp{};
};

TEST_F(PostingTest, BroadcastsGiveEachWindowItsOwnCopies) {
  const long before = LiveNothrowObjects();
  panel.BroadcastOrderInsertRsp(order, rsp);
  EXPECT_EQ(LiveNothrowObjects() - before, 4);
  EXPECT_EQ(Receive<CThostFtdcInputOrderFieldEx>(WM_ORDERINSERTRSP, order.Password), 2);
  panel.BroadcastOrderActionRsp(action, rsp);
  EXPECT_EQ(Receive<CThostFtdcInputOrderActionFieldEx>(WM_ORDERACTIONRSP, "secret-1"), 2);
  EXPECT_EQ(LiveNothrowObjects(), before);
}

// A window that is gone or a window's copy that cannot be made costs that window its message; a
// record the panel cannot copy costs every window. Nothing is left behind.
TEST_F(PostingTest, BroadcastsLeakNothingWhenAPostOrACopyFails) {
  struct Case {
    const char* name;
    long failingAllocation;  // 0: none
    bool firstWindowGone;
    int reached;
  };
  const Case cases[] = {
      {"the panel's order copy", 1, false, 0},
      {"the panel's response copy", 2, false, 0},
      {"first window's order copy", 4, false, 1},
      {"second window's response copy", 5, false, 1},
      {"closed window", 0, true, 1},  // last: the window stays closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long before = LiveNothrowObjects();
    if (c.firstWindowGone) windows.Destroy(views[0]);
    FailNthNothrowAllocation(c.failingAllocation);
    panel.BroadcastOrderInsertRsp(order, rsp);
    FailNthNothrowAllocation(0);
    EXPECT_EQ(Receive<CThostFtdcInputOrderFieldEx>(WM_ORDERINSERTRSP, order.Password), c.reached);
    EXPECT_EQ(LiveNothrowObjects(), before);
  }
}

TEST_F(PostingTest, PostsThroughTradeCoreAreFreedWhenRefused) {
  CThostFtdcAmericaOptionsExecuteFieldEx execute{};
  std::snprintf(execute.OrderLocalID, sizeof execute.OrderLocalID, "%s", "E1");
  const long before = LiveNothrowObjects();

  panel.PostOrderInsertReq(order);
  panel.PostAmericaExecInsertReq(execute);
  panel.PostAmericaExecInsertRsp(execute, rsp);
  int reached = 0;
  for (const TestWindows::Message& message : windows.Take(0)) {
    TestWindows::Receive(message);
    ++reached;
  }
  EXPECT_EQ(reached, 6) << "three messages to each of two windows";
  EXPECT_EQ(LiveNothrowObjects(), before);

  // TradeCore refuses the message: the panel's copies are its own to free.
  tradecore::SetAnswer("Order_PostMessage", FALSE);
  panel.PostOrderInsertReq(order);
  panel.PostAmericaExecInsertReq(execute);
  panel.PostAmericaExecInsertRsp(execute, rsp);
  tradecore::SetAnswer("Order_PostMessage", std::nullopt);
  EXPECT_TRUE(windows.Take(0).empty());
  EXPECT_EQ(LiveNothrowObjects(), before);

  // The exercise record's copy cannot be made: the response copy goes too.
  FailNthNothrowAllocation(2);
  panel.PostAmericaExecInsertRsp(execute, rsp);
  FailNthNothrowAllocation(0);
  EXPECT_TRUE(windows.Take(0).empty());
  EXPECT_EQ(LiveNothrowObjects(), before);
}

}  // namespace
