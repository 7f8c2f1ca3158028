// The returns list, its cancels and its chase over the simulated ma option and stock counters,
// whose adapters pass on no order return the counter pushes: TradeCore asks the counter for an
// order's state itself after an insert's answer, a cancel's answer and a trade, so the list, the
// cancels, the chase and the closeable volume read the counter's own record without a "刷新".
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ChaseStep.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "ReturnsRoad.h"
#include "SimCounterFixture.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"
#include "Win32/Window.h"

namespace {

namespace columns = order_rtn_columns;

// The option counter: a buy of 2 options at 0.3 rests below the market's 0.5.
struct MaOptionRoad {
  static constexpr auto kControl = &ma::OptControl;
  using OrderRecord = macli::CReqOptOrderField;
  using CancelRecord = macli::CReqOptCancelOrderField;
  static constexpr int kCounterType = kCounterJz;
  static constexpr const char* kCode = "10000001";
  static constexpr const char* kBoard = "15";
  static constexpr int kDecimals = 4;
  static constexpr double kTick = 0.0001;
  static constexpr const char* kRestingPrice = "0.3";
  static constexpr const char* kChasedPrice = "0.3001";
  static constexpr long long kQuantity = 2;
  static constexpr long long kPartFilled = 1;
  static constexpr double kFrozenPerLot = 0.3 * 10000;  // what the counter holds back for a lot resting
  static constexpr bool kCancelsAtOnce = true;
  static CThostFtdcInputOrderFieldEx Buy(const char* price) { return MaOptionBuy(kCode, price, kQuantity); }
};

// The stock counter: a buy of 200 shares at 9.50 rests below the market's 10.
struct MaStockRoad {
  static constexpr auto kControl = &ma::StkControl;
  using OrderRecord = macli::CReqStkOrderField;
  using CancelRecord = macli::CReqStkCancelOrderField;
  static constexpr int kCounterType = kCounterJzStk;
  static constexpr const char* kCode = "600000";
  static constexpr const char* kBoard = "10";
  static constexpr int kDecimals = 2;
  static constexpr double kTick = 0.01;
  static constexpr const char* kRestingPrice = "9.50";
  static constexpr const char* kChasedPrice = "9.51";
  static constexpr long long kQuantity = 200;
  static constexpr long long kPartFilled = 100;
  static constexpr double kFrozenPerLot = 9.50;
  static constexpr bool kCancelsAtOnce = true;
  static CThostFtdcInputOrderFieldEx Buy(const char* price) { return MaStockBuy(kCode, price, kQuantity); }
};

// The same counter whose exchange has not yet cancelled an order when the counter takes its cancel.
template <class Road>
struct SlowExchange : Road {
  static constexpr bool kCancelsAtOnce = false;
};

template <class Road>
class MaOrderStateRoadTest : public SimCounterTest<Road::kControl>, protected ReturnsRoad<Road::kControl> {
 protected:
  void SetUp() override {
    SimCounterTest<Road::kControl>::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
    tradecore::SetInstrumentTable({{Road::kCode, Road::kCode, "SSE", Road::kDecimals, Road::kTick}});
    ASSERT_NO_FATAL_FAILURE(LogInToMaCounter(Road::kCounterType, Road::kBoard));
    // The chase writes the option's number, which the counter needs; here it is the option's code.
    if constexpr (Road::kCounterType == kCounterJz) tradecore::SetOptionNumber(Road::kCode, Road::kCode);
    Order_bSetCancelOrderBeforeStatus(0);
    Order_bSetChangeOrderBeforeStatus(0);
    // From here on the follow's next query waits for the test to move the clock.
    clock.emplace();
  }
  void TearDown() override {
    this->CloseWindows();
    SimCounterTest<Road::kControl>::TearDown();
  }
  std::shared_ptr<ma::SimCounter> StartCounter() override {
    ma::SimCounterSettings settings;
    settings.exchangeCancelsAtOnce = Road::kCancelsAtOnce;
    return Road::kControl().StartSimCounter(settings);
  }

