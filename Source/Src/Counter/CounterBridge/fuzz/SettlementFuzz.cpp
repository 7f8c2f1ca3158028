// A settlement record of the option counter with any bytes (texts without terminators, any
// numbers) built into the statement text: it ends inside the buffer at the length returned.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CounterBridge/Ma/SettlementStatement.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  macli::CRspOptSettListField record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
  static char text[kSettlementTextMax + 1];
  std::memset(text, 0x5A, sizeof text);
  const std::size_t length = BuildSettlementText(record, text);
  Check(length <= kSettlementTextMax);
  Check(text[length] == '\0' && std::strlen(text) == length);
  return 0;
}
