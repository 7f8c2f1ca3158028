#pragma once
// CTradeApi: the adapter of counter type 1, the CTP futures counter.
#include <string_view>

#include "CounterBridge/Ctp/TradeApiBase.h"
#include "CounterBridge/Ctp/MyDFITCSpi.h"

struct CTradeApiTraits {
  using Sink = CMyDFITCSpi;
  static constexpr std::string_view kClassName = "CTradeApi";
  // Both password updates need a login.
  static constexpr bool kPasswordUpdatesNeedLogin = true;
  // The trading-account password update's detail line starts with the request's name alone.
  static constexpr bool kAccountPasswordDetailNamesClass = false;
  // The two margin-monitoring-centre requests go to the counter.
  static constexpr bool kSendsCfmmcRequests = true;
  // The stock-option requests after the destructor are answered with 0 at once.
  static constexpr bool kChecksStockOptionRequests = false;
};

extern template class CtpTradeApiBase<CTradeApiTraits>;

class CTradeApi final : public CtpTradeApiBase<CTradeApiTraits> {};
