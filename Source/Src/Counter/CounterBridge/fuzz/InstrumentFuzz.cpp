// An instrument id, an exchange and a trading day as a counter sends them, read by the CTP
// sinks' rule (every use) and the option sink's code split: every text field that comes out is
// terminated inside its array.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CounterBridge/Ctp/InstrumentRule.h"
#include "CounterBridge/Ma/OptionCodeSplit.h"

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
  const std::string code = input.ConsumeRandomLengthString(40);
  const std::string id = input.ConsumeRemainingBytesAsString();

  for (const InstrumentRuleUse use :
       {InstrumentRuleUse::kReturn, InstrumentRuleUse::kOrderQuery, InstrumentRuleUse::kPositionDetail}) {
    const InstrumentFields fields = DeriveInstrumentFields(id, exchange, tradingDay, use);
    Check(Terminated(fields.productId));
    Check(Terminated(fields.expireMonth));
  }
  for (const std::string* from : {&id, &code}) {
    const OptionCodeParts parts = SplitOptionCode(id, *from);
    Check(Terminated(parts.productId));
    Check(Terminated(parts.expireMonth));
  }
  return 0;
}
