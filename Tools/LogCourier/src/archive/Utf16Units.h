#pragma once
// UTF-16 text in the form the secret masker's rules read, which is bytes, and back: a code unit
// below 0x80 as that byte; any other as four bytes, its hexadecimal digits, the first 0xA0..0xAF
// and the others 0x90..0x9F, which the rules read as part of a word of other characters and never
// split (no two of them make a delimiter, nor one of them and the byte after it), and in which a
// word of units is found only where a unit starts.
#include <cstdint>
#include <string>
#include <string_view>

namespace logcourier {

// The rules' form of a unit at or above 0x80: its four digits, the first the highest.
constexpr std::size_t kUnitDigits = 4;
constexpr unsigned char UnitDigit(std::uint16_t unit, std::size_t digit) {
  const unsigned char base = digit == 0 ? 0xA0 : 0x90;
  return static_cast<unsigned char>(base + ((unit >> (4 * (kUnitDigits - 1 - digit))) & 0xF));
}

constexpr bool IsTextByte(unsigned byte) {
  return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte < 0x7F);
}

// Whether a unit, its high and low byte, is a character of Chinese text: ASCII text, Latin-1,
// punctuation, symbols and box drawing, CJK punctuation and kana, CJK ideographs or full-width forms.
// Random bytes make a few of them in a row, never thousands.
constexpr bool IsChineseTextUnit(unsigned high, unsigned low) {
  return high == 0 ? IsTextByte(low) || low >= 0xA0
                   : (high >= 0x20 && high <= 0x27) || (high >= 0x30 && high <= 0x9F) || (high == 0xFF && low < 0xF0);
}

class Utf16Units {
 public:
  explicit Utf16Units(bool bigEndian) : bigEndian_(bigEndian) {}

  // Appends to `narrow` the units of `bytes`, the next bytes of the text, in the rules' form; a
  // unit's first byte that ends `bytes` waits for the next.
  void Narrow(std::string_view bytes, std::string& narrow);
  // Appends to `wide` the text of `narrow`, the next bytes of the rules' form (the text with what
  // the rules masked), in UTF-16 again; a unit cut by the end of `narrow` waits for the next.
  void Widen(std::string_view narrow, std::string& wide);
  // The text has ended: a last byte that made no unit follows as it is.
  void Finish(std::string& wide);

 private:
  void AppendUnit(unsigned unit, std::string& wide) const;

  bool bigEndian_;
  std::string oddByte_;   // a unit's first byte, from the end of the last bytes
  std::string unitPart_;  // up to three bytes of a unit written as four, from the end of the last narrow text
};

}  // namespace logcourier
