/*
 * Builds an order local id of a counter-type-specific width from a GUID and a running counter.
 */
#include "CounterCommon/OrderLocalId.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace counter {
namespace {

// Sixteen hexadecimal digits plus the terminator.
constexpr int kCtpCapacity = 16 + 1;
// |INT32_MIN| has ten digits.
constexpr int kMaCapacity = 10 + 1;

bool IsCtpCounter(int nType) { return nType == 1 || nType == 4 || nType == 5; }
bool IsMaCounter(int nType) { return nType == 2 || nType == 3; }

// Multiplies the first count bytes, each plus one, wrapping modulo 2 to the 64.
std::uint64_t ProductOfBytesPlusOne(const GUID& guid, int count) {
  unsigned char bytes[sizeof(GUID)];
  std::memcpy(bytes, &guid, sizeof bytes);
  std::uint64_t product = 1;
  for (int i = 0; i < count; ++i) product *= static_cast<std::uint64_t>(bytes[i]) + 1;
  return product;
}

}  // namespace

int OrderLocalIdCapacity(int nType) {
  if (IsCtpCounter(nType)) return kCtpCapacity;
  if (IsMaCounter(nType)) return kMaCapacity;
  return 0;
}

// Types outside both groups leave buf unchanged.
void FormatOrderLocalId(int nType, const GUID& guid, LONGLONG counter, char* buf) {
  if (IsCtpCounter(nType)) {
    const std::uint64_t value = ProductOfBytesPlusOne(guid, 16) - static_cast<std::uint64_t>(counter);
    std::snprintf(buf, kCtpCapacity, "%016llX", static_cast<unsigned long long>(value));
  } else if (IsMaCounter(nType)) {
    // Keeps the low 32 bits and prints the magnitude of their difference from the counter with at
    // least nine digits: low 100 and counter 150 give "000000050".
    const auto low = static_cast<std::uint32_t>(ProductOfBytesPlusOne(guid, 9));
    const auto difference = static_cast<std::int32_t>(low - static_cast<std::uint32_t>(counter));
    const std::int64_t magnitude = difference < 0 ? -static_cast<std::int64_t>(difference) : difference;
    std::snprintf(buf, kMaCapacity, "%09lld", static_cast<long long>(magnitude));
  }
}

}  // namespace counter
