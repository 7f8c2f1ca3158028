// Building the lists from TradeCore's positions and held opening trades, as the page shows them.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "PositionPageFixture.h"

namespace position_tests {
namespace {

using namespace positions_ids;

// Base for the one-off tests below. Every column is chosen after the base SetUp, so each test can
// name cells by fixed index: 10 for the profit, 13 for the average, 16 for the first Greek.
class PositionFillTest : public PositionPageTest {
 protected:
  void SetUp() override {
    PositionPageTest::SetUp();
    ChooseAllColumns();
  }
  COLORREF Color(int row, int column) { return List().GetCellTextColor(row, column); }
};

// One position and the counter's answers about it. yesterday, today and closeable are the texts
// expected in columns 4, 5 and 6. A null strikeShown skips the check on column 7.
struct SplitCase {
  const char* name;
  // 0 keeps the fixture's counter; any other value goes to UseCounter before the position is
  // built.
  int counter;
  PositionFields fields;
  // Frozen volumes copied onto the position after MakePosition. Which side's field counts depends
  // on the direction, as the Ctp cases show: a '2' position subtracts ShortFrozen and a '3'
  // position subtracts LongFrozen.
  int frozenLong, frozenShort, strikeFrozen, abandonFrozen;
  // Volumes that only the kCounterJz cases fill. They are long long, so a case can put them past
  // the int range.
  long long optPre, optAvail, optTradeUnfrozen, optTradeBalance;
  const char* yesterday;
  const char* today;
  const char* closeable;
  const char* strikeShown = nullptr;  // column 7, when the case asks
};

class PositionSplitTest : public PositionPageTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(PositionSplitTest, YesterdayTodayAndCloseable) {
  const SplitCase& c = GetParam();
  // PositionSplitTest derives from PositionPageTest, not PositionFillTest, so it must choose all
  // columns itself before reading columns 4 to 7.
  ChooseAllColumns();
  if (c.counter != 0) UseCounter(c.counter);
  CThostFtdcInvestorPositionFieldEx position = MakePosition(c.fields);
  position.LongFrozen = c.frozenLong;
  position.ShortFrozen = c.frozenShort;
  position.StrikeFrozen = c.strikeFrozen;
  position.AbandonFrozen = c.abandonFrozen;
  position.llOptPrebln = c.optPre;
  position.llOptAvl = c.optAvail;
  position.llOptTrdUfz = c.optTradeUnfrozen;
  position.llOptTrdBln = c.optTradeBalance;
  // Added before ShowPage so the first build sees it. Each case holds exactly one summary row.
  tradecore::AddPosition(position);
  ShowPage();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 4), c.yesterday);
  EXPECT_EQ(Cell(0, 5), c.today);
  EXPECT_EQ(Cell(0, 6), c.closeable);
  if (c.strikeShown != nullptr) {
    EXPECT_EQ(Cell(0, 7), c.strikeShown);
  }
}

// Traces. CtpCloseBeyondYesterday has 5 yesterday less 7 closed, which leaves 0; the 2 over come
// off today's 4, giving 2. CtpFrozenFlooredAtZero computes 3 less short-frozen 2, strike 1 and
// abandon 1, which is -1 and is shown as 0. In both side cases 5 less the opposite frozen 2 gives
// 3. In the Ma cases today's volume is what is held less yesterday's: 3 - 2 = 1 and 3 - 0 = 3.
const SplitCase kSplits[] = {
    {"CtpCloseBeyondYesterday", 0, {"cu1912", '3', 6, 5, 7, 4}, 0, 0, 0, 0, 0, 0, 0, 0, "0", "2", "6"},
    {"CtpCloseWithinYesterday", 0, {"cu1912", '2', 6, 5, 2, 3}, 0, 0, 0, 0, 0, 0, 0, 0, "3", "3", "6"},
    {"CtpFrozenFlooredAtZero", 0, {"cu1912", '2', 3, 3}, 2, 2, 1, 1, 0, 0, 0, 0, "3", "0", "0"},
    {"CtpShortSubtractsLongFrozen", 0, {"cu1912", '3', 5, 5}, 2, 9, 0, 0, 0, 0, 0, 0, "5", "0", "3"},
    {"CtpLongSubtractsShortFrozen", 0, {"cu1912", '2', 5, 5}, 9, 2, 0, 0, 0, 0, 0, 0, "5", "0", "3"},
    // Nothing can be closed: never a negative volume, which a double click would hand on.
    {"MaFlooredAtZero", kCounterJz, {"cu1912", 'L', 3}, 0, 0, 2, 2, 5, 1, 4, 1, "2", "1", "0"},
    {"MaYesterdayNotNegative", kCounterJz, {"cu1912", '2', 3}, 0, 0, 0, 0, 1, 3, 4, 1, "0", "3", "3"},
};

