// The page between rebuilds: the trade throttle on the manual clock, profit from quote pushes,
// the used-margin notice, selection and double-click, snapshots and the exercise button.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <thread>

#include "PositionPageFixture.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeDesk/OrderMessages.h"

namespace position_tests {
namespace {

using namespace positions_ids;

// Fixture for the page between rebuilds. It chooses all columns and drives time and quotes by
// hand.
class PositionLiveTest : public PositionPageTest {
 protected:
  void SetUp() override {
    PositionPageTest::SetUp();
    ChooseAllColumns();
  }
  // Pumping after the push lets the page's UI-thread handling run before the test reads cells. The
  // cross-thread test shows that cells change only then. recovery marks the push as a snapshot,
  // which the double-click tests use.
  void Publish(const CMemoryInfo& info, bool recovery = false) {
    tradecore::PublishQuote(info, recovery);
    testing_support::PumpUntilIdle();
  }
  // Timers run on the manual clock, so time passes only here. Pumping afterwards lets a due
  // timer's rebuild finish before the next check.
  void Advance(int milliseconds) {
    clock_.Advance(milliseconds);
    testing_support::PumpUntilIdle();
  }
  COLORREF Color(int row, int column) { return List().GetCellTextColor(row, column); }
  // No wait is left running: a trade now shows what TradeCore added exactly 2.5 s later (the
  // quiet time, then the re-arm time once), and not before.
  void ExpectATradeStartsANewWait(const char* tradeID) {
    const int shown = Rows();
    tradecore::AddPositionDetail(MakeDetail({tradeID, "cu1912", '0', 1, 47000}));
    Page().OnTradeRtn(nullptr);
    Advance(1500);
    Advance(999);
    EXPECT_EQ(Rows(), shown) << "a wait was still running";
    Advance(1);
    EXPECT_EQ(Rows(), shown + 1);
  }
  // Each call the page made into the price bridge, one text line per call, in order.
  std::vector<std::string> BridgeCalls() { return pricebridge::Journal(); }
};

TEST_F(PositionLiveTest, OneTradeRebuildsTheDetailListAfterMoreThanTheQuietTime) {
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  ASSERT_EQ(Rows(), 0);
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '0', 1, 47000}));
  Page().OnTradeRtn(nullptr);
  Advance(1500);  // exactly the quiet time: the timer is armed again for 1000 ms
  EXPECT_EQ(Rows(), 0);
  Advance(999);
  EXPECT_EQ(Rows(), 0) << "still waiting";
  Advance(1);
  EXPECT_EQ(Rows(), 1);
  ExpectATradeStartsANewWait("t2");
}

TEST_F(PositionLiveTest, TradesEveryHalfSecondRebuildAtTheCapAndTheNextTradeStartsAgain) {
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  int elapsed = 0;
  int rebuiltAt = -1;
  int trade = 0;
  // A trade every 500 ms means the page is never quiet for 1500 ms. The 7000 ms bound makes a
  // missing cap fail instead of looping forever.
  while (elapsed < 7000 && rebuiltAt < 0) {
    if (elapsed % 500 == 0) {
      tradecore::AddPositionDetail(MakeDetail({("t" + std::to_string(++trade)).c_str(), "cu1912", '0', 1, 47000}));
      Page().OnTradeRtn(nullptr);
    }
    Advance(100);
    elapsed += 100;
    if (Rows() > 0) rebuiltAt = elapsed;
  }
  // The rows first appear at 5500 ms, after trades at 0, 500, …, 5000, eleven in all.
  EXPECT_EQ(rebuiltAt, 5500);
  ExpectATradeStartsANewWait("next");
}

TEST_F(PositionLiveTest, ARebuildInBetweenLeavesThePendingTimerRunning) {
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  // This trade return comes before any detail exists. The list can grow only through the later
  // rebuilds.
  Page().OnTradeRtn(nullptr);
  Advance(500);
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '0', 1, 47000}));
  // OnPositionFinished rebuilds at once and shows t1, but leaves the timer armed at 0 ms running.
  Page().OnPositionFinished();
  EXPECT_EQ(Rows(), 1);
  tradecore::AddPositionDetail(MakeDetail({"t2", "cu1912", '0', 1, 47000}));
  Advance(1000);  // 1.5 s after the trade: armed again
  EXPECT_EQ(Rows(), 1) << "the wait goes on after the rebuild in between";
  Advance(1000);
  EXPECT_EQ(Rows(), 2);
  ExpectATradeStartsANewWait("t3");
}

