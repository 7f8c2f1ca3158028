// What TradeCore does for the account money bar: the login-time queries, the position lists that
// trades change and the news they send, the exercise-order query and the figures it gives back.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "Afx/CWnd.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountBarControl.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace {

template <std::size_t N>
void Set(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

CThostFtdcTradeFieldEx Fill(const char* id, char direction, char offset, int volume, double price = 100) {
  CThostFtdcTradeFieldEx trade{};
  Set(trade.InstrumentID, id);
  Set(trade.TradeID, "T1");
  Set(trade.ExchangeID, "SHFE");
  trade.Direction = direction;
  trade.OffsetFlag = offset;
  trade.Volume = volume;
  trade.Price = price;
  return trade;
}

CThostFtdcInvestorPositionDetailFieldEx Held(const char* tradeID, char direction, const char* openDate, int volume,
                                             double margin) {
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  Set(detail.TradeID, tradeID);
  Set(detail.InstrumentID, "cu2001");
  Set(detail.OpenDate, openDate);
  detail.Direction = direction;
  detail.Volume = volume;
  detail.Margin = margin;
  return detail;
}

// The held details as "trade id:volume".
std::vector<std::string> HeldDetails() {
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> details;
  Order_GetPositionDetailFieldList(details);
  std::vector<std::string> held;
  for (const auto& detail : details) held.push_back(std::string(detail.TradeID) + ":" + std::to_string(detail.Volume));
  return held;
}

class AccountBarQueriesTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "", "20200102");
    tradecore::SetSessionState(true, true);
    tradecore::SetWaitTimes(3000, 3000);
    positionPage.m_hWnd = windows.Make();
    Order_RegisterPositionWnd(&positionPage);
  }
  FakeTrader* trader = nullptr;  // owned by TradeCore
  CWnd positionPage;
};

TEST_F(AccountBarQueriesTest, ALoginStepIsTrueOnceItsRequestWentOutAndItsWaitEnded) {
  EXPECT_TRUE(Order_OtherLoginQurey_Order());
  EXPECT_EQ(trader->requests.back(), "ReqQryOrder");
  EXPECT_EQ(Order_IsQuerying(), 0) << "the step left its query open";
  // A counter that never answers the query: the step waits its time and the chain goes on.
  trader->answerQueries = false;
  tradecore::SetWaitTimes(3000, 0);
  EXPECT_TRUE(Order_OtherLoginQurey_PositionDetail());
  EXPECT_EQ(Order_IsQuerying(), 0);
  trader->answerQueries = true;
  tradecore::SetWaitTimes(3000, 3000);
  trader->requestResults["ReqQryTrade"] = -1;
  EXPECT_FALSE(Order_OtherLoginQurey_Trade());
  Order_StartQuery();  // a dialog's query is open: the step waits for its turn
  EXPECT_FALSE(Order_OtherLoginQurey_TradingAccount());
  Order_StopQuery();
  EXPECT_EQ(std::count(trader->requests.begin(), trader->requests.end(), "ReqQryTradingAccount"), 0);
  trader->positions.resize(1);
  Set(trader->positions[0].InstrumentID, "cu2001");
  trader->positions[0].Position = 3;
  EXPECT_TRUE(Order_OtherLoginQurey_Position());
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].Position, 3);
}

