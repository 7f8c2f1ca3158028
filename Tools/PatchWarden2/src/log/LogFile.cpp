#include "PatchWarden/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace patchwarden {

void CLogFile::Write(const std::string& line) {
  win32::MutexLock lock(lock_);
  if (!ready_ || path_.empty()) return;
  // A link planted in the log folder is never followed: the line is not written.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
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
  if (tooLong) RotateLocked();
}

void CLogFile::Rotate() {
  win32::MutexLock lock(lock_);
  RotateLocked();
}

void CLogFile::StartOnce(const std::string& path) {
  win32::MutexLock lock(lock_);
  if (ready_) return;
  path_ = path;
  RotateLocked();
}

void CLogFile::RotateLocked() {
  struct stat st {};
  if (!path_.empty() && ::lstat(path_.c_str(), &st) == 0) {
    // Renamed, not copied: whatever stands at "<path>.old" is replaced, a link there included,
    // and nothing is written through one. A link at the log's own name is only removed.
    if (S_ISREG(st.st_mode)) {
      ::rename(path_.c_str(), (path_ + ".old").c_str());
    } else if (S_ISLNK(st.st_mode)) {
      ::unlink(path_.c_str());
    }
  }
  ready_ = true;
}

}  // namespace patchwarden
