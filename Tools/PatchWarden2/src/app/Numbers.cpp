/*
 * Narrows a 64-bit value to 32 bits by saturating at the int32 limits instead of wrapping.
 */
#include "PatchWarden/Numbers.h"

#include <limits>

namespace patchwarden {

std::int32_t ClampToInt32(std::int64_t value) {
  // For example, 3'000'000'000 yields 2'147'483'647 rather than a wrapped negative value.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace patchwarden
