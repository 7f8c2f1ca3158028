#pragma once
// A clock that moves only when a test says so. Installing it makes every tick count, local
// time, performance counter, Sleep and event time-out read it; it installs itself for its
// lifetime.
#include <atomic>
#include <chrono>
#include <functional>

#include "Win32/Clock.h"

namespace testing_support {

class ManualClock final : public win32::Clock {
 public:
  // Starts at 2019-12-16 09:30:00.000 local time unless told otherwise.
  ManualClock();
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void SetLocalTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
  void Advance(std::int64_t milliseconds);
  void AdvanceNanoseconds(std::int64_t nanoseconds);

  std::int64_t SteadyNanoseconds() const override {
    ++reads_;
    return steadyNanos_.load();
  }
  std::int64_t UnixMilliseconds() const override { return unixMillis_.load(); }
  // Sleeping moves the manual time forward, so code that sleeps never hangs a test.
  void Sleep(DWORD milliseconds) override { Advance(milliseconds); }
  bool WaitUntil(std::condition_variable& cv, win32::Clock::WaitLock& lock,
                 std::int64_t steadyDeadlineNanos, const std::function<bool()>& ready) override;

  // Threads blocked in a timed wait on this clock right now.
  int Waiters() const { return waiters_.load(); }
  // Times a waiter found its wait not over and waited on (a waiter still held looks again every
  // millisecond; one whose wait was ended looks no more).
  long Looks() const { return looks_.load(); }
  // Blocks until the steady time was read `count` more times after the call began, by any thread
  // (code that only looks at the clock, a transfer's watch say, shows so that it looked again), or
  // until `over` holds (the reader has ended, say); whether it was read so. False too when, as a hang
  // guard, `giveUp` (real time) came first.
  bool AwaitReads(long count, const std::function<bool()>& over, std::chrono::steady_clock::time_point giveUp) const;
  // Blocks (in real time) until at least `count` threads wait on this clock.
  void AwaitWaiters(int count) const;
  // Blocks until a waiter has read this clock's time after the call began, so a test knows the
  // waiters saw the last Advance and, if they still wait, found their deadline not yet reached.
  void AwaitWaitersLooked() const;
  // Whether a wait still holds after what the caller just did: true once a waiter has looked at
  // the clock twice more without leaving (a wait that was ended looks no more), false once none
  // waits or, as a hang guard, at `giveUp` (real time).
  bool WaiterStillHeld(std::chrono::steady_clock::time_point giveUp) const;

 private:
  std::atomic<std::int64_t> steadyNanos_{1'000'000'000};
  std::atomic<std::int64_t> unixMillis_{0};
  std::atomic<int> waiters_{0};
  std::atomic<long> looks_{0};  // times a waiter compared the time with its deadline
  mutable std::atomic<long> reads_{0};  // times anyone read the steady time
  win32::Clock* previous_ = nullptr;
};

}  // namespace testing_support
