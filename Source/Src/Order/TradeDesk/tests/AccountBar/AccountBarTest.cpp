// The money bar as TradeCore and a user drive it: what each event writes into the account
// record and in what order, its timers and the login-time chain on the manual clock, its quote
// feed, its end, and what it paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "TradeDesk/tests/Money/AccountFixture.h"
#include "TradeDesk/tests/AccountViews/AccountUiFixture.h"
#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/LiveRecords.h"
#include "TradeDesk/src/AccountBar/BarParts.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountBarControl.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/EditControls.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"

namespace account_ui {
namespace {

using account_test::AddDetails;
using account_test::Detail;
using account_test::Order;
using account_test::Position;
using account_test::SetInstruments;
using account_test::Trade;

// The calls that make up a write of the account record and its paint.
const std::set<std::string> kWriteCalls = {
    "Order_AcctBankRollLock",  "Order_AcctBankRollUnLock",  "Order_SetQryAmountFlag",   "Order_AcctBankRollGetData",
    "Order_SetPositionProfit", "Order_SetClosePositionProfit", "Order_SetUseMargin",    "Order_SetLUseMargin",
    "Order_SetPositionMargin", "Order_SetFrzMargin",        "Order_SetFrzTrdFee",       "Order_SetFrzPremium",
    "Order_SetTrdFee",         "Order_SetSBFee",            "Order_SetBPremium",        "Order_SetSPremium",
    "Order_SetBOptionMktVal",  "Order_SetSOptionMktVal",    "Order_SetYBOptionMktVal",  "Order_SetYSOptionMktVal",
    "Order_SetStockMktValue"};

constexpr int kRefreshButton = 32005;

// A settings file with one chosen list per group.
std::string ColumnFile(const std::vector<std::string>& fo, const std::vector<std::string>& so = {},
                       const std::vector<std::string>& stk = {}) {
  std::string file = "[Total]\r\nCount=3\r\n";
  const std::pair<const char*, const std::vector<std::string>*> groups[] = {{"FO", &fo}, {"SO", &so}, {"STK", &stk}};
  for (const auto& [name, list] : groups) {
    for (const char* kind : {"CheckColumn_", "CheckedColumn_"}) {
      file += std::string("[") + kind + name + "]\r\n";
      file += std::string(kind[5] == 'e' ? "CheckedCount" : "CheckCount") + "=" + std::to_string(list->size()) + "\r\n";
      for (std::size_t i = 0; i < list->size(); ++i) file += std::to_string(i + 1) + "=" + (*list)[i] + "\r\n";
    }
  }
  return file;
}

class AccountBarTest : public AccountUiTest {
 protected:
  void SetUp() override {
    AccountUiTest::SetUp();
    SetInstruments({{"cu1912", "cu", '0', 10}, {"rb2001", "rb", '0', 10}});
  }
  CAccountTB& ShowBar(int counter = kCounterCtp, int width = 1100) {
    trader_ = &AttachTrader(counter);
    bar_ = DYNAMIC_DOWNCAST(CAccountTB, ShowView(RUNTIME_CLASS(CAccountTB), width, 46));
    EXPECT_NE(bar_, nullptr);
    testing_support::PumpUntilIdle();
    tradecore::ClearCallJournal();
    return *bar_;
  }
  template <class Record>
  LRESULT SendRecord(UINT message, const Record& record, WPARAM wParam = 0) {
    return bar_->SendMessage(message, wParam, reinterpret_cast<LPARAM>(new Record(record)));
  }
  LRESULT SendRegistered(const char* text) { return bar_->SendMessage(RegisterWindowMessageA(text), 0, 0); }
  void Advance(int ms) {
    clock_.Advance(ms);
    testing_support::PumpUntilIdle();
  }
  CWnd& Button() {
    CWnd* button = bar_->GetDlgItem(kRefreshButton);
    EXPECT_NE(button, nullptr);
    return *button;
  }
  CRect ButtonRect() {
    CRect rect;
    Button().GetWindowRect(&rect);
    bar_->ScreenToClient(&rect);
    return rect;
  }
  // Arms one of the bar's timers as TradeCore does after a login: on its window, at its time.
  void ArmAsAfterLogin(UINT_PTR id) {
    for (const tradecore::BarTimer& timer : tradecore::BarTimersAfterLogin()) {
      if (timer.id == id) ::SetTimer(bar_->GetSafeHwnd(), timer.id, timer.milliseconds, nullptr);
    }
  }
  // The bar painted as the system paints it: invalidated, then drawn.
  void Repaint() {
    bar_->Invalidate(FALSE);
    bar_->UpdateWindow();
  }

