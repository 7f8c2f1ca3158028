// The ma client API stand-in: where and when callbacks run, the answer shapes, the control face
// and the simulated counter's order flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"

namespace {

using fixed_text::SetText;
using fixed_text::Text;
using namespace macli;

// One callback as a recorder saw it. Fields the callback does not carry keep their defaults, so
// tests compare single fields rather than whole events.
struct Event {
  explicit Event(std::string eventName = {}) : name(std::move(eventName)) {}
  std::string name;
  // Stamped by Add with the id of the thread that ran the callback, so tests can tell
  // library-thread delivery from delivery on the test thread.
  std::thread::id thread;
  int msgCode = 0;
  std::string msgText;
  bool hasRecord = false;
  int rows = 0;  // list answers: the list's length
  // number and index come from record-by-record callbacks; ListEvent leaves both at 0 for list
  // answers, whose size goes to rows instead.
  int number = 0;
  int index = 0;
  std::string orderId;
  int orderBsn = 0;
  long long quantity = 0;
  std::vector<std::string> told;  // order queries: "id status matched withdrawn" of each row
};

// Records every callback of the option API with the thread it ran on.
class OptRecorder : public CCliOptTradeSpi {
 public:
  // Returns a copy taken under the lock, so a test can walk it while the library thread keeps
  // appending.
  std::vector<Event> Events() const {
    win32::MutexLock lock(mutex_);
    return events_;
  }
  // Filters one snapshot by name and keeps delivery order, so element 0 is the first such callback
  // delivered.
  std::vector<Event> EventsOf(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& event : Events()) {
      if (event.name == name) found.push_back(event);
    }
    return found;
  }
  int orderResult = 0;  // what OnRspOrder returns

  int OnConnected() override { return Add(Event("OnConnected")); }
  int OnDisconnected(int, const char*) override { return Add(Event("OnDisconnected")); }
  // A login answer is a list; only its length is kept (3, or 0 for an empty list, in the shape
  // test).
  int OnRspUserLogin(CFirstSetField* header, CRecordList<CRspOptUserLoginField>& rows, LONGLONG) override {
    return Add(ListEvent("OnRspUserLogin", header, rows.size()));
  }
  // Recorded even when answer is null; hasRecord then stays false and orderId, orderBsn and
  // quantity keep their defaults.
  int OnRspOrder(CFirstSetField* header, CRspOptOrderField* answer, LONGLONG, int number, int index) override {
    Event event = RecordEvent("OnRspOrder", header, answer != nullptr, number, index);
    if (answer) {
      event.orderId = Text(answer->szOrderId);
      event.orderBsn = answer->iOrderBsn;
      event.quantity = answer->llOrderQty;
    }
    Add(event);
    // Returns orderResult instead of Add's 0, so a test can check that the control's journal keeps
    // what the callback returned (7 in the shape test).
    return orderResult;
  }
  int OnRspCancelOrder(CFirstSetField* header, CRspOptCancelOrderField* answer, LONGLONG, int number,
                       int index) override {
    Event event = RecordEvent("OnRspCancelOrder", header, answer != nullptr, number, index);
    if (answer) event.orderId = Text(answer->szOrderId);
    return Add(event);
  }
  // quantity here is the matched quantity of the push, not the order's quantity; a null push still
  // records an event with hasRecord false.
  int OnRtnOrderFill(CRtnOptOrderFillField* fill) override {
    Event event("OnRtnOrderFill");
    event.hasRecord = fill != nullptr;
    if (fill) {
      event.orderId = Text(fill->szOrderId);
      event.orderBsn = fill->iOrderBsn;
      event.quantity = fill->llMatchedQty;
    }
    return Add(event);
  }
  // Each row becomes "id status matched withdrawn"; for example, order 1 with status '4', 1
  // matched and 0 withdrawn gives "1 4 1 0".
  int OnRspQryCurrDayOrder(CFirstSetField* header, CRecordList<CRspOptCurrDayOrderField>& rows, LONGLONG) override {
    Event event = ListEvent("OnRspQryCurrDayOrder", header, rows.size());
    for (const CRspOptCurrDayOrderField& row : rows) {
      event.told.push_back(std::string(Text(row.szOrderId)) + " " + row.chOrderStatus + " " +
                           std::to_string(row.llMatchedQty) + " " + std::to_string(row.llWithdrawnQty));
    }
    return Add(event);
  }
  int OnRspQrySettList(CFirstSetField* header, CRspOptSettListField* row, LONGLONG, int number, int index) override {
    return Add(RecordEvent("OnRspQrySettList", header, row != nullptr, number, index));
  }
  int OnRspChangePwd(CFirstSetField* header, CRspOptChangePwdField* answer, LONGLONG, int number,
                     int index) override {
    return Add(RecordEvent("OnRspChangePwd", header, answer != nullptr, number, index));
  }

