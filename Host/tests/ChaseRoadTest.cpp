// The returns list's refusals and chases over the real adapters and the simulated counters, on
// the CTP futures counter and the ma option and stock counters alike: an order the counter refuses
// is shown in the row and the order windows' error list, a cancel it refuses in the row and the
// chase, however the counter words the refusal (the ma adapters pass it on without a record); a
// chase of an order that filled sends no cancel; an order has one chase, and a chase sends one new
// order. The ma counters tell an order's end only in an order query's
// answer, which "刷新" brings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChaseStep.h"
#include "CtpRoadFixture.h"
#include "RefusalWatcher.h"
#include "ReturnsRoad.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

namespace columns = order_rtn_columns;

// What a road needs of its counter: the login, a resting buy as the order panel sends it, how the
// counter fills it behind TradeCore's back, and its own words.
struct CtpFutures {
  static constexpr auto kControl = &ctp::Control;
  static constexpr const char* kInstrument = "cu1912";
  static constexpr const char* kExchange = "SHFE";
  static constexpr int kDecimals = 0;
  static constexpr double kTick = 10.0;
  static constexpr int kVolume = 2;
  static constexpr const char* kBadOrder = "报单字段有误";
  static constexpr const char* kRefusedRow = "已撤单";  // the row of a refused order, as CTP's rows read

  static void Prepare(ctp::SimCounter& sim) { sim.SetMarketPrice(kInstrument, 48000); }
  static void LogIn() {
    Order_SetBrokerID("9999");
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw", kCounterCtp, "", 0));
  }
  static CThostFtdcInputOrderFieldEx RestingBuy(int volume) {
    char localId[19] = {};
    Order_GetOrderLocalID(kCounterCtp, localId, sizeof localId);
    CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
    fixed_text::SetText(order.InstrumentID, kInstrument);
    order.LimitPrice = 40000;
    order.VolumeTotalOriginal = volume;
    return order;
  }
  static void Fill(ctp::SimCounter& sim, const CThostFtdcOrderFieldEx& order) {
    ASSERT_TRUE(sim.Fill(kExchange, fixed_text::Text(order.OrderSysID), order.VolumeTotal));
  }
  static std::size_t OrdersSent() { return ctp::Control().CallsOf(ctp::CallKind::ReqOrderInsert).size(); }
  static std::size_t CancelsSent() { return ctp::Control().CallsOf(ctp::CallKind::ReqOrderAction).size(); }
  // The counter pushes its records of the orders: TradeCore asks it nothing after a fill.
  static void RefuseQueries(bool) {}
};

// The ma counters, of the control face `kFace`.
template <auto kFace>
struct MaCounter {
  static constexpr auto kControl = kFace;
  static constexpr const char* kBadOrder = "委托数量或代码错误";
  static constexpr const char* kNotCancellable = "委托不存在或不可撤单";
  static constexpr const char* kRefusedRow = "下单失败";
  static constexpr const char* kExchange = "SSE";

  static void Prepare(ma::SimCounter&) {}
  static void Fill(ma::SimCounter& sim, const CThostFtdcOrderFieldEx& order) {
    ASSERT_TRUE(sim.Fill(std::string(fixed_text::Text(order.OrderSysID))));
  }
  static std::size_t OrdersSent() { return kControl().CallsOf("ReqOrder").size(); }
  static std::size_t CancelsSent() { return kControl().CallsOf("ReqCancelOrder").size(); }
  // The counter refuses its order and funds queries (its flow limit) until told otherwise.
  static void RefuseQueries(bool refuse) {
    for (const char* query : {"ReqQryCurrDayOrder", "ReqQryExpendableFund"}) {
      kControl().SetStandingResultOf(query, refuse ? -1 : 0);
    }
  }
};

struct MaOption : MaCounter<&ma::OptControl> {
  static constexpr const char* kInstrument = "10000001";
  static constexpr int kDecimals = 4;
  static constexpr double kTick = 0.0001;
  static constexpr int kVolume = 2;

  static void LogIn() {
    ASSERT_NO_FATAL_FAILURE(LogInToMaCounter(kCounterJz, "15"));
    tradecore::SetOptionNumber(kInstrument, kInstrument);  // the option's number is its code here
  }
  static CThostFtdcInputOrderFieldEx RestingBuy(int volume) {
    CThostFtdcInputOrderFieldEx order = MaOptionBuy(kInstrument, "0.3", volume);
    order.VolumeTotalOriginal = volume;
    return order;
  }
};

struct MaStock : MaCounter<&ma::StkControl> {
  static constexpr const char* kInstrument = "600000";
  static constexpr int kDecimals = 2;
  static constexpr double kTick = 0.01;
  static constexpr int kVolume = 200;

