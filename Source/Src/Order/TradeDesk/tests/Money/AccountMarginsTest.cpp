// Used margin under the larger-side rule, the own-rate margin, combination legs of short
// positions, and the margins of today's details.
#include <algorithm>
#include <random>
#include <utility>

#include "AccountFixture.h"
#include "TradeCore/AccountBarQueries.h"

using tradedesk::money::GetExeOptionFrzMarginAndCommission;
using tradedesk::money::GetUseMarginFromPosition_CTP;
using tradedesk::money::GetUseMargin_CTP;
using tradedesk::money::WalkUseMargin_CTP;

namespace account_test {
namespace {

using Arguments = std::vector<std::string>;

// Fixture with two cu futures and T/TF carrying '1' in the last field, rb2001 carrying '0', and an
// option with its quote symbol.
class AccountMarginsTest : public AccountCoreTest {
 protected:
  void SetUp() override {
    AccountCoreTest::SetUp();
    // The rows below show the '1' products taking only their larger side, while rb2001 with '0'
    // counts both sides.
    SetInstruments({{"cu1912", "cu", '0', 5, "SHFE", '1'},
                    {"cu2001", "cu", '0', 5, "SHFE", '1'},
                    {"T2003", "T", '0', 10000, "CFFEX", '1'},
                    {"TF2003", "TF", '0', 10000, "CFFEX", '1'},
                    {"rb2001", "rb", '0', 10, "SHFE", '0'},
                    {"m2001-C-2800", "m_o", '1', 10, "DCE", '0', "m2001;C2800"}});
  }
};

TEST_F(AccountMarginsTest, UsedMarginTakesTheLargerSideOfAProduct) {
  struct Row {
    const char* name;
    std::vector<CThostFtdcInvestorPositionFieldEx> positions;
    double used;
  };
  // "larger side": 3000 + 2000 = 5000 beats 4000. "TF counts as T": 8000, not 6000 + 8000. The
  // last row adds 700 + 100 + 90 + 50 = 940, and the zero-volume 1000 is left out.
  const std::vector<Row> rows = {
      {"larger side", {Position("cu1912", '2', 1, 3000), Position("cu2001", '2', 1, 2000), Position("cu1912", '3', 1, 4000)},
       5000},
      {"short only", {Position("cu1912", '3', 1, 4000)}, 4000},
      {"TF counts as T", {Position("TF2003", '2', 1, 6000), Position("T2003", '3', 1, 8000)}, 8000},
      {"combination and others as they are",
       {Position("SP rb2001&rb2005", '2', 1, 700), Position("rb2001", '2', 1, 100), Position("rb2001", '3', 1, 90),
        Position("m2001-C-2800", '3', 1, 50), Position("rb2001", '2', 0, 1000)},
       940},
  };
  for (const Row& row : rows) {
    tradecore::SetPositionList(row.positions);
    EXPECT_NEAR(GetUseMarginFromPosition_CTP(core.Positions()), row.used, 1e-9) << row.name;
  }
  // The JZ figure is 30 + 20 = 50, so the zero-volume position counts here.
  tradecore::SetPositionList({Position("rb2001", '2', 0, 30), Position("rb2001", '2', 1, 20)});
  EXPECT_NEAR(tradedesk::money::GetUseMargin_JZ(), 50, 1e-9) << "every position, whatever its volume";
}

// The used margin kept from call to call against the walk of the whole list, over random lists,
// the trade updates TradeCore makes to single positions, and instrument records set again with
// another larger-side rule; exercises pending as a fresh reader of the list finds them.
TEST_F(AccountMarginsTest, TheKeptPositionsFollowTheListPositionByPosition) {
  // A fixed seed, so a failing step repeats.
  std::mt19937 random(20191218);
  const std::vector<std::string> ids = {"cu1912", "cu2001", "T2003", "TF2003", "rb2001", "m2001-C-2800",
                                        "SP rb2001&rb2005"};
  auto randomId = [&] { return ids[random() % ids.size()]; };
  // A strike fee of 2 a lot on m_o, so exercising positions give a commission to compare.
  CThostFtdcOptionInstrCommRateFieldEx rate{};
  rate.StrikeRatioByVolume = 2;
  tradecore::SetOptionCommissionRate("m_o", rate);
  // Replaces the list with 1 to 30 random positions; about one in five is marked exercising, with
  // 1 to 3 lots.
  auto replaceList = [&] {
    std::vector<CThostFtdcInvestorPositionFieldEx> positions;
    const int count = 1 + static_cast<int>(random() % 30);
    for (int index = 0; index < count; ++index) {
      auto position = Position(randomId(), random() % 2 == 0 ? '2' : '3', static_cast<int>(random() % 4),
                               static_cast<double>(random() % 10000) * 0.37, static_cast<int>(random() % 3));
      if (random() % 5 == 0) position.StrikeFrozen = 1 + static_cast<int>(random() % 3);
      positions.push_back(position);
    }
    tradecore::SetPositionList(positions);
  };
  replaceList();
  // Follows the last field last given to the cu instruments; action 1 flips it.
  char cuSide = '1';
  for (int step = 0; step < 300; ++step) {
    // Action 0 (about 1 step in 10) replaces the list and action 1 sets the records again with
    // cu's flag flipped. All other steps apply one trade.
    const unsigned action = static_cast<unsigned>(random() % 10);
    if (action == 0) {
      replaceList();
    } else if (action == 1) {
      cuSide = cuSide == '1' ? '0' : '1';
      SetInstruments({{"cu1912", "cu", '0', 5, "SHFE", cuSide},
                      {"cu2001", "cu", '0', 5, "SHFE", cuSide},
                      {"T2003", "T", '0', 10000, "CFFEX", '1'},
                      {"TF2003", "TF", '0', 10000, "CFFEX", '1'},
                      {"rb2001", "rb", '0', 10, "SHFE", '0'},
                      {"m2001-C-2800", "m_o", '1', 10, "DCE", '0', "m2001;C2800"}});
    } else {
      const char offset = "0113"[random() % 4];
      const auto trade = Trade(randomId(), random() % 2 == 0 ? '0' : '1', offset, 1 + static_cast<int>(random() % 2),
                               100, "10:00:00", std::to_string(step));
      // Each trade goes through both of TradeCore's position updates, in this order.
      Order_UpdatePositionFieldList_JZ(&trade);
      Order_UpdateYestodayPositionList(&trade);
    }
    // Kept and walked results are compared: the total, the margin outside the product sums, and
    // each product's long and short sums.
    AccountMoneyCore::ProductSums keptLong, keptShort, walkLong, walkShort;
    double keptOther = 0;
    double walkOther = 0;
    const double kept = GetUseMargin_CTP(core.Positions(), keptLong, keptShort, keptOther);
    const double walked = WalkUseMargin_CTP(walkLong, walkShort, walkOther);
    // ASSERT stops at the first step where the two disagree, with its step number.
    ASSERT_NEAR(kept, walked, 1e-6) << "step " << step;
    ASSERT_NEAR(keptOther, walkOther, 1e-6) << "step " << step;
    for (const auto& [kepts, walks] : {std::pair{&keptLong, &walkLong}, std::pair{&keptShort, &walkShort}}) {
      ASSERT_EQ(kepts->size(), walks->size()) << "step " << step;
      for (const auto& [product, amount] : *walks) ASSERT_NEAR((*kepts)[product], amount, 1e-6) << "step " << step;
    }
    // Exercise figures from the kept core must equal those from a core built fresh at this step.
    AccountMoneyCore fresh;
    double keptMargin = 0, keptFee = 0, freshMargin = 0, freshFee = 0;
    GetExeOptionFrzMarginAndCommission(core.Positions(), core.Prices(), keptMargin, keptFee);
    GetExeOptionFrzMarginAndCommission(fresh.Positions(), fresh.Prices(), freshMargin, freshFee);
    ASSERT_EQ(keptFee, freshFee) << "step " << step;
    ASSERT_EQ(keptMargin, freshMargin) << "step " << step;
  }
}

TEST_F(AccountMarginsTest, ShortCombinationsCoverTheirLegsAndMalformedIdsCoverNothing) {
  struct Row {
    const char* combination;
    char side;
    int leg1Left;  // of "l1" short 5
    int leg2Left;  // of "l2" short 5
  };
  // A short "STD l2&l1" of 2 lots takes 2 off each short leg, leaving 3. A long STD covers
  // nothing, while a long "PRT x&l1" covers l1. The malformed ids cover nothing, not even
  // "STD&l1", which names l1.
  for (const Row& row : {Row{"STD l2&l1", '3', 3, 3}, Row{"STD l2&l1", '2', 5, 5}, Row{"PRT x&l1", '2', 3, 5},
                         Row{"&x", '3', 5, 5}, Row{"ab&c", '3', 5, 5}, Row{"STD&", '3', 5, 5},
                         Row{"SP&", '3', 5, 5}, Row{"STD&l1", '3', 5, 5}}) {
    std::vector<CThostFtdcInvestorPositionFieldEx> positions = {
        Position(row.combination, row.side, 2), Position("l1", '3', 5), Position("l2", '3', 5), Position("l1", '2', 5)};
    // The filter changes the positions vector in place.
    tradedesk::money::FilterComPosition(positions);
    EXPECT_EQ(positions[1].Position, row.leg1Left) << row.combination;
    EXPECT_EQ(positions[2].Position, row.leg2Left) << row.combination;
    EXPECT_EQ(positions[3].Position, 5) << row.combination << ": a long leg is never covered";
  }
}

TEST_F(AccountMarginsTest, OwnRateMarginAsksForMissingRatesOnceAndPricesByTheQuoteMarket) {
  SetQuote(9, "cu1912", 129, 48000);
  CThostFtdcInstrumentMarginRateFieldEx rate{};
  rate.LongMarginRatioByMoney = 0.1;
  tradecore::SetFutMarginRate("cu1912", rate);
  // rb2001 appears twice, once at 3000 and once at 0, so its counter figure adds up to 3000.
  tradecore::SetPositionList({Position("cu1912", '2', 2, 40000), Position("rb2001", '3', 1, 3000),
                              Position("rb2001", '3', 1, 0.0)});
  // The journal is cleared, so only this run's rate queries are counted.
  tradecore::ClearCallJournal();
  // cu1912: 2 x (48000 x 5 x 0.1) = 48000 on its own; rb2001 has no rate: its counter figure.
  EXPECT_NEAR(tradedesk::money::GetLUseMargin(core.Prices()), 48000 + 3000, 1e-9);
  const auto calls = tradecore::MarginCalls();
  // cu1912 gets one calculator call, for a single lot at its quote of 48000.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Arguments{"N", "SHFE", "9999", "0001", "", "F", "cu1912", "B", "", "", "1", "48000", "0", "1",
                                 "N", "48000", "0"}));
  double perContract = 0;
  // The stored per-contract figure for the 'B' side is 24000 = 48000 * 5 * 0.1, and the second run
  // reuses it.
  ASSERT_TRUE(Order_FindLUseMargin("cu1912", 'B', perContract));
  EXPECT_NEAR(perContract, 24000, 1e-9);
  const auto journal = tradecore::CallJournal();
  // rb2001 has no rate and is listed twice, yet it is asked for only once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_AddQueryMarginRateInfo"), 1);
  // Next run: the stored per-contract margin, no calculator call.
  tradecore::ClearMarginCalls();
  EXPECT_NEAR(tradedesk::money::GetLUseMargin(core.Prices()), 48000 + 3000, 1e-9);
  EXPECT_TRUE(tradecore::MarginCalls().empty());
}

