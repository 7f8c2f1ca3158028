#pragma once
// The callback sink of the CTP futures adapter CTradeApi.
#include <string_view>

#include "CounterBridge/Ctp/TraderSpiBase.h"

struct MyDFITCSpiTraits {
  static constexpr std::string_view kClassName = "CMyDFITCSpi";
  // What the login and logout detail lines put before the callback's name.
  static constexpr std::string_view kDetailPrefix = "";
  // The futures sink serves counter type 1 only: no counter-type-5 conversions.
  static constexpr bool kStockSink = false;
};

extern template class CtpTraderSpiBase<MyDFITCSpiTraits>;

class CMyDFITCSpi : public CtpTraderSpiBase<MyDFITCSpiTraits> {};
