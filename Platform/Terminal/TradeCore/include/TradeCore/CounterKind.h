#pragma once
// A counter's kind, one rule for every reader: the ma counters (whose adapters pass on no order
// return the counter pushes, so TradeCore follows their orders and funds itself), and the stock
// and stock-option counters of either family. Of the counter type given, or without one of
// TradeCore's own counter.
#include "TradeCore/TradeCore.h"

namespace tradecore {

inline bool IsMaCounter(int counterType) { return Order_IsJZCounter(counterType) || Order_IsJZ_STKCounter(counterType); }
inline bool IsStockCounter(int counterType) {
  return Order_IsJZ_STKCounter(counterType) || Order_IsCTP_STKCounter(counterType);
}
inline bool IsOptionCounter(int counterType) {
  return Order_IsJZCounter(counterType) || Order_IsCTP_OPTCounter(counterType);
}

inline bool IsMaCounter() { return Order_IsJZCounter() || Order_IsJZ_STKCounter(); }
inline bool IsStockCounter() { return Order_IsJZ_STKCounter() || Order_IsCTP_STKCounter(); }
inline bool IsOptionCounter() { return Order_IsJZCounter() || Order_IsCTP_OPTCounter(); }

}  // namespace tradecore
