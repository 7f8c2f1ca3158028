#include "HostConsole/CallbackConsole.h"

#include <cstdio>

namespace hostconsole {

std::string Tail(int requestId, bool last) {
  return " request=" + std::to_string(requestId) + (last ? " last" : "");
}

void Step(const std::string& what) {
  std::printf("-> %s\n", what.c_str());
  std::fflush(stdout);
}

void CallbackLines::Print(const std::string& line) {
  std::lock_guard lock(m_lock);
  std::printf("  <- %s\n", line.c_str());
  std::fflush(stdout);
  ++m_count;
  m_changed.notify_all();
}

bool CallbackLines::WaitFor(int count, std::chrono::seconds timeout) {
  std::unique_lock lock(m_lock);
  return m_changed.wait_for(lock, timeout, [&] { return m_count >= count; });
}

int CallbackLines::Count() {
  std::lock_guard lock(m_lock);
  return m_count;
}

}  // namespace hostconsole
