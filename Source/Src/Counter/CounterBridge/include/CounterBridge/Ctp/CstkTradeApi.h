#pragma once
// CstkTradeApi: the adapter of counter types 4 and 5, the CTP stock and stock-option counters.
// Its requests treat both types alike; only its sink's answers tell type 5 apart.
#include <string_view>

#include "CounterBridge/Ctp/CstkMyDFITCSpi.h"
#include "CounterBridge/Ctp/TradeApiBase.h"

struct CstkTradeApiTraits {
  using Sink = CstkMyDFITCSpi;
  static constexpr std::string_view kClassName = "CstkTradeApi";
  // Both password updates go to the counter whether or not the account is logged in.
  static constexpr bool kPasswordUpdatesNeedLogin = false;
  // The trading-account password update's detail line names the class before the request.
  static constexpr bool kAccountPasswordDetailNamesClass = true;
  // The two margin-monitoring-centre requests are answered with 0 and never sent.
  static constexpr bool kSendsCfmmcRequests = false;
  // The stock-option requests after the destructor are logged and guarded, then answered with 0.
  static constexpr bool kChecksStockOptionRequests = true;
};

extern template class CtpTradeApiBase<CstkTradeApiTraits>;

class CstkTradeApi final : public CtpTradeApiBase<CstkTradeApiTraits> {};