  // The user's next step, a second after the last: TradeCore asks the counter at most once a second.
  void ASecondLater() { clock->Advance(1000); }
  // Time passes, the road coming to rest at each tenth of a second.
  void Wait(DWORD milliseconds) { RunClock<Road::kControl>(*clock, milliseconds, 100); }
  // An order as the order panel sends it, a second after the last step, once the road came to rest:
  // its counter order id.
  std::string Send(CThostFtdcInputOrderFieldEx order) {
    ASecondLater();
    this->SendAsThePanelDoes(order);
    this->Settle();
    const auto orders = this->sim->Orders();
    return orders.empty() ? std::string() : orders.back().orderId;
  }
  std::string SendRestingBuy() { return Send(Road::Buy(Road::kRestingPrice)); }
  void CancelRow(CListCtrl& list, int row) {
    ASecondLater();
    ASSERT_TRUE(testing_support::ClickListCellButton(list, row, columns::kAction, 0, 2));  // "撤"
    this->Settle();
  }
  std::string Status(CListCtrl& list, int row) { return this->Cell(list, row, columns::kStatus); }
  std::string Detail(CListCtrl& list, int row) { return this->Cell(list, row, columns::kStatusMsg); }
  // The row of the order the counter numbered `orderId`; -1 when none lists it.
  int RowOf(CListCtrl& list, const std::string& orderId) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (this->Cell(list, row, columns::kOrderSysID) == orderId) return row;
    }
    return -1;
  }
  static std::size_t Sent(const char* request) { return Road::kControl().CallsOf(request).size(); }
  // The counter order ids of the cancels sent, from the `from`th on.
  static std::vector<std::string> Cancelled(std::size_t from) {
    std::vector<std::string> ids;
    const auto cancels = Road::kControl().CallsOf("ReqCancelOrder");
    for (std::size_t i = from; i < cancels.size(); ++i) {
      ids.emplace_back(fixed_text::Text(cancels[i].template GetRecord<typename Road::CancelRecord>().szOrderId));
    }
    return ids;
  }
  // What the money bar shows held back: the counter's frozen funds, which TradeCore asks for after
  // an order changed.
  static double FrozenFunds() {
    AccountAmountInfo info{};
    Order_AcctBankRollGetData(info, 0);
    return info.FrozenFunds;
  }
  // The counter refuses its order and funds queries (its flow limit) until told otherwise.
  static void RefuseQueries(bool refuse) {
    for (const char* query : {"ReqQryCurrDayOrder", "ReqQryExpendableFund"}) {
      Road::kControl().SetStandingResultOf(query, refuse ? -1 : 0);
    }
  }
  // TradeCore's records of the orders, by status.
  static std::string KeptStatuses() {
    std::string statuses;
    for (const auto& order : ReturnsRoad<Road::kControl>::KeptOrders()) statuses += order.OrderStatus;
    return statuses;
  }

  std::optional<testing_support::ManualClock> clock;
};

using MaRoads = ::testing::Types<MaOptionRoad, MaStockRoad>;
TYPED_TEST_SUITE(MaOrderStateRoadTest, MaRoads);

// Two fresh resting buys, and no "刷新": both rows read working as the counter works them; "撤"
// cancels the first and "全部撤单" the second, without a box.
TYPED_TEST(MaOrderStateRoadTest, AFreshOrderShowsWorkingAndIsCancelledWithoutARefresh) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  this->SendRestingBuy();
  this->SendRestingBuy();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(this->Status(list, 0), "委托成功");
  EXPECT_EQ(this->Status(list, 1), "委托成功");
  EXPECT_EQ(this->KeptStatuses(), "33");

  testing_support::ModalScript script;  // no box may come
  this->CancelRow(list, 0);
  EXPECT_EQ(this->Sent("ReqCancelOrder"), 1u);
  this->ASecondLater();
  this->Press(page, IDC_BTN_RTN_CANCELALL);
  EXPECT_EQ(this->Sent("ReqCancelOrder"), 2u) << "the second order's cancel";
  this->Wait(2000);  // TradeCore's query after the cancel's answer, at its turn of the pace
  EXPECT_EQ(this->KeptStatuses(), "55") << "the counter's records after the cancels' answers";
  EXPECT_EQ(this->Status(list, 0), "已撤单");
  EXPECT_EQ(this->Status(list, 1), "已撤单");
  EXPECT_TRUE(script.Shown().empty());
}

// "追" one tick up and "确认", and no "刷新": the counter's record of the cancelled order brings the
// one replacement of what was left, and the dialog closes.
TYPED_TEST(MaOrderStateRoadTest, AChaseReplacesTheOrderWithoutARefresh) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  this->SendRestingBuy();
  testing_support::ModalScript script;  // no box may come
  CWnd* chase = nullptr;
  this->ASecondLater();
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 0, chase));
  CString price;
  chase->GetDlgItemText(2005, price);
  EXPECT_EQ(std::string(price.GetString()), TypeParam::kChasedPrice);
  testing_support::Click(*chase->GetDlgItem(IDOK), POINT{4, 4});
  this->Wait(2000);  // TradeCore's query of the cancelled order goes at its turn of the pace

  EXPECT_EQ(this->OpenChase(), nullptr) << "the chase closed once its replacement went out";
  const auto orders = TypeParam::kControl().CallsOf("ReqOrder");
  ASSERT_EQ(orders.size(), 2u) << "the order and its one replacement";
  if constexpr (TypeParam::kCounterType == kCounterJz) {
    const auto replacement = orders[1].template GetRecord<macli::CReqOptOrderField>();
    EXPECT_STREQ(replacement.szOrderPrice, "0.3001");
    EXPECT_EQ(replacement.llOrderQty, 2);
  }
  EXPECT_TRUE(script.Shown().empty());
}