// The login's detail step keeps the details known: on a counter that answers the query they stay
// until the answer's last row replaces them whole; on one that never answers it (both ma
// counters) the step asks nothing and goes through at once.
TEST_F(AccountBarQueriesTest, TheDetailStepKeepsTheDetailsKnownUntilAnAnswerReplacesThem) {
  struct Case {
    const char* name;
    int counterType;
    bool asked;
  };
  const Case cases[] = {{"CTP futures", kCounterCtp, true}, {"ma option", kCounterJz, false},
                        {"ma stock", kCounterJzStk, false}};
  tradecore::SetWaitTimes(3000, 0);  // the answer comes after the step's wait ran out
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* counter = new FakeTrader(c.counterType);  // owned by TradeCore
    counter->answerQueries = false;
    tradecore::AttachTrader(counter);
    tradecore::SetSessionState(true, true);
    Order_ClearPositionDetailFieldList();
    tradecore::AddPositionDetail(Held("held", '0', "20191231", 5, 0));
    EXPECT_TRUE(Order_OtherLoginQurey_PositionDetail());
    EXPECT_EQ(std::count(counter->requests.begin(), counter->requests.end(), "ReqQryInvestorPositionDetail"),
              c.asked ? 1 : 0);
    EXPECT_EQ(HeldDetails(), std::vector<std::string>{"held:5"});
    if (!c.asked) continue;
    const int requestId = Order_iGetRequestID(false);
    const auto answerRow = [counter, requestId](const char* tradeID, bool isLast) {
      counter->Deliver([detail = Held(tradeID, '0', "20200102", 1, 0), requestId, isLast](CThostFtdcTraderSpiEx& spi) {
        spi.OnRspQryInvestorPositionDetail(&detail, nullptr, requestId, isLast);
      });
      counter->Drain();
    };
    answerRow("T1", false);
    EXPECT_EQ(HeldDetails(), std::vector<std::string>{"held:5"}) << "an answer not yet whole";
    answerRow("T2", true);
    EXPECT_EQ(HeldDetails(), (std::vector<std::string>{"T1:1", "T2:1"}));
  }
}

// The counter's instruments join the order panel's records: a record of the same id takes the
// old one's place, one the answer lacks stays; each ma option's number is kept for its code.
TEST_F(AccountBarQueriesTest, TheInstrumentAnswerJoinsThePanelsRecordsWithTheOptionNumbers) {
  const auto record = [](const char* id, char productClass, const char* number) {
    CThostFtdcInstrumentFieldEx instrument{};
    Set(instrument.InstrumentID, id);
    Set(instrument.ExchangeID, "SSE");
    Set(instrument.szOptNum, number);
    instrument.ProductClass = productClass;
    return instrument;
  };
  tradecore::SetInstrumentRecords({record("600000", '7', ""), record("510050C2601M02900", '5', "")});
  trader->instruments = {record("510050C2601M02900", '5', "90000001"), record("510050P2601M02900", '5', "90000002")};
  EXPECT_TRUE(Order_OtherLoginQurey_Instrument());
  EXPECT_EQ(trader->requests.back(), "ReqQryInstrument");
  const auto listed = [](char productClass) {
    tradecore::InstrumentRecords records;
    Order_GetInstrumentByExh("SSE", productClass, records);
    std::vector<std::string> ids;
    for (const CThostFtdcInstrumentFieldEx& instrument : records) ids.push_back(instrument.InstrumentID);
    return ids;
  };
  EXPECT_EQ(listed('5'), (std::vector<std::string>{"510050C2601M02900", "510050P2601M02900"}));
  EXPECT_EQ(listed('7'), std::vector<std::string>{"600000"});
  EXPECT_EQ(Order_GetOptNum("510050C2601M02900"), "90000001");
  EXPECT_EQ(Order_GetOptNum("510050P2601M02900"), "90000002");
  EXPECT_EQ(Order_GetOptNum("600000"), "");
}

TEST_F(AccountBarQueriesTest, TheLoginFinishesAtTheChainsEndAndTheDetailStepMarksATimedQuery) {
  EXPECT_FALSE(Order_IsLoginFinished());
  EXPECT_TRUE(Order_OtherLoginQurey_PositionDetail());
  EXPECT_TRUE(Order_GetTimeQryFlag());
  Order_InitOpenClosePositionDetailFieldList();
  EXPECT_FALSE(Order_GetTimeQryFlag());
  Order_MyPostMessage_Order();
  EXPECT_TRUE(Order_IsLoginFinished());
}

