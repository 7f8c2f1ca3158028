#include "PatchWarden/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "PatchWarden/Installation.h"
#include "Win32/Files.h"

namespace patchwarden {

void CLogFile::Write(const std::string& line) {
  win32::MutexLock lock(lock_);
  if (!ready_ || relative_.empty()) return;
  // Only a file of one's own: a link, a pipe or another user's file planted in the log folder, or
  // a link on the way to it, gets no line and never holds the writer up.
  win32::FileDescriptor file;
  if (!OpenLocked(file)) return;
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

bool CLogFile::StartOnce(const std::string& base, const std::string& relative) {
  win32::MutexLock lock(lock_);
  if (!ready_) {
    base_ = base;
    relative_ = relative;
    RotateLocked(win32::MissingFolders::Make);
  }
  win32::FileDescriptor file;
  return OpenLocked(file);
}

bool CLogFile::OpenLocked(win32::FileDescriptor& file) {
  return win32::OpenOwnFileBelow(base_, relative_, O_WRONLY | O_CREAT | O_APPEND, 0644, file) ==
         win32::OwnFileOpen::Opened;
}

void CLogFile::RotateLocked(win32::MissingFolders missing) {
  ready_ = true;
  const auto [folderPath, name] = win32::SplitLastName(relative_);
  win32::FileDescriptor folder;
  struct stat st {};
  if (name.empty() ||
      win32::OpenFolderBelow(base_, folderPath, missing, kPlainFolderMode, folder) != win32::FolderOpen::Opened ||
      ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return;
  }
  // Renamed, not copied: whatever stands at "<name>.old" is replaced, a link there included, and
  // nothing is written through one. Anything else at the log's own name (a link, a pipe) is only
  // removed, so the new log can be made; a folder stays.
  if (S_ISREG(st.st_mode)) {
    ::renameat(folder.get(), name.c_str(), folder.get(), (name + ".old").c_str());
  } else {
    ::unlinkat(folder.get(), name.c_str(), 0);
  }
}

}  // namespace patchwarden
