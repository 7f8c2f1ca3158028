#include "LogCourier/Archive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Contents.h"
#include "LogCourier/Installation.h"
#include "LogCourier/UserId.h"
#include "Win32/CodePage.h"
#include "Win32/EscapedText.h"
#include "Win32/Files.h"

namespace logcourier {
namespace {

constexpr std::int64_t kChinaOffsetMs = 8LL * 3600 * 1000;
constexpr mode_t kPrivateMode = 0600;
// The archive's note of what it left out or renamed, and why; added last, only when there is one.
constexpr char kErrorListName[] = "ErrorList.txt";
constexpr char kLinkLeftOut[] = "a link, not packed";
constexpr char kNotAFileLeftOut[] = "not a regular file, not packed";
constexpr char kFolderLeftOut[] = "a link or not a folder, not packed";
constexpr char kNameLeftOut[] = "a name an unpacker could misread, not packed";
constexpr char kNameRenamed[] = "named as another entry to an unpacker, stored as ";
constexpr char kFolderTaken[] = "in a folder named as another entry to an unpacker, not packed";
constexpr char kNotAdded[] = "could not be added, not packed";

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file that was listed as `listed`, opened without following a link at its name; -1 when
// something else is there now (a link, another file put in its place, or through a folder
// replaced by a link).
int OpenListed(const std::string& path, const struct stat& listed) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !SameFile(info, listed)) {
    ::close(fd);
    errno = ESTALE;
    return -1;
  }
  return fd;
}

// A byte an unpacker reads as a drive or stream separator or a control character, wherever it stands.
bool IsMisreadByte(unsigned char c) { return c < 0x20 || c == 0x7F || c == ':'; }

// True when an unpacker on Windows reads the name as the names it holds: no backslash (a
// separator there), no colon (a drive or a stream) and no control character. A name that is not
// UTF-8 is read character by character in code page 950, whose second bytes may be '\'; a colon
// or control byte is never a second byte, so it is refused wherever it stands.
bool IsSafeEntryName(const std::string& name) {
  const bool utf8 = win32::IsValidUtf8(name);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (IsMisreadByte(c) || c == '\\') return false;
    if (!utf8 && c >= 0x81 && c <= 0xFE && i + 1 < name.size()) {
      if (IsMisreadByte(static_cast<unsigned char>(name[++i]))) return false;  // the second byte
    }
  }
  return true;
}

// Windows drops the dots and blanks a name ends in.
bool IsDroppedAtNameEnd(char c) { return c == '.' || c == ' '; }

// An entry's name as an unpacker on Windows compares it: the characters it reads (a UTF-8 name as
// it is, another in code page 950 where it is that), each name of the path without the dots and
// blanks it ends in, without regard to case.
std::string UnpackedKey(const std::string& entryName) {
  std::string name = entryName;
  if (!win32::IsValidUtf8(entryName)) {
    const win32::Conversion utf8 = win32::ConvertCodePage(entryName, win32::kCodePageBig5, CP_UTF8);
    if (utf8.ok()) name = utf8.text;
  }
  std::string key;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    std::size_t kept = end;
    while (kept > start && IsDroppedAtNameEnd(name[kept - 1])) --kept;
    key.append(name, start, kept - start);
    if (end < name.size()) key += '/';
    start = end + 1;
  }
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// The name with "~<n>" before its extension: "log/a.log" as "log/a~2.log" ("log/a.log." as
// "log/a~2.log.").
std::string WithNumber(const std::string& entryName, int n) {
  const std::size_t nameStart = entryName.rfind('/') + 1;  // 0 without a folder
  std::size_t nameEnd = entryName.size();
  while (nameEnd > nameStart && IsDroppedAtNameEnd(entryName[nameEnd - 1])) --nameEnd;
  std::size_t dot = entryName.rfind('.', nameEnd == 0 ? 0 : nameEnd - 1);
  if (dot == std::string::npos || dot <= nameStart || dot >= nameEnd) dot = nameEnd;
  return entryName.substr(0, dot) + "~" + std::to_string(n) + entryName.substr(dot);
}

// The names an archive's entries take, as an unpacker compares them, so that no entry is unpacked
// over another, nor a file where a folder is to be.
class EntryNames {
 public:
  // The name to store `entryName` under: itself, or, when an unpacker would take it for a file or
  // folder already stored, the same with a number; nothing when one of its folders is a stored
  // file's name.
  std::optional<std::string> Claim(const std::string& entryName) {
    const std::string key = UnpackedKey(entryName);
    for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1)) {
      if (files_.count(key.substr(0, slash)) != 0) return std::nullopt;
    }
    std::string name = entryName;
    std::string nameKey = key;
    for (int n = 2; files_.count(nameKey) != 0 || folders_.count(nameKey) != 0; ++n) {
      name = WithNumber(entryName, n);
      nameKey = UnpackedKey(name);
    }
    files_.insert(nameKey);
    for (std::size_t slash = nameKey.find('/'); slash != std::string::npos; slash = nameKey.find('/', slash + 1)) {
      folders_.insert(nameKey.substr(0, slash));
    }
    return name;
  }

 private:
  std::unordered_set<std::string> files_;
  std::unordered_set<std::string> folders_;
};

