// Messages to registered windows: one heap copy per window, freed once, password blanked, and a
// number reaching only the windows it means the right thing to.
#include <set>

#include "Afx/CView.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

using order_messages::Family;

// Each case starts with three fresh windows registered as client order windows with no frame, so
// every count below is per window: with three windows, two records each gives 6.
class BroadcastTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    for (int i = 0; i < 3; ++i) views.push_back(windows.Make());
    // These registrations pass no frame, so GetHwndClientWndVec reports a null frame for each of
    // these windows.
    for (HWND window : views) Order_iAddClientOrderWnd(window, nullptr);
  }

  // The rejection of an order, as the counter reports it through the adapter.
  void CounterRejects(const CThostFtdcInputOrderFieldEx& order) {
    // The rejection reaches the adapter through the trader's callback interface rather than a
    // direct call, so it takes the same path a real counter answer takes.
    auto* trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    trader->Deliver([order](CThostFtdcTraderSpiEx& spi) {
      CThostFtdcRspInfoFieldEx rsp{};
      // The error number and text set here are what the first case expects to find in every
      // window's response copy and in the kept order's status message.
      rsp.ErrorID = 22;
      std::snprintf(rsp.ErrorMsg, sizeof rsp.ErrorMsg, "%s", "资金不足");
      spi.OnErrRtnOrderInsert(&order, &rsp);
    });
    // The queued callback runs here, so every message the rejection causes has been posted by the
    // time CounterRejects returns.
    trader->Drain();
  }

  // The three registered windows, in registration order; the registration case compares the
  // reported client list against this order.
  std::vector<HWND> views;
};

TEST_F(BroadcastTest, AFailedInsertGivesEachWindowItsOwnCopiesFreedOnce) {
  // Counts are compared as differences from this snapshot, so records left alive by the fixture or
  // earlier cases do not matter.
  const long before = testing_support::LiveNothrowObjects();
  const CThostFtdcInputOrderFieldEx order = MakeInputOrder("00000000000000A1");
  // The order is kept before the counter rejects it, so the rejection has a kept order to update:
  // its status and message are checked at the end.
  Order_AddToOrderList(order);
  CounterRejects(order);

  // The refusal's text also comes, once per window, as a registered message without records.
  std::vector<TestWindows::Message> messages = windows.Take(views.size());
  // Other messages the rejection may cause are dropped here; only the insert responses carry the
  // two records being counted.
  std::erase_if(messages, [](const auto& message) { return message.number != WM_ORDERINSERTRSP; });
  ASSERT_EQ(messages.size(), views.size());
  // Each window holds its own response copy and its own order copy: 2 records × 3 windows = 6 live
  // records.
  EXPECT_EQ(testing_support::LiveNothrowObjects() - before, 2 * static_cast<long>(views.size()));
  std::set<HWND> reached;
  // Both pointers of every message go into one set: if any two windows shared a record, the set
  // would hold fewer than 6 addresses.
  std::set<std::uintptr_t> records;
  for (const auto& message : messages) {
    EXPECT_EQ(message.number, WM_ORDERINSERTRSP);
    reached.insert(message.window);
    records.insert(message.wParam);
    records.insert(static_cast<std::uintptr_t>(message.lParam));
    const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam);
    const auto* copy = reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam);
    EXPECT_EQ(rsp->ErrorID, 22);
    EXPECT_STREQ(rsp->ErrorMsg, "资金不足");
    EXPECT_STREQ(copy->OrderLocalID, "00000000000000A1");
    // Every window's order copy must have its password blanked, even though the copy otherwise
    // matches the order.
    EXPECT_STREQ(copy->Password, "") << "a window got the trading password";
  }
  EXPECT_EQ(reached, std::set<HWND>(views.begin(), views.end()));
  EXPECT_EQ(records.size(), 2 * views.size()) << "two windows share a record";

  // Receiving hands each message to its window; once all are received, the count is back at the
  // snapshot, so each copy is freed exactly once.
  for (const auto& message : messages) TestWindows::Receive(message);
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);

  std::vector<CThostFtdcOrderFieldEx> kept;
  Order_GetOrderList(kept);
  ASSERT_EQ(kept.size(), 1u);
  // The kept order now shows the rejection's status and carries the counter's text as its status
  // message.
  EXPECT_EQ(kept[0].OrderStatus, '5');
  EXPECT_STREQ(kept[0].StatusMsg, "资金不足");
}