  FakeTrader* trader_ = nullptr;
  CAccountTB* bar_ = nullptr;
};

// ---- The write protocol

enum class Event { Order, OpenTrade, CloseTrade, PositionUpdate, MarginChange, CommissionRate, MarginRate, Redraw };

struct WriteCase {
  const char* name;
  int counter;
  Event event;
  std::vector<std::string> sets;  // the setters between lock and unlock; "-" nothing at all
};

std::vector<std::string> Protocol(const std::vector<std::string>& sets) {
  if (sets == std::vector<std::string>{"-"}) return {};
  if (sets == std::vector<std::string>{"paint"}) return {"Order_SetQryAmountFlag", "Order_AcctBankRollGetData"};
  std::vector<std::string> calls{"Order_AcctBankRollLock"};
  for (const std::string& set : sets) calls.push_back("Order_" + set);
  calls.insert(calls.end(), {"Order_AcctBankRollUnLock", "Order_SetQryAmountFlag", "Order_AcctBankRollGetData"});
  return calls;
}

const std::vector<std::string> kCtpOrder = {"SetFrzMargin", "SetFrzPremium", "SetFrzTrdFee", "SetSBFee"};
const std::vector<std::string> kCtpOpen = {"SetSPremium", "SetBPremium", "SetTrdFee"};
const std::vector<std::string> kCtpClose = {"SetClosePositionProfit", "SetSPremium", "SetBPremium", "SetTrdFee"};
const std::vector<std::string> kJzTrade = {"SetSPremium", "SetBPremium", "SetUseMargin"};
const std::vector<std::string> kCtpPositions = {"SetUseMargin", "SetFrzMargin", "SetFrzTrdFee"};
const std::vector<std::string> kCtpRates = {"SetFrzMargin", "SetFrzTrdFee"};

const WriteCase kWrites[] = {
    {"OrderCtp", kCounterCtp, Event::Order, kCtpOrder},
    {"OrderCtpOptions", kCounterCtpOpt, Event::Order, kCtpOrder},
    {"OrderCtpStock", kCounterCtpStk, Event::Order, kCtpOrder},
    {"OrderMaOptions", kCounterJz, Event::Order, {"SetFrzMargin", "SetFrzPremium"}},
    {"OrderMaStock", kCounterJzStk, Event::Order, {"-"}},
    {"OpenCtp", kCounterCtp, Event::OpenTrade, kCtpOpen},
    {"OpenCtpStock", kCounterCtpStk, Event::OpenTrade, kCtpOpen},
    {"CloseCtp", kCounterCtp, Event::CloseTrade, kCtpClose},
    {"TradeMaOptions", kCounterJz, Event::CloseTrade, kJzTrade},
    {"TradeMaStock", kCounterJzStk, Event::OpenTrade, {"-"}},
    {"PositionsCtp", kCounterCtp, Event::PositionUpdate, kCtpPositions},
    {"PositionsMaOptions", kCounterJz, Event::PositionUpdate, {"SetUseMargin", "SetFrzMargin"}},
    {"PositionsMaStock", kCounterJzStk, Event::PositionUpdate, {"SetUseMargin"}},
    {"MarginChangeCtp", kCounterCtp, Event::MarginChange, kCtpPositions},
    {"MarginChangeMaOptions", kCounterJz, Event::MarginChange, {"SetUseMargin", "SetFrzMargin"}},
    {"CommissionCtp", kCounterCtp, Event::CommissionRate, kCtpRates},
    {"CommissionMaOptions", kCounterJz, Event::CommissionRate, {"SetFrzMargin"}},
    {"CommissionMaStock", kCounterJzStk, Event::CommissionRate, {}},
    {"MarginRateCtp", kCounterCtp, Event::MarginRate, kCtpRates},
    {"MarginRateMaOptions", kCounterJz, Event::MarginRate, {"SetFrzMargin"}},
    {"RedrawCtp", kCounterCtp, Event::Redraw, {"paint"}},
};

class AccountBarWriteTest : public AccountBarTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(AccountBarWriteTest, EachEventWritesItsFieldsInOneHoldThenFlagsAndPaints) {
  const WriteCase& c = GetParam();
  ShowBar(c.counter);
  tradecore::SetPositionList({Position("cu1912", '2', 1, 1000), Position("rb2001", '3', 2, 500)});
  tradecore::AddOrderReturn(Order("rb2001", '1', '0', 1, 3500));
  tradecore::SetTradeList({Trade("rb2001", '0', '0', 1, 3500, "09:00:00", "T0")});
  tradecore::ClearCallJournal();
  const unsigned long long copies = tradecore::WholeListCopies();
  switch (c.event) {
    case Event::Order:
      SendRecord(WM_ORDERRTN, Order("cu1912", '0', '0', 1, 47000));
      break;
    case Event::OpenTrade:
      SendRecord(WM_TRADERTN, Trade("cu1912", '0', '0', 1, 47000, "09:30:00", "T1"));
      break;
    case Event::CloseTrade:
      SendRecord(WM_TRADERTN, Trade("cu1912", '1', '1', 1, 47000, "09:30:00", "T2"));
      break;
    case Event::PositionUpdate:
      SendRegistered(order_messages::kMsgPositionInfoUpdate);
      break;
    case Event::MarginChange:
      SendRegistered(order_messages::kMsgUseMarginChange);
      break;
    case Event::CommissionRate:
      SendRegistered(order_messages::kMsgCommissionRateRsp);
      break;
    case Event::MarginRate:
      SendRegistered(order_messages::kMsgMarginRateRsp);
      break;
    case Event::Redraw:
      SendRegistered(order_messages::kMsgUpdateAccountTB);
      break;
  }
  EXPECT_EQ(JournalOf(kWriteCalls), Protocol(c.sets));
  EXPECT_EQ(tradecore::WholeListCopies(), copies) << "the handler reads TradeCore's lists where they are";
}

INSTANTIATE_TEST_SUITE_P(Events, AccountBarWriteTest, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// On the ma option counter the order return, the position events and the rate answers all write
// the frozen margin of that counter's own rule: "冻结保证金" no longer flips with the last event.
TEST_F(AccountBarTest, MaOptionFrozenMarginStaysTheSameWhicheverEventCameLast) {
  CThostFtdcInstrumentFieldEx record{};
  account_test::Put(record.InstrumentID, "510050C2001M03200");
  account_test::Put(record.szUndlClsPrice, "3.0");
  account_test::Put(record.szExepcisePrice, "3.200");
  record.VolumeMultiple = 10000;
  tradecore::SetInstrumentRecords({record});
  ShowBar(kCounterJz);
  const auto sellOpen = Order("510050C2001M03200", '1', '0', 1, 0.05, '3', "SSE");
  tradecore::AddOrderReturn(sellOpen);
  SendRecord(WM_ORDERRTN, sellOpen);
  auto frozen = [] {
    AccountAmountInfo info{};
    Order_AcctBankRollGetData(info, 0);
    return std::make_pair(info.FrozenMargin, info.FrozenFee);
  };
  ASSERT_NEAR(frozen().first, 3120, 1e-6);
  for (const char* message : {order_messages::kMsgPositionInfoUpdate, order_messages::kMsgUseMarginChange,
                              order_messages::kMsgCommissionRateRsp, order_messages::kMsgMarginRateRsp}) {
    SendRegistered(message);
    EXPECT_NEAR(frozen().first, 3120, 1e-6) << message;
    EXPECT_EQ(frozen().second, 0) << message;
  }
}

TEST_F(AccountBarTest, TheFundsAnswerFlagsOneAndAnyLaterEventZero) {
  CAccountTB& bar = ShowBar();
  bar.SendMessage(WM_COMMAND, 32005, 0);
  EXPECT_EQ(Order_GetQryAmountFlag(), 1);
  EXPECT_EQ(JournalCount("Order_ReqQryTradingAccount"), 1);
  SendRecord(WM_ORDERRTN, Order("cu1912", '0', '0', 1, 47000));
  EXPECT_EQ(Order_GetQryAmountFlag(), 0);
}

// "刷新" a moment after another query went out (TradeCore's positions query after a trade): the
// funds query waits for its turn at the counter's pace and is answered; no box.
TEST_F(AccountBarTest, RefreshJustAfterAnotherQueryWaitsItsTurnAndIsAnswered) {
  ShowBar();
  Order_SendReqQryInvestorPosition();
  trader_->Drain();
  testing_support::PumpUntilIdle();
  const ULONGLONG asked = GetTickCount64();
  testing_support::ModalScript script;
  Button().SendMessage(BM_CLICK);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(Order_GetQryAmountFlag(), 1) << "the funds answer came";
  EXPECT_GE(GetTickCount64() - asked, 1000u) << "it went out a second after the positions query";
}

TEST_F(AccountBarTest, RefreshWhileAnotherQueryRunsIsRefused) {
  ShowBar();
  Order_StartQuery();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  Button().SendMessage(BM_CLICK);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"一个查询操作未完成, 请稍后再试! "});
  EXPECT_EQ(JournalCount("Order_ReqQryTradingAccount"), 0);
  Order_StopQuery();
}

// Two trades of 5 and 7 lots at 1 a lot: the stored fee grows by each trade's commission, read
// back from TradeCore every time; the counter's repeat of a trade counts once.
TEST_F(AccountBarTest, TradeFeesAddUpAndARepeatedTradeCountsOnce) {
  ShowBar();
  CThostFtdcInstrumentCommissionRateFieldEx rate{};
  rate.OpenRatioByVolume = 1;
  tradecore::SetCommissionRate("cu", rate);
  Order_SetTrdFee(100);
  SendRecord(WM_TRADERTN, Trade("cu1912", '0', '0', 5, 47000, "09:30:00", "T1"));
  EXPECT_DOUBLE_EQ(Order_GetTrdFee(), 105);
  auto trade = Trade("cu1912", '0', '0', 7, 47000, "09:30:01", "T2");
  for (int i = 0; i < 2; ++i) {
    trader_->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
  }
  trader_->Drain();
  testing_support::PumpUntilIdle();
  EXPECT_DOUBLE_EQ(Order_GetTrdFee(), 112);
}

// ---- Timers

TEST_F(AccountBarTest, ThreePositionMessagesRunTheOwnRateMarginOnce2000MsAfterTheLast) {
  ShowBar();
  for (int i = 0; i < 3; ++i) {
    SendRegistered(order_messages::kMsgPositionInfoUpdate);
    if (i < 2) Advance(100);
  }
  Advance(1999);
  EXPECT_EQ(JournalCount("Order_SetLUseMargin"), 0);
  Advance(1);
  EXPECT_EQ(JournalCount("Order_SetLUseMargin"), 1);
  Advance(5000);
  EXPECT_EQ(JournalCount("Order_SetLUseMargin"), 1);
  // Run: the next message arms it short again.
  SendRegistered(order_messages::kMsgPositionInfoUpdate);
  Advance(499);
  EXPECT_EQ(JournalCount("Order_SetLUseMargin"), 1);
  Advance(1);
  EXPECT_EQ(JournalCount("Order_SetLUseMargin"), 2);
}

const std::set<std::string> kChainCalls = {
    "Order_OtherLoginQurey_TradingAccount", "Order_OtherLoginQurey_Order",   "Order_OtherLoginQurey_Trade",
    "Order_OtherLoginQurey_PositionDetail", "Order_OtherLoginQurey_Position", "Order_ClearOptionExecOrderList",
    "Order_ReqQryExecOrder",                "Order_ReqQryNotice",             "Order_MyPostMessage_Order"};

// The chain of a login on the futures counter, each step at its first try.
const std::vector<std::string> kWholeChain = {
    "Order_OtherLoginQurey_TradingAccount", "Order_OtherLoginQurey_Order",   "Order_OtherLoginQurey_Trade",
    "Order_OtherLoginQurey_PositionDetail", "Order_OtherLoginQurey_Position", "Order_ClearOptionExecOrderList",
    "Order_ReqQryExecOrder",                "Order_ReqQryNotice",             "Order_MyPostMessage_Order"};

class AccountBarChainTest : public AccountBarTest {
 protected:
  void ForceSteps(int answer) {
    for (const char* step : {"Order_OtherLoginQurey_TradingAccount", "Order_OtherLoginQurey_Order",
                              "Order_OtherLoginQurey_Trade", "Order_OtherLoginQurey_PositionDetail",
                              "Order_OtherLoginQurey_Position"}) {
      tradecore::SetAnswer(step, answer);
    }
    // The exercise-order query is refused, so nothing waits for its answer.
    tradecore::SetAnswer("Order_ReqQryExecOrder", -1);
  }
  void StartChain() { ArmAsAfterLogin(10116); }
};

TEST_F(AccountBarChainTest, TheChainRunsFundsOrdersTradesDetailsPositionsThenExercisesAndNotices) {
  ShowBar();
  ForceSteps(1);
  StartChain();
  Advance(500);
  for (int step = 0; step < 4; ++step) Advance(1000);
  EXPECT_EQ(JournalOf(kChainCalls), kWholeChain);
  EXPECT_TRUE(Order_IsLoginFinished());
  // The chain ended: a login's clean-up no longer asks for the position details again.
  tradecore::ClearCallJournal();
  bar_->SendMessage(g_uMsgOrderLoginOkUiClean, 0, 0);
  EXPECT_EQ(JournalCount("Order_ClearPositionDetailFieldList"), 0);
}

// A login while an earlier login's chain is under way (its trades step armed) ends that chain: the
// new login's chain runs whole, and once.
TEST_F(AccountBarChainTest, ALoginEndsTheChainUnderWayAndItsOwnRunsOnce) {
  ShowBar();
  ForceSteps(1);
  StartChain();
  Advance(500);   // funds
  Advance(1000);  // orders
  bar_->SendMessage(g_uMsgOrderLoginOkUiClean, 0, 0);
  StartChain();
  Advance(500);
  for (int step = 0; step < 10; ++step) Advance(1000);
  EXPECT_EQ(JournalOf(kChainCalls),
            (std::vector<std::string>{"Order_OtherLoginQurey_TradingAccount", "Order_OtherLoginQurey_Order",
                                      "Order_OtherLoginQurey_TradingAccount", "Order_OtherLoginQurey_Order",
                                      "Order_OtherLoginQurey_Trade", "Order_OtherLoginQurey_PositionDetail",
                                      "Order_OtherLoginQurey_Position", "Order_ClearOptionExecOrderList",
                                      "Order_ReqQryExecOrder", "Order_ReqQryNotice", "Order_MyPostMessage_Order"}));
}

TEST_F(AccountBarChainTest, ALoginArmsTheChainOnTheRegisteredBar) {
  ShowBar();
  ForceSteps(0);
  tradecore::SetTraderFactory([](int counter) { return new FakeTrader(counter); });
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "8001", "pw", kCounterCtp, "", 0));
  tradecore::SetTraderFactory(nullptr);
  EXPECT_FALSE(Order_IsLoginFinished());
  Advance(500);
  EXPECT_EQ(JournalCount("Order_OtherLoginQurey_TradingAccount"), 1);
  Advance(2000);
  EXPECT_EQ(JournalCount("Order_OtherLoginQurey_TradingAccount"), 1) << "a failed funds step waits the login wait time";
  Advance(1000);
  EXPECT_EQ(JournalCount("Order_OtherLoginQurey_TradingAccount"), 2);
  EXPECT_GE(JournalCount("CreateProClsInstrumentList"), 1);
}

