#include "Win32/Clock.h"
#include "Win32/Mutex.h"
#include "Win32/SystemTime.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace win32 {
namespace {

class RealClock final : public Clock {
 public:
  std::int64_t SteadyNanoseconds() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  std::int64_t UnixMilliseconds() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  void Sleep(DWORD milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 std::int64_t steadyDeadlineNanos, const std::function<bool()>& ready) override {
    const auto deadline =
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(steadyDeadlineNanos));
    return cv.wait_until(lock, deadline, ready);
  }
};

std::atomic<Clock*> g_installed{nullptr};

}  // namespace

Clock& SystemClock() {
  static RealClock clock;
  return clock;
}

Clock& CurrentClock() {
  Clock* installed = g_installed.load(std::memory_order_acquire);
  return installed ? *installed : SystemClock();
}

Clock* InstallClock(Clock* clock) { return g_installed.exchange(clock, std::memory_order_acq_rel); }

bool WaitUntil(Clock& clock, std::condition_variable& cv, Mutex& mutex, std::int64_t steadyDeadlineNanos,
               const std::function<bool()>& ready) NO_THREAD_SAFETY_ANALYSIS {
  // The caller's hold becomes the wait's for the call, and stays the caller's after it, whether
  // the wait returns or throws.
  struct Lent {
    Clock::WaitLock lock;
    ~Lent() { lock.release(); }
  } lent{Clock::WaitLock(mutex.mutex_, std::adopt_lock)};
  return clock.WaitUntil(cv, lent.lock, steadyDeadlineNanos, ready);
}

SYSTEMTIME SystemTimeFromTm(const std::tm& parts, WORD milliseconds) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(parts.tm_year + 1900);
  st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  st.wDay = static_cast<WORD>(parts.tm_mday);
  st.wHour = static_cast<WORD>(parts.tm_hour);
  st.wMinute = static_cast<WORD>(parts.tm_min);
  st.wSecond = static_cast<WORD>(parts.tm_sec);
  st.wMilliseconds = milliseconds;
  return st;
}

std::tm TmFromSystemTime(const SYSTEMTIME& time) {
  std::tm parts{};
  parts.tm_year = time.wYear - 1900;
  parts.tm_mon = time.wMonth - 1;
  parts.tm_mday = time.wDay;
  parts.tm_hour = time.wHour;
  parts.tm_min = time.wMinute;
  parts.tm_sec = time.wSecond;
  return parts;
}

SYSTEMTIME ToLocalSystemTime(std::int64_t unixMilliseconds) {
  std::int64_t seconds = unixMilliseconds / 1000;
  std::int64_t millis = unixMilliseconds % 1000;
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return SystemTimeFromTm(tm, static_cast<WORD>(millis));
}

std::int64_t FromLocalSystemTime(const SYSTEMTIME& local) {
  std::tm tm = TmFromSystemTime(local);
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm)) * 1000 + local.wMilliseconds;
}

}  // namespace win32

void GetLocalTime(SYSTEMTIME* localTime) {
  if (localTime) *localTime = win32::ToLocalSystemTime(win32::CurrentClock().UnixMilliseconds());
}

ULONGLONG GetTickCount64() {
  return static_cast<ULONGLONG>(win32::CurrentClock().SteadyNanoseconds() / 1'000'000);
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = win32::CurrentClock().SteadyNanoseconds() / (1'000'000'000 / win32::kPerformanceFrequency);
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = win32::kPerformanceFrequency;
  return TRUE;
}

void Sleep(DWORD milliseconds) { win32::CurrentClock().Sleep(milliseconds); }
