// Arbitrary bytes converted between code pages 936, 950 and UTF-8, exactly and with
// replacement. A stop is inside the input; what converts into UTF-8 is well-formed and converts
// back; UTF-8 to UTF-8 keeps exactly the well-formed prefix.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Win32/CodePage.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr UINT kCodePages[] = {win32::kCodePageGbk, win32::kCodePageBig5, CP_UTF8};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const UINT from = kCodePages[data[0] % 3];
  const UINT to = kCodePages[data[0] / 3 % 3];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const win32::Conversion exact = win32::ConvertCodePage(text, from, to);
  Check(!exact.unsupported);
  Check(exact.ok() || exact.badOffset < text.size());
  const std::string lossy = win32::ConvertCodePageLossy(text, from, to);
  // Replacement changes nothing before the first stop.
  Check(lossy.compare(0, exact.text.size(), exact.text) == 0);
  if (exact.ok()) Check(lossy == exact.text);

  if (from == CP_UTF8 && to == CP_UTF8) {
    Check(exact.text == text.substr(0, exact.badOffset));
    Check(exact.badOffset == win32::InvalidUtf8Offset(text));
  }
  if (to == CP_UTF8) {
    Check(win32::IsValidUtf8(exact.text));
    Check(win32::IsValidUtf8(lossy));
    // Every character that came out of a code page has its form there.
    if (from != CP_UTF8) Check(win32::ConvertCodePage(exact.text, CP_UTF8, from).ok());
  }
  return 0;
}
