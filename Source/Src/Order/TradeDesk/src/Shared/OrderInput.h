#pragma once
// Typed order inputs read strictly: a volume is digits with a value from 1 to the volume spin's
// maximum, a price plain decimal digits with at most one point and a value above 0, or "市价"
// for a market order. Anything else is refused before a record is built, so nothing half-read
// goes out.
#include "Afx/CString.h"

namespace tradedesk {

inline constexpr const char kMarketPriceText[] = "市价";
// The most a typed volume may be: what the volume spin reaches.
inline constexpr int kMaxTypedVolume = 1000000;

struct PriceInput {
  bool market = false;  // "市价"
  double value = 0.0;   // the limit price; 0.0 for a market order
};

// Digits only, from 1 to kMaxTypedVolume.
bool ParseVolume(const CString& text, int& volume);
// "市价", or digits with at most one point and at least one digit, above 0.
bool ParsePrice(const CString& text, PriceInput& price);
// The price as the ma records' szOrderPrice text with `decimals` decimals; false when the text
// would not fit the field's 12 characters.
bool FormatOrderPrice(double price, int decimals, CString& text);

}  // namespace tradedesk
