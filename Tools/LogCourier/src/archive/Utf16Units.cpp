#include "Utf16Units.h"

namespace logcourier {
namespace {

constexpr unsigned char kDigitBase = 0x90;
constexpr std::size_t kDigits = 4;

bool IsTextByte(unsigned char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte < 0x7F); }

}  // namespace

TextForm TextFormOf(std::string_view head) {
  if (head.size() < 2) return TextForm::EightBit;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(head[at]); };
  if (byte(0) == 0xFF && byte(1) == 0xFE) return TextForm::Utf16LittleEndian;
  if (byte(0) == 0xFE && byte(1) == 0xFF) return TextForm::Utf16BigEndian;
  if (head.size() < kTextFormHead) return TextForm::EightBit;
  if (byte(1) == 0 && byte(3) == 0 && IsTextByte(byte(0)) && IsTextByte(byte(2))) return TextForm::Utf16LittleEndian;
  if (byte(0) == 0 && byte(2) == 0 && IsTextByte(byte(1)) && IsTextByte(byte(3))) return TextForm::Utf16BigEndian;
  return TextForm::EightBit;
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
    for (std::size_t digit = kDigits; digit-- > 0;) narrow += static_cast<char>(kDigitBase + ((unit >> (4 * digit)) & 0xF));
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
    if (unitPart_.size() < kDigits) continue;
    unsigned unit = 0;
    for (const char digit : unitPart_) unit = (unit << 4) | ((static_cast<unsigned char>(digit) - kDigitBase) & 0xF);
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
