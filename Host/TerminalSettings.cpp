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
  // Opened name by name with no link followed, each the user's own: the settings go nowhere else,
  // and nobody else's file is read as the user's setting.
  win32::FileDescriptor base;
  if (win32::OpenFolderBelow(data.string(), "", win32::MissingFolders::Fail, 0, base) != win32::FolderOpen::Opened) {
    error = data.string() + ": no folder";
    return {};
  }
  // Where others may write the data folder itself, only its sticky bit keeps them from putting a
  // folder of theirs in place of the terminal's.
  struct stat st {};
  if (::fstat(base.get(), &st) != 0 || ((st.st_mode & 022) != 0 && (st.st_mode & S_ISVTX) == 0)) {
    error = data.string() + ": others can replace what it holds; the settings are kept only in a folder of the "
                            "user's own";
    return {};
  }
  const std::filesystem::path terminal = data / kTerminalFolder;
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
