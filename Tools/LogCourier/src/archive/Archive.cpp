#include "LogCourier/Archive.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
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
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "LogCourier/Installation.h"
#include "LogCourier/UserId.h"
#include "Win32/CodePage.h"
#include "Win32/UrlText.h"

namespace logcourier {
namespace {

constexpr std::int64_t kChinaOffsetMs = 8LL * 3600 * 1000;
constexpr char kUpdaterConfigName[] = "PatchWarden.xml";
constexpr char kUpdaterLogName[] = "PatchWarden.log";
constexpr char kUpdaterOldLogName[] = "PatchWarden.log.old";
constexpr char kUnreadableConfig[] = "(not well-formed XML: left out, as it may hold passwords)\r\n";
constexpr char kMaskedPassword[] = "******";
constexpr zip_uint32_t kDeflateLevel = 6;  // zlib's default level

// A regular file opened without following a link at its name; -1 for anything else.
int OpenNoFollow(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool ReadNoFollow(const std::string& path, std::string* text) {
  const int fd = OpenNoFollow(path);
  if (fd < 0) return false;
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      return got == 0;
    }
    text->append(block, static_cast<std::size_t>(got));
  }
}

// A file's bytes for libzip, which reads them when the archive is closed: the file is opened
// then, without following a link, so a link put in its place meanwhile is not packed either.
class NoFollowSource {
 public:
  static zip_source_t* Make(zip_t* zip, const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return nullptr;
    auto* self = new NoFollowSource(path, info.st_mtime);  // owned by the source, freed on ZIP_SOURCE_FREE
    zip_source_t* source = zip_source_function(zip, &NoFollowSource::Callback, self);
    if (!source) delete self;
    return source;
  }

 private:
  NoFollowSource(std::string path, time_t mtime) : path_(std::move(path)), mtime_(mtime) { zip_error_init(&error_); }
  ~NoFollowSource() {
    if (fd_ >= 0) ::close(fd_);
    zip_error_fini(&error_);
  }

  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* self = static_cast<NoFollowSource*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        self->fd_ = OpenNoFollow(self->path_);
        if (self->fd_ < 0) {
          zip_error_set(&self->error_, ZIP_ER_OPEN, errno);
          return -1;
        }
        return 0;
      case ZIP_SOURCE_READ:
        for (;;) {
          const ssize_t got = ::read(self->fd_, data, length);
          if (got >= 0) return got;
          if (errno != EINTR) {
            zip_error_set(&self->error_, ZIP_ER_READ, errno);
            return -1;
          }
        }
      case ZIP_SOURCE_CLOSE:
        if (self->fd_ >= 0) ::close(self->fd_);
        self->fd_ = -1;
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->mtime = self->mtime_;
        stat->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->error_, data, length);
      case ZIP_SOURCE_FREE:
        delete self;
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&self->error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  std::string path_;
  time_t mtime_;
  int fd_ = -1;
  zip_error_t error_;
};

// An archive being written; discarded unless closed.
class ZipWriter {
 public:
  explicit ZipWriter(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  }
  ~ZipWriter() {
    if (zip_) zip_discard(zip_);
  }
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool is_open() const { return zip_ != nullptr; }

