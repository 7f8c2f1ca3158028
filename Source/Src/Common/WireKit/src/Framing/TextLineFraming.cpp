// Text lines: the bytes up to and including 0x0A. The line end is found with a block scan over
// the ring's contiguous bytes; the results are those of taking one byte per step.
#include <algorithm>
#include <cstring>

#include "WireKit/Framing.h"
#include "WriterSupport.h"

namespace wirekit {

namespace {

constexpr unsigned char kLineEnd = 0x0A;
constexpr int kLongestLine = ParserState::kPayloadCapacity;  // with its 0x0A

}  // namespace

int ParseTextLine(RingBuffer& ring, ParserState& state) {
  for (;;) {
    if (state.count >= kLongestLine) return kFramingError;
    const std::span<const unsigned char> front = ring.ContiguousUsed();
    if (front.empty()) return 0;
    const std::size_t window = std::min(front.size(), static_cast<std::size_t>(kLongestLine - state.count));
    const void* hit = std::memchr(front.data(), kLineEnd, window);
    const std::size_t take =
        hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - front.data()) + 1 : window;
    std::memcpy(state.payload.data() + state.count, front.data(), take);
    state.count += static_cast<int>(take);
    ring.Advance(take);
    if (hit) {
      state.payloadLength = state.count;
      state.count = 0;
      return state.payloadLength;
    }
  }
}

int WriteTextLine(const unsigned char* payload, int length, const unsigned char* extra,
                  int extraCount, RingBuffer& ring) {
  const int frame = detail::CheckedFrameLength(Framing::TextLine, payload, length, extraCount, ring);
  if (frame < 0) return frame;
  ring.Write(payload, static_cast<std::size_t>(length));
  if (frame > length) ring.Write(&kLineEnd, 1);
  return frame;
}

FrameEnds detail::TextLineEnds(const unsigned char* payload, int length) {
  FrameEnds ends;
  if (payload[length - 1] != kLineEnd) {
    ends.tail[0] = kLineEnd;
    ends.tailBytes = 1;
  }
  return ends;
}

}  // namespace wirekit
