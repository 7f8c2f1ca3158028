#include "TradeCore/src/QueryPace.h"

#include <algorithm>

#include "Win32/Clock.h"

namespace tradecore {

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
    Sleep(static_cast<DWORD>(wait));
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
