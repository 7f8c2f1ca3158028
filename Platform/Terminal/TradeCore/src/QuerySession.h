#pragma once
// The synchronous query session: one query at a time, and the event its answer sets. An answer
// ends the wait of, and fills the list of, only the request that asked for it.
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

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
  // running query's (a late answer of an earlier, timed-out query is not, nor is an answer under
  // request id 0 or below, which names no request).
  void AnswerComplete(int requestId);
  // A request whose caller waits on the event without a query session (a covered-stock lock):
  // its answer is the one waited for; outside a session the event is cleared first.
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
  // Clears the event for a new wait; it stays set while the front is down.
  void BeginWait();
  // The awaited answer is complete: the event is set, and a drop after it ends no wait.
  void Answered();

  HANDLE event_;
  std::atomic<bool> querying_{false};
  std::atomic<bool> todayQuerying_{false};
  std::atomic<int> awaitedRequest_{0};
  std::array<std::atomic<int>, static_cast<std::size_t>(Unnumbered::Count)> lastUnnumbered_{};
  mutable win32::Mutex dropMutex_;
  bool frontDown_ GUARDED_BY(dropMutex_) = false;
  bool dropped_ GUARDED_BY(dropMutex_) = false;
  bool dropTold_ GUARDED_BY(dropMutex_) = false;
  bool answered_ GUARDED_BY(dropMutex_) = false;
};

// The request a list of answers belongs to: the last one sent to fill it. Rows of any other
// request (a late answer of a query that timed out, or of one sent before the last) are not the
// list's, nor are rows after its request's last one (an answer delivered twice). Kept under the
// lock of the list it guards.
class ListRequest {
 public:
  // A query to fill the list goes out as `requestId`.
  void Begin(int requestId) { requestId_ = requestId; }
  // The list was set otherwise (a known list put back): it takes no answer until the next query.
  void Close() { requestId_ = 0; }
  // Whether an answer of `requestId` belongs to the list; its last one (the counter's last mark)
  // closes it.
  bool Answer(int requestId, bool isLast) {
    if (requestId_ == 0 || requestId != requestId_) return false;
    if (isLast) requestId_ = 0;
    return true;
  }

 private:
  int requestId_ = 0;
};

// One list, locked: filled on one thread, read on another.
template <class Record>
class LockedList {
 public:
  void Add(const Record& record) {
    win32::MutexLock lock(mutex_);
    records_.push_back(record);
  }
  std::vector<Record> Copy() const {
    win32::MutexLock lock(mutex_);
    return records_;
  }
  void Clear() {
    win32::MutexLock lock(mutex_);
    records_.clear();
  }

 protected:
  mutable win32::Mutex mutex_;
  std::vector<Record> records_ GUARDED_BY(mutex_);
};

// A locked list that holds the answer of one request (ListRequest), filled on the trader
// object's thread and read on the UI thread. Rows join it only through Take.
template <class Record>
class AnswerList : private LockedList<Record> {
 public:
  using LockedList<Record>::Copy;
  using LockedList<Record>::Clear;

  // A query goes out as `requestId`: the rows kept so far are dropped.
  void Begin(int requestId) {
    win32::MutexLock lock(this->mutex_);
    this->records_.clear();
    request_.Begin(requestId);
  }
  // One answer callback: its record (none in an empty answer) joins the list when the answer is
  // the list's; false when it is not. Its last one closes the list.
  bool Take(int requestId, const Record* record, bool isLast) {
    win32::MutexLock lock(this->mutex_);
    if (!request_.Answer(requestId, isLast)) return false;
    if (record != nullptr) this->records_.push_back(*record);
    return true;
  }
  void Reset() {
    win32::MutexLock lock(this->mutex_);
    this->records_.clear();
    request_.Close();
  }

 private:
  ListRequest request_ GUARDED_BY(this->mutex_);
};

}  // namespace tradecore
