#pragma once
// How long the UI thread stays held in its waits after a drop of the front, on the manual clock. A
// thread of its own plays the clock: once `dropHeard` says the drop has happened and TradeCore has
// heard it (it is asked again and again, and may wait for the library to deliver), a wait that
// still holds (its thread keeps looking at the clock) is run out 100 ms at a time; `whileHeld`, if any, runs once at the first of those steps
// instead (it may move the clock itself and returns the milliseconds it did). A wait the drop
// ended holds for 0 ms. The UI thread must not wait on the clock otherwise meanwhile: tests pump
// with PumpUntilIdle, which does not.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "TestSupport/ManualClock.h"

namespace testing_support {

class HeldAfterDrop {
 public:
  using WhileHeld = std::function<std::int64_t()>;

  HeldAfterDrop(ManualClock& clock, std::function<bool()> dropHeard, WhileHeld whileHeld = {})
      : clock_(clock), dropHeard_(std::move(dropHeard)), whileHeld_(std::move(whileHeld)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~HeldAfterDrop() { Join(); }
  HeldAfterDrop(const HeldAfterDrop&) = delete;
  HeldAfterDrop& operator=(const HeldAfterDrop&) = delete;

  // The milliseconds the UI thread stayed held after the drop; -1 when no drop came. Call it
  // once the UI thread's part of the sequence is done.
  std::int64_t HeldMs() {
    Join();
    return held_;
  }

 private:
  static constexpr std::int64_t kStepMs = 100;
  using Steady = std::chrono::steady_clock;

  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  void Run() {
    const Steady::time_point guard = Steady::now() + std::chrono::seconds(20);  // a hang guard
    while (!dropHeard_()) {
      if (Steady::now() > guard) return;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::int64_t held = 0;
    bool first = true;
    while (StillHeld(guard)) {
      if (first && whileHeld_) {
        held += whileHeld_();
      } else {
        clock_.Advance(kStepMs);
        held += kStepMs;
      }
      first = false;
    }
    held_ = held;
  }

  bool StillHeld(Steady::time_point guard) const { return clock_.WaiterStillHeld(guard); }

  ManualClock& clock_;
  const std::function<bool()> dropHeard_;
  const WhileHeld whileHeld_;
  std::atomic<std::int64_t> held_{-1};
  std::thread thread_;
};

}  // namespace testing_support
