/*
 * Builds CTime's time_t from local calendar fields through mktime, and prints it as local time
 * through strftime.
 */
#include "Afx/CTime.h"

#include "Win32/Clock.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime decide whether daylight saving applies; out-of-range fields are normalized, so
  // month 13 becomes January of the next year.
  tm.tm_isdst = -1;
  t_ = std::mktime(&tm);
}

CTime::CTime(const SYSTEMTIME& local)
    : CTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond) {}

CTime CTime::GetCurrentTime() {
  return CTime(static_cast<std::time_t>(win32::CurrentClock().UnixMilliseconds() / 1000));
}

std::tm CTime::Local() const {
  std::tm tm{};
  localtime_r(&t_, &tm);
  return tm;
}

CString CTime::Format(const char* format) const {
  if (!format || !*format) return CString();
  const std::tm tm = Local();
  char buffer[512];
  // strftime returns 0 when the text would exceed 512 bytes, so such a format gives an empty
  // string.
  const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return CString(buffer, static_cast<int>(n));
}
