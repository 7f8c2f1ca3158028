/*
 * CTime holds one time_t and works out calendar fields on each call through Local, which yields a
 * std::tm. CTimeSpan holds a signed count of seconds. Subtracting two CTimes, or adding a span to
 * one, moves the stored value by that count without any calendar arithmetic.
 */
#pragma once
// MFC's time value: seconds since the Unix epoch, shown in local time. The current time comes
// from the one clock.
#include <ctime>

#include "Afx/CString.h"
#include "Win32/Types.h"

class CTimeSpan {
 public:
  CTimeSpan() = default;
  explicit CTimeSpan(std::int64_t seconds) : seconds_(seconds) {}
  // Days are widened to 64 bits before multiplying, so large spans cannot overflow int.
  // CTimeSpan(1, 2, 3, 4) is ((1*24+2)*60+3)*60+4 = 93784 seconds.
  CTimeSpan(long days, int hours, int minutes, int seconds)
      : seconds_(((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}
  std::int64_t GetTotalSeconds() const { return seconds_; }
  // Integer division truncates toward zero, so -90 seconds give -1 minute and 93784 seconds give 1
  // day.
  std::int64_t GetTotalMinutes() const { return seconds_ / 60; }
  std::int64_t GetTotalHours() const { return seconds_ / 3600; }
  std::int64_t GetDays() const { return seconds_ / 86400; }
  friend bool operator==(CTimeSpan a, CTimeSpan b) { return a.seconds_ == b.seconds_; }

 private:
  std::int64_t seconds_ = 0;
};

class CTime {
 public:
  CTime() = default;
  explicit CTime(std::time_t t) : t_(t) {}
  // A local calendar time; fields out of range are normalised as mktime does.
  CTime(int year, int month, int day, int hour, int minute, int second);
  explicit CTime(const SYSTEMTIME& local);

  static CTime GetCurrentTime();

  std::time_t GetTime() const { return t_; }
  // Each getter calls Local once and reads one field. The year is stored from 1900 and the month
  // from 0, so these add 1900 and 1.
  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday, as in MFC
  // strftime conversions in local time.
  CString Format(const char* format) const;

  // The span is negative when b is later than a.
  friend CTimeSpan operator-(CTime a, CTime b) { return CTimeSpan(static_cast<std::int64_t>(a.t_ - b.t_)); }
  friend CTime operator+(CTime a, CTimeSpan s) { return CTime(a.t_ + static_cast<std::time_t>(s.GetTotalSeconds())); }
  friend CTime operator-(CTime a, CTimeSpan s) { return CTime(a.t_ - static_cast<std::time_t>(s.GetTotalSeconds())); }
  friend bool operator==(CTime a, CTime b) { return a.t_ == b.t_; }
  friend bool operator!=(CTime a, CTime b) { return a.t_ != b.t_; }
  friend bool operator<(CTime a, CTime b) { return a.t_ < b.t_; }
  friend bool operator>(CTime a, CTime b) { return a.t_ > b.t_; }
  friend bool operator<=(CTime a, CTime b) { return a.t_ <= b.t_; }
  friend bool operator>=(CTime a, CTime b) { return a.t_ >= b.t_; }

 private:
  std::tm Local() const;
  std::time_t t_ = 0;
};
