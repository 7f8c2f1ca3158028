// Arbitrary text through the masker the upload reads every packed file with. Nothing may crash;
// the text comes out the same whatever the blocks it is read in; a text holding none of the words
// and marks the masker looks for, as bytes or as UTF-16 code units, comes out as it went in; and an
// ASCII text masks the same written in UTF-16 as in bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "LogCourier/SecretMask.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The text fed in blocks whose lengths its own bytes give (1 to 17).
std::string MaskedInBlocks(std::string_view text) {
  logcourier::SecretMasker masker;
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = 1 + static_cast<unsigned char>(text[at]) % 17;
    masker.Feed(text.substr(at, length), out);
    at += length;
  }
  masker.Finish(out);
  return out;
}

// The words and marks the masker looks for, in lower case: English names, HTTP's cookie headers,
// 密码, 口令 and 密碼 in UTF-8 and code pages 936 and 950, URLs' scheme marks.
bool HoldsAnyMark(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* mark : {"password", "passwd", "pwd", "token", "secret", "apikey", "api_key", "api-key", "access_key",
                           "private_key", "authorization", "cookie", "\xE5\xAF\x86\xE7\xA0\x81",
                           "\xE5\x8F\xA3\xE4\xBB\xA4", "\xE5\xAF\x86\xE7\xA2\xBC", "\xC3\xDC\xC2\xEB", "\xBF\xDA\xC1\xEE",
                           "\xC3\xDC\xB4\x61", "\xA4\x66\xA5\x6F", "\xB1\x6B\xBD\x78", "://", ":\\/\\/", "%3a%2f%2f",
                           "%3a//", "%253a%252f%252f"}) {
    if (lower.find(mark) != std::string::npos) return true;
  }
  return false;
}

// The text read as UTF-16 code units of the given order, from its first byte.
std::u16string Units(std::string_view text, bool bigEndian) {
  std::u16string units;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
    const auto first = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(text[at + 1]);
    units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

// Whether the text read as UTF-16 of the given order from its first byte holds any mark: in its
// units below 0x80 (each other unit as 0x80), or 密码, 口令 or 密碼.
bool UnitsHoldAnyMark(std::string_view text, bool bigEndian) {
  const std::u16string units = Units(text, bigEndian);
  std::string bytes;
  for (const char16_t unit : units) bytes += static_cast<char>(unit < 0x80 ? unit : 0x80);
  for (const std::u16string_view name : {u"\u5BC6\u7801", u"\u53E3\u4EE4", u"\u5BC6\u78BC"}) {
    if (units.find(name) != std::u16string::npos) return true;
  }
  return HoldsAnyMark(bytes);
}

// ASCII text in UTF-16 of the given order, with its byte-order mark.
std::string InUtf16(std::string_view ascii, bool bigEndian) {
  std::string wide = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    wide += bigEndian ? '\0' : c;
    wide += bigEndian ? c : '\0';
  }
  return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string whole = logcourier::MaskSecrets(text);
  Check(MaskedInBlocks(text) == whole);
  const std::string_view fromOdd = std::string_view(text).substr(std::min<std::size_t>(1, size));
  if (!HoldsAnyMark(text) && !UnitsHoldAnyMark(text, false) && !UnitsHoldAnyMark(text, true) &&
      !UnitsHoldAnyMark(fromOdd, false) && !UnitsHoldAnyMark(fromOdd, true)) {
    Check(whole == text);
  }
  // The text's ASCII without zero bytes, so that it never reads as UTF-16 itself, between two line
  // ends on either side. In UTF-16 it is read twice: in its byte order, and in the other at odd
  // places, which reads the same lines between a character that is no ASCII in place of the first
  // line end and one line end.
  std::string ascii = "\n\n";
  for (const char c : text) ascii += (c & 0x7F) == 0 ? ' ' : static_cast<char>(c & 0x7F);
  ascii += "\n\n";
  const bool bigEndian = size > 0 && (data[0] & 1) != 0;
  Check(logcourier::MaskSecrets(InUtf16(ascii, bigEndian)) ==
        InUtf16(logcourier::MaskSecrets(logcourier::MaskSecrets(ascii)), bigEndian));
  return 0;
}