// The counter fills a resting buy: TradeCore's record and the row read it filled, and "全部撤单"
// sends it no cancel.
TYPED_TEST(MaOrderStateRoadTest, AFilledOrderIsListedFilledAndNotCancelledAgain) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  const std::string orderId = this->SendRestingBuy();
  this->ASecondLater();
  ASSERT_TRUE(this->sim->Fill(orderId));
  this->Settle();
  EXPECT_EQ(this->KeptStatuses(), "0");
  EXPECT_EQ(this->Status(list, 0), "全部成交");

  testing_support::ModalScript script;  // no box may come
  this->ASecondLater();
  this->Press(page, IDC_BTN_RTN_CANCELALL);
  EXPECT_EQ(this->Sent("ReqCancelOrder"), 0u);
  EXPECT_EQ(this->Status(list, 0), "全部成交");
  EXPECT_TRUE(script.Shown().empty());
}

// The counter refuses its order and funds queries for 30 s (a flow limit) and fills A, one of two
// resting buys, meanwhile: the trades that cover A end it at once for every reader of TradeCore,
// "挂单" leaves it out and "全部撤单" cancels only B. From the last refusal on the counter is asked
// again at the short pause: 2 s after the window the list and the money bar hold its figures.
TYPED_TEST(MaOrderStateRoadTest, AnOrderItsTradesCoverEndsAtOnceInARefusalWindow) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  const std::string a = this->SendRestingBuy();
  const std::string b = this->SendRestingBuy();
  this->Wait(2000);  // the funds query after the orders' queries, at its turn of the pace
  EXPECT_DOUBLE_EQ(this->FrozenFunds(), 2.0 * TypeParam::kQuantity * TypeParam::kFrozenPerLot);
  testing_support::ModalScript script;  // no box may come
  this->RefuseQueries(true);
  this->ASecondLater();
  ASSERT_TRUE(this->sim->Fill(a));
  this->Settle();
  EXPECT_EQ(this->KeptStatuses(), "03") << "A ended by its trades";
  EXPECT_EQ(this->Status(list, this->RowOf(list, a)), "全部成交");
  this->Press(page, IDC_RDO_RTN_PENDING);
  EXPECT_EQ(this->RowOf(list, a), -1) << "A listed by 挂单";
  EXPECT_GE(this->RowOf(list, b), 0) << "B listed by 挂单";
  this->Press(page, IDC_RDO_RTN_ALL);

  const std::size_t before = this->Sent("ReqCancelOrder");
  this->ASecondLater();
  this->Press(page, IDC_BTN_RTN_CANCELALL);
  EXPECT_EQ(this->Cancelled(before), std::vector<std::string>{b}) << "the cancels 全部撤单 sends";
  this->Wait(28000);
  EXPECT_EQ(this->Status(list, this->RowOf(list, a)), "全部成交");
  EXPECT_EQ(this->Detail(list, this->RowOf(list, b)), "撤单已报, 状态未确认") << "no query of B was answered";

  this->RefuseQueries(false);
  this->Wait(2000);
  EXPECT_EQ(this->KeptStatuses(), "05");
  EXPECT_EQ(this->Status(list, this->RowOf(list, a)), "全部成交");
  EXPECT_EQ(this->Status(list, this->RowOf(list, b)), "已撤单");
  EXPECT_DOUBLE_EQ(this->FrozenFunds(), 0.0) << "the money bar's frozen funds, the counter's";
  EXPECT_TRUE(script.Shown().empty());
}

template <class Road>
using MaSlowExchangeRoadTest = MaOrderStateRoadTest<Road>;
using MaSlowRoads = ::testing::Types<SlowExchange<MaOptionRoad>, SlowExchange<MaStockRoad>>;
TYPED_TEST_SUITE(MaSlowExchangeRoadTest, MaSlowRoads);

// The counter takes a cancel while its exchange still works the order, then the order fills: the
// row reads working after the cancel's answer and filled after the fill, as TradeCore's record
// does, without a "刷新".
TYPED_TEST(MaSlowExchangeRoadTest, AFillAfterTheCancelsAnswerIsTheOrdersEnd) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  const std::string orderId = this->SendRestingBuy();
  this->CancelRow(list, 0);
  ASSERT_EQ(this->Sent("ReqCancelOrder"), 1u);
  EXPECT_EQ(this->KeptStatuses(), "3") << "the counter's record after the cancel's answer";
  EXPECT_EQ(this->Status(list, 0), "委托成功");
  EXPECT_EQ(this->Detail(list, 0), "撤单已报");

  this->ASecondLater();
  ASSERT_TRUE(this->sim->Fill(orderId));
  this->Settle();
  EXPECT_EQ(this->KeptStatuses(), "0");
  EXPECT_EQ(this->Status(list, 0), "全部成交");
  this->Press(page, IDC_RDO_RTN_PENDING);
  EXPECT_EQ(list.GetItemCount(), 0) << "rows the working filter lists";
}

