#include "LogCourier/Installation.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "Win32/Files.h"
#include "Win32/Instance.h"
#include "Win32/Profile.h"

namespace logcourier {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case; `name` when none does.
std::string FindEntry(const std::string& folder, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return name;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (win32::InstanceNamesEqual(entry->d_name, name)) return entry->d_name;
  }
  return name;
}

std::string ReadSystemKey(const char* key, const char* defaultValue, DWORD size) {
  std::string value(size, '\0');
  const DWORD length =
      GetPrivateProfileStringA("SYSTEM", key, defaultValue, value.data(), size, ResolvePath(kVersionIni).c_str());
  value.resize(length);
  return value;
}

}  // namespace

std::string ResolvePath(const std::string& relative) {
  const std::string path = win32::NativePath(relative.c_str());
  std::string resolved;
  std::size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    resolved.push_back('/');
    start = 1;
  }
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    if (!name.empty()) {
      const std::string folder = resolved;
      std::string candidate = folder + name;
      if (name != "." && name != ".." && !Exists(candidate)) candidate = folder + FindEntry(folder, name);
      resolved = candidate;
      if (end < path.size()) resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
}

std::string ReadProductId() { return ReadSystemKey("ProductID", "Unknown", 254); }
std::string ReadProductName() { return ReadSystemKey("ProductName", "QVT", 256); }
std::string ReadUploadServer() { return ReadSystemKey("UploadServer", "", 256); }

}  // namespace logcourier
