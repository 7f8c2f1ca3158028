// FF frames: payload, check byte, 0xFF. The terminator is found with a block scan over the
// ring's contiguous bytes; the results are those of taking one byte per step.
#include <algorithm>
#include <cstring>

#include "WireKit/Framing.h"
#include "WriterSupport.h"

namespace wirekit {

namespace {

constexpr unsigned char kTerminator = 0xFF;
// Frame bytes (payload and check byte) that may stand before the terminator.
constexpr int kLongestUnterminated = 65534;

}  // namespace

int ParseFF(RingBuffer& ring, ParserState& state) {
  for (;;) {
    if (state.count > kLongestUnterminated) return kFramingError;
    const std::span<const unsigned char> front = ring.ContiguousUsed();
    if (front.empty()) return 0;
    // Up to the byte that would make the frame too long, which is still taken.
    const std::size_t window =
        std::min(front.size(), static_cast<std::size_t>(kLongestUnterminated + 1 - state.count));
    const void* hit = std::memchr(front.data(), kTerminator, window);
    const std::size_t take =
        hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - front.data()) + 1 : window;
    std::memcpy(state.payload.data() + state.count, front.data(), take);
    state.count += static_cast<int>(take);
    ring.Advance(take);
    if (!hit) {
      if (state.count > kLongestUnterminated) {
        state.Clear();
        return kFramingError;
      }
      continue;
    }
    if (state.count <= 2) {
      // A terminator alone, or one byte and the terminator: dropped without an error.
      state.Clear();
      continue;
    }
    const int length = state.count - 2;
    const unsigned char expected = XorChecksum(state.payload.data(), static_cast<std::size_t>(length), true);
    state.count = 0;
    if (expected != state.payload[static_cast<std::size_t>(length)]) return kFramingError;
    state.payloadLength = length;
    return length;
  }
}

int WriteFF(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
            RingBuffer& ring) {
  const int frame = detail::CheckedFrameLength(Framing::FF, payload, length, extraCount, ring);
  if (frame < 0) return frame;
  const unsigned char check = detail::WriteWithXor(ring, payload, static_cast<std::size_t>(length));
  const unsigned char trailer[2] = {FinishChecksum(check, true), kTerminator};
  ring.Write(trailer, sizeof trailer);
  return frame;
}

FrameEnds detail::FFEnds(const unsigned char* payload, int length) {
  FrameEnds ends;
  ends.tail = {XorChecksum(payload, static_cast<std::size_t>(length), true), kTerminator};
  ends.tailBytes = 2;
  return ends;
}

}  // namespace wirekit