TEST_F(AccountBarQueriesTest, TradesOpenAndCloseHeldDetailsAndTellThePositionWindows) {
  tradecore::AddPositionDetail(Held("old", '0', "20191231", 2, 2000));
  tradecore::AddPositionDetail(Held("new", '0', "20200102", 2, 2000));
  windows.FreeAll();
  // A plain close takes the oldest first, a close-today today's first; a part closed keeps its
  // share of the margin.
  auto close = Fill("cu2001", '1', '1', 3);
  Order_UpdateOpenClosePositionDetailFieldList(&close, 99, 0);
  EXPECT_EQ(HeldDetails(), (std::vector<std::string>{"new:1"}));
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> details;
  Order_GetPositionDetailFieldList(details);
  EXPECT_DOUBLE_EQ(details[0].Margin, 1000);
  auto open = Fill("cu2001", '0', '0', 4, 101);
  Set(open.TradeID, "T9");
  Order_UpdateOpenClosePositionDetailFieldList(&open, 99, 0);
  auto closeToday = Fill("cu2001", '1', '3', 2);
  Order_UpdateOpenClosePositionDetailFieldList(&closeToday, 99, 0);
  EXPECT_EQ(HeldDetails(), (std::vector<std::string>{"T9:3"}));
  Order_GetPositionDetailFieldList(details);
  EXPECT_DOUBLE_EQ(details[0].OpenPrice, 101);
  EXPECT_DOUBLE_EQ(details[0].LastSettlementPrice, 99);
  EXPECT_STREQ(details[0].OpenDate, "20200102");
  const auto messages = windows.Take(6);
  ASSERT_EQ(messages.size(), 6u) << "each of three trades tells positions and margin";
  EXPECT_EQ(messages[0].number, RegisterWindowMessageA("MSG_POSITIONINFO_UPDATE_"));
  EXPECT_EQ(messages[1].number, RegisterWindowMessageA("MSG_POSTUSEMARGINCHANGE_"));
  // A close of nothing held changes nothing and tells nobody.
  auto stray = Fill("al2002", '1', '1', 1);
  Order_UpdateOpenClosePositionDetailFieldList(&stray, 99, 0);
  EXPECT_TRUE(windows.Take(0).empty());
}

TEST_F(AccountBarQueriesTest, MaOptionTradesMoveThePositionOfTheirSide) {
  auto openSell = Fill("10001234", '1', '0', 3);
  Order_UpdatePositionFieldList_JZ(&openSell);
  auto closeBuy = Fill("10001234", '0', '1', 1);
  Order_UpdatePositionFieldList_JZ(&closeBuy);
  auto closeMore = Fill("10001234", '1', '1', 5);  // closes the long side, which holds nothing
  Order_UpdatePositionFieldList_JZ(&closeMore);
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].PosiDirection, '3');
  EXPECT_EQ(positions[0].Position, 2);
}

// A position at the largest volume an int holds, opened further: it stays there, never wrapping to
// a negative one; today's part never beyond the whole.
TEST_F(AccountBarQueriesTest, AnMaOptionPositionOpenedPastAnIntStaysAtTheLargestVolume) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  CThostFtdcInvestorPositionFieldEx position{};
  Set(position.InstrumentID, "10001234");
  position.PosiDirection = '2';
  position.Position = kIntMax;
  position.TodayPosition = kIntMax;
  tradecore::SetPositionList({position});
  auto openBuy = Fill("10001234", '0', '0', 1);
  Order_UpdatePositionFieldList_JZ(&openBuy);
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].Position, kIntMax);
  EXPECT_EQ(positions[0].TodayPosition, kIntMax);
}

TEST_F(AccountBarQueriesTest, AClosingTradeOfYesterdaysPositionsLowersTheirVolume) {
  CThostFtdcInvestorPositionFieldEx position{};
  Set(position.InstrumentID, "cu2001");
  position.PosiDirection = '2';
  position.Position = 5;
  position.YdPosition = 3;
  tradecore::SetPositionList({position});
  for (const char offset : {'3', '0', '1'}) {
    auto sell = Fill("cu2001", '1', offset, 2);
    Order_UpdateYestodayPositionList(&sell);
  }
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  EXPECT_EQ(positions[0].YdPosition, 1) << "only the plain close reaches yesterday's positions";
}

