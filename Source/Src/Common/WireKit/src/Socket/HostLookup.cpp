#include "WireKit/HostLookup.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Win32/Clock.h"
#include "WireKit/SocketWrap.h"
#include "WireKit/src/Log/LogLine.h"

namespace wirekit {

// The process's lookups in flight, by name and resolver: asking the resolver, for connects that
// wait or abandoned, or waiting for their turn; the turns to ask it for connects that wait (at
// most HostLookup::kMostRunning at once); and the lookup threads (at most HostLookup::kMostThreads).
class LookupTurns {
 public:
  // Never destroyed: a lookup's thread may still run when the process ends.
  static LookupTurns& Instance() {
    static LookupTurns& turns = *new LookupTurns;
    return turns;
  }

  // The lookup to share, or a new one, with one more waiter; `start` when it has a turn and
  // needs a thread. None when every thread is taken: `threads` tells how many.
  std::shared_ptr<HostLookup> Find(const std::string& host, const HostResolver& resolver, const ThreadStarter& starter,
                                   bool& start, int& threads) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    const Key key{host, resolver.get()};
    if (const auto found = lookups_.find(key); found != lookups_.end()) {
      if (found->second.waiters++ == 0 && found->second.lookup->started_) --abandoned_;  // wanted again
      return found->second.lookup;
    }
    threads = threads_;
    if (threads_ >= HostLookup::kMostThreads) return nullptr;
    std::shared_ptr<HostLookup> lookup(new HostLookup(host, resolver, starter));
    lookups_[key] = {lookup, 1};
    start = TurnFree();
    if (start) {
      ++threads_;
      lookup->started_ = true;
    } else {
      waiting_.push_back(lookup.get());
    }
    return lookup;
  }

  // One waiter less. What becomes of a lookup nobody waits for any more before its answer.
  enum class LeftBehind { kStillWanted, kNeverAsks, kAbandoned };
  struct Left {
    LeftBehind what = LeftBehind::kStillWanted;
    int abandoned = 0;  // the lookups left to the resolver, this one included
    // The lookup whose turn came with the one given back: a thread is to be started for it.
    std::shared_ptr<HostLookup> next;
  };
  Left Leave(const HostLookup& lookup) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    Left left;
    const auto found = EntryOf(lookup);
    if (found == lookups_.end() || --found->second.waiters > 0) return left;  // answered, or still wanted
    if (!lookup.started_) {
      std::erase(waiting_, &lookup);
      lookups_.erase(found);
      left.what = LeftBehind::kNeverAsks;
      return left;
    }
    // It stays in flight for the next connect to its name, its thread left to the resolver.
    left.what = LeftBehind::kAbandoned;
    left.abandoned = ++abandoned_;
    left.next = PassTurn();
    return left;
  }

  // The resolver has answered the lookup, or no thread could be started for it: its thread (or
  // the one it would have had) and its turn pass to the next lookup waiting, which is returned
  // (a thread asks the resolver for it), else end.
  std::shared_ptr<HostLookup> Pass(const HostLookup& done) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    if (const auto found = EntryOf(done); found != lookups_.end()) {
      if (found->second.waiters == 0) --abandoned_;
      lookups_.erase(found);
    }
    --threads_;
    return PassTurn();
  }

  int RunningNow() const EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    return Running();
  }
  int Abandoned() const EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    return abandoned_;
  }

 private:
  using Key = std::pair<std::string, const void*>;
  struct Entry {
    std::shared_ptr<HostLookup> lookup;
    int waiters = 0;
  };
  using Entries = std::map<Key, Entry>;

  LookupTurns() = default;

  static Key KeyOf(const HostLookup& lookup) { return {lookup.host_, lookup.resolver_.get()}; }

  // The entry of `lookup`, else none: it is answered or never asks.
  Entries::iterator EntryOf(const HostLookup& lookup) REQUIRES(lock_) {
    const auto found = lookups_.find(KeyOf(lookup));
    return found != lookups_.end() && found->second.lookup.get() == &lookup ? found : lookups_.end();
  }

  // The lookups asking the resolver for connects that wait.
  int Running() const REQUIRES(lock_) { return threads_ - abandoned_; }
  bool TurnFree() const REQUIRES(lock_) {
    return Running() < HostLookup::kMostRunning && threads_ < HostLookup::kMostThreads;
  }

  // A turn given back goes to the lookup that has waited longest, while a thread is left: it is
  // returned, with its thread counted. Lookups nobody waits for left the queue when their last
  // waiter left.
  std::shared_ptr<HostLookup> PassTurn() REQUIRES(lock_) {
    if (waiting_.empty() || !TurnFree()) return nullptr;
    std::shared_ptr<HostLookup> next = lookups_.at(KeyOf(*waiting_.front())).lookup;
    waiting_.pop_front();
    next->started_ = true;
    ++threads_;
    return next;
  }

  mutable win32::Mutex lock_;
  int threads_ GUARDED_BY(lock_) = 0;
  int abandoned_ GUARDED_BY(lock_) = 0;
  Entries lookups_ GUARDED_BY(lock_);
  std::deque<const HostLookup*> waiting_ GUARDED_BY(lock_);
};

