#pragma once
// A counter's volume worked out in 64 bits (a sum or a difference of its int volumes), as it is
// kept and shown: never below 0 and at most `most` (what an int holds, unless a smaller bound such
// as what is held is given). The one bound for every list and book that holds such a volume.
#include <algorithm>
#include <limits>

namespace tradecore {

inline int ClampedVolume(long long value, long long most = std::numeric_limits<int>::max()) {
  const long long bound = std::clamp<long long>(most, 0, std::numeric_limits<int>::max());
  return static_cast<int>(std::clamp<long long>(value, 0, bound));
}

}  // namespace tradecore
