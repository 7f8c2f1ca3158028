#include "Utf16Units.h"

namespace logcourier {
namespace {

bool IsTextByte(unsigned byte) { return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte < 0x7F); }
bool IsAsciiTextUnit(unsigned unit) { return unit < 0x80 && IsTextByte(unit); }
// A unit that may be a character of text: ASCII text, or any character past the C1 controls but
// the reversed byte-order mark and the non-character 0xFFFF.
bool IsTextUnit(unsigned unit) { return IsAsciiTextUnit(unit) || (unit >= 0xA0 && unit < 0xFFFE); }

// Whether `head`, a text's first bytes, reads as UTF-16 of that order without a byte-order mark:
// its first two units ASCII text, or all its units text with ASCII text among them (which 8-bit
// text with no zero byte never is).
bool ReadsAsUtf16(std::string_view head, bool bigEndian) {
  const auto unitAt = [&](std::size_t unit) {
    const auto first = static_cast<unsigned char>(head[2 * unit]);
    const auto second = static_cast<unsigned char>(head[2 * unit + 1]);
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  const std::size_t units = head.size() / 2;
  if (units >= 2 && IsAsciiTextUnit(unitAt(0)) && IsAsciiTextUnit(unitAt(1))) return true;
  bool ascii = false;
  for (std::size_t unit = 0; unit < units; ++unit) {
    if (!IsTextUnit(unitAt(unit))) return false;
    ascii = ascii || IsAsciiTextUnit(unitAt(unit));
  }
  return ascii;
}

// The byte order that zero bytes show in `head`: UTF-16 of mostly ASCII and Latin characters has
// a zero in the high byte of most units and in few low bytes. EightBit where they show none.
TextForm ZeroBytesOrder(std::string_view head) {
  const std::size_t units = head.size() / 2;
  std::size_t evenZeros = 0;
  std::size_t oddZeros = 0;
  for (std::size_t unit = 0; unit < units; ++unit) {
    evenZeros += head[2 * unit] == '\0' ? 1 : 0;
    oddZeros += head[2 * unit + 1] == '\0' ? 1 : 0;
  }
  const auto most = [units](std::size_t zeros) { return 2 * zeros > units; };
  if (most(oddZeros) && !most(evenZeros)) return TextForm::Utf16LittleEndian;
  if (most(evenZeros) && !most(oddZeros)) return TextForm::Utf16BigEndian;
  return TextForm::EightBit;
}

}  // namespace

TextStart TextStartOf(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) return {TextForm::EightBit, 3};
  if (head.starts_with("\xFF\xFE")) return {TextForm::Utf16LittleEndian, 2};
  if (head.starts_with("\xFE\xFF")) return {TextForm::Utf16BigEndian, 2};
  if (const TextForm order = ZeroBytesOrder(head); order != TextForm::EightBit) return {order, 0};
  if (ReadsAsUtf16(head, false)) return {TextForm::Utf16LittleEndian, 0};
  if (ReadsAsUtf16(head, true)) return {TextForm::Utf16BigEndian, 0};
  return {TextForm::EightBit, 0};
}

void Utf16Units::Narrow(std::string_view bytes, std::string& narrow) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (oddByte_.empty() && at + 1 == bytes.size()) {
      oddByte_ = bytes.substr(at);
      return;
    }
    const auto first = static_cast<unsigned char>(oddByte_.empty() ? bytes[at++] : oddByte_[0]);
    const auto second = static_cast<unsigned char>(bytes[at++]);
    oddByte_.clear();
    const unsigned unit = bigEndian_ ? (first << 8) | second : (second << 8) | first;
    if (unit < 0x80) {
      narrow += static_cast<char>(unit);
      continue;
    }
    for (std::size_t digit = 0; digit < kUnitDigits; ++digit) {
      narrow += static_cast<char>(UnitDigit(static_cast<std::uint16_t>(unit), digit));
    }
  }
}

void Utf16Units::Widen(std::string_view narrow, std::string& wide) {
  for (const char c : narrow) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      AppendUnit(byte, wide);
      continue;
    }
    unitPart_ += c;
    if (unitPart_.size() < kUnitDigits) continue;
    unsigned unit = 0;
    for (const char digit : unitPart_) unit = (unit << 4) | (static_cast<unsigned char>(digit) & 0xF);
    unitPart_.clear();
    AppendUnit(unit, wide);
  }
}

void Utf16Units::Finish(std::string& wide) {
  wide += oddByte_;
  oddByte_.clear();
  unitPart_.clear();
}

void Utf16Units::AppendUnit(unsigned unit, std::string& wide) const {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  wide += bigEndian_ ? high : low;
  wide += bigEndian_ ? low : high;
}

}  // namespace logcourier