// A chase whose cancel the counter took while its exchange still works the order, which then
// fills: the counter's record of the fill ends the chase there, with nothing sent and no box.
TYPED_TEST(MaSlowExchangeRoadTest, AChasedOrderThatFillsAfterTheCancelsAnswerEndsTheChase) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  const std::string orderId = this->SendRestingBuy();
  testing_support::ModalScript script;  // no box may come
  CWnd* chase = nullptr;
  this->ASecondLater();
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 0, chase));
  testing_support::Click(*chase->GetDlgItem(IDOK), POINT{4, 4});
  this->Settle();
  ASSERT_EQ(this->OpenChase(), chase);
  EXPECT_EQ(this->ChaseStatus(*chase), "撤单请求已接受");

  this->ASecondLater();
  ASSERT_TRUE(this->sim->Fill(orderId));
  this->Settle();
  EXPECT_EQ(this->ChaseStatus(*chase), "全部成交");
  this->clock->Advance(Order_GetSyncWaitTime());
  this->Settle();
  EXPECT_TRUE(script.Shown().empty()) << "the chase ended with the fill";
  EXPECT_EQ(TypeParam::kControl().CallsOf("ReqOrder").size(), 1u) << "nothing sent after the fill";
}

// "追" on an order the counter filled in part, whose exchange carries the chase's cancel out a
// while after the counter took it: whenever within TradeCore's wait, the counter's record of the
// order's end (部成部撤) ends the chase, which sends one new order of what was left and closes, with
// no box.
TYPED_TEST(MaSlowExchangeRoadTest, AChaseAfterAPartFillEndsByTheCountersRecordWithinTheWait) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  for (const DWORD cancelledAt : {500, 1500, 2000, 2500, 2900}) {
    SCOPED_TRACE(cancelledAt);
    const std::string order = this->SendRestingBuy();
    this->ASecondLater();
    ASSERT_TRUE(this->sim->Fill(order, TypeParam::kPartFilled));
    this->Settle();
    this->Wait(3000);  // the follow of the fill told what it awaited
    testing_support::ModalScript script;  // no box may come
    CWnd* chase = nullptr;
    this->ASecondLater();
    ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, this->RowOf(list, order), chase));
    const std::size_t sent = this->Sent("ReqOrder");
    testing_support::Click(*chase->GetDlgItem(IDOK), POINT{4, 4});
    this->Settle();
    ASSERT_EQ(this->ChaseStatus(*chase), "撤单请求已接受");

    this->Wait(cancelledAt);
    ASSERT_TRUE(this->sim->CarryOutCancel(order));
    this->Wait(Order_GetSyncWaitTime() + 3000 - cancelledAt);
    EXPECT_EQ(this->Status(list, this->RowOf(list, order)), "部成部撤");
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(this->ChaseWindows().empty()) << "the chase closed once its new order went out";
    const auto orders = TypeParam::kControl().CallsOf("ReqOrder");
    EXPECT_EQ(orders.size(), sent + 1) << "one new order";
    if (orders.size() == sent + 1) {
      EXPECT_EQ(orders.back().template GetRecord<typename TypeParam::OrderRecord>().llOrderQty,
                TypeParam::kQuantity - TypeParam::kPartFilled);
    }
    for (CWnd* open : this->ChaseWindows()) open->SendMessage(WM_CLOSE);
  }
}

using MaOptionOrderStateRoadTest = MaOrderStateRoadTest<MaOptionRoad>;

// A long position of 2 and a sell to close 1 that rests: the close holds 1 of the 2 while it rests,
// and once it filled the 1 left is closeable.
TEST_F(MaOptionOrderStateRoadTest, ARestingCloseHoldsItsPositionUntilItFills) {
  ShowReturns();  // the order windows open, as the user has them
  Send(MaOptionBuy(MaOptionRoad::kCode, "0.6", 2));  // crosses the market: filled
  Wait(3000);  // the positions query after the fill's order and funds queries, at its turn
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  ASSERT_EQ(positions.size(), 1u);
  ASSERT_EQ(positions[0].Position, 2);
  const char hedge = positions[0].HedgeFlag;

  CThostFtdcInputOrderFieldEx close = MaOptionBuy(MaOptionRoad::kCode, "0.9", 1);
  close.iStkBiz = 401;  // sell to close
  const std::string closeId = Send(close);
  int pending = 0;
  EXPECT_EQ(Order_GetPositionCloseVol(MaOptionRoad::kCode, hedge, false, false, pending), 1) << "while it rests";
  EXPECT_EQ(pending, 1);

  ASecondLater();
  ASSERT_TRUE(sim->Fill(closeId));
  Wait(3000);
  Order_GetPositionFieldList(positions);
  ASSERT_EQ(positions.size(), 1u);
  ASSERT_EQ(positions[0].Position, 1);
  EXPECT_EQ(Order_GetPositionCloseVol(MaOptionRoad::kCode, hedge, false, false, pending), 1) << "once it filled";
  EXPECT_EQ(pending, 0);
}

