// Arbitrary text through the masker the upload reads every packed file with. Nothing may crash;
// the text comes out the same whatever the blocks it is read in; a text holding none of the words
// and marks the masker looks for comes out as it went in.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string whole = logcourier::MaskSecrets(text);
  Check(MaskedInBlocks(text) == whole);
  if (!HoldsAnyMark(text)) Check(whole == text);
  return 0;
}
