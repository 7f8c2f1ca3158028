#pragma once
// A list that holds the answer of one request, filled on the trader object's thread and read on
// the UI thread: its rows and the request they belong to (ListRequest) under one lock, so that a
// row joins the list only while its request is the list's.
#include <vector>

#include "TradeCore/src/ListRequest.h"
#include "Win32/Mutex.h"

namespace tradecore {

template <class Record>
class AnswerList {
 public:
  // A query goes out as `requestId`: the rows kept so far are dropped.
  void Begin(int requestId) {
    win32::MutexLock lock(mutex_);
    records_.clear();
    request_.Begin(requestId);
  }
  // One answer callback: its record (none in an empty answer) joins the list when the answer is
  // the list's; false when it is not. Its last one closes the list.
  bool Take(int requestId, const Record* record, bool isLast) {
    win32::MutexLock lock(mutex_);
    if (!request_.Answer(requestId, isLast)) return false;
    if (record != nullptr) records_.push_back(*record);
    return true;
  }
  std::vector<Record> Copy() const {
    win32::MutexLock lock(mutex_);
    return records_;
  }
  // The rows are dropped; the request stays the list's.
  void Clear() {
    win32::MutexLock lock(mutex_);
    records_.clear();
  }
  // The rows are dropped and the list takes no answer until the next query.
  void Reset() {
    win32::MutexLock lock(mutex_);
    records_.clear();
    request_.Close();
  }

 private:
  mutable win32::Mutex mutex_;
  std::vector<Record> records_ GUARDED_BY(mutex_);
  ListRequest request_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
