#include "PatchWarden/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace patchwarden {

void CLogFile::Write(const std::string& line) {
  if (!ready_ || path_.empty()) return;
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string& text = line.size() > kLineBuffer ? std::string(kTooLongText) : line;
  std::string onDisk;
  onDisk.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == '\n') onDisk += '\r';
    onDisk += c;
  }
  std::string_view rest = onDisk;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  struct stat st {};
  const bool tooLong = ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > kMaxSize;
  ::close(fd);
  if (tooLong) Rotate();
}

void CLogFile::Rotate() {
  std::error_code ec;
  if (!path_.empty() && std::filesystem::is_regular_file(path_, ec)) {
    std::filesystem::copy_file(path_, path_ + ".old", std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove(path_, ec);
  }
  ready_ = true;
}

}  // namespace patchwarden
