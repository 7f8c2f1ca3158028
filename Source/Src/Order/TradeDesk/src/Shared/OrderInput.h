#pragma once
// The order panel's typed inputs read strictly: a volume is digits with a value above 0, a price
// plain decimal digits with at most one point, or "市价" for a market order. Anything else is
// refused before a record is built, so nothing half-read goes out.
#include "Afx/CString.h"

namespace tradedesk {

inline constexpr const char kMarketPriceText[] = "市价";

struct PriceInput {
  bool market = false;  // "市价"
  double value = 0.0;   // the limit price; 0.0 for a market order
};

// Digits only, above 0 and within int.
bool ParseVolume(const CString& text, int& volume);
// "市价", or digits with at most one point and at least one digit.
bool ParsePrice(const CString& text, PriceInput& price);
// The price as the ma records' szOrderPrice text with `decimals` decimals; false when the text
// would not fit the field's 12 characters.
bool FormatOrderPrice(double price, int decimals, CString& text);

}  // namespace tradedesk
