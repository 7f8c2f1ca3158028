#pragma once
// The callback sink of the CTP futures adapter CTradeApi.
#include <string_view>

#include "Ctp/TraderSpiBase.h"

struct MyDFITCSpiTraits {
  static constexpr std::string_view kClassName = "CMyDFITCSpi";
  // What the login and logout detail lines put before the callback's name.
  static constexpr std::string_view kDetailPrefix = "";
};

extern template class CtpTraderSpiBase<MyDFITCSpiTraits>;

class CMyDFITCSpi : public CtpTraderSpiBase<MyDFITCSpiTraits> {};
