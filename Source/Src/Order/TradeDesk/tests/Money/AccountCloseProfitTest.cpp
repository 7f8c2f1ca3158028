// The day's close profit: the worked examples, a missing pre-settlement price, and the queue
// matcher against the walk over random days.
#include <random>

#include "AccountFixture.h"
#include "AccountReference.h"

using tradedesk::money::GetClosePositionProfit_CTP;
using tradedesk::money::GetPremium;

namespace account_test {
namespace {

struct CloseCase {
  const char* name;
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  std::vector<CThostFtdcTradeFieldEx> trades;
  double profit;
};

TEST_F(AccountCoreTest, CloseProfitOfTheWorkedExamples) {
  SetInstruments({{"x1", "x", '0', 10}, {"o1", "o", '1', 10}});
  const std::vector<CloseCase> rows = {
      {"yesterday long 3, sell close 2 then 1",
       {Position("x1", '2', 3, 0, 3)},
       {Trade("x1", '1', '1', 2, 105, "09:00:01", "1"), Trade("x1", '1', '1', 1, 104, "09:00:02", "2")},
       100 + 40},
      {"yesterday 1 and today's open 2",
       {Position("x1", 'L', 1, 0, 1)},
       {Trade("x1", '0', '0', 2, 98, "09:00:00", "1"), Trade("x1", '1', '1', 3, 105, "09:30:00", "2")},
       190},
      {"earliest open first",
       {},
       {Trade("x1", '0', '0', 1, 99, "09:05:00", "1"), Trade("x1", '0', '0', 1, 98, "09:01:00", "2"),
        Trade("x1", '1', '1', 1, 100, "09:10:00", "3")},
       20},
      {"an open after the close is used too",
       {},
       {Trade("x1", '1', '3', 1, 100, "09:10:00", "1"), Trade("x1", '0', '0', 1, 97, "09:20:00", "2")},
       30},
      {"buy close without a short", {Position("x1", '2', 1, 0, 1)}, {Trade("x1", '0', '1', 1, 100, "09:00:00", "1")}, 0},
      {"option close ignored", {Position("o1", '2', 1, 0, 1)}, {Trade("o1", '1', '1', 1, 9, "09:00:00", "1")}, 0},
      {"open alone", {}, {Trade("x1", '0', '0', 1, 100, "09:00:00", "1")}, 0},
      {"direction neither buy nor sell", {}, {Trade("x1", '0', '0', 1, 100, "09:00:00", "1"),
                                              Trade("x1", '9', '1', 1, 90, "09:01:00", "2")}, 0},
  };
  for (const CloseCase& row : rows) {
    AccountMoneyCore fresh;
    fresh.Prices().UpdateSettlementPrice("x1", {{129, 100.0}});
    fresh.Prices().UpdateSettlementPrice("o1", {{129, 1.0}});
    tradecore::SetPositionList(row.positions);
    tradecore::SetTradeList(row.trades);
    EXPECT_NEAR(GetClosePositionProfit_CTP(fresh.Trades(), fresh.Prices()), row.profit, 1e-9) << row.name;
    EXPECT_NEAR(GetClosePositionProfit_CTP(fresh.Trades(), fresh.Prices()), row.profit, 1e-9) << row.name << ", again";
  }
}

// Without a pre-settlement price a close of yesterday's long must not count its whole price as
// profit, nor leave a 0 in the cache that would stand for the instrument.
TEST_F(AccountCoreTest, AClosesMissingPreSettlementIsReadOnceOrAddsNothing) {
  SetInstruments({{"x1", "x", '0', 10}, {"x2", "x", '0', 10, "SSE"}});
  tradecore::SetPositionList({Position("x1", '2', 2, 0, 2), Position("x2", '2', 2, 0, 2)});
  SetQuote(9, "x2", 129, 100);
  tradecore::SetTradeList({Trade("x1", '1', '1', 1, 105, "09:00:00", "1"), Trade("x2", '1', '1', 1, 105, "09:00:01", "2"),
                           Trade("x1", '0', '0', 1, 101, "09:00:02", "3"), Trade("x1", '1', '1', 2, 102, "09:00:03", "4")});
  // x1: 1 unpriced yesterday contract adds 0; the last close takes 1 yesterday (0) and the open at
  // 101 (+10). x2 (an SSE instrument, read on market 9): +50.
  EXPECT_NEAR(GetClosePositionProfit_CTP(core.Trades(), core.Prices()), 60, 1e-9);
  double price = 0;
  EXPECT_FALSE(core.Prices().FindSettlementPrice("x1", price));
  ASSERT_TRUE(core.Prices().FindSettlementPrice("x2", price));
  EXPECT_EQ(price, 100);
}

TEST_F(AccountCoreTest, TheQueueMatcherAgreesWithTheWalkOnRandomDays) {
  std::vector<Instrument> instruments;
  for (int index = 0; index < 8; ++index) {
    instruments.push_back({"i" + std::to_string(index), "p", index == 7 ? '1' : '0', 1 + index});
  }
  SetInstruments(instruments);
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 random(seed);
    AccountMoneyCore fresh;
    std::vector<CThostFtdcInvestorPositionFieldEx> positions;
    for (const Instrument& instrument : instruments) {
      if (random() % 3 != 0) fresh.Prices().UpdateSettlementPrice(instrument.id.c_str(), {{129, 90.0 + random() % 20}});
      for (char side : {'2', '3', 'L'}) {
        if (random() % 2 == 0) positions.push_back(Position(instrument.id, side, 5, 0, static_cast<int>(random() % 4)));
      }
    }
    std::vector<CThostFtdcTradeFieldEx> trades;
    for (int index = 0; index < 300; ++index) {
      char time[16];
      std::snprintf(time, sizeof time, "09:%02u:%02u", static_cast<unsigned>(random() % 60),
                    static_cast<unsigned>(random() % 60));
      trades.push_back(Trade(instruments[random() % instruments.size()].id, random() % 2 == 0 ? '0' : '1',
                             "0013"[random() % 4], static_cast<int>(random() % 5), 90.0 + random() % 20, time,
                             std::to_string(index)));
    }
    tradecore::SetPositionList(positions);
    tradecore::SetTradeList(trades);
    const double walked = ClosePositionProfitByWalk(fresh);
    EXPECT_NEAR(GetClosePositionProfit_CTP(fresh.Trades(), fresh.Prices()), walked, 1e-6) << "seed " << seed;
  }
}

// The trades a bar reads once and keeps: trades arriving one by one, out of time order, and a
// list replaced whole give what a fresh reading of the whole list gives, and no call copies the
// trade or position list.
TEST_F(AccountCoreTest, TheKeptTradesFollowTheListWithoutCopyingIt) {
  SetInstruments({{"x1", "x", '0', 10}, {"x2", "x", '0', 5}, {"o1", "o", '1', 100}});
  tradecore::SetPositionList({Position("x1", '2', 3, 0, 3), Position("x2", '3', 2, 0, 2)});
  std::mt19937 random(11);
  auto randomTrade = [&](int index) {
    char time[16];
    std::snprintf(time, sizeof time, "09:%02u:%02u", static_cast<unsigned>(random() % 60),
                  static_cast<unsigned>(random() % 60));
    return Trade(index % 5 == 0 ? "o1" : index % 2 == 0 ? "x1" : "x2", random() % 2 == 0 ? '0' : '1',
                 "013"[random() % 3], 1 + static_cast<int>(random() % 3), 90.0 + random() % 20, time,
                 std::to_string(index));
  };
  AccountMoneyCore kept;
  auto expectAsFresh = [&](const char* when) {
    AccountMoneyCore fresh;
    for (AccountMoneyCore* core : {&kept, &fresh}) {
      core->Prices().UpdateSettlementPrice("x1", {{129, 100.0}});
      core->Prices().UpdateSettlementPrice("x2", {{129, 95.0}});
    }
    const unsigned long long copies = tradecore::WholeListCopies();
    double paid = 0;
    double received = 0;
    const double premium = GetPremium(kept.Trades(), paid, received);
    const double profit = GetClosePositionProfit_CTP(kept.Trades(), kept.Prices());
    EXPECT_EQ(tradecore::WholeListCopies(), copies) << when;
    EXPECT_NEAR(profit, ClosePositionProfitByWalk(fresh), 1e-6) << when;
    double paidByCopy = 0;
    double receivedByCopy = 0;
    EXPECT_NEAR(premium, PremiumByCopy(paidByCopy, receivedByCopy), 1e-6) << when;
    EXPECT_NEAR(paid, paidByCopy, 1e-6) << when;
    EXPECT_NEAR(received, receivedByCopy, 1e-6) << when;
  };
  std::vector<CThostFtdcTradeFieldEx> first;
  for (int index = 0; index < 40; ++index) first.push_back(randomTrade(index));
  tradecore::SetTradeList(first);
  expectAsFresh("the first list");
  for (int index = 40; index < 120; ++index) {
    ASSERT_TRUE(tradecore::AddTradeReturn(randomTrade(index)));
    if (index % 7 == 0) expectAsFresh("trades added");
  }
  expectAsFresh("every trade added");
  tradecore::SetTradeList({first.begin(), first.begin() + 10});
  expectAsFresh("a shorter list replacing it");
  tradecore::SetTradeList({});
  expectAsFresh("no trade");
}

// The matching a bar carries on from call to call gives, to the bit, what matching the whole day
// afresh gives: trades arriving in time order and out of it, closes waiting for later opens, a
// settlement price that comes late, yesterday's positions and the instruments set again.
TEST_F(AccountCoreTest, TheCarriedOnMatchingEqualsMatchingTheDayAfresh) {
  std::vector<Instrument> instruments = {{"x1", "x", '0', 10}, {"x2", "x", '0', 5}, {"x3", "y", '0', 3},
                                         {"o1", "o", '1', 100}};
  SetInstruments(instruments);
  SetQuote(9, "x1", 129, 100);
  SetQuote(9, "x3", 129, 97);
  std::mt19937 random(20191217);
  auto positions = [&] {
    std::vector<CThostFtdcInvestorPositionFieldEx> held;
    for (const Instrument& instrument : instruments) {
      for (char side : {'2', '3'}) {
        if (random() % 2 == 0) held.push_back(Position(instrument.id, side, 5, 0, static_cast<int>(random() % 4)));
      }
    }
    return held;
  };
  tradecore::SetPositionList(positions());
  AccountMoneyCore kept;
  int clock = 0;
  for (int index = 0; index < 600; ++index) {
    // Mostly later than every trade before; now and then an earlier one, never where something
    // else changes (each change alone must make the matching start again).
    const bool change = index % 100 == 50;
    const int at = !change && random() % 10 == 0 ? static_cast<int>(random() % (clock + 1)) : ++clock;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", 9 + at / 3600, at / 60 % 60, at % 60);
    const CThostFtdcTradeFieldEx trade =
        Trade(instruments[random() % instruments.size()].id, random() % 2 == 0 ? '0' : '1', "00013"[random() % 5],
              static_cast<int>(random() % 4), 90.0 + random() % 20, time, std::to_string(index));
    ASSERT_TRUE(tradecore::AddTradeReturn(trade));
    if (index == 150) SetQuote(9, "x2", 129, 95);  // x2's closes were unpriced until now
    if (index == 250) kept.Prices().UpdateSettlementPrice("x1", {{129, 101.0}});
    if (index == 350) tradecore::SetPositionList(positions());
    if (index == 450) {
      instruments[2].multiple = 7;
      SetInstruments(instruments);
    }
    AccountMoneyCore fresh;
    if (index >= 250) fresh.Prices().UpdateSettlementPrice("x1", {{129, 101.0}});
    const double carried = GetClosePositionProfit_CTP(kept.Trades(), kept.Prices());
    ASSERT_EQ(carried, GetClosePositionProfit_CTP(fresh.Trades(), fresh.Prices())) << "trade " << index;
    // The fresh core holds the prices its matching fetched: the walk reads them.
    ASSERT_NEAR(carried, ClosePositionProfitByWalk(fresh), 1e-6) << "trade " << index;
    ASSERT_EQ(carried, GetClosePositionProfit_CTP(fresh.Trades(), fresh.Prices())) << "trade " << index;
  }
}

}  // namespace
}  // namespace account_test
