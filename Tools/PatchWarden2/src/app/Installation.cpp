#include "PatchWarden/Installation.h"

#include <unistd.h>

#include "Win32/Mutex.h"

#include "Win32/Instance.h"
#include "Win32/Profile.h"

namespace patchwarden {
namespace {

win32::Mutex g_folderMutex;
std::string g_moduleFolder GUARDED_BY(g_folderMutex);

}  // namespace

std::string GetModuleFilePath() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string GetModuleFolder() {
  {
    win32::MutexLock lock(g_folderMutex);
    if (!g_moduleFolder.empty()) return g_moduleFolder;
  }
  const std::string file = GetModuleFilePath();
  return file.substr(0, file.rfind('/') + 1);
}

void SetModuleFolder(const std::string& folder) {
  win32::MutexLock lock(g_folderMutex);
  g_moduleFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string GetSysFolder() { return GetModuleFolder() + "../sys/"; }
std::string GetTempFolder() { return GetModuleFolder() + "../temp/"; }
std::string GetDownloadFolder() { return GetModuleFolder() + "../temp/PatchWarden/"; }
std::string GetLogPath() { return GetModuleFolder() + "../log/PatchWarden.log"; }
std::string GetConfigPath() { return GetModuleFolder() + "../sys/PatchWarden.xml"; }

std::string GetProductId() {
  char buffer[512] = {};
  GetPrivateProfileStringA("SYSTEM", "ProductID", "", buffer, sizeof buffer, (GetSysFolder() + "Version.ini").c_str());
  return buffer;
}

std::string GetInstanceName() { return GetProductId() + "-PWX"; }

void PostToRunningInstance(const char* messageName, WPARAM wParam) {
  win32::PostToRunningInstance(GetInstanceName(), messageName, wParam);
}

}  // namespace patchwarden