TEST_F(PositionLiveTest, ATradeInTheSummaryArmsNothing) {
  ShowPage();
  tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1}));
  Page().OnTradeRtn(nullptr);
  // In the summary a trade return arms no timer: 10 s on the clock still shows nothing until the
  // positions are finished.
  Advance(10000);
  EXPECT_EQ(Rows(), 0);
  Page().OnPositionFinished();
  EXPECT_EQ(Rows(), 1);
}

// One long or short detail, the quote items pushed for it, and the expected open-profit text,
// colour and held-profit text.
struct ProfitCase {
  const char* name;
  char direction;
  const char* openDate;
  std::vector<std::pair<WORD, double>> quote;
  const char* open;
  // A colour of 0 is the black expected for a zero profit.
  COLORREF openColor;
  const char* held;
};

class PositionProfitTest : public PositionLiveTest, public ::testing::WithParamInterface<ProfitCase> {};

TEST_P(PositionProfitTest, DetailProfitFromAQuote) {
  const ProfitCase& c = GetParam();
  // Two lots opened at 100, with 99 as the earlier-day reference price, and 10 per price point on
  // cu1912.
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", c.direction, 2, 100, 99, c.openDate}));
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  Publish(QuotePush(9, "cu1912", c.quote));
  EXPECT_EQ(Cell(0, 8), c.open);
  EXPECT_EQ(Color(0, 8), c.openColor);
  EXPECT_EQ(Cell(0, 9), c.held);
}

// Traces. ShortGains is (100 - 98) × 2 × 10 = 40. EarlierDayAgainstSettlement has an open profit
// of -40 but a held profit of (98 - 99) × 20 = -20. When the last price is 0 or the double
// maximum, the pre-settlement 101 gives (101 - 100) × 20 = 20. With neither price both columns
// stay 0.
const ProfitCase kProfits[] = {
    {"ShortGains", '1', "20191216", {{quote_items::kLastPrice, 98}}, "40.00", kRed, "40.00"},
    {"LongLoses", '0', "20191216", {{quote_items::kLastPrice, 98}}, "-40.00", kGreen, "-40.00"},
    {"FlatIsBlack", '0', "20191216", {{quote_items::kLastPrice, 100}}, "0.00", 0, "0.00"},
    {"ShortFlatIsNoLoss", '1', "20191216", {{quote_items::kLastPrice, 100}}, "0.00", 0, "0.00"},
    // Opened earlier: position profit against the pre-settlement price (99).
    {"EarlierDayAgainstSettlement", '0', "20191213", {{quote_items::kLastPrice, 98}}, "-40.00", kGreen, "-20.00"},
    {"PreSettlementWhenNoLast", '0', "20191216", {{quote_items::kLastPrice, 0}, {quote_items::kPreSettlementPrice, 101}},
     "20.00", kRed, "20.00"},
    {"NeitherPriceChangesNothing", '0', "20191216", {{quote_items::kLastPrice, 0}}, "0.00", 0, "0.00"},
    // The feed's empty marker is no last price.
    {"PreSettlementWhenTheLastIsTheEmptyMarker", '0', "20191216",
     {{quote_items::kLastPrice, std::numeric_limits<double>::max()}, {quote_items::kPreSettlementPrice, 101}}, "20.00",
     kRed, "20.00"},
};

INSTANTIATE_TEST_SUITE_P(Quotes, PositionProfitTest, ::testing::ValuesIn(kProfits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionLiveTest, APushFromTheQuoteThreadReachesTheListOnlyOnTheUiThread) {
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '1', 2, 100, 99}));
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  // The push is published on another thread without pumping. join makes it finish before the
  // check, so an unchanged cell shows the write waits for the UI thread.
  std::thread quoteSide([] { tradecore::PublishQuote(QuotePush(9, "cu1912", {{quote_items::kLastPrice, 98}})); });
  quoteSide.join();
  EXPECT_EQ(Cell(0, 8), "0.00") << "the list was written from the quote side's thread";
  testing_support::PumpUntilIdle();
  // After the pump: a short at 100 against 98 gives (100 - 98) × 2 × 10 = 40.
  EXPECT_EQ(Cell(0, 8), "40.00");
}