constexpr int kIntMax = std::numeric_limits<int>::max();
// Two of these, 2,400,000,000, already exceed kIntMax (2,147,483,647). Summing several frozen
// kinds therefore overflows int, while kBeyondInt passes it alone.
constexpr int kHuge = 1'200'000'000;
constexpr long long kBeyondInt = 5'000'000'000LL;

// Answers no counter should give, which the page still shows as volumes: never below 0, nothing
// more closeable (nor yesterday's or today's) than is held.
const SplitCase kHostileAnswers[] = {
    {"HugeFrozenClosesNothing", 0, {"cu1912", '2', 10, 10}, 0, 0, kHuge, kHuge, 0, 0, 0, 0, "10", "0", "0",
     "1200000000"},
    {"HugeFrozenOfEachKind", 0, {"cu1912", '3', 10, 10}, kHuge, kHuge, kHuge, kHuge, 0, 0, 0, 0, "10", "0", "0",
     "1200000000"},
    {"NegativeFrozenNoMoreThanHeld", 0, {"cu1912", '2', 10, 10}, 0, -5, -3, -1, 0, 0, 0, 0, "10", "0", "10", "0"},
    {"IntMaxPositionWithNegativeFrozen", 0, {"cu1912", '2', kIntMax, kIntMax}, 0, -1, 0, 0, 0, 0, 0, 0, "2147483647",
     "0", "2147483647"},
    {"YesterdayBeyondAnInt", 0, {"cu1912", '2', 10, kIntMax, -1}, 0, 0, 0, 0, 0, 0, 0, 0, "10", "0", "10"},
    {"CloseBeyondAnInt", 0, {"cu1912", '2', 10, -1, kIntMax, 4}, 0, 0, 0, 0, 0, 0, 0, 0, "0", "0", "10"},
    {"TodayNotNegative", 0, {"cu1912", '2', 10, 0, 5, 3}, 0, 0, 0, 0, 0, 0, 0, 0, "0", "0", "10"},
    {"MaAvailableBeyondWhatIsHeld", kCounterJz, {"cu1912", 'L', 10}, 0, 0, 0, 0, 10, kBeyondInt, 0, 0, "10", "0",
     "10"},
    {"MaYesterdayBeyondAnInt", kCounterJz, {"cu1912", 'L', 10}, 0, 0, 0, 0, (1LL << 32) + 5, 10, 0, 0, "10", "0",
     "10"},
    {"MaNegativeFrozen", kCounterJz, {"cu1912", 'L', 10}, 0, 0, -4, -4, 10, 8, 0, 0, "10", "0", "10", "0"},
    {"MaFieldsAtTheEndsOfTheirRange", kCounterJz, {"cu1912", 'L', 10}, 0, 0, kHuge, kHuge,
     std::numeric_limits<long long>::min(), std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
     std::numeric_limits<long long>::min(), "0", "10", "0", "1200000000"},
};

// Both instantiations run the same test body. Each case's name becomes its test name, so names
// must be unique within a suite and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HostileAnswers, PositionSplitTest, ::testing::ValuesIn(kHostileAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Counters, PositionSplitTest, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