  static void LogIn() { ASSERT_NO_FATAL_FAILURE(LogInToMaCounter(kCounterJzStk, "10")); }
  static CThostFtdcInputOrderFieldEx RestingBuy(int volume) { return MaStockBuy(kInstrument, "9.500", volume); }
};

template <class Road>
class ChaseRoadTest : public SimCounterTest<Road::kControl>, protected ReturnsRoad<Road::kControl> {
 protected:
  void SetUp() override {
    SimCounterTest<Road::kControl>::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
    Road::Prepare(*this->sim);
    tradecore::SetInstrumentTable({{Road::kInstrument, Road::kInstrument, Road::kExchange, Road::kDecimals, Road::kTick}});
    ASSERT_NO_FATAL_FAILURE(Road::LogIn());
    Order_bSetCancelOrderBeforeStatus(0);
    Order_bSetChangeOrderBeforeStatus(0);
    ASSERT_TRUE(errors.CreateEx(0, nullptr, "orders", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    Order_iAddClientOrderWnd(errors.m_hWnd, nullptr);
  }
  void TearDown() override {
    this->CloseWindows();
    errors.DestroyWindow();
    testing_support::PumpUntilIdle();
    SimCounterTest<Road::kControl>::TearDown();
  }

  // The returns list with a resting buy listed as the counter's "刷新" tells it.
  COrderRtnDlg& ShowRestingBuy() {
    COrderRtnDlg& page = this->ShowReturns();
    CListCtrl& list = page.GetList();
    this->SendAsThePanelDoes(Road::RestingBuy(Road::kVolume));
    win32::RunMessageLoop(
        [&] { return list.GetItemCount() == 1 && !list.GetItemText(0, columns::kOrderSysID).IsEmpty(); });
    this->Press(page, IDC_BTN_RTN_REFRESH);
    EXPECT_EQ(this->Cell(list, 0, columns::kStatus), "委托成功");
    return page;
  }
  static void Confirm(CWnd& chase) { testing_support::Click(*chase.GetDlgItem(IDOK), POINT{4, 4}); }
  static CThostFtdcOrderFieldEx KeptOrder(std::size_t index) {
    const std::vector<CThostFtdcOrderFieldEx> orders = ReturnsRoad<Road::kControl>::KeptOrders();
    return index < orders.size() ? orders[index] : CThostFtdcOrderFieldEx{};
  }
  // The lots of TradeCore's orders that work (after a "刷新": the counter's).
  static int WorkingLots() {
    int lots = 0;
    for (const auto& order : ReturnsRoad<Road::kControl>::KeptOrders()) {
      if (order.OrderStatus == '3' || order.OrderStatus == '1') lots += order.VolumeTotal;
    }
    return lots;
  }

  // TradeCore's waits for its turn at the query pace cost no time.
  testing_support::ManualClock paceClock;
  RefusalWatcher errors;  // the order windows' error list
};

using Roads = ::testing::Types<CtpFutures, MaOption, MaStock>;
TYPED_TEST_SUITE(ChaseRoadTest, Roads);

// An order the counter refuses (no volume): its row and the error list show the counter's text,
// and TradeCore ends the order with it.
TYPED_TEST(ChaseRoadTest, AnOrderTheCounterRefusesIsShown) {
  using Road = TypeParam;
  CListCtrl& list = this->ShowReturns().GetList();
  testing_support::ModalScript script;  // no box may come
  this->SendAsThePanelDoes(Road::RestingBuy(0));
  this->Settle();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(this->Cell(list, 0, columns::kStatus), Road::kRefusedRow);
  EXPECT_EQ(this->Cell(list, 0, columns::kStatusMsg), Road::kBadOrder);
  EXPECT_EQ(this->errors.texts, std::vector<std::string>{std::string(Road::kInstrument) + " " + Road::kBadOrder});
  const CThostFtdcOrderFieldEx kept = this->KeptOrder(0);
  EXPECT_EQ(kept.OrderStatus, '5');
  EXPECT_STREQ(kept.StatusMsg, Road::kBadOrder);
}

// The counter fills the order while its chase is open: before "确认", or while the user confirms
// the change. The chase asks TradeCore how the order stands, sends no cancel and says it filled;
// the row reads it filled.
TYPED_TEST(ChaseRoadTest, AChaseOfAnOrderThatFilledSendsNoCancel) {
  using Road = TypeParam;
  COrderRtnDlg& page = this->ShowRestingBuy();
  CListCtrl& list = page.GetList();
  this->SendAsThePanelDoes(Road::RestingBuy(Road::kVolume));
  this->Settle();
  ASSERT_EQ(list.GetItemCount(), 2);
  testing_support::ModalScript script;
  struct Case {
    const char* when;
    bool confirmTheChange;  // the change box is up when the fill comes
  };
  int row = 0;
  for (const Case& step : {Case{"before 确认", false}, Case{"while the change is confirmed", true}}) {
    SCOPED_TRACE(step.when);
    const CThostFtdcOrderFieldEx order = this->KeptOrder(static_cast<std::size_t>(row));
    CWnd* chase = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, row, chase));
    Order_bSetChangeOrderBeforeStatus(step.confirmTheChange ? 1 : 0);
    if (step.confirmTheChange) {
      script.OnDialog([&](CDialog& box) {
        Road::Fill(*this->sim, order);
        this->Settle();
        testing_support::Click(*box.GetDlgItem(IDOK), POINT{4, 4});
      });
    } else {
      ASSERT_NO_FATAL_FAILURE(Road::Fill(*this->sim, order));
      this->Settle();
    }
    this->Confirm(*chase);
    this->Settle();
    EXPECT_EQ(this->ChaseStatus(*chase), "委托全部成交, 未发送撤单");
    EXPECT_EQ(Road::CancelsSent(), 0u);
    EXPECT_EQ(this->Cell(list, row, columns::kStatus), "全部成交");
    chase->SendMessage(WM_CLOSE);
    testing_support::PumpUntilIdle();
    ++row;
  }
  EXPECT_EQ(script.Shown().size(), 1u) << "the change box, once";
  EXPECT_EQ(script.StepsLeft(), 0u);
  EXPECT_EQ(Road::OrdersSent(), 2u);
}