// The outcomes of a cancel the counter took, as the user sees them once TradeCore's wait for the
// counter's record has run out: what the counter's exchange does after the cancel × what becomes
// of TradeCore's query of the order after the cancel's answer. The order A rests beside B; "撤" of
// A, and the counter answers the cancel taken. Until the counter's record tells A ended, A works
// on as its last record left it: its row says the cancel was sent, "挂单" lists it, "全部撤单" sends
// its cancel and the money bar holds back its funds. A query the counter refused is asked again
// after a pause; one whose answer comes late (after the wait, the user placing C) still counts; where
// the counter never answers, the row says the state is unconfirmed.
enum class Exchange { CancelsAtOnce, StillWorks, Fills, FillsPart };
enum class FollowQuery { Answered, Refused, Late, NeverAnswered };
enum class Held { Nothing, All, TheRest };  // of A, by the counter's frozen funds

struct OutcomeCase {
  const char* name;
  Exchange exchange;
  FollowQuery query;
  const char* status;  // A's row
  const char* detail;
  bool listed;     // by "挂单"
  bool cancelled;  // again, by "全部撤单"
  Held held;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kSent = "撤单已报";
constexpr const char* kUnconfirmed = "撤单已报, 状态未确认";

const OutcomeCase kOutcomes[] = {
    {"CancelsAtOnceAnswered", Exchange::CancelsAtOnce, FollowQuery::Answered, "已撤单", "", false, false, Held::Nothing},
    {"CancelsAtOnceRefused", Exchange::CancelsAtOnce, FollowQuery::Refused, "已撤单", "", false, false, Held::Nothing},
    {"CancelsAtOnceLate", Exchange::CancelsAtOnce, FollowQuery::Late, "已撤单", "", false, false, Held::Nothing},
    {"CancelsAtOnceNeverAnswered", Exchange::CancelsAtOnce, FollowQuery::NeverAnswered, "委托成功", kUnconfirmed, true, true,
     Held::Nothing},
    {"StillWorksAnswered", Exchange::StillWorks, FollowQuery::Answered, "委托成功", kSent, true, true, Held::All},
    {"StillWorksRefused", Exchange::StillWorks, FollowQuery::Refused, "委托成功", kSent, true, true, Held::All},
    {"StillWorksLate", Exchange::StillWorks, FollowQuery::Late, "委托成功", kSent, true, true, Held::All},
    {"StillWorksNeverAnswered", Exchange::StillWorks, FollowQuery::NeverAnswered, "委托成功", kUnconfirmed, true, true,
     Held::All},
    {"FillsAnswered", Exchange::Fills, FollowQuery::Answered, "全部成交", "", false, false, Held::Nothing},
    {"FillsRefused", Exchange::Fills, FollowQuery::Refused, "全部成交", "", false, false, Held::Nothing},
    {"FillsLate", Exchange::Fills, FollowQuery::Late, "全部成交", "", false, false, Held::Nothing},
    {"FillsNeverAnswered", Exchange::Fills, FollowQuery::NeverAnswered, "全部成交", "", false, false, Held::Nothing},
    {"FillsPartAnswered", Exchange::FillsPart, FollowQuery::Answered, "部分成交", kSent, true, true, Held::TheRest},
    {"FillsPartRefused", Exchange::FillsPart, FollowQuery::Refused, "部分成交", kSent, true, true, Held::TheRest},
    {"FillsPartLate", Exchange::FillsPart, FollowQuery::Late, "部分成交", kSent, true, true, Held::TheRest},
    {"FillsPartNeverAnswered", Exchange::FillsPart, FollowQuery::NeverAnswered, "部分成交", kUnconfirmed, true, true,
     Held::TheRest},
};

constexpr const char* kOrderAnswer = "OnRspQryCurrDayOrder";

template <class Road>
class MaCancelOutcomeTest : public MaOrderStateRoadTest<Road>, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  std::shared_ptr<ma::SimCounter> StartCounter() override {
    ma::SimCounterSettings settings;
    settings.exchangeCancelsAtOnce = GetParam().exchange == Exchange::CancelsAtOnce;
    return Road::kControl().StartSimCounter(settings);
  }