// The name as the error list shows it: control characters as escapes.
std::string Printable(const std::string& name) {
  std::string shown;
  for (const char c : name) win32::AppendEscaped(shown, c);
  return shown;
}

// An archive being written; discarded unless closed.
class ZipWriter {
 public:
  // `work`: a private folder where the zips it rebuilds are written.
  ZipWriter(const std::string& path, std::string work) : zip_(path), work_(std::move(work)) {}

  bool is_open() const { return zip_.get() != nullptr; }

  // Adds the regular file found at `path` as `listed`.
  void AddFile(const std::string& path, const std::string& entryName, const struct stat& listed) {
    if (!IsSafeEntryName(entryName)) {
      Note(entryName, kNameLeftOut);
      return;
    }
    // libzip reads at close: one unreadable file would fail them all.
    win32::FileDescriptor file(OpenListed(path, listed));
    if (!file.valid()) return;
    const std::string rebuilt = work_ + "/rebuilt-" + std::to_string(++rebuiltCount_) + ".zip";
    const ContentPlan plan = PlanContent(file.get(), rebuilt);
    file.Close();
    if (plan.packing == Packing::LeftOut) {
      Note(entryName, plan.why);
      return;
    }
    const std::optional<std::string> stored = names_.Claim(entryName);
    if (!stored) {
      Note(entryName, kFolderTaken);
      return;
    }
    if (*stored != entryName) Note(entryName, kNameRenamed + Printable(*stored));
    // The file is opened again when libzip reads it, only while it is still the file that was listed.
    StreamOpener open = [path, listed, packing = plan.packing]() -> std::unique_ptr<ByteStream> {
      win32::FileDescriptor again(OpenListed(path, listed));
      return again.valid() ? PackedStream(packing, std::make_unique<FileStream>(std::move(again))) : nullptr;
    };
    if (plan.packing == Packing::Rebuilt) {
      open = [rebuilt]() -> std::unique_ptr<ByteStream> {
        win32::FileDescriptor again(::open(rebuilt.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        return again.valid() ? std::make_unique<FileStream>(std::move(again)) : nullptr;
      };
    }
    if (!Add(*stored, MakeStreamSource(zip_.get(), std::move(open), listed.st_mtime))) Note(*stored, kNotAdded);
  }

  // Notes in the error list what became of `entryName`, and why.
  void Note(const std::string& entryName, const std::string& what) {
    errors_ += Printable(entryName) + ": " + what + "\r\n";
  }

  bool Close() {
    if (!zip_.get()) return false;
    if (!errors_.empty()) Add(kErrorListName, BufferSource(errors_));
    return zip_.Close();
  }

 private:
  // False when the entry could not be added; the source is freed either way.
  bool Add(const std::string& entryName, zip_source_t* source) {
    if (!source) return false;
    const auto [name, flags] = EncodedName(entryName);
    const zip_int64_t index = zip_file_add(zip_.get(), name.c_str(), source, flags);
    if (index < 0) {
      zip_source_free(source);
      return false;
    }
    zip_set_file_compression(zip_.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                             static_cast<zip_uint32_t>(kDeflateLevel));
    return true;
  }

  zip_source_t* BufferSource(const std::string& text) {
    void* copy = std::malloc(text.size() + 1);
    if (!copy) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    zip_source_t* source = zip_source_buffer(zip_.get(), copy, text.size(), 1);
    if (!source) std::free(copy);
    return source;
  }

  // Code page 950 without the UTF-8 flag where the name has a 950 form; UTF-8 with the flag where
  // only that holds it; other bytes as they are.
  static std::pair<std::string, zip_flags_t> EncodedName(const std::string& diskName) {
    const win32::Conversion big5 = win32::ConvertCodePage(diskName, CP_UTF8, win32::kCodePageBig5);
    if (big5.ok()) return {big5.text, ZIP_FL_ENC_GUESS};
    if (win32::IsValidUtf8(diskName)) return {diskName, ZIP_FL_ENC_UTF_8};
    return {diskName, ZIP_FL_ENC_GUESS};
  }

  ZipBeingWritten zip_;
  std::string work_;
  int rebuiltCount_ = 0;
  EntryNames names_;
  std::string errors_;
};

bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// The path without leading "../", "./" and "/", so no entry climbs out of where it is unpacked.
std::string EntryNameOf(std::string path) {
  for (;;) {
    if (path.rfind("../", 0) == 0) {
      path.erase(0, 3);
    } else if (path.rfind("./", 0) == 0) {
      path.erase(0, 2);
    } else if (path.rfind('/', 0) == 0) {
      path.erase(0, 1);
    } else {
      return path;
    }
  }
}

std::vector<std::string> SortedEntries(int folder) {
  std::vector<std::string> names;
  const int listing = ::dup(folder);
  if (listing < 0) return names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listing), ::closedir);
  if (!dir) {
    ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What is found at `path` but a folder: a regular file is packed; a link, or a pipe, socket or
// device, is neither opened nor packed, and the error list says so.
void AddFound(ZipWriter& zip, const std::string& path, const struct stat& info) {
  if (S_ISREG(info.st_mode)) return zip.AddFile(path, EntryNameOf(path), info);
  zip.Note(EntryNameOf(path), S_ISLNK(info.st_mode) ? kLinkLeftOut : kNotAFileLeftOut);
}

// A file found beside the packed folders (the machine description); what is there instead, a
// folder too, is said in the error list.
void AddListedFile(ZipWriter& zip, const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) AddFound(zip, path, info);
}

// Walks the folder open as `folder`, found at `path`; sub-folders are opened from it without
// following a link, so the walk never leaves the folder.
void AddFolder(ZipWriter& zip, int folder, const std::string& path) {
  const std::string prefix = EndsWith(path, "/") ? path : path + "/";
  for (const std::string& name : SortedEntries(folder)) {
    const std::string entryPath = prefix + name;
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode)) {
      AddFound(zip, entryPath, info);
    } else if (!EndsWith(entryPath, ".svn")) {
      win32::FileDescriptor child(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (child.valid()) AddFolder(zip, child.get(), entryPath);
    }
  }
}

