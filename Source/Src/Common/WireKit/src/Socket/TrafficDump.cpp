/*
 * Appends copies of socket traffic to one file per socket and kind under the "Socket" folder, such
 * as "Socket/7-Recv.dat"; every member holds the mutex, so calls from several threads run one at a
 * time. Open replaces any file already open, and Write appends to the open one.
 */
#include "WireKit/TrafficDump.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wirekit {

namespace {

constexpr const char* kFolder = "Socket";
constexpr std::size_t kLongestName = 260;

}  // namespace

bool TrafficDump::Open(int socketNumber, const std::string& kind) {
  win32::MutexLock hold(lock_);
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  (void)mkdir(kFolder, 0700);  // may exist already
  std::string name = std::string(kFolder) + "/" + std::to_string(socketNumber);
  if (!kind.empty()) name += "-" + kind;
  name += ".dat";
  fileName_ = name.substr(0, kLongestName);
  // Without O_TRUNC, a reopened dump keeps its earlier bytes and grows.
  const int fd = open(fileName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // Other writers are kept out, as the file is shared with no second writer.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

int TrafficDump::Write(const void* bytes, std::size_t n) {
  win32::MutexLock hold(lock_);
  if (fd_ < 0 || n == 0) return 0;
  if (lseek(fd_, 0, SEEK_END) < 0) return 0;
  const auto* from = static_cast<const char*>(bytes);
  std::size_t written = 0;
  while (written < n) {
    const ssize_t step = write(fd_, from + written, n - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    written += static_cast<std::size_t>(step);
  }
  // Fewer bytes than asked when a write fails part way.
  return static_cast<int>(written);
}

void TrafficDump::Close() {
  win32::MutexLock hold(lock_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TrafficDump::IsOpen() const {
  win32::MutexLock hold(lock_);
  return fd_ >= 0;
}

}  // namespace wirekit
