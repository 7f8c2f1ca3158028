#include "HostConsole/RunFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace hostconsole {

RunFolder::RunFolder(const std::string& program) {
  const char* temp = std::getenv("TMPDIR");
  const std::string pattern =
      (std::filesystem::path(temp != nullptr && *temp != '\0' ? temp : "/tmp") / (program + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp creates the folder exclusively, mode 0700.
  if (::mkdtemp(name.data()) == nullptr) {
    error_ = pattern + ": " + std::strerror(errno);
    return;
  }
  path_ = name.data();
}

RunFolder::~RunFolder() {
  if (path_.empty()) return;
  std::error_code error;
  // Out of the folder first, so that whatever runs after it has a working directory.
  const auto current = std::filesystem::current_path(error);
  if (!error && current == path_) std::filesystem::current_path(path_.parent_path(), error);
  // Links inside are removed, never followed.
  std::filesystem::remove_all(path_, error);
}

bool RunFolder::Enter() const { return valid() && ::chdir(path_.c_str()) == 0; }

}  // namespace hostconsole
