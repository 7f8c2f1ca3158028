#include "PatchWarden/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "Win32/Files.h"

namespace patchwarden {

void CLogFile::Write(const std::string& line) {
  win32::MutexLock lock(lock_);
  if (!ready_ || path_.empty()) return;
  // Only a file of one's own: a link, a pipe or another user's file planted in the log folder gets
  // no line, and never holds the writer up.
  win32::FileDescriptor file;
  if (win32::OpenOwnFile(path_, O_WRONLY | O_CREAT | O_APPEND, 0644, file) != win32::OwnFileOpen::Opened) return;
  const int fd = file.get();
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
  file.Close();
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
    // and nothing is written through one. Anything else at the log's own name (a link, a pipe)
    // is only removed, so the new log can be made; a folder stays.
    if (S_ISREG(st.st_mode)) {
      ::rename(path_.c_str(), (path_ + ".old").c_str());
    } else {
      ::unlink(path_.c_str());
    }
  }
  ready_ = true;
}

}  // namespace patchwarden
