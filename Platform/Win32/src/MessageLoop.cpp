/*
 * Runs the message loop until done() is true, dispatching queued messages. When the queue is empty
 * it sleeps until a poster's wakeup or the next timer, and it restores the earlier wakeup hook on
 * exit.
 */
#include "Win32/MessageLoop.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "Win32/Clock.h"
#include "Win32/Window.h"

namespace win32 {

void RunMessageLoop(const std::function<bool()>& done) {
  constexpr std::int64_t kIdleWaitNanos = 3600LL * 1'000'000'000;
  // Shared with the wakeup: a poster may still be inside it when this loop has ended.
  struct Wakeup {
    std::mutex mutex;
    std::condition_variable woken;
    bool posted = false;
  };
  const auto wakeup = std::make_shared<Wakeup>();
  auto previous = SetMessageQueueWakeup([wakeup] {
    std::lock_guard lock(wakeup->mutex);
    wakeup->posted = true;
    wakeup->woken.notify_all();
  });
  while (!done()) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
      continue;
    }
    std::unique_lock lock(wakeup->mutex);
    Clock& clock = CurrentClock();
    // With no timer due it waits at most an hour before checking done() again.
    const std::int64_t deadline = NextTimerDueNanos().value_or(clock.SteadyNanoseconds() + kIdleWaitNanos);
    // The predicate catches a post made between PeekMessageA and taking the lock, so that wakeup
    // is not lost.
    clock.WaitUntil(wakeup->woken, lock, deadline, [&] { return wakeup->posted; });
    wakeup->posted = false;
  }
  SetMessageQueueWakeup(std::move(previous));
}

}  // namespace win32
