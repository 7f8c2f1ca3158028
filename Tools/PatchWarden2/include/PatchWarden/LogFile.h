#pragma once
// The updater's event log: UTF-8 lines ending in CR LF, moved aside to "<name>.old" at each
// start and whenever it grows past its maximum size. It is a file below the installation folder,
// reached folder by folder with no link followed, and written only as a file of the user's own.
// Any thread may write: each call holds the log's own lock.
#include <cstdint>
#include <string>

#include "Win32/Files.h"
#include "Win32/Mutex.h"

namespace patchwarden {

class CLogFile {
 public:
  static constexpr std::uint64_t kMaxSize = 1024000;
  static constexpr std::size_t kLineBuffer = 0x20000;  // the longest line written, in UTF-8 bytes
  static constexpr char kTooLongText[] = "insufficient logger write buf";

  bool IsReady() const EXCLUDES(lock_) {
    win32::MutexLock lock(lock_);
    return ready_;
  }
  // Appends one line (its "\n" written as CR LF), then rotates when the file is too long.
  // Nothing is written before the first rotation made the log ready.
  void Write(const std::string& line) EXCLUDES(lock_);
  // Moves the file to "<path>.old", replacing an older copy, and makes the log ready.
  void Rotate() EXCLUDES(lock_);
  // At the first call only: the file `relative` below the folder `base`, its folder made when
  // missing (as the folders on the way to the downloads are), and the rotation that begins the
  // run's log. False when the log cannot be written there (its folder cannot be made or written).
  bool StartOnce(const std::string& base, const std::string& relative) EXCLUDES(lock_);

 private:
  void RotateLocked(win32::MissingFolders missing = win32::MissingFolders::Fail) REQUIRES(lock_);
  // Opens the log to append to it, made when missing; false when it cannot be.
  bool OpenLocked(win32::FileDescriptor& file) REQUIRES(lock_);

  mutable win32::Mutex lock_;
  std::string base_ GUARDED_BY(lock_);
  std::string relative_ GUARDED_BY(lock_);
  bool ready_ GUARDED_BY(lock_) = false;
};

}  // namespace patchwarden
