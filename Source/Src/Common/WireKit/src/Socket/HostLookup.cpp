#include "WireKit/HostLookup.h"

#include <deque>
#include <map>
#include <system_error>
#include <thread>
#include <utility>

#include "Win32/Clock.h"
#include "WireKit/SocketWrap.h"
#include "WireKit/src/Log/LogLine.h"

namespace wirekit {

// The process's lookups under way or waiting for their turn, by name and resolver, and the turns
// to ask the resolver: at most HostLookup::kMostRunning at once.
class LookupTurns {
 public:
  // Never destroyed: a lookup's thread may still run when the process ends.
  static LookupTurns& Instance() {
    static LookupTurns& turns = *new LookupTurns;
    return turns;
  }

  // The lookup to share, or a new one; `start` when it has a turn and needs a thread.
  std::shared_ptr<HostLookup> Find(const std::string& host, const HostResolver& resolver, bool& start)
      EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    const Key key{host, resolver.get()};
    if (const auto found = byName_.find(key); found != byName_.end()) {
      if (std::shared_ptr<HostLookup> shared = found->second.lock()) return shared;
    }
    std::shared_ptr<HostLookup> lookup(new HostLookup(host, resolver));
    byName_[key] = lookup;
    start = running_ < HostLookup::kMostRunning;
    if (start) {
      ++running_;
      lookup->started_ = true;
    } else {
      DropAbandoned();
      waiting_.push_back({key, lookup});
    }
    return lookup;
  }

  // The lookup has its answer: its turn passes to the next lookup still wanted, which is
  // returned (its thread asks the resolver for it), else ends.
  std::shared_ptr<HostLookup> Pass(const HostLookup& done) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    Forget({done.host_, done.resolver_.get()}, &done);
    while (!waiting_.empty()) {
      const auto [key, wanted] = std::move(waiting_.front());
      waiting_.pop_front();
      if (std::shared_ptr<HostLookup> next = wanted.lock()) {
        next->started_ = true;
        return next;
      }
      Forget(key, nullptr);
    }
    --running_;
    return nullptr;
  }

  // No thread could be started for the lookup: its turn ends. None waits for a turn then, since
  // lookups wait for one only while every turn is taken.
  void GiveBack(const HostLookup& failed) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    Forget({failed.host_, failed.resolver_.get()}, &failed);
    --running_;
  }

  int Running() const EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    return running_;
  }

 private:
  using Key = std::pair<std::string, const void*>;
  struct Waiting {
    Key key;
    std::weak_ptr<HostLookup> lookup;
  };

  LookupTurns() = default;

  // Forgets the lookup of the key when it is `lookup` or nobody holds it any more.
  void Forget(const Key& key, const HostLookup* lookup) REQUIRES(lock_) {
    const auto found = byName_.find(key);
    if (found == byName_.end()) return;
    const std::shared_ptr<HostLookup> held = found->second.lock();
    if (!held || held.get() == lookup) byName_.erase(found);
  }

  // Lookups that every connect gave up on before their turn came: none will ask the resolver.
  void DropAbandoned() REQUIRES(lock_) {
    std::erase_if(waiting_, [this](const Waiting& waiting) NO_THREAD_SAFETY_ANALYSIS {
      if (!waiting.lookup.expired()) return false;
      Forget(waiting.key, nullptr);
      return true;
    });
  }

  mutable win32::Mutex lock_;
  int running_ GUARDED_BY(lock_) = 0;
  std::map<Key, std::weak_ptr<HostLookup>> byName_ GUARDED_BY(lock_);
  std::deque<Waiting> waiting_ GUARDED_BY(lock_);
};

HostLookup::HostLookup(std::string host, HostResolver resolver)
    : host_(std::move(host)), resolver_(std::move(resolver)) {}

std::shared_ptr<HostLookup> HostLookup::Find(const std::string& host, HostResolver resolver) {
  bool start = false;
  std::shared_ptr<HostLookup> lookup = LookupTurns::Instance().Find(host, resolver, start);
  if (!start) return lookup;
  try {
    // Not joined: nothing can stop a resolver that does not answer, and no waiter waits for it
    // beyond its limit. The library stays loaded while such a thread may run.
    std::thread(&HostLookup::Run, lookup).detach();
  } catch (const std::system_error&) {
    LogLine("a connect to \"%s\" looks no host name up: no thread can be started for the lookup", host.c_str());
    LookupTurns::Instance().GiveBack(*lookup);
    lookup->Answer(std::nullopt);
  }
  return lookup;
}

int HostLookup::Running() { return LookupTurns::Instance().Running(); }

void HostLookup::Run(std::shared_ptr<HostLookup> lookup) {
  while (lookup) {
    const std::optional<in_addr> answer =
        lookup->resolver_ ? (*lookup->resolver_)(lookup->host_) : SocketWrap::LookUp(lookup->host_);
    std::shared_ptr<HostLookup> next = LookupTurns::Instance().Pass(*lookup);
    lookup->Answer(answer);
    lookup = std::move(next);
  }
}

void HostLookup::Answer(std::optional<in_addr> answer) {
  {
    win32::MutexLock hold(lock_);
    answer_ = answer;
    answered_ = true;
  }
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
