/*
 * A clock for tests that installs itself in place of the process clock and moves only when told.
 * Its counters let a test wait until other threads are blocked in WaitUntil or have read the time.
 * Advance moves steady and wall time together. The Await helpers and WaiterStillHeld sleep in
 * short real steps until the counters reach a target.
 */
#include "TestSupport/ManualClock.h"

#include <thread>

namespace testing_support {

ManualClock::ManualClock() {
  SetLocalTime(2019, 12, 16, 9, 30, 0);
  // The previous clock comes back in the destructor, so clocks made inside one another must end in
  // reverse order.
  previous_ = win32::InstallClock(this);
}

ManualClock::~ManualClock() { win32::InstallClock(previous_); }

void ManualClock::SetLocalTime(int year, int month, int day, int hour, int minute, int second,
                               int millisecond) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wSecond = static_cast<WORD>(second);
  st.wMilliseconds = static_cast<WORD>(millisecond);
  unixMillis_ = win32::FromLocalSystemTime(st);
}

void ManualClock::Advance(std::int64_t milliseconds) {
  steadyNanos_ += milliseconds * 1'000'000;
  unixMillis_ += milliseconds;
}

void ManualClock::AdvanceNanoseconds(std::int64_t nanoseconds) {
  steadyNanos_ += nanoseconds;
  // Wall time moves only in whole milliseconds: 1,500,000 nanoseconds add 1 and 999,999 add none.
  unixMillis_ = unixMillis_.load() + nanoseconds / 1'000'000;
}

bool ManualClock::WaitUntil(std::condition_variable& cv, win32::Clock::WaitLock& lock,
                            std::int64_t steadyDeadlineNanos, const std::function<bool()>& ready) {
  // Another thread moves this clock without touching `cv`, so look again every millisecond.
  ++waiters_;
  bool isReady;
  while (!(isReady = ready()) && SteadyNanoseconds() < steadyDeadlineNanos) {
    ++looks_;
    cv.wait_for(lock, std::chrono::milliseconds(1));
  }
  --waiters_;
  return isReady;
}

void ManualClock::AwaitWaiters(int count) const {
  while (waiters_.load() < count) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void ManualClock::AwaitWaitersLooked() const {
  // A look counted just after the call began may have read the time before it; the one after
  // that read it later.
  const long target = looks_.load() + 2;
  while (looks_.load() < target) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

bool ManualClock::AwaitReads(long count, const std::function<bool()>& over,
                             std::chrono::steady_clock::time_point giveUp) const {
  const long target = reads_.load() + count;
  while (reads_.load() < target) {
    if (over() || std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

bool ManualClock::WaiterStillHeld(std::chrono::steady_clock::time_point giveUp) const {
  const long looked = looks_.load();
  // True once two more looks pass while a waiter is still inside WaitUntil, meaning it read the
  // time and kept waiting; false when every waiter left or giveUp came first.
  while (waiters_.load() > 0 && std::chrono::steady_clock::now() < giveUp) {
    if (looks_.load() >= looked + 2) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

}  // namespace testing_support
