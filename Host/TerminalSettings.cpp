#include "TerminalSettings.h"

#include <system_error>

#include "Win32/Files.h"

namespace {

constexpr const char kBelowUserData[] = "tk-terminal/sys";
constexpr unsigned kPrivateFolder = 0700;

}  // namespace

std::filesystem::path TerminalSettingsFolder(std::string& error) {
  const std::filesystem::path data = win32::UserDataFolder();
  std::error_code made;
  std::filesystem::create_directories(data, made);
  if (made) {
    error = data.string() + ": " + made.message();
    return {};
  }
  // Opened name by name with no link followed, so that the settings go nowhere else.
  win32::FileDescriptor folder;
  switch (win32::OpenFolderBelow(data.string(), kBelowUserData, win32::MissingFolders::Make, kPrivateFolder, folder)) {
    case win32::FolderOpen::Opened: return data / kBelowUserData;
    case win32::FolderOpen::Refused:
      error = (data / kBelowUserData).string() + ": a name on the way is a link or no folder";
      break;
    default: error = (data / kBelowUserData).string() + ": it could not be made"; break;
  }
  return {};
}
