// The synchronous query protocol as the dialogs run it against TradeCore.
#include <future>

#include "TestSupport/FakeTrader.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "Afx/AfxUi.h"
#include "Afx/CWnd.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

enum class Outcome { Refused, RequestFailed, TimedOut, Answered };

// One position query the way every query dialog makes it.
Outcome QueryPositions() {
  if (Order_IsQuerying()) return Outcome::Refused;
  Order_StartQuery();
  Outcome outcome = Outcome::Answered;
  if (Order_SendReqQryInvestorPosition() != 0) {
    outcome = Outcome::RequestFailed;
  } else if (WaitForSingleObject(Order_GetSyncEvent(), Order_GetSyncWaitTime()) != WAIT_OBJECT_0) {
    outcome = Outcome::TimedOut;
  }
  Order_StopQuery();
  return outcome;
}

int CountOf(const std::vector<std::string>& journal, const std::string& name) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), name));
}

CThostFtdcInvestorPositionFieldEx Position(const char* instrument, int volume) {
  CThostFtdcInvestorPositionFieldEx position{};
  std::snprintf(position.InstrumentID, sizeof position.InstrumentID, "%s", instrument);
  position.PosiDirection = '2';
  position.Position = volume;
  return position;
}

class SyncQueryTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    tradecore::SetSessionState(true, true);
    tradecore::SetWaitTimes(3000, 3000);
    Order_iAddClientOrderWnd(windows.Make(), nullptr);
  }

  // Runs a query on another thread, as the UI thread would, while the test plays the counter.
  std::future<Outcome> QueryInBackground() { return std::async(std::launch::async, QueryPositions); }

  testing_support::ManualClock clock;
  FakeTrader* trader = nullptr;  // owned by TradeCore
};

// Queries in a row, whoever asks (a view's chain, the positions follower after a trade), go out a
// second apart: none meets the counter's flow limit, and each is answered.
TEST_F(SyncQueryTest, QueriesInARowKeepTheCountersPace) {
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.TradeID, "1");
  trader->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  trader->Drain();
  windows.FreeAll();  // the positions follower's query went out
  const ULONGLONG start = GetTickCount64();
  for (int query = 1; query <= 3; ++query) {
    EXPECT_EQ(QueryPositions(), Outcome::Answered) << "query " << query;
    EXPECT_EQ(GetTickCount64() - start, 1000u * query) << "query " << query;
  }
  EXPECT_EQ(CountOf(trader->requests, "ReqQryInvestorPosition"), 4);
}

// While a query waits for its turn on the UI thread, the thread's timers go on, and a query one of
// them sends takes the next turn and waits for it; the first goes a pace after it, neither refused.
// A window's own timer waits until the query is out (run inside the wait, a view's timer meets the
// view's own query).
int g_nestedResult = 1;
void SendFundsQueryFromATimer(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  CThostFtdcQryTradingAccountFieldEx funds{};
  g_nestedResult = Order_ReqQryTradingAccount(&funds);
}
ULONGLONG g_windowTimerRanAt = 0;
void NoteWindowTimer(HWND window, UINT, UINT_PTR timer, DWORD) {
  KillTimer(window, timer);
  g_windowTimerRanAt = GetTickCount64();
}

TEST_F(SyncQueryTest, AQueryWaitingItsTurnRunsTheThreadsTimersAndTheirQueriesAndHoldsTheWindows) {
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.TradeID, "1");
  trader->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  trader->Drain();
  windows.FreeAll();  // the positions follower's query went out: the next turn is a second on
  const ULONGLONG start = GetTickCount64();
  g_nestedResult = 1;
  g_windowTimerRanAt = 0;
  SetTimer(nullptr, 0, 300, &SendFundsQueryFromATimer);
  const HWND view = windows.Make();
  ASSERT_NE(SetTimer(view, 1, 300, &NoteWindowTimer), 0u);
  EXPECT_EQ(QueryPositions(), Outcome::Answered);
  EXPECT_EQ(GetTickCount64() - start, 3000u) << "a pace after the timer's query, which went at the turn after";
  EXPECT_EQ(g_nestedResult, 0) << "the thread's timer did not run while the query waited, or its query failed";
  EXPECT_EQ(g_windowTimerRanAt, 0u) << "the window's timer ran inside the query";
  afx::PumpUntilIdle();
  EXPECT_EQ(g_windowTimerRanAt, start + 3000) << "the window's timer, held to the query's end";
  EXPECT_EQ(CountOf(trader->requests, "ReqQryTradingAccount"), 1);
  EXPECT_EQ(CountOf(trader->requests, "ReqQryInvestorPosition"), 2);
  EXPECT_EQ(trader->PacedOut(), 0);
}

