#include "Win32/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Win32/Instance.h"

namespace win32 {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool StartsWithDrive(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The names of `path`: ".." after a name takes the name away; the ".." the path starts with are
// kept when `keepUp` and dropped otherwise (at a root); any other ".." is dropped, so the path
// never climbs above where its own names start. "." and empty names name nothing.
std::vector<std::string_view> Names(std::string_view path, bool keepUp) {
  std::vector<std::string_view> names;
  std::size_t leadingUps = 0;
  bool leading = true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (names.size() > leadingUps) {
        names.pop_back();
      } else if (keepUp && leading) {
        names.push_back(name);
        ++leadingUps;
      }
    } else if (!name.empty() && name != ".") {
      leading = false;
      names.push_back(name);
    }
    start = end + 1;
  }
  return names;
}

std::string Join(std::string prefix, const std::vector<std::string_view>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    prefix += names[i];
  }
  return prefix;
}

}  // namespace

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.local/share";
  // Without HOME the user's home is the one the user record names, never a folder all users share.
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  return std::string(found->pw_dir) + "/.local/share";
}

std::string DriveFolder(char letter) {
  const std::string data = UserDataFolder();
  if (data.empty()) return {};
  return data + "/tk-drives/" + static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

std::string NativePath(const char* path) {
  const std::string_view windows = path ? path : "";
  if (windows.empty()) return {};
  if (StartsWithDrive(windows)) {
    const std::string drive = DriveFolder(windows[0]);
    if (drive.empty()) return {};  // a user with no home has no drives: the path names no file
    std::error_code ignored;
    if (std::filesystem::create_directories(drive, ignored)) {
      std::filesystem::permissions(drive, std::filesystem::perms::owner_all, ignored);
    }
    return Join(drive, Names(windows.substr(2), false));
  }
  if (IsSeparator(windows[0])) return Join("/", Names(windows, false));
  const std::string relative = Join({}, Names(windows, true));
  return relative.empty() ? "." : relative;
}

std::pair<std::string, std::string> SplitLastName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string LettersOfChance(std::size_t count) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device chance;
  std::string letters;
  for (std::size_t i = 0; i < count; ++i) letters += kLetters[chance() % (sizeof kLetters - 1)];
  return letters;
}

FileRead ReadRegularFile(const std::string& path, std::string& bytes, Links links) {
  bytes.clear();
  // Not blocking: a pipe at the path must not hold the caller until someone writes to it.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const FileDescriptor file(::open(path.c_str(), flags));
  if (!file.valid()) {
    if (errno == ENOENT) return FileRead::Missing;
    return errno == ELOOP ? FileRead::NotAFile : FileRead::Failed;
  }
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return FileRead::Failed;
  if (!S_ISREG(st.st_mode)) return FileRead::NotAFile;
  return ReadDescriptor(file, bytes) == DescriptorRead::Read ? FileRead::Read : FileRead::Failed;
}

DescriptorRead ReadDescriptor(const FileDescriptor& file, std::string& bytes, std::uint64_t maxBytes) {
  bytes.clear();
  struct stat st {};
  if (!file.valid() || ::fstat(file.get(), &st) != 0) return DescriptorRead::Failed;
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return DescriptorRead::TooLarge;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return DescriptorRead::Failed;
    }
    if (got == 0) return DescriptorRead::Read;
    bytes.append(chunk, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes) {  // it grew while read
      bytes.clear();
      return DescriptorRead::TooLarge;
    }
  }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  return ::close(std::exchange(fd_, -1)) == 0;
}

namespace {

// Whether something that is not a regular file of this user's is at `name` in `folder`: what an
// open refused for want of permission (another user's file, here or in a sticky folder).
bool HoldsOthersEntry(int folder, const char* name) {
  struct stat st {};
  return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid());
}

bool IsOneName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

FolderOpen FolderOpenOfError(int error) {
  switch (error) {
    case ENOENT: return FolderOpen::Missing;
    case ELOOP:    // a link
    case ENOTDIR:  // a file, or a link (O_DIRECTORY is checked first on some systems)
      return FolderOpen::Refused;
    default: return FolderOpen::Failed;
  }
}

