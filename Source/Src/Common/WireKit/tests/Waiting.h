#pragma once
// Bounded waits for conditions that the library's own threads bring about.
#include <cstdint>
#include <functional>
#include <thread>

#include "Win32/Clock.h"

namespace wirekit::testing {

// True once `ready` holds; false after ten seconds of the machine's clock.
inline bool Eventually(const std::function<bool()>& ready) {
  const std::int64_t deadline = win32::SystemClock().SteadyNanoseconds() + 10'000'000'000LL;
  while (!ready()) {
    if (win32::SystemClock().SteadyNanoseconds() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace wirekit::testing
