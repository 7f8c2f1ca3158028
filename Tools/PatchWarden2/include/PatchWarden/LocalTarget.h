#pragma once
// The ini file a control script's local_target names: where the installed version is read and,
// with QVT_check_version, where the target version is written. Its `file` is a Windows path
// relative to the program folder ('\' and '/' both separate names), and it is taken only as a
// path below the installation folder: no ".." but the one leading "..\" that leaves the program
// folder for the installation's other folders (after a linked folder, the text and the file system
// part ways at a ".."). This path is the one read and written, only as an ini file of the user's
// own, reached with no link followed.
#include <optional>
#include <string>

namespace patchwarden {

// `file` as a path below the installation folder ('/' between names), the program folder being
// `moduleName` there; nothing when it leaves the installation.
std::optional<std::string> LocalTargetBelow(const std::string& file, const std::string& moduleName);

enum class TargetCheck {
  kAccepted,  // an .ini file of the user's own, or nothing there yet
  kOutside,   // a link on the way to it
  kNotIni,    // no .ini name, or a link, a folder, a pipe or another user's file at the name
};
TargetCheck CheckLocalTarget(const std::string& installation, const std::string& target);

// The version is read with ReadIniValueBelow (PatchWarden/InstallationFiles.h), and written here:
// sets `key` of `section` in the target to `value`, opening it as the check above accepts it, at
// the moment of the write. False, and nothing written, when it is no longer such a file.
bool WriteIniString(const std::string& installation, const std::string& target, const std::string& section,
                    const std::string& key, const std::string& value);

}  // namespace patchwarden
