// Position profit and option market values of the CTP, ma and stock counters, and the push path
// that keeps them per instrument.
#include <cmath>
#include <random>

#include <algorithm>

#include "AccountFixture.h"
#include "TestSupport/CaseName.h"

namespace account_test {
namespace {

// One case: the instrument's class and multiple, one detail, an optional cached last price, and
// the expected profit and four values.
struct ValueCase {
  const char* name;
  char productClass;
  int multiple;
  OpenClosePositionDetailField detail;
  double cachedLast;  // 0: none cached and none quoted
  double profit;
  // As the rows show, ys and yb value short and long details at pre-settlement, while s and b
  // value them at the last price.
  double ys, yb, s, b;
};

// Lets gtest print a case by its name.
void PrintTo(const ValueCase& row, std::ostream* out) { *out << row.name; }

class CtpValueTest : public AccountCoreTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(CtpValueTest, MatchesTheWorkedExample) {
  const ValueCase& row = GetParam();
  SetInstruments({{"x1", "x", row.productClass, row.multiple}});
  AddDetails({row.detail});
  // A cachedLast of 0 leaves no price cached, and no quote is set either.
  if (row.cachedLast > 0) core.Prices().StoreLastPrice("x1", row.cachedLast);
  // Seeded with -1, so each output must be written.
  double ys = -1, yb = -1, s = -1, b = -1;
  tradecore::ClearCallJournal();
  // long_future_today gives (105 - 100) * 2 * 10 = 100. The older futures use the pre-settlement
  // 103, giving ±40, and give 0 with no last price or a pre-settlement of 0. The option rows give
  // values instead: 3 * 10000 * 0.05 = 1500 at pre-settlement and 3 * 10000 * 0.06 = 1800 at last.
  EXPECT_NEAR(core.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b), row.profit, 1e-9);
  const auto calls = tradecore::CallJournal();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Order_GetOpenClosePositionDetailFieldList"), 0)
      << "the details are read where TradeCore keeps them";
  EXPECT_NEAR(ys, row.ys, 1e-9);
  EXPECT_NEAR(yb, row.yb, 1e-9);
  EXPECT_NEAR(s, row.s, 1e-9);
  EXPECT_NEAR(b, row.b, 1e-9);
}

// Trading day 20191217: "20191217" is today, "20191216" an older position.
INSTANTIATE_TEST_SUITE_P(
    Examples, CtpValueTest,
    ::testing::Values(
        ValueCase{"long_future_today", '0', 10, Detail("x1", '0', "20191217", 2, 100), 105, 100, 0, 0, 0, 0},
        ValueCase{"long_future_older", '0', 10, Detail("x1", '0', "20191216", 2, 100, 103), 105, 40, 0, 0, 0, 0},
        ValueCase{"short_future_older", '0', 10, Detail("x1", '1', "20191216", 2, 100, 103), 105, -40, 0, 0, 0, 0},
        ValueCase{"older_future_unpriced", '0', 10, Detail("x1", '0', "20191216", 2, 100, 103), 0, 0, 0, 0, 0, 0},
        ValueCase{"older_future_no_pre", '0', 10, Detail("x1", '0', "20191216", 2, 100, 0), 105, 0, 0, 0, 0, 0},
        ValueCase{"long_option_older", '1', 10000, Detail("x1", '0', "20191216", 3, 0.04, 0.05), 0.06, 0, 0, 1500, 0,
                  1800},
        // No last price: valued at its pre-settlement price.
        ValueCase{"long_option_older_unpriced", '1', 10000, Detail("x1", '0', "20191216", 3, 0.04, 0.05), 0, 0, 0, 1500,
                  0, 1500},
        ValueCase{"long_option_today", '1', 10000, Detail("x1", '0', "20191217", 3, 0.04), 0.06, 0, 0, 0, 0, 1800},
        ValueCase{"short_option_older_stock_class", '5', 10000, Detail("x1", '1', "20191216", 1, 0.04, 0.05), 0.06, 0,
                  500, 0, 600, 0},
        ValueCase{"no_volume", '0', 10, Detail("x1", '0', "20191217", 0, 100), 105, 0, 0, 0, 0, 0}),
    testing_support::CaseName());

TEST_F(AccountCoreTest, ADetailsPreSettlementIsCachedOnlyWhenUsable) {
  SetInstruments({{"x1", "x", '0', 10}, {"x2", "x", '0', 10}});
  AddDetails({Detail("x1", '0', "20191216", 1, 100, 0), Detail("x2", '0', "20191216", 1, 100, 101)});
  double ys, yb, s, b;
  core.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b);
  double price = 0;
  // x1's pre-settlement of 0 is not cached; x2's 101 is.
  EXPECT_FALSE(core.Prices().FindSettlementPrice("x1", price)) << "a 0 would stand for the instrument from now on";
  ASSERT_TRUE(core.Prices().FindSettlementPrice("x2", price));
  EXPECT_EQ(price, 101);
}

