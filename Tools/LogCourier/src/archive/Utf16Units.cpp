#include "Utf16Units.h"

namespace logcourier {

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
