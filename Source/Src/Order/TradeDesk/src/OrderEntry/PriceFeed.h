#pragma once
// What a quote gives a row of the order panel: the price on the order's side and the previous
// settlement price, and the preset prices the price box offers around it.
#include <optional>
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"

namespace tradedesk {

struct QuotedPrice {
  bool found = false;  // the quote carries the last price or the side's price
  double side = 0;     // the best bid for a sell, the best ask else; the last price when that is
                       // 0 or no price (the feed's empty marker at a limit); 0 when neither is
  std::optional<double> preSettle;
};

QuotedPrice ReadQuotedPrice(const std::vector<K9Format>& values, bool sells);

// A price with the row's decimals.
CString PriceText(BYTE precision, double price);

// "市价" between four steps below and four above a positive price; for none, "市价" first and
// eight steps above it.
std::vector<CString> PricePresets(double side, double step, BYTE precision);

}  // namespace tradedesk
