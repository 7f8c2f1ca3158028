#pragma once
// UTF-16 text in the form the secret masker's rules read, which is bytes, and back: a code unit
// below 0x80 as that byte; any other as four bytes 0x90..0x9F, its hexadecimal digits, which the
// rules read as part of a word of other characters and never split (no two of them make a
// delimiter, nor one of them and the byte after it).
#include <string>
#include <string_view>

namespace logcourier {

// How a text that starts with `head` (its first bytes, four unless the text is shorter) is
// written: UTF-16 with a byte-order mark, or without one where its first two characters are ASCII
// text; else 8-bit text.
enum class TextForm { EightBit, Utf16LittleEndian, Utf16BigEndian };
constexpr std::size_t kTextFormHead = 4;
TextForm TextFormOf(std::string_view head);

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
