#pragma once
// The updater's event log: UTF-8 lines ending in CR LF, moved aside to "<name>.old" at each
// start and whenever it grows past its maximum size. Any thread may write: each call holds the
// log's own lock.
#include <cstdint>
#include <string>

#include "Win32/Mutex.h"

namespace patchwarden {

class CLogFile {
 public:
  static constexpr std::uint64_t kMaxSize = 1024000;
  static constexpr std::size_t kLineBuffer = 0x20000;  // the longest line written, in UTF-8 bytes
  static constexpr char kTooLongText[] = "insufficient logger write buf";

  void SetPath(const std::string& path) EXCLUDES(lock_) {
    win32::MutexLock lock(lock_);
    path_ = path;
  }
  std::string GetPath() const EXCLUDES(lock_) {
    win32::MutexLock lock(lock_);
    return path_;
  }
  bool IsReady() const EXCLUDES(lock_) {
    win32::MutexLock lock(lock_);
    return ready_;
  }
  // Appends one line (its "\n" written as CR LF), then rotates when the file is too long.
  // Nothing is written before the first rotation made the log ready.
  void Write(const std::string& line) EXCLUDES(lock_);
  // Moves the file to "<path>.old", replacing an older copy, and makes the log ready.
  void Rotate() EXCLUDES(lock_);
  // At the first call only: the path, and the rotation that begins the run's log.
  void StartOnce(const std::string& path) EXCLUDES(lock_);

 private:
  void RotateLocked() REQUIRES(lock_);

  mutable win32::Mutex lock_;
  std::string path_ GUARDED_BY(lock_);
  bool ready_ GUARDED_BY(lock_) = false;
};

}  // namespace patchwarden
