#pragma once
// The mask over a report's packed bytes. Writer and reader must hold the same table: changing a
// value makes every report written before unreadable.
#include <array>
#include <cstddef>
#include <cstdint>

namespace eventtally {

constexpr std::array<std::uint8_t, 16> kReportMask = {
    0x5A, 0xC3, 0x96, 0x3C, 0xA5, 0x69, 0x0F, 0xE1,
    0x78, 0xB4, 0x2D, 0xD2, 0x4B, 0x87, 0x1E, 0xF0,
};

// Byte i becomes its XOR with mask byte i mod 16; applying it twice restores the bytes.
inline void ApplyReportMask(unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] ^= kReportMask[i % kReportMask.size()];
}

}  // namespace eventtally
