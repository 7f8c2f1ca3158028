#include "PackBox/TempFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <random>

namespace packbox {

namespace {

// Numbers for new names. Exclusive creation makes a guessed name harmless; a random start
// only keeps retries rare.
unsigned NextNumber() {
  static std::mutex lock;
  static std::mt19937 numbers{std::random_device{}()};
  std::lock_guard<std::mutex> guard(lock);
  return numbers();
}

}  // namespace

std::optional<TempFile> TempFile::Create(const std::string& folder, const char* prefix) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  base += prefix;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = base + std::to_string(NextNumber()) + ".tmp";
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) return TempFile(std::move(path), std::move(fd));
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::move(other.path_);
    fd_ = std::move(other.fd_);
    other.path_.clear();
  }
  return *this;
}

bool TempFile::Truncate() {
  return ::ftruncate(fd_.get(), 0) == 0 && ::lseek(fd_.get(), 0, SEEK_SET) == 0;
}

bool TempFile::MoveTo(const std::string& destination) {
  if (::rename(path_.c_str(), destination.c_str()) != 0) {
    if (errno != EXDEV) return false;
    UniqueFd out = OpenForOverwrite(destination, {});
    const auto size = RegularFileSize(fd_.get());
    bool readFailed = false;
    if (!out.valid() || !size || !CopyRange(fd_.get(), 0, *size, out.get(), readFailed)) return false;
    return true;  // the temporary copy is deleted with this object
  }
  path_.clear();
  fd_.Reset();
  return true;
}

void TempFile::Remove() {
  fd_.Reset();
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace packbox