TEST_F(PositionLiveTest, SummaryProfitAndOptionRowsOnCtp) {
  UseCounter(kCounterCtp);
  tradecore::AddPosition(MakePosition({"cu1912", '3', 2, 2, 0, 0, 0, 0, -300}));
  tradecore::AddPosition(MakePosition({"m2001-C-3.0", '2', 1, 1, 0, 0, 0, 0, 0, '1', "DCE"}));
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '1', 2, 3300, 3250, "20191213"}));
  ShowPage();
  ASSERT_EQ(Rows(), 2);
  // 3250 is t1's reference price, not its open price 3300, because t1 opened on an earlier day.
  ASSERT_EQ(Cell(0, 13), "3250.0000");
  ASSERT_EQ(Color(0, 10), kGreen);
  // Short 2 from 3250, ×10, into the position profit column, coloured by its sign.
  struct Step {
    double price;
    const char* profit;
    COLORREF color;
  };
  // Each step pushes last 0, so the pre-settlement price drives the profit: (3250 - 3200) × 20 =
  // 1000, (3250 - 3260) × 20 = -200, (3250 - 3240) × 20 = 200.
  for (const Step step : {Step{3200, "1000.00", kRed}, Step{3260, "-200.00", kGreen}, Step{3240, "200.00", kRed}}) {
    Publish(QuotePush(9, "cu1912", {{quote_items::kLastPrice, 0}, {quote_items::kPreSettlementPrice, step.price}}));
    EXPECT_EQ(Cell(0, 10), step.profit);
    EXPECT_EQ(Color(0, 10), step.color) << step.profit;
  }
  // The option row's column 9 is kept so the check after the push can compare it unchanged.
  const CString before = Cell(1, 9);
  Publish(QuotePush('m', "m;m2001-C-3.0", {{quote_items::kLastPrice, 0.9}}));
  EXPECT_EQ(Cell(1, 9), before) << "an option row on a CTP counter took a profit";
}

// A position change rebuilds the summary from the positions the page keeps, brought up to date
// with those TradeCore changed: the rows are those a page opened afresh shows, and the handler
// copies no whole list.
TEST_F(PositionLiveTest, APositionChangeShowsWhatAFreshPageShowsWithoutCopyingTheList) {
  UseCounter(kCounterCtp);
  tradecore::AddPosition(MakePosition({"cu1912", '3', 2, 2, 0, 0, 66000, 6000, -300}));
  tradecore::AddPosition(MakePosition({"rb2001", '2', 3, 1, 0, 2, 10500, 900, 40}));
  tradecore::AddPositionDetail(MakeDetail({"t1", "cu1912", '1', 2, 3300, 3250, "20191213"}));
  ShowPage();
  ASSERT_EQ(Rows(), 2);
  // RegisterWindowMessageA returns the same id for the same name within a session, so this is the
  // id the page handles.
  const UINT changed = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
  // snprintf copies the codes truncated to their fields and zero-ended. Direction '0' buys and '1'
  // sells; offset '0' opens and '1' closes.
  auto trade = [](const char* id, char direction, char offset, int volume) {
    CThostFtdcTradeFieldEx done{};
    std::snprintf(done.InstrumentID, sizeof done.InstrumentID, "%s", id);
    std::snprintf(done.ExchangeID, sizeof done.ExchangeID, "%s", "SHFE");
    done.Direction = direction;
    done.OffsetFlag = offset;
    done.Volume = volume;
    return done;
  };
  // Opens a long cu1912, closes all of rb2001, then opens it again short.
  for (const CThostFtdcTradeFieldEx& step :
       {trade("cu1912", '0', '0', 1), trade("rb2001", '1', '1', 3), trade("rb2001", '1', '0', 2)}) {
    // TradeCore applies each trade to its own positions before the page is told of the change.
    Order_UpdatePositionFieldList_JZ(&step);
    // SendMessage runs the handler before returning, so an unchanged count proves it made no
    // whole-list copy.
    const unsigned long long copies = tradecore::WholeListCopies();
    Page().SendMessage(changed, 0, 0);
    EXPECT_EQ(tradecore::WholeListCopies(), copies) << step.InstrumentID << ": the position list was copied";
    std::vector<std::vector<std::string>> shown;
    for (int row = 0; row < Rows(); ++row) shown.push_back(Row(row));
    // A page opened afresh gives the reference rows that the rebuilt ones were recorded against.
    ClosePage();
    ShowPage();
    ASSERT_EQ(Rows(), static_cast<int>(shown.size())) << step.InstrumentID;
    for (int row = 0; row < Rows(); ++row) EXPECT_EQ(Row(row), shown[static_cast<std::size_t>(row)]) << row;
  }
  // The long cu1912 opened next to the short one, and the rb2001 reopened short after the long was
  // closed.
  EXPECT_EQ(Rows(), 3) << "cu1912 both sides and the short rb2001";
}