using FolderListing = std::unique_ptr<DIR, int (*)(DIR*)>;

// The entry of `folder` that `name` stands for, by the rule EntryNameIn tells.
std::string EntryNameOf(int folder, const std::string& name) {
  if (!IsOneName(name)) return name;
  // A descriptor of its own: listing moves its position, which the caller's descriptor keeps.
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  FolderListing entries(listed >= 0 ? ::fdopendir(listed) : nullptr, ::closedir);
  if (!entries) {
    if (listed >= 0) ::close(listed);
    return name;
  }
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string_view candidate = entry->d_name;
    if (InstanceNamesEqual(candidate, name) && (!found || candidate < *found)) found = std::string(candidate);
  }
  return found.value_or(name);
}

// Opens the folder that `asked` stands for in `parent` with no link followed; a missing one is
// made first when asked, under the name as asked.
FolderOpen OpenChildFolder(int parent, const std::string& asked, MissingFolders missing, unsigned mode,
                           FileDescriptor& child) {
  constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const std::string name = EntryNameOf(parent, asked);
  child = FileDescriptor(::openat(parent, name.c_str(), kFolderFlags));
  if (child.valid()) return FolderOpen::Opened;
  if (errno != ENOENT || missing != MissingFolders::Make) return FolderOpenOfError(errno);
  // Made by someone else in between is fine: it is opened as any folder found there is.
  if (::mkdirat(parent, name.c_str(), mode) != 0 && errno != EEXIST) return FolderOpen::Failed;
  child = FileDescriptor(::openat(parent, name.c_str(), kFolderFlags));
  return child.valid() ? FolderOpen::Opened : FolderOpenOfError(errno);
}

}  // namespace

std::string EntryNameIn(const FileDescriptor& folder, const std::string& name) {
  return folder.valid() ? EntryNameOf(folder.get(), name) : name;
}

