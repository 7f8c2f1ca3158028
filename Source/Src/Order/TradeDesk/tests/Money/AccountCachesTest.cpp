// The money bar's price caches: what a quote read stores, when a read is made, the market of a
// symbol and the instrument of a quote record.
#include "AccountFixture.h"
#include "TradeDesk/src/Shared/MarketCode.h"

namespace account_test {
namespace {

// One expected market code per exchange and symbol pair; numeric codes and the character 'm' share
// the unsigned char type.
struct MarketCase {
  const char* exchange;
  const char* symbol;
  unsigned char market;
};

TEST(AccountMarketTest, FollowsTheExchangeAndASemicolonAfterTheFirstCharacter) {
  // SSE gives 27, SZE 26 and any other exchange, the empty one included, 9; a semicolon as the
  // second character gives 'm' whatever the exchange, while ";x" has it first, so SZE still gives
  // 26.
  for (const MarketCase& row : {MarketCase{"SSE", "600000", 27}, MarketCase{"SZE", "000001", 26},
                                MarketCase{"SHFE", "cu1912", 9}, MarketCase{"SSE", "1;0001", 'm'},
                                MarketCase{"DCE", "m1905;C", 'm'}, MarketCase{"SZE", ";x", 26},
                                MarketCase{"", "", 9}}) {
    EXPECT_EQ(tradedesk::MarketCodeByExchange(row.exchange, row.symbol), row.market) << row.exchange << " " << row.symbol;
  }
  // Only the semicolon rule is applied here, so "600000" falls to 9 although SSE would give 27.
  EXPECT_EQ(tradedesk::MarketCodeOptionOrOther("600000"), 9) << "the exchange is not consulted";
  EXPECT_EQ(tradedesk::MarketCodeOptionOrOther("1;0001"), 'm');
}

TEST_F(AccountCoreTest, CacheUpdatesStoreOnlyPricesAboveTheFloor) {
  struct Row {
    const char* name;
    std::vector<K9Format> values;
    double last;      // < 0: no entry
    double settlement;
  };
  // Item 125 fills the last price and 129 or 225 the settlement; in the second row the later 125
  // (3.0) replaces 1.0 and 225 (4.0) replaces 2.0, and values of 1e-7 or below store nothing.
  const std::vector<Row> rows = {
      {"both", {{125, 10.5}, {129, 10.0}}, 10.5, 10.0},
      {"later item wins, 225 as 129", {{125, 1.0}, {129, 2.0}, {125, 3.0}, {225, 4.0}}, 3.0, 4.0},
      {"at the floor", {{125, 1e-7}, {129, 0.0}}, -1, -1},
      {"negative", {{125, -5.0}}, -1, -1},
  };
  for (const Row& row : rows) {
    // A fresh core per row keeps one row's stored prices out of the next row's lookups.
    AccountMoneyCore fresh;
    fresh.Prices().UpdatePrice("cu1912", row.values);
    double price = 0;
    EXPECT_EQ(fresh.Prices().FindLastPrice("cu1912", price), row.last >= 0) << row.name;
    if (row.last >= 0) {
      EXPECT_EQ(price, row.last) << row.name;
    }
    EXPECT_EQ(fresh.Prices().FindSettlementPrice("cu1912", price), row.settlement >= 0) << row.name;
    if (row.settlement >= 0) {
      EXPECT_EQ(price, row.settlement) << row.name;
    }
  }
  // The single updates stop at the first item of their kind, usable or not.
  core.Prices().UpdateNewPrice("rb2001", {{125, 0.0}, {125, 3500.0}});
  // The 225 item comes first and is taken, so the 129 item after it is ignored and 3400 stays.
  core.Prices().UpdateSettlementPrice("rb2001", {{225, 3400.0}, {129, 3300.0}});
  double price = 0;
  EXPECT_FALSE(core.Prices().FindLastPrice("rb2001", price));
  ASSERT_TRUE(core.Prices().FindSettlementPrice("rb2001", price));
  EXPECT_EQ(price, 3400.0);
}

TEST_F(AccountCoreTest, TheLastPriceIsReadOnlyOnAMissAndNotForCombinations) {
  SetInstruments({{"cu1912", "cu", '0', 5}});
  SetQuote(9, "cu1912", 125, 48000);
  core.Prices().FetchLastPrice("cu1912", "SHFE");
  SetQuote(9, "cu1912", 125, 49000);
  // FetchLastPrice reads the quote only on a cache miss, so the second read never sees 49000.
  core.Prices().FetchLastPrice("cu1912", "SHFE");
  double price = 0;
  ASSERT_TRUE(core.Prices().FindLastPrice("cu1912", price));
  EXPECT_EQ(price, 48000) << "a cached instrument was read again";

  SetQuote(9, "", 125, 10);
  // No price is stored for this symbol even though a quote exists under the empty symbol on market
  // 9.
  core.Prices().FetchLastPrice("SP a&b", "DCE");
  EXPECT_FALSE(core.Prices().FindLastPrice("SP a&b", price));
}

TEST_F(AccountCoreTest, AnSseSettlementFetchUsesMarketNineWhileTheRegistrationUses27) {
  SetInstruments({{"600000", "600000", '5', 1, "SSE"}});
  SetQuote(27, "600000", 125, 10.0);
  SetQuote(27, "600000", 129, 9.0);
  SetQuote(9, "600000", 129, 8.0);
  // The settlement fetch reads market 9 and stores 8.0; FetchPrices then reads both items on
  // market 27, storing 10.0 and overwriting the settlement with 9.0.
  core.Prices().FetchSettlementPrice("600000");
  double price = 0;
  ASSERT_TRUE(core.Prices().FindSettlementPrice("600000", price));
  EXPECT_EQ(price, 8.0);
  core.Prices().FetchPrices("600000", "SSE");
  ASSERT_TRUE(core.Prices().FindLastPrice("600000", price));
  EXPECT_EQ(price, 10.0);
  ASSERT_TRUE(core.Prices().FindSettlementPrice("600000", price));
  EXPECT_EQ(price, 9.0) << "the registration's read overwrites";
  SetQuote(9, "600000", 129, 7.0);
  core.Prices().FetchSettlementPrice("600000");
  ASSERT_TRUE(core.Prices().FindSettlementPrice("600000", price));
  EXPECT_EQ(price, 9.0) << "the settlement fetch reads only when nothing is cached";
}

TEST_F(AccountCoreTest, TheInstrumentOfAQuoteRecordFollowsItsMarket) {
  SetInstruments(
      {{"cu1912", "cu", '0', 5, "SHFE", '0', "CU1912"}, {"m2001-C-2800", "m", '1', 10, "DCE", '0', "m;m2001C2800"}});
  // The quote symbol is mapped back through the instrument table's symbol field; a symbol with no
  // entry, such as "600000" on 27 or "cu1912C48000", comes back unchanged, and an empty one stays
  // empty.
  EXPECT_EQ(tradedesk::PriceCaches::InstrumentOfQuote(9, "CU1912"), "cu1912");
  EXPECT_EQ(tradedesk::PriceCaches::InstrumentOfQuote(27, "600000"), "600000");
  EXPECT_EQ(tradedesk::PriceCaches::InstrumentOfQuote('m', ""), "");
  // An option's quote is the option's own, never its underlying's.
  EXPECT_EQ(tradedesk::PriceCaches::InstrumentOfQuote('m', "m;m2001C2800"), "m2001-C-2800");
  EXPECT_EQ(tradedesk::PriceCaches::InstrumentOfQuote('m', "cu1912C48000"), "cu1912C48000");
}

}  // namespace
}  // namespace account_test
