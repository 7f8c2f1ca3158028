#include "WireKit/HostLookup.h"

#include <algorithm>
#include <deque>
#include <map>
#include <system_error>
#include <thread>
#include <utility>

#include "Win32/Clock.h"
#include "WireKit/SocketWrap.h"
#include "WireKit/src/Log/LogLine.h"

namespace wirekit {

// The process's lookups that connects wait for, under way or waiting for their turn, by name and
// resolver; the turns to ask the resolver (at most HostLookup::kMostRunning at once); and how many
// lookups no connect waits for any more are left to the resolver.
class LookupTurns {
 public:
  // Never destroyed: a lookup's thread may still run when the process ends.
  static LookupTurns& Instance() {
    static LookupTurns& turns = *new LookupTurns;
    return turns;
  }

  // The lookup to share, or a new one, with one more waiter; `start` when it has a turn and
  // needs a thread.
  std::shared_ptr<HostLookup> Find(const std::string& host, const HostResolver& resolver, const ThreadStarter& starter,
                                   bool& start) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    const Key key{host, resolver.get()};
    if (const auto found = lookups_.find(key); found != lookups_.end()) {
      ++found->second.waiters;
      return found->second.lookup;
    }
    std::shared_ptr<HostLookup> lookup(new HostLookup(host, resolver, starter));
    lookups_[key] = {lookup, 1};
    start = running_ < HostLookup::kMostRunning;
    if (start) {
      ++running_;
      lookup->started_ = true;
    } else {
      waiting_.push_back(lookup.get());
    }
    return lookup;
  }

  // One waiter less. What becomes of a lookup nobody waits for any more before its answer.
  enum class LeftBehind { kStillWanted, kNeverAsks, kAbandoned, kKeepsItsTurn };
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
    if (abandoned_ >= HostLookup::kMostAbandoned) {
      left.what = LeftBehind::kKeepsItsTurn;  // a later connect to the name may still take it
      left.abandoned = abandoned_;
      return left;
    }
    lookups_.erase(found);  // counted apart until the resolver answers
    left.what = LeftBehind::kAbandoned;
    left.abandoned = ++abandoned_;
    left.next = PassTurn();
    return left;
  }

  // The resolver has answered the lookup, or no thread could be started for it: its turn passes
  // to the next lookup waiting, which is returned (a thread asks the resolver for it), else
  // ends. One abandoned (no longer among the lookups) gave its turn back already and leaves
  // the count of those left to the resolver.
  std::shared_ptr<HostLookup> Pass(const HostLookup& done) EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    const auto found = EntryOf(done);
    if (found == lookups_.end()) {
      --abandoned_;
      return nullptr;
    }
    lookups_.erase(found);
    return PassTurn();
  }

  int Running() const EXCLUDES(lock_) {
    win32::MutexLock hold(lock_);
    return running_;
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

  // The entry of `lookup`, else none: it is answered, never asks, or is left to the resolver
  // (and a later lookup of the name may hold the name's entry).
  Entries::iterator EntryOf(const HostLookup& lookup) REQUIRES(lock_) {
    const auto found = lookups_.find(KeyOf(lookup));
    return found != lookups_.end() && found->second.lookup.get() == &lookup ? found : lookups_.end();
  }

  // A turn given back goes to the lookup that has waited longest: it is returned, else the turn
  // ends. Lookups nobody waits for left the queue when their last waiter left.
  std::shared_ptr<HostLookup> PassTurn() REQUIRES(lock_) {
    if (waiting_.empty()) {
      --running_;
      return nullptr;
    }
    std::shared_ptr<HostLookup> next = lookups_.at(KeyOf(*waiting_.front())).lookup;
    waiting_.pop_front();
    next->started_ = true;
    return next;
  }

  mutable win32::Mutex lock_;
  int running_ GUARDED_BY(lock_) = 0;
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

std::shared_ptr<HostLookup> HostLookup::Find(const std::string& host, HostResolver resolver, ThreadStarter starter) {
  bool start = false;
  std::shared_ptr<HostLookup> lookup = LookupTurns::Instance().Find(host, resolver, starter, start);
  if (start) Launch(lookup);
  return lookup;
}

void HostLookup::Leave(const std::shared_ptr<HostLookup>& lookup) {
  LookupTurns::Left left = LookupTurns::Instance().Leave(*lookup);
  if (left.what == LookupTurns::LeftBehind::kAbandoned) {
    LogLine("the lookup of \"%s\" is left to the resolver, its turn given back: no connect waits for it any more "
            "(%d such lookups of this process wait for the resolver, at most %d)",
            lookup->Host().c_str(), left.abandoned, kMostAbandoned);
  } else if (left.what == LookupTurns::LeftBehind::kKeepsItsTurn) {
    LogLine("the lookup of \"%s\" keeps its turn though no connect waits for it any more: %d lookups of this process "
            "are left to the resolver already",
            lookup->Host().c_str(), left.abandoned);
  }
  if (left.next) Launch(std::move(left.next));
}

int HostLookup::Running() { return LookupTurns::Instance().Running(); }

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
    lookup->Answer(std::nullopt);
    lookup = std::move(next);
  }
}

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
