/*
 * Checks that CTime reads back its fields, formats with strftime-style codes and does arithmetic
 * with spans. It also checks that GetCurrentTime reads the test's ManualClock, not the system
 * clock.
 */
#include <gtest/gtest.h>

#include "Afx/CTime.h"
#include "TestSupport/ManualClock.h"

namespace {

TEST(CTimeTest, FieldsFormatAndArithmetic) {
  const CTime t(2019, 12, 16, 9, 5, 7);
  EXPECT_EQ(t.GetYear(), 2019);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 16);
  EXPECT_EQ(t.GetDayOfWeek(), 2);  // a Monday
  EXPECT_EQ(t.Format("%Y%m%d-%H%M%S"), "20191216-090507");
  const CTime later = t + CTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(later.Format("%Y%m%d"), "20191217");
  EXPECT_EQ((later - t).GetTotalHours(), 24);
  EXPECT_LT(t, later);
}

TEST(CTimeTest, CurrentTimeComesFromTheClock) {
  testing_support::ManualClock clock;
  clock.SetLocalTime(2021, 6, 30, 15, 0, 0);
  EXPECT_EQ(CTime::GetCurrentTime().Format("%Y-%m-%d %H:%M"), "2021-06-30 15:00");
  // Advance takes milliseconds here: 60'000 moves 15:00:00 to 15:01:00, so the minute becomes 1.
  clock.Advance(60'000);
  EXPECT_EQ(CTime::GetCurrentTime().GetMinute(), 1);
}

}  // namespace