// The folder where a path's own names start (its leading "/", ".." and "."), and the path from it.
std::pair<std::string, std::string> SplitAtStart(const std::string& path) {
  std::string start = path.rfind('/', 0) == 0 ? "/" : "";
  std::size_t at = start.size();
  while (at < path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, end - at);
    if (name != ".." && name != "." && !name.empty()) break;
    start += name.empty() ? "" : name + "/";
    at = end + 1;
  }
  return {start.empty() ? "." : start, at < path.size() ? path.substr(at) : std::string()};
}

// Packs the folder at `path` when none of its names is a link: each is opened from its parent's
// handle with no link followed (".." and "." that it starts with aside, which lead to where the
// installation is). A missing folder adds nothing.
void AddPackedFolder(ZipWriter& zip, const std::string& path) {
  const auto [start, below] = SplitAtStart(path);
  win32::FileDescriptor folder;
  switch (win32::OpenFolderBelow(start, below, win32::MissingFolders::Fail, 0, folder)) {
    case win32::FolderOpen::Opened: return AddFolder(zip, folder.get(), path);
    case win32::FolderOpen::Refused: return zip.Note(EntryNameOf(path), kFolderLeftOut);
    case win32::FolderOpen::Missing:
    case win32::FolderOpen::Failed: return;
  }
}

// A folder of the owner's alone beside the archive, where it is written; what is left in it goes
// with it.
class PrivateFolder {
 public:
  explicit PrivateFolder(const std::string& beside) {
    const std::size_t slash = beside.rfind('/');
    std::string pattern = (slash == std::string::npos ? std::string() : beside.substr(0, slash + 1)) + ".LogCourier-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    if (path_.empty()) return;
    win32::FileDescriptor folder(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.valid()) {
      for (const std::string& name : SortedEntries(folder.get())) ::unlinkat(folder.get(), name.c_str(), 0);
    }
    ::rmdir(path_.c_str());
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
}  // namespace

ChinaTime ToChinaTime(std::int64_t unixMilliseconds) {
  std::int64_t shifted = unixMilliseconds + kChinaOffsetMs;
  std::int64_t seconds = shifted / 1000;
  if (shifted < 0 && shifted % 1000 != 0) --seconds;
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  ::gmtime_r(&time, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string MakeArchiveName(const std::string& productId, const std::string& userId, std::int64_t unixMilliseconds) {
  const ChinaTime t = ToChinaTime(unixMilliseconds);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d.zip", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  // Both come from the installation's files: reduced to what a file name may hold.
  return SanitizeUserId(productId) + "-" + SanitizeUserId(userId) + stamp;
}

const std::vector<std::string>& UploadedFolders() {
  static const std::vector<std::string> folders = {"../log", "../Bin/log", "../Sys"};
  return folders;
}

void BuildArchive(const std::string& archivePath, const std::string& systemInfoPath,
                  const std::vector<std::string>& folders) {
  // Written in a folder no one else may enter, readable by its owner alone, then put in place: a
  // link planted at the archive's name is replaced, never written through.
  const PrivateFolder work(archivePath);
  if (!work.made()) return;
  const std::size_t slash = archivePath.rfind('/');
  const std::string inner = work.path() + "/" + (slash == std::string::npos ? archivePath : archivePath.substr(slash + 1));
  // A file that went away or turned unreadable after it was listed fails the whole close; the
  // second pass lists again and leaves it out.
  for (int pass = 0; pass < 2; ++pass) {
    ZipWriter zip(inner, work.path());
    if (!zip.is_open()) return;
    AddListedFile(zip, systemInfoPath);
    for (const std::string& folder : folders) AddPackedFolder(zip, ResolvePath(folder));
    if (zip.Close()) {
      if (::chmod(inner.c_str(), kPrivateMode) == 0) ::rename(inner.c_str(), archivePath.c_str());
      return;
    }
  }
}

}  // namespace logcourier
