// Memory and version figures taken from the system's own reports.
#include <sys/utsname.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Win32/SystemInfo.h"

namespace {

TEST(SystemInfoTest, MemoryFiguresComeFromMeminfoInBytes) {
  // Figures are given in kB and returned as bytes. The load is the percent of memory in use:
  // 4000000 available of 16000000 gives 75. The page file is memory plus swap: 16000000+2000000
  // total and 4000000+1000000 available.
  const MEMORYSTATUSEX big = win32::MemoryStatusFromMeminfo(
      "MemTotal:       16000000 kB\nMemFree:          123 kB\nMemAvailable:    4000000 kB\n"
      "SwapTotal:       2000000 kB\nSwapFree:        1000000 kB\n");
  EXPECT_EQ(big.ullTotalPhys, 16000000ull * 1024) << "above 4 GB nothing is cut";
  EXPECT_EQ(big.ullAvailPhys, 4000000ull * 1024);
  EXPECT_EQ(big.dwMemoryLoad, 75u);
  EXPECT_EQ(big.ullTotalPageFile, 18000000ull * 1024);
  EXPECT_EQ(big.ullAvailPageFile, 5000000ull * 1024);

  const MEMORYSTATUSEX old = win32::MemoryStatusFromMeminfo(
      "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n");
  EXPECT_EQ(old.ullAvailPhys, 400ull * 1024) << "no MemAvailable: free, buffers and cache";

  // Empty text gives zero figures and a load of 0.
  const MEMORYSTATUSEX none = win32::MemoryStatusFromMeminfo("");
  EXPECT_EQ(none.ullTotalPhys, 0u);
  EXPECT_EQ(none.dwMemoryLoad, 0u);
}

TEST(SystemInfoTest, ThisMachinesFiguresAndVersion) {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwLength, sizeof status);
  EXPECT_GT(status.dwTotalPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  MEMORYSTATUSEX ex{};
  // The Ex call refuses a struct whose dwLength is still zero.
  EXPECT_FALSE(GlobalMemoryStatusEx(&ex)) << "the length must be set";
  ex.dwLength = sizeof ex;
  EXPECT_TRUE(GlobalMemoryStatusEx(&ex));
  EXPECT_EQ(ex.ullTotalPhys, status.dwTotalPhys);

  OSVERSIONINFO version{};
  EXPECT_FALSE(GetVersionEx(&version)) << "the size must be set";
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionEx(&version));
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  unsigned major = 0, minor = 0;
  // The major and minor version are the first two numbers of uname's release, and szCSDVersion
  // must contain the whole release string.
  ASSERT_EQ(std::sscanf(names.release, "%u.%u", &major, &minor), 2);
  EXPECT_EQ(version.dwMajorVersion, major);
  EXPECT_EQ(version.dwMinorVersion, minor);
  EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_LINUX);
  EXPECT_NE(std::strstr(version.szCSDVersion, names.release), nullptr);
  OSVERSIONINFOEX extended{};
  extended.dwOSVersionInfoSize = sizeof extended;
  EXPECT_TRUE(GetVersionEx(&extended));
}

}  // namespace
