#pragma once
// The description of the machine that goes into the archive as "SystemInfo.txt".
#include <string>

namespace logcourier {

// The four lines from the texts of /proc/cpuinfo and /proc/meminfo and the kernel release.
std::string FormatSystemInfo(const std::string& cpuinfo, const std::string& meminfo, const std::string& release);
// Writes the description of this machine to `path`, readable by its owner alone (WriteOwnFile: never
// through a link or into another user's file); false when the file cannot be written.
bool WriteSystemInfo(const std::string& path);

}  // namespace logcourier