  void SeeTheOutcome() {
    const OutcomeCase& c = GetParam();
    COrderRtnDlg& page = this->ShowReturns();
    CListCtrl& list = page.GetList();
    const std::string a = this->SendRestingBuy();
    std::vector<std::string> others = {this->SendRestingBuy()};
    if (c.query == FollowQuery::Refused) Road::kControl().SetNextResultOf("ReqQryCurrDayOrder", -1);
    if (c.query == FollowQuery::Late || c.query == FollowQuery::NeverAnswered) this->sim->HoldAnswers(kOrderAnswer);

    // "撤" of A: the counter takes the cancel, and its exchange acts before TradeCore asks.
    this->ASecondLater();
    ASSERT_TRUE(testing_support::ClickListCellButton(list, this->RowOf(list, a), columns::kAction, 0, 2));
    ASSERT_TRUE(Road::kControl().WaitUntilDrained());
    if (c.exchange == Exchange::Fills || c.exchange == Exchange::FillsPart) {
      ASSERT_TRUE(this->sim->Fill(a, c.exchange == Exchange::Fills ? 0 : Road::kPartFilled));
    }
    this->Settle();
    this->Wait(Order_GetSyncWaitTime() + 3000);
    if (c.query == FollowQuery::Late) {
      others.push_back(this->SendRestingBuy());  // the user trades on, and the answers come
      this->sim->StopHolding(kOrderAnswer);
      while (this->sim->ReleaseHeld()) this->Settle();
      this->Wait(3000);  // the queries the answers bring, each at its turn of the pace
    }

    const int row = this->RowOf(list, a);
    ASSERT_GE(row, 0);
    EXPECT_EQ(this->Status(list, row), c.status);
    EXPECT_EQ(this->Detail(list, row), c.detail);
    const long long heldOfA = c.held == Held::All       ? Road::kQuantity
                              : c.held == Held::TheRest ? Road::kQuantity - Road::kPartFilled
                                                        : 0;
    const double held = static_cast<double>(Road::kQuantity * static_cast<long long>(others.size()) + heldOfA);
    EXPECT_DOUBLE_EQ(this->FrozenFunds(), held * Road::kFrozenPerLot) << "the money bar's frozen funds";
    this->Press(page, IDC_RDO_RTN_PENDING);
    EXPECT_EQ(this->RowOf(list, a) >= 0, c.listed) << "listed by 挂单";
    this->Press(page, IDC_RDO_RTN_ALL);

    const std::size_t before = this->Sent("ReqCancelOrder");
    this->ASecondLater();
    this->Press(page, IDC_BTN_RTN_CANCELALL);
    std::vector<std::string> expected = others;
    if (c.cancelled) expected.insert(expected.begin(), a);
    EXPECT_EQ(this->Cancelled(before), expected) << "the cancels 全部撤单 sends";
  }
};

using MaOptionCancelOutcomeTest = MaCancelOutcomeTest<MaOptionRoad>;
using MaStockCancelOutcomeTest = MaCancelOutcomeTest<MaStockRoad>;
TEST_P(MaOptionCancelOutcomeTest, AsTheUserSeesIt) { SeeTheOutcome(); }
TEST_P(MaStockCancelOutcomeTest, AsTheUserSeesIt) { SeeTheOutcome(); }
INSTANTIATE_TEST_SUITE_P(Cases, MaOptionCancelOutcomeTest, ::testing::ValuesIn(kOutcomes), testing_support::CaseName());
INSTANTIATE_TEST_SUITE_P(Cases, MaStockCancelOutcomeTest, ::testing::ValuesIn(kOutcomes), testing_support::CaseName());

// A fresh order whose first query the counter refuses, answers late or never answers: asked again
// after a pause, the order reads working once the counter's record says so; where no answer comes,
// its row says its state is unconfirmed.
TYPED_TEST(MaOrderStateRoadTest, AFreshOrderWhoseQueryFailsIsAskedAgain) {
  struct Case {
    FollowQuery query;
    const char* status;
    const char* detail;
  };
  const Case cases[] = {
      {FollowQuery::Refused, "委托成功", ""},
      {FollowQuery::Late, "委托成功", ""},
      {FollowQuery::NeverAnswered, "已触发", "状态未确认"},  // last: its answers stay held
  };
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.query));
    if (c.query == FollowQuery::Refused) TypeParam::kControl().SetNextResultOf("ReqQryCurrDayOrder", -1);
    if (c.query != FollowQuery::Refused) this->sim->HoldAnswers(kOrderAnswer);
    const std::string order = this->SendRestingBuy();
    this->Wait(Order_GetSyncWaitTime() + 3000);
    if (c.query == FollowQuery::Late) {
      this->sim->StopHolding(kOrderAnswer);
      while (this->sim->ReleaseHeld()) this->Settle();
    }
    const int row = this->RowOf(list, order);
    ASSERT_GE(row, 0);
    EXPECT_EQ(this->Status(list, row), c.status);
    EXPECT_EQ(this->Detail(list, row), c.detail);
  }
}

// A fresh order whose queries the counter never answered reads unconfirmed; the front drops, and
// the login again's order query is refused: once logged in again the order is followed again, and
// reads working as the counter's record says.
TYPED_TEST(MaOrderStateRoadTest, AnUnconfirmedOrderIsFollowedAgainAfterALoginAgain) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  this->sim->HoldAnswers(kOrderAnswer);
  const std::string order = this->SendRestingBuy();
  this->Wait(Order_GetSyncWaitTime() + 3000);
  ASSERT_EQ(this->Detail(list, this->RowOf(list, order)), "状态未确认");
  ASSERT_NO_FATAL_FAILURE(DropAndLogInAgain<TypeParam::kControl>(*this->sim, {}, [this] {
    this->sim->StopHolding(kOrderAnswer);
    TypeParam::kControl().SetNextResultOf("ReqQryCurrDayOrder", -1);
  }));
  this->Wait(5000);
  EXPECT_EQ(this->Status(list, this->RowOf(list, order)), "委托成功");
  EXPECT_EQ(this->Detail(list, this->RowOf(list, order)), "");
  EXPECT_EQ(this->KeptStatuses(), "3");
}

