/*
 * Works out where the installation's folders and files lie, starting from the running program's
 * folder. That folder is the executable's folder, read through /proc/self/exe, unless
 * SetModuleFolder has set one. Every other path here is built from it, so an override moves them
 * all at once. ReadProductId reads the ProductID from the version file below the installation
 * folder, and the instance name that messages to a running updater are posted under is built from
 * it.
 */
#include "PatchWarden/Installation.h"

#include <unistd.h>

#include <utility>

#include "Win32/Mutex.h"

#include "PatchWarden/InstallationFiles.h"
#include "Win32/Files.h"
#include "Win32/Instance.h"

namespace patchwarden {
namespace {

win32::Mutex g_folderMutex;
// Empty means no override is set; it is read and written only under g_folderMutex.
std::string g_moduleFolder GUARDED_BY(g_folderMutex);

}  // namespace

std::string GetModuleFilePath() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink does not end the text with a NUL, so only `length` bytes are taken; on failure the
  // path is empty.
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string GetModuleFolder() {
  {
    win32::MutexLock lock(g_folderMutex);
    if (!g_moduleFolder.empty()) return g_moduleFolder;
  }
  const std::string file = GetModuleFilePath();
  // Keeps the closing '/'. For a path with none, rfind gives npos and npos + 1 is 0, so the folder
  // is empty, as it is when the path could not be read.
  return file.substr(0, file.rfind('/') + 1);
}

void SetModuleFolder(const std::string& folder) {
  win32::MutexLock lock(g_folderMutex);
  // Adds a closing '/' so that names can be appended directly: "/opt/app/bin" is kept as
  // "/opt/app/bin/". An empty folder clears the override, and the executable's folder is used
  // again.
  g_moduleFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string GetSysFolder() { return GetModuleFolder() + "../sys/"; }
std::string GetTempFolder() { return GetModuleFolder() + "../temp/"; }
// The paths below the installation, as seen from the program folder.
std::string GetDownloadFolder() { return GetModuleFolder() + "../" + kDownloadFolder + "/"; }
std::string GetLogPath() { return GetModuleFolder() + "../" + kLogFile; }
std::string GetConfigPath() { return GetModuleFolder() + "../" + kConfigFile; }

namespace {

// The program folder without its closing "/", split at its last "/".
std::pair<std::string, std::string> SplitModuleFolder() {
  std::string folder = GetModuleFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return win32::SplitLastName(folder);
}

}  // namespace

std::string GetInstallationFolder() { return SplitModuleFolder().first; }

InstallationLayout GetInstallationLayout() {
  auto [installation, module] = SplitModuleFolder();
  return {std::move(installation), std::move(module), kDownloadFolder, GetDownloadFolder()};
}

std::string GetProductId() { return ReadProductId().id; }

ProductIdReading ReadProductId() {
  // This path is used only in the messages; the file actually read is kVersionFile below the
  // installation folder.
  const std::string path = GetSysFolder() + "Version.ini";
  std::string bytes;
  switch (ReadFileBelow(GetInstallationFolder(), kVersionFile, bytes)) {
    case FileReading::kRead: break;
    case FileReading::kMissing: return {{}, "No Version.ini"};
    case FileReading::kNotOwnFile:
      return {{}, path + " is not a file of this user's own (another user's, a link, or no regular file): not read"};
    case FileReading::kFailed:
    // A file over the read limit is reported the same way as one that fails to read.
    case FileReading::kTooLarge: return {{}, "Can't read " + path};
  }
  std::string id = IniValueOf(bytes, "SYSTEM", "ProductID");
  if (id.empty()) return {{}, "No ProductID in section [SYSTEM] of " + path};
  return {std::move(id), {}};
}

// When no ProductID can be read, the name is only "-PWX".
std::string GetInstanceName() { return GetProductId() + "-PWX"; }

void PostToRunningInstance(const char* messageName, WPARAM wParam) {
  win32::PostToRunningInstance(GetInstanceName(), messageName, wParam);
}

}  // namespace patchwarden
