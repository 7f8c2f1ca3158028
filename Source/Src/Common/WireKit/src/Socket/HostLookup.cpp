#include "WireKit/HostLookup.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "Win32/Clock.h"
#include "WireKit/SocketWrap.h"
#include "WireKit/src/Log/LogLine.h"

namespace wirekit {

namespace {

std::atomic<int> g_running{0};

// Counts one more lookup unless as many as the bound run: whether it may start.
bool TakeTurn() {
  int running = g_running.load();
  do {
    if (running >= HostLookup::kMostRunning) return false;
  } while (!g_running.compare_exchange_weak(running, running + 1));
  return true;
}

}  // namespace

HostLookup::HostLookup(std::string host, HostResolver resolver)
    : host_(std::move(host)), resolver_(resolver ? std::move(resolver) : HostResolver(&SocketWrap::LookUp)) {}

std::shared_ptr<HostLookup> HostLookup::Start(const std::string& host, HostResolver resolver) {
  if (!TakeTurn()) {
    LogLine("a connect to \"%s\" looks no host name up: %d lookups of this process still wait for the resolver",
            host.c_str(), kMostRunning);
    return nullptr;
  }
  std::shared_ptr<HostLookup> lookup(new HostLookup(host, std::move(resolver)));
  try {
    // Not joined: nothing can stop a resolver that does not answer, and no waiter waits for it
    // beyond its limit. The library stays loaded while such a thread may run.
    std::thread([lookup] { lookup->Answer(lookup->resolver_(lookup->host_)); }).detach();
  } catch (const std::system_error&) {
    --g_running;
    LogLine("a connect to \"%s\" looks no host name up: no thread can be started for the lookup", host.c_str());
    return nullptr;
  }
  return lookup;
}

int HostLookup::Running() { return g_running.load(); }

void HostLookup::Answer(std::optional<in_addr> answer) {
  {
    win32::MutexLock hold(lock_);
    answer_ = answer;
    answered_ = true;
  }
  --g_running;
  changed_.notify_all();
}

bool HostLookup::Answered() const {
  win32::MutexLock hold(lock_);
  return answered_;
}

std::optional<in_addr> HostLookup::Await(std::int64_t deadline, const std::function<bool()>& abandon) {
  win32::MutexLock hold(lock_);
  // The connect's deadline is on the system's clock, as its socket waits are.
  win32::WaitUntil(win32::SystemClock(), changed_, lock_, deadline, [&]() NO_THREAD_SAFETY_ANALYSIS {
    return answered_ || abandon();
  });
  return answered_ ? answer_ : std::nullopt;
}

void HostLookup::Wake() {
  // Taken so that the notice cannot come between a waiter's look at `abandon` and its wait.
  { win32::MutexLock hold(lock_); }
  changed_.notify_all();
}

}  // namespace wirekit
