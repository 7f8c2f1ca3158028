/*
 * Fills Win32 memory and OS version structures from Linux sources. MemoryStatusFromMeminfo parses
 * /proc/meminfo text and is shared by both GlobalMemoryStatus calls. GetVersionExA reads the
 * kernel release from uname. Fields Linux has no counterpart for, such as service packs, are set
 * to fixed values.
 */
#include "Win32/SystemInfo.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "Win32/NumberText.h"

namespace win32 {
namespace {

// A "Key:   123 kB" line of /proc/meminfo, in bytes.
std::optional<DWORDLONG> Kilobytes(const std::string& meminfo, const char* key) {
  // Both the key and the text get a leading newline, so a key matches only at a line start and
  // "Cached" cannot match inside "SwapCached".
  const std::string wanted = std::string("\n") + key + ":";
  const std::string text = "\n" + meminfo;
  const auto at = text.find(wanted);
  if (at == std::string::npos) return std::nullopt;
  const char* value = text.c_str() + at + wanted.size();
  const auto kb = number_text::ParseLeadingDecimal<std::int64_t>(std::string_view(value));
  if (!kb.hasDigits) return std::nullopt;
  // "MemTotal: 16384 kB" gives 16384 * 1024 = 16777216 bytes.
  return static_cast<DWORDLONG>(kb.value) * 1024;
}

}  // namespace

MEMORYSTATUSEX MemoryStatusFromMeminfo(const std::string& meminfo) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  auto value = [&](const char* key) { return Kilobytes(meminfo, key).value_or(0); };
  status.ullTotalPhys = value("MemTotal");
  const auto available = Kilobytes(meminfo, "MemAvailable");
  // When MemAvailable is absent, free plus buffers plus cache is used instead, with any missing
  // field counting as 0.
  status.ullAvailPhys = available ? *available : value("MemFree") + value("Buffers") + value("Cached");
  // The clamp keeps the subtraction for dwMemoryLoad from underflowing.
  status.ullAvailPhys = std::min(status.ullAvailPhys, status.ullTotalPhys);
  // For example, 8 GiB of RAM and 2 GiB of swap give a 10 GiB page file total.
  status.ullTotalPageFile = status.ullTotalPhys + value("SwapTotal");
  status.ullAvailPageFile = std::min(status.ullAvailPhys + value("SwapFree"), status.ullTotalPageFile);
  if (status.ullTotalPhys > 0) {
    // Percent in use, rounded down: 16 GiB total with 4 GiB available gives 75.
    status.dwMemoryLoad = static_cast<DWORD>((status.ullTotalPhys - status.ullAvailPhys) * 100 / status.ullTotalPhys);
  }
  rlimit limit{};
  const DWORDLONG addressSpace = DWORDLONG{1} << 47;  // the user half of x86-64
  // This process's address-space limit, capped at 2^47 bytes; when there is no limit, 2^47 is
  // used.
  status.ullTotalVirtual = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                               ? std::min<DWORDLONG>(limit.rlim_cur, addressSpace)
                               : addressSpace;
  // All virtual space is reported as free.
  status.ullAvailVirtual = status.ullTotalVirtual;
  return status;
}

}  // namespace win32

namespace {

MEMORYSTATUSEX CurrentMemoryStatus() {
  std::ifstream file("/proc/meminfo");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return win32::MemoryStatusFromMeminfo(text);
}

}  // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer) {
  if (!lpBuffer) return;
  const MEMORYSTATUSEX status = CurrentMemoryStatus();
  *lpBuffer = MEMORYSTATUS{sizeof(MEMORYSTATUS), status.dwMemoryLoad, status.ullTotalPhys, status.ullAvailPhys,
                           status.ullTotalPageFile, status.ullAvailPageFile, status.ullTotalVirtual,
                           status.ullAvailVirtual};
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer) {
  // The caller must set dwLength first.
  if (!lpBuffer || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX)) return FALSE;
  *lpBuffer = CurrentMemoryStatus();
  return TRUE;
}

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  // Either structure size is accepted; the extended fields are written only for the larger one.
  if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) &&
                info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
    return FALSE;
  }
  utsname names{};
  if (::uname(&names) != 0) return FALSE;
  // "major.minor.build", each as far as it reads ("6.1.0-13-amd64" is 6, 1, 0).
  DWORD* const parts[] = {&info->dwMajorVersion, &info->dwMinorVersion, &info->dwBuildNumber};
  std::string_view release(names.release);
  for (DWORD* part : parts) *part = 0;
  // Parsing stops at the first part without digits or without a following dot, and the parts not
  // reached stay 0, so "5.15" gives 5, 15, 0.
  for (DWORD* part : parts) {
    const auto number = number_text::ParseLeadingDecimal<std::int64_t>(release);
    if (!number.hasDigits) break;
    *part = static_cast<DWORD>(number.value);
    release.remove_prefix(number.consumed);
    if (release.empty() || release.front() != '.') break;
    release.remove_prefix(1);
  }
  info->dwPlatformId = VER_PLATFORM_LINUX;
  const std::string text = std::string(names.sysname) + " " + names.release;
  // szCSDVersion gets the sysname and release, cut to fit and always terminated.
  const std::size_t length = std::min(text.size(), sizeof info->szCSDVersion - 1);
  std::memcpy(info->szCSDVersion, text.data(), length);
  info->szCSDVersion[length] = '\0';
  if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
    auto* ex = static_cast<OSVERSIONINFOEXA*>(info);
    ex->wServicePackMajor = 0;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0;
    ex->wProductType = 1;  // a workstation
    ex->wReserved = 0;
  }
  return TRUE;
}
