#pragma once
// Memory and system version, from what Linux tells (/proc/meminfo and uname).
#include <string>

#include "Win32/Types.h"

using SIZE_T = std::size_t;
using DWORDLONG = std::uint64_t;

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;  // physical memory plus swap
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;  // the process's address space
  SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

struct MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORDLONG ullTotalPhys;
  DWORDLONG ullAvailPhys;
  DWORDLONG ullTotalPageFile;
  DWORDLONG ullAvailPageFile;
  DWORDLONG ullTotalVirtual;
  DWORDLONG ullAvailVirtual;
  DWORDLONG ullAvailExtendedVirtual;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);
// FALSE unless dwLength is the record's size.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer);

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// What GetVersionEx reports here: a platform id Windows never gives, so code that tells Windows
// families apart by version finds none of them.
constexpr DWORD VER_PLATFORM_LINUX = 0x100;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
struct OSVERSIONINFOEXA : OSVERSIONINFOA {
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
using OSVERSIONINFO = OSVERSIONINFOA;
using OSVERSIONINFOEX = OSVERSIONINFOEXA;
using LPOSVERSIONINFOA = OSVERSIONINFOA*;

// The kernel's release as major.minor.build, VER_PLATFORM_LINUX and "Linux <release>" as the
// service text. FALSE unless dwOSVersionInfoSize is the size of one of the two records.
BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation);
inline BOOL GetVersionEx(LPOSVERSIONINFOA lpVersionInformation) { return GetVersionExA(lpVersionInformation); }

namespace win32 {
// The memory figures in the text of /proc/meminfo (sizes in kB there). Without MemAvailable
// (older kernels) the available memory is free plus buffers plus page cache.
MEMORYSTATUSEX MemoryStatusFromMeminfo(const std::string& meminfo);
}  // namespace win32