// Five positions go in; the one with nothing held and the '&' combination stay out of the summary.
TEST_F(PositionFillTest, CtpSummaryRowsInPositionOrderWithColoursAndTexts) {
  tradecore::AddPosition(MakePosition({"rb2001", '3', 2, 2, 0, 0, 0, 1500.5, -12.25, '3'}));
  tradecore::AddPosition(MakePosition({"cu1912", '3', 1, 1, 0, 0, 0, 800, 0, '2'}));
  tradecore::AddPosition(MakePosition({"cu1912", '2', 2, 0, 0, 2, 0, 900, 35.5, '1'}));
  tradecore::AddPosition(MakePosition({"cu1912", '2', 0}));  // nothing held
  tradecore::AddPosition(MakePosition({"cu1912&rb2001", '2', 1}));  // a combination: not in the summary
  ShowPage();
  // The rows come out as cu1912 long, cu1912 short, then rb2001, although rb2001 was added first.
  // Row order is not the order of addition.
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(0, 0), "cu1912");
  EXPECT_EQ(Cell(0, 2), "买");
  EXPECT_EQ(Color(0, 2), kRed);
  // Column 10 holds the profit with one decimal and takes the row's profit colour; column 11 holds
  // the margin with two decimals.
  EXPECT_EQ(Cell(0, 10), "35.5");
  EXPECT_EQ(Color(0, 10), kRed);
  EXPECT_EQ(Cell(0, 11), "900.00");
  EXPECT_EQ(Cell(0, 12), "投机");
  // The text matches the second value that SetSession receives in the option test, "8001".
  EXPECT_EQ(Cell(0, 14), "8001");
  EXPECT_EQ(Cell(0, 15), "上期所");
  EXPECT_EQ(Cell(1, 2), "卖");
  EXPECT_EQ(Color(1, 2), kGreen);
  EXPECT_EQ(Cell(1, 12), "套利");
  EXPECT_EQ(Cell(2, 0), "rb2001");
  // -12.25 is shown with one decimal as -12.2, and a negative profit is green.
  EXPECT_EQ(Cell(2, 10), "-12.2");
  EXPECT_EQ(Color(2, 10), kGreen);
  EXPECT_EQ(Cell(2, 12), "套保");
  // Nothing frozen for strike, so column 8 shows 0.
  EXPECT_EQ(Cell(2, 8), "0");
}

// One position, the held trades behind it, and the column 13 average the summary must show.
struct AverageCase {
  const char* name;
  int counter;
  PositionFields fields;
  std::vector<DetailFields> details;
  const char* average;
};

class PositionAverageTest : public PositionPageTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(PositionAverageTest, AveragePriceByClass) {
  const AverageCase& c = GetParam();
  ChooseAllColumns();
  // zz9999 gets multiplier 0, so the two Unknown cases expect 0.0000 instead of a cost divided by
  // it.
  FillInstruments({{"zz9999", "zz9999", "SHFE", '0', 0, "20191230", ""}});  // unknown multiplier
  if (c.counter != 0) UseCounter(c.counter);
  tradecore::AddPosition(MakePosition(c.fields));
  // Details are added after their position. A '0' detail pairs with a '2' position and a '1'
  // detail with a '3' position, as FuturesShortTakesSellDetail shows.
  for (const DetailFields& detail : c.details) tradecore::AddPositionDetail(MakeDetail(detail));
  ShowPage();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 13), c.average);
}