// In the detail list too an option on a CTP counter takes its open profit from a quote, but no
// position profit.
TEST_F(PositionLiveTest, OptionDetailOnCtpTakesOnlyItsOpenProfit) {
  UseCounter(kCounterCtp);
  tradecore::AddPositionDetail(MakeDetail({"t1", "m2001-C-3.0", '0', 2, 0.5, 0.4, "20191213", "DCE"}));
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);
  ShowPage();
  ASSERT_EQ(Rows(), 1);
  const CString held = Cell(0, 9);
  Publish(QuotePush('m', "m;m2001-C-3.0", {{quote_items::kLastPrice, 0.9}}));
  // Long 2 from 0.5 at 0.9, ×10.
  EXPECT_EQ(Cell(0, 8), "8.00");
  // The held profit stays as built; only the open profit follows the quote on a CTP counter.
  EXPECT_EQ(Cell(0, 9), held);
}

TEST_F(PositionLiveTest, OptionQuotesUpdateMarkerMoneynessAndGreeksInTheSummary) {
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  tradecore::AddPosition(MakePosition({"m2001-C-3.0", '3', 3, 3, 0, 0, 0, 0, 0, '1', "DCE"}));
  tradecore::AddPosition(MakePosition({"rb2001", '2', 1, 1}));
  ShowPage();
  ASSERT_EQ(Rows(), 2);
  // The underlying link and delta are set after the first build; the option push then recomputes
  // from them. 3.2 above the 3.0 strike gives the in-the-money text and mark, delta is 3 × 0.5,
  // and gamma, unset, stays 0.
  backend.SetUnderlying('m', "m;m2001-C-3.0", 9, "m2001");
  backend.SetQuoteValue(9, "m2001", quote_items::kLastPrice, 3.2);
  backend.SetQuoteValue('m', "m;m2001-C-3.0", quote_items::kDelta, 0.5);
  Publish(QuotePush('m', "m;m2001-C-3.0", {{quote_items::kLastPrice, 0.3}}));
  EXPECT_EQ(Cell(0, 1), "实           到");
  EXPECT_EQ(Cell(0, 16), "1.500000");
  EXPECT_EQ(Cell(0, 17), "0.000000");
  // A futures push updates rb2001's row too, bringing its expiry mark.
  Publish(QuotePush(9, "rb2001", {{quote_items::kLastPrice, 3600}}));
  EXPECT_EQ(Cell(1, 1), "              到");
}

TEST_F(PositionLiveTest, UsedMarginComesFromTheFirstRecordOfASide) {
  tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1, 0, 0, 0, 100}));
  tradecore::AddPosition(MakePosition({"cu1912", '3', 1, 1, 0, 0, 0, 300}));
  ShowPage();
  // These later records, with margins 200 and 400, come after the page is built. The expected 100
  // and 300 are the margins of each side's first record.
  tradecore::AddPosition(MakePosition({"cu1912", '2', 1, 1, 0, 0, 0, 200}));
  tradecore::AddPosition(MakePosition({"cu1912", '3', 1, 1, 0, 0, 0, 400}));
  ASSERT_EQ(Rows(), 2);
  // The cell is overwritten so the check proves the handler rewrote it.
  List().SetItemText(0, 11, "x");
  const unsigned long long copies = tradecore::WholeListCopies();
  Page().SendMessage(RegisterWindowMessageA(order_messages::kMsgUseMarginChange), 0, 0);
  EXPECT_EQ(Cell(0, 11), "100.00");
  EXPECT_EQ(Cell(1, 11), "300.00");
  EXPECT_EQ(tradecore::WholeListCopies(), copies) << "the margins are read where TradeCore keeps them";
}

