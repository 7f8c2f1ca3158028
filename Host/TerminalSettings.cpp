#include "TerminalSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "Win32/Files.h"

namespace {

constexpr const char kTerminalFolder[] = "tk-terminal";
constexpr const char kSysFolder[] = "sys";
constexpr unsigned kPrivateFolder = 0700;

// Why the folder open as `folder` may not hold the settings: another user's, or one that others
// may write, could hold files that user put there or swap them later. Empty when it may.
std::string RefusalOf(const win32::FileDescriptor& folder) {
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0) return "it cannot be examined";
  if (st.st_uid != ::geteuid()) return "it is another user's folder";
  if ((st.st_mode & 022) != 0) return "others can write it";
  return {};
}

// The folder `name` in `parent`, made private where it is missing and refused, with the reason in
// `error`, unless it is the user's own and closed to others' writing.
bool OpenOwnFolder(const win32::FileDescriptor& parent, const std::filesystem::path& path, win32::FileDescriptor& folder,
                   std::string& error) {
  switch (win32::OpenFolderIn(parent, path.filename().string(), win32::MissingFolders::Make, kPrivateFolder, folder)) {
    case win32::FolderOpen::Opened: break;
    case win32::FolderOpen::Refused: error = path.string() + ": a link or no folder"; return false;
    default: error = path.string() + ": it could not be made"; return false;
  }
  if (const std::string refusal = RefusalOf(folder); !refusal.empty()) {
    error = path.string() + ": " + refusal + "; the settings are kept only in a folder of the user's own";
    return false;
  }
  return true;
}

// Why the folder `path` on the way to the settings lets another user put a folder of theirs in the
// place of one it holds after the checks: it is another user's (but the system's), or others may
// write it and it does not keep their names from them (no sticky bit). Empty when it does not.
std::string WayRefusal(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "a link or no folder";
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return "another user's folder holds the settings' way";
  if ((st.st_mode & 022) != 0 && (st.st_mode & S_ISVTX) == 0) return "others can replace what it holds";
  return {};
}

// The data folder with its links resolved, once every folder from the root down to it keeps what it
// holds from other users: the settings are then read by a path no other user can turn elsewhere.
std::filesystem::path SafeDataFolder(const std::filesystem::path& data, std::string& error) {
  std::error_code resolved;
  const std::filesystem::path real = std::filesystem::canonical(data, resolved);
  if (resolved) {
    error = data.string() + ": " + resolved.message();
    return {};
  }
  const std::filesystem::path below = real.relative_path();
  std::filesystem::path way = real.root_path();
  for (auto part = below.begin();; ++part) {
    if (const std::string refusal = WayRefusal(way); !refusal.empty()) {
      error = way.string() + ": " + refusal + "; the settings are kept only in a folder of the user's own";
      return {};
    }
    if (part == below.end()) return real;
    way /= *part;
  }
}

}  // namespace

std::filesystem::path TerminalSettingsFolder(std::string& error) {
  const std::filesystem::path data = win32::UserDataFolder();
  if (data.empty()) {
    error = "no user data folder: neither XDG_DATA_HOME, HOME nor the user record names one";
    return {};
  }
  std::error_code made;
  std::filesystem::create_directories(data, made);
  if (made) {
    error = data.string() + ": " + made.message();
    return {};
  }
  // The settings are read by their path later: no folder on its way may be one where another user
  // could swap what it holds for a link or a folder of theirs once the checks are done.
  const std::filesystem::path real = SafeDataFolder(data, error);
  if (real.empty()) return {};
  // Opened name by name with no link followed, each the user's own: the settings go nowhere else,
  // and nobody else's file is read as the user's setting.
  win32::FileDescriptor base;
  if (win32::OpenFolderBelow(real.string(), "", win32::MissingFolders::Fail, 0, base) != win32::FolderOpen::Opened) {
    error = real.string() + ": no folder";
    return {};
  }
  const std::filesystem::path terminal = real / kTerminalFolder;
  win32::FileDescriptor terminalFolder;
  win32::FileDescriptor sys;
  if (!OpenOwnFolder(base, terminal, terminalFolder, error) ||
      !OpenOwnFolder(terminalFolder, terminal / kSysFolder, sys, error)) {
    return {};
  }
  return terminal / kSysFolder;
}

std::filesystem::path TerminalSettingsFolderIn(const std::filesystem::path& base, std::string& error) {
  return PrivateFolderBelow(base, (std::filesystem::path(kTerminalFolder) / kSysFolder).string(), error);
}

std::filesystem::path PrivateFolderBelow(const std::filesystem::path& base, const std::string& relative,
                                         std::string& error) {
  win32::FileDescriptor folder;
  if (win32::OpenFolderBelow(base.string(), relative, win32::MissingFolders::Make, kPrivateFolder, folder) ==
      win32::FolderOpen::Opened) {
    return base / relative;
  }
  error = (base / relative).string() + ": it could not be made, or a name on its way is a link or no folder";
  return {};
}
