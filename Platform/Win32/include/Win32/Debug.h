#pragma once
// The debugger output channel. With no debugger to listen, the text goes to standard error,
// where a developer running the program sees it.
#include <cstdio>

#include "Win32/Types.h"

inline void OutputDebugStringA(LPCSTR text) {
  if (text) std::fputs(text, stderr);
}
inline void OutputDebugString(LPCSTR text) { OutputDebugStringA(text); }