TEST_F(PositionLiveTest, ASelectedRowBecomesTheViewsSymbol) {
  tradecore::AddPosition(MakePosition({"m2001-C-3.0", '2', 1, 1, 0, 0, 0, 0, 0, '1', "DCE"}));
  tradecore::AddPosition(MakePosition({"rb2001", '2', 1, 1}));
  ShowPage();
  ASSERT_TRUE(testing_support::ClickListCell(List(), 1, 0));
  testing_support::PumpUntilIdle();
  EXPECT_EQ(View().GetCurrentSymbol().m_strSymbol, "rb2001");
  // A futures row selects its bare code on market 9. An option row selects the "m;"-prefixed
  // symbol on market 'm'.
  EXPECT_EQ(View().GetCurrentSymbol().m_cMarket, 9);
  ASSERT_TRUE(testing_support::ClickListCell(List(), 0, 0));
  testing_support::PumpUntilIdle();
  EXPECT_EQ(View().GetCurrentSymbol().m_strSymbol, "m;m2001-C-3.0");
  EXPECT_EQ(View().GetCurrentSymbol().m_cMarket, 'm');
}

// A position, the list it is double-clicked in, the close share, and the single bridge line
// expected.
struct DoubleClickCase {
  const char* name;
  int kind;
  PositionFields fields;
  // Mode 1 with closePercent 0.5 halves the closeable volume, truncated: 3 gives 1 and 1 gives 0,
  // which sends nothing.
  int closePercentMode;
  float closePercent;
  const char* bridgeLine;  // "" when nothing goes to the bridge
  int counter = 0;         // 0: the CTP counter without a trader object
  long long optAvail = 0;  // the ma counters' closeable volume
  int strikeFrozen = 0;
};

class PositionDoubleClickTest : public PositionLiveTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(PositionDoubleClickTest, ADoubleClickPreparesTheClose) {
  const DoubleClickCase& c = GetParam();
  Order_iSetClosePercent(c.closePercentMode);
  // closePercent is a float. 2147483647 has no exact float form and rounds to 2147483648, yet
  // AllOfTheLargestPosition expects 2147483647 to be sent.
  Order_fSetClosePercent(c.closePercent);
  if (c.counter != 0) UseCounter(c.counter);
  CThostFtdcInvestorPositionFieldEx position = MakePosition(c.fields);
  position.llOptAvl = c.optAvail;
  position.StrikeFrozen = c.strikeFrozen;
  tradecore::AddPosition(position);
  // A detail for the same instrument gives the detail list a row, whose double click must send
  // nothing.
  tradecore::AddPositionDetail(MakeDetail({"t1", c.fields.instrument, '0', 1, 1}));
  CPositionInfoDlg::SetLastListKind(c.kind);
  ShowPage();
  ASSERT_EQ(Rows(), 1);
  // The last argument makes the click a double click.
  ASSERT_TRUE(testing_support::ClickListCell(List(), 0, 0, true));
  testing_support::PumpUntilIdle();
  std::vector<std::string> expected;
  // An empty bridgeLine expects no call at all.
  if (c.bridgeLine[0] != '\0') expected.push_back(c.bridgeLine);
  EXPECT_EQ(BridgeCalls(), expected);
}