// Traces. FuturesFromDetail gives (2 × 100 + 1 × 103) / 3 = 101: t1 holds 3 lots, but only today's
// 1 takes its open price. FuturesOnlyTheOtherSideKnown ignores the sell detail's 47000 and uses
// 960000 / 10 / 2 = 48000. FuturesNothingSplitFromCost gives 4000 / 10 / 2 = 200. The option case
// gives (1 × 10 + 2 × 40) / 3 = 30, leaving the sell detail at 99 out. MaFromCost shows 200 from a
// cost of -4000.
const AverageCase kAverages[] = {
    // 2 yesterday at settlement 100, 1 today at 103.
    {"FuturesFromDetail", 0, {"cu1912", '2', 3, 2, 0, 1, 3000},
     {{"t1", "cu1912", '0', 3, 103, 100}, {"t2", "cu1912", '1', 1, 90, 80}}, "101.0000"},
    {"FuturesShortTakesSellDetail", 0, {"cu1912", '3', 1, 1}, {{"t1", "cu1912", '0', 1, 103, 100}, {"t2", "cu1912", '1', 1, 90, 80}},
     "80.0000"},
    // No held trade known (the money bar keeps that list): the position's own cost, 3000 / 10 / 3.
    {"FuturesWithoutDetail", 0, {"cu1912", '2', 3, 2, 0, 1, 3000}, {}, "100.0000"},
    {"FuturesOnlyTheOtherSideKnown", 0, {"cu1912", '2', 2, 0, 0, 2, 960000}, {{"t1", "cu1912", '1', 2, 47000, 0}},
     "48000.0000"},
    // Today's lots at the volume-weighted open price: 1 at 47000 and 1 at 48000.
    {"FuturesTodayVolumeWeighted", 0, {"cu1912", '2', 2, 0, 0, 2, 950000},
     {{"t1", "cu1912", '0', 1, 47000, 46000}, {"t2", "cu1912", '0', 1, 48000, 46000}}, "47500.0000"},
    // 1 yesterday at settlement 100; today 1 at 103 and 3 at 107 (an older trade's open price is
    // not today's): (100 + 103 + 3 × 107) / 5.
    {"FuturesYesterdayAndTodayWeighted", 0, {"cu1912", '2', 5, 1, 0, 4, 5240},
     {{"t0", "cu1912", '0', 1, 90, 100, "20191213"}, {"t1", "cu1912", '0', 1, 103, 100}, {"t2", "cu1912", '0', 3, 107, 100}},
     "104.8000"},
    {"FuturesNothingSplitFromCost", 0, {"cu1912", '2', 2, 2, 2, 0, 4000}, {}, "200.0000"},
    {"UnknownMultiplierShowsZero", 0, {"zz9999", '2', 2, 2, 2, 0, 4000}, {}, "0.0000"},
    {"OptionClassFromBuyOpenPrice", 0, {"CF105P15000", '2', 3, 0, 0, 3, 0, 0, 0, '1', "CZCE"},
     {{"t1", "CF105P15000", '0', 1, 10, 0}, {"t2", "CF105P15000", '0', 2, 40, 0}, {"t3", "CF105P15000", '1', 5, 99, 0}},
     "30.0000"},
    // Yesterday's and today's lots summed without overflow: (100 + 100) / 2 per lot.
    {"SplitsAtTheLargestVolume", 0, {"cu1912", '2', std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0,
                                     std::numeric_limits<int>::max()},
     {{"t1", "cu1912", '0', 1, 100, 100}}, "100.0000"},
    {"MaFromCost", kCounterJz, {"cu1912", '2', 2, 0, 0, 0, -4000}, {}, "200.0000"},
    {"MaUnknownMultiplierShowsZero", kCounterJz, {"zz9999", '2', 2, 0, 0, 0, 4000}, {}, "0.0000"},
};

INSTANTIATE_TEST_SUITE_P(Classes, PositionAverageTest, ::testing::ValuesIn(kAverages),
                         [](const auto& info) { return std::string(info.param.name); });

// The option rows' second pass: moneyness with the expiry mark, open profit and Greeks.
TEST_F(PositionFillTest, OptionRowsShowMoneynessExpiryAndGreeks) {
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  // Against the call's 3.0 strike, 3.2 lies above, 2.8 below and 3.0 equal, and each gives its own
  // moneyness text. The put at 2.8 shows the text the call shows at 3.2.
  const struct {
    const char* instrument;
    const char* symbol;
    const char* underlying;
    double underlyingPrice;
    const char* shown;
  } cases[] = {
      // Expires today (2019-12-16): the mark is 11 blanks and 到.
      {"m2001-C-3.0", "m;m2001-C-3.0", "m2001", 3.2, "实           到"},
      {"m2001-C-3.0", "m;m2001-C-3.0", "m2001", 2.8, "虚           到"},
      {"m2001-C-3.0", "m;m2001-C-3.0", "m2001", 3.0, "平           到"},
      {"m2001-P-3.0", "m;m2001-P-3.0", "m2001", 2.8, "实"},
      // A put whose product holds a 'C' is a put.
      {"CF105P15000", "4;CF105P15000", "CF105", 14000, "实"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.instrument) + " at " + std::to_string(c.underlyingPrice));
    // Each case resets TradeCore, the instruments and the backend, so one case's underlying and
    // quote cannot leak into the next. The session day set here is the day the expiry mark is
    // measured against.
    tradecore::Reset();
    tradecore::SetSession("9999", "8001", "", "20191216");
    FillInstruments();
    backend.Reset();
    backend.SetSysPath(".");
    // Ties the option symbol to m2001 on market 9. The last price set next on m2001 is what the
    // moneyness is judged by.
    backend.SetUnderlying('m', c.symbol, 9, c.underlying);
    backend.SetQuoteValue(9, c.underlying, quote_items::kLastPrice, c.underlyingPrice);
    tradecore::AddPosition(MakePosition({c.instrument, '3', 3, 0, 0, 3, 0, 0, 0, '1', "DCE"}));
    ShowPage();
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 1), c.shown);
    // Closing lets the next iteration's ShowPage build a fresh page on the reset data.
    ClosePage();
  }
}