std::string PathAsFound(const std::string& path) {
  std::string found = !path.empty() && path[0] == '/' ? "/" : "";
  for (std::size_t start = found.size(); start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    const FileDescriptor folder(::open(found.empty() ? "." : found.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    found += EntryNameIn(folder, name);
    if (end < path.size()) found += '/';
  }
  return found;
}

OwnFileOpen OpenOwnFileIn(const FileDescriptor& folder, const std::string& name, int flags, unsigned mode,
                          FileDescriptor& file) {
  file.Close();
  if (!folder.valid() || !IsOneName(name)) return OwnFileOpen::Failed;
  // Truncating waits until the file is known to be one's own: a file of another user that root
  // could write, or a device, must be left as it is.
  const bool truncate = (flags & O_TRUNC) != 0;
  const int fd = ::openat(folder.get(), name.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    switch (errno) {
      case ENOENT: return OwnFileOpen::Missing;
      case ELOOP:   // a link
      case EISDIR:  // a directory asked for writing
      case ENXIO:   // a pipe with no reader asked for writing
        return OwnFileOpen::NotOwnFile;
      case EACCES:  // another user's file, or one a sticky folder keeps from being written
      case EPERM:
        return HoldsOthersEntry(folder.get(), name.c_str()) ? OwnFileOpen::NotOwnFile : OwnFileOpen::Failed;
      default: return OwnFileOpen::Failed;
    }
  }
  FileDescriptor opened(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return OwnFileOpen::Failed;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return OwnFileOpen::NotOwnFile;
  // A second name may be a hard link to a file elsewhere that is not to be written here.
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  if (writes && st.st_nlink > 1) return OwnFileOpen::NotOwnFile;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return OwnFileOpen::Failed;
  if (truncate && ::ftruncate(fd, 0) != 0) return OwnFileOpen::Failed;
  file = std::move(opened);
  return OwnFileOpen::Opened;
}

OwnFileOpen OpenOwnFile(const std::string& path, int flags, unsigned mode, FileDescriptor& file) {
  file.Close();
  const auto [folderPath, name] = SplitLastName(path);
  const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errno == ENOENT ? OwnFileOpen::Missing : OwnFileOpen::Failed;
  return OpenOwnFileIn(folder, name, flags, mode, file);
}

FolderOpen OpenFolderBelow(const std::string& base, const std::string& relative, MissingFolders missing, unsigned mode,
                           FileDescriptor& folder) {
  folder = FileDescriptor(::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errno == ENOENT ? FolderOpen::Missing : FolderOpen::Failed;
  std::size_t start = 0;
  while (start < relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string name = relative.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    FileDescriptor child;
    const FolderOpen opened = name == ".." ? FolderOpen::Refused : OpenChildFolder(folder.get(), name, missing, mode, child);
    if (opened != FolderOpen::Opened) {
      folder.Close();
      return opened;
    }
    folder = std::move(child);
  }
  return FolderOpen::Opened;
}

OwnFileOpen OpenOwnFileBelow(const std::string& base, const std::string& relative, int flags, unsigned mode,
                             FileDescriptor& file) {
  file.Close();
  const auto [folderPath, name] = SplitLastName(relative);
  FileDescriptor folder;
  switch (OpenFolderBelow(base, folderPath, MissingFolders::Fail, 0, folder)) {
    case FolderOpen::Opened: break;
    case FolderOpen::Missing: return OwnFileOpen::Missing;
    case FolderOpen::Refused: return OwnFileOpen::NotOwnFile;
    case FolderOpen::Failed: return OwnFileOpen::Failed;
  }
  return OpenOwnFileIn(folder, name, flags, mode, file);
}

namespace {

bool IsOwnerOrSuperuser(uid_t uid) { return uid == ::geteuid() || uid == 0; }

// True when nobody but this user and the superuser can rename, remove or replace the entry
// `entry` of the folder `parent`.
bool KeepsEntry(const struct stat& parent, const struct stat& entry) {
  if (!IsOwnerOrSuperuser(parent.st_uid)) return false;
  if ((parent.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
  return (parent.st_mode & S_ISVTX) != 0 && IsOwnerOrSuperuser(entry.st_uid);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::string SteadyPathOf(const FileDescriptor& folder, const std::string& name, const FileDescriptor& file) {
  struct stat folderInfo {}, fileInfo {}, entryInfo {};
  if (!folder.valid() || !file.valid() || !IsOneName(name) || ::fstat(folder.get(), &folderInfo) != 0 ||
      ::fstat(file.get(), &fileInfo) != 0) {
    return {};
  }
  // The folder's path as the system names it: no link in it, each name walked below with none followed.
  char target[4096];
  const ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(folder.get())).c_str(), target, sizeof target - 1);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target - 1 || target[0] != '/') return {};
  const std::string path(target, static_cast<std::size_t>(length));
  FileDescriptor current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat currentInfo {};
  if (!current.valid() || ::fstat(current.get(), &currentInfo) != 0) return {};
  for (std::size_t start = 1; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string step = path.substr(start, end - start);
    start = end + 1;
    FileDescriptor next(::openat(current.get(), step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat nextInfo {};
    if (!next.valid() || ::fstat(next.get(), &nextInfo) != 0 || !KeepsEntry(currentInfo, nextInfo)) return {};
    current = std::move(next);
    currentInfo = nextInfo;
  }
  if (!SameFile(currentInfo, folderInfo) ||
      ::fstatat(folder.get(), name.c_str(), &entryInfo, AT_SYMLINK_NOFOLLOW) != 0 ||
      !SameFile(entryInfo, fileInfo) || !KeepsEntry(folderInfo, entryInfo)) {
    return {};
  }
  return (path == "/" ? std::string() : path) + "/" + name;
}

namespace {

// The permission bits of the file of its own called `name` in `folder`; none for a link, a missing
// file or anything but a file.
std::optional<mode_t> ModeOfFileIn(int folder, const std::string& name) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_mode & 0777;
}

// Creates a new file in `folder` named `prefix` and six letters of chance, exclusively and with no
// link followed; its name goes to `name`. -1 when none could be made.
int CreateUniqueFileIn(int folder, const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + LettersOfChance(6);
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FolderOpen OpenFolderIn(const FileDescriptor& parent, const std::string& name, MissingFolders missing, unsigned mode,
                        FileDescriptor& folder) {
  folder.Close();
  if (!parent.valid()) return FolderOpen::Failed;
  if (name == "..") return FolderOpen::Refused;
  if (!IsOneName(name)) return FolderOpen::Failed;
  return OpenChildFolder(parent.get(), name, missing, mode, folder);
}

// The new file is created exclusively with no link followed: something already at "<name>.tmp~"
// (a planted link, or a write cut short) makes it take a name of its own instead. It takes the mode
// of the file it replaces, so a private file stays private.
bool ReplaceFileIn(const FileDescriptor& folder, const std::string& name, const std::string& bytes, Readers readers) {
  if (!folder.valid() || !IsOneName(name)) return false;
  std::optional<mode_t> mode = ModeOfFileIn(folder.get(), name);
  if (readers == Readers::OwnerOnly) mode = mode ? *mode & 0700 : 0600;
  std::string temp = name + ".tmp~";
  int fd = ::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    mode.value_or(0666));
  if (fd < 0 && errno == EEXIST) {
    fd = CreateUniqueFileIn(folder.get(), name + ".tmp~", temp);
    // A unique file is made private; a new file is a plain one.
    if (fd >= 0 && !mode) ::fchmod(fd, 0644);
  }
  if (fd < 0) return false;
  // The mode asked of open lost what the umask takes away; the bits of the replaced file come back.
  if (mode) ::fchmod(fd, *mode);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::renameat(folder.get(), temp.c_str(), folder.get(), name.c_str()) != 0) {
    ::unlinkat(folder.get(), temp.c_str(), 0);
    return false;
  }
  return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, Readers readers) {
  const auto [folderPath, name] = SplitLastName(path);
  const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return ReplaceFileIn(folder, name, bytes, readers);
}

}  // namespace win32

DWORD GetFileAttributesA(LPCSTR path) {
  if (!path || !*path) return INVALID_FILE_ATTRIBUTES;
  const std::string native = win32::NativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (::access(native.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  const auto slash = native.find_last_of('/');
  const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

BOOL CreateDirectoryA(LPCSTR path, void*) {
  if (!path || !*path) return FALSE;
  return ::mkdir(win32::NativePath(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || !*path) return FALSE;
  const std::string native = win32::NativePath(path);
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
  return ::unlink(native.c_str()) == 0 ? TRUE : FALSE;
}

namespace {

// A stream opened for writing in text mode writes each line feed as CR LF, as on Windows.
ssize_t WriteCrLf(void* cookie, const char* data, size_t size) {
  FILE* file = static_cast<FILE*>(cookie);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' && std::fputc('\r', file) == EOF) return i == 0 ? -1 : static_cast<ssize_t>(i);
    if (std::fputc(data[i], file) == EOF) return i == 0 ? -1 : static_cast<ssize_t>(i);
  }
  return static_cast<ssize_t>(size);
}

int CloseCrLf(void* cookie) { return std::fclose(static_cast<FILE*>(cookie)); }

}  // namespace

FILE* _tfopen(const char* path, const char* mode) {
  if (!path || !*path || !mode) return nullptr;
  const std::string_view how = mode;
  const bool textWrite = how.find('b') == std::string_view::npos && how.find('+') == std::string_view::npos &&
                         (how.front() == 'w' || how.front() == 'a');
  const std::string flags = std::string(mode) + (textWrite ? "b" : "");
  FILE* file = std::fopen(win32::NativePath(path).c_str(), flags.c_str());
  if (!file || !textWrite) return file;
  cookie_io_functions_t crlf{nullptr, &WriteCrLf, nullptr, &CloseCrLf};
  FILE* text = fopencookie(file, how.front() == 'a' ? "a" : "w", crlf);
  if (!text) std::fclose(file);
  return text;
}
