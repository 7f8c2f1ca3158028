#include "Win32/Profile.h"
#include "Win32/ProfileKeys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Win32/Debug.h"
#include "Win32/Files.h"
#include "Win32/LastError.h"
#include "Win32/Mutex.h"

namespace {

// Serialises writers within the process so that two writes never interleave.
std::mutex g_writeMutex;

struct Line {
  std::string text;  // without its line break
};

struct ProfileText {
  std::vector<Line> lines;
  std::string lineBreak = "\n";
};

// One line of a profile's text.
struct TextLine {
  std::string_view text;  // without its line break, and without a CR before it
  bool endsInCr;          // a CR stood before its line break, as in "\r\n"
  std::size_t start;      // where it starts in the text
  std::size_t next;       // where the line after it starts (past the text's end for the last)
};

// Calls `visit` with each line of `text` from `from` on, until it returns false.
template <class Visit>
void ForEachLine(std::string_view text, std::size_t from, Visit visit) {
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    const bool endsInCr = !line.empty() && line.back() == '\r';
    if (endsInCr) line.remove_suffix(1);
    if (!visit(TextLine{line, endsInCr, from, end + 1})) return;
    from = end + 1;
  }
}

ProfileText Parse(const std::string& bytes) {
  ProfileText text;
  bool sawCrLf = false;
  ForEachLine(bytes, 0, [&](const TextLine& line) {
    text.lines.push_back({std::string(line.text)});
    sawCrLf = sawCrLf || line.endsInCr;
    return true;
  });
  if (sawCrLf) text.lineBreak = "\r\n";
  return text;
}

std::string_view TrimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII letters without case; every other byte as it is.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// The section name when the line is a section header.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return TrimBlanks(line.substr(1));
  return TrimBlanks(line.substr(1, close - 1));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> ParseKeyLine(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return KeyValue{trimmed, {}};
  std::string_view value = TrimBlanks(line.substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return KeyValue{TrimBlanks(line.substr(0, eq)), value};
}

// Index of the first header line of `section`, or npos.
std::size_t FindSection(const ProfileText& text, std::string_view section) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const auto name = SectionName(text.lines[i].text);
    if (name && EqualNoCase(*name, section)) return i;
  }
  return std::string::npos;
}

// One past the last line of the section whose header is at `header`.
std::size_t SectionEnd(const ProfileText& text, std::size_t header) {
  std::size_t i = header + 1;
  while (i < text.lines.size() && !SectionName(text.lines[i].text)) ++i;
  return i;
}

// Copies `value` into the buffer, cut with its terminator; returns the characters copied. A value
// is text: it ends at a NUL byte in the file, so the count is what the caller can read.
DWORD CopyOut(std::string_view value, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  value = value.substr(0, value.find('\0'));
  const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
  value.copy(buffer, n);  // an empty value may have no bytes at all
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// Copies a list of names, each NUL-terminated, with a final NUL; cut as Windows does.
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t pos = 0;
  for (const auto& name : names) {
    if (pos + name.size() + 1 > size - 1) {
      // The names before may already fill the buffer up to its last byte: no room is left.
      const std::size_t room = pos < size - 2 ? size - 2 - pos : 0;
      name.copy(buffer + pos, std::min(room, name.size()));
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    name.copy(buffer + pos, name.size());
    pos += name.size();
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  return static_cast<DWORD>(pos);
}

// The text of a profile file with where each section's lines lie, read once: a key is then found
// in its section's lines without parsing the file again. Sections are found by name without case,
// the first of equal names winning, as the readers below have it.
class ProfileIndex {
 public:
  explicit ProfileIndex(std::string bytes) : bytes_(std::move(bytes)) {
    const std::string_view text = bytes_;
    ForEachLine(text, 0, [&](const TextLine& line) {
      if (const std::optional<std::string_view> name = SectionName(line.text)) {
        if (!sections_.empty()) sections_.back().end = line.start;
        first_.try_emplace(LowerCase(*name), sections_.size());
        sections_.push_back({*name, std::min(line.next, text.size()), text.size()});
      }
      return true;
    });
  }

  // Its names and values point into its text: it stays where it was made.
  ProfileIndex(const ProfileIndex&) = delete;
  ProfileIndex& operator=(const ProfileIndex&) = delete;

  // The value of `key` in `section`, as the file writes it.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const {
    std::optional<std::string_view> found;
    ForEachKey(section, [&](const KeyValue& kv) {
      if (!EqualNoCase(kv.key, key)) return true;
      found = kv.value;
      return false;
    });
    return found;
  }
  // Every section header's name, in file order.
  std::vector<std::string_view> SectionNames() const {
    std::vector<std::string_view> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_) names.push_back(section.name);
    return names;
  }
  // The keys of `section`, in file order.
  std::vector<std::string_view> KeysOf(std::string_view section) const {
    std::vector<std::string_view> keys;
    ForEachKey(section, [&](const KeyValue& kv) {
      keys.push_back(kv.key);
      return true;
    });
    return keys;
  }

 private:
  struct Section {
    std::string_view name;
    std::size_t begin;  // its lines, after the header, up to the next header
    std::size_t end;
  };

  static std::string LowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = FoldCase(c);
    return lower;
  }

  // Calls `visit` with each key line of `section` until it returns false.
  template <class Visit>
  void ForEachKey(std::string_view section, Visit visit) const {
    const auto first = first_.find(LowerCase(section));
    if (first == first_.end()) return;
    const Section& found = sections_[first->second];
    ForEachLine(std::string_view(bytes_).substr(0, found.end), found.begin, [&](const TextLine& line) {
      const auto kv = ParseKeyLine(line.text);
      return !kv || visit(*kv);
    });
  }

  std::string bytes_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> first_;  // a name in lower case: its first section
};