// The positions are read where TradeCore keeps them: a combination listed after the short leg it
// covers still takes the leg's lots off.
TEST_F(AccountMarginsTest, OwnRateMarginReadsThePositionsInPlaceAndCoveredLegsWhereverListed) {
  SetQuote(9, "cu1912", 129, 48000);
  CThostFtdcInstrumentMarginRateFieldEx rate{};
  rate.LongMarginRatioByMoney = 0.1;
  rate.ShortMarginRatioByMoney = 0.1;
  tradecore::SetFutMarginRate("cu1912", rate);
  struct Row {
    const char* name;
    std::vector<CThostFtdcInvestorPositionFieldEx> positions;
    double margin;
  };
  // cu1912 at 48000 x 5 x 0.1 = 24000 a lot; rb2001 has no rate: its counter figure while held.
  const std::vector<Row> rows = {
      {"leg fully covered by a later combination",
       {Position("cu1912", '3', 3, 1), Position("rb2001", '3', 2, 3000), Position("STD rb2005&rb2001", '3', 2, 700)},
       72000 + 700},
      {"leg partly covered: priced on what is left",
       {Position("STD cu2001&cu1912", '3', 1, 500), Position("cu1912", '3', 3, 1), Position("rb2001", '3', 2, 3000)},
       48000 + 500 + 3000},
      {"a long leg is never covered",
       {Position("cu1912", '2', 2, 1), Position("STD cu2001&cu1912", '3', 2, 500)}, 48000 + 500},
  };
  // Row 1 is 3 * 24000 = 72000 plus 700, with the rb2001 leg fully covered. Row 2 covers one
  // cu1912 lot, leaving 2 * 24000 + 500 + 3000. Row 3's long cu1912 gives 2 * 24000 + 500.
  for (const Row& row : rows) {
    tradecore::SetPositionList(row.positions);
    // Copy counts are taken around the single reading, so any copy of the position list shows up.
    const unsigned long long copies = tradecore::WholeListCopies();
    EXPECT_NEAR(tradedesk::money::GetLUseMargin(core.Prices()), row.margin, 1e-9) << row.name;
    EXPECT_EQ(tradecore::WholeListCopies(), copies) << row.name << ": the position list was copied";
  }
}

