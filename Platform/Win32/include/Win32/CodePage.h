#pragma once
// Conversion between the code pages the system's text comes in: 936 (simplified Chinese),
// 950 (traditional Chinese) and UTF-8.
#include <cstdio>
#include <string>
#include <string_view>

#include "Win32/Types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

namespace win32 {

constexpr UINT kCodePageGbk = 936;
constexpr UINT kCodePageBig5 = 950;

struct Conversion {
  static constexpr std::size_t npos = std::string::npos;
  std::string text;              // what converted, up to the first bad byte
  std::size_t badOffset = npos;  // offset in the input of the first byte that did not convert
  bool unsupported = false;      // the code page pair is not known
  bool ok() const { return badOffset == npos && !unsupported; }
};

// Where `text` stops being well-formed UTF-8: the offset of the first byte of the first sequence
// that is cut, stray, overlong, a surrogate (U+D800..U+DFFF), above U+10FFFF or longer than four
// bytes; npos when the whole text is well-formed. UTF-8 input to the conversions is held to this.
std::size_t InvalidUtf8Offset(std::string_view text);
inline bool IsValidUtf8(std::string_view text) { return InvalidUtf8Offset(text) == std::string_view::npos; }

// Converts `input` exactly: stops at the first byte that has no conversion and says where.
Conversion ConvertCodePage(std::string_view input, UINT from, UINT to);
// Converts `input`, putting `replacement` in place of each byte that does not convert.
std::string ConvertCodePageLossy(std::string_view input, UINT from, UINT to, char replacement = '?');

// The process code page (936 unless a program sets another) that CP_ACP stands for.
UINT ProcessCodePage();
void SetProcessCodePage(UINT codePage);

inline std::string ToUtf8(std::string_view processText) {
  return ConvertCodePageLossy(processText, CP_ACP, CP_UTF8);
}
inline std::string FromUtf8(std::string_view utf8) {
  return ConvertCodePageLossy(utf8, CP_UTF8, CP_ACP);
}

// The console's code page, from the locale the environment names (LC_ALL, else LC_CTYPE, else
// LANG): 936 or 950 for a locale of one of those character sets, UTF-8 for any other or none.
UINT ConsoleCodePage();
// Text of the process code page as the console shows it: converted to the console's code page.
// Only console output goes through here; files keep the process code page.
std::string ConsoleText(std::string_view processText);
// printf whose format and arguments are text of the process code page, written to `stream` in
// the console's code page; the bytes written, negative on an error.
int ConsolePrintf(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace win32

UINT GetACP();
