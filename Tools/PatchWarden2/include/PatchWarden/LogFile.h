#pragma once
// The updater's event log: UTF-8 lines ending in CR LF, moved aside to "<name>.old" at each
// start and whenever it grows past its maximum size.
#include <cstdint>
#include <mutex>
#include <string>

namespace patchwarden {

class CLogFile {
 public:
  static constexpr std::uint64_t kMaxSize = 1024000;
  static constexpr std::size_t kLineBuffer = 0x20000;  // the longest line written, in UTF-8 bytes
  static constexpr char kTooLongText[] = "insufficient logger write buf";

  void SetPath(const std::string& path) { path_ = path; }
  const std::string& GetPath() const { return path_; }
  bool IsReady() const { return ready_; }
  // Appends one line (its "\n" written as CR LF), then rotates when the file is too long.
  // Nothing is written before the first rotation made the log ready.
  void Write(const std::string& line);
  // Copies the file to "<path>.old", replacing an older copy, deletes it, and makes the log ready.
  void Rotate();
  // Guards writes and the path; writers hold it around Write.
  std::recursive_mutex& Lock() { return lock_; }

 private:
  std::string path_;
  bool ready_ = false;
  std::recursive_mutex lock_;
};

}  // namespace patchwarden