TEST_F(PositionFillTest, GreeksAreVolumeTimesItemAndOpenProfitUsesTheFirstDetail) {
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  // The quote items are set before ShowPage, so the first build already reads them.
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kLastPrice, 0.25);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kDelta, 0.5);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kGamma, -0.125);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kRho, 2);
  tradecore::AddPosition(MakePosition({"m2001-C-3.0", '3', 3, 0, 0, 3, 0, 0, 0, '1', "DCE"}));
  tradecore::AddPositionDetail(MakeDetail({"t1", "m2001-C-3.0", '1', 3, 0.3, 0, "20191216", "DCE"}));
  tradecore::AddPositionDetail(MakeDetail({"t2", "m2001-C-3.0", '1', 1, 9.9, 0, "20191216", "DCE"}));
  ShowPage();
  ASSERT_EQ(Rows(), 1);
  // Short 3 at 0.3 (the first sell detail), last 0.25, ×10: (0.3 - 0.25) × 10 × 3; the average
  // weighs both details.
  EXPECT_EQ(Cell(0, 9), "1.50");
  // A positive open profit is red, even on a short row.
  EXPECT_EQ(Color(0, 9), kRed);
  // Column 13 is (3 × 0.3 + 1 × 9.9) / 4 = 2.7. Columns 16 to 20 are the volume times each item,
  // unsigned by the short direction: 3 × 0.5 = 1.5, 3 × -0.125 = -0.375, and 3 × 2 = 6 in column
  // 20. Items left unset stay 0.
  EXPECT_EQ(Row(0), (std::vector<std::string>{"m2001-C-3.0", "", "卖", "3", "0", "3", "3", "0", "0", "1.50", "0.0",
                                              "0.00", "投机", "2.7000", "8001", "大商所", "1.500000", "-0.375000",
                                              "0.000000", "0.000000", "6.000000"}));
}

TEST_F(PositionFillTest, FuturesExpiringTodayCarryTheMarkAndOthersNone) {
  tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1}));
  tradecore::AddPosition(MakePosition({"rb2001", '2', 1, 1}));
  ShowPage();
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 1), "");
  // Only rb2001's row carries the mark. A futures row has no moneyness text and pads with 14
  // blanks, while option rows put 11 blanks between their moneyness text and the mark.
  EXPECT_EQ(Cell(1, 1), "              到");
}

TEST_F(PositionFillTest, DetailRowsNewestFirst) {
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '0', 2, 47000, 46800, "20191213"}));
  tradecore::AddPositionDetail(MakeDetail({"t2", "rb2001", '1', 1, 3600, 3580, "20191216"}));
  // Volume 0: this detail is left out, so four details give three rows.
  tradecore::AddPositionDetail(MakeDetail({"t3", "cu1912", '1', 0, 1, 1}));  // closed
  tradecore::AddPositionDetail(MakeDetail({"t4", "m2001-C-3.0", '0', 3, 0.3, 0.2, "20191216", "DCE"}));
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  // Rows come in reverse of addition: t4, t2, t1. t4 and t2 share an open day, so the order is not
  // by date alone.
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"t4", "m2001-C-3.0", "买", "3", "0.30", "0.00", "今仓", "投机", "0.00",
                                              "0.0", "大商所", "20191216", "0.30", "8001"}));
  EXPECT_EQ(Row(1), (std::vector<std::string>{"t2", "rb2001", "卖", "1", "3600.00", "0.00", "今仓", "投机", "0.00",
                                              "0.00", "上期所", "20191216", "3580.00", "8001"}));
  EXPECT_EQ(Cell(2, 0), "t1");
  // t1 opened on an earlier day, so its column 6 text differs from the two today rows.
  EXPECT_EQ(Cell(2, 6), "昨仓");
  // Direction '0' details are red and '1' details green, matching the summary's buy and sell
  // colours.
  EXPECT_EQ(Color(2, 2), kRed);
  EXPECT_EQ(Color(1, 2), kGreen);
}