TEST_F(AccountCoreTest, AMissingLastPriceIsReadFromTheQuotesAndCached) {
  SetInstruments({{"x1", "x", '0', 10}});
  AddDetails({Detail("x1", '0', "20191217", 2, 100)});
  SetQuote(9, "x1", 125, 104);
  double ys, yb, s, b;
  // 2 lots * 10 * (104 - 100) = 80, with the last price taken from the quote.
  EXPECT_NEAR(core.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b), 80, 1e-9);
  double price = 0;
  ASSERT_TRUE(core.Prices().FindLastPrice("x1", price));
  EXPECT_EQ(price, 104);
}

// The day session's open belongs to trading day 20191217 as much as the night's: at 21:30 on the
// 16th, a position opened in the day session of the 16th is yesterday's and is valued against the
// pre-settlement price, not its open price.
TEST_F(AccountCoreTest, ANightSessionValuesTheDaySessionsOpensAgainstThePreSettlement) {
  SetInstruments({{"x1", "x", '0', 10}});
  AddDetails({Detail("x1", '0', "20191216", 1, 100, 102), Detail("x1", '0', "20191217", 1, 103, 102)});
  core.Prices().StoreLastPrice("x1", 105);
  double ys, yb, s, b;
  // The detail dated 16th is valued against its pre-settlement 102, and the one dated 17th against
  // its open 103.
  EXPECT_NEAR(core.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b), (105 - 102) * 10 + (105 - 103) * 10, 1e-9);
}

TEST_F(AccountCoreTest, JzRemaindersCoveredShortsAndTheirMargin) {
  SetInstruments({{"o1", "o", '5', 10000}});
  // A long position, and a short one flagged covered, with their counter fields set so that long
  // and short split differently between remainder and today's share.
  CThostFtdcInvestorPositionFieldEx kept = Position("o1", '2', 5);
  kept.llOptPrebln = 5;
  kept.llOptTrdUfz = 2;
  kept.llOptTrdBln = 2;
  kept.llOptBln = 5;
  CThostFtdcInvestorPositionFieldEx fresh = Position("o1", '3', 5);
  fresh.llOptPrebln = 0;
  fresh.llOptTrdUfz = 10;
  fresh.llOptTrdBln = 5;
  fresh.llOptBln = 5;
  fresh.chOptCvdFlag = '1';
  fresh.llOptRealPosi = 5;
  tradecore::SetPositionList({kept, fresh});
  // Values use the last price 0.06 with multiple 10000.
  core.Prices().StoreLastPrice("o1", 0.06);
  double ys, yb, s, b;
  // No pre-settlement text in the record: 0.
  EXPECT_EQ(tradedesk::money::GetPositionMarginAndOptionMktVal_JZ(core.Prices(), ys, yb, s, b), 0.0) << "a covered short freezes no margin";
  EXPECT_NEAR(yb, 0, 1e-9);
  EXPECT_NEAR(b, 10000 * 5 * 0.06, 1e-9) << "remainder 5, today's share 0";
  EXPECT_NEAR(ys, 0, 1e-9);
  EXPECT_NEAR(s, 5 * 10000 * 0.06, 1e-9) << "remainder 0, today's share 5";
}

