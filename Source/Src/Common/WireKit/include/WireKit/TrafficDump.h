#pragma once
// A file of raw traffic in the "Socket" folder of the current directory: what one side of a
// connection received or sent. Raw traffic holds the secrets of higher protocols, so dumps are
// off unless the importer switches them on, and files are created for the owner only, never
// through a symbolic link.
#include <string>

#include "Win32/Mutex.h"

namespace wirekit {

class TrafficDump {
 public:
  TrafficDump() = default;
  ~TrafficDump() { Close(); }
  TrafficDump(const TrafficDump&) = delete;
  TrafficDump& operator=(const TrafficDump&) = delete;

  // Closes an open file, then opens "Socket/<number>.dat", or "Socket/<number>-<kind>.dat"
  // with a kind, for appending; refused while another writer holds it. Whether a file is open.
  bool Open(int socketNumber, const std::string& kind);
  // Appends at the end: the count written, or 0 without a file.
  int Write(const void* bytes, std::size_t n);
  void Close();
  bool IsOpen() const;

 private:
  mutable win32::Mutex lock_;
  std::string fileName_ GUARDED_BY(lock_);
  int fd_ GUARDED_BY(lock_) = -1;
};

}  // namespace wirekit