 private:
  // List answers carry no single record, so hasRecord is false and number and index are 0; rows
  // holds the list size, narrowed to int.
  static Event ListEvent(const char* name, CFirstSetField* header, std::size_t rows) {
    Event event = RecordEvent(name, header, false, 0, 0);
    event.rows = static_cast<int>(rows);
    return event;
  }
  // With a null header, msgCode stays 0 and msgText stays empty, the same as a success header, so
  // only hasRecord tells a null answer apart.
  static Event RecordEvent(const char* name, CFirstSetField* header, bool hasRecord, int number, int index) {
    Event event(name);
    if (header) {
      event.msgCode = header->iMsgCode;
      event.msgText = Text(header->szMsgText);
    }
    event.hasRecord = hasRecord;
    event.number = number;
    event.index = index;
    return event;
  }
  // The thread id is taken before locking, on the calling thread. The 0 returned serves as the
  // callback result for most overrides.
  int Add(Event event) {
    event.thread = std::this_thread::get_id();
    win32::MutexLock lock(mutex_);
    events_.push_back(std::move(event));
    return 0;
  }

  // mutable so that the const Events() can take the lock.
  mutable win32::Mutex mutex_;
  std::vector<Event> events_ GUARDED_BY(mutex_);
};

// OptControl is shared state, so SetUp and TearDown reset it. This keeps journals, set results and
// the simulated counter from carrying over between tests. TearDown exits the API before destroying
// it.
class MaOptionApiTest : public ::testing::Test {
 protected:
  void SetUp() override { ma::OptControl().Reset(); }
  void TearDown() override {
    if (api_) api_->Exit();
    api_.reset();
    ma::OptControl().Reset();
  }

  // The recorder is registered before Init, so even OnConnected is caught. A failing ASSERT here
  // only leaves Start; gtest does not end the calling test.
  void Start() {
    api_ = std::make_unique<CCliOptTradeApi>();
    api_->RegisterSpi(&spi_);
    api_->RegisterServer("127.0.0.1", 9001);
    ASSERT_EQ(api_->Init(), 0);
  }
  // Blocks until the control reports every queued callback delivered. A false return (it gave up)
  // fails the test.
  void Drain() { ASSERT_TRUE(ma::OptControl().WaitUntilDrained()); }

  // "111111" is the password the simulated counter takes in these tests; the refusal test's
  // "wrong" gets a nonzero code. The request id is always 1.
  void LogIn(const char* password = "111111") {
    CReqOptUserLoginField login{};
    SetText(login.szAcctType, "Z");
    SetText(login.szAcctId, "10001");
    SetText(login.szAuthData, password);
    ASSERT_EQ(api_->ReqUserLogin(&login, 1), 0);
  }

  // orderBsn doubles as the request id. The return value only tells whether the request was taken;
  // the outcome arrives later through OnRspOrder.
  int Order(const char* price, long long quantity, int orderBsn, int stkBiz = 400) {
    CReqOptOrderField order{};
    SetText(order.szStkbd, "15");
    SetText(order.szOptNum, "10000001");
    SetText(order.szOrderPrice, price);
    order.llOrderQty = quantity;
    order.iStkBiz = stkBiz;
    order.iStkBizAction = 100;
    order.iOrderBsn = orderBsn;
    return api_->ReqOrder(&order, orderBsn);
  }

