#pragma once
// Keeps a list TradeCore holds following the counter: after a change (a trade return for the
// positions; an order or trade return for the ma counters' funds) TradeCore asks for it again,
// one query at a time; changes that come while one is out ask once more after its answer. A query
// whose answer has not come within TradeCore's wait (a second at least), or whose connection
// ended, will not be answered: it is asked again, and waited for twice as long as the last while
// the answers stay away (up to a minute). A send that failed waits for the next change.
#include <functional>

#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace win32 {
class UiWorkQueue;
}

namespace tradecore {

class QueryFollower {
 public:
  struct Hooks {
    std::function<int()> send;              // sends the query on the UI thread (0: it went out)
    std::function<unsigned()> generation;   // the connection's (Session::Generation)
    std::function<DWORD()> waitMs;          // TradeCore's wait for an answer
  };
  // `send` is called on the UI thread, through `relay`.
  QueryFollower(Hooks hooks, win32::UiWorkQueue& relay) : hooks_(std::move(hooks)), relay_(relay) {}
  QueryFollower(const QueryFollower&) = delete;
  QueryFollower& operator=(const QueryFollower&) = delete;

  // The list changed at the counter: it is asked for (any thread).
  void Changed();
  // The answer of the query came (any thread).
  void Answered();
  // Nothing is out and nothing is owed (a drop, or the end of the session): turns and timers of
  // before do nothing.
  void Reset();

 private:
  static constexpr ULONGLONG kLeastWait = 1000;  // a query is waited for this long at least
  static constexpr ULONGLONG kLostMost = 60000;  // the longest pause before a lost query is asked again

  // How long the query out is waited for.
  ULONGLONG PauseLocked() const REQUIRES(mutex_);
  // Whether the query out will not be answered: its connection ended, or its pause ran out.
  bool LostLocked(ULONGLONG now) const REQUIRES(mutex_);
  void QueueTurnLocked() REQUIRES(mutex_);
  void ScheduleTurnLocked(ULONGLONG delayMs) REQUIRES(mutex_);
  // On the UI thread: asks when a query is owed and none is out, else waits for what is due.
  // `queued`: the turn QueueTurnLocked queued, not a timer's.
  void Turn(unsigned epoch, bool queued);

  const Hooks hooks_;
  win32::UiWorkQueue& relay_;
  mutable win32::Mutex mutex_;
  bool asking_ GUARDED_BY(mutex_) = false;  // a query out and not yet answered
  bool owed_ GUARDED_BY(mutex_) = false;    // a change no query went out for yet
  ULONGLONG askedAt_ GUARDED_BY(mutex_) = 0;
  unsigned askedOn_ GUARDED_BY(mutex_) = 0;   // the connection the query out went out on
  ULONGLONG lostPause_ GUARDED_BY(mutex_) = 0;  // how long the query out is waited for; 0: the wait
  bool turnQueued_ GUARDED_BY(mutex_) = false;
  unsigned epoch_ GUARDED_BY(mutex_) = 0;  // grows at each reset
};

}  // namespace tradecore