TEST_F(BroadcastTest, PostingThroughTradeCoreCopiesForEachWindowAndTakesTheSendersRecords) {
  const long before = testing_support::LiveNothrowObjects();
  // The sender's records come from nothrow new, so they count as live records too; the expected
  // count below shows that posting frees them.
  auto* rsp = new (std::nothrow) CThostFtdcRspInfoFieldEx{};
  rsp->ErrorID = -1;
  auto* order = new (std::nothrow) CThostFtdcInputOrderFieldEx(MakeInputOrder("00000000000000B2"));
  // With the middle window gone, only two windows remain to receive copies, and the count below
  // shows that no copy is left alive for the destroyed one.
  windows.Destroy(views[1]);  // this window is gone: its copies must not be lost

  EXPECT_TRUE(Order_PostMessage(WM_CATCHPRICEORDERINSERTRSP, reinterpret_cast<WPARAM>(rsp),
                                reinterpret_cast<LPARAM>(order)));

  const auto messages = windows.Take(2);
  ASSERT_EQ(messages.size(), 2u);
  // 2 live windows × 2 copies = 4; the sender's own two records and any copies for the destroyed
  // window must no longer count.
  EXPECT_EQ(testing_support::LiveNothrowObjects() - before, 4) << "the sender's records or a lost copy live on";
  for (const auto& message : messages) {
    EXPECT_NE(message.window, views[1]);
    EXPECT_STREQ(reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam)->Password, "");
    TestWindows::Receive(message);
  }
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
}

// A burst of answers before any window takes its messages: thousands of copies live at once, and
// each is freed once when its window takes it.
TEST_F(BroadcastTest, ABurstOfAnswersLivesUntilEachWindowTakesItsCopies) {
  const long before = testing_support::LiveNothrowObjects();
  // 400 answers × 3 windows = 1,200 messages, each carrying two copies.
  constexpr long kAnswers = 400;  // two records for each of three windows: 2,400 copies
  for (long i = 0; i < kAnswers; ++i) {
    auto* rsp = new (std::nothrow) CThostFtdcRspInfoFieldEx{};
    auto* order = new (std::nothrow) CThostFtdcInputOrderFieldEx(MakeInputOrder("00000000000000B3"));
    // Each post takes the sender's two records; the live count after the loop includes only the
    // windows' copies.
    ASSERT_TRUE(Order_PostMessage(WM_CATCHPRICEORDERINSERTRSP, reinterpret_cast<WPARAM>(rsp),
                                  reinterpret_cast<LPARAM>(order)));
  }
  const auto messages = windows.Take(static_cast<std::size_t>(kAnswers) * views.size());
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kAnswers) * views.size());
  // Nothing has been received yet, so all 2 × 400 × 3 = 2,400 copies are alive at once.
  EXPECT_EQ(testing_support::LiveNothrowObjects() - before, 2 * kAnswers * static_cast<long>(views.size()));
  std::set<std::uintptr_t> records;
  for (const auto& message : messages) {
    records.insert(message.wParam);
    records.insert(static_cast<std::uintptr_t>(message.lParam));
    TestWindows::Receive(message);
  }
  // 1,200 messages × 2 pointers = 2,400 distinct addresses, so no copy is shared across windows or
  // answers.
  EXPECT_EQ(records.size(), 2 * messages.size()) << "two messages share a record";
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
}