TEST_F(AccountBarQueriesTest, TheExerciseOrderAnswerFillsItsListAndEndsTheWait) {
  Order_ClearOptionExecOrderList();
  Order_StartQuery();
  CThostFtdcQryExecOrderFieldEx query{};
  ASSERT_EQ(Order_ReqQryExecOrder(&query), 0);
  const int requestId = Order_iGetRequestID(false);
  CThostFtdcExecOrderFieldEx order{};
  Set(order.InstrumentID, "10001234");
  trader->Deliver([order, requestId](CThostFtdcTraderSpiEx& spi) {
    spi.OnRspQryExecOrder(&order, nullptr, requestId, true);
  });
  EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), Order_GetSyncWaitTime()), WAIT_OBJECT_0);
  Order_StopQuery();
  std::vector<CThostFtdcExecOrderFieldEx> orders;
  Order_GetOptionExecOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_STREQ(orders[0].InstrumentID, "10001234");
}

TEST_F(AccountBarQueriesTest, FiguresComeFromTheAccountRecord) {
  Order_SetTrdFee(12);
  Order_SetPositionProfit(-40);
  Order_SetPositionMargin(900);
  EXPECT_DOUBLE_EQ(Order_GetTrdFee(), 12);
  EXPECT_DOUBLE_EQ(Order_GetPositionProfit(), -40);
  EXPECT_DOUBLE_EQ(Order_GetPositionMargin(), 900);
  Order_AddPriceChangeInstrument("10001234");
  Order_AddPriceChangeInstrument("10001234");
  EXPECT_EQ(tradecore::PriceChangeInstruments(), std::vector<std::string>{"10001234"});
}

// The ma counters' funds answers, as their adapters fill them: the balance before today in
// PreCredit, the balance now, the available and frozen funds (and the option counter's margin in
// FrozenMargin); nothing of the CTP counters' profits, deposits or margins. The record keeps the
// counter's money whatever the bar writes beside it and whichever way it is read.
struct MaFundsCase {
  const char* name;
  int counterType;
  // The answer: before today, now, available, withdrawable, frozen, margin.
  double preBalance, balance, available, withdrawable, frozen, margin;
  // What the bar writes from its own computations: premiums, option value bought, stock value.
  double premiumPaid, optionValue, stockValue;
  // What the bar reads: static and dynamic equity, available, dynamic market equity, total assets.
  double staticEquity, dynamicEquity, shownAvailable, marketEquity, totalAssets;
};

class MaFundsTest : public TradeCoreTest, public testing::WithParamInterface<MaFundsCase> {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader();
    trader->m_nCounterType = GetParam().counterType;
    trader->answerQueries = false;
    tradecore::AttachTrader(trader);
    tradecore::SetSession("", "10001", "", "20260105");
    tradecore::SetSessionState(true, true);
    Order_iAddClientOrderWnd(windows.Make(), nullptr);  // the returns' window, and the relay's
  }
  void Deliver(const FakeTrader::Callback& callback) {
    trader->Deliver(callback);
    trader->Drain();
    windows.FreeAll();
  }
  testing_support::ManualClock clock;
  FakeTrader* trader = nullptr;  // owned by TradeCore
};

TEST_P(MaFundsTest, TheBarShowsTheCountersMoney) {
  const MaFundsCase& c = GetParam();
  CThostFtdcTradingAccountFieldEx funds{};
  funds.PreCredit = c.preBalance;
  funds.Balance = c.balance;
  funds.Available = c.available;
  funds.WithdrawableFund = c.withdrawable;
  funds.TotalFrozen = c.frozen;
  funds.FrozenMargin = c.margin;
  Deliver([funds](CThostFtdcTraderSpiEx& spi) { spi.OnRspQryTradingAccount(&funds, nullptr, 0, true); });
  // The bar's writes after a trade and a quote push: premiums of the day's trades zeroed (the
  // counter's balance holds them), the option's and the stock's market value.
  Order_AcctBankRollLock();
  Order_SetBPremium(c.premiumPaid);
  Order_SetBOptionMktVal(c.optionValue);
  Order_SetStockMktValue(c.stockValue);
  Order_AcctBankRollUnLock();
  for (const int flag : {1, 0}) {
    SCOPED_TRACE(flag == 1 ? "read as queried" : "read as computed");
    AccountAmountInfo info{};
    Order_AcctBankRollGetData(info, flag);
    EXPECT_DOUBLE_EQ(info.StaticEquity, c.staticEquity);
    EXPECT_DOUBLE_EQ(info.DynamicEquity, c.dynamicEquity);
    EXPECT_DOUBLE_EQ(info.Available, c.shownAvailable);
    EXPECT_DOUBLE_EQ(info.DynamicMarketEquity, c.marketEquity);
    EXPECT_DOUBLE_EQ(info.TotalAssets, c.totalAssets);
    EXPECT_DOUBLE_EQ(info.FrozenFunds, c.frozen);
  }
}