// The counter fills one of two resting buys while it refuses its queries (the ma counters' flow
// limit; the CTP counter pushes its records): the trades that cover the order end it at once for
// TradeCore and the list, and "全部撤单" cancels only the other.
TYPED_TEST(ChaseRoadTest, AnOrderItsTradesCoverIsNotCancelledAgain) {
  using Road = TypeParam;
  COrderRtnDlg& page = this->ShowRestingBuy();
  CListCtrl& list = page.GetList();
  this->SendAsThePanelDoes(Road::RestingBuy(Road::kVolume));
  this->Settle();
  ASSERT_EQ(list.GetItemCount(), 2);
  testing_support::ModalScript script;  // no box may come
  Road::RefuseQueries(true);
  ASSERT_NO_FATAL_FAILURE(Road::Fill(*this->sim, this->KeptOrder(0)));
  this->Settle();
  EXPECT_EQ(this->KeptOrder(0).OrderStatus, '0');
  EXPECT_EQ(this->Cell(list, 0, columns::kStatus), "全部成交");
  const std::size_t before = Road::CancelsSent();
  this->Press(page, IDC_BTN_RTN_CANCELALL);
  EXPECT_EQ(Road::CancelsSent(), before + 1) << "the cancel of the order that works";
  EXPECT_EQ(this->Cell(list, 0, columns::kStatus), "全部成交");
  EXPECT_TRUE(script.Shown().empty());
}

// "追" twice on one working row brings the first chase to the front rather than open another;
// "确认" in every chase shown, before any answer is taken, then the order's end: one new order, for
// the lots the trader meant, at the chased price.
TYPED_TEST(ChaseRoadTest, AnOrderHasOneChaseThatSendsOneNewOrder) {
  using Road = TypeParam;
  COrderRtnDlg& page = this->ShowRestingBuy();
  CListCtrl& list = page.GetList();
  testing_support::ModalScript script;  // no box may come
  for (int chase = 0; chase < 2; ++chase) {
    ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 1, 2));
    testing_support::PumpUntilIdle();
  }
  const std::vector<CWnd*> chases = this->ChaseWindows();
  EXPECT_EQ(chases.size(), 1u) << "chases shown";
  for (CWnd* chase : chases) StepChaseUp(*chase);
  for (CWnd* chase : chases) this->Confirm(*chase);
  this->Settle();
  this->Press(page, IDC_BTN_RTN_REFRESH);  // the ma counters' word of the order's end
  EXPECT_TRUE(this->ChaseWindows().empty());
  EXPECT_EQ(Road::OrdersSent(), 2u) << "the order and its one replacement";
  this->Press(page, IDC_BTN_RTN_REFRESH);
  EXPECT_EQ(this->WorkingLots(), Road::kVolume) << "lots working at the counter";
}

// The ma counters whose exchange has not cancelled an order yet when the counter takes its cancel.
template <class Road>
class MaChaseRoadTest : public ChaseRoadTest<Road> {
 protected:
  std::shared_ptr<ma::SimCounter> StartCounter() override {
    ma::SimCounterSettings settings;
    settings.exchangeCancelsAtOnce = false;
    return Road::kControl().StartSimCounter(settings);
  }
};
using MaChaseRoads = ::testing::Types<MaOption, MaStock>;
TYPED_TEST_SUITE(MaChaseRoadTest, MaChaseRoads);

