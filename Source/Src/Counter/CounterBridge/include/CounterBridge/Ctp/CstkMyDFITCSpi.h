#pragma once
// The callback sink of the CTP stock adapter CstkTradeApi (counter types 4 and 5).
#include <string_view>

#include "CounterBridge/Ctp/TraderSpiBase.h"

struct CstkMyDFITCSpiTraits {
  static constexpr std::string_view kClassName = "CstkMyDFITCSpi";
  // What the login and logout detail lines put before the callback's name.
  static constexpr std::string_view kDetailPrefix = "CstkMyDFITCSpi::";
  // Serves counter type 5 too: hedge flag and instrument-id conversions apply there.
  static constexpr bool kStockSink = true;
};

extern template class CtpTraderSpiBase<CstkMyDFITCSpiTraits>;

class CstkMyDFITCSpi : public CtpTraderSpiBase<CstkMyDFITCSpiTraits> {};
