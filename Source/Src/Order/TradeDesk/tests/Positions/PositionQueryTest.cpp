// Switching lists with the radios and the query button, as a user clicks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "PositionPageFixture.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelQueries.h"

namespace position_tests {
namespace {

using namespace positions_ids;

// The calls of a query that the journal shows, in order.
std::vector<std::string> QueryCalls() {
  // Only these TradeCore calls are kept, in the order the journal recorded them. Other entries are
  // dropped so the expectations list just the query path.
  static const std::set<std::string> kWanted = {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin",
                                                "Order_SendReqQryInvestorPosition", "Order_ClearPositionDetailFieldList",
                                                "Order_StartQuery", "Order_ReqQryInvestorPositionDetail",
                                                "Order_StopQuery"};
  return JournalOf(kWanted);
}

class PositionQueryTest : public PositionPageTest {
 protected:
  // Every test here starts with all columns of all three groups chosen, so column counts such as
  // 14 for the detail list are the full default sets.
  void SetUp() override {
    PositionPageTest::SetUp();
    ChooseAllColumns();
  }
  FakeTrader& AttachFake(int counter = kCounterCtp) {
    // Allocated with new because TradeCore takes ownership. The session is marked connected and
    // logged in, and both waits are set to 3000 ms, which is the amount the time-out tests advance
    // the manual clock by.
    auto* trader = new FakeTrader(counter);  // owned by TradeCore
    tradecore::AttachTrader(trader);
    tradecore::SetSessionState(true, true);
    tradecore::SetWaitTimes(3000, 3000);
    return *trader;
  }
  // Reads the check state straight from the page's control, as the user would see it.
  bool Checked(UINT id) { return static_cast<CButton*>(Page().GetDlgItem(id))->GetCheck() == BST_CHECKED; }
};

TEST_F(PositionQueryTest, RadiosRebuildOnlyOnAChangeAndANewPageStartsWithTheLastKind) {
  tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1}));
  ShowPage();
  EXPECT_TRUE(Checked(kSummaryRadio));
  EXPECT_EQ(Rows(), 1);
  // These are added after the page is shown, so only a rebuild can bring them into the list.
  tradecore::AddPosition(MakePosition({"rb2001", '2', 1, 1}));
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '0', 1, 47000}));
  // Pressing the radio that is already checked must not rebuild, so the summary still shows the
  // one row it was built with.
  Press(kSummaryRadio);
  EXPECT_EQ(Rows(), 1) << "the shown radio rebuilt the list";
  Press(kDetailRadio);
  EXPECT_EQ(Widths().size(), 14u);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "t1");
  // A new page takes the kind last chosen, so it opens on the detail list with its 14 columns.
  ClosePage();
  ShowPage();
  EXPECT_TRUE(Checked(kDetailRadio));
  EXPECT_FALSE(Checked(kSummaryRadio));
  EXPECT_EQ(Widths().size(), 14u) << "the new page shows the detail list";
  // Switching back rebuilds the list, which now shows both positions, and the choice is saved as
  // the last kind.
  Press(kSummaryRadio);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(CPositionInfoDlg::LastListKind(), PLK_SUMMARY);
}

struct QueryCase {
  const char* name;
  int kind;
  int counter;
  bool connected;
  std::vector<std::string> calls;
};

class PositionQueryButtonTest : public PositionQueryTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(PositionQueryButtonTest, TheQueryButtonAsksWhatTheListNeeds) {
  const QueryCase& c = GetParam();
  // The fake's counter type decides which list kinds the press queries at all.
  AttachFake(c.counter);
  tradecore::SetSessionState(c.connected, c.connected);
  CPositionInfoDlg::SetLastListKind(c.kind);
  ShowPage();
  // The journal is cleared after ShowPage so that only the calls made by the press are compared.
  tradecore::ClearCallJournal();
  Press(kQueryButton);
  EXPECT_EQ(QueryCalls(), c.calls);
}

// When offline, the press stops after Order_IsConnect. A summary query, and a combination query on
// the CTP counter, sends the position request. A detail query on CTP clears the held details and
// wraps the detail request in StartQuery and StopQuery. The remaining detail and combination cases
// pass all three checks and send nothing.
const std::vector<std::string> kRefusedOffline = {"Order_IsQuerying", "Order_IsConnect"};
const std::vector<std::string> kPositionQuery = {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin",
                                                 "Order_SendReqQryInvestorPosition"};