// On the ma option counter two strikes of one month differ only in their last digits: the summary
// and the details each draw both codes whole, their column widened to them.
TEST_F(PositionFillTest, TwoStrikesOfOneMonthShowWholeOnTheMaOptionCounter) {
  // A set, so the compare at the end of each pass does not depend on row order.
  const std::set<std::string> codes = {"510050C2601M02900", "510050C2601M03000"};
  FillInstruments({{"510050C2601M02900", "510050C2601M02900", "SSE", '1', 10000, "20260128", "2.9"},
                   {"510050C2601M03000", "510050C2601M03000", "SSE", '1', 10000, "20260128", "3.0"}});
  UseCounter(kCounterJz);
  for (const std::string& code : codes) {
    tradecore::AddPosition(MakePosition({code.c_str(), '2', 1, 0, 0, 1, 0, 0, 0, '1', "SSE"}));
    // code + 12 makes each trade ID the code's last five characters, "02900" or "03000", which
    // differ per code.
    tradecore::AddPositionDetail(MakeDetail({code.c_str() + 12, code.c_str(), '0', 1, 0.1, 0, "20191216", "SSE"}));
  }
  ShowPage();
  // The summary shows the code in column 0 and the detail list in column 1. Each radio press
  // rebuilds the list, and the same width check then runs on it.
  for (const auto& [radio, column] : {std::pair{kSummaryRadio, 0}, std::pair{kDetailRadio, 1}}) {
    Press(radio);
    ASSERT_EQ(Rows(), 2);
    std::set<std::string> shown;
    for (int row = 0; row < Rows(); ++row) {
      const CString code = Cell(row, column);
      shown.insert(code.GetString());
      // The drawn width must reach the text's full width, less a 3-pixel allowance. A narrower
      // column would clip the last digits, the only part that tells the two codes apart.
      EXPECT_GE(testing_support::DrawnCellTextWidth(List(), row, column),
                testing_support::TextWidthInListFont(List(), code) - 3)
          << code << " cut at a column " << List().GetColumnWidth(column) << " pixels wide";
    }
    EXPECT_EQ(shown, codes) << "column " << column;
  }
}

TEST_F(PositionFillTest, CombinationRowsOnCtpAndMa) {
  tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1}));
  // The eighth value, 55, shows as the margin in column 11. The profit and average columns stay
  // blank on a combination row.
  tradecore::AddPosition(MakePosition({"cu1912&rb2001", '2', 2, 2, 0, 0, 100, 55, 9}));
  CPositionInfoDlg::SetLastListKind(PLK_COMBINATION);
  ShowPage();
  // In the combination list on the CTP counter only the '&' position appears.
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"cu1912&rb2001", "", "买", "2", "2", "0", "2", "0", "0", "", "", "55.00",
                                              "投机", "", "8001", "上期所", "", "", "", "", ""}));
  ClosePage();
  UseCounter(kCounterJz);
  ShowPage();
  // On the ma counter the same two positions give two rows in the combination list.
  EXPECT_EQ(Rows(), 2);
}

}  // namespace
}  // namespace position_tests

namespace position_tests {
namespace {

// What the summary shows with a futures row and an in-the-money call that expires today, drawn.
TEST_F(PositionFillTest, SummaryPictureWithAFutureAndACallExpiringToday) {
  // The underlying at 3.2 puts the 3.0 call in the money. The option's own last price and Greeks
  // come from market 'm'.
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  backend.SetUnderlying('m', "m;m2001-C-3.0", 9, "m2001");
  backend.SetQuoteValue(9, "m2001", quote_items::kLastPrice, 3.2);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kLastPrice, 0.25);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kDelta, 0.62);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kGamma, 0.8);
  tradecore::AddPosition(MakePosition({"cu1912", '2', 2, 1, 0, 1, 470000, 23500, 1200}));
  tradecore::AddPosition(MakePosition({"m2001-C-3.0", '2', 3, 0, 0, 3, 0, 0, 0, '1', "DCE"}));
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '0', 1, 47010, 46900, "20191216"}));
  tradecore::AddPositionDetail(MakeDetail({"t2", "m2001-C-3.0", '0', 3, 0.2, 0, "20191216", "DCE"}));
  // The explicit size fixes the window for the saved picture. Column 16 is 3 × 0.62 = 1.86.
  ShowPage(1300, 220);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(1, 1), "实           到");
  EXPECT_EQ(Cell(1, 16), "1.860000");
  EXPECT_EQ(Cell(0, 1), "");
  // A non-empty result means the page's picture was written under the given name.
  EXPECT_FALSE(testing_support::SaveWindowPicture(Page(), "positions-summary").empty());
}

}  // namespace
}  // namespace position_tests
