#include "Win32/MessageLoop.h"

#include <condition_variable>
#include <mutex>

#include "Win32/Clock.h"
#include "Win32/Window.h"

namespace win32 {

void RunMessageLoop(const std::function<bool()>& done) {
  constexpr std::int64_t kIdleWaitNanos = 3600LL * 1'000'000'000;
  std::mutex mutex;
  std::condition_variable woken;
  bool posted = false;
  auto previous = SetMessageQueueWakeup([&] {
    std::lock_guard lock(mutex);
    posted = true;
    woken.notify_all();
  });
  while (!done()) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
      continue;
    }
    std::unique_lock lock(mutex);
    Clock& clock = CurrentClock();
    const std::int64_t deadline = NextTimerDueNanos().value_or(clock.SteadyNanoseconds() + kIdleWaitNanos);
    clock.WaitUntil(woken, lock, deadline, [&] { return posted; });
    posted = false;
  }
  SetMessageQueueWakeup(std::move(previous));
}

}  // namespace win32