// Who a file is and how it stood when it was read: a file changed since, in place or replaced,
// differs in one of these.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  static FileStamp Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }
  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

// The large profile files read lately, kept read while they stay as they were: a reader that asks
// one key after another (a program loading its settings) reads and parses such a file once, not
// once a key. A small file is read afresh each time, which costs little and sees a change even
// within the file system's time resolution.
class ProfileCache {
 public:
  static constexpr off_t kKeptFromBytes = 64 << 10;
  static constexpr std::size_t kKeptFiles = 4;

  // The file at `path` (a path of this system), links followed; none when it is not a regular file
  // or cannot be read.
  std::shared_ptr<const ProfileIndex> Read(const std::string& path) {
    // Not blocking: a pipe at the path must not hold the caller until someone writes to it.
    const win32::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat before {};
    if (!file.valid() || ::fstat(file.get(), &before) != 0 || !S_ISREG(before.st_mode)) return nullptr;
    const FileStamp stamp = FileStamp::Of(before);
    const bool keep = before.st_size >= kKeptFromBytes;
    if (keep) {
      if (std::shared_ptr<const ProfileIndex> kept = Find(path, stamp)) return kept;
    }
    std::string bytes;
    if (win32::ReadDescriptor(file, bytes) != win32::DescriptorRead::Read) return nullptr;
    auto index = std::make_shared<const ProfileIndex>(std::move(bytes));
    struct stat after {};
    // Kept only when nothing changed it while it was read.
    if (keep && ::fstat(file.get(), &after) == 0 && FileStamp::Of(after) == stamp) Keep(path, stamp, index);
    return index;
  }

  // Drops what is kept of `path`: this process has just written it.
  void Forget(const std::string& path) {
    win32::MutexLock lock(mutex_);
    std::erase_if(kept_, [&](const Kept& kept) { return kept.path == path; });
  }

 private:
  struct Kept {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const ProfileIndex> index;
  };

  std::shared_ptr<const ProfileIndex> Find(const std::string& path, const FileStamp& stamp) {
    win32::MutexLock lock(mutex_);
    for (const Kept& kept : kept_) {
      if (kept.path == path && kept.stamp == stamp) return kept.index;
    }
    return nullptr;
  }

  void Keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const ProfileIndex> index) {
    win32::MutexLock lock(mutex_);
    std::erase_if(kept_, [&](const Kept& kept) { return kept.path == path; });
    kept_.insert(kept_.begin(), Kept{path, stamp, std::move(index)});
    if (kept_.size() > kKeptFiles) kept_.pop_back();
  }

  win32::Mutex mutex_;
  std::vector<Kept> kept_ GUARDED_BY(mutex_);  // the latest first
};

ProfileCache& Cache() {
  static ProfileCache cache;
  return cache;
}

std::shared_ptr<const ProfileIndex> Load(LPCSTR fileName) {
  if (!fileName) return nullptr;
  // A settings file may be a link the user made; what is not a file (a directory) reads as none.
  return Cache().Read(win32::NativePath(fileName));
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName) {
  const std::shared_ptr<const ProfileIndex> text = Load(fileName);
  if (text && !section) return CopyList(text->SectionNames(), buffer, size);
  if (text && !key) return CopyList(text->KeysOf(section), buffer, size);
  if (text && key) {
    if (const auto value = text->Value(section, key)) return CopyOut(*value, buffer, size);
  }
  if (!section || !key) return CopyList({}, buffer, size);
  return CopyOut(TrimBlanks(defaultValue ? defaultValue : ""), buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  const std::shared_ptr<const ProfileIndex> text = Load(fileName);
  if (!text) return static_cast<UINT>(defaultValue);
  const std::optional<std::string_view> value = text->Value(section, key);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  // An optional sign, then the leading digits; what follows them is ignored, and a number beyond
  // the int range gives its nearest end.
  const char* first = value->data();
  const char* end = first + value->size();
  const bool negative = *first == '-';
  if (*first == '-' || *first == '+') ++first;
  const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
  unsigned long long digits = 0;
  const bool beyond = std::from_chars(first, end, digits).ec == std::errc::result_out_of_range;
  if (beyond || digits > static_cast<unsigned long long>(limit)) digits = static_cast<unsigned long long>(limit);
  const long long n = static_cast<long long>(digits);
  return static_cast<UINT>(static_cast<int>(negative ? -n : n));
}

namespace {
bool HasLineBreak(LPCSTR text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; }

// True when one key of a section may be set as given: a line break would end the line early and
// make the rest a line of its own, another key or a section header the caller never wrote.
bool IsWritableEdit(LPCSTR section, LPCSTR key, LPCSTR value) {
  return section && !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value);
}

// The text the write starts from: the file's own, or none when there is no file yet. Through a
// link it would copy what the link leads to (another user's or a private file) into the new ini,
// and what could not be read would be lost: both are refused, with the reason on the debug channel.
std::optional<std::string> TextToRewrite(const std::string& path) {
  std::string bytes;
  const char* refusal = nullptr;
  switch (win32::ReadRegularFile(path, bytes, win32::Links::Refuse)) {
    case win32::FileRead::Read:
      return bytes;
    case win32::FileRead::Missing:
      return std::string();
    case win32::FileRead::NotAFile:
      refusal = "is a link or not a file";
      SetLastError(ERROR_CANT_ACCESS_FILE);
      break;
    case win32::FileRead::Failed:
      refusal = "could not be read";
      SetLastError(ERROR_READ_FAULT);
      break;
  }
  OutputDebugStringA(("WritePrivateProfileString: " + path + " " + refusal + "; not written\n").c_str());
  return std::nullopt;
}

}  // namespace

