#pragma once
// A mutex and its scoped hold that carry the locking annotations (Win32/ThreadAnnotations.h), so
// members marked GUARDED_BY(mutex_) are checked by clang's -Wthread-safety. Over std::mutex.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "Win32/ThreadAnnotations.h"

namespace win32 {

class Clock;
class Mutex;

// Waits on `cv` through `clock` (Win32/Clock.h) until `ready()` holds or the steady deadline
// passes, giving `mutex` up while it waits; the caller holds it before and after. True when ready.
bool WaitUntil(Clock& clock, std::condition_variable& cv, Mutex& mutex, std::int64_t steadyDeadlineNanos,
               const std::function<bool()>& ready) REQUIRES(mutex);

class CAPABILITY("mutex") Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void Lock() ACQUIRE() { mutex_.lock(); }
  void Unlock() RELEASE() { mutex_.unlock(); }
  bool TryLock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }

  // The standard names, so that std::condition_variable_any can wait on it (it gives the lock up
  // while waiting and holds it again when it returns).
  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }

 private:
  friend bool WaitUntil(Clock&, std::condition_variable&, Mutex&, std::int64_t, const std::function<bool()>&);
  std::mutex mutex_;
};

// Holds a Mutex from construction to the end of its scope.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.Lock(); }
  // Takes over a hold the caller already has (a TryLock that succeeded).
  MutexLock(Mutex& mutex, std::adopt_lock_t) REQUIRES(mutex) : mutex_(mutex) {}
  ~MutexLock() RELEASE() { mutex_.Unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace win32
