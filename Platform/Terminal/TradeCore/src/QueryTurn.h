#pragma once
// The turns of a follower of the counter, which asks the counter again and again for one list
// while something owes it a query. One query is out at a time: it is marked out before it is sent
// (its answer may come before the send returns) and unmarked when the send fails. The turns run on
// the UI thread: one queued at a time from any thread, and one timer for the earliest turn due,
// both ended by a restart (a new connection, a reset), after which a turn of before does nothing.
//
// The pace is the counter's: at least a second from one query of the session to the next
// (QueryPace, which every query of TradeCore keeps), and a query whose send failed (a counter's
// flow limit refuses it so) asked again after the short pause, whatever else the follower would
// wait for. The follower gives the rest: whether a query is owed, how long the
// query out is waited for, when it may go out besides the pace, and what a send, a refusal and a
// lost answer change of its own state.
#include "TradeCore/src/QueryPace.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace win32 {
class UiWorkQueue;
}

namespace tradecore {

class QueryTurn {
 public:
  QueryTurn(const QueryTurn&) = delete;
  QueryTurn& operator=(const QueryTurn&) = delete;

  static constexpr ULONGLONG kInterval = QueryPace::kInterval;  // at least this from one query to the next
  static constexpr ULONGLONG kAfterRefusal = 2000;  // a query whose send failed is asked again after this

 protected:
  QueryTurn(win32::UiWorkQueue& relay, const QueryPace& pace) : relay_(relay), pace_(pace) {}
  virtual ~QueryTurn() = default;

  // The follower's part. The ...Locked calls are made under the lock, on the UI thread but
  // `Owed`; Send and AfterTurn outside it.
  // The connection the queries go out on now (Session::Generation).
  virtual unsigned ConnectionLocked() const REQUIRES(mutex_) = 0;
  // Starts the turn: called first, before a restart is looked for.
  virtual void BeginTurnLocked() REQUIRES(mutex_) {}
  // Whether a query is owed.
  virtual bool OwedLocked() const REQUIRES(mutex_) = 0;
  // How long the query out is waited for before it counts as lost.
  virtual ULONGLONG AnswerWaitLocked() const REQUIRES(mutex_) = 0;
  // The follower's part of the turn, once a lost query is given up; the query out, if any, is
  // OutLocked.
  virtual void TurnLocked(ULONGLONG /*now*/) REQUIRES(mutex_) {}
  // The earliest tick count at which a query may go out besides the pace (not after a refusal).
  virtual ULONGLONG EarliestLocked() const REQUIRES(mutex_) { return 0; }
  // The number of the query to send.
  virtual int NextQueryLocked() REQUIRES(mutex_) = 0;
  // The query `query` goes out now.
  virtual void SentLocked(int /*query*/) REQUIRES(mutex_) {}
  // Its send failed: it will be asked again after the short pause.
  virtual void RefusedLocked(int /*query*/) REQUIRES(mutex_) {}
  // The query out will not be answered: its connection ended (`sameConnection` false) or its wait
  // ran out.
  virtual void LostLocked(bool /*sameConnection*/) REQUIRES(mutex_) {}
  // Sends query `query` (0: it went out).
  virtual int Send(int query) = 0;
  // After the turn, outside the lock.
  virtual void AfterTurn() {}

  // Queues a turn unless one is queued (any thread).
  void QueueTurnLocked() REQUIRES(mutex_);
  // Nothing is out, nothing is paced, and every turn and timer of before does nothing.
  void RestartLocked() REQUIRES(mutex_);
  // Query `query` was answered (its last row came): true when it was the one out.
  bool TakeAnswerLocked(int query) REQUIRES(mutex_);
  // The query out (0: none) and when it went out.
  int OutLocked() const REQUIRES(mutex_) { return out_; }
  ULONGLONG OutAtLocked() const REQUIRES(mutex_) { return outAt_; }
  // When the last query went out (0: none since the restart).
  ULONGLONG LastSentLocked() const REQUIRES(mutex_) { return lastSent_; }

  mutable win32::Mutex mutex_;

 private:
  // On the UI thread: the next turn after `delayMs`, unless one is due earlier.
  void ScheduleTurnLocked(ULONGLONG now, ULONGLONG delayMs) REQUIRES(mutex_);
  // On the UI thread. `timer`: the number of the timer that brought it (0: a queued turn).
  void Turn(unsigned epoch, unsigned timer);

  win32::UiWorkQueue& relay_;
  const QueryPace& pace_;
  int out_ GUARDED_BY(mutex_) = 0;  // the query out and not yet answered
  ULONGLONG outAt_ GUARDED_BY(mutex_) = 0;
  unsigned outOn_ GUARDED_BY(mutex_) = 0;  // the connection it went out on
  ULONGLONG lastSent_ GUARDED_BY(mutex_) = 0;
  ULONGLONG nextAllowed_ GUARDED_BY(mutex_) = 0;  // no query before this tick count
  bool refused_ GUARDED_BY(mutex_) = false;       // the last send failed
  bool turnQueued_ GUARDED_BY(mutex_) = false;
  bool timerSet_ GUARDED_BY(mutex_) = false;
  ULONGLONG timerDue_ GUARDED_BY(mutex_) = 0;
  unsigned timer_ GUARDED_BY(mutex_) = 0;  // the number of the last timer set
  unsigned epoch_ GUARDED_BY(mutex_) = 0;  // grows at each restart
};

}  // namespace tradecore
