#include "WireKit/src/Log/LogLine.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Win32/Debug.h"

namespace wirekit {

void LogLine(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  OutputDebugStringA(("WireKit: " + std::string(text) + "\n").c_str());
}

}  // namespace wirekit
