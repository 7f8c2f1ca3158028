#pragma once
// The Run value: an autostart desktop entry in the system-wide autostart folder, so the
// updater starts at every user's log-on.
#include <string>

namespace patchwarden {

// The first folder of $XDG_CONFIG_DIRS (default /etc/xdg), then "autostart".
std::string AutostartFolder();
// The entry's file for a value name; names match without regard to case.
std::string AutostartEntryPath(const std::string& valueName);
// `path` as one quoted argument of an Exec line, escaped by the desktop-entry rules.
std::string QuoteExecArgument(const std::string& path);

// Writes the entry that starts `programPath`; false when it cannot be written.
bool RegisterAutoRun(const std::string& programPath, const std::string& valueName);
// Removes the entry; failures are ignored.
void UnregisterAutoRun(const std::string& valueName);

}  // namespace patchwarden
