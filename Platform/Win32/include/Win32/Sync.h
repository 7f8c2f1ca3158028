#pragma once
// Critical sections and events with the Windows semantics the system relies on: critical
// sections are recursive; events are manual- or auto-reset and waits honour a time-out read
// from the one clock.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Win32/Types.h"

struct CRITICAL_SECTION {
  std::recursive_mutex mutex;
  std::atomic<int> blocked{0};  // threads waiting in EnterCriticalSection right now
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);

namespace win32 {

// Base of every object a HANDLE can name; CloseHandle deletes it.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

class Event final : public KernelObject {
 public:
  Event(bool manualReset, bool initiallySet) : manualReset_(manualReset), set_(initiallySet) {}
  void Set();
  void Reset();
  // WAIT_OBJECT_0 when the event was set in time, WAIT_TIMEOUT otherwise.
  DWORD Wait(DWORD milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const bool manualReset_;
  bool set_;
};

// Scoped hold of a critical section.
class CriticalSectionLock {
 public:
  explicit CriticalSectionLock(CRITICAL_SECTION& section) : section_(section) {
    EnterCriticalSection(&section_);
  }
  ~CriticalSectionLock() { LeaveCriticalSection(&section_); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

 private:
  CRITICAL_SECTION& section_;
};

}  // namespace win32

// The event's name is accepted and ignored: events here are private to the process.
HANDLE CreateEventA(void* securityAttributes, BOOL manualReset, BOOL initialState, LPCSTR name);
inline HANDLE CreateEvent(void* securityAttributes, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateEventA(securityAttributes, manualReset, initialState, name);
}
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);
