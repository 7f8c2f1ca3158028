/*
 * Writes log lines to a file. Each line is built in a buffer behind a gap left for the
 * "[hh:mm:ss.mmm-T]->[" prefix: a filler writes the body, then Commit adds the local time and the
 * frame and writes the line under the lock. Open and Close clear the enabled flag before they take
 * the lock and swap the file. For an unbounded log, a cut line is refilled in a heap buffer that
 * doubles until the text fits; a bounded log writes the cut text.
 */
#include "CounterCommon/ApiLog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Win32/Clock.h"
#include "Win32/Files.h"
#include "Win32/TimeText.h"

namespace {

// "[hh:mm:ss.mmm-T]->[" before the text, "]\n" after it.
constexpr std::size_t kPrefixLength = 19;
constexpr std::size_t kSuffixLength = 2;
// The 22 bytes held back from each buffer: 19 for the prefix, 2 for "]\n" and 1 for a terminator.
constexpr std::size_t kFrame = kPrefixLength + kSuffixLength + 1;  // with the terminator
constexpr std::size_t kFileBuffer = 64 * 1024;

// Writes only the last two decimal digits of `value`: 7 gives "07" and 123 gives "23".
void PutTwoDigits(char* at, unsigned value) {
  at[0] = static_cast<char>('0' + value / 10 % 10);
  at[1] = static_cast<char>('0' + value % 10);
}

// Read once, when the module loads.
const LONGLONG g_logQpcFrequency = [] {
  LARGE_INTEGER frequency{};
  return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
}();

double MillisecondsNow() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  // With no counter frequency the stamp reads 0 instead of dividing by zero.
  if (g_logQpcFrequency <= 0) return 0;
  return static_cast<double>(counter.QuadPart) / static_cast<double>(g_logQpcFrequency) * 1000.0;
}

}  // namespace

CLOG::CLOG(std::size_t maxLine) : m_maxLine(maxLine) {}

CLOG::~CLOG() { Close(); }

bool CLOG::CreateDir(const char* path) {
  if (!path || !*path) return false;
  const DWORD attributes = GetFileAttributesA(path);
  // A missing path is created; a path that exists but is not a directory gives false.
  if (attributes == INVALID_FILE_ATTRIBUTES) return CreateDirectoryA(path, nullptr) != FALSE;
  // A directory may carry other attributes too (read-only, hidden, archive).
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CLOG::Open(const char* directory, const char* baseName, bool dated) {
  std::string path;
  if (directory && *directory) {
    if (!CreateDir(directory)) return false;
    path = directory;
  }
  if (baseName) {
    // Without a directory the name stays relative rather than landing in the root directory.
    if (!path.empty()) path += '/';
    path += baseName;
  }
  if (dated) {
    path += '_';
    path += win32::LocalDateText();
  }
  path += ".log";

  // Logging stays off while the file is swapped, and comes back on only if the new file opened.
  m_bEnabled.store(false, std::memory_order_release);
  win32::MutexLock lock(m_lock);
  m_file.reset();
  m_file.reset(std::fopen(win32::NativePath(path.c_str()).c_str(), "ae"));
  if (m_file) std::setvbuf(m_file.get(), nullptr, _IOFBF, kFileBuffer);
  m_bEnabled.store(m_file != nullptr, std::memory_order_release);
  return m_file != nullptr;
}

void CLOG::Close() {
  m_bEnabled.store(false, std::memory_order_release);
  win32::MutexLock lock(m_lock);
  m_file.reset();
}

template <class Fill>
void CLOG::WriteLine(char marker, const Fill& fill) {
  char line[kMaxLine];
  // With m_maxLine 100, the body gets 100 - 22 = 78 bytes; an unbounded log uses the whole stack
  // buffer.
  const std::size_t limit = m_maxLine == kUnbounded ? sizeof line : std::min(m_maxLine, sizeof line);
  apilog::LineBuffer body(line + kPrefixLength, limit - kFrame);
  fill(body);
  if (!body.truncated() || m_maxLine != kUnbounded) {
    Commit(line, body, marker);
    return;
  }
  // Too long for the stack: on the heap, twice as large each time until the whole text fits.
  std::vector<char> grown;
  // Each attempt runs `fill` again from the start, so a filler must write the same text every time
  // it is called.
  for (std::size_t size = 2 * sizeof line;; size *= 2) {
    grown.assign(size, '\0');
    apilog::LineBuffer longer(grown.data() + kPrefixLength, size - kFrame);
    fill(longer);
    if (!longer.truncated()) {
      Commit(grown.data(), longer, marker);
      return;
    }
  }
}

void CLOG::Write(const char* text, const char* marker) {
  if (!IsOpen()) return;
  // Only whether `marker` is null matters: any non-null marker gives 'F' and null gives 'T'. The
  // marker's own text is never written.
  WriteLine(marker ? 'F' : 'T', [text](apilog::LineBuffer& body) {
    if (text) body.Append(std::string_view(text));
  });
}

void CLOG::WriteFormatted(bool stamped, std::string_view format, const apilog::Arg* args,
                          std::size_t count) {
  // One stamp, taken before the first attempt, so a line that grows keeps the same time.
  const double milliseconds = stamped ? MillisecondsNow() : 0.0;
  WriteLine('T', [&](apilog::LineBuffer& body) {
    if (stamped) {
      apilog::AppendMilliseconds(body, milliseconds);
      body.Append(", ");
    }
    apilog::AppendFormatted(body, format, args, count);
  });
}

void CLOG::Commit(char* line, apilog::LineBuffer& text, char marker) {
  // Runs before the frame is placed, so the "]\n" suffix follows whole characters.
  text.EndOnWholeCharacter();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  line[0] = '[';
  PutTwoDigits(line + 1, now.wHour);
  line[3] = ':';
  PutTwoDigits(line + 4, now.wMinute);
  line[6] = ':';
  PutTwoDigits(line + 7, now.wSecond);
  line[9] = '.';
  // Milliseconds always take three digits: 45 is written as '0' followed by "45".
  line[10] = static_cast<char>('0' + now.wMilliseconds / 100 % 10);
  PutTwoDigits(line + 11, now.wMilliseconds % 100);
  line[13] = '-';
  line[14] = marker;
  std::memcpy(line + 15, "]->[", 4);
  char* end = line + kPrefixLength + text.size();
  end[0] = ']';
  end[1] = '\n';
  const std::size_t length = kPrefixLength + text.size() + kSuffixLength;

  win32::MutexLock lock(m_lock);
  // Writing under the lock keeps lines from interleaving; nothing more is written once the stream
  // reports an error.
  if (m_file && !std::ferror(m_file.get())) std::fwrite(line, 1, length, m_file.get());
}
