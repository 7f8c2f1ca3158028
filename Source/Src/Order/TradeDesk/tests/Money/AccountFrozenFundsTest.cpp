// What working orders and pending exercises hold back: frozen margin and fee, premium,
// declaration fees and the ma counter's frozen margin.
#include <random>

#include "TradeDesk/src/Money/CounterIds.h"
#include "AccountFixture.h"
#include "AccountReference.h"

using tradedesk::money::GetExeOptionFrzMarginAndCommission;
using tradedesk::money::GetFrzDataInfor_CTP;
using tradedesk::money::GetFrzMargin_JZ;
using tradedesk::money::GetFrzPremium;
using tradedesk::money::GetOrderSBF;

namespace account_test {
namespace {

using Arguments = std::vector<std::string>;

// Fixture that loads the instruments, commission rates and margin-rate records the frozen-funds
// tests share; a test that calls tradecore::Reset and then SetUp again rebuilds this same state.
class FrozenFundsTest : public AccountCoreTest {
 protected:
  void SetUp() override {
    AccountCoreTest::SetUp();
    // The third field is the product class the tests refer to (class 5 for e1, class 7 for s1); f1
    // carries '1' in its last field and f2 '0'; o1 and the m2001 options carry the quote symbol
    // that SetQuote uses for them.
    SetInstruments({{"f1", "f", '0', 10, "SHFE", '1'},
                    {"f2", "g", '0', 10, "DCE", '0'},
                    {"o1", "o", '1', 10000, "DCE", '0', "o1;x"},
                    {"e1", "e", '5', 10000, "SSE"},
                    {"s1", "s", '7', 100, "SSE"},
                    {"m2001", "m", '0', 10, "DCE"},
                    {"m2001-C-3000", "mo", '1', 10, "DCE", '0', "m2001;C3000", "3000"},
                    {"m2001-P-2750", "mo", '1', 10, "DCE", '0', "m2001;P2750", "2750"},
                    {"m2001-P-3000", "mo", '1', 10, "DCE", '0', "m2001;P3000", "3000"}});
    // Only product f gets a commission rate here: a close-today rate by money and a close rate by
    // volume, chosen so the first test can tell which of the two an order was charged.
    CThostFtdcInstrumentCommissionRateFieldEx rate{};
    rate.CloseTodayRatioByMoney = 0.0002;
    rate.CloseRatioByVolume = 1;
    tradecore::SetCommissionRate("f", rate);
    // f1, f2 and o1 get margin-rate records that are empty but present.
    tradecore::SetFutMarginRate("f1", {});
    tradecore::SetFutMarginRate("f2", {});
    tradecore::SetOptMarginRate("o1", {});
  }
  // Feeds each order through TradeCore's order-return path in the given order; the randomised test
  // reuses local IDs to change orders already sent.
  void Orders(const std::vector<CThostFtdcOrderFieldEx>& orders) {
    for (const auto& order : orders) tradecore::AddOrderReturn(order);
  }
  // Reads the frozen margin and fee the CTP way, from the fixture's core.
  std::pair<double, double> Frozen() {
    // Seeded with -1: the expectations of exactly 0 pass only if the call sets both outputs, not
    // if it leaves them alone or adds to them.
    double margin = -1;
    double fee = -1;
    GetFrzDataInfor_CTP(core.Orders(), core.Positions(), core.Prices(), margin, fee);
    return {margin, fee};
  }
};

TEST_F(FrozenFundsTest, OnlyWorkingOrdersCountAndOnlyTheirRemainingVolume) {
  // A calculator answer of 0 makes the fee the only figure that tells which orders count.
  tradecore::SetMarginAnswer(0);
  // Three orders of 2 lots with offset '3' and statuses '0', '5' and '6'. If any were charged it
  // would add 2 * 3000 * 10 * 0.0002 = 12 to the fee, yet both figures stay 0.
  Orders({Order("f1", '0', '3', 2, 3000, '0'), Order("f1", '0', '3', 2, 3000, '5'), Order("f1", '0', '3', 2, 3000, '6')});
  EXPECT_EQ(Frozen(), std::make_pair(0.0, 0.0));
  // Unequal volumes tell the close-today and the close rates apart (swapped: 2 * 1 + 5 * 30 = 32).
  Orders({Order("f1", '1', '3', 2, 3000, '1'), Order("f1", '1', '1', 5, 3000, 'a')});
  // The total is 12 + 5 = 17. The offset-'3' order pays the close-today rate on its money, and the
  // offset-'1' order pays the close rate of 1 a lot.
  EXPECT_NEAR(Frozen().second, 2 * 3000 * 10 * 0.0002 + 5 * 1, 1e-9) << "close today 12, close 5";
}

// What an order holds back follows its status: one that works, or is sent and not yet answered,
// holds its margin, fee and premium; one that no longer queues ('2', '4') and a condition order not
// yet triggered ('b') hold nothing.
TEST_F(FrozenFundsTest, WhatAnOrderHoldsBackFollowsItsStatus) {
  // When the orders hold, the margin is the calculator's 50 for the sold f1. The fee is 2 lots * 3
  // = 6 (product o has no rate). The premium is 2 * 0.5 * 10000 = 10000 for the bought o1.
  tradecore::SetMarginAnswer(50);
  CThostFtdcInstrumentCommissionRateFieldEx rate{};
  rate.OpenRatioByVolume = 3;
  tradecore::SetCommissionRate("f", rate);
  struct Case {
    char status;
    bool holds;
  };
  // Each status is tried alone against the same two orders.
  const Case cases[] = {{'1', true}, {'3', true}, {'a', true}, {'c', true}, {'2', false}, {'4', false}, {'b', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.status));
    // Cleared for each case, so one status's orders never add to the next case's figures.
    Order_ClearOrderList();
    Orders({Order("f1", '1', '0', 2, 3000, c.status), Order("o1", '0', '0', 2, 0.5, c.status)});
    const auto [margin, fee] = Frozen();
    EXPECT_EQ(margin, c.holds ? 50.0 : 0.0);
    EXPECT_EQ(fee, c.holds ? 6.0 : 0.0);
    EXPECT_NEAR(GetFrzPremium(core.Orders(), core.Prices()), c.holds ? 10000.0 : 0.0, 1e-9);
  }
}

TEST_F(FrozenFundsTest, TheLargerSideDecidesWhatAnOrderAddsToThePositions) {
  // f1 holds 1 lot on each side, margin 100 on side '2' and 80 on side '3'.
  tradecore::SetPositionList({Position("f1", '2', 1, 100), Position("f1", '3', 1, 80)});
  tradecore::SetMarginAnswer(30);
  // The buy adds the answer 30 to side '2': max(130, 80) - max(100, 80) = 30.
  Orders({Order("f1", '0', '0', 1, 3000)});
  EXPECT_NEAR(Frozen().first, 30, 1e-9);
  // The second half starts from an empty TradeCore, so the session and the fixture's setup are
  // laid again before the positions come back.
  tradecore::Reset();
  tradecore::SetSession("9999", "0001", "", "20191217");
  SetUp();
  tradecore::SetPositionList({Position("f1", '2', 1, 100), Position("f1", '3', 1, 80)});
  tradecore::SetMarginAnswer(15);
  // The sell adds 15 to side '3', making 80 + 15 = 95. That is still below 100, so nothing more is
  // held.
  Orders({Order("f1", '1', '0', 1, 3000)});
  EXPECT_NEAR(Frozen().first, 0, 1e-9) << "max(100, 95) - 100";
}

TEST_F(FrozenFundsTest, EachCallShapeHandsTheCalculatorItsArguments) {
  // Each calculator call answers 1, so the frozen margin counts the calls plus whatever is priced
  // without one.
  tradecore::SetMarginAnswer(1);
  SetQuote(9, "f2", 129, 2000);
  // o1 is quoted under its record's symbol "o1;x". Its call's 16th argument is that quote, 55,
  // while the 12th is the order price, 60.
  SetQuote('m', "o1;x", 129, 55);
  Orders({Order("f2", '1', '0', 2, 2100, '3', "DCE"), Order("o1", '1', '0', 3, 60, '3', "DCE"),
          Order("o1", '0', '0', 3, 60, '3', "DCE"), Order("e1", '1', '0', 7, 0.1, '3', "SSE"),
          Order("s1", '1', '0', 7, 10, '3', "SSE")});
  const auto frozen = Frozen();
  const auto calls = tradecore::MarginCalls();
  ASSERT_EQ(calls.size(), 2u) << "a bought option, a class-5 and a class-7 order take no calculator call";
  // The f2 call gets the 2 sold lots at 2100, the quote 2000, and the exchange "DCE" as written;
  // combination orders get their exchange as a code instead.
  EXPECT_EQ(calls[0], (Arguments{"N", "DCE", "9999", "0001", "", "F", "f2", "S", "", "", "2", "2100", "0", "1", "N",
                                 "2000", "0"}));
  EXPECT_EQ(calls[1], (Arguments{"N", "DCE", "9999", "0001", "", "O", "o1", "S", "", "", "3", "60", "0", "1", "N",
                                 "55", "0"}));
  // 1 + 1 from the calculator, the class-5 sell-open once (its record has no prices: 0).
  EXPECT_NEAR(frozen.first, 2, 1e-9);
}

TEST_F(FrozenFundsTest, CombinationLegsAndExchangeCodes) {
  // One order per row; arguments is the single calculator call the row must make.
  struct Row {
    const char* id;
    char direction;
    const char* exchange;
    Arguments arguments;  // empty: skipped
  };
  // Quoted once, before the loop. Every row's call still carries 100 and 90 as its last two
  // arguments, after that row's Reset.
  SetQuote(9, "l1", 129, 100);
  SetQuote(9, "l2", 129, 90);
  // SP, SPC and SPD ids are passed whole as a future, with one direction per leg and the second
  // reversed. STD and STG are passed as an option on the two leg ids, with both legs on the
  // order's side. CFFEX, SHFE, CZCE and DCE become "0" to "3", while INE stays as written. An
  // unknown prefix, or a leg missing on either side of "&", gets no call.
  const std::vector<Row> rows = {
      {"SP l1&l2", '0', "CFFEX",
       {"N", "0", "9999", "0001", "", "F", "SP l1&l2", "B", "", "S", "1", "5", "0", "1", "N", "100", "90"}},
      {"SPC l1&l2", '1', "SHFE",
       {"N", "1", "9999", "0001", "", "F", "SPC l1&l2", "S", "", "B", "1", "5", "0", "1", "N", "100", "90"}},
      {"STD l1&l2", '1', "CZCE",
       {"N", "2", "9999", "0001", "08", "O", "l1", "S", "l2", "S", "1", "5", "0", "1", "Y", "100", "90"}},
      {"STG l1&l2", '0', "DCE",
       {"N", "3", "9999", "0001", "09", "O", "l1", "B", "l2", "B", "1", "5", "0", "1", "Y", "100", "90"}},
      {"SPD  l1&l2", '0', "INE",
       {"N", "INE", "9999", "0001", "", "F", "SPD  l1&l2", "B", "", "S", "1", "5", "0", "1", "N", "100", "90"}},
      {"XY l1&l2", '0', "DCE", {}},
      {"SP&", '0', "DCE", {}},
      {"&x", '0', "DCE", {}},
      {"ab&c", '0', "DCE", {}},
  };
  tradecore::SetMarginAnswer(1);
  for (const Row& row : rows) {
    // Calls are cleared per row, so a row's count starts at zero.
    tradecore::ClearMarginCalls();
    // A fresh core per row, so nothing kept from an earlier row's order enters the figures.
    AccountMoneyCore fresh;
    tradecore::Reset();
    tradecore::SetSession("9999", "0001", "", "20191217");
    SetInstruments({{"l1", "l", '0', 10}, {"l2", "l", '0', 10}});
    for (const char* leg : {"l1", "l2"}) {
      tradecore::SetFutMarginRate(leg, {});
      tradecore::SetOptMarginRate(leg, {});
    }
    // The answer is laid again after Reset, like the session, instruments and rates.
    tradecore::SetMarginAnswer(1);
    tradecore::AddOrderReturn(Order(row.id, row.direction, '0', 1, 5, '3', row.exchange));
    double margin = 0;
    double fee = 0;
    // Margin and fee are not checked here; the row is judged only by the calculator calls.
    GetFrzDataInfor_CTP(fresh.Orders(), fresh.Positions(), fresh.Prices(), margin, fee);
    const auto calls = tradecore::MarginCalls();
    if (row.arguments.empty()) {
      EXPECT_TRUE(calls.empty()) << row.id;
    } else {
      ASSERT_EQ(calls.size(), 1u) << row.id;
      EXPECT_EQ(calls[0], row.arguments) << row.id;
    }
  }
}

// The underlying m2001 at 2900 (multiple 10), 3 lots exercising, 500 of the underlying's margin
// from the calculator; the option's own pre-settlement price 120.
// Each leg of a working combination pays its own product's rate on its own pre-settlement price:
// 2 lots of l1 (100, 0.001 of the money) and of k2 (90, 0.002), multiple 10: 2 + 3.6.
TEST_F(FrozenFundsTest, ACombinationsFeeIsItsLegsFees) {
  SetQuote(9, "l1", 129, 100);
  SetQuote(9, "k2", 129, 90);
  SetInstruments({{"l1", "l", '0', 10}, {"k2", "k", '0', 10}});
  CThostFtdcInstrumentCommissionRateFieldEx first{};
  first.OpenRatioByMoney = 0.001;
  CThostFtdcInstrumentCommissionRateFieldEx second{};
  second.OpenRatioByMoney = 0.002;
  tradecore::SetCommissionRate("l", first);
  tradecore::SetCommissionRate("k", second);
  // A margin answer of 0 keeps the check on the fee alone.
  tradecore::SetMarginAnswer(0);
  // The order price of 5 plays no part in the fee; each leg is priced on its own quote.
  Orders({Order("SP l1&k2", '0', '0', 2, 5, '3', "DCE")});
  EXPECT_NEAR(Frozen().second, 2 * 100 * 10 * 0.001 + 2 * 90 * 10 * 0.002, 1e-9);
}

// The margin held is the calculator's 500 plus, for an option out of the money, the gap to the
// strike times 10. For the C3000 call that is 500 + 100 * 10 = 1500, for the P2750 put 500 + 150 *
// 10 = 2000, and for the P3000 put, which is in the money, just 500. The commission is 3
// exercising lots * 2 = 6.
TEST_F(FrozenFundsTest, AnExerciseHoldsBackTheUnderlyingsMarginAndTheOutOfTheMoneyAmount) {
  struct Row {
    const char* option;
    const char* symbol;
    double byMoney;
    double byVolume;
    double margin;
    double commission;
  };
  // The last row keeps the volume rate of 2 beside a money rate. Its commission, 3 * 10 * 120 *
  // 0.0001 = 0.36, shows the money rate replacing the volume rate rather than adding to it.
  const std::vector<Row> rows = {
      {"m2001-C-3000", "m2001;C3000", 0, 2, 500 + (3000 - 2900) * 10, 3 * 2},
      {"m2001-P-2750", "m2001;P2750", 0, 2, 500 + (2900 - 2750) * 10, 3 * 2},
      {"m2001-P-3000", "m2001;P3000", 0, 2, 500, 3 * 2},  // in the money: the margin alone
      {"m2001-C-3000", "m2001;C3000", 0.0001, 2, 500 + (3000 - 2900) * 10, 3 * 10 * 120 * 0.0001},
  };
  for (const Row& row : rows) {
    // A fresh core per row, so no row reuses an earlier row's kept positions.
    AccountMoneyCore fresh;
    tradecore::ClearMarginCalls();
    tradecore::SetFutMarginRate("m2001", {});
    // Links the option's quote symbol to m2001, so the exercise is priced on the underlying's
    // quote of 2900.
    BKOrderInterface::GetBKInterface().SetUnderlying('m', row.symbol, 9, "m2001");
    SetQuote(9, "m2001", 129, 2900);
    SetQuote('m', row.symbol, 129, 120);
    CThostFtdcOptionInstrCommRateFieldEx rate{};
    rate.StrikeRatioByMoney = row.byMoney;
    rate.StrikeRatioByVolume = row.byVolume;
    tradecore::SetOptionCommissionRate("mo", rate);
    // Three lots held, all three exercising; the single call asks for volume "3".
    auto exercising = Position(row.option, '2', 3);
    exercising.StrikeFrozen = 3;
    tradecore::SetPositionList({exercising});
    tradecore::SetMarginAnswer(500);
    double margin = 0;
    double commission = 0;
    GetExeOptionFrzMarginAndCommission(fresh.Positions(), fresh.Prices(), margin, commission);
    EXPECT_NEAR(margin, row.margin, 1e-9) << row.option << ": once per position, whatever its volume";
    EXPECT_NEAR(commission, row.commission, 1e-9) << row.option << " " << row.byMoney;
    ASSERT_EQ(tradecore::MarginCalls().size(), 1u);
    EXPECT_EQ(tradecore::MarginCalls()[0], (Arguments{"N", "DCE", "9999", "0001", "", "F", "m2001", "B", "", "", "3",
                                                      "2900", "0", "1", "N", "2900", "0"}));
  }
}

TEST(AccountOptionTypeTest, IsTheLastCharacterBeforeTheStrike) {
  struct Row {
    const char* id;
    const char* strike;
    char type;
  };
  // The type is the character just before the strike, passing over a dash ("m1905-C-2800" gives
  // 'C'). Spaces around the strike text do not matter. When no character comes before the strike,
  // as in "" and "5000", the result is '\0'.
  for (const Row& row : {Row{"m1905-C-2800", " 2800 ", 'C'}, Row{"cu1912C48000", "48000", 'C'},
                         Row{"SR001P5000", "5000", 'P'}, Row{"", "5000", '\0'}, Row{"5000", "5000", '\0'}}) {
    EXPECT_EQ(account_core::OptionTypeOf(row.id, row.strike), row.type) << row.id;
  }
}

TEST_F(FrozenFundsTest, FrozenPremiumAndDeclarationFees) {
  // These leg quotes, not an order's own 0.3, price a combination's premium.
  SetQuote(9, "l1", 129, 0.2);
  SetQuote(9, "l2", 129, 0.1);
  SetInstruments({{"o1", "o", '1', 10000}, {"f1", "f", '0', 10}, {"l1", "l", '1', 10000}, {"l2", "l", '1', 10000}});
  tradecore::SetDeclarationFee("o", 1);
  // Premium comes from the bought o1, 2 * 0.3 * 10000 = 6000, and the bought STD, 1 * (0.2 + 0.1)
  // * 10000 = 3000. The sold o1, the future, the SP combination and the malformed "STD&" add
  // nothing.
  Orders({Order("o1", '0', '0', 2, 0.3), Order("o1", '1', '0', 2, 0.3), Order("f1", '0', '0', 2, 3000),
          Order("STD l1&l2", '0', '0', 1, 0.3), Order("SP l1&l2", '0', '0', 1, 0.3), Order("STD&", '0', '0', 1, 0.3)});
  EXPECT_NEAR(GetFrzPremium(core.Orders(), core.Prices()), 6000 + 10000 * 0.2 + 10000 * 0.1, 1e-9);
  // A large combination: 300,000 lots at 10,000 a lot is past what an int holds.
  Orders({Order("STG l1&l2", '0', '0', 300000, 0.3)});
  EXPECT_NEAR(GetFrzPremium(core.Orders(), core.Prices()), 6000 + 10000 * 0.3 + 300000.0 * 10000 * 0.3, 1e-3);
  // Reset drops the earlier orders, so the declaration count starts from these four orders of
  // product o at 1 each.
  tradecore::Reset();
  tradecore::SetSession("9999", "0001", "", "20191217");
  SetInstruments({{"o1", "o", '1', 10000}});
  tradecore::SetDeclarationFee("o", 1);
  // Unlike the frozen margin, statuses '0', '5' and '6' still pay the declaration fee: 4 orders *
  // 1 = 4.
  Orders({Order("o1", '0', '0', 1, 0.3, '3'), Order("o1", '0', '0', 1, 0.3, '0'), Order("o1", '0', '0', 1, 0.3, '5'),
          Order("o1", '0', '0', 1, 0.3, '6')});
  EXPECT_NEAR(GetOrderSBF(core.Orders()), 4, 1e-9);
}

// The orders a bar reads once and keeps: orders arriving, changing state and volume, and a list
// cleared give what a fresh reading gives (the declaration fees also what a copy of the list
// gives), and no call copies the order list.
TEST_F(FrozenFundsTest, TheKeptOrdersFollowTheListOrderByOrder) {
  SetQuote(9, "f1", 129, 3000);
  SetQuote(9, "f2", 129, 2000);
  tradecore::SetMarginAnswer(7);
  tradecore::SetDeclarationFee("f", 3);
  tradecore::SetDeclarationFee("g", 2);
  tradecore::SetDeclarationFee("o", 1);
  // A fixed seed, so a failing step repeats run after run.
  std::mt19937 random(5);
  const char* const ids[] = {"f1", "f2", "o1"};
  int added = 0;
  // The copy count is read after fresh is built and checked before fresh is queried, so only the
  // kept core's three calls are measured.
  auto expectAsFresh = [&](int step) {
    AccountMoneyCore fresh;
    const unsigned long long copies = tradecore::WholeListCopies();
    double margin = 0;
    double fee = 0;
    GetFrzDataInfor_CTP(core.Orders(), core.Positions(), core.Prices(), margin, fee);
    const double premium = GetFrzPremium(core.Orders(), core.Prices());
    const double declarations = GetOrderSBF(core.Orders());
    EXPECT_EQ(tradecore::WholeListCopies(), copies) << "step " << step;
    double freshMargin = 0;
    double freshFee = 0;
    GetFrzDataInfor_CTP(fresh.Orders(), fresh.Positions(), fresh.Prices(), freshMargin, freshFee);
    EXPECT_NEAR(margin, freshMargin, 1e-6) << "step " << step;
    EXPECT_NEAR(fee, freshFee, 1e-6) << "step " << step;
    EXPECT_NEAR(premium, GetFrzPremium(fresh.Orders(), fresh.Prices()), 1e-6) << "step " << step;
    EXPECT_EQ(declarations, GetOrderSBF(fresh.Orders())) << "step " << step;
    EXPECT_EQ(declarations, OrderSBFByCopy()) << "step " << step;
  };
  for (int step = 0; step < 240; ++step) {
    // Once orders exist, about half the steps reuse an earlier local ID so the return changes that
    // order; the other steps take the next new ID.
    const bool change = added > 0 && random() % 2 == 0;
    const int local = change ? static_cast<int>(random() % static_cast<unsigned>(added)) : added++;
    // Random instrument and direction, an offset from '0', '1' and '3', 1 to 4 lots, a price from
    // 2990 to 3009, and a status from '0', '1', '3', 'a', '5' and '6'.
    CThostFtdcOrderFieldEx order = Order(ids[random() % 3], random() % 2 == 0 ? '0' : '1', "013"[random() % 3],
                                         1 + static_cast<int>(random() % 4), 2990 + random() % 20,
                                         "013a56"[random() % 6]);
    Put(order.OrderLocalID, "L" + std::to_string(local));
    tradecore::AddOrderReturn(order);
    // Checked on steps 0, 9, 18 and so on, and once more after the loop.
    if (step % 9 == 0) expectAsFresh(step);
    // At step 150 the list is emptied and IDs restart from L0, so the kept orders must drop
    // everything from before.
    if (step == 150) {
      Order_ClearOrderList();
      added = 0;
      expectAsFresh(step);
    }
  }
  expectAsFresh(240);
}

TEST_F(FrozenFundsTest, JzFrozenMarginOfUncoveredSellOpens) {
  struct Row {
    const char* name;
    const char* id;
    const char* underlying;
    const char* strike;
    double price;
    double margin;
  };
  const std::vector<Row> rows = {
      {"call", "510050C2001M03200", "3.0", "3.200", 0.05, 3120},
      {"put", "510050P2001M02800", "3.0", "2.800", 0.02, 2592},
      {"put capped at the strike", "510050P2001M00100", "3.0", "0.100", 0.5, 0.1 * 10000 * 1.2},
  };
  for (const Row& row : rows) {
    tradecore::Reset();
    // The record carries the underlying's close and the strike as text, with multiple 10000; each
    // row's margin changes with these.
    CThostFtdcInstrumentFieldEx record{};
    Put(record.InstrumentID, row.id);
    Put(record.szUndlClsPrice, row.underlying);
    Put(record.szExepcisePrice, row.strike);
    record.VolumeMultiple = 10000;
    tradecore::SetInstrumentRecords({record});
    // The same sell open, but with StkBiz 404; the test calls it covered.
    auto covered = Order(row.id, '1', '0', 1, row.price);
    covered.StkBiz = 404;
    // There are four orders, yet each row expects one lot's margin. Only the plain sell open
    // counts; the covered sell, the buy and the offset-'1' sell add nothing.
    Orders({Order(row.id, '1', '0', 1, row.price), covered, Order(row.id, '0', '0', 1, row.price),
            Order(row.id, '1', '1', 1, row.price)});
    // Seeded with -1, so the call has to set the margin.
    double margin = -1;
    GetFrzMargin_JZ(core.Orders(), margin);
    EXPECT_NEAR(margin, row.margin, 1e-6) << row.name;
  }
}

}  // namespace
}  // namespace account_test