// A login over a counter that refuses a second query within a second: the login's own lists, its
// followers and every step of the chain go out at the counter's pace, each step answered at its
// first try, exercises and notices after it; nothing is refused and no box is shown.
TEST_F(AccountBarChainTest, AfterALoginTheChainRunsWholeAtTheCountersPace) {
  ShowBar();
  FakeTrader* trader = nullptr;
  tradecore::SetTraderFactory([&trader](int counter) { return trader = new FakeTrader(counter); });
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "8001", "pw", kCounterCtp, "", 0));
  tradecore::SetTraderFactory(nullptr);
  ASSERT_NE(trader, nullptr);
  // The test counter never answers an exercise-order query: refused, so nothing waits for it.
  tradecore::SetAnswer("Order_ReqQryExecOrder", -1);
  testing_support::ModalScript script;
  for (int second = 0; second < 10; ++second) {
    Advance(500);
    trader->Drain();
    Advance(500);
    trader->Drain();
  }
  EXPECT_EQ(JournalOf(kChainCalls), kWholeChain);
  EXPECT_TRUE(Order_IsLoginFinished());
  for (const char* query :
       {"ReqQryTradingAccount", "ReqQryOrder", "ReqQryTrade", "ReqQryInvestorPositionDetail", "ReqQryInvestorPosition"}) {
    EXPECT_NE(std::find(trader->requests.begin(), trader->requests.end(), query), trader->requests.end()) << query;
  }
  EXPECT_TRUE(script.Shown().empty());
  // The fixture expects no query refused for the flow limit.
}

