#pragma once
// The library's log lines: one line, "WireKit: " and the text, on the debugger's output
// channel (standard error here), where a developer running the importer sees them.

namespace wirekit {

// Formats like printf and writes the line (its line feed added).
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace wirekit
