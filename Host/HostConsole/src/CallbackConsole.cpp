/*
 * Prints the host programs' console lines. Step announces each call before it is made.
 * CallbackLines prints each callback under its lock and counts it, so a caller can block until
 * that many callbacks have come. QueryPace keeps queries at least kIntervalMs apart.
 */
#include "HostConsole/CallbackConsole.h"
#include "Win32/Clock.h"
#include "Win32/Mutex.h"

#include <cstdio>

namespace hostconsole {

std::string Tail(int requestId, bool last) {
  return " request=" + std::to_string(requestId) + (last ? " last" : "");
}

void Step(const std::string& what) {
  std::printf("-> %s\n", what.c_str());
  std::fflush(stdout);
}

void QueryPace::WaitForTurn() const {
  const ULONGLONG now = GetTickCount64();
  // It sleeps only for what is left of the interval since the last ask, and not at all before the
  // first Asked.
  if (asked_ && now - lastAsked_ < kIntervalMs) Sleep(static_cast<DWORD>(kIntervalMs - (now - lastAsked_)));
}

void QueryPace::Asked() {
  asked_ = true;
  lastAsked_ = GetTickCount64();
}

void CallbackLines::Print(const std::string& line) {
  win32::MutexLock lock(m_lock);
  std::printf("  <- %s\n", line.c_str());
  std::fflush(stdout);
  ++m_count;
  m_changed.notify_all();
}

bool CallbackLines::WaitFor(int count, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  win32::MutexLock lock(m_lock);
  while (m_count < count) {
    // On a timeout the count is checked once more, so a Print that lands at the deadline still
    // counts.
    if (m_changed.wait_until(m_lock, deadline) == std::cv_status::timeout) return m_count >= count;
  }
  return true;
}

int CallbackLines::Count() {
  win32::MutexLock lock(m_lock);
  return m_count;
}

}  // namespace hostconsole
