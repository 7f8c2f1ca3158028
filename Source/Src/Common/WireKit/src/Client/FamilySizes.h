#pragma once
// The sizes a client or server class gives its connections: the importer's sizes, raised to
// 32 and 16 times the family's largest payload; the raw stream takes them as given.
#include <algorithm>
#include <cstddef>

#include "WireKit/Framing.h"

namespace wirekit {

struct FamilySizes {
  std::size_t receiveQueue;
  std::size_t sendRing;
};

inline FamilySizes SizesFor(Framing framing, int receiveQueueSize, int sendRingSize) {
  const auto given = [](int size) { return static_cast<std::size_t>(std::max(size, 0)); };
  std::size_t family = 65535;
  if (framing == Framing::JR) family = 255;
  if (framing == Framing::N) family = 2048;
  if (framing == Framing::RawStream) return {given(receiveQueueSize), given(sendRingSize)};
  return {std::max(given(receiveQueueSize), 32 * family), std::max(given(sendRingSize), 16 * family)};
}

// The result of a send whose length the family does not take, or 0 when it takes it.
inline int LengthCheck(int length, int largestPayload) {
  if (length < 1) return -5;
  if (length > largestPayload) return -10;
  return 0;
}

}  // namespace wirekit
