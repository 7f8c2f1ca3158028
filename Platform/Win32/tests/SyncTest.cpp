/*
 * Tests of the critical section and event functions. A critical section may be re-entered by its
 * owner and keeps other threads out. An auto-reset event is used up by the wait that takes it,
 * while a manual one stays set. Each timeout is measured on a ManualClock, so a wait times out
 * only when the test moves that clock past the wait's deadline.
 */
#include <gtest/gtest.h>

#include "TestSupport/CaseName.h"

#include <thread>

#include "TestSupport/ManualClock.h"
#include "Win32/Sync.h"

namespace {

TEST(CriticalSectionTest, IsRecursive) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  // The owning thread enters again. Each enter needs its own leave, hence the two leaves.
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

TEST(CriticalSectionTest, ExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        // Four threads each add 10000 under the lock. Any increment lost to a race would leave the
        // counter below 40000.
        win32::CriticalSectionLock lock(cs);
        ++counter;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

struct EventCase {
  const char* name;
  BOOL manualReset;
  BOOL initial;
  DWORD firstWait;
  DWORD secondWait;
};

class EventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventTest, ResetRules) {
  const EventCase& c = GetParam();
  testing_support::ManualClock clock;
  HANDLE event = CreateEventA(nullptr, c.manualReset, c.initial, nullptr);
  // Two waits in turn on the same event. An auto-reset event is used up by the first wait, so the
  // second one times out.
  for (DWORD expected : {c.firstWait, c.secondWait}) {
    std::atomic<DWORD> result{0xDEAD};
    std::thread waiter([&] { result = WaitForSingleObject(event, 100); });
    // For a timeout, the test waits until the waiter is blocked on the clock and then moves the
    // clock the whole 100 ms. A set event returns without any clock move.
    if (expected == WAIT_TIMEOUT) {
      clock.AwaitWaiters(1);
      clock.Advance(100);
    }
    waiter.join();
    EXPECT_EQ(result.load(), expected) << c.name;
  }
  EXPECT_TRUE(CloseHandle(event));
}

INSTANTIATE_TEST_SUITE_P(Cases, EventTest,
                         ::testing::Values(EventCase{"manual set", TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
                                           EventCase{"auto set", FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
                                           EventCase{"unset", TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT}),
                         testing_support::CaseName());

TEST(EventTimeoutTest, TimesOutOnlyWhenTheManualClockPassesTheDeadline) {
  testing_support::ManualClock clock;
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> result{0xDEAD};
  std::thread waiter([&] { result = WaitForSingleObject(event, 5000); });
  clock.AwaitWaiters(1);
  clock.Advance(4999);
  // This waits until the waiter has seen the new time, so the result below is read only after the
  // waiter had its chance to time out.
  clock.AwaitWaitersLooked();
  EXPECT_EQ(result.load(), 0xDEADu);  // still waiting: the manual time is short of the deadline
  clock.Advance(1);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_TIMEOUT);
  CloseHandle(event);
}

TEST(EventTimeoutTest, SetFromAnotherThreadWakesTheWaiter) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::thread setter([&] { SetEvent(event); });
  EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
  setter.join();
  // A null handle makes SetEvent fail and the wait return WAIT_FAILED.
  EXPECT_FALSE(SetEvent(nullptr));
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  CloseHandle(event);
}

}  // namespace
