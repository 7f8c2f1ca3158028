// The synchronous query every page runs: which TradeCore calls it makes, in which order, what it
// shows and how it ends, for each way its callers set it up.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/Sync.h"

namespace {

using tradedesk::SyncQueryEnd;
using tradedesk::SyncQuerySteps;
using Stop = SyncQuerySteps::Stop;

// Drops: the front drops while the answer is awaited; Down: it dropped before the query began;
// AnswersThenDrops: TradeCore takes the query's answer from the trader object, then the front drops
// before the caller looks.
enum class Counter { Busy, Offline, Refuses, Silent, Answers, Drops, Down, AnswersThenDrops };

// One row per way of setting up RunSyncQuery: the steps, how the counter behaves, the end
// expected, and the expected trace of calls and message-box texts, in order.
struct SyncQueryCase {
  const char* name;
  SyncQuerySteps steps;
  Counter counter;
  SyncQueryEnd end;
  std::vector<std::string> trace;  // TradeCore's calls and the caller's steps, in order
  std::vector<std::string> boxes;
  bool windowless = false;  // run with no window to own its boxes
};

// A failing case names itself, not its bytes.
void PrintTo(const SyncQueryCase& c, std::ostream* out) { *out << c.name; }

// Starts from the defaults plus needSession and both failure texts, then lets the case change
// them; the case lambdas capture nothing, so they convert to this function pointer.
SyncQuerySteps Steps(void (*adjust)(SyncQuerySteps&)) {
  SyncQuerySteps steps;
  steps.needSession = true;
  steps.failedCallText = "查询失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询失败! \r\n等待查询应答超时! ";
  adjust(steps);
  return steps;
}

// None of the cases using kBusyBox or kDroppedBox sets a busy or dropped text in its steps, so
// RunSyncQuery supplies these two texts itself.
const std::vector<std::string> kBusyBox = {"一个查询操作未完成, 请稍后再试! "};
const std::vector<std::string> kFailedBox = {"查询失败! \r\n调用查询接口失败! "};
const std::vector<std::string> kTimedOutBox = {"查询失败! \r\n等待查询应答超时! "};
const std::vector<std::string> kDroppedBox = {"与交易服务器的连接已断开! \r\n未收到应答。"};

const SyncQueryCase kCases[] = {
    {"BusyIsToldAndNothingStarts", Steps([](SyncQuerySteps&) {}), Counter::Busy, SyncQueryEnd::Busy,
     {"Order_IsQuerying"}, kBusyBox},
    {"TheCallersOwnBusyBox", Steps([](SyncQuerySteps& s) {
       // A caller's own busyText replaces the default one in the box.
       s.busyText = "前一个查询操作未完成，请稍后再试！";
       s.busyCaption = "信息提示";
     }),
     Counter::Busy, SyncQueryEnd::Busy, {"Order_IsQuerying"}, {"前一个查询操作未完成，请稍后再试！"}},
    {"OfflineEndsSilently", Steps([](SyncQuerySteps&) {}), Counter::Offline, SyncQueryEnd::NoSession,
     {"Order_IsQuerying", "Order_IsConnect"}, {}},
    {"ARefusedRequestStopsAfterItsBox", Steps([](SyncQuerySteps&) {}), Counter::Refuses, SyncQueryEnd::CallFailed,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "Order_StopQuery"},
     kFailedBox},
    {"ATimeOutReadsNothing", Steps([](SyncQuerySteps&) {}), Counter::Silent, SyncQueryEnd::TimedOut,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "Order_StopQuery"},
     kTimedOutBox},
    {"AnAnswerIsReadBeforeTheStop", Steps([](SyncQuerySteps&) {}), Counter::Answers, SyncQueryEnd::Answered,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "read",
      "Order_StopQuery"},
     {}},
    {"TodayPairStoppedBeforeTheRead", Steps([](SyncQuerySteps& s) {
       // With testBusy and needSession off, the trace has no Order_IsQuerying, Order_IsConnect or
       // Order_IsLogin; today uses the today pair, and BeforeRead puts the stop before the read.
       s.testBusy = false;
       s.needSession = false;
       s.today = true;
       s.stop = Stop::BeforeRead;
     }),
     Counter::Answers, SyncQueryEnd::Answered,
     {"Order_StartTodayQuery", "clear", "request", "Order_StopTodayQuery", "read"}, {}},
    {"TodayPairOnATimeOut", Steps([](SyncQuerySteps& s) { s.today = true; }), Counter::Silent, SyncQueryEnd::TimedOut,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartTodayQuery", "clear", "request",
      "Order_StopTodayQuery"},
     kTimedOutBox},
    {"StoppedBeforeTheWaitAndReadAfterATimeOut", Steps([](SyncQuerySteps& s) {
       // With the stop before the wait, the read after the stop happens only because
       // readAfterTimeout is set, even though the query timed out.
       s.stop = Stop::BeforeWait;
       s.readAfterTimeout = true;
     }),
     Counter::Silent, SyncQueryEnd::TimedOut,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request",
      "Order_StopQuery", "read"},
     kTimedOutBox},
    {"QuietFailuresShowNoBox", Steps([](SyncQuerySteps& s) {
       // Null texts keep the CallFailed end but show no box.
       s.failedCallText = nullptr;
       s.timedOutText = nullptr;
     }),
     Counter::Refuses, SyncQueryEnd::CallFailed,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "Order_StopQuery"},
     {}},
    {"ADropIsToldInsteadOfATimeOutAndReadsNothing", Steps([](SyncQuerySteps&) {}), Counter::Drops,
     SyncQueryEnd::Dropped,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "Order_StopQuery"},
     kDroppedBox},
    {"AnAnswerThatCameCountsWhateverDropFollows", Steps([](SyncQuerySteps&) {}), Counter::AnswersThenDrops,
     SyncQueryEnd::Answered,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "read",
      "Order_StopQuery"},
     {}},
    {"AWaitBegunWhileTheFrontIsDownEndsAtOnce", Steps([](SyncQuerySteps& s) { s.needSession = false; }),
     Counter::Down, SyncQueryEnd::Dropped,
     {"Order_IsQuerying", "Order_StartQuery", "clear", "request", "Order_StopQuery"}, kDroppedBox},
    {"ADropIsReadAfterWhenAskedAndQuietWithoutATimeOutText", Steps([](SyncQuerySteps& s) {
       // With timedOutText null, a drop shows no box either, so the drop box is only shown when
       // timedOutText is set.
       s.timedOutText = nullptr;
       s.stop = Stop::BeforeRead;
       s.readAfterTimeout = true;
     }),
     Counter::Drops, SyncQueryEnd::Dropped,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request",
      "Order_StopQuery", "read"},
     {}},
    {"AnAnswerAwaitedOutsideASession", Steps([](SyncQuerySteps& s) {
       // With openSession off as well, no start or stop pair is made, leaving only clear, request
       // and read in the trace.
       s.testBusy = false;
       s.needSession = false;
       s.openSession = false;
     }),
     Counter::Answers, SyncQueryEnd::Answered, {"clear", "request", "read"}, {}},
    {"AWindowlessQueryIsBusySilently", Steps([](SyncQuerySteps&) {}), Counter::Busy, SyncQueryEnd::Busy,
     {"Order_IsQuerying"}, {}, true},
    {"AWindowlessQueryTimesOutSilently", Steps([](SyncQuerySteps&) {}), Counter::Silent, SyncQueryEnd::TimedOut,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "Order_StopQuery"},
     {}, true},
    {"AWindowlessQueryIsQuietAboutADrop", Steps([](SyncQuerySteps&) {}), Counter::Drops, SyncQueryEnd::Dropped,
     {"Order_IsQuerying", "Order_IsConnect", "Order_IsLogin", "Order_StartQuery", "clear", "request", "Order_StopQuery"},
     {}, true},
};