  void AddFile(const std::string& path, const std::string& entryName) {
    if (!IsReadable(path)) return;  // libzip reads at close: one unreadable file would fail them all
    zip_source_t* source = nullptr;
    const std::string baseName = BaseName(path);
    if (::strcasecmp(baseName.c_str(), kUpdaterConfigName) == 0) {
      source = MaskedSource(path, [](const std::string& text) { return win32::MaskUrlUserInfo(MaskPasswords(text)); });
    } else if (::strcasecmp(baseName.c_str(), kUpdaterLogName) == 0 ||
               ::strcasecmp(baseName.c_str(), kUpdaterOldLogName) == 0) {
      source = MaskedSource(path, &win32::MaskUrlUserInfo);
    } else {
      source = NoFollowSource::Make(zip_, path);
    }
    if (!source) return;
    const auto [name, flags] = EncodedName(entryName);
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, flags);
    if (index < 0) {
      zip_source_free(source);
      return;
    }
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
  }

  bool Close() {
    if (!zip_ || zip_close(zip_) != 0) return false;
    zip_ = nullptr;
    return true;
  }

 private:
  static bool IsReadable(const std::string& path) {
    const int fd = OpenNoFollow(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  static std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  zip_source_t* MaskedSource(const std::string& path, std::string (*mask)(const std::string&)) {
    std::string text;
    if (!ReadNoFollow(path, &text)) return nullptr;
    const std::string masked = mask(text);
    void* copy = std::malloc(masked.size() + 1);
    if (!copy) return nullptr;
    std::memcpy(copy, masked.data(), masked.size());
    zip_source_t* source = zip_source_buffer(zip_, copy, masked.size(), 1);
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

  zip_t* zip_ = nullptr;
};

bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// The path without leading "../" and "./", so no entry climbs out of where it is unpacked.
std::string EntryNameOf(std::string path) {
  for (;;) {
    if (path.rfind("../", 0) == 0) {
      path.erase(0, 3);
    } else if (path.rfind("./", 0) == 0) {
      path.erase(0, 2);
    } else {
      return path;
    }
  }
}

std::vector<std::string> SortedEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void AddFolder(ZipWriter& zip, const std::string& folder) {
  const std::string prefix = EndsWith(folder, "/") ? folder : folder + "/";
  for (const std::string& name : SortedEntries(prefix)) {
    const std::string path = prefix + name;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (!EndsWith(path, ".svn")) AddFolder(zip, path);
    } else if (S_ISREG(info.st_mode)) {  // a link, to a file or anywhere else, is not packed
      zip.AddFile(path, EntryNameOf(path));
    }
  }
}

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
  // A file that went away or turned unreadable after it was listed fails the whole close; the
  // second pass lists again and leaves it out.
  for (int pass = 0; pass < 2; ++pass) {
    ZipWriter zip(archivePath);
    if (!zip.is_open()) return;
    zip.AddFile(systemInfoPath, EntryNameOf(systemInfoPath));
    for (const std::string& folder : folders) AddFolder(zip, ResolvePath(folder));
    if (zip.Close()) return;
  }
}

std::string MaskPasswords(const std::string& xml) {
  // The reader parses a copy in place, so each attribute value it finds points into the copy at
  // the offset where the value stands in the text; the value ends at its opening quote's twin.
  std::string copy = xml;
  pugi::xml_document document;
  if (!document.load_buffer_inplace(copy.data(), copy.size(), pugi::parse_default, pugi::encoding_utf8)) {
    return kUnreadableConfig;
  }
  std::vector<std::pair<std::size_t, std::size_t>> values;  // [start, end) in `xml`
  struct Finder : pugi::xml_tree_walker {
    const char* base = nullptr;
    const std::string* text = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>>* values = nullptr;
    bool for_each(pugi::xml_node& node) override {
      for (const pugi::xml_attribute attribute : node.attributes()) {
        if (std::strcmp(attribute.name(), "password") != 0) continue;
        // An empty value may point at a shared empty text rather than into the copy.
        const auto at = reinterpret_cast<std::uintptr_t>(attribute.value());
        const auto first = reinterpret_cast<std::uintptr_t>(base);
        if (at <= first || at > first + text->size()) continue;
        const std::size_t start = at - first;
        const char quote = (*text)[start - 1];
        if (quote != '\'' && quote != '"') continue;
        const std::size_t end = text->find(quote, start);
        if (end != std::string::npos) values->emplace_back(start, end);
      }
      return true;
    }
  } finder;
  finder.base = copy.data();
  finder.text = &xml;
  finder.values = &values;
  document.traverse(finder);
  std::sort(values.begin(), values.end());
  std::string out;
  std::size_t from = 0;
  for (const auto& [start, end] : values) {
    if (start < from) continue;
    out.append(xml, from, start - from);
    out += kMaskedPassword;
    from = end;
  }
  out.append(xml, from, std::string::npos);
  return out;
}

}  // namespace logcourier