// A query session opened and ended inside another (from a message run while that one waits its
// turn) leaves the outer one open, and the inner answer does not end the outer request's wait.
TEST_F(SyncQueryTest, AQuerySessionInsideAnotherLeavesItWaitingForItsOwnAnswer) {
  Order_StartQuery();  // the outer query, its request not sent yet
  Order_StartQuery();
  CThostFtdcQryTradingAccountFieldEx funds{};
  ASSERT_EQ(Order_ReqQryTradingAccount(&funds), 0);
  trader->Drain();
  EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), WAIT_OBJECT_0) << "the inner query's answer";
  Order_StopQuery();
  EXPECT_EQ(Order_IsQuerying(), 1) << "the inner session's end ended the outer one";

  trader->answerQueries = false;
  ASSERT_EQ(Order_SendReqQryInvestorPosition(), 0);
  EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), WAIT_TIMEOUT) << "the inner answer ended the outer wait";
  const int request = Order_iGetRequestID(false);
  trader->Deliver([request](CThostFtdcTraderSpiEx& spi) { spi.OnRspQryInvestorPosition(nullptr, nullptr, request, true); });
  trader->Drain();
  EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), WAIT_OBJECT_0);
  Order_StopQuery();
  EXPECT_EQ(Order_IsQuerying(), 0);
}

TEST_F(SyncQueryTest, AnAnswerFillsTheListAndTellsTheWindows) {
  CWnd positionPage;  // a page that asked for position news
  positionPage.m_hWnd = windows.Make();
  ASSERT_EQ(Order_RegisterPositionWnd(&positionPage), 1);
  trader->positions = {Position("cu2001", 3), Position("al2002", 1)};
  EXPECT_EQ(QueryPositions(), Outcome::Answered);

  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_STREQ(positions[0].InstrumentID, "cu2001");
  EXPECT_EQ(positions[1].Position, 1);
  const auto messages = windows.Take(3);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].number, WM_POSITIONFINISHED);
  EXPECT_EQ(messages[1].window, positionPage.m_hWnd);
  EXPECT_EQ(messages[1].number, RegisterWindowMessageA("MSG_POSITIONINFO_UPDATE_"));
  // Positions came: their used margins changed.
  EXPECT_EQ(messages[2].window, positionPage.m_hWnd);
  EXPECT_EQ(messages[2].number, RegisterWindowMessageA("MSG_POSTUSEMARGINCHANGE_"));
  EXPECT_EQ(Order_IsQuerying(), 0);

  ASSERT_EQ(Order_UnRegisterPositionWnd(&positionPage), 1);
  EXPECT_EQ(QueryPositions(), Outcome::Answered);
  const auto later = windows.Take(1);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].number, WM_POSITIONFINISHED) << "a page that left still got position news";
}

TEST_F(SyncQueryTest, ASecondQueryIsRefusedWhileOneIsOpen) {
  Order_StartQuery();
  EXPECT_EQ(QueryPositions(), Outcome::Refused);
  EXPECT_EQ(CountOf(trader->requests, "ReqQryInvestorPosition"), 0);
  Order_StopQuery();
  EXPECT_EQ(QueryPositions(), Outcome::Answered);
}

TEST_F(SyncQueryTest, AFailedRequestEndsTheSession) {
  trader->requestResults["ReqQryInvestorPosition"] = -13;
  EXPECT_EQ(QueryPositions(), Outcome::RequestFailed);
  EXPECT_EQ(Order_IsQuerying(), 0);

  tradecore::AttachTrader(nullptr);  // no trader object at all
  trader = nullptr;
  EXPECT_EQ(QueryPositions(), Outcome::RequestFailed);
  EXPECT_EQ(Order_IsQuerying(), 0);
}

TEST_F(SyncQueryTest, NoAnswerTimesOutOnTheClock) {
  trader->answerQueries = false;
  auto outcome = QueryInBackground();
  clock.AwaitWaiters(1);
  EXPECT_EQ(Order_IsQuerying(), 1);
  clock.Advance(Order_GetSyncWaitTime());
  EXPECT_EQ(outcome.get(), Outcome::TimedOut);
  EXPECT_EQ(Order_IsQuerying(), 0);
}

