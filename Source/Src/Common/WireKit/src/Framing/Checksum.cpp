#include <cstdint>
#include <cstring>

#include "WireKit/Framing.h"

namespace wirekit {

unsigned char XorChecksum(const unsigned char* data, std::size_t length, bool ffSentAsZero) {
  // Eight bytes at a time, folded at the end: payloads run to 64 KiB.
  std::uint64_t wide = 0;
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    wide ^= word;
  }
  wide ^= wide >> 32;
  wide ^= wide >> 16;
  wide ^= wide >> 8;
  auto check = static_cast<unsigned char>(wide);
  for (; i < length; ++i) check ^= data[i];
  if (ffSentAsZero && check == 0xFF) check = 0x00;
  return check;
}

}  // namespace wirekit
