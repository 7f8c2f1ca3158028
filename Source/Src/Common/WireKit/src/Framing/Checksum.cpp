/*
 * Computes the XOR of a byte run in one pass, copying the bytes to a destination on the way when
 * asked, and applies the rule that a 0xFF check byte is sent as 0x00. The wrappers below run the
 * same pass with or without the copy. WriteWithXor fills the ring's free parts in order and XORs
 * the part results together, which gives the XOR of the whole run. It then commits the written
 * count once.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "WireKit/Framing.h"
#include "WriterSupport.h"

namespace wirekit {

namespace {

// XOR of `n` bytes, copied to `to` on the way when `kCopy`: one pass over the payload for both,
// 32 bytes a step in two 16-byte lanes, folded at the end. Payloads run to 64 KiB.
template <bool kCopy>
unsigned char XorPass(unsigned char* to, const unsigned char* from, std::size_t n) {
  using Lanes = std::uint64_t __attribute__((vector_size(16)));
  Lanes low{}, high{};
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    Lanes first, second;
    std::memcpy(&first, from + i, sizeof first);
    std::memcpy(&second, from + i + 16, sizeof second);
    if constexpr (kCopy) {
      std::memcpy(to + i, &first, sizeof first);
      std::memcpy(to + i + 16, &second, sizeof second);
    }
    low ^= first;
    high ^= second;
  }
  // Folding the lanes and then the 64-bit word down by 32, 16 and 8 bits leaves the XOR of all its
  // bytes in the low byte: bytes 0x01 to 0x08 give 0x08.
  low ^= high;
  std::uint64_t wide = low[0] ^ low[1];
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, from + i, 8);
    if constexpr (kCopy) std::memcpy(to + i, &word, 8);
    wide ^= word;
  }
  wide ^= wide >> 32;
  wide ^= wide >> 16;
  wide ^= wide >> 8;
  auto check = static_cast<unsigned char>(wide);
  for (; i < n; ++i) {
    if constexpr (kCopy) to[i] = from[i];
    check ^= from[i];
  }
  return check;
}

}  // namespace

unsigned char FinishChecksum(unsigned char check, bool ffSentAsZero) {
  // Any other value, or any value at all when the flag is off, passes unchanged.
  return ffSentAsZero && check == 0xFF ? 0x00 : check;
}

unsigned char XorChecksum(const unsigned char* data, std::size_t length, bool ffSentAsZero) {
  return FinishChecksum(XorPass<false>(nullptr, data, length), ffSentAsZero);
}

unsigned char CopyWithXor(unsigned char* to, const unsigned char* from, std::size_t n) {
  return XorPass<true>(to, from, n);
}

namespace detail {

unsigned char WriteWithXor(RingBuffer& ring, const unsigned char* bytes, std::size_t n) {
  unsigned char check = 0;
  std::size_t written = 0;
  for (const std::span<unsigned char> part : ring.FreeParts()) {
    // The ring must already have room for `n` bytes. Once `written` reaches `n`, later parts get a
    // step of 0, which copies nothing and XORs in 0.
    const std::size_t step = std::min(part.size(), n - written);
    check ^= CopyWithXor(part.data(), bytes + written, step);
    written += step;
  }
  ring.CommitWrite(written);
  return check;
}

}  // namespace detail

}  // namespace wirekit