TEST_F(SyncQueryTest, ALateAnswerDoesNotEndTheNextQuery) {
  trader->answerQueries = false;
  auto first = QueryInBackground();
  clock.AwaitWaiters(1);
  clock.Advance(Order_GetSyncWaitTime());
  ASSERT_EQ(first.get(), Outcome::TimedOut);
  const int lateRequest = Order_iGetRequestID(false);

  auto second = QueryInBackground();
  clock.AwaitWaiters(1);
  // The answer to the first request arrives now; the second query still waits for its own.
  trader->Deliver([lateRequest](CThostFtdcTraderSpiEx& spi) {
    spi.OnRspQryInvestorPosition(nullptr, nullptr, lateRequest, true);
  });
  trader->Drain();
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  const int secondRequest = Order_iGetRequestID(false);
  trader->Deliver([secondRequest](CThostFtdcTraderSpiEx& spi) {
    spi.OnRspQryInvestorPosition(nullptr, nullptr, secondRequest, true);
  });
  EXPECT_EQ(second.get(), Outcome::Answered);
}

// An answer under request id 0 (KsBridge tells its account answers so), a negative one or another
// request's ends no wait, whether it comes as the query starts, before its request is noted, or
// while it waits; the query's own answer does.
TEST_F(SyncQueryTest, OnlyTheQuerysOwnAnswerEndsItsWait) {
  trader->answerQueries = false;
  for (const bool beforeTheRequest : {true, false}) {
    SCOPED_TRACE(beforeTheRequest ? "before the request is noted" : "while it waits");
    const int next = Order_iGetRequestID(false) + 1;
    const auto answerUnder = [&](int requestId) {
      trader->Deliver([requestId](CThostFtdcTraderSpiEx& spi) {
        spi.OnRspQryInvestorPosition(nullptr, nullptr, requestId, true);
      });
      trader->Drain();
    };
    Order_StartQuery();
    if (beforeTheRequest) {
      for (const int requestId : {0, -1, next + 5}) answerUnder(requestId);
    }
    ASSERT_EQ(Order_SendReqQryInvestorPosition(), 0);
    ASSERT_EQ(Order_iGetRequestID(false), next);
    if (!beforeTheRequest) {
      for (const int requestId : {0, -1, next + 5}) answerUnder(requestId);
    }
    EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "ended by another answer";
    answerUnder(next);
    EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "its own answer";
    Order_StopQuery();
  }
}

// An answer that came counts whatever drop follows it before the caller looks; a drop before the
// answer ends the wait as dropped.
TEST_F(SyncQueryTest, AnAnswerThatCameCountsWhateverDropFollows) {
  for (const bool answerFirst : {true, false}) {
    SCOPED_TRACE(answerFirst ? "answer, then drop" : "drop, no answer");
    trader->answerQueries = answerFirst;
    Order_StartQuery();
    ASSERT_EQ(Order_SendReqQryInvestorPosition(), 0);
    trader->Drain();
    trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
    trader->Drain();
    EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(Order_IsSyncWaitDropped(), answerFirst ? 0 : 1);
    Order_StopQuery();
    trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontConnected(); });
    trader->Drain();
  }
}

TEST_F(SyncQueryTest, EveryStartIsPairedWithAStop) {
  trader->positions = {Position("cu2001", 1)};
  Order_StartQuery();
  QueryPositions();  // refused: starts nothing
  Order_StopQuery();
  QueryPositions();
  trader->requestResults["ReqQryInvestorPosition"] = -1;
  QueryPositions();
  const auto journal = tradecore::CallJournal();
  EXPECT_EQ(CountOf(journal, "Order_StartQuery"), 3);
  EXPECT_EQ(CountOf(journal, "Order_StopQuery"), 3);
  EXPECT_EQ(Order_IsQuerying(), 0);
}

TEST_F(SyncQueryTest, TodayQueriesHoldTheSessionToo) {
  Order_StartTodayQuery();
  EXPECT_EQ(QueryPositions(), Outcome::Refused);
  Order_StopTodayQuery();
  EXPECT_EQ(Order_IsQuerying(), 0);
}

}  // namespace