class SyncQueryTest : public TradeCoreTest, public ::testing::WithParamInterface<SyncQueryCase> {
 protected:
  // TradeCore's calls since the last look, then the caller's own step.
  void Note(const std::string& step) {
    // Only these TradeCore calls go into the trace; every other journal entry is ignored, so the
    // expected traces name only the session checks and the query pairs.
    static const std::set<std::string> kWanted = {"Order_IsQuerying",      "Order_IsConnect",     "Order_IsLogin",
                                                  "Order_StartQuery",      "Order_StopQuery",     "Order_StartTodayQuery",
                                                  "Order_StopTodayQuery"};
    for (const std::string& call : JournalOf(kWanted)) trace.push_back(call);
    // Clearing after each look records each call once, placed before the step that followed it.
    tradecore::ClearCallJournal();
    if (!step.empty()) trace.push_back(step);
  }

  std::vector<std::string> trace;
};

TEST_P(SyncQueryTest, CallsBoxesAndEnd) {
  const SyncQueryCase& c = GetParam();
  // The owner window for the message boxes in every case that is not windowless.
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED, CRect(0, 0, 200, 100), nullptr, 0));
  // The trader object that tells TradeCore of a drop, as the vendor library does: on its thread.
  auto* trader = new FakeTrader();  // owned by TradeCore
  tradecore::AttachTrader(trader);
  const auto dropFront = [trader] {
    trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
    trader->Drain();
  };
  // For Down, the front drops before any session state is set, so the query starts with the front
  // already down.
  if (c.counter == Counter::Down) dropFront();
  // Only Offline is both disconnected and logged out; every other case starts with a connected,
  // logged-in session.
  tradecore::SetSessionState(c.counter != Counter::Offline, c.counter != Counter::Offline);
  // Zero waits make a silent counter time out at once, so no clock has to be moved.
  tradecore::SetWaitTimes(0, 0);
  // A query started here makes Order_IsQuerying report busy when RunSyncQuery checks it.
  if (c.counter == Counter::Busy) Order_StartQuery();
  testing_support::ModalScript script;
  // One OK answer is queued for each expected box, and the texts shown are compared at the end.
  for (std::size_t i = 0; i < c.boxes.size(); ++i) script.AnswerMessageBox(IDOK);
  // Clearing drops the set-up calls above, so the trace begins with RunSyncQuery's first call.
  tradecore::ClearCallJournal();

  const auto request = [&] {
    Note("request");
    // For Answers, TradeCore's sync event is set inside the request, so the wait that follows ends
    // as answered straight away.
    if (c.counter == Counter::Answers) SetEvent(Order_GetSyncEvent());
    if (c.counter == Counter::Drops) dropFront();
    if (c.counter == Counter::AnswersThenDrops) {
      const CThostFtdcQryOrderFieldEx query{};
      // For AnswersThenDrops, a real order query goes through TradeCore so that an answer arrives
      // before the drop, and the end must still be Answered.
      const int sent = Order_ReqQryOrder(&query);  // the trader object answers it on its thread
      dropFront();                                 // after the answer
      return sent;
    }
    // A return of -1 makes RunSyncQuery treat the call as refused; 0 means the call was accepted.
    return c.counter == Counter::Refuses ? -1 : 0;
  };
  const auto clear = [&] { Note("clear"); };
  const auto read = [&] { Note("read"); };
  // The windowless overload has no owner for boxes, so those cases expect no boxes.
  const SyncQueryEnd end = c.windowless ? tradedesk::RunSyncQuery(c.steps, request, clear, read)
                                        : tradedesk::RunSyncQuery(owner, c.steps, request, clear, read);
  // Picks up calls made after the last step, e.g. Order_StopQuery after the read in
  // AnAnswerIsReadBeforeTheStop.
  Note("");

  EXPECT_EQ(end, c.end);
  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(script.MessageBoxTexts(), c.boxes);
  // In a busy case RunSyncQuery started nothing; the query still running is the one started during
  // set-up.
  if (c.counter != Counter::Busy) {
    EXPECT_EQ(Order_IsQuerying(), 0) << "every started query stops";
  }
  // Ends the query a busy case started during set-up, so it does not carry over into the next
  // case.
  Order_StopQuery();
  owner.DestroyWindow();
}

// Names each instance after its case, e.g.
// Steps/SyncQueryTest.CallsBoxesAndEnd/OfflineEndsSilently, so the name shows up in failures and
// filters.
INSTANTIATE_TEST_SUITE_P(Steps, SyncQueryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
