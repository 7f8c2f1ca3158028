/*
 * Tests that a SYSTEMTIME is written as YYYYMMDD and HH:MM:SS and read as an eight-digit date
 * number. They also cover MonthBefore's calendar rollover and the local date and time read from
 * the installed ManualClock.
 */
#include "Win32/TimeText.h"

#include <gtest/gtest.h>

#include "TestSupport/ManualClock.h"

namespace {

TEST(TimeTextTest, FieldsArePaddedToTheirWidth) {
  struct Case {
    SYSTEMTIME time;
    const char* date;
    const char* timeOfDay;
    int dateNumber;
  };
  // The fields run year, month, day of week, day, hour, minute, second, millisecond. Year 999 is
  // written 0999 in the text, but the number 9990228 has no padding.
  const Case cases[] = {
      {{2019, 12, 1, 16, 9, 30, 0, 0}, "20191216", "09:30:00", 20191216},
      {{2020, 1, 3, 5, 0, 0, 7, 999}, "20200105", "00:00:07", 20200105},
      {{999, 2, 0, 28, 23, 59, 59, 0}, "09990228", "23:59:59", 9990228},
      // The text keeps the last four year digits; the number is the whole date's.
      {{12025, 3, 0, 4, 1, 2, 3, 0}, "20250304", "01:02:03", 120250304},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win32::DateText(c.time), c.date);
    EXPECT_EQ(win32::TimeText(c.time), c.timeOfDay);
    EXPECT_EQ(win32::DateNumber(c.time), c.dateNumber);
  }
}

TEST(TimeTextTest, AMonthBeforeIsTheSameDayAndTimeNormalisedAsTheCLibraryDoes) {
  struct Case {
    int year, month, day;
    int start;
    WORD dayOfWeek;  // 0 Sunday
  };
  // MonthBefore moves back one month and lets an impossible day roll forward. 2023-03-31 becomes
  // February 31, which is 2023-03-03, a Friday (5). In the leap year 2024 the same date gives
  // 2024-03-02. The day of the week is worked out again for the new date.
  const Case cases[] = {{2023, 3, 31, 20230303, 5}, {2024, 3, 31, 20240302, 6}, {2020, 1, 15, 20191215, 0},
                        {2023, 5, 31, 20230501, 1}, {2023, 12, 31, 20231201, 5}, {2023, 3, 28, 20230228, 2},
                        {2024, 1, 15, 20231215, 5}};
  for (const Case& c : cases) {
    SYSTEMTIME end{};
    end.wYear = static_cast<WORD>(c.year);
    end.wMonth = static_cast<WORD>(c.month);
    end.wDay = static_cast<WORD>(c.day);
    end.wHour = 14;
    end.wMinute = 5;
    end.wSecond = 30;
    const SYSTEMTIME start = win32::MonthBefore(end);
    EXPECT_EQ(win32::DateNumber(start), c.start) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(start.wDayOfWeek, c.dayOfWeek) << c.start;
    EXPECT_EQ(win32::TimeText(start), "14:05:30");
  }
}

TEST(TimeTextTest, NowReadsTheInstalledClock) {
  testing_support::ManualClock clock;
  // The date and time set here are what LocalDateText and LocalTimeText read, in place of the real
  // clock.
  clock.SetLocalTime(2021, 7, 4, 8, 5, 9);
  EXPECT_EQ(win32::LocalDateText(), "20210704");
  EXPECT_EQ(win32::LocalTimeText(), "08:05:09");
}

}  // namespace
