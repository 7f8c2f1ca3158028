/*
 * Checks that the Win32 time calls read a replaceable clock. While a
 * `testing_support::ManualClock` lives, local time, tick count and performance counter all read
 * it, and Sleep advances it rather than waiting. When it is destroyed, `win32::CurrentClock()` is
 * `win32::SystemClock()` again. The system clock is then checked against std::chrono readings
 * taken just before and after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "TestSupport/ManualClock.h"
#include "Win32/Clock.h"

namespace {

TEST(ManualClockTest, EveryTimeSourceReadsTheInstalledClock) {
  testing_support::ManualClock clock;
  // 23:59:59.900 on 29 February 2020, a leap year, plus the 250 ms slept gives 900 + 250 = 1150
  // ms. That carries over the second, the day and the month, so the time read should be 1 March
  // 00:00:00.150.
  clock.SetLocalTime(2020, 2, 29, 23, 59, 59, 900);
  const DWORD ticks = GetTickCount();
  LARGE_INTEGER counter{}, frequency{};
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);

  Sleep(250);  // moves the manual clock instead of blocking

  SYSTEMTIME st{};
  GetLocalTime(&st);
  EXPECT_EQ(st.wYear, 2020);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 1);
  EXPECT_EQ(st.wHour, 0);
  EXPECT_EQ(st.wMinute, 0);
  EXPECT_EQ(st.wSecond, 0);
  EXPECT_EQ(st.wMilliseconds, 150);
  EXPECT_EQ(GetTickCount() - ticks, 250u);
  LARGE_INTEGER later{};
  QueryPerformanceCounter(&later);
  // 250 ms is a quarter second, so the counter must advance by a quarter of its reported ticks per
  // second, whatever frequency the clock chose.
  EXPECT_EQ(later.QuadPart - counter.QuadPart, frequency.QuadPart / 4);
}

TEST(ManualClockTest, RemovingTheClockRestoresTheSystemClock) {
  {
    testing_support::ManualClock clock;
    // Constructing the manual clock installs it, and leaving this scope must install the system
    // clock again.
    EXPECT_EQ(&win32::CurrentClock(), &clock);
  }
  EXPECT_EQ(&win32::CurrentClock(), &win32::SystemClock());
}

// Each reading of the system clock lies between two readings of the machine's clock it stands
// for, in that clock's units (a wrong clock, unit or origin falls outside).
TEST(SystemClockTest, ReadsTheMachinesClocksInTheirUnits) {
  using std::chrono::duration_cast;
  const auto steadyNanos = [] {
    return duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  const auto wallMillis = [] {
    return duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  const std::int64_t steadyBefore = steadyNanos();
  const std::int64_t wallBefore = wallMillis();
  const std::int64_t steady = win32::SystemClock().SteadyNanoseconds();
  const std::int64_t wall = win32::SystemClock().UnixMilliseconds();
  const ULONGLONG ticks = GetTickCount64();
  const std::int64_t wallAfter = wallMillis();
  const std::int64_t steadyAfter = steadyNanos();

  EXPECT_GE(steady, steadyBefore);
  EXPECT_LE(steady, steadyAfter);
  EXPECT_GE(wall, wallBefore);
  EXPECT_LE(wall, wallAfter);
  // GetTickCount64 is in milliseconds, so it is compared with the steady nanosecond bounds cut to
  // whole milliseconds.
  EXPECT_GE(static_cast<std::int64_t>(ticks), steadyBefore / 1'000'000);
  EXPECT_LE(static_cast<std::int64_t>(ticks), steadyAfter / 1'000'000);
}

}  // namespace