TEST_F(AccountBarChainTest, MaOptionsSkipTheDetailsExercisesAndNotices) {
  ShowBar(kCounterJz);
  ForceSteps(1);
  StartChain();
  Advance(500);
  for (int step = 0; step < 3; ++step) Advance(1000);
  EXPECT_EQ(JournalOf(kChainCalls),
            (std::vector<std::string>{"Order_OtherLoginQurey_TradingAccount", "Order_OtherLoginQurey_Order",
                                      "Order_OtherLoginQurey_Trade", "Order_OtherLoginQurey_Position",
                                      "Order_MyPostMessage_Order"}));
}

TEST_F(AccountBarChainTest, AFailingStepRetriesEverySecondWithoutLimit) {
  ShowBar();
  ForceSteps(1);
  tradecore::SetAnswer("Order_OtherLoginQurey_Trade", 0);
  StartChain();
  Advance(500);
  Advance(1000);  // orders
  Advance(1000);  // the first try of the trades
  ASSERT_EQ(JournalCount("Order_OtherLoginQurey_Trade"), 1);
  for (int second = 1; second <= 5; ++second) {
    Advance(999);
    EXPECT_EQ(JournalCount("Order_OtherLoginQurey_Trade"), second) << "before the second is up";
    Advance(1);
    EXPECT_EQ(JournalCount("Order_OtherLoginQurey_Trade"), second + 1);
  }
  EXPECT_EQ(JournalCount("Order_OtherLoginQurey_PositionDetail"), 0);
  EXPECT_EQ(JournalCount("Order_OtherLoginQurey_Position"), 0);
  tradecore::SetAnswer("Order_OtherLoginQurey_Trade", 1);
  for (int step = 0; step < 3; ++step) Advance(1000);
  EXPECT_EQ(JournalCount("Order_MyPostMessage_Order"), 1);
}

TEST_F(AccountBarChainTest, TheFundsPollWaitsForTheLoginToFinish) {
  ShowBar();
  ForceSteps(0);  // a chain it started would stay at its orders step
  ArmAsAfterLogin(111);
  for (int round = 0; round < 3; ++round) Advance(3000);
  EXPECT_EQ(JournalCount("Order_ReqQryTradingAccount"), 0);
  EXPECT_GE(JournalCount("Order_IsLoginFinished"), 3) << "the timer stopped asking";
  tradecore::SetLoginFinished(true);
  Advance(3000);
  EXPECT_EQ(JournalCount("Order_ReqQryTradingAccount"), 1);
  Advance(3000);
  EXPECT_EQ(JournalCount("Order_ReqQryTradingAccount"), 1) << "the poll ran again after its query";
  EXPECT_EQ(JournalCount("Order_OtherLoginQurey_Order"), 0) << "the poll started the login's chain again";
}

TEST(AccountBarRefreshWatchTest, KeepsGoingOnlyWhileUpdatesAreRecent) {
  tradedesk::RefreshWatch watch;
  const std::uint32_t start = 5000;
  watch.NoteUpdate(start);
  EXPECT_TRUE(watch.KeepWatching(start + 1000));
  EXPECT_TRUE(watch.Waiting());
  EXPECT_FALSE(watch.KeepWatching(start + 2000)) << "2000 ms since the last update";
  EXPECT_FALSE(watch.Waiting());
  // A last tick "ahead" of the clock reads as a large unsigned gap, not a negative one.
  watch.NoteUpdate(start + 4000);
  EXPECT_FALSE(watch.KeepWatching(start + 3000));
  EXPECT_FALSE(watch.Waiting());
}