TEST_F(AccountCoreTest, StockProfitAndItsMarketValue) {
  struct Row {
    const char* name;
    OpenClosePositionDetailField detail;
    double last;
    double profit;
  };
  // Last price 10.50 throughout; the short rows' figures differ from the long ones' in size too.
  const std::vector<Row> rows = {
      {"long today", Detail("600000", '0', "20191217", 1000, 10.00), 10.50, 500},
      {"short today", Detail("600000", '1', "20191217", 200, 10.80), 10.50, 60},
      {"long older", Detail("600000", '0', "20191216", 100, 9.00, 10.00), 10.50, 50},
      {"short older", Detail("600000", '1', "20191216", 300, 9.00, 10.40), 10.50, -30},
  };
  // Long today gives (10.50 - 10.00) * 1000 = 500, and short today (10.80 - 10.50) * 200 = 60.
  // Long older gives (10.50 - 10.00) * 100 = 50 against its 10.00, and short older (10.40 - 10.50)
  // * 300 = -30.
  for (const Row& row : rows) {
    tradecore::Reset();
    tradecore::SetSession("9999", "0001", "", "20191217");
    SetInstruments({{"600000", "600000", '5', 1, "SSE"}});
    // A fresh core per row, built after the reset, so no row inherits cached prices.
    AccountMoneyCore fresh;
    AddDetails({row.detail});
    fresh.Prices().StoreLastPrice("600000", row.last);
    double marketValue = 0;
    EXPECT_NEAR(tradedesk::money::GetPositionProfit_STK(fresh.Prices(), marketValue), row.profit, 1e-9) << row.name;
    // The market value is volume times last price for long and short alike.
    EXPECT_NEAR(marketValue, row.detail.Volume * row.last, 1e-9) << row.name << ": each push would write 0 over it";
  }
}

// The push path against the full computation over random pushes, list changes and prices that
// come and go from the quotes.
TEST_F(AccountCoreTest, ThePushPathEqualsTheFullComputation) {
  std::mt19937 random(20191217);
  std::vector<Instrument> instruments;
  for (int index = 0; index < 12; ++index) {
    // Every third instrument is class '1', with multiples from 5 to 16.
    instruments.push_back({"i" + std::to_string(index), "p", index % 3 == 0 ? '1' : '0', 5 + index});
  }
  SetInstruments(instruments);
  auto addRandomDetail = [&] {
    const int index = static_cast<int>(random() % instruments.size());
    const bool older = random() % 2 == 0;
    // Random side and day, 0 to 4 lots, an open price from 100 to 109, and a pre-settlement of 0
    // about a quarter of the time, otherwise 98 to 102.
    tradecore::AddPositionDetail(Detail(instruments[index].id, random() % 2 == 0 ? '0' : '1',
                                        older ? "20191216" : "20191217", static_cast<int>(random() % 5),
                                        100 + random() % 10, random() % 4 == 0 ? 0 : 98 + random() % 5));
  };
  for (int count = 0; count < 30; ++count) addRandomDetail();
  // Half the instruments have a quote the reads find.
  for (std::size_t index = 0; index < instruments.size(); index += 2) SetQuote(9, instruments[index].id, 125, 101);
  // The full core sees only the stored last prices and recomputes everything on each push.
  AccountMoneyCore full;
  for (int push = 0; push < 400; ++push) {
    if (push % 37 == 0) addRandomDetail();
    // Every 53rd push also changes one instrument's quote.
    if (push % 53 == 0) SetQuote(9, instruments[random() % instruments.size()].id, 125, 99 + random() % 6);
    const std::string& id = instruments[random() % instruments.size()].id;
    // About one push in seven carries a price of 0.
    const double price = random() % 7 == 0 ? 0.0 : 95 + static_cast<double>(random() % 1000) / 100;
    // The push returns profit and values for the pushed price, and they must match the full
    // computation.
    const AccountMoneyCore::PositionFigures pushed = core.OnLastPricePush(id.c_str(), price);
    full.Prices().StoreLastPrice(id.c_str(), price);
    double ys, yb, s, b;
    const double profit = full.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b);
    ASSERT_NEAR(pushed.profit, profit, 1e-6) << "push " << push;
    ASSERT_NEAR(pushed.values.ys, ys, 1e-6) << "push " << push;
    ASSERT_NEAR(pushed.values.yb, yb, 1e-6) << "push " << push;
    ASSERT_NEAR(pushed.values.s, s, 1e-6) << "push " << push;
    ASSERT_NEAR(pushed.values.b, b, 1e-6) << "push " << push;
  }
}

}  // namespace
}  // namespace account_test
