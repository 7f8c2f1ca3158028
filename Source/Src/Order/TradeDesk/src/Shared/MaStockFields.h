#pragma once
// The ma stock counter's own fields of a stock order, behind the common ones: the one writer of
// them, for the order panel's stock sender and the chase's replacement alike, so the counter gets
// the same order from both.
#include <cstring>
#include <string_view>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/FixedText.h"

namespace tradedesk {

// Decimals of the counter's price text of a stock order.
inline constexpr int kMaStockPriceDecimals = 3;

// Copies a whole text into a field; false when it would not fit with its terminator.
template <std::size_t N>
bool CopyWhole(char (&field)[N], const CString& text) {
  if (text.GetLength() >= static_cast<int>(N)) return false;
  fixed_text::SetText(field, text.str());
  return true;
}

// Copies a text into a field that may be filled to its last byte without a terminator (readers
// read it bounded); false when it is longer than the field.
template <std::size_t N>
bool FillFullWidth(char (&field)[N], const CString& text) {
  if (text.GetLength() > static_cast<int>(N)) return false;
  std::memset(field, 0, N);
  std::memcpy(field, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  return true;
}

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
