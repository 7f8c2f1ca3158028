#pragma once
// Temporary files of the packer: "<folder>/<prefix><number>.tmp", created exclusively with
// mode 0600, so a name is never shared with another job or process, and deleted when their
// owner goes.
#include <optional>
#include <string>

#include "PackBox/FileIo.h"

namespace packbox {

inline constexpr char kSolidPrefix[] = "_KWTZIPS";      // a pack job's solid container
inline constexpr char kCompressPrefix[] = "_KWTZIPA";   // a file being compressed
inline constexpr char kDecodePrefix[] = "_KWTZIPDC";    // an entry being decoded
inline constexpr char kSplitPrefix[] = "_KWTZIPDP";     // an item split off a solid container
inline constexpr char kReplacePrefix[] = "_KWTZIPDN";   // an unpacked file before it takes its name

class TempFile {
 public:
  // Reserves a new name in `folder` (the current directory when empty) and opens it for
  // reading and writing; nothing when no name can be created there.
  static std::optional<TempFile> Create(const std::string& folder, const char* prefix);

  TempFile(TempFile&& other) noexcept : path_(std::move(other.path_)), fd_(std::move(other.fd_)) {
    other.path_.clear();
  }
  TempFile& operator=(TempFile&&) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { Remove(); }

  const std::string& path() const { return path_; }
  int fd() const { return fd_.get(); }
  // Empties the file and rewinds it; the name stays reserved.
  bool Truncate();
  // Moves the file to `name` in the open folder `folder`, replacing what is there (copying
  // across file systems); after success the temporary name is no longer this object's. What is
  // there must be a regular file: a link, a folder or a named pipe stays and the move fails.
  bool MoveInto(int folder, const std::string& name);

 private:
  TempFile(std::string path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}
  void Remove();

  std::string path_;
  UniqueFd fd_;
};

// Whether `name` in the open folder `folder` may be replaced: it is missing, or a regular file
// reached without following a link and none of `kept`. Otherwise errno tells why: ELOOP for a
// link, EINVAL for anything but a regular file, EBUSY for a kept file.
bool NameIsReplaceable(int folder, const std::string& name, std::initializer_list<const FileIdentity*> kept);

// A new file for `name` in an open folder, written under a temporary name beside it (created
// exclusively) and then renamed over the name: what the name held before, and every other name
// of that file (a hard link), keeps its bytes. Removed unless committed.
class ReplacementFile {
 public:
  static std::optional<ReplacementFile> Create(int folder, std::string name);

  ReplacementFile(ReplacementFile&&) noexcept = default;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  int fd() const { return fd_.get(); }
  // Gives the file its name when the name is replaceable (NameIsReplaceable); the descriptor
  // stays open and is handed over with TakeFile.
  bool Commit(std::initializer_list<const FileIdentity*> kept);
  UniqueFd TakeFile() { return std::move(fd_); }

 private:
  ReplacementFile(UniqueFd folder, std::string name, std::string tempName, UniqueFd fd)
      : folder_(std::move(folder)), name_(std::move(name)), tempName_(std::move(tempName)), fd_(std::move(fd)) {}

  UniqueFd folder_;
  std::string name_;
  std::string tempName_;  // empty once committed
  UniqueFd fd_;
};

}  // namespace packbox
