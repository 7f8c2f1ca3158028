#pragma once
// The one clock of the system: tick counts, the performance counter, local time and Sleep all
// read it, so a test can install a manual clock and move time forward by hand.
#include <condition_variable>
#include <functional>
#include <mutex>

#include "Win32/Types.h"

namespace win32 {

class Clock {
 public:
  // The hold a timed wait gives up while it waits (the Windows API's own waits use it).
  using WaitLock = std::unique_lock<std::mutex>;

  virtual ~Clock() = default;
  // Monotonic time since an arbitrary origin.
  virtual std::int64_t SteadyNanoseconds() const = 0;
  // Wall-clock time since the Unix epoch, UTC.
  virtual std::int64_t UnixMilliseconds() const = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
  // Waits on `cv` until `ready()` holds or the steady deadline passes; true when ready.
  virtual bool WaitUntil(std::condition_variable& cv, WaitLock& lock,
                         std::int64_t steadyDeadlineNanos, const std::function<bool()>& ready) = 0;
};

// The clock of the real machine.
Clock& SystemClock();
// The clock everyone reads: the system clock unless a test installed another.
Clock& CurrentClock();
// Installs `clock` (nullptr restores the system clock); returns the one it replaced.
Clock* InstallClock(Clock* clock);

// Breaks a Unix time in milliseconds into local calendar time.
SYSTEMTIME ToLocalSystemTime(std::int64_t unixMilliseconds);
// The Unix time in milliseconds of a local calendar time.
std::int64_t FromLocalSystemTime(const SYSTEMTIME& local);

constexpr std::int64_t kPerformanceFrequency = 10'000'000;  // 100 ns units, as on Windows

}  // namespace win32

void GetLocalTime(SYSTEMTIME* localTime);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void Sleep(DWORD milliseconds);
