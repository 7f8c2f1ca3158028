// How callbacks reach the callback object: later, on the library's own thread, in order, never
// inside a request call, and never after Release.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "RecordingSpi.h"
#include "TestSupport/Eventually.h"
#include "Win32/Mutex.h"

namespace ctp_test {
namespace {

using ctp::CallKind;
using ctp::Control;

using testing_support::Eventually;

// SetUp notes the running thread count, and TearDown waits for it to return, so a test that leaves
// a library thread running fails.
class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Control().Reset();
    threadsBefore_ = Control().RunningThreads();
  }
  void TearDown() override {
    EXPECT_TRUE(Eventually([&] { return Control().RunningThreads() == threadsBefore_; }, "the library threads to end"));
    Control().Reset();
  }
  int threadsBefore_ = 0;
};

// SequenceNo carries the callback's place in the posting order.
CThostFtdcOrderField OrderNumbered(int sequenceNo) {
  CThostFtdcOrderField order{};
  order.SequenceNo = sequenceNo;
  return order;
}

// 300 callbacks of three kinds are interleaved, each carrying its index i in a different field.
// Order must hold across kinds, on one thread that is not the test thread, and never inside a
// request.
TEST_F(DeliveryTest, CallbacksArriveInOrderOnOneLibraryThread) {
  RecordingSpi spi;
  ApiPtr api = NewApi();
  api->RegisterSpi(&spi);
  api->Init();
  constexpr int kCount = 300;
  for (int i = 0; i < kCount; ++i) {
    switch (i % 3) {
      case 0:
        ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRtnOrder, OrderNumbered(i)));
        break;
      case 1:
        ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnFrontDisconnected, i));
        break;
      default:
        // Only the final query answer is marked last.
        ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRspQryOrder, nullptr, nullptr, i, i + 1 == kCount));
        break;
    }
  }
  ASSERT_TRUE(Control().WaitUntilDrained());

  const std::vector<Event> events = spi.Events();
  ASSERT_EQ(events.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    const Event& event = events[i];
    EXPECT_EQ(event.thread, events[0].thread);
    EXPECT_FALSE(event.insideRequest);
    // Reads i from the field that this kind of callback carries it in.
    const int seen = event.name == "OnRtnOrder"            ? event.Get<CThostFtdcOrderField>().SequenceNo
                     : event.name == "OnFrontDisconnected" ? event.number
                                                           : event.requestId;
    EXPECT_EQ(seen, i) << event.name;
  }
  EXPECT_NE(events[0].thread, std::this_thread::get_id());
}

// A client that logs in from inside OnFrontConnected and queries from inside the login answer,
// as a data layer does, on the library thread itself.
class ChainingSpi : public RecordingSpi {
 public:
  // Set before Init; the callbacks use it to make requests from the library thread.
  CThostFtdcTraderApi* api = nullptr;
  void OnFrontConnected() override {
    RecordingSpi::OnFrontConnected();
    CThostFtdcReqUserLoginField login{};
    ctp::SetText(login.BrokerID, "9999");
    ctp::SetText(login.UserID, "u1");
    ctp::SetText(login.Password, "secret");
    // Stores the login request's return value; the test expects 0.
    results.push_back(InRequest([&] { return api->ReqUserLogin(&login, 1); }));
  }
  void OnRspUserLogin(CThostFtdcRspUserLoginField* login, CThostFtdcRspInfoField* info, int id, bool last) override {
    RecordingSpi::OnRspUserLogin(login, info, id, last);
    CThostFtdcQryTradingAccountField query{};
    results.push_back(InRequest([&] { return api->ReqQryTradingAccount(&query, 2); }));
  }
  std::vector<int> results;  // touched on the library thread only until drained
};

// Chain: connect, then log in from the callback, then query funds from the login answer, then a
// query from the test thread. Each answer must come later, on the library thread, and never inside
// the request that caused it.
TEST_F(DeliveryTest, AnswersNeverRunInsideTheRequestThatCausedThem) {
  ctp::SimCounterSettings unpaced;
  unpaced.queryPaceMs = 0;  // the chain's funds query and the order query at once
  Control().StartSimCounter(unpaced);
  ChainingSpi spi;
  ApiPtr api = NewApi();
  spi.api = api.get();
  api->RegisterSpi(&spi);
  api->Init();
  ASSERT_TRUE(Control().WaitUntilDrained());
  CThostFtdcQryOrderField query{};
  EXPECT_EQ(InRequest([&] { return api->ReqQryOrder(&query, 3); }), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());

  EXPECT_EQ(spi.Names(), (std::vector<std::string>{"OnFrontConnected", "OnRspUserLogin", "OnRspQryTradingAccount",
                                                   "OnRspQryOrder"}));
  EXPECT_EQ(spi.results, (std::vector<int>{0, 0}));
  for (const Event& event : spi.Events()) {
    EXPECT_FALSE(event.insideRequest) << event.name;
    EXPECT_NE(event.thread, std::this_thread::get_id()) << event.name;
  }
}