// An order or trade return on a ma counter asks for the funds again, one query at a time and at
// most one a second; the answer reaches the record.
TEST_P(MaFundsTest, ReturnsAskForTheFundsAgain) {
  const auto fundsQueries = [this] {
    return std::count(trader->requests.begin(), trader->requests.end(), "ReqQryTradingAccount");
  };
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, "600000");
  fixed_text::SetText(order.OrderLocalID, "000000001");
  order.OrderStatus = '3';
  Deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
  EXPECT_EQ(fundsQueries(), 1);
  CThostFtdcTradeFieldEx trade = Fill("600000", '0', '0', 100, 5.0);
  Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  EXPECT_EQ(fundsQueries(), 1) << "a second query while one is out";
  CThostFtdcTradingAccountFieldEx funds{};
  funds.Balance = 99500;
  funds.Available = 99500;
  Deliver([funds](CThostFtdcTraderSpiEx& spi) {
    spi.OnRspQryTradingAccount(&funds, nullptr, Order_iGetRequestID(false), true);
  });
  EXPECT_EQ(fundsQueries(), 1) << "within a second of the last";
  // The trade during the query asks once more, at the counter's pace: a second after the funds
  // query, or after the positions query the trade asked for too.
  DWORD waited = 0;
  for (; waited < 3000 && fundsQueries() < 2; waited += 100) {
    clock.Advance(100);
    Deliver([](CThostFtdcTraderSpiEx&) {});
  }
  EXPECT_EQ(fundsQueries(), 2);
  EXPECT_LE(waited, 2000u);
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 0);
  EXPECT_DOUBLE_EQ(info.DynamicEquity, 99500);
}

// A funds query a return asked for, still queued for the UI thread when the session ends, does not
// go out in the next session (where it would take that session's request numbers).
TEST_P(MaFundsTest, AFundsQueryQueuedWhenTheSessionEndsDoesNotGoOutInTheNext) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, "600000");
  order.OrderStatus = '3';
  trader->Deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
  trader->Drain();  // the query is queued, the UI thread has not run it
  tradecore::Reset();
  trader = new FakeTrader();
  trader->m_nCounterType = GetParam().counterType;
  tradecore::AttachTrader(trader);
  tradecore::SetSessionState(true, true);
  Order_iAddClientOrderWnd(windows.Make(), nullptr);
  windows.FreeAll();
  EXPECT_EQ(std::count(trader->requests.begin(), trader->requests.end(), "ReqQryTradingAccount"), 0);
  EXPECT_EQ(Order_iGetRequestID(false), 0) << "no request number taken";
}

// Option counter: 100,000 before today; bought 1 option at 0.6 (premium 6,000, fee 5), a resting
// buy freezing 4,000: balance 93,995, available 89,995; held option worth 1.05 x 10,000.
// Stock counter: bought 1,000 at 5.01 (5,010) with a fee of 5: cash 94,985, now worth 5,020.
INSTANTIATE_TEST_SUITE_P(
    Counters, MaFundsTest,
    testing::Values(MaFundsCase{"ma_options", kCounterJz, 100000, 93995, 89995, 0, 4000, 0, 6000, 10500, 0, 100000,
                                93995, 89995, 104495, 93995},
                    MaFundsCase{"ma_stocks", kCounterJzStk, 100000, 94985, 94985, 94985, 0, 0, 0, 0, 5020, 100000,
                                94985, 94985, 94985, 100005}),
    [](const testing::TestParamInfo<MaFundsCase>& info) { return std::string(info.param.name); });

}  // namespace
