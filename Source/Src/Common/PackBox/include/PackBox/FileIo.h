#pragma once
// Files as the packer and the coder use them: owned descriptors, 10240-byte buffered reading
// and writing, and the few path operations the jobs need.
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace packbox {

constexpr std::size_t kIoBlock = 10240;

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset();

 private:
  int fd_ = -1;
};

// Which file a descriptor or path refers to, whatever name it is reached by.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> IdentityOf(int fd);
std::optional<FileIdentity> IdentityOfPath(const std::string& path);

// Size of an open regular file, or nothing when it is not one.
std::optional<std::uint64_t> RegularFileSize(int fd);

// Opens `path` for writing, created or emptied, unless it is one of `kept`: those stay
// untouched and the open fails (errno EBUSY), as a file held open without sharing would. Only a
// regular file is opened (errno EINVAL otherwise); a named pipe does not block.
UniqueFd OpenForOverwrite(const std::string& path, std::initializer_list<const FileIdentity*> kept);

// Opens a file for reading without waiting on a named pipe or a device that has no writer;
// the caller checks that it is a regular file (RegularFileSize).
UniqueFd OpenForReading(const std::string& path);

// Opens the folder `parts` below the open folder `base`, one part at a time, creating what is
// missing. No part may be a link or anything but a folder (the open fails, errno ELOOP or
// ENOTDIR), so the folder reached lies inside `base`.
UniqueFd OpenFolderBelow(int base, const std::vector<std::string>& parts);
// The coder's report of a file it cannot open, on the debugger channel.
void ReportOpenFailure(const std::string& path, int error);

// Whole reads and writes, retried over short transfers and interruptions.
bool WriteAll(int fd, const void* data, std::size_t size);
bool PwriteAll(int fd, const void* data, std::size_t size, off_t offset);
// Reads exactly `size` bytes at `offset`; false on an error or the end of the file.
bool PreadExact(int fd, void* data, std::size_t size, off_t offset);
// Copies `size` bytes from `from` at `offset` to the end of `to`, 10240 bytes at a time.
// `readFailed` tells which side failed.
bool CopyRange(int from, off_t offset, std::uint64_t size, int to, bool& readFailed);

// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolderChain(const std::string& folder);
bool IsFolder(const std::string& path);
// The part of `path` before its last '/', or "" when it has none.
std::string FolderOf(const std::string& path);

// Where the coder reads its bytes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes; 0 at the end, -1 on an error.
  virtual long Read(unsigned char* buffer, std::size_t capacity) = 0;
};

// Where the coder writes its bytes to.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(const unsigned char* data, std::size_t size) = 0;
};

// Reads a file from `offset` on, whatever the descriptor's own position.
class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd, off_t offset = 0) : fd_(fd), offset_(offset) {}
  long Read(unsigned char* buffer, std::size_t capacity) override;

 private:
  int fd_;
  off_t offset_;
};

class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(const unsigned char* data, std::size_t size) override { return WriteAll(fd_, data, size); }

 private:
  int fd_;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  long Read(unsigned char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
};

class MemorySink final : public ByteSink {
 public:
  bool Write(const unsigned char* data, std::size_t size) override {
    bytes_.append(reinterpret_cast<const char*>(data), size);
    return true;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Byte-at-a-time reading with one source call per 10240 bytes.
class BufferedReader {
 public:
  explicit BufferedReader(ByteSource& source) : source_(source) {}
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  // The next byte, or -1 at the end of the source or after an error.
  int Get() { return position_ < filled_ ? buffer_[position_++] : Refill(); }
  bool failed() const { return failed_; }

 private:
  int Refill();

  ByteSource& source_;
  std::array<unsigned char, kIoBlock> buffer_{};
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

// Byte-at-a-time writing with one sink call per 10240 bytes. After a failed write every
// further byte is dropped and failed() stays true.
class BufferedWriter {
 public:
  explicit BufferedWriter(ByteSink& sink) : sink_(sink) {}
  BufferedWriter(const BufferedWriter&) = delete;
  BufferedWriter& operator=(const BufferedWriter&) = delete;

  void Put(unsigned char byte) {
    if (count_ == buffer_.size()) Drain();
    buffer_[count_++] = byte;
  }
  // Writes what is buffered; false when any write failed.
  bool Flush() {
    Drain();
    return !failed_;
  }
  bool failed() const { return failed_; }

 private:
  void Drain();

  ByteSink& sink_;
  std::array<unsigned char, kIoBlock> buffer_{};
  std::size_t count_ = 0;
  bool failed_ = false;
};

}  // namespace packbox