// Blocks in its first order return until told to go on.
class BlockingSpi : public RecordingSpi {
 public:
  // Records the callback, signals that it has entered, and blocks until Proceed. It sets finished
  // only after it is let go.
  void OnRtnOrder(CThostFtdcOrderField* order) override {
    RecordingSpi::OnRtnOrder(order);
    win32::MutexLock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    while (!proceed_) changed_.wait(mutex_);
    finished = true;
  }
  // Blocks the caller until the first order return has entered and is blocking.
  void AwaitEntered() {
    win32::MutexLock lock(mutex_);
    while (!entered_) changed_.wait(mutex_);
  }
  void Proceed() {
    win32::MutexLock lock(mutex_);
    proceed_ = true;
    changed_.notify_all();
  }
  // Atomic because the releaser thread reads it while the library thread writes it.
  std::atomic<bool> finished{false};

 private:
  win32::Mutex mutex_;
  std::condition_variable_any changed_;
  bool entered_ GUARDED_BY(mutex_) = false;
  bool proceed_ GUARDED_BY(mutex_) = false;
};

// Release is called from another thread while the first callback blocks. It must wait for that
// callback and drop the 50 disconnect callbacks queued behind it.
TEST_F(DeliveryTest, ReleaseWaitsForTheRunningCallbackAndDropsWhatIsQueued) {
  BlockingSpi spi;
  CThostFtdcTraderApi* api = CThostFtdcTraderApi::CreateFtdcTraderApi("flow/");
  api->RegisterSpi(&spi);
  api->Init();
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRtnOrder, OrderNumbered(1)));
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnFrontDisconnected, i));
  }
  spi.AwaitEntered();

  win32::Mutex mutex;
  std::condition_variable_any returned;
  bool releaseReturned = false;
  bool finishedWhenReleaseReturned = false;
  std::thread releaser([&] {
    api->Release();
    win32::MutexLock lock(mutex);
    releaseReturned = true;
    finishedWhenReleaseReturned = spi.finished.load();
    returned.notify_all();
  });
  // The grace check below only means something once Release has actually been journalled.
  ASSERT_TRUE(Eventually([] { return !Control().CallsOf(CallKind::Release).empty(); }, "Release to begin"));
  {
    // Release has begun while the callback runs: it must not return before the callback does.
    // A Release that does not wait returns within this grace time.
    const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    win32::MutexLock lock(mutex);
    // The loop ends when Release returns or the grace time passes, and it waits again after a
    // spurious wakeup.
    while (!releaseReturned && returned.wait_until(mutex, grace) == std::cv_status::no_timeout) {
    }
    EXPECT_FALSE(releaseReturned);
  }
  spi.Proceed();
  releaser.join();

  // finished was already set when Release returned, which shows that Release waited for the
  // callback.
  EXPECT_TRUE(finishedWhenReleaseReturned);
  EXPECT_EQ(spi.Names(), std::vector<std::string>{"OnRtnOrder"});
  EXPECT_EQ(Control().LiveApiCount(), 0);
  EXPECT_EQ(Control().RunningThreads(), threadsBefore_);
  // After the release no object is live, so Post is refused.
  EXPECT_FALSE(Control().Post(&CThostFtdcTraderSpi::OnFrontConnected));
}

// Releases its trader object from inside its first order return, on the library thread, once
// told to go on (so the test can queue more behind it first).
class SelfReleasingSpi : public BlockingSpi {
 public:
  CThostFtdcTraderApi* api = nullptr;
  // Release runs on the library thread after the blocking part returns.
  void OnRtnOrder(CThostFtdcOrderField* order) override {
    BlockingSpi::OnRtnOrder(order);
    api->Release();
  }
};

// The second order return, queued behind the one that releases, must never be delivered, and the
// library thread must end.
TEST_F(DeliveryTest, ReleaseFromInsideACallbackEndsTheThreadAfterThatCallback) {
  SelfReleasingSpi spi;
  spi.api = CThostFtdcTraderApi::CreateFtdcTraderApi("flow/");
  spi.api->RegisterSpi(&spi);
  spi.api->Init();
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRtnOrder, OrderNumbered(1)));
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnRtnOrder, OrderNumbered(2)));
  spi.Proceed();

  ASSERT_TRUE(Eventually([&] { return Control().RunningThreads() == threadsBefore_; }, "the library threads to end"));
  EXPECT_EQ(spi.Names(), std::vector<std::string>{"OnRtnOrder"});
  EXPECT_EQ(Control().LiveApiCount(), 0);
}

// The callback object is looked up when a callback is delivered. A callback with none registered
// is dropped, and each object gets only the callbacks delivered after it registered.
TEST_F(DeliveryTest, CallbacksGoToTheObjectRegisteredWhenTheyAreDelivered) {
  RecordingSpi first;
  RecordingSpi second;
  ApiPtr api = NewApi();
  api->Init();
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnFrontConnected));  // nobody registered: dropped
  ASSERT_TRUE(Control().WaitUntilDrained());
  api->RegisterSpi(&first);
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnHeartBeatWarning, 30));
  ASSERT_TRUE(Control().WaitUntilDrained());
  api->RegisterSpi(&second);
  ASSERT_TRUE(Control().Post(&CThostFtdcTraderSpi::OnHeartBeatWarning, 60));
  ASSERT_TRUE(Control().WaitUntilDrained());

  ASSERT_EQ(first.Events().size(), 1u);
  EXPECT_EQ(first.Events()[0].number, 30);
  ASSERT_EQ(second.Events().size(), 1u);
  EXPECT_EQ(second.Events()[0].number, 60);
}

}  // namespace
}  // namespace ctp_test
