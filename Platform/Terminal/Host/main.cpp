// The host program: stands where the terminal's main application stands and reports what it
// was built with.
#include <cstdio>

#include "Afx/Afx.h"

int main() {
  std::printf("TerminalHost: built %s %s with %s, C++ %ld\n", __DATE__, __TIME__,
#if defined(__clang__)
              "clang " __clang_version__,
#else
              "gcc " __VERSION__,
#endif
              static_cast<long>(__cplusplus));
  std::printf("process code page: %u; %s\n", GetACP(),
              win32::ToUtf8(CTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S").GetString()).c_str());
  return 0;
}