  // Every cancel uses request id 99. The order id is the counter's, such as "3" for the third
  // order placed.
  int Cancel(const std::string& orderId) {
    CReqOptCancelOrderField cancel{};
    SetText(cancel.szOrderId, orderId);
    return api_->ReqCancelOrder(&cancel, 99);
  }

  OptRecorder spi_;
  std::unique_ptr<CCliOptTradeApi> api_;
};

// Thread rule: every callback runs on one thread that is not the test's thread, and after Exit
// nothing at all is delivered.
TEST_F(MaOptionApiTest, CallbacksRunOnTheLibraryThreadOnlyAndNoneAfterExit) {
  ma::OptControl().StartSimCounter();
  Start();
  LogIn();
  EXPECT_EQ(Order("0.6", 2, 42), 0);
  Drain();
  const std::vector<Event> events = spi_.Events();
  // Four events is the smallest count if the order crosses and is filled.
  ASSERT_GE(events.size(), 4u);  // connected, login, order answer, fill push
  for (const Event& event : events) {
    EXPECT_NE(event.thread, std::this_thread::get_id()) << event.name;
    EXPECT_EQ(event.thread, events.front().thread) << event.name;
  }

  // Exactly one library thread runs while started, and none after Exit.
  EXPECT_EQ(ma::OptControl().RunningThreads(), 1);
  api_->Exit();
  EXPECT_EQ(ma::OptControl().RunningThreads(), 0);
  // Post's result is not checked here. The unchanged event count afterwards shows that neither
  // this post nor the later order reached the recorder.
  ma::OptControl().Post(&CCliOptTradeSpi::OnConnected);
  EXPECT_EQ(Order("0.6", 1, 43), 0);
  Drain();
  EXPECT_EQ(spi_.Events().size(), events.size());
}

// A result set for the next Init makes it fail with -5. No thread is started, and the journal
// keeps the forced result.
TEST_F(MaOptionApiTest, NothingIsDeliveredBeforeInitAndAFailedInitStartsNoThread) {
  api_ = std::make_unique<CCliOptTradeApi>();
  api_->RegisterSpi(&spi_);
  ma::OptControl().SetNextResult(&CCliOptTradeApi::Init, -5);
  EXPECT_EQ(api_->Init(), -5);
  EXPECT_EQ(ma::OptControl().RunningThreads(), 0);
  EXPECT_EQ(ma::OptControl().CallsOf(&CCliOptTradeApi::Init).at(0).result, -5);
}

TEST_F(MaOptionApiTest, PostedAnswersKeepTheirShapeAndTheJournalKeepsWhatCallbacksReturn) {
  Start();
  spi_.orderResult = 7;
  auto& control = ma::OptControl();
  CRspOptUserLoginField login{};
  CRspOptOrderField order{};
  SetText(order.szOrderId, "77");
  // Posts drive callbacks straight from the test, with no simulated counter: three login rows,
  // then an empty list, then one order answer as record 1 of 2.
  ASSERT_TRUE(control.Post(&CCliOptTradeSpi::OnRspUserLogin, ma::MakeFirstSet(0, ""),
                           CRecordList<CRspOptUserLoginField>{login, login, login}, 5LL));
  ASSERT_TRUE(control.Post(&CCliOptTradeSpi::OnRspUserLogin, ma::MakeFirstSet(0, ""),
                           CRecordList<CRspOptUserLoginField>{}, 6LL));
  ASSERT_TRUE(control.Post(&CCliOptTradeSpi::OnRspOrder, ma::MakeFirstSet(0, ""), order, 8LL, 2, 1));
  // Null header and null record: the recorded event keeps msgCode 0 and hasRecord false.
  ASSERT_TRUE(control.Post(&CCliOptTradeSpi::OnRspOrder, nullptr, nullptr, 9LL, 0, 0));
  Drain();

  const std::vector<Event> logins = spi_.EventsOf("OnRspUserLogin");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[0].rows, 3);
  EXPECT_EQ(logins[1].rows, 0);
  const std::vector<Event> orders = spi_.EventsOf("OnRspOrder");
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].orderId, "77");
  EXPECT_EQ(orders[0].number, 2);
  EXPECT_EQ(orders[0].index, 1);
  EXPECT_FALSE(orders[1].hasRecord);

  // The journal also logs callbacks (marked by callback) along with the value each returned.
  const std::vector<ma::RecordedCall> journal = control.CallsOf(&CCliOptTradeSpi::OnRspOrder);
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_TRUE(journal[0].callback);
  EXPECT_EQ(journal[0].result, 7);
}

