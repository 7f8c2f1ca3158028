#pragma once
// The objects behind one kind of handle (GDI objects, menus): each gets a handle number of its
// own, never reused while the process runs, and is found again by it. Any thread may make, find
// and delete objects (a worker formats with a font), so the table is locked; an entry stays where
// it is until erased.
#include <cstdint>
#include <map>
#include <utility>

#include "Win32/Mutex.h"

namespace afx::detail {

template <class Handle, class Entry>
class HandleTable {
 public:
  Handle Add(Entry entry) {
    win32::MutexLock lock(mutex_);
    const Handle handle = reinterpret_cast<Handle>(next_);
    next_ += 4;
    entries_.emplace(handle, std::move(entry));
    return handle;
  }
  // Null for a handle that is not (or no longer) in the table.
  Entry* Find(Handle handle) {
    win32::MutexLock lock(mutex_);
    const auto it = entries_.find(handle);
    return it == entries_.end() ? nullptr : &it->second;
  }
  void Erase(Handle handle) {
    win32::MutexLock lock(mutex_);
    entries_.erase(handle);
  }

 private:
  win32::Mutex mutex_;
  std::map<Handle, Entry> entries_ GUARDED_BY(mutex_);
  std::uintptr_t next_ GUARDED_BY(mutex_) = 0x100;
};

}  // namespace afx::detail
