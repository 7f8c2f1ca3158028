#include "TradeCore/src/QueryPace.h"

#include <algorithm>

#include "Afx/AfxUi.h"
#include "Win32/Clock.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

constexpr DWORD kPumpStepMs = 10;  // how long the UI thread rests between its messages while it waits

// Waits `ms` on the one clock. The UI thread runs its messages, input and the thread's timers
// meanwhile, but not the windows' own timers: a view's timer would otherwise run inside the view's
// query (its busy box) or take the turn.
void WaitOnThisThread(DWORD ms, bool uiThread) {
  if (!uiThread) {
    Sleep(ms);
    return;
  }
  const afx::WindowTimersHeld held;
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
  const bool uiThread = win32::IsUiThread();
  ULONGLONG turn = 0;
  {
    win32::MutexLock lock(mutex_);
    turn = std::max(GetTickCount64(), nextAllowed_);
    nextAllowed_ = turn + kInterval;
  }
  for (;;) {
    ULONGLONG due = turn;
    const ULONGLONG now = GetTickCount64();
    {
      // A query that went out late (its sender's messages ran long) moves this one on too.
      win32::MutexLock lock(mutex_);
      if (sentAny_) due = std::max(due, lastSent_ + kInterval);
    }
    if (now >= due) break;
    WaitOnThisThread(static_cast<DWORD>(due - now), uiThread);
  }
}

void QueryPace::Sent() {
  // Counted from after the call, when the counter has surely counted it.
  win32::MutexLock lock(mutex_);
  lastSent_ = GetTickCount64();
  sentAny_ = true;
  nextAllowed_ = std::max(nextAllowed_, lastSent_ + kInterval);
}

void QueryPace::Reset() {
  win32::MutexLock lock(mutex_);
  nextAllowed_ = 0;
  lastSent_ = 0;
  sentAny_ = false;
}

}  // namespace tradecore
