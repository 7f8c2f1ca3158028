/*
 * Maps Win32 critical sections onto the mutex inside CRITICAL_SECTION, and Win32 events onto
 * win32::Event, a flag guarded by a mutex and condition variable. Event handles are KernelObject
 * pointers; each event call casts the handle back and fails on any object that is not an Event.
 * CloseHandle deletes whatever KernelObject it is given.
 */
#include "Win32/Sync.h"

#include "Win32/Clock.h"

// There is nothing to set up or tear down, because the mutex lives in the structure itself.
void InitializeCriticalSection(CRITICAL_SECTION*) {}
void DeleteCriticalSection(CRITICAL_SECTION*) {}
// `blocked` counts only the threads whose try_lock failed and that now wait in lock().
void EnterCriticalSection(CRITICAL_SECTION* section) {
  if (section->mutex.try_lock()) return;
  ++section->blocked;
  section->mutex.lock();
  --section->blocked;
}
void LeaveCriticalSection(CRITICAL_SECTION* section) { section->mutex.unlock(); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
  return section->mutex.try_lock() ? TRUE : FALSE;
}

namespace win32 {

void Event::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

void Event::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

// An auto-reset event clears itself under the same lock that saw it set. The other woken waiters
// then find the flag false and keep waiting, so each Set releases one of them.
DWORD Event::Wait(DWORD milliseconds) {
  std::unique_lock lock(mutex_);
  const auto ready = [this] { return set_; };
  bool signalled;
  if (milliseconds == INFINITE) {
    changed_.wait(lock, ready);
    signalled = true;
  } else {
    Clock& clock = CurrentClock();
    const std::int64_t deadline =
        clock.SteadyNanoseconds() + static_cast<std::int64_t>(milliseconds) * 1'000'000;
    signalled = clock.WaitUntil(changed_, lock, deadline, ready);
  }
  if (!signalled) return WAIT_TIMEOUT;
  if (!manualReset_) set_ = false;
  return WAIT_OBJECT_0;
}

}  // namespace win32

namespace {
win32::Event* AsEvent(HANDLE handle) {
  return dynamic_cast<win32::Event*>(static_cast<win32::KernelObject*>(handle));
}
}  // namespace

HANDLE CreateEventA(void*, BOOL manualReset, BOOL initialState, LPCSTR) {
  // The caller owns the event until CloseHandle deletes it.
  return static_cast<win32::KernelObject*>(new win32::Event(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
  win32::Event* e = AsEvent(event);
  if (!e) return FALSE;
  e->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  win32::Event* e = AsEvent(event);
  if (!e) return FALSE;
  e->Reset();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  win32::Event* e = AsEvent(object);
  return e ? e->Wait(milliseconds) : WAIT_FAILED;
}

BOOL CloseHandle(HANDLE object) {
  if (!object || object == INVALID_HANDLE_VALUE) return FALSE;
  delete static_cast<win32::KernelObject*>(object);
  return TRUE;
}
