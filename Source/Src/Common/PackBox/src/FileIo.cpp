/*
 * Wraps POSIX file calls for the packer. It opens targets so that only regular files are
 * overwritten and creates folder chains under a directory descriptor. It also provides reads and
 * writes that retry on EINTR until the whole range is done, and byte-buffered readers and writers
 * over abstract sources and sinks. UniqueFd owns one descriptor. FileIdentity (device and inode)
 * lets a caller refuse to overwrite a file it is also reading. BufferedReader pulls blocks from a
 * ByteSource through Refill, BufferedWriter pushes them to a ByteSink through Drain, and both
 * latch a failure that the caller checks later.
 */
#include "PackBox/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Win32/Debug.h"

namespace packbox {

void UniqueFd::Reset() {
  // Setting -1 after closing makes a second Reset do nothing.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Device and inode name the file itself rather than a path, so two hard links to one file compare
// equal.
std::optional<FileIdentity> IdentityOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

std::optional<std::uint64_t> RegularFileSize(int fd) {
  struct stat st {};
  // Also fails for directories, pipes and devices, so callers use it as the regular-file test as
  // well as the size.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

UniqueFd OpenForOverwrite(const std::string& path, std::initializer_list<const FileIdentity*> kept) {
  // Opened without truncation first, so that a file that must be kept is seen before it is
  // emptied.
  // Not blocking: a named pipe without a reader must not stall the call; only a regular file
  // is written.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644));
  // The errno left by open is kept for the caller to report.
  if (!fd.valid()) return fd;
  // A non-regular file is refused with EINVAL before anything is changed.
  if (!RegularFileSize(fd.get())) {
    errno = EINVAL;
    return UniqueFd();
  }
  const auto identity = IdentityOf(fd.get());
  // Null entries in kept are skipped.
  for (const FileIdentity* keep : kept) {
    if (keep && identity && *keep == *identity) {
      errno = EBUSY;
      return UniqueFd();
    }
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  // Blocking mode is restored for the writes that follow. The truncation comes only after every
  // check has passed, so a refused file keeps its contents.
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return UniqueFd();
  if (::ftruncate(fd.get(), 0) != 0) return UniqueFd();
  return fd;
}

UniqueFd OpenForReading(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.valid()) {
    const int flags = ::fcntl(fd.get(), F_GETFL);
    // If fcntl fails here, the descriptor is still returned in non-blocking mode.
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

UniqueFd OpenFolderBelow(int base, const std::vector<std::string>& parts) {
  // Works on a duplicate, so the caller keeps ownership of base. With no parts, the result is just
  // that duplicate.
  UniqueFd folder(::fcntl(base, F_DUPFD_CLOEXEC, 0));
  for (const std::string& part : parts) {
    if (!folder.valid()) break;
    // An existing entry (EEXIST) is accepted. The O_NOFOLLOW open below then fails if that entry
    // is a symlink instead of being led through it.
    if (::mkdirat(folder.get(), part.c_str(), 0755) != 0 && errno != EEXIST) return UniqueFd();
    folder = UniqueFd(::openat(folder.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return folder;
}

void ReportOpenFailure(const std::string& path, int error) {
  char text[1024];
  // snprintf cuts the message to 1023 characters plus the terminator.
  std::snprintf(text, sizeof text, "Open %s File Error!! [ErrorCode: %ld  %s] ", path.c_str(),
                static_cast<long>(error), std::strerror(error));
  OutputDebugStringA(text);
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    // A short write advances the pointer and the loop writes the rest.
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool PwriteAll(int fd, const void* data, std::size_t size, off_t offset) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    // pwrite leaves the descriptor's file offset alone, so the offset is advanced here by hand.
    const ssize_t written = ::pwrite(fd, bytes, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

bool PreadExact(int fd, void* data, std::size_t size, off_t offset) {
  auto* bytes = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // End of file before size bytes counts as failure, so success means exactly size bytes were
    // read.
    if (got == 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

// Reads from explicit offsets but writes at the target's current offset. readFailed tells the
// caller whether the failure, including a source that ends early, was on the reading side.
bool CopyRange(int from, off_t offset, std::uint64_t size, int to, bool& readFailed) {
  unsigned char block[kIoBlock];
  readFailed = false;
  while (size > 0) {
    const std::size_t chunk = size < kIoBlock ? static_cast<std::size_t>(size) : kIoBlock;
    if (!PreadExact(from, block, chunk, offset)) {
      readFailed = true;
      return false;
    }
    if (!WriteAll(to, block, chunk)) return false;
    offset += static_cast<off_t>(chunk);
    size -= chunk;
  }
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolderChain(const std::string& folder) {
  // An empty path and an existing folder both succeed at once.
  if (folder.empty() || IsFolder(folder)) return true;
  // The search starts at index 1, so the leading slash of an absolute path is never a prefix of
  // its own. For "/a/b" the steps are "/a" and then "/a/b"; for "a/b" they are "a" and "a/b".
  for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
    const std::string step = folder.substr(0, slash);
    if (!step.empty() && ::mkdir(step.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // The final check catches a step that gave EEXIST because a non-folder was there.
  return IsFolder(folder);
}

std::string FolderOf(const std::string& path) {
  // For example, "a/b" gives "a", "/x" gives "/", and "name" gives an empty string.
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

long FdSource::Read(unsigned char* buffer, std::size_t capacity) {
  for (;;) {
    // pread with a private offset leaves the shared descriptor's file position untouched; a result
    // of 0 means end.
    const ssize_t got = ::pread(fd_, buffer, capacity, offset_);
    if (got >= 0) {
      offset_ += got;
      return static_cast<long>(got);
    }
    if (errno != EINTR) return -1;
  }
}

long MemorySource::Read(unsigned char* buffer, std::size_t capacity) {
  // Returns 0 once the view is used up, which BufferedReader treats as a clean end.
  const std::size_t count = capacity < bytes_.size() ? capacity : bytes_.size();
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return static_cast<long>(count);
}

int BufferedReader::Refill() {
  // Once ended, the reader stays ended. A 0 from the source marks a clean end, a negative result a
  // failure.
  if (ended_) return -1;
  const long got = source_.Read(buffer_.data(), buffer_.size());
  if (got <= 0) {
    ended_ = true;
    failed_ = got < 0;
    return -1;
  }
  filled_ = static_cast<std::size_t>(got);
  // Byte 0 is returned here, so the next byte comes from position 1.
  position_ = 1;
  return buffer_[0];
}

void BufferedWriter::Drain() {
  // After the first failure, later bytes are dropped but count_ is still reset, so Puts keep
  // working. The failure shows only through failed().
  if (count_ > 0 && !failed_ && !sink_.Write(buffer_.data(), count_)) failed_ = true;
  count_ = 0;
}

}  // namespace packbox
