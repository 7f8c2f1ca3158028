#include <gtest/gtest.h>

#include "TestSupport/ManualClock.h"
#include "Win32/Clock.h"

namespace {

TEST(ManualClockTest, EveryTimeSourceReadsTheInstalledClock) {
  testing_support::ManualClock clock;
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
  EXPECT_EQ(later.QuadPart - counter.QuadPart, frequency.QuadPart / 4);
}

TEST(ManualClockTest, RemovingTheClockRestoresTheSystemClock) {
  {
    testing_support::ManualClock clock;
    EXPECT_EQ(&win32::CurrentClock(), &clock);
  }
  EXPECT_EQ(&win32::CurrentClock(), &win32::SystemClock());
}

TEST(SystemClockTest, IsMonotonicAndNearTheWallClock) {
  const ULONGLONG a = GetTickCount64();
  const ULONGLONG b = GetTickCount64();
  EXPECT_LE(a, b);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  EXPECT_NEAR(static_cast<double>(win32::SystemClock().UnixMilliseconds()), static_cast<double>(now), 1000.0);
}

}  // namespace
