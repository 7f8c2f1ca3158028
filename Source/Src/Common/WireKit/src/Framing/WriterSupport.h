#pragma once
// What every writer does first: refuse a payload its framing does not take, then compare the
// ring's free space with the room the frame needs, so that no frame is ever written in part.
#include <optional>

#include "WireKit/Framing.h"

namespace wirekit::detail {

// The frame length to write, or kNoRoom.
inline int CheckedFrameLength(Framing framing, const unsigned char* payload, int length,
                              int extraCount, const RingBuffer& ring) {
  const int frame = FrameLength(framing, payload, length, extraCount);
  if (frame < 0) return kNoRoom;
  if (ring.Free() < static_cast<std::size_t>(FrameRoom(framing, length))) return kNoRoom;
  return frame;
}

// Appends `n` bytes to a ring that has room for them and returns their plain XOR: the payload
// is read once for both.
unsigned char WriteWithXor(RingBuffer& ring, const unsigned char* bytes, std::size_t n);

// The ends each writer puts around a payload it takes (the length already checked).
std::optional<FrameEnds> DelimitedEnds(Framing framing, const unsigned char* payload, int length,
                                       const unsigned char* extra);
FrameEnds FFEnds(const unsigned char* payload, int length);
FrameEnds TextLineEnds(const unsigned char* payload, int length);

}  // namespace wirekit::detail
