#include "LogCourier/Archive.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "LogCourier/Installation.h"
#include "Win32/CodePage.h"

namespace logcourier {
namespace {

constexpr std::int64_t kChinaOffsetMs = 8LL * 3600 * 1000;
constexpr char kUpdaterConfigName[] = "PatchWarden.xml";
constexpr char kMaskedPassword[] = "******";
constexpr zip_uint32_t kDeflateLevel = 6;  // zlib's default level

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
    if (IsUpdaterConfig(path)) {
      source = MaskedConfigSource(path);
    } else {
      source = zip_source_file(zip_, path.c_str(), 0, 0);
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  static bool IsUpdaterConfig(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return ::strcasecmp(name.c_str(), kUpdaterConfigName) == 0;
  }

  zip_source_t* MaskedConfigSource(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string masked = MaskPasswords(text.str());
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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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
    } else if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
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
  return productId + "-" + userId + stamp;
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
  static constexpr char kAttribute[] = "password";
  constexpr std::size_t kAttributeLength = sizeof kAttribute - 1;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = xml.find(kAttribute); at != std::string::npos; at = xml.find(kAttribute, at + 1)) {
    const bool startsName = at > 0 && IsBlank(xml[at - 1]);
    std::size_t i = at + kAttributeLength;
    while (i < xml.size() && IsBlank(xml[i])) ++i;
    if (!startsName || i >= xml.size() || xml[i] != '=') continue;
    ++i;
    while (i < xml.size() && IsBlank(xml[i])) ++i;
    if (i >= xml.size() || (xml[i] != '\'' && xml[i] != '"')) continue;
    const std::size_t close = xml.find(xml[i], i + 1);
    if (close == std::string::npos) break;
    out.append(xml, from, i + 1 - from);
    out += kMaskedPassword;
    from = close;
    at = close;
  }
  out.append(xml, from, std::string::npos);
  return out;
}

}  // namespace logcourier
