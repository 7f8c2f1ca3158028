// What a quote gives the order panel's price box: the order's side of the book, the last price
// when that side is empty, the previous settlement, and the presets around the price.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TradeDesk/src/OrderEntry/PriceFeed.h"
#include "TradeBackend/BKOrderInterface.h"

namespace {

// Each case feeds quote items and the order's side to ReadQuotedPrice. Buying with ask 10.5 and
// bid 9.5 expects 10.5, and selling expects 9.5. An ask of 0.0 counts as an empty side, so the buy
// falls back to the last price 10.0. With only kPreSettlementPrice present, found stays false,
// side is 0.0, and preSettle carries 9.8.
TEST(PriceFeedTest, TheOrdersSideOfTheBookOrTheLastPrice) {
  struct Case {
    const char* name;
    std::vector<K9Format> values;
    bool sells;
    bool found;
    double side;
    std::optional<double> preSettle;
  };
  const Case cases[] = {
      {"buy takes the ask", {{quote_items::kLastPrice, 10.0}, {quote_items::kAskPrice1, 10.5}, {quote_items::kBidPrice1, 9.5}},
       false, true, 10.5, std::nullopt},
      {"sell takes the bid", {{quote_items::kLastPrice, 10.0}, {quote_items::kAskPrice1, 10.5}, {quote_items::kBidPrice1, 9.5}},
       true, true, 9.5, std::nullopt},
      {"an empty side gives the last price", {{quote_items::kLastPrice, 10.0}, {quote_items::kAskPrice1, 0.0}}, false, true,
       10.0, std::nullopt},
      {"only the settlement", {{quote_items::kPreSettlementPrice, 9.8}}, false, false, 0.0, 9.8},
      {"nothing", {}, true, false, 0.0, std::nullopt},
  };
  for (const Case& c : cases) {
    // All cases share one loop, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    const tradedesk::QuotedPrice quoted = tradedesk::ReadQuotedPrice(c.values, c.sells);
    EXPECT_EQ(quoted.found, c.found);
    EXPECT_DOUBLE_EQ(quoted.side, c.side);
    EXPECT_EQ(quoted.preSettle, c.preSettle);
  }
}

// The centre of 100.0 in steps of 0.5 expects four prices below, "市价" in the middle and four
// above, each with one decimal. With no price (0.0), "市价" comes first and eight steps of 0.2 climb
// with two decimals. The third argument matches the decimals in the expected texts.
TEST(PriceFeedTest, PresetsSurroundAPriceOrClimbFromNone) {
  // Converts the CString results to std::string so EXPECT_EQ can compare them with a literal
  // vector and print both on failure.
  const auto texts = [](const std::vector<CString>& presets) {
    std::vector<std::string> out;
    for (const CString& preset : presets) out.emplace_back(preset.GetString());
    return out;
  };
  EXPECT_EQ(texts(tradedesk::PricePresets(100.0, 0.5, 1)),
            (std::vector<std::string>{"98.0", "98.5", "99.0", "99.5", "市价", "100.5", "101.0", "101.5", "102.0"}));
  EXPECT_EQ(texts(tradedesk::PricePresets(0.0, 0.2, 2)),
            (std::vector<std::string>{"市价", "0.20", "0.40", "0.60", "0.80", "1.00", "1.20", "1.40", "1.60"}));
}

}  // namespace
