#pragma once
// Waits for a condition that another thread (a library's own, a vendor's) brings about. The
// wait is in the machine's real time, as a bound that turns a wait that never ends into a failure
// instead of a hang; no test depends on how long it takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

#include "Win32/Clock.h"

namespace testing_support {

inline constexpr std::int64_t kEventuallyBoundNanos = 10'000'000'000LL;

// True once `ready` holds. After ten seconds without it, a failure that names `what` is recorded
// and the answer is false.
inline bool Eventually(const std::function<bool()>& ready, std::string_view what = "a condition") {
  const std::int64_t deadline = win32::SystemClock().SteadyNanoseconds() + kEventuallyBoundNanos;
  while (!ready()) {
    if (win32::SystemClock().SteadyNanoseconds() > deadline) {
      ADD_FAILURE() << "waited " << kEventuallyBoundNanos / 1'000'000'000 << " s for " << what
                    << " in vain";
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testing_support
