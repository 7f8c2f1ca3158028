#include "TradeCore/src/QueryPace.h"

#include <algorithm>

#include "Afx/AfxUi.h"
#include "Win32/Clock.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

constexpr DWORD kPumpStepMs = 10;  // how long the UI thread rests between its messages while it waits

// Waits `ms` on the one clock; the UI thread runs its messages and timers meanwhile.
void WaitOnThisThread(DWORD ms) {
  if (!win32::IsUiThread()) {
    Sleep(ms);
    return;
  }
  const ULONGLONG due = GetTickCount64() + ms;
  for (;;) {
    afx::PumpUntilIdle();
    const ULONGLONG now = GetTickCount64();
    if (now >= due) return;
    Sleep(static_cast<DWORD>(std::min<ULONGLONG>(due - now, kPumpStepMs)));
  }
}

}  // namespace

ULONGLONG QueryPace::NextAllowed() const {
  win32::MutexLock lock(mutex_);
  return nextAllowed_;
}

void QueryPace::TakeTurn() {
  for (;;) {
    ULONGLONG wait = 0;
    {
      win32::MutexLock lock(mutex_);
      const ULONGLONG now = GetTickCount64();
      if (now >= nextAllowed_) {
        nextAllowed_ = now + kInterval;
        return;
      }
      wait = nextAllowed_ - now;
    }
    WaitOnThisThread(static_cast<DWORD>(wait));
  }
}

void QueryPace::Sent() {
  // Counted from after the call, when the counter has surely counted it.
  win32::MutexLock lock(mutex_);
  nextAllowed_ = std::max(nextAllowed_, GetTickCount64() + kInterval);
}

void QueryPace::Reset() {
  win32::MutexLock lock(mutex_);
  nextAllowed_ = 0;
}

}  // namespace tradecore