// ---- Quotes

TEST_F(AccountBarTest, PushesOfPositionsMoveTheProfitAndNothingElseDoes) {
  ShowBar();
  tradecore::AddPositionDetail(Detail("cu1912", '0', "20191216", 2, 47000, 46900, "D1"));
  tradecore::ClearCallJournal();
  bar_->RecvNewMemory(QuotePush(9, "cu1912", {{125, 0}}));
  bar_->RecvNewMemory(QuotePush(9, "rb2001", {{125, 3600}}));
  EXPECT_TRUE(JournalOf(kWriteCalls).empty()) << "a price of 0 or a symbol without position wrote";
  bar_->RecvNewMemory(QuotePush(9, "cu1912", {{125, 47100}}));
  EXPECT_EQ(JournalCount("Order_SetPositionProfit"), 1);
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 0);
  EXPECT_DOUBLE_EQ(info.PositionProfit, 2 * 10 * 100);
}

// rb2001 long 1 opened today at 3500 (multiple 10): the snapshot's pre-settlement price 3521 is
// the last price, (3521 - 3500) * 10 = 210; a later opening trade is booked at it as settlement.
TEST_F(AccountBarTest, ASnapshotWithOnlyThePreSettlementPriceUsesItForBoth) {
  ShowBar();
  tradecore::AddPositionDetail(Detail("rb2001", '0', "20191216", 1, 3500, 3400, "D1"));
  tradecore::ClearCallJournal();
  bar_->RecvMemoryRecovery(QuotePush(9, "rb2001", {{129, 3521.0}}));
  EXPECT_EQ(JournalCount("Order_SetPositionProfit"), 1) << "a snapshot recomputes whatever it stored";
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 0);
  EXPECT_DOUBLE_EQ(info.PositionProfit, 210);
  SendRecord(WM_TRADERTN, Trade("rb2001", '0', '0', 1, 3530, "09:31:00", "T5"));
  std::vector<double> settlements;
  Order_ReadPositionDetailFieldList(
      [&](const CThostFtdcInvestorPositionDetailFieldEx& detail) { settlements.push_back(detail.LastSettlementPrice); });
  EXPECT_EQ(settlements, (std::vector<double>{3400, 3521}));
}

// An option's push prices the option, not its underlying. CTP futures: m2001 long 1 and the call
// m2001-C-2800 long 1, both from yesterday (multiple 10, pre-settlement 2700 and 50); the future at
// 2750 and then the option at 60 give a profit of (2750 - 2700) * 10 = 500, the option 60 * 10 =
// 600 and yesterday's value 50 * 10 = 500.
TEST_F(AccountBarTest, AnOptionsPushPricesTheOptionAndLeavesItsUnderlyingAlone) {
  SetInstruments({{"m2001", "m", '0', 10, "DCE"}, {"m2001-C-2800", "m", '1', 10, "DCE", '0', "m;m2001C2800"}});
  ShowBar();
  AddDetails({Detail("m2001", '0', "20191213", 1, 2650, 2700, "D1"),
              Detail("m2001-C-2800", '0', "20191213", 1, 40, 50, "D2")});
  bar_->RecvNewMemory(QuotePush(9, "m2001", {{125, 2750}}));
  bar_->RecvNewMemory(QuotePush('m', "m;m2001C2800", {{125, 60}}));
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 0);
  EXPECT_DOUBLE_EQ(info.PositionProfit, 500);
  EXPECT_DOUBLE_EQ(info.OptionMarketValue, 600);
  EXPECT_DOUBLE_EQ(info.StaticOptionMarketValue, 500);
}

// 3 of the SSE call 10001234 held from yesterday on the ma option counter (multiple 10000,
// pre-settlement 0.2).
void HoldSseCall() {
  CThostFtdcInstrumentFieldEx option{};
  account_test::Put(option.InstrumentID, "10001234");
  account_test::Put(option.ExchangeID, "SSE");
  account_test::Put(option.szOptCode, "510050C2003M02900");
  account_test::Put(option.szExepcisePrice, "2.900");
  account_test::Put(option.szPreSettPrice, "0.2000");
  option.ProductClass = '5';
  option.VolumeMultiple = 10000;
  tradecore::SetInstrumentRecords({option});
  tradecore::SetInstrumentTable({{"10001234", "m;10001234", "SSE", 4, 0.0001}});
  CThostFtdcInvestorPositionFieldEx held = Position("10001234", '2', 3);
  held.llOptPrebln = 3;
  held.llOptBln = 3;
  held.llOptRealPosi = 3;
  tradecore::SetPositionList({held});
}

// The ma option counter: 3 of the SSE call 10001234 held from yesterday (multiple 10000,
// pre-settlement 0.2), a push of 0.35 values it at 3 * 10000 * 0.35 = 10,500 (not 6,000).
TEST_F(AccountBarTest, OnTheMaOptionCounterAnOptionsPushPricesTheOption) {
  HoldSseCall();
  ShowBar(kCounterJz);
  bar_->RecvNewMemory(QuotePush('m', "m;10001234", {{125, 0.35}}));
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 0);
  EXPECT_NEAR(info.OptionMarketValue, 10500, 1e-6);
}

// A quote value that is no price (the feed's empty marker, NaN, an infinity, a negative tick)
// moves no figure on any counter's path, and the next price values the positions as if it had
// never come. Worked by hand:
// - CTP, a push and a snapshot: cu1912 long 2 opened today at 48000 (multiple 10): 48100 gives
//   (48100 - 48000) x 2 x 10 = 2,000, then 47100 gives -18,000;
// - ma options: 3 of the SSE call 10001234 held from yesterday (multiple 10000): 0.35 gives a
//   market value of 3 x 10000 x 0.35 = 10,500, then 0.30 gives 9,000;
// - CTP stock: 1000 of 600000 bought today at 10.00: 10.50 gives 500, then 10.20 gives 200.
struct OddPriceCase {
  const char* name;
  int counter;
  void (*hold)();
  unsigned char market;
  const char* symbol;
  bool snapshot;
  double AccountAmountInfo::*figure;
  std::pair<double, double> first;  // a price and the figure it gives
  std::pair<double, double> then;
};

void PrintTo(const OddPriceCase& c, std::ostream* os) { *os << c.name; }

