// Arbitrary text through the masker the upload reads every packed file with. Nothing may crash;
// the text comes out the same whatever the blocks it is read in; a text holding none of the words
// and marks the masker looks for, as bytes or as UTF-16 code units, comes out as it went in; and an
// ASCII text masks the same written in UTF-16 as in bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

bool HoldsAnyMark(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* mark : {"password", "passwd", "pwd", "authorization", "://", ":\\/\\/", "%3a%2f%2f"}) {
    if (lower.find(mark) != std::string::npos) return true;
  }
  return false;
}

// The text read as UTF-16 code units of the given order: each unit below 0x80 as that byte, any
// other as 0x80.
std::string UnitsAsBytes(std::string_view text, bool bigEndian) {
  std::string bytes;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
    const auto first = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const unsigned unit = bigEndian ? (first << 8) | second : (second << 8) | first;
    bytes += static_cast<char>(unit < 0x80 ? unit : 0x80);
  }
  return bytes;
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
  if (!HoldsAnyMark(text) && !HoldsAnyMark(UnitsAsBytes(text, false)) && !HoldsAnyMark(UnitsAsBytes(text, true))) {
    Check(whole == text);
  }
  // Two line ends first, so that the bytes never read as UTF-16 themselves.
  std::string ascii = "\n\n";
  for (const char c : text) ascii += static_cast<char>(c & 0x7F);
  const bool bigEndian = size > 0 && (data[0] & 1) != 0;
  Check(logcourier::MaskSecrets(InUtf16(ascii, bigEndian)) == InUtf16(logcourier::MaskSecrets(ascii), bigEndian));
  return 0;
}
