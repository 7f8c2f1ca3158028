/*
 * Reads the installation's Version.ini settings and names the tool's running marker. Each setting
 * is read through the profile API from the ini path that ResolvePath matches on disk, so a folder
 * or file written in another case is still found.
 */
#include "LogCourier/Installation.h"

#include <filesystem>
#include <system_error>

#include "Win32/Files.h"
#include "Win32/Profile.h"

namespace logcourier {
namespace {

std::string ReadSystemKey(const char* key, const char* defaultValue, DWORD size) {
  std::string value(size, '\0');
  // The buffer holds `size` bytes and is cut to the length the call returns, so the value carries
  // no trailing zero bytes. The default stands in when the key or the file is missing.
  const DWORD length =
      GetPrivateProfileStringA("SYSTEM", key, defaultValue, value.data(), size, ResolvePath(kVersionIni).c_str());
  value.resize(length);
  return value;
}

}  // namespace

std::string ResolvePath(const std::string& relative) { return win32::PathAsFound(win32::NativePath(relative.c_str())); }

std::string ReadProductId() { return ReadSystemKey("ProductID", "Unknown", 254); }
std::string ReadProductName() { return ReadSystemKey("ProductName", "QVT", 256); }
std::string ReadUploadServer() { return ReadSystemKey("UploadServer", "", 256); }

std::string ToolInstanceName(const std::string& productId) {
  std::error_code error;
  std::filesystem::path installation = std::filesystem::canonical("..", error);
  // When canonical fails, the absolute path with its dots removed lexically still names the
  // installation, with links left unresolved; "P1" gives "P1-LogCourier@" followed by that folder.
  if (error) installation = std::filesystem::absolute("..", error).lexically_normal();
  return productId + "-LogCourier@" + installation.string();
}

}  // namespace logcourier