TEST_F(BroadcastTest, ANumberThatIsNoClientMessageStaysWithTheSender) {
  int row = 3;
  // Order_PostMessage returns false for these numbers, and nothing reaches any window afterwards.
  EXPECT_FALSE(Order_PostMessage(WM_LISTCTRL_CELLBTN, reinterpret_cast<WPARAM>(&row), 0));
  EXPECT_FALSE(Order_PostMessage(WM_REGISTERINSTRUMENT, 0, 0));
  EXPECT_TRUE(windows.Take(0).empty());
}

TEST_F(BroadcastTest, AWindowIsSparedANumberThatMeansSomethingElseToIt) {
  // The positions page is a list parent too: 11040 is its list's selection change.
  tradecore::RegisterWindow(Family::ListControl, views[0]);
  tradecore::PostToFamily(Family::ClientOrder, WM_POSITIONFINISHED, 0, 0);
  const auto finished = windows.Take(2);
  // Only views[1] and views[2] get the finished message, because views[0] is skipped.
  ASSERT_EQ(finished.size(), 2u);
  for (const auto& message : finished) EXPECT_NE(message.window, views[0]);

  // Numbers without a second meaning still reach it.
  tradecore::PostToFamily(Family::ClientOrder, WM_RSPQUERYEXECOPT, 0, 0);
  EXPECT_EQ(windows.Take(3).size(), 3u);
}

TEST_F(BroadcastTest, RegistrationsAreKeptPerKindOfWindow) {
  // A second registration of the same window returns 0 and leaves the client list unchanged.
  EXPECT_EQ(Order_iAddClientOrderWnd(views[0], nullptr), 0) << "registered twice";
  EXPECT_EQ(Order_iAddClientOrderWnd(nullptr, nullptr), 0);
  const HWND notice = windows.Make();
  const HWND transfer = windows.Make();
  // Windows registered in other families return 1 each, yet they are absent from the client list
  // checked next.
  EXPECT_EQ(Order_iAddLocalNoticeDlgHwnd(notice, nullptr), 1);
  EXPECT_EQ(Order_iAddBankTranferDlgHwnd(transfer, nullptr), 1);

  std::vector<HWND> clients, frames;
  // The two vectors are filled in parallel, one frame entry per client window.
  GetHwndClientWndVec(clients, frames);
  EXPECT_EQ(clients, views);
  EXPECT_EQ(frames.size(), clients.size());

  EXPECT_EQ(Order_iRemoveClientOrderWnd(views[1], false), 1);
  // Removing a window that is no longer registered returns 0.
  EXPECT_EQ(Order_iRemoveClientOrderWnd(views[1], false), 0);
  GetHwndClientWndVec(clients, frames);
  // Removal keeps the order of the remaining windows.
  EXPECT_EQ(clients, (std::vector<HWND>{views[0], views[2]}));

  CFrameWnd frame;  // the frame of a view that registers with it
  frame.m_hWnd = windows.Make();
  const HWND framedView = windows.Make();
  // A view registered with a frame has that frame's window handle recorded in the frames vector,
  // at the same position as the view.
  EXPECT_EQ(Order_iAddClientOrderWnd(framedView, &frame), 1);
  GetHwndClientWndVec(clients, frames);
  EXPECT_EQ(clients, (std::vector<HWND>{views[0], views[2], framedView}));
  EXPECT_EQ(frames, (std::vector<HWND>{nullptr, nullptr, frame.m_hWnd}));

  // Client news goes to client windows only.
  tradecore::PostToFamily(Family::ClientOrder, WM_POSITIONDETAILFINISHED, 0, 0);
  // The three client windows are views[0], views[2] and framedView; the notice and transfer
  // windows must not be among the receivers.
  for (const auto& message : windows.Take(3)) {
    EXPECT_NE(message.window, notice);
    EXPECT_NE(message.window, transfer);
  }
}

}  // namespace