const std::vector<std::string> kDetailQuery = {"Order_IsQuerying",   "Order_IsConnect",
                                               "Order_IsLogin",      "Order_ClearPositionDetailFieldList",
                                               "Order_StartQuery",   "Order_ReqQryInvestorPositionDetail",
                                               "Order_StopQuery"};
const std::vector<std::string> kNothingSent = {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin"};

// Each case gives the list kind, the counter and whether the session is up. The case name becomes
// the test's suffix.
const QueryCase kQueries[] = {
    {"SummaryCtp", PLK_SUMMARY, kCounterCtp, true, kPositionQuery},
    {"SummaryMa", PLK_SUMMARY, kCounterJz, true, kPositionQuery},
    {"SummaryOffline", PLK_SUMMARY, kCounterCtp, false, kRefusedOffline},
    {"DetailCtp", PLK_DETAIL, kCounterCtp, true, kDetailQuery},
    {"DetailMa", PLK_DETAIL, kCounterJz, true, kNothingSent},
    {"DetailMaStock", PLK_DETAIL, kCounterJzStk, true, kNothingSent},
    {"DetailOffline", PLK_DETAIL, kCounterCtp, false, kRefusedOffline},
    {"CombinationCtp", PLK_COMBINATION, kCounterCtp, true, kPositionQuery},
    {"CombinationMa", PLK_COMBINATION, kCounterJz, true, kNothingSent},
};

INSTANTIATE_TEST_SUITE_P(Lists, PositionQueryButtonTest, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionQueryTest, AQueryInProgressIsToldAndNothingSent) {
  AttachFake();
  ShowPage();
  // Marks a query as running, so the press is stopped at its first check.
  Order_StartQuery();
  testing_support::ModalScript script;
  // The scripted reply closes the information box that the press opens.
  script.AnswerMessageBox(IDOK);
  tradecore::ClearCallJournal();
  Press(kQueryButton);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "一个查询操作未完成, 请稍后再试! ");
  EXPECT_EQ(script.Shown()[0].caption, "提示信息");
  EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(QueryCalls(), std::vector<std::string>{"Order_IsQuerying"});
  // Ends the query started above, so TradeCore is not left marked as querying for the tear down.
  Order_StopQuery();
}

TEST_F(PositionQueryTest, DetailQueryOutcomes) {
  FakeTrader& trader = AttachFake();
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '0', 1, 47000}));
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  ASSERT_EQ(Rows(), 1);
  testing_support::ModalScript script;
  // TradeCore's held opening trades, which price the summary's average too.
  const auto heldTrades = [] {
    std::vector<OpenClosePositionDetailField> held;
    Order_GetOpenClosePositionDetailFieldList(held);
    std::vector<std::string> ids;
    for (const auto& detail : held) ids.emplace_back(detail.TradeID);
    return ids;
  };

  // Refused by TradeCore: the error box, the query ended, the list as it was.
  trader.requestResults["ReqQryInvestorPositionDetail"] = -1;
  // Each AnswerMessageBox queues one reply. Shown() keeps every box seen since the script was
  // made, so later boxes are read at indexes 1 and up.
  script.AnswerMessageBox(IDOK);
  tradecore::ClearCallJournal();
  Press(kQueryButton);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "查询持仓明细失败! \r\n调用查询接口失败! ");
  EXPECT_EQ(script.Shown()[0].caption, "错误提示");
  EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(QueryCalls().back(), "Order_StopQuery");
  EXPECT_EQ(Order_IsQuerying(), 0);
  EXPECT_EQ(Cell(0, 0), "t1");
  EXPECT_EQ(heldTrades(), std::vector<std::string>{"t1"}) << "a failed query emptied what was known";

  // No answer within the wait: the time-out box on the manual clock.
  trader.requestResults.clear();
  // The fake now leaves queries unanswered, so the press blocks in its wait and the clock has to
  // be moved from another thread.
  trader.answerQueries = false;
  script.AnswerMessageBox(IDOK);
  std::thread counter([this] {
    // Waits until the page's query is blocked on the clock, then moves the clock by exactly the
    // 3000 ms wait set in AttachFake.
    clock_.AwaitWaiters(1);
    clock_.Advance(3000);
  });
  Press(kQueryButton);
  // Joined after the press returns, so the thread never outlives the test.
  counter.join();
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[1].text, "查询持仓明细失败! \r\n等待查询应答超时! ");
  EXPECT_EQ(Order_IsQuerying(), 0);
  EXPECT_EQ(heldTrades(), std::vector<std::string>{"t1"}) << "a query that timed out emptied what was known";

  // Answered: the list is rebuilt from what the answer brought.
  trader.answerQueries = true;
  trader.positionDetails = {MakeDetail({"t9", "rb2001", '1', 2, 3600})};
  tradecore::ClearCallJournal();
  Press(kQueryButton);
  EXPECT_EQ(QueryCalls(), kDetailQuery);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "t9");
  // Still two boxes, because an answered query shows none.
  EXPECT_EQ(script.Shown().size(), 2u);
}