// When each of TradeCore's order queries goes out after "撤" of an order the counter's exchange is
// slow to cancel, which the counter tells working at every query: at most once a second while
// TradeCore waits for the order's end, then after 5 s and at doubling pauses. A query the counter
// refuses is asked again after 2 s, not 1, however long it refuses (a 30 s window of its flow
// limit): the pause past the wait grows with queries answered, not refused. No follow ends for a
// refusal.
TYPED_TEST(MaSlowExchangeRoadTest, TheCountersRecordIsAskedForAtMostOnceASecond) {
  struct Case {
    const char* name;
    int refused;                // the first queries the counter refuses
    DWORD wait;                 // TradeCore's wait for an answer
    std::vector<DWORD> times;   // of the queries, from "撤", in milliseconds (as they may go)
    bool exact;                 // no other query takes a turn: the times are these
  };
  const Case cases[] = {
      // At 2 s the funds query the cancel's answer brings takes the session's turn. Once the wait
      // ran out the counter is asked once more at the session's pace, then after 5 s and 10 s.
      {"every one answered", 0, 6000, {0, 1000, 3000, 4000, 5000, 6000, 7000, 12000, 22000}, false},
      {"the first refused", 1, 3000, {0, 2000, 3000, 5000, 10000, 20000}, false},
      {"a 30 s refusal window", 15, 3000, {0,     2000,  4000,  6000,  8000,  10000, 12000, 14000, 16000,
                                            18000, 20000, 22000, 24000, 26000, 28000, 30000, 40000}, true},
  };
  // Which of TradeCore's queries takes a turn of the session's pace, the order follow's or the funds
  // query an answer brought, is the counter's thread's timing: where the wait ends with an answer,
  // the follow keeps its properties rather than its exact times. No two queries within a second,
  // none missing more than the one turn a funds query takes within the wait; once the wait ran
  // out, one more at the next free turns, then after 5 s and 10 s.
  const auto keepsThePace = [](const Case& c, const std::vector<DWORD>& times) {
    ASSERT_GE(times.size(), 4u);
    for (std::size_t query = 1; query < times.size(); ++query) {
      EXPECT_GE(times[query] - times[query - 1], 1000u) << "query " << query;
    }
    const std::size_t onceMore = times.size() - 3;
    for (std::size_t query = 1; query < onceMore; ++query) {
      EXPECT_LE(times[query] - times[query - 1], 2000u) << "query " << query;
    }
    EXPECT_LE(times[onceMore - 1], c.wait);
    EXPECT_GT(times[onceMore], c.wait);
    EXPECT_LE(times[onceMore], c.wait + 2000);
    EXPECT_EQ(times[onceMore + 1] - times[onceMore], 5000u);
    EXPECT_EQ(times[onceMore + 2] - times[onceMore + 1], 10000u);
  };
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tradecore::SetWaitTimes(c.wait, 3000);
    const std::string order = this->SendRestingBuy();
    for (int refused = 0; refused < c.refused; ++refused) {
      TypeParam::kControl().SetNextResultOf("ReqQryCurrDayOrder", -1);
    }
    const std::size_t before = this->Sent("ReqQryCurrDayOrder");
    this->CancelRow(list, this->RowOf(list, order));
    std::vector<DWORD> times;
    for (DWORD at = 0; at <= c.times.back() + 4000; at += 100) {
      for (std::size_t sent = this->Sent("ReqQryCurrDayOrder"); before + times.size() < sent;) times.push_back(at);
      this->Wait(100);
    }
    if (c.exact) {
      EXPECT_EQ(times, c.times);
    } else {
      keepsThePace(c, times);
    }
    // The order ends; its follow with it.
    ASSERT_TRUE(this->sim->CarryOutCancel(order));
    this->Wait(60000);
    EXPECT_EQ(this->Status(list, this->RowOf(list, order)), "已撤单");
  }
}