void HoldCopper() { tradecore::AddPositionDetail(Detail("cu1912", '0', "20191216", 2, 48000, 47900, "D1")); }


void HoldStock() {
  SetInstruments({{"600000", "600000", '7', 1, "SSE"}});
  tradecore::AddPositionDetail(Detail("600000", '0', "20191216", 1000, 10.0));
}

const OddPriceCase kOddPrices[] = {
    {"CtpPush", kCounterCtp, HoldCopper, 9, "cu1912", false, &AccountAmountInfo::PositionProfit, {48100, 2000},
     {47100, -18000}},
    {"CtpSnapshot", kCounterCtp, HoldCopper, 9, "cu1912", true, &AccountAmountInfo::PositionProfit, {48100, 2000},
     {47100, -18000}},
    {"MaOptions", kCounterJz, HoldSseCall, 'm', "m;10001234", false, &AccountAmountInfo::OptionMarketValue,
     {0.35, 10500}, {0.30, 9000}},
    {"CtpStock", kCounterCtpStk, HoldStock, 27, "600000", false, &AccountAmountInfo::PositionProfit, {10.5, 500},
     {10.2, 200}},
};

class AccountBarOddPriceTest : public AccountBarTest, public ::testing::WithParamInterface<OddPriceCase> {};

TEST_P(AccountBarOddPriceTest, MovesNoFigureAndTheNextPriceValuesAsIfItNeverCame) {
  const OddPriceCase& c = GetParam();
  c.hold();
  ShowBar(c.counter);
  const auto quote = [&](double last) {
    const CMemoryInfo info = QuotePush(c.market, c.symbol, {{125, last}});
    c.snapshot ? bar_->RecvMemoryRecovery(info) : bar_->RecvNewMemory(info);
    AccountAmountInfo record{};
    Order_AcctBankRollGetData(record, 0);
    return record.*c.figure;
  };
  ASSERT_NEAR(quote(c.first.first), c.first.second, 1e-6);
  for (const double odd : {std::numeric_limits<double>::max(), std::nan(""), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::infinity(), -1.0}) {
    EXPECT_NEAR(quote(odd), c.first.second, 1e-6) << odd;
  }
  EXPECT_NEAR(quote(c.then.first), c.then.second, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Counters, AccountBarOddPriceTest, ::testing::ValuesIn(kOddPrices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountBarTest, InstrumentsRegisterOnceCombinationPositionsAreSkippedCombinationTradesNot) {
  SetInstruments({{"cu1912", "cu", '0', 10},
                  {"rb2001", "rb", '0', 10},
                  {"SP cu1912&cu2001", "cu", '3', 10},
                  {"SP rb2001&rb2005", "rb", '3', 10}});
  ShowBar();
  tradecore::SetPositionList({Position("cu1912", '2', 1), Position("SP cu1912&cu2001", '2', 1)});
  bar_->SendMessage(WM_POSITIONFINISHED, 0, 0);
  bar_->SendMessage(WM_POSITIONFINISHED, 0, 0);
  SendRecord(WM_TRADERTN, Trade("SP rb2001&rb2005", '0', '0', 1, 10, "09:30:00", "T9"));
  // A snapshot reaches the bar only for what it registered; each one it receives is stored and written.
  for (const auto& [instrument, exchange, reaches] :
       {std::tuple{"SP rb2001&rb2005", "SHFE", true}, std::tuple{"SP cu1912&cu2001", "SHFE", false}}) {
    const CString symbol = Order_GetSymbolID(instrument);
    CMemoryInfo snapshot = QuotePush(tradedesk::MarketCodeByExchange(exchange, symbol), symbol.str().c_str(), {{125, 10}});
    tradecore::ClearCallJournal();
    tradecore::PublishQuote(snapshot, true);
    testing_support::PumpUntilIdle();
    EXPECT_EQ(JournalCount("Order_SetPositionProfit"), reaches ? 1 : 0) << instrument;
  }
  // The registration reaches the quotes: a push of cu1912 arrives at the bar.
  tradecore::AddPositionDetail(Detail("cu1912", '0', "20191216", 1, 47000, 46900, "D1"));
  tradecore::ClearCallJournal();
  tradecore::PublishQuote(QuotePush(9, "cu1912", {{125, 47500}}));
  testing_support::PumpUntilIdle();
  EXPECT_EQ(JournalCount("Order_SetPositionProfit"), 1);
}

// ---- The end

TEST_F(AccountBarTest, AfterItsEndNothingReachesTheBarAndEveryRecordIsFreed) {
  ShowBar();
  tradecore::SetPositionList({Position("cu1912", '2', 1)});
  bar_->SendMessage(WM_POSITIONFINISHED, 0, 0);
  testing_support::PumpUntilIdle();
  const long before = testing_support::LiveNothrowObjects();
  const auto order = Order("cu1912", '0', '0', 1, 47000);
  const auto trade = Trade("cu1912", '0', '0', 1, 47000, "09:30:00", "T1");
  // While it lives, the bar frees the copies TradeCore made for it.
  tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(&order));
  tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_TRADERTN, 0, reinterpret_cast<LPARAM>(&trade));
  testing_support::PumpUntilIdle();
  ASSERT_EQ(testing_support::LiveNothrowObjects(), before);
  ASSERT_GE(JournalCount("Order_SetTrdFee"), 1) << "the trade did not reach the bar";
  CloseFrame();
  bar_ = nullptr;
  tradecore::ClearCallJournal();
  tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(&order));
  tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_TRADERTN, 0, reinterpret_cast<LPARAM>(&trade));
  tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_POSITIONFINISHED, 0, 0);
  // The position notices of a trade and of a position answer.
  Order_UpdateOpenClosePositionDetailFieldList(&trade, 47000, 0);
  trader_->positions = {Position("cu1912", '2', 2, 1000)};
  Order_SendReqQryInvestorPosition();
  trader_->Drain();
  Order_MyPostMessage_Order();
  tradecore::PublishQuote(QuotePush(9, "cu1912", {{125, 47500}}));
  tradecore::PublishQuote(QuotePush(9, "cu1912", {{125, 47600}}), true);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(JournalOf(kWriteCalls).empty()) << "the ended bar still wrote";
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
}

// ---- Painting and columns

