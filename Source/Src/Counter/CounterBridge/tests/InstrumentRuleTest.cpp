// The instrument fields the sinks derive from an id and its exchange.
#include <gtest/gtest.h>

#include <string>

#include "CounterBridge/Ctp/InstrumentRule.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"

namespace {

// Checks DeriveInstrumentFields against a table of instrument ids: each row gives the id,
// exchange, trading day and use, and the option flag, combination flag, product, expiry month,
// option type and strike the derivation must return.
struct RuleCase {
  const char* name;
  std::string instrumentId;
  std::string exchangeId;
  std::string tradingDay;
  InstrumentRuleUse use;
  bool isOption;
  std::string productId;
  std::string expireMonth;
  char optionsType;
  double strike;
  // Defaults to false, so only the combination row needs to set it.
  bool isCombination = false;
};

class InstrumentRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(InstrumentRuleTest, DerivesTheFields) {
  const RuleCase& c = GetParam();
  testing_support::ManualClock clock;  // stands in for the local date when no trading day is known
  // The use changes the product length: the same long id keeps six letters in position details but
  // only four in returns.
  const InstrumentFields f = DeriveInstrumentFields(c.instrumentId, c.exchangeId, c.tradingDay, c.use);
  EXPECT_EQ(f.isOption, c.isOption);
  EXPECT_EQ(f.isCombination, c.isCombination);
  EXPECT_EQ(std::string(f.productId), c.productId);
  EXPECT_EQ(std::string(f.expireMonth), c.expireMonth);
  EXPECT_EQ(f.optionsType, c.optionsType);
  EXPECT_DOUBLE_EQ(f.strikePrice, c.strike);
}

// Short names for the three uses keep each row on a line or two.
constexpr auto kReturn = InstrumentRuleUse::kReturn;
constexpr auto kQuery = InstrumentRuleUse::kOrderQuery;
constexpr auto kDetail = InstrumentRuleUse::kPositionDetail;

// Worked examples from the rows: "IO1709-C-3300" splits at its dashes into product IO, month
// 201709, a call and strike 3300; the CZCE id "SR709C6000" yields the call and strike 6000 after
// the month digits; CZCE ids carry only one year digit, so for "SR005" on trading day 20191216 the
// digit 0 is below 9 and the month becomes 202005, while "SR912" stays 201912.
INSTANTIATE_TEST_SUITE_P(
    Ids, InstrumentRuleTest,
    testing::Values(
        RuleCase{"PlainShfeFuture", "cu1709", "SHFE", "20170915", kReturn, false, "cu", "201709", 'N', 0},
        RuleCase{"CffexOptionTwoDashes", "IO1709-C-3300", "CFFEX", "20170915", kReturn, true, "IO", "201709", 'C',
                 3300},
        RuleCase{"DceOptionTwoDashesInPositionDetail", "m1705-C-2800", "DCE", "20170512", kDetail, true, "m",
                 "201705", 'C', 2800},
        // A single '-' splits at it instead of losing the record.
        RuleCase{"OneDashWithStrike", "IO2001-C3300", "CFFEX", "20191216", kReturn, true, "IO", "202001", 'C', 3300},
        RuleCase{"OneDashWithoutNumber", "m2001-Cxx", "DCE", "20191216", kReturn, true, "m", "202001", 'C', 0},
        RuleCase{"OneDashAtTheEnd", "m2001-", "DCE", "20191216", kQuery, true, "m", "202001", 'N', 0},
        RuleCase{"CzceOption", "SR709C6000", "CZCE", "20170915", kReturn, true, "SR", "201709", 'C', 6000},
        RuleCase{"CzcePutAfterCall", "CF801P15000", "CZCE", "20170915", kReturn, true, "CF", "201801", 'P', 15000},
        RuleCase{"CzceFuture", "SR709", "CZCE", "20170915", kReturn, false, "SR", "201709", 'N', 0},
        // The contract's year digit below the trading day's carries to the next decade.
        RuleCase{"CzceDecadeCarry", "SR005", "CZCE", "20191216", kReturn, false, "SR", "202005", 'N', 0},
        RuleCase{"CzceSameDecade", "SR912", "CZCE", "20191216", kReturn, false, "SR", "201912", 'N', 0},
        // No trading day yet: the local date (the manual clock's 2019-12-16) stands in.
        RuleCase{"CzceWithoutTradingDay", "SR005", "CZCE", "", kReturn, false, "SR", "202005", 'N', 0},
        RuleCase{"CzceCombinationInQuery", "SPD SR709&SR801", "CZCE", "20170915", kQuery, false, "", "", 0, 0, true},
        RuleCase{"OtherExchange", "600000", "SSE", "20170915", kReturn, false, "", "200000", 'N', 0},
        RuleCase{"LongProductCutInReturns", "abcdef1709", "SHFE", "20170915", kReturn, false, "abcd", "201709", 'N', 0},
        RuleCase{"LongProductKeptInPositionDetail", "abcdef1709", "SHFE", "20170915", kDetail, false, "abcdef",
                 "201709", 'N', 0},
        RuleCase{"ShortIdHasNoProduct", "1709", "SHFE", "20170915", kDetail, false, "", "201709", 'N', 0}),
    testing_support::CaseName());

}  // namespace