TEST_F(MaOptionApiTest, RequestsAreJournalledWithTheirRecordsAndANullRecordIsRefused) {
  Start();
  auto& control = ma::OptControl();
  // A next result applies to one call only: the first query gets -3 and the second gets 0.
  control.SetNextResult(&CCliOptTradeApi::ReqQryCurrDayOrder, -3);
  CReqOptCurrDayOrderField query{};
  SetText(query.szOrderId, "12");
  // 1 << 40 does not fit in 32 bits, so the journal must keep the full 64-bit request id.
  EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 1LL << 40), -3);
  EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 2), 0);
  // A null record is refused with -1 and is still journalled, as checked below.
  EXPECT_EQ(api_->ReqOrder(nullptr, 3), -1);
  EXPECT_EQ(api_->ReqHeartBeat(), 0);

  const auto queries = control.CallsOf(&CCliOptTradeApi::ReqQryCurrDayOrder);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(queries[0].requestId, 1LL << 40);
  EXPECT_EQ(Text(queries[0].GetRecord<CReqOptCurrDayOrderField>().szOrderId), "12");
  EXPECT_EQ(control.CallsOf(&CCliOptTradeApi::ReqOrder).at(0).result, -1);
  // RegisterServer is looked up by name; its host is kept as text and its port among the numbers.
  EXPECT_EQ(control.CallsOf("RegisterServer").at(0).text, "127.0.0.1");
  EXPECT_EQ(control.CallsOf("RegisterServer").at(0).numbers[0], 9001);
}

// A standing result refuses every call of its kind, after those set for the next calls, until ended.
TEST_F(MaOptionApiTest, AStandingResultHoldsUntilEnded) {
  Start();
  auto& control = ma::OptControl();
  CReqOptCurrDayOrderField query{};
  control.SetStandingResultOf("ReqQryCurrDayOrder", -2);
  // Set after the standing result, yet taken first: the first call returns -3, and the standing -2
  // holds from then on.
  control.SetNextResult(&CCliOptTradeApi::ReqQryCurrDayOrder, -3);
  EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 1), -3);
  EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 2), -2);
  EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 3), -2);
  EXPECT_EQ(api_->ReqHeartBeat(), 0) << "another kind";
  // Setting the standing result to 0 ends it; the next call returns 0.
  control.SetStandingResultOf("ReqQryCurrDayOrder", 0);
  EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 4), 0);
}

TEST_F(MaOptionApiTest, OrdersFillWhenCrossedOrOnFillAndWorkingOrdersCancel) {
  // The counter numbers orders "1", "2", "3" in the order they are placed.
  auto sim = ma::OptControl().StartSimCounter();
  Start();
  LogIn();
  ASSERT_EQ(Order("0.6", 2, 42), 0);   // crosses the market price 0.5
  ASSERT_EQ(Order("0.4", 3, 43), 0);   // works
  ASSERT_EQ(Order("0.3", 1, 44), 0);   // works, then is cancelled
  Drain();
  ASSERT_EQ(Cancel("3"), 0);
  Drain();
  // Fill with no quantity fills all that is left, 3 for order "2", as fills[1] shows.
  ASSERT_TRUE(sim->Fill("2"));
  // The cancelled order has nothing left, so Fill refuses it.
  EXPECT_FALSE(sim->Fill("3"));  // cancelled
  Drain();

  const std::vector<Event> answers = spi_.EventsOf("OnRspOrder");
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].orderId, "1");
  EXPECT_EQ(answers[0].orderBsn, 42);
  EXPECT_EQ(answers[1].orderId, "2");
  EXPECT_EQ(answers[1].orderBsn, 43);
  const std::vector<Event> fills = spi_.EventsOf("OnRtnOrderFill");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].orderId, "1");
  EXPECT_EQ(fills[0].quantity, 2);
  EXPECT_EQ(fills[1].orderId, "2");
  EXPECT_EQ(fills[1].orderBsn, 43);
  EXPECT_EQ(fills[1].quantity, 3);
  const std::vector<Event> cancels = spi_.EventsOf("OnRspCancelOrder");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].orderId, "3");
  EXPECT_EQ(cancels[0].msgCode, 0);
}

