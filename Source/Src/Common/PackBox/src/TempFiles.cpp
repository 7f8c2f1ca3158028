/*
 * Creates temporary files under random, exclusively created names and moves finished ones onto
 * their final names by rename, so a name is replaced as a whole. TempFile is addressed by path and
 * deletes its file in Remove, which move assignment also calls. ReplacementFile sits beside its
 * target under its own directory descriptor, and its destructor unlinks the file unless Commit has
 * renamed it into place. Before each rename, NameIsReplaceable requires the name to be absent or a
 * regular file that is not among the kept identities. MoveInto falls back to a copy through a
 * ReplacementFile when the rename crosses file systems.
 */
#include "PackBox/TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "Win32/Mutex.h"

namespace packbox {

namespace {

// Numbers for new names. Exclusive creation makes a guessed name harmless; a random start
// only keeps retries rare.
unsigned NextNumber() {
  static win32::Mutex lock;
  // Seeded once from std::random_device and drawn only while the lock is held.
  static std::mt19937 numbers GUARDED_BY(lock){std::random_device{}()};
  win32::MutexLock guard(lock);
  return static_cast<unsigned>(numbers());  // 32-bit values in a wider type
}

}  // namespace

bool NameIsReplaceable(int folder, const std::string& name, std::initializer_list<const FileIdentity*> kept) {
  struct stat st {};
  // AT_SYMLINK_NOFOLLOW makes a symlink at the name be seen as a symlink. A missing name is
  // replaceable; any other stat error is not.
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISLNK(st.st_mode)) {
    errno = ELOOP;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return false;
  }
  const FileIdentity identity{st.st_dev, st.st_ino};
  for (const FileIdentity* keep : kept) {
    if (keep && *keep == identity) {
      errno = EBUSY;
      return false;
    }
  }
  return true;
}

std::optional<ReplacementFile> ReplacementFile::Create(int folder, std::string name) {
  // Its own duplicate of the folder keeps the directory open for as long as the object lives,
  // whatever the caller does with its descriptor.
  UniqueFd owned(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!owned.valid()) return std::nullopt;
  // Up to 100 names are tried. O_EXCL turns a name already in use into EEXIST and another try; any
  // other error stops at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tempName = kReplacePrefix + std::to_string(NextNumber()) + ".tmp";
    // The file is made in the target's own folder, so Commit's renameat stays on one file system.
    UniqueFd fd(::openat(owned.get(), tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.valid()) return ReplacementFile(std::move(owned), std::move(name), std::move(tempName), std::move(fd));
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

ReplacementFile::~ReplacementFile() {
  // After a successful Commit, tempName_ is empty, so the committed file is left alone.
  if (!tempName_.empty() && folder_.valid()) ::unlinkat(folder_.get(), tempName_.c_str(), 0);
}

bool ReplacementFile::Commit(std::initializer_list<const FileIdentity*> kept) {
  // A second Commit fails, since tempName_ was cleared by the first.
  if (tempName_.empty() || !NameIsReplaceable(folder_.get(), name_, kept)) return false;
  // A rename replaces the name itself, whatever was put there since the check: never written
  // through.
  if (::renameat(folder_.get(), tempName_.c_str(), folder_.get(), name_.c_str()) != 0) return false;
  // Clearing the name keeps the destructor from unlinking the file now at name_.
  tempName_.clear();
  return true;
}

std::optional<TempFile> TempFile::Create(const std::string& folder, const char* prefix) {
  std::string base = folder;
  // An empty folder gives a name relative to the current directory.
  if (!base.empty() && base.back() != '/') base += '/';
  base += prefix;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = base + std::to_string(NextNumber()) + ".tmp";
    // Mode 0600 keeps the file to its owner; O_NOFOLLOW and O_EXCL refuse any existing entry,
    // symlinks included.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) return TempFile(std::move(path), std::move(fd));
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    // This object's own file is deleted before it takes over other's. other's path is cleared so
    // it cannot delete the file it handed over.
    Remove();
    path_ = std::move(other.path_);
    fd_ = std::move(other.fd_);
    other.path_.clear();
  }
  return *this;
}

bool TempFile::Truncate() {
  // Empties the file and rewinds the descriptor so it can be written again from the start.
  return ::ftruncate(fd_.get(), 0) == 0 && ::lseek(fd_.get(), 0, SEEK_SET) == 0;
}

bool TempFile::MoveInto(int folder, const std::string& name) {
  // The kept list is empty here, so only the type checks apply.
  if (!NameIsReplaceable(folder, name, {})) return false;
  // A rename replaces the name itself and never writes through it.
  if (::renameat(AT_FDCWD, path_.c_str(), folder, name.c_str()) != 0) {
    if (errno != EXDEV) return false;
    // Across file systems: a copy beside the name, renamed over it.
    auto out = ReplacementFile::Create(folder, name);
    const auto size = RegularFileSize(fd_.get());
    bool readFailed = false;
    // The copy starts at the new file's offset 0. On failure, the ReplacementFile destructor
    // unlinks the partial copy, and this object keeps its own path and descriptor.
    return out && size && CopyRange(fd_.get(), 0, *size, out->fd(), readFailed) && out->Commit({});
  }
  path_.clear();
  // The file now belongs to the final name; clearing path_ stops Remove from deleting it.
  fd_.Reset();
  return true;
}

void TempFile::Remove() {
  fd_.Reset();
  // The descriptor is closed before the path is unlinked; with an empty path nothing is unlinked.
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace packbox