namespace {

// Sets, adds or (null value) deletes one key of the text, or (null key) deletes the section.
void EditText(ProfileText& text, LPCSTR section, LPCSTR key, LPCSTR value) {
  const std::size_t header = FindSection(text, section);
  if (!key) {
    if (header != std::string::npos) {
      const std::size_t end = SectionEnd(text, header);
      text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(header),
                       text.lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return;
  }
  std::optional<std::size_t> keyLine;
  std::size_t insertAt = 0;
  if (header != std::string::npos) {
    const std::size_t end = SectionEnd(text, header);
    insertAt = header + 1;
    for (std::size_t i = header + 1; i < end; ++i) {
      const auto kv = ParseKeyLine(text.lines[i].text);
      if (!kv) continue;
      insertAt = i + 1;
      if (!keyLine && EqualNoCase(kv->key, key)) keyLine = i;
    }
  }
  if (value) {
    const std::string line = std::string(key) + "=" + value;
    if (keyLine) {
      text.lines[*keyLine].text = line;
    } else if (header != std::string::npos) {
      text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), {line});
    } else {
      text.lines.push_back({std::string("[") + section + "]"});
      text.lines.push_back({line});
    }
  } else if (keyLine) {
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*keyLine));
  }
}

std::string TextOf(const ProfileText& text) {
  std::string out;
  for (const auto& line : text.lines) out += line.text + text.lineBreak;
  return out;
}

// Reads the file's own text, applies `edit` and replaces the file with the result in one write.
template <class Edit>
BOOL RewriteProfile(LPCSTR fileName, Edit edit, win32::Readers readers = win32::Readers::AsBefore) {
  std::lock_guard lock(g_writeMutex);
  const std::string path = win32::NativePath(fileName);
  const std::optional<std::string> bytes = TextToRewrite(path);
  if (!bytes) return FALSE;
  ProfileText text = Parse(*bytes);
  edit(text);
  if (win32::ReplaceFile(path, TextOf(text), readers)) {
    Cache().Forget(path);
    return TRUE;
  }
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}

}  // namespace

namespace win32 {

std::optional<std::string> ProfileValue(const std::string& bytes, const char* section, const char* key) {
  if (!section || !key) return std::nullopt;
  const ProfileIndex text(bytes);
  const std::optional<std::string_view> value = text.Value(section, key);
  if (!value) return std::nullopt;
  return std::string(value->substr(0, value->find('\0')));
}

std::optional<std::string> ProfileWithValue(const std::string& bytes, const char* section, const char* key,
                                            const char* value) {
  if (!IsWritableEdit(section, key, value)) return std::nullopt;
  ProfileText text = Parse(bytes);
  EditText(text, section, key, value);
  return TextOf(text);
}

}  // namespace win32

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!fileName || !IsWritableEdit(section, key, value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return RewriteProfile(fileName, [&](ProfileText& text) { EditText(text, section, key, value); });
}

BOOL WritePrivateProfileKeys(const std::vector<ProfileKey>& keys, LPCSTR fileName, win32::Readers readers) {
  const bool lineBreak = std::any_of(keys.begin(), keys.end(), [](const ProfileKey& k) {
    return HasLineBreak(k.section.c_str()) || HasLineBreak(k.key.c_str()) || HasLineBreak(k.value.c_str());
  });
  if (!fileName || lineBreak) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return RewriteProfile(
      fileName,
      [&](ProfileText& text) {
        for (const ProfileKey& k : keys) EditText(text, k.section.c_str(), k.key.c_str(), k.value.c_str());
      },
      readers);
}

BOOL WritePrivateProfileKeys(LPCSTR section, const std::vector<std::pair<std::string, std::string>>& keys,
                             LPCSTR fileName) {
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<ProfileKey> all;
  all.reserve(keys.size());
  for (const auto& [key, value] : keys) all.push_back({section, key, value});
  return WritePrivateProfileKeys(all, fileName);
}
