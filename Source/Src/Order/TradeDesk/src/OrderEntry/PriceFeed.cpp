#include "PriceFeed.h"

#include "FieldCodec/QuotePrice.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

namespace {

constexpr int kPresetSteps = 4;

// A price item as the panel reads it: a price within the quote's own limit prices, or 0, which
// the feed sends before the first trade and the panel shows as no price yet. Anything else (the
// feed's empty marker at a limit, a bad tick) is read as if the item had not come.
std::optional<double> PanelPrice(double value, double lowerLimit, double upperLimit) {
  if (value == 0.0 || quote::IsPrice(value, lowerLimit, upperLimit)) return value;
  return std::nullopt;
}

}  // namespace

QuotedPrice ReadQuotedPrice(const std::vector<K9Format>& values, bool sells) {
  const WORD sideItem = sells ? quote_items::kBidPrice1 : quote_items::kAskPrice1;
  double lower = 0;
  double upper = 0;
  FindK9Value(values, quote_items::kLowerLimitPrice, lower);
  FindK9Value(values, quote_items::kUpperLimitPrice, upper);
  QuotedPrice quoted;
  double last = 0;
  for (const K9Format& value : values) {
    const WORD item = value.GetItemNo();
    const std::optional<double> price = PanelPrice(value.GetDouble(), lower, upper);
    if (item == quote_items::kLastPrice && price) {
      last = *price;
      quoted.found = true;
    } else if (item == sideItem && price) {
      quoted.side = *price;
      quoted.found = true;
    } else if (item == quote_items::kPreSettlementPrice && PanelPrice(value.GetDouble(), 0, 0)) {
      quoted.preSettle = value.GetDouble();
    }
  }
  if (!quote::IsPrice(quoted.side)) quoted.side = last;
  return quoted;
}

CString PriceText(BYTE precision, double price) {
  CString text;
  text.Format("%.*f", static_cast<int>(precision), price);
  return text;
}

std::vector<CString> PricePresets(double side, double step, BYTE precision) {
  std::vector<CString> presets;
  presets.reserve(2 * kPresetSteps + 1);
  if (quote::IsPrice(side)) {
    for (int i = -kPresetSteps; i <= kPresetSteps; ++i) {
      presets.push_back(i == 0 ? CString("市价") : PriceText(precision, side + i * step));
    }
  } else {
    presets.push_back("市价");
    for (int i = 1; i <= 2 * kPresetSteps; ++i) presets.push_back(PriceText(precision, side + i * step));
  }
  return presets;
}

}  // namespace tradedesk
