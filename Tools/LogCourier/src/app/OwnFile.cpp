#include "LogCourier/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Win32/Files.h"

namespace logcourier {

bool WriteOwnFile(const std::string& path, const std::string& bytes, int flags, mode_t mode) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    struct stat folder {};
    if (::lstat(path.substr(0, slash).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
  }
  win32::FileDescriptor file;
  if (win32::OpenOwnFile(path, O_WRONLY | O_CREAT | flags, mode, file) != win32::OwnFileOpen::Opened) return false;
  // A file left from an earlier run keeps its mode unless it is replaced; the umask is not asked.
  if ((flags & O_TRUNC) != 0 && ::fchmod(file.get(), mode) != 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return file.Close();
}

}  // namespace logcourier
