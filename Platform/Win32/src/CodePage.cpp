#include "Win32/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace win32 {
namespace {

std::atomic<UINT> g_processCodePage{kCodePageGbk};

const char* IconvName(UINT codePage) {
  if (codePage == CP_ACP) codePage = ProcessCodePage();
  switch (codePage) {
    case kCodePageGbk: return "CP936";
    case kCodePageBig5: return "CP950";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
  }
}

class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts as much as possible; returns the offset of the first bad byte or npos.
std::size_t Run(const IconvHandle& cd, std::string_view input, std::string& out) {
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      return input.size() - inLeft;  // EILSEQ or EINVAL (cut multibyte sequence)
    }
  }
  return std::string::npos;
}

bool IsUtf8(UINT codePage) { return codePage == CP_UTF8 || (codePage == CP_ACP && ProcessCodePage() == CP_UTF8); }

// Converts the longest prefix of `input` that is well-formed when the source is UTF-8 (iconv
// takes forms the standard does not); the offset of the first bad byte, or npos.
std::size_t RunChecked(const IconvHandle& cd, bool fromUtf8, std::string_view input, std::string& out) {
  const std::size_t malformed = fromUtf8 ? InvalidUtf8Offset(input) : std::string_view::npos;
  const std::size_t bad = Run(cd, input.substr(0, malformed), out);
  return bad != std::string::npos ? bad : malformed;
}

// The byte after a lead byte must lie in [low, high]; the rest in 80..BF.
struct Utf8Form {
  int length;
  unsigned char low;
  unsigned char high;
};

Utf8Form FormOf(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};  // no overlong form
  if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogate
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};  // no overlong form
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};  // up to U+10FFFF
  return {0, 0, 0};                          // continuation byte, C0, C1, F5..FF
}

}  // namespace

std::size_t InvalidUtf8Offset(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Form form = FormOf(bytes[at]);
    if (form.length == 0 || text.size() - at < static_cast<std::size_t>(form.length)) return at;
    if (form.length > 1) {
      if (bytes[at + 1] < form.low || bytes[at + 1] > form.high) return at;
      for (int i = 2; i < form.length; ++i) {
        if ((bytes[at + i] & 0xC0) != 0x80) return at;
      }
    }
    at += static_cast<std::size_t>(form.length);
  }
  return std::string_view::npos;
}

UINT ProcessCodePage() { return g_processCodePage.load(std::memory_order_relaxed); }
void SetProcessCodePage(UINT codePage) { g_processCodePage.store(codePage, std::memory_order_relaxed); }

Conversion ConvertCodePage(std::string_view input, UINT from, UINT to) {
  Conversion result;
  const char* fromName = IconvName(from);
  const char* toName = IconvName(to);
  if (!fromName || !toName) {
    result.unsupported = true;
    return result;
  }
  IconvHandle cd(toName, fromName);
  if (!cd.valid()) {
    result.unsupported = true;
    return result;
  }
  result.badOffset = RunChecked(cd, IsUtf8(from), input, result.text);
  return result;
}

std::string ConvertCodePageLossy(std::string_view input, UINT from, UINT to, char replacement) {
  const char* fromName = IconvName(from);
  const char* toName = IconvName(to);
  if (!fromName || !toName) return std::string(input.size(), replacement);
  IconvHandle cd(toName, fromName);
  if (!cd.valid()) return std::string(input.size(), replacement);
  const bool fromUtf8 = IsUtf8(from);
  std::string out;
  while (!input.empty()) {
    const std::size_t bad = RunChecked(cd, fromUtf8, input, out);
    if (bad == std::string::npos) break;
    out.push_back(replacement);
    input.remove_prefix(bad + 1);
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);  // reset the shift state
  }
  return out;
}

UINT ConsoleCodePage() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = std::getenv(name);
    if (locale != nullptr && *locale != '\0') break;
  }
  if (locale == nullptr) return CP_UTF8;
  // The character set follows the '.' of "language_TERRITORY.charset@modifier".
  std::string_view charset(locale);
  const std::size_t dot = charset.find('.');
  if (dot == std::string_view::npos) return CP_UTF8;
  charset = charset.substr(dot + 1, charset.find('@', dot) - dot - 1);
  std::string name;
  for (const char c : charset) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte)) name.push_back(static_cast<char>(std::tolower(byte)));
  }
  for (const char* gbk : {"gbk", "gb2312", "gb18030", "cp936", "euccn"}) {
    if (name == gbk) return kCodePageGbk;
  }
  if (name == "big5" || name == "cp950") return kCodePageBig5;
  return CP_UTF8;
}

std::string ConsoleText(std::string_view processText) {
  const UINT console = ConsoleCodePage();
  if (console == ProcessCodePage()) return std::string(processText);
  return ConvertCodePageLossy(processText, CP_ACP, console);
}

int ConsolePrintf(std::FILE* stream, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length < 0) {
    va_end(again);
    return length;
  }
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(static_cast<std::size_t>(length));
  const std::string shown = ConsoleText(text);
  const std::size_t written = std::fwrite(shown.data(), 1, shown.size(), stream);
  std::fflush(stream);
  return written == shown.size() ? static_cast<int>(written) : -1;
}

}  // namespace win32

UINT GetACP() { return win32::ProcessCodePage(); }