// The counter took the chase's cancel while the order still works, and the front drops while the
// chase waits for the counter's word of the order's end: the chase says what happened, and nothing goes out.
TYPED_TEST(MaChaseRoadTest, ADropAfterTheCancelWasTakenSaysNoNewOrderWent) {
  using Road = TypeParam;
  CListCtrl& list = this->ShowRestingBuy().GetList();
  CWnd* chase = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 0, chase));
  this->Confirm(*chase);
  this->Settle();
  ASSERT_EQ(this->ChaseStatus(*chase), "撤单请求已接受");
  this->sim->DropFrontsAtNext("ReqQryExpendableFund", vendor::DropCue::Unanswered);
  ASSERT_EQ(Order_SendReqQryTradingAccount(), 0);
  this->Settle();
  ASSERT_EQ(Order_IsConnect(), 0);
  EXPECT_EQ(this->ChaseStatus(*chase), "连接断开, 追单已停止, 未发送新委托");
  EXPECT_EQ(Road::OrdersSent(), 1u);
}

// The counter fills the order while its chase is open, but its fill pushes are held: TradeCore still
// holds the order working, and the chase's cancel goes out. The counter refuses it: the row and the
// chase show the counter's text (which the ma adapters pass on without a record); the chase is
// disarmed and says so, and "确认" works again.
TYPED_TEST(MaChaseRoadTest, ARefusedCancelReachesTheRowAndDisarmsTheChase) {
  using Road = TypeParam;
  CListCtrl& list = this->ShowRestingBuy().GetList();
  testing_support::ModalScript script;  // no box may come
  CWnd* chase = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 0, chase));
  for (const char* push : {"OnRtnOrderFill", "OnRtnOrder"}) this->sim->HoldAnswers(push);
  ASSERT_NO_FATAL_FAILURE(Road::Fill(*this->sim, this->KeptOrder(0)));
  this->Settle();
  ASSERT_EQ(this->KeptOrder(0).OrderStatus, '3') << "TradeCore heard of the fill";
  this->Confirm(*chase);
  this->Settle();
  EXPECT_EQ(Road::CancelsSent(), 1u);
  EXPECT_EQ(this->ChaseStatus(*chase), std::string("撤单失败, ErrMsg=") + Road::kNotCancellable + ", 追单已停止");
  EXPECT_TRUE(chase->GetDlgItem(IDOK)->IsWindowEnabled());
  EXPECT_EQ(this->Cell(list, 0, columns::kStatusMsg), Road::kNotCancellable);
  EXPECT_EQ(Road::OrdersSent(), 1u);
  while (this->sim->ReleaseHeld()) {
  }
  this->Settle();
}

using MaStockChaseRoadTest = ChaseRoadTest<MaStock>;

// The chase's new order on the ma stock counter is written as the order panel's stock sender writes
// it: the counter takes it, and the chase closes.
TEST_F(MaStockChaseRoadTest, TheNewOrderIsTheOneTheStockSenderWrites) {
  COrderRtnDlg& page = ShowRestingBuy();
  testing_support::ModalScript script;  // no box may come
  CWnd* chase = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(page.GetList(), 0, chase));
  CString price;
  chase->GetDlgItemText(2005, price);
  ASSERT_EQ(std::string(price.GetString()), "9.51");
  Confirm(*chase);
  Settle();
  Press(page, IDC_BTN_RTN_REFRESH);
  EXPECT_TRUE(ChaseWindows().empty());
  const auto orders = ma::StkControl().CallsOf("ReqOrder");
  ASSERT_EQ(orders.size(), 2u);
  const auto sent = orders[1].GetRecord<macli::CReqStkOrderField>();
  EXPECT_STREQ(sent.szStkCode, "600000");
  EXPECT_STREQ(sent.szOrderPrice, "9.510");
  EXPECT_EQ(sent.llOrderQty, 200);
  EXPECT_EQ(sent.iStkBiz, 100) << "a buy";
  EXPECT_EQ(sent.iStkBizAction, 100) << "at a limit price";
  EXPECT_STREQ(sent.szStkbd, "10");
  EXPECT_EQ(std::string(sent.szTrdacct, 10), "A000000001");
  EXPECT_EQ(sent.llCuacctCode, 20001);
  EXPECT_EQ(sent.llCustCode, 10001);
  EXPECT_GT(sent.iOrderBsn, 0);
  const std::vector<ma::SimCounter::Order> book = sim->Orders();
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[1].status, '2') << "the counter works the new order";
  EXPECT_EQ(book[1].quantity, 200);
}

}  // namespace
