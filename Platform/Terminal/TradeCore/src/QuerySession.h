#pragma once
// The synchronous query session: one query at a time, and the event its answer sets. An answer
// ends the wait of only the request that asked for it (the lists it fills: AnswerList.h).
//
// Sessions nest: one started from the messages the UI thread runs while a query waits for its turn
// or shows a box ends without ending the one under it, and each request begins its own wait, so an
// answer to the inner one never ends the outer one's.
#include <array>
#include <atomic>
#include <cstddef>

#include "Win32/Mutex.h"
#include "Win32/Sync.h"

namespace tradecore {

class QuerySession {
 public:
  QuerySession();
  ~QuerySession();
  QuerySession(const QuerySession&) = delete;
  QuerySession& operator=(const QuerySession&) = delete;

  bool IsQuerying() const { return querying_ > 0 || todayQuerying_ > 0; }
  void Start();
  void Stop();
  void StartToday();
  void StopToday();
  // A request goes out with `requestId`; while a query runs, its answer is the one waited for, and
  // the event is cleared for it.
  void NoteRequest(int requestId);
  // The answer to request `requestId` is complete: wakes the waiting caller when it is the
  // running query's (a late answer of an earlier, timed-out query is not, nor is an answer under
  // request id 0 or below, which names no request). The id is compared and the wait marked
  // answered at once: a query started meanwhile is not answered by the earlier one's answer.
  void AnswerComplete(int requestId);
  // Whether a row of an answer to `requestId` is the running query's awaited answer: its query
  // runs and that answer is not complete yet.
  bool Awaits(int requestId) const;
  // A request whose caller waits on the event without a query session (a covered-stock lock):
  // its answer is the one waited for, in a session or outside one; the event is cleared for it.
  void AwaitRequest(int requestId);
  HANDLE Event() const { return event_; }
  void Reset();

  // Answers that carry no request id (the ma counters' bank balance): each is taken as the answer
  // of the last request of its kind, so it ends a wait for that kind of request and no other.
  enum class Unnumbered { BankBalance, Count };
  void NoteUnnumbered(Unnumbered kind, int requestId);
  // The request such an answer is taken for now (0: none went out).
  int LastUnnumbered(Unnumbered kind) const;
  void UnnumberedAnswerComplete(Unnumbered kind);
  // The front dropped: nothing awaited will be answered, so the event is set and every wait on
  // it ends at once; a wait begun before the front is back ends at once too. `told`: the main
  // application tells the user of this outage itself.
  void NoteFrontDown(bool told);
  // The front is back: waits begun from now on wait for their answers again.
  void NoteFrontUp();
  // Whether the front dropped since the running wait began (or was down when it began) before its
  // answer came: its end is no answer. An answer that came counts, whatever follows it.
  bool Dropped() const;
  // Whether the wait was ended by a drop that the main application tells the user of.
  bool DropTold() const;

 private:
  // Clears the event for a new wait of `requestId` (0: not sent yet); it stays set while the front
  // is down.
  void BeginWaitLocked(int requestId) REQUIRES(mutex_);

  HANDLE event_;
  // The sessions open, one inside another.
  std::atomic<int> querying_{0};
  std::atomic<int> todayQuerying_{0};
  std::array<std::atomic<int>, static_cast<std::size_t>(Unnumbered::Count)> lastUnnumbered_{};
  // The wait: the request it awaits, whether its answer came, and the front's drops.
  mutable win32::Mutex mutex_;
  int awaitedRequest_ GUARDED_BY(mutex_) = 0;
  bool answered_ GUARDED_BY(mutex_) = false;
  bool frontDown_ GUARDED_BY(mutex_) = false;
  bool dropped_ GUARDED_BY(mutex_) = false;
  bool dropTold_ GUARDED_BY(mutex_) = false;
};

}  // namespace tradecore