TEST_F(AccountBarTest, WithoutASettingsFileOnlyTheBackgroundShowsAndTheButtonLeavesTheRow) {
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_BACKGROUND", RGB(0, 0, 80));
  CAccountTB& bar = ShowBar();
  Repaint();
  CRect client;
  bar.GetClientRect(&client);
  EXPECT_EQ(ButtonRect().left, client.right + 1) << "just past the right edge";
  EXPECT_EQ(ButtonRect().Width(), 70);
}

struct ValueCase {
  int counter;
  const char* caption;
  void (*fill)(AccountAmountInfo&);
  const char* text;
};

const ValueCase kValues[] = {
    {kCounterCtp, "静态权益", [](AccountAmountInfo& i) { i.StaticEquity = 1234567.6; }, "1,234,568"},
    {kCounterCtp, "平仓盈亏", [](AccountAmountInfo& i) { i.CloseProfit = -1234; }, "-1,234"},
    {kCounterCtp, "手续费", [](AccountAmountInfo& i) { i.FeePart1 = 400; i.FeePart2 = 600; }, "1,000"},
    {kCounterCtp, "风险度", [](AccountAmountInfo& i) { i.UsedMargin = 50000; i.DynamicEquity = 200000; }, "25.0%"},
    {kCounterCtp, "风险度", [](AccountAmountInfo& i) { i.UsedMargin = 50000; }, "0.0%"},
    {kCounterCtp, "今日出金", [](AccountAmountInfo& i) { i.Withdraw = 12345; }, "12345"},
    {kCounterCtp, "下单冻结", [](AccountAmountInfo& i) { i.FrozenPremium = 1; i.FrozenFee = 2; i.FrozenMargin = 3000; },
     "3,003"},
    {kCounterCtp, "参考风险度",
     [](AccountAmountInfo& i) { i.ReferenceRiskBase = 1; i.DynamicMarketEquity = 3; }, "33.3%"},
    {kCounterCtp, "未知栏目", [](AccountAmountInfo& i) { i.Available = 5; }, ""},
    {kCounterCtp, "市值", [](AccountAmountInfo& i) { i.MarketValue = 5000; }, ""},
    {kCounterJzStk, "市值", [](AccountAmountInfo& i) { i.MarketValue = 5000; }, "5,000"},
    {kCounterCtpStk, "可取资金", [](AccountAmountInfo& i) { i.WithdrawQuota = 999; }, "999"},
    {kCounterCtpStk, "静态权益", [](AccountAmountInfo& i) { i.StaticEquity = 5; }, ""},
};

TEST_F(AccountBarTest, ValueOfEachCaption) {
  for (const ValueCase& c : kValues) {
    CloseFrame();
    ShowBar(c.counter);
    AccountAmountInfo info{};
    c.fill(info);
    EXPECT_EQ(tradedesk::BarCaptionText(c.caption, info).str(), c.text) << c.caption << " on counter " << c.counter;
  }
}

TEST(FormatThousandsTest, GroupsTheWholePart) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234567", "1,234,567"}, {"-1234", "-1,234"},   {"999", "999"},     {"1000", "1,000"},
      {"-999", "-999"},         {"1234.56", "1,234.56"}, {"--1234", "-1,234"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(FormatThousands(in).str(), out) << in;
}

class AccountBarPaintTest : public AccountBarTest {
 protected:
  QImage Picture(const char* name) {
    const std::string path = testing_support::SaveWindowPicture(*bar_, name);
    EXPECT_FALSE(path.empty());
    return QImage(QString::fromStdString(path));
  }
  static int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return count;
  }
};

TEST_F(AccountBarPaintTest, CellsAreAtLeast78WideAWideFigureWidensItsCellAndAvailableIsOrangeAndLarger) {
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_BACKGROUND", RGB(0, 0, 0));
  CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_DATANUMBER", RGB(0, 255, 0));
  WriteFile("O_AmountInfoColumn.ini", ColumnFile({"风险度", "可用资金"}));
  ShowBar();
  Order_AcctBankRollLock();
  Order_SetQryAmountFlag(1);
  Order_AcctBankRollUnLock();
  tradecore::SetTradingAccount([] {
    CThostFtdcTradingAccountFieldEx account{};
    account.Available = 88888;
    return account;
  }());
  Repaint();
  // Two cells of at least 70 + 8 and their separators: the button after them.
  EXPECT_EQ(ButtonRect().left, 1 + 79 + 79);
  const QImage image = Picture("account-bar-two-cells");
  const QRgb orange = qRgb(255, 192, 64);
  const QRgb green = qRgb(0, 255, 0);
  EXPECT_GT(CountColour(image, QRect(82, 17, 76, 25), orange), 20) << "the available figure is not orange";
  EXPECT_EQ(CountColour(image, QRect(3, 17, 75, 25), orange), 0);
  EXPECT_GT(CountColour(image, QRect(3, 17, 75, 25), green), 5) << "the ratio is not in the figures' colour";
  // The 15-point figure stands taller than the 12-point one.
  auto height = [&](const QRect& area, QRgb colour) {
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
    return top < 0 ? 0 : bottom - top + 1;
  };
  EXPECT_GT(height(QRect(82, 17, 76, 28), orange), height(QRect(3, 17, 75, 28), green));

  // A figure wider than its caption's cell widens the cell instead of being cut.
  tradecore::SetTradingAccount([] {
    CThostFtdcTradingAccountFieldEx account{};
    account.Available = 123456789012.0;
    return account;
  }());
  Repaint();
  EXPECT_GT(ButtonRect().left, 1 + 79 + 79 + 20);
}