TEST_F(AccountMarginsTest, TodaysDetailsWithoutAMarginGetOneFromTheirOwnRate) {
  CThostFtdcInstrumentMarginRateFieldEx rate{};
  tradecore::SetFutMarginRate("cu1912", rate);
  CThostFtdcOptionInstrTradeCostFieldEx optionRate{};
  tradecore::SetOptMarginRate("m2001-C-2800", optionRate);
  // Each detail that gets a call takes this answer as its margin.
  tradecore::SetMarginAnswer(1234.5);
  // Given a margin of 10, so this detail is left alone.
  auto withMargin = Detail("cu1912", '0', "20191217", 1, 48000, 47000, "T3");
  withMargin.Margin = 10;
  // The details are T1 to T6 in this order. Only T1 (today's cu1912, 2 lots, prices 48000 and
  // 47000) and T6 (today's sold option, 3 lots) reach the calculator.
  AddDetails({Detail("cu1912", '0', "20191217", 2, 48000, 47000, "T1"), Detail("rb2001", '1', "20191217", 1, 3500, 0, "T2"),
              withMargin, Detail("cu1912", '0', "20191216", 1, 48000, 47000, "T4"),
              Detail("m2001-C-2800", '0', "20191217", 1, 100, 90, "T5"),
              Detail("m2001-C-2800", '1', "20191217", 3, 100, 90, "T6")});
  // The journal is cleared just before the update, so only its own reads are counted.
  tradecore::ClearCallJournal();
  tradedesk::money::UpdateTodayPositinMargin();
  const auto journal = tradecore::CallJournal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_GetOpenClosePositionDetailFieldList"), 0)
      << "the details are read where TradeCore keeps them";
  const auto calls = tradecore::MarginCalls();
  ASSERT_EQ(calls.size(), 2u) << "older, valued and bought option details are left alone; rb2001 has no rate";
  EXPECT_EQ(calls[0], (Arguments{"N", "SHFE", "9999", "0001", "", "F", "cu1912", "B", "", "", "2", "48000", "0", "1",
                                 "N", "47000", "0"}));
  EXPECT_EQ(calls[1], (Arguments{"N", "SHFE", "9999", "0001", "", "O", "m2001-C-2800", "S", "", "", "3", "100", "0",
                                 "1", "N", "90", "0"}));
  std::vector<OpenClosePositionDetailField> details;
  // The list is read after the journal check, so this read does not count against the update.
  Order_GetOpenClosePositionDetailFieldList(details);
  // details[0] is T1 and details[5] is T6; both take the answer. details[1] is rb2001, which has
  // no rate.
  EXPECT_EQ(details[0].Margin, 1234.5);
  EXPECT_EQ(details[1].Margin, 0.0) << "a detail without a rate took the previous detail's margin";
  EXPECT_EQ(details[5].Margin, 1234.5);
}

}  // namespace
}  // namespace account_test
