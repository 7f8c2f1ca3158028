#pragma once
// The debugger output channel. With no debugger to listen, the text goes to standard error,
// where a developer running the program sees it: in the console's character set, as the
// programs' console lines are.
#include <cstdio>

#include "Win32/CodePage.h"
#include "Win32/Types.h"

inline void OutputDebugStringA(LPCSTR text) {
  if (text) std::fputs(win32::ConsoleText(text).c_str(), stderr);
}
inline void OutputDebugString(LPCSTR text) { OutputDebugStringA(text); }