TEST_F(PositionQueryTest, ASummaryQueryChangesTheListOnlyWhenTheAnswerComes) {
  FakeTrader& trader = AttachFake();
  ShowPage();
  // Set after ShowPage, so only the query's answer can bring this position into the list.
  trader.positions = {MakePosition({"cu1912", '2', 2, 2})};
  Press(kQueryButton);
  // Drain delivers the queued answer, and the pump runs the notice it posts to the page. Column 3
  // then shows the 2 lots.
  trader.Drain();
  testing_support::PumpUntilIdle();
  ASSERT_EQ(Rows(), 1) << "the position notice did not rebuild the list";
  EXPECT_EQ(Cell(0, 3), "2");
}

// The detail list after an answered query (2 trades, 10 lots), a query that timed out and that
// query's late answer (and the same under another request id): TradeCore keeps the known list,
// and the page lists each trade once after 汇总 → 明细.
TEST_F(PositionQueryTest, ATimedOutDetailQuerysLateAnswerLeavesTheKnownList) {
  FakeTrader& trader = AttachFake();
  // Two trades of 4 and 6 lots. The first query lists both, and the known totals must stay at 2
  // trades and 4 + 6 = 10 lots.
  trader.positionDetails = {MakeDetail({"t1", "cu1912", '0', 4, 47000}), MakeDetail({"t2", "cu1912", '0', 6, 47100})};
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  Press(kQueryButton);
  ASSERT_EQ(Rows(), 2);
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  // From here on answers are held, so the next query times out on the manual clock.
  trader.holdAnswers = true;
  std::thread counter([this] {
    clock_.AwaitWaiters(1);
    clock_.Advance(3000);
  });
  Press(kQueryButton);
  counter.join();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"查询持仓明细失败! \r\n等待查询应答超时! "});
  // DeliverHeld(0) hands over the timed-out query's answer late. The next call repeats it under
  // request id 9999.
  trader.DeliverHeld(0);        // late
  trader.DeliverHeld(0, 9999);  // and under the id of no query
  trader.Drain();
  testing_support::PumpUntilIdle();
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> details;
  Order_GetPositionDetailFieldList(details);
  long long lots = 0;
  for (const auto& detail : details) lots += detail.Volume;
  EXPECT_EQ(details.size(), 2u);
  EXPECT_EQ(lots, 10);
  // Going summary then detail forces a rebuild, since pressing the checked radio alone does not
  // rebuild. The multiset catches any trade listed twice.
  Press(kSummaryRadio);
  Press(kDetailRadio);
  std::multiset<std::string> trades;
  for (int row = 0; row < Rows(); ++row) trades.insert(Cell(row, 0).str());
  EXPECT_EQ(trades, (std::multiset<std::string>{"t1", "t2"}));
}

// Two presses of 查询 on the summary before the first answer: the first query's answer fills
// nothing, the second's lists each position once, and the volume an order may close is what is
// held.
TEST_F(PositionQueryTest, TwoSummaryQueriesBeforeTheFirstAnswerListEachPositionOnce) {
  FakeTrader& trader = AttachFake();
  // One position of 10 lots, none of them from yesterday.
  trader.positions = {MakePosition({"cu1912", '2', 10, 0})};
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  ShowPage();
  // Both presses are held, so two answers are waiting before either arrives.
  trader.holdAnswers = true;
  Press(kQueryButton);
  Press(kQueryButton);
  ASSERT_EQ(trader.HeldAnswers().size(), 2u);
  // The answers are delivered in order. The first answer, for the superseded query, must fill
  // nothing; the second must list the position once.
  trader.DeliverHeld(0);
  trader.DeliverHeld(1);
  trader.Drain();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 3), "10");
  int pending = -1;
  // The result is ten, not twenty: the closable volume counts the held lots once.
  EXPECT_EQ(Order_GetPositionCloseVol("cu1912", '1', false, false, pending), 10);
  // The second answer delivered again changes nothing.
  trader.DeliverHeld(1);
  trader.Drain();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Order_GetPositionCloseVol("cu1912", '1', false, false, pending), 10);
}

}  // namespace
}  // namespace position_tests
