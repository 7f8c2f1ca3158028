/*
 * Formats SYSTEMTIME values as compact date text and as hh:mm:ss clock text, and steps a date back
 * one month with std::chrono. The local-time helpers read the clock through GetLocalTime and then
 * format with the same functions.
 */
#include "Win32/TimeText.h"

#include <chrono>

#include "Win32/Clock.h"

namespace win32 {
namespace {

// Appends the last `width` decimal digits of `value`, zero-padded.
void AppendDigits(std::string& out, unsigned value, int width) {
  // Four digits is the widest width used here, for the year.
  char digits[4];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10u);
    value /= 10u;
  }
  out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

std::string DateText(const SYSTEMTIME& local) {
  std::string text;
  AppendDigits(text, local.wYear, 4);
  AppendDigits(text, local.wMonth, 2);
  AppendDigits(text, local.wDay, 2);
  return text;
}

// Orders like the dates themselves, because month and day each fit in two decimal digits.
int DateNumber(const SYSTEMTIME& local) { return local.wYear * 10000 + local.wMonth * 100 + local.wDay; }

std::string TimeText(const SYSTEMTIME& local) {
  std::string text;
  AppendDigits(text, local.wHour, 2);
  text += ':';
  AppendDigits(text, local.wMinute, 2);
  text += ':';
  AppendDigits(text, local.wSecond, 2);
  return text;
}

SYSTEMTIME MonthBefore(const SYSTEMTIME& local) {
  using namespace std::chrono;
  // Goes back a month from the first of the month, then adds the day back. A day past the earlier
  // month's end rolls forward: day 31 in a month that follows a 30-day month gives day 1 of the
  // same month.
  const year_month first = year(local.wYear) / month(local.wMonth) - months(1);
  const year_month_day date{sys_days(first / day(1)) + days(local.wDay - 1)};
  SYSTEMTIME start = local;
  start.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  start.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  start.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  // c_encoding counts Sunday as 0, the same numbering wDayOfWeek uses.
  start.wDayOfWeek = static_cast<WORD>(weekday(sys_days(date)).c_encoding());
  return start;
}

std::string LocalDateText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return DateText(now);
}

std::string LocalTimeText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return TimeText(now);
}

}  // namespace win32
