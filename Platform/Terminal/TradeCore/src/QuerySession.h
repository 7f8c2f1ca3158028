#pragma once
// The synchronous query session: one query at a time, and the event its answer sets.
#include <atomic>

#include "Win32/Mutex.h"
#include "Win32/Sync.h"

namespace tradecore {

class QuerySession {
 public:
  QuerySession();
  ~QuerySession();
  QuerySession(const QuerySession&) = delete;
  QuerySession& operator=(const QuerySession&) = delete;

  bool IsQuerying() const { return querying_ || todayQuerying_; }
  void Start();
  void Stop();
  void StartToday();
  void StopToday();
  // A request went out with `requestId`; while a query runs, its answer is the one waited for.
  void NoteRequest(int requestId);
  // The answer to request `requestId` is complete: wakes the waiting caller when it is the
  // running query's (a late answer of an earlier, timed-out query is not).
  void AnswerComplete(int requestId);
  // A request whose caller waits on the event without a query session (a covered-stock lock):
  // its answer is the one waited for; outside a session the event is cleared first.
  void AwaitRequest(int requestId);
  HANDLE Event() const { return event_; }
  void Reset();

  // The front dropped: nothing awaited will be answered, so the event is set and every wait on
  // it ends at once; a wait begun before the front is back ends at once too.
  void NoteFrontDown();
  // The front is back: waits begun from now on wait for their answers again.
  void NoteFrontUp();
  // Whether the front dropped since the running wait began (or was down when it began): its end
  // is no answer.
  bool Dropped() const;

 private:
  // Clears the event for a new wait; it stays set while the front is down.
  void BeginWait();

  HANDLE event_;
  std::atomic<bool> querying_{false};
  std::atomic<bool> todayQuerying_{false};
  std::atomic<int> awaitedRequest_{0};
  mutable win32::Mutex dropMutex_;
  bool frontDown_ GUARDED_BY(dropMutex_) = false;
  bool dropped_ GUARDED_BY(dropMutex_) = false;
};

}  // namespace tradecore
