// An instrument id, an exchange and a trading day as the Kingstar counter sends them: the fields
// KsBridge derives are terminated inside their arrays, and the option flag follows the dash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KsBridge/Kingstar/InstrumentParse.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

template <std::size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

const char* const kExchanges[] = {"CFFEX", "SHFE", "DCE", "CZCE", "INE", "SSE"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string exchange = input.ConsumeBool() ? std::string(kExchanges[input.ConsumeIntegralInRange<int>(0, 5)])
                                                   : input.ConsumeRandomLengthString(8);
  const std::string tradingDay = input.ConsumeRandomLengthString(10);
  const std::string id = input.ConsumeRemainingBytesAsString();
  const KsInstrumentFields fields = ParseInstrument(id, exchange, tradingDay);
  Check(Terminated(fields.productId));
  Check(Terminated(fields.contractMonth));
  Check(fields.isOption == (id.find('-') != std::string::npos));
  return 0;
}
