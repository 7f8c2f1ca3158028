#pragma once
// The library's log lines: one line, "WireKit: " and the text, on the debugger's output
// channel (standard error here), where a developer running the importer sees them. A line
// that comes again right after itself is not written again: "the line above came N more
// times" follows it once another line comes, or when the library unloads.

namespace wirekit {

// Formats like printf and writes the line (its line feed added).
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace wirekit
