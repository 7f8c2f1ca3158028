#pragma once
// One list, locked: filled on one thread, read on another.
#include <vector>

#include "Win32/Mutex.h"

namespace tradecore {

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

 private:
  mutable win32::Mutex mutex_;
  std::vector<Record> records_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
