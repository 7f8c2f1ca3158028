#include "PriceFeed.h"

#include "TradeBackend/BKOrderInterface.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

namespace {
constexpr int kPresetSteps = 4;
}  // namespace

QuotedPrice ReadQuotedPrice(const std::vector<K9Format>& values, bool sells) {
  const WORD sideItem = sells ? quote_items::kBidPrice1 : quote_items::kAskPrice1;
  QuotedPrice quoted;
  double last = 0;
  for (const K9Format& value : values) {
    const WORD item = value.GetItemNo();
    if (item == quote_items::kLastPrice) {
      last = value.GetDouble();
      quoted.found = true;
    } else if (item == sideItem) {
      quoted.side = value.GetDouble();
      quoted.found = true;
    } else if (item == quote_items::kPreSettlementPrice) {
      quoted.preSettle = value.GetDouble();
    }
  }
  if (quoted.side <= 0.0) quoted.side = last;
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
  if (side > 0.0) {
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
