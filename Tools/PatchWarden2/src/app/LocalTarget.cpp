#include "PatchWarden/LocalTarget.h"

#include <fcntl.h>
#include <strings.h>

#include <vector>

#include "PatchWarden/InstallationFiles.h"
#include "Win32/Files.h"
#include "Win32/Profile.h"

namespace patchwarden {
namespace {

// A Windows path's separators: the scripts are written for Windows as well.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasIniName(const std::string& target) {
  const std::string name = win32::SplitLastName(target).second;
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".ini") == 0;
}

}  // namespace

std::optional<std::string> LocalTargetBelow(const std::string& file, const std::string& moduleName) {
  if (file.empty() || IsSeparator(file.front())) return std::nullopt;
  std::vector<std::string> names;
  std::size_t climbs = 0;
  std::size_t start = 0;
  while (start <= file.size()) {
    std::size_t end = file.find_first_of("/\\", start);
    if (end == std::string::npos) end = file.size();
    const std::string name = file.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name != "..") {
      names.push_back(name);
    } else if (!names.empty() || ++climbs > 1) {
      return std::nullopt;  // a ".." after a name, or out of the installation
    }
  }
  if (names.empty()) return std::nullopt;
  std::string target = climbs == 0 ? moduleName : std::string();
  for (const std::string& name : names) target += (target.empty() ? "" : "/") + name;
  return target;
}

TargetCheck CheckLocalTarget(const std::string& installation, const std::string& target) {
  if (!HasIniName(target)) return TargetCheck::kNotIni;
  const auto [folderPath, name] = win32::SplitLastName(target);
  win32::FileDescriptor folder;
  switch (win32::OpenFolderBelow(installation, folderPath, win32::MissingFolders::Fail, 0, folder)) {
    case win32::FolderOpen::Opened: break;
    case win32::FolderOpen::Missing: return TargetCheck::kAccepted;  // nothing there yet
    case win32::FolderOpen::Refused: return TargetCheck::kOutside;
    case win32::FolderOpen::Failed: return TargetCheck::kNotIni;
  }
  win32::FileDescriptor file;
  switch (win32::OpenOwnFileIn(folder, name, O_RDONLY, 0, file)) {
    case win32::OwnFileOpen::Opened:
    case win32::OwnFileOpen::Missing: return TargetCheck::kAccepted;
    case win32::OwnFileOpen::NotOwnFile:
    case win32::OwnFileOpen::Failed: return TargetCheck::kNotIni;
  }
  return TargetCheck::kNotIni;
}

bool WriteIniString(const std::string& installation, const std::string& target, const std::string& section,
                    const std::string& key, const std::string& value) {
  if (!HasIniName(target)) return false;
  const auto [folderPath, name] = win32::SplitLastName(target);
  win32::FileDescriptor folder;
  if (win32::OpenFolderBelow(installation, folderPath, win32::MissingFolders::Fail, 0, folder) !=
      win32::FolderOpen::Opened) {
    return false;
  }
  std::string bytes;
  win32::FileDescriptor file;
  switch (win32::OpenOwnFileIn(folder, name, O_RDONLY, 0, file)) {
    case win32::OwnFileOpen::Opened:
      if (ReadOpenFile(file, kAnyLength, bytes) != FileReading::kRead) return false;
      break;
    case win32::OwnFileOpen::Missing: break;
    case win32::OwnFileOpen::NotOwnFile:
    case win32::OwnFileOpen::Failed: return false;
  }
  const std::optional<std::string> text = win32::ProfileWithValue(bytes, section.c_str(), key.c_str(), value.c_str());
  return text && win32::ReplaceFileIn(folder, name, *text);
}

}  // namespace patchwarden
