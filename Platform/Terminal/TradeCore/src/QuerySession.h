#pragma once
// The synchronous query session: one query at a time, and the event its answer sets.
#include <atomic>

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

 private:
  HANDLE event_;
  std::atomic<bool> querying_{false};
  std::atomic<bool> todayQuerying_{false};
  std::atomic<int> awaitedRequest_{0};
};

}  // namespace tradecore
