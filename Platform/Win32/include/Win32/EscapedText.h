#pragma once
// Text from elsewhere (a file name, a server's value) written into a line a person reads: a control
// byte is written as an escape, so that it cannot end the line, start one that reads like the
// writer's own, or act on the reader's terminal. Bytes of 0x80 and above are left as they are: a
// caller whose text is UTF-8 escapes the characters there that act like these.
#include <cstdio>
#include <string>

namespace win32 {

// Appends `c`, or for a control byte its escape: "\n", "\r", "\t", else "\xNN" (DEL too).
inline void AppendEscaped(std::string& line, char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\n') {
    line += "\\n";
  } else if (c == '\r') {
    line += "\\r";
  } else if (c == '\t') {
    line += "\\t";
  } else if (byte < 0x20 || byte == 0x7F) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    line += escaped;
  } else {
    line += c;
  }
}

}  // namespace win32
