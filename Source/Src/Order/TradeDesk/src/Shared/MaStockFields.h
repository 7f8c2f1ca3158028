#pragma once
// The ma stock counter's own fields of a stock order, behind the common ones: the one writer of
// them, for the order panel's stock sender and the chase's replacement alike, so the counter gets
// the same order from both.
#include <string_view>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

// Decimals of the counter's price text of a stock order.
inline constexpr int kMaStockPriceDecimals = 3;

// What the fields say of the order.
struct MaStockOrder {
  std::string_view exchange;  // "SSE" or "SZE"
  char direction = '0';       // '0' buy, '1' sell
  bool marketPrice = false;
  CString orderPrice;         // the price as the counter's text, kMaStockPriceDecimals decimals
  int volume = 0;
};

// Fills the customer and fund accounts, the board, price text, quantity, business code and action,
// the trading account and the seat; false when an account text does not fit its field.
bool FillMaStockFields(CThostFtdcInputOrderFieldEx& record, const MaStockOrder& order);

}  // namespace tradedesk
