#pragma once
// A SYSTEMTIME from a broken-down C time (local or UTC, whichever the caller converted to).
#include <ctime>

#include "Win32/Types.h"

namespace win32 {

SYSTEMTIME SystemTimeFromTm(const std::tm& parts, WORD milliseconds = 0);

}  // namespace win32