// "撤" of A, which the exchange is slow to cancel; the answer of TradeCore's query after the cancel's
// answer is held, and the front drops; the login again stands. The exchange cancels A after the
// login again, or did so while the front was down (the login again's order query answered, or
// refused): A then reads cancelled, "挂单" lists B alone and the money bar holds back B's funds alone.
// The held answer of the connection that dropped, when it comes at last, changes nothing.
TYPED_TEST(MaSlowExchangeRoadTest, AnOrderWhoseCancelWasAwaitedIsFollowedAgainAfterALoginAgain) {
  enum class Cancelled { AfterTheLoginAgain, WhileDownListed, WhileDownQueryRefused };
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  std::vector<std::string> working;
  for (Cancelled when : {Cancelled::AfterTheLoginAgain, Cancelled::WhileDownListed, Cancelled::WhileDownQueryRefused}) {
    SCOPED_TRACE(static_cast<int>(when));
    const std::string a = this->SendRestingBuy();
    working.push_back(this->SendRestingBuy());  // B
    this->sim->HoldAnswers(kOrderAnswer);
    this->CancelRow(list, this->RowOf(list, a));
    ASSERT_EQ(this->Sent("ReqCancelOrder"), working.size());
    ASSERT_NO_FATAL_FAILURE(DropAndLogInAgain<TypeParam::kControl>(
        *this->sim,
        [&] {
          if (when != Cancelled::AfterTheLoginAgain) {
            ASSERT_TRUE(this->sim->CarryOutCancel(a));
          }
        },
        [&] {
          this->sim->StopHolding(kOrderAnswer);  // the answer held stays held
          if (when == Cancelled::WhileDownQueryRefused) TypeParam::kControl().SetNextResultOf("ReqQryCurrDayOrder", -1);
        }));
    this->Settle();
    if (when == Cancelled::AfterTheLoginAgain) {
      this->Wait(2000);
      ASSERT_TRUE(this->sim->CarryOutCancel(a));
    }
    this->Wait(90000);
    while (this->sim->ReleaseHeld()) this->Settle();

    EXPECT_EQ(this->Status(list, this->RowOf(list, a)), "已撤单");
    EXPECT_DOUBLE_EQ(this->FrozenFunds(),
                     static_cast<double>(TypeParam::kQuantity) * static_cast<double>(working.size()) *
                         TypeParam::kFrozenPerLot);
    this->Press(page, IDC_RDO_RTN_PENDING);
    EXPECT_EQ(this->RowOf(list, a), -1) << "listed by 挂单";
    EXPECT_EQ(list.GetItemCount(), static_cast<int>(working.size()));
    this->Press(page, IDC_RDO_RTN_ALL);
  }
}

// A burst: 30 orders placed, 10 of them filled, the other 20 cancelled, each step within a second:
// TradeCore follows each step with one order query, and lists each order once.
TYPED_TEST(MaOrderStateRoadTest, ABurstIsFollowedWithOneQueryAStep) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  std::size_t queries = this->Sent("ReqQryCurrDayOrder");
  const auto queriesOfTheStep = [&] {
    const std::size_t now = this->Sent("ReqQryCurrDayOrder");
    return now - std::exchange(queries, now);
  };
  this->ASecondLater();
  for (int i = 0; i < 30; ++i) this->SendAsThePanelDoes(TypeParam::Buy(TypeParam::kRestingPrice));
  this->Settle();
  EXPECT_EQ(queriesOfTheStep(), 1u) << "for the 30 inserts";
  const auto orders = this->sim->Orders();
  ASSERT_EQ(orders.size(), 30u);

  this->ASecondLater();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(this->sim->Fill(orders[static_cast<std::size_t>(i)].orderId));
  this->Settle();
  EXPECT_EQ(queriesOfTheStep(), 1u) << "for the 10 fills";

  this->ASecondLater();
  for (int i = 10; i < 30; ++i) {
    const int row = this->RowOf(list, orders[static_cast<std::size_t>(i)].orderId);
    ASSERT_TRUE(testing_support::ClickListCellButton(list, row, columns::kAction, 0, 2));  // "撤"
  }
  this->Settle();
  EXPECT_EQ(queriesOfTheStep(), 1u) << "for the 20 cancels";
  EXPECT_EQ(this->Sent("ReqCancelOrder"), 20u);
  EXPECT_EQ(this->KeptStatuses(), std::string(10, '0') + std::string(20, '5'));
  EXPECT_EQ(list.GetItemCount(), 30) << "each order listed once";
}

// The system has no timer to spare when TradeCore's next query waits for one: none is asked then,
// but the follow goes on at the user's next step, and asks again at its pace from there.
TYPED_TEST(MaSlowExchangeRoadTest, AFollowWithoutATimerGoesOnAtTheNextStep) {
  COrderRtnDlg& page = this->ShowReturns();
  CListCtrl& list = page.GetList();
  tradecore::SetWaitTimes(10000, 3000);  // the steps below fall within TradeCore's wait
  const std::string order = this->SendRestingBuy();
  this->Wait(3000);  // the order's follow and its timers are done
  {
    struct NoTimers {
      NoTimers() { win32::SetTimersRefused(true); }
      ~NoTimers() { win32::SetTimersRefused(false); }
    } noTimers;
    this->CancelRow(list, this->RowOf(list, order));  // asked once: the next query needs a timer
  }
  const std::size_t before = this->Sent("ReqQryCurrDayOrder");
  this->Wait(2000);
  EXPECT_EQ(this->Sent("ReqQryCurrDayOrder"), before) << "no timer, no query";
  this->SendRestingBuy();
  EXPECT_EQ(this->Sent("ReqQryCurrDayOrder"), before + 1) << "the next step asks";
  this->Wait(2000);  // the funds query the new order brings takes the turn between
  EXPECT_EQ(this->Sent("ReqQryCurrDayOrder"), before + 2) << "and the follow of the cancel goes on at its pace";
}

}  // namespace
