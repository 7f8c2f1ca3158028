#pragma once
// The calling thread's last error, as the Windows functions that fail set it: a caller that got
// FALSE asks GetLastError at once for the reason. Only the codes this system's ground sets.
#include "Win32/Types.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_CANT_ACCESS_FILE = 1920;  // a link, or something that is not a file

DWORD GetLastError();
void SetLastError(DWORD error);