// A fill of part of an order leaves the rest working ('4'); with an exchange slow to cancel, the
// counter takes the cancel while the order works on, and the exchange carries it out later: the
// rest is withdrawn ('7'). Nothing fills or cancels past what is left.
TEST_F(MaOptionApiTest, APartFillLeavesTheRestWorkingAndASlowExchangeCancelsItLater) {
  ma::SimCounterSettings settings;
  // The counter takes the cancel but leaves the order working until CarryOutCancel is called.
  settings.exchangeCancelsAtOnce = false;
  settings.queryPaceMs = 0;  // the book asked for twice in a row
  auto sim = ma::OptControl().StartSimCounter(settings);
  Start();
  LogIn();
  ASSERT_EQ(Order("0.4", 3, 42), 0);
  Drain();
  // Order "1" holds 3, so filling 4 is refused.
  EXPECT_FALSE(sim->Fill("1", 4)) << "more than it holds";
  // Filling 1 leaves 2 working, which the cancel later withdraws.
  ASSERT_TRUE(sim->Fill("1", 1));
  EXPECT_FALSE(sim->CarryOutCancel("1")) << "no cancel taken yet";
  ASSERT_EQ(Cancel("1"), 0);
  const auto queryOrders = [&] {
    CReqOptCurrDayOrderField query{};
    EXPECT_EQ(api_->ReqQryCurrDayOrder(&query, 7), 0);
    Drain();
    return spi_.EventsOf("OnRspQryCurrDayOrder").back().told;
  };
  // Status '4' with 1 matched and 0 withdrawn: the cancel is taken, but the order still works.
  EXPECT_EQ(queryOrders(), std::vector<std::string>{"1 4 1 0"}) << "after the cancel was taken";
  ASSERT_TRUE(sim->CarryOutCancel("1"));
  // Withdrawn 2 = ordered 3 − matched 1.
  EXPECT_EQ(queryOrders(), std::vector<std::string>{"1 7 1 2"});
  // With nothing left, a second carry-out and any further fill are both refused.
  EXPECT_FALSE(sim->CarryOutCancel("1"));
  EXPECT_FALSE(sim->Fill("1"));

  const std::vector<Event> fills = spi_.EventsOf("OnRtnOrderFill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].quantity, 1);
  ASSERT_EQ(spi_.EventsOf("OnRspCancelOrder").size(), 1u);
  EXPECT_EQ(spi_.EventsOf("OnRspCancelOrder")[0].msgCode, 0);
}

// The connection drops on cue as the counter takes a request, its answer where the cue puts it
// (none, after the drop, before it); a request made while it is down is lost, and after the
// return the object must log in again. The order is placed with a late return: it comes back only
// once what the counter sent for it was delivered.
struct OptDropCase {
  // name becomes the parameter's test name; told is the expected order of OnDisconnected and
  // OnRspOrder seen before the order request returns.
  const char* name;
  vendor::DropCue cue;
  std::vector<std::string> told;
};

class MaOptionDropTest : public MaOptionApiTest, public ::testing::WithParamInterface<OptDropCase> {};

TEST_P(MaOptionDropTest, TheCueSetsWhereTheAnswerFallsAndTheReturnNeedsALogin) {
  auto sim = ma::OptControl().StartSimCounter();
  Start();
  LogIn();
  Drain();
  sim->DropFrontsAtNext("ReqOrder", GetParam().cue);
  // ReqOrder now returns only after what the counter sent for it has been delivered, so events are
  // read below without Drain.
  ma::OptControl().ReturnAfterAnswersAtNext(&CCliOptTradeApi::ReqOrder);
  ASSERT_EQ(Order("0.4", 1, 42), 0);
  std::vector<std::string> told;
  for (const Event& event : spi_.Events()) {
    if (event.name == "OnDisconnected" || event.name == "OnRspOrder") told.push_back(event.name);
  }
  EXPECT_EQ(told, GetParam().told) << "delivered before the request returned";
  EXPECT_EQ(sim->CuedDrops(), 1);
  // Made while the connection is down, so no answer ever comes.
  ASSERT_EQ(Order("0.4", 1, 43), 0);  // lost
  Drain();
  // The lost order adds no answer. For example, Unanswered has told of size 1, giving 0 answers;
  // the other cues give 1.
  EXPECT_EQ(spi_.EventsOf("OnRspOrder").size(), GetParam().told.size() - 1);
  // Bringing the connection back makes a second OnConnected. The session is not restored, so the
  // next order is refused.
  sim->RestoreFronts();
  ASSERT_EQ(Order("0.4", 1, 44), 0);
  Drain();
  EXPECT_EQ(spi_.EventsOf("OnConnected").size(), 2u);
  EXPECT_NE(spi_.EventsOf("OnRspOrder").back().msgCode, 0) << "not logged in";
}

// The lambda names each instance after its case, such as "Unanswered".
INSTANTIATE_TEST_SUITE_P(
    Cues, MaOptionDropTest,
    ::testing::Values(OptDropCase{"Unanswered", vendor::DropCue::Unanswered, {"OnDisconnected"}},
                      OptDropCase{"AnsweredAfterDrop", vendor::DropCue::AnsweredAfterDrop, {"OnDisconnected", "OnRspOrder"}},
                      OptDropCase{"AnsweredBeforeDrop", vendor::DropCue::AnsweredBeforeDrop, {"OnRspOrder", "OnDisconnected"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaOptionApiTest, RefusalsCarryACodeAndACodePage936Text) {
  ma::OptControl().StartSimCounter();
  Start();
  // Placed before any login, so it is refused with a code and no record.
  ASSERT_EQ(Order("0.6", 1, 1), 0);  // before login
  LogIn("wrong");
  Drain();
  LogIn();
  Drain();
  // The order above was refused, so no order "1" exists to cancel.
  ASSERT_EQ(Cancel("1"), 0);  // no such order
  Drain();

  const Event order = spi_.EventsOf("OnRspOrder").at(0);
  EXPECT_NE(order.msgCode, 0);
  EXPECT_FALSE(order.hasRecord);
  EXPECT_EQ(order.msgText, "\xCE\xB4\xB5\xC7\xC2\xBC");  // 未登录
  const std::vector<Event> logins = spi_.EventsOf("OnRspUserLogin");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_NE(logins[0].msgCode, 0);
  // A refused login answers with an empty list; the accepted one answers with one row.
  EXPECT_EQ(logins[0].rows, 0);
  EXPECT_EQ(logins[1].msgCode, 0);
  EXPECT_EQ(logins[1].rows, 1);
  EXPECT_NE(spi_.EventsOf("OnRspCancelOrder").at(0).msgCode, 0);
}

TEST_F(MaOptionApiTest, QueriesAndTheStatementAnswerInTheirShapes) {
  ma::SimCounterSettings unpaced;
  // With pacing off, queries made back to back are all answered.
  unpaced.queryPaceMs = 0;  // the answers' shapes, one query after another at once
  ma::OptControl().StartSimCounter(unpaced);
  Start();
  LogIn();
  // Both orders at 0.4 work without filling, so the day's order query lists 2 rows.
  ASSERT_EQ(Order("0.4", 1, 1), 0);
  ASSERT_EQ(Order("0.4", 1, 2), 0);
  CReqOptCurrDayOrderField orders{};
  ASSERT_EQ(api_->ReqQryCurrDayOrder(&orders, 10), 0);
  CReqOptSettListField statement{};
  ASSERT_EQ(api_->ReqQrySettList(&statement, 11), 0);
  CReqOptChangePwdField change{};
  SetText(change.szOldAuthData, "111111");
  SetText(change.szNewAuthData, "222222");
  ASSERT_EQ(api_->ReqChangePwd(&change, 12), 0);
  // The first change set the password to "222222", so the same old password is now wrong and the
  // change gets a nonzero code.
  ASSERT_EQ(api_->ReqChangePwd(&change, 13), 0);  // the old password is no longer right
  Drain();

  EXPECT_EQ(spi_.EventsOf("OnRspQryCurrDayOrder").at(0).rows, 2);
  const std::vector<Event> pieces = spi_.EventsOf("OnRspQrySettList");
  ASSERT_EQ(pieces.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The statement arrives as 3 pieces, each carrying number 3 and index 1, 2, 3 in turn.
    EXPECT_EQ(pieces[static_cast<std::size_t>(i)].number, 3);
    EXPECT_EQ(pieces[static_cast<std::size_t>(i)].index, i + 1);
  }
  const std::vector<Event> changes = spi_.EventsOf("OnRspChangePwd");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].msgCode, 0);
  EXPECT_NE(changes[1].msgCode, 0);
}

// The stock API: one callback per row, and a heartbeat that may go without a record.
class StkRecorder : public CCliStkTradeSpi {
 public:
  // One (number, index) pair is kept per row callback of the day's order query.
  std::vector<std::pair<int, int>> orderRows;  // number, index
  std::vector<std::string> filled;
  int OnRspQryCurrDayOrder(CFirstSetField*, CRspStkCurrDayOrderField*, LONGLONG, int number, int index) override {
    orderRows.emplace_back(number, index);
    return 0;
  }
  // Keeps each filled order's id in push order.
  int OnRtnOrderFill(CRtnStkOrderFillField* fill) override {
    filled.emplace_back(Text(fill->szOrderId));
    return 0;
  }
};

TEST(MaStockApiTest, ListAnswersComeOneCallbackPerRow) {
  // This test has no fixture, so it resets the stock control itself at both ends.
  ma::StkControl().Reset();
  ma::StkControl().StartSimCounter();
  StkRecorder spi;
  {
    CCliStkTradeApi api;
    api.RegisterSpi(&spi);
    ASSERT_EQ(api.Init(), 0);
    // A heartbeat without a record is taken (0), while an order without one is refused (-1).
    EXPECT_EQ(api.ReqHeartBeat(nullptr, 1), 0);
    EXPECT_EQ(api.ReqOrder(nullptr, 1), -1);
    CReqStkUserLoginField login{};
    SetText(login.szAcctId, "10001");
    SetText(login.szAuthData, "111111");
    ASSERT_EQ(api.ReqUserLogin(&login, 1), 0);
    CReqStkOrderField order{};
    SetText(order.szStkbd, "10");
    SetText(order.szStkCode, "600000");
    SetText(order.szOrderPrice, "10.5");
    order.llOrderQty = 100;
    order.iStkBiz = 100;
    ASSERT_EQ(api.ReqOrder(&order, 2), 0);
    SetText(order.szOrderPrice, "9.5");
    // Same order at a lower price. Only the first is pushed as filled, as "1".
    ASSERT_EQ(api.ReqOrder(&order, 3), 0);
    CReqStkQryCurrDayOrderField query{};
    // Two orders exist, so the answer comes as two callbacks: (2, 1) and (2, 2).
    ASSERT_EQ(api.ReqQryCurrDayOrder(&query, 4), 0);
    ASSERT_TRUE(ma::StkControl().WaitUntilDrained());
    // Exit runs before the scope destroys the API, so the checks below read a recorder that
    // nothing writes to any more.
    api.Exit();
  }
  EXPECT_EQ(spi.orderRows, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
  EXPECT_EQ(spi.filled, std::vector<std::string>{"1"});
  ma::StkControl().Reset();
}

}  // namespace
