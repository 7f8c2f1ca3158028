#pragma once
// How long the UI thread stays held in its waits after the simulated CTP counter dropped its front
// on cue, on the manual clock. A thread of its own plays the clock: once the cued drop has
// happened and TradeCore has heard it, a wait that still holds (its thread keeps looking at the
// clock) is run out 100 ms at a time; `whileHeld`, if any, runs once at the first of those steps
// instead (it may move the clock itself and returns the milliseconds it did). A wait the drop
// ended holds for 0 ms. The UI thread must not wait on the clock otherwise meanwhile: tests pump
// with PumpUntilIdle, which does not.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "TestSupport/ManualClock.h"
#include "Vendors/Ctp/CtpControl.h"

class HeldAfterDrop {
 public:
  using WhileHeld = std::function<std::int64_t()>;

  HeldAfterDrop(testing_support::ManualClock& clock, std::shared_ptr<ctp::SimCounter> sim, WhileHeld whileHeld = {})
      : clock_(clock), sim_(std::move(sim)), whileHeld_(std::move(whileHeld)), cuedBefore_(sim_->CuedDrops()) {
    thread_ = std::thread([this] { Run(); });
  }
  ~HeldAfterDrop() { Join(); }
  HeldAfterDrop(const HeldAfterDrop&) = delete;
  HeldAfterDrop& operator=(const HeldAfterDrop&) = delete;

  // The milliseconds the UI thread stayed held after the drop; -1 when no cued drop came. Call it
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
    while (sim_->CuedDrops() == cuedBefore_) {
      if (Steady::now() > guard) return;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ctp::Control().WaitUntilDrained();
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

  // Whether a wait still holds: its thread looks at the clock twice more without leaving it (a
  // wait that was ended looks no more).
  bool StillHeld(Steady::time_point guard) const {
    const long looked = clock_.Looks();
    while (clock_.Waiters() > 0 && Steady::now() < guard) {
      if (clock_.Looks() >= looked + 2) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
  }

  testing_support::ManualClock& clock_;
  const std::shared_ptr<ctp::SimCounter> sim_;
  const WhileHeld whileHeld_;
  const int cuedBefore_;
  std::atomic<std::int64_t> held_{-1};
  std::thread thread_;
};