// A paint draws again only the cells that changed: after figures grow, shrink and come back,
// the picture is the one the bar draws whole (after a change of size) over the same figures.
TEST_F(AccountBarPaintTest, CellsDrawnAgainOnlyWhereTheyChangedShowWhatAWholePaintShows) {
  WriteFile("O_AmountInfoColumn.ini", ColumnFile({"静态权益", "可用资金", "风险度", "动态权益"}));
  CAccountTB& bar = ShowBar();
  Order_AcctBankRollLock();
  Order_SetQryAmountFlag(1);
  Order_AcctBankRollUnLock();
  struct Step {
    double available;
    double balance;
  };
  // A figure wider than its caption moves the cells after it; a narrower one leaves room behind.
  for (const Step step : {Step{88888, 1000}, Step{1234567890123.0, 1000}, Step{5, 1000}, Step{5, 2000},
                          Step{88888, 1000}}) {
    tradecore::SetTradingAccount([&step] {
      CThostFtdcTradingAccountFieldEx account{};
      account.Available = step.available;
      account.Balance = step.balance;
      account.PreBalance = 900;
      return account;
    }());
    Repaint();
    const QImage kept = Picture("account-bar-kept");
    CRect window;
    bar.GetWindowRect(&window);
    bar.GetParent()->ScreenToClient(&window);
    // A paint at another size makes a new picture, drawn whole; back at the old size, whole again.
    bar.MoveWindow(window.left, window.top, window.Width() - 10, window.Height());
    Repaint();
    bar.MoveWindow(window);
    Repaint();
    QImage whole = Picture("account-bar-whole");
    ASSERT_EQ(kept.size(), whole.size());
    // The query button is a window of its own, drawn by itself: only the bar's own drawing counts.
    const CRect button = ButtonRect();
    const QRect buttonArea(button.left, button.top, button.Width(), button.Height());
    QImage bar = kept;
    for (QImage* image : {&bar, &whole}) {
      QPainter cover(image);
      cover.fillRect(buttonArea, Qt::black);
    }
    EXPECT_TRUE(bar == whole) << "available " << step.available << ", balance " << step.balance;
  }
}

TEST_F(AccountBarPaintTest, TheMenuAndTheChooserChangeAndSaveTheDrawnGroup) {
  WriteFile("O_AmountInfoColumn.ini", ColumnFile({"静态权益", "可用资金", "风险度"}, {"权利金收入"}));
  CAccountTB& bar = ShowBar();
  Repaint();
  ASSERT_EQ(ButtonRect().left, 1 + 79 * 3);
  testing_support::ModalScript script;
  // Cancel keeps the choice.
  int offered = 0;
  script.ChooseMenuItem(10001).OnDialog([&offered](CDialog& dialog) {
    offered = static_cast<int>(static_cast<CColumnSetDlg&>(dialog).m_arrCheckColumn.GetSize());
    dialog.EndDialog(IDCANCEL);
  });
  testing_support::RightClick(bar, {20, 20});
  testing_support::PumpUntilIdle();
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].menu.size(), 1u);
  EXPECT_EQ(offered, 3) << "the chooser offers the group's captions";
  Repaint();
  EXPECT_EQ(ButtonRect().left, 1 + 79 * 3);
  // OK with one caption removed: drawn and saved.
  script.ChooseMenuItem(10001).OnDialog([](CDialog& dialog) {
    auto& chooser = static_cast<CColumnSetDlg&>(dialog);
    chooser.m_lstChecked.SetCurSel(2);
    dialog.SendMessage(WM_COMMAND, column_set_ids::kDeleteButton, 0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  testing_support::RightClick(bar, {20, 20});
  testing_support::PumpUntilIdle();
  ASSERT_EQ(ButtonRect().left, 1 + 79 + 79);
  CloseFrame();
  ShowBar();
  Repaint();
  EXPECT_EQ(ButtonRect().left, 1 + 79 + 79) << "the choice was not saved";
  CloseFrame();
  ShowBar(kCounterCtpOpt);
  Repaint();
  EXPECT_EQ(ButtonRect().left, 1 + 79) << "the option group's choice";
  const std::string file = ReadFile("O_AmountInfoColumn.ini");
  EXPECT_NE(file.find("Count=3"), std::string::npos) << "[Total] was rewritten";
}

// The bar's column settings are saved by the positions page's writer: a disk with no room for
// the whole new choice keeps the old one whole in the file, and the user is told.
TEST_F(AccountBarPaintTest, AChoiceTheDiskCannotHoldWholeLeavesTheOldOneWhole) {
  std::string before = ColumnFile({"静态权益", "可用资金", "风险度"});
  const std::string chosen = "[CheckedColumn_FO]\r\nCheckedCount=3\r\n1=静态权益\r\n2=可用资金\r\n3=风险度\r\n";
  before.replace(before.find(chosen), chosen.size(), "[CheckedColumn_FO]\r\nCheckedCount=2\r\n1=静态权益\r\n2=可用资金\r\n");
  WriteFile("O_AmountInfoColumn.ini", before);
  CAccountTB& bar = ShowBar();
  testing_support::ModalScript script;
  script.ChooseMenuItem(10001).OnDialog([&script](CDialog& chooser) {
    ASSERT_TRUE(testing_support::ClickListBoxEntry(*chooser.GetDlgItem(column_set_ids::kAvailableList), 2));
    ASSERT_TRUE(testing_support::ClickDialogItem(chooser, column_set_ids::kAddButton));
    script.AnswerMessageBox(IDOK);
    {
      const testing_support::FileSizeLimit limit(std::filesystem::file_size("O_AmountInfoColumn.ini"));
      testing_support::ClickDialogItem(chooser, IDOK);
    }
    testing_support::ClickDialogItem(chooser, IDCANCEL);
  });
  testing_support::RightClick(bar, {20, 20});
  testing_support::PumpUntilIdle();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"设置未保存! \r\n设置文件无法写入. "});
  EXPECT_EQ(ReadFile("O_AmountInfoColumn.ini"), before);
  Repaint();
  EXPECT_EQ(ButtonRect().left, 1 + 79 * 2) << "the choice the file did not take is not drawn";
}

TEST_F(AccountBarPaintTest, OnStockCountersTheChoiceIsUsedButNotSaved) {
  WriteFile("O_AmountInfoColumn.ini", ColumnFile({}, {}, {"资金余额", "市值"}));
  const std::string before = ReadFile("O_AmountInfoColumn.ini");
  CAccountTB& bar = ShowBar(kCounterJzStk);
  testing_support::ModalScript script;
  script.ChooseMenuItem(10001).OnDialog([](CDialog& dialog) {
    auto& chooser = static_cast<CColumnSetDlg&>(dialog);
    chooser.m_lstChecked.SetCurSel(1);
    dialog.SendMessage(WM_COMMAND, column_set_ids::kDeleteButton, 0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  testing_support::RightClick(bar, {20, 20});
  testing_support::PumpUntilIdle();
  EXPECT_EQ(ButtonRect().left, 1 + 79) << "the choice is drawn";
  EXPECT_EQ(ReadFile("O_AmountInfoColumn.ini"), before);
}

}  // namespace
}  // namespace account_ui
