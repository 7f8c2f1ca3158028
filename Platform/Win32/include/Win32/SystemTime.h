#pragma once
// A SYSTEMTIME from a broken-down C time (local or UTC, whichever the caller converted to), and
// back: the date and the time of day, the day of the week and the milliseconds left out.
#include <ctime>

#include "Win32/Types.h"

namespace win32 {

SYSTEMTIME SystemTimeFromTm(const std::tm& parts, WORD milliseconds = 0);
std::tm TmFromSystemTime(const SYSTEMTIME& time);

}  // namespace win32