namespace {

bool StartDetachedThread(std::function<void()> run) {
  try {
    std::thread(std::move(run)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

HostLookup::HostLookup(std::string host, HostResolver resolver, ThreadStarter starter)
    : host_(std::move(host)), resolver_(std::move(resolver)), starter_(std::move(starter)) {}

namespace {

LookupAnswer ResolverSilent(int threads) {
  return {{}, "the resolver does not answer: " + std::to_string(threads) + " lookups of this process still wait for it"};
}

}  // namespace

std::shared_ptr<HostLookup> HostLookup::Find(const std::string& host, HostResolver resolver, ThreadStarter starter) {
  bool start = false;
  int threads = 0;
  std::shared_ptr<HostLookup> lookup = LookupTurns::Instance().Find(host, resolver, starter, start, threads);
  if (!lookup) {
    // Answered at once, shared with nobody.
    lookup.reset(new HostLookup(host, std::move(resolver), std::move(starter)));
    lookup->Answer(ResolverSilent(threads));
    return lookup;
  }
  if (start) Launch(lookup);
  return lookup;
}

void HostLookup::Leave(const std::shared_ptr<HostLookup>& lookup) {
  LookupTurns::Left left = LookupTurns::Instance().Leave(*lookup);
  if (left.what == LookupTurns::LeftBehind::kAbandoned) {
    LogLine("the lookup of \"%s\" is left to the resolver, its turn given back: no connect waits for it any more "
            "(%d such lookups of this process wait for the resolver)",
            lookup->Host().c_str(), left.abandoned);
  }
  if (left.next) Launch(std::move(left.next));
}

int HostLookup::Running() { return LookupTurns::Instance().RunningNow(); }

int HostLookup::Abandoned() { return LookupTurns::Instance().Abandoned(); }

void HostLookup::Launch(std::shared_ptr<HostLookup> lookup) {
  while (lookup) {
    // Not joined: nothing can stop a resolver that does not answer, and no waiter waits for it
    // beyond its limit. The library stays loaded while such a thread may run.
    std::function<void()> run = [lookup] { Run(lookup); };
    if (lookup->starter_ ? (*lookup->starter_)(std::move(run)) : StartDetachedThread(std::move(run))) return;
    LogLine("a connect to \"%s\" looks no host name up: no thread can be started for the lookup",
            lookup->Host().c_str());
    // Its connects may all have given up meanwhile, and with them its turn: given back once.
    std::shared_ptr<HostLookup> next = LookupTurns::Instance().Pass(*lookup);
    lookup->Answer({{}, "no thread can be started for its lookup"});
    lookup = std::move(next);
  }
}

void HostLookup::Run(std::shared_ptr<HostLookup> lookup) {
  while (lookup) {
    LookupAnswer answer = lookup->resolver_ ? (*lookup->resolver_)(lookup->host_) : SocketWrap::LookUp(lookup->host_);
    std::shared_ptr<HostLookup> next = LookupTurns::Instance().Pass(*lookup);
    lookup->Answer(std::move(answer));
    lookup = std::move(next);
  }
}

void HostLookup::Answer(LookupAnswer answer) {
  {
    win32::MutexLock hold(lock_);
    answer_ = std::move(answer);
    answered_ = true;
  }
  changed_.notify_all();
}

std::optional<LookupAnswer> HostLookup::Await(std::int64_t deadline, const std::function<bool()>& abandon) {
  win32::MutexLock hold(lock_);
  // The connect's deadline is on the system's clock, as its socket waits are.
  win32::WaitUntil(win32::SystemClock(), changed_, lock_, deadline, [&]() NO_THREAD_SAFETY_ANALYSIS {
    return answered_ || abandon();
  });
  if (!answered_) return std::nullopt;
  return answer_;
}

void HostLookup::Wake() {
  // Taken so that the notice cannot come between a waiter's look at `abandon` and its wait.
  { win32::MutexLock hold(lock_); }
  changed_.notify_all();
}

}  // namespace wirekit
