#pragma once
// Local date and time as the system writes them in records, file names and logs: "yyyymmdd" and
// "hh:mm:ss", each field zero-padded to its width. The "now" forms read the one clock.
#include <string>

#include "Win32/Types.h"

namespace win32 {

// "yyyymmdd"; a year beyond four digits keeps its last four.
std::string DateText(const SYSTEMTIME& local);
// The date as the number yyyymmdd, as the counters' queries take it.
int DateNumber(const SYSTEMTIME& local);
// "hh:mm:ss".
std::string TimeText(const SYSTEMTIME& local);

// The same day and time one month earlier (a query's first date by default), a day the earlier
// month lacks carried into the next days as the C library's time normalisation does (31 March
// 2023 gives 3 March); the day of the week is the new date's.
SYSTEMTIME MonthBefore(const SYSTEMTIME& local);

// The same of the local time now.
std::string LocalDateText();
std::string LocalTimeText();

}  // namespace win32