// Traces. Long rows send item 101 and short rows 102, and hedge repeats the flag's digit.
// MaCloseable gives 3 available less 1 strike-frozen = 2, while MaNothingCloseable gives 1 - 4,
// below zero, so nothing is sent. A strike-frozen of -5 still closes 10, and 5,000,000,000
// available still closes 3. The combination sends its second leg on market 109, the character code
// of 'm'.
const DoubleClickCase kDoubleClicks[] = {
    {"LongSpeculation", PLK_SUMMARY, {"cu1912", '2', 3, 3}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=3 offset=1 hedge=1"},
    {"ShortHedge", PLK_SUMMARY, {"cu1912", '3', 2, 2, 0, 0, 0, 0, 0, '3'}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=102 volume=2 offset=1 hedge=3"},
    {"Arbitrage", PLK_SUMMARY, {"cu1912", '2', 2, 2, 0, 0, 0, 0, 0, '2'}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=2 offset=1 hedge=2"},
    {"HalfOfThreeIsOne", PLK_SUMMARY, {"cu1912", '2', 3, 3}, 1, 0.5f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=1 offset=1 hedge=1"},
    {"CombinationTakesTheSecondLeg", PLK_COMBINATION, {"cu1912&m2001-C-3.0", '3', 1, 1}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 109:m;m2001-C-3.0 item=102 volume=1 offset=1 hedge=1"},
    {"DetailListDoesNothing", PLK_DETAIL, {"cu1912", '2', 3, 3}, 0, 1.0f, ""},
    // Nothing that can be closed: nothing goes to the bridge, never a negative volume.
    {"MaNothingCloseable", PLK_SUMMARY, {"cu1912", 'L', 3}, 0, 1.0f, "", kCounterJz, 1, 4},
    {"MaCloseable", PLK_SUMMARY, {"cu1912", 'L', 3}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=2 offset=1 hedge=1", kCounterJz, 3, 1},
    {"HalfOfOneIsNothing", PLK_SUMMARY, {"cu1912", '2', 1, 1}, 1, 0.5f, ""},
    // Volumes no counter should answer: the close is never of more than is held.
    {"NegativeFrozenClosesNoMoreThanHeld", PLK_SUMMARY, {"cu1912", '2', 10, 10}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=10 offset=1 hedge=1", 0, 0, -5},
    {"MaAvailableBeyondWhatIsHeld", PLK_SUMMARY, {"cu1912", 'L', 3}, 0, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=3 offset=1 hedge=1", kCounterJz, 5'000'000'000LL},
    {"AllOfTheLargestPosition", PLK_SUMMARY, {"cu1912", '2', 2147483647, 2147483647}, 1, 1.0f,
     "OrderQB_QuotePrice_OnLButtonDown 9:cu1912 item=101 volume=2147483647 offset=1 hedge=1"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PositionDoubleClickTest, ::testing::ValuesIn(kDoubleClicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionLiveTest, ASnapshotResendsOnlyWhatADoubleClickPrepared) {
  tradecore::AddPosition(MakePosition({"cu1912", '2', 3, 3}));
  tradecore::AddPosition(MakePosition({"rb2001", '2', 1, 1}));
  ShowPage();
  // A single click only selects, so the snapshot that follows must send nothing.
  ASSERT_TRUE(testing_support::ClickListCell(List(), 0, 0));
  testing_support::PumpUntilIdle();
  Publish(QuotePush(9, "cu1912", {{quote_items::kLastPrice, 47000}}), true);
  EXPECT_TRUE(BridgeCalls().empty()) << "a mere selection sent an order";
  ASSERT_TRUE(testing_support::ClickListCell(List(), 0, 0, true));
  testing_support::PumpUntilIdle();
  // After the double click has journalled its price line, the next snapshot adds the order with
  // the 3 lots it prepared, making 2 calls.
  Publish(QuotePush(9, "cu1912", {{quote_items::kLastPrice, 47010}}), true);
  ASSERT_EQ(BridgeCalls().size(), 2u);
  EXPECT_EQ(BridgeCalls()[1], "OrderQB_vClickSendOrder 9:cu1912 item=101 volume=3 kind=1 order=1 fill");
  // Selecting another row: its snapshot re-sends nothing.
  ASSERT_TRUE(testing_support::ClickListCell(List(), 1, 0));
  testing_support::PumpUntilIdle();
  Publish(QuotePush(9, "rb2001", {{quote_items::kLastPrice, 3600}}), true);
  EXPECT_EQ(BridgeCalls().size(), 2u);
}

// The static frame as the main application has it: it notes the exercise message.
class ExerciseFrame : public CFrameWnd {
 public:
  // Counts the exercise messages that reach this frame.
  int exercises = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The same name always gives the same registered id, so each message can be compared against
    // it. The message is still passed on for normal frame handling.
    if (message == RegisterWindowMessageA(order_messages::kMsgAmericaOptionExec)) ++exercises;
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(PositionLiveTest, TheExerciseButtonPostsToTheStaticFrame) {
  ShowPage();
  Press(kExerciseButton);  // no static frame: nothing
  auto* frame = new ExerciseFrame;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "static", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, nullptr, 0, nullptr));
  // The frame is registered as the static frame that the exercise button targets.
  CSyncInfo::GetSettingCFG().SetStaticFrameWnd(frame);
  Press(kExerciseButton);
  EXPECT_EQ(frame->exercises, 1);
  // Cleared before the window is destroyed, so the setting does not keep pointing at a frame that
  // deletes itself.
  CSyncInfo::GetSettingCFG().SetStaticFrameWnd(nullptr);
  frame->DestroyWindow();
}

}  // namespace
}  // namespace position_tests
