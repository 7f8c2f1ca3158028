#pragma once
// The counter family of the logged-in trader object, as the order panel tells them apart.
#include "TradeCore/CounterKind.h"

namespace tradedesk {

enum class CounterFamily {
  None,     // no trader object
  Futures,  // the futures counter
  Option,   // the stock-option counters
  Stock,    // the stock counters
};

inline CounterFamily CurrentCounterFamily() {
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) return CounterFamily::None;
  const int type = trader->m_nCounterType;
  if (tradecore::IsOptionCounter(type)) return CounterFamily::Option;
  if (tradecore::IsStockCounter(type)) return CounterFamily::Stock;
  return CounterFamily::Futures;
}

}  // namespace tradedesk
