// The returns view over the simulated CTP counter: orders sent through TradeCore and the futures
// adapter are listed at once, answered and filled in the list; "刷新" queries the counter's orders
// and rebuilds the rows from its answer; a drop of the front during it ends its wait at once. Over
// the simulated ma option counter: a cancel's answer is not the order's end, neither for the list
// nor for the chase (the counter's own record, which TradeCore asks for, is), and a late answer of
// an order query reopens no order the counter cancelled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChaseStep.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "CtpRoadFixture.h"
#include "ReturnsRoad.h"
#include "TestSupport/Eventually.h"
#include "TestSupport/HeldAfterDrop.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

namespace columns = order_rtn_columns;

class ReturnsRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    sim->SetMarketPrice("cu1912", 48000);
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}});
    LogIn();
  }
  void TearDown() override {
    frame.Close();
    CtpRoadTest::TearDown();
  }

  COrderRtnView& ShowReturnsView() {
    return *DYNAMIC_DOWNCAST(COrderRtnView, frame.Show(RUNTIME_CLASS(COrderRtnView), "returns", 1100, 260));
  }

  // A futures order as the panel's sender makes and sends it.
  std::string Send(double price, int volume) {
    char localId[19] = {};
    Order_GetOrderLocalID(Order_GetTradeApi()->m_nCounterType, localId, sizeof localId);
    CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
    fixed_text::SetText(order.InstrumentID, "cu1912");
    fixed_text::SetText(order.InvestorID, "00012345");
    order.LimitPrice = price;
    order.VolumeTotalOriginal = volume;
    Order_AddToOrderList(order);
    Order_AddToListCtrl(order);
    EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
    return localId;
  }

  // Local id, status, untraded and traded volume of a row.
  std::vector<std::string> Row(CListCtrl& list, int row) {
    std::vector<std::string> cells;
    for (int column : {columns::kOrderLocalID, columns::kStatus, columns::kVolumeTotal, columns::kVolumeTraded}) {
      cells.emplace_back(list.GetItemText(row, column).GetString());
    }
    return cells;
  }

  testing_support::ViewFrame frame;
};

TEST_F(ReturnsRoadTest, OrdersAreListedAnsweredAndFilledThenRebuiltByTheQuery) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  COrderRtnView& view = ShowReturnsView();
  CListCtrl& list = view.GetOrderRtnDlg()->GetList();
  const std::string filled = Send(48000, 2);
  const std::string resting = Send(40000, 1);
  win32::RunMessageLoop([&] {
    return list.GetItemCount() == 2 && list.GetItemText(0, columns::kVolumeTraded) == "2" &&
           list.GetItemText(1, columns::kStatus) == "委托成功";
  });
  testing_support::PumpUntilIdle();
  EXPECT_EQ(Row(list, 0), (std::vector<std::string>{filled, "全部成交", "0", "2"}));
  EXPECT_EQ(Row(list, 1), (std::vector<std::string>{resting, "委托成功", "1", "0"}));
  const std::string sysIdFilled(list.GetItemText(0, columns::kOrderSysID).GetString());
  const std::string sysIdResting(list.GetItemText(1, columns::kOrderSysID).GetString());
  ASSERT_FALSE(sysIdFilled.empty());
  ASSERT_GT(sysIdResting, sysIdFilled);

  // "刷新": the counter's answer becomes the rows, newest number first.
  testing_support::ModalScript script;  // no box may come
  CWnd* refresh = view.GetOrderRtnDlg()->GetDlgItem(static_cast<int>(IDC_BTN_RTN_REFRESH));
  ASSERT_NE(refresh, nullptr);
  testing_support::Click(*refresh, POINT{4, 4});
  testing_support::PumpUntilIdle();
  // The rows carry what the counter answers; its orders are told apart by their numbers.
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(std::string(list.GetItemText(0, columns::kOrderSysID).GetString()), sysIdResting);
  EXPECT_EQ(std::string(list.GetItemText(1, columns::kOrderSysID).GetString()), sysIdFilled);
  EXPECT_EQ(Row(list, 0)[1], "委托成功");
  EXPECT_EQ(Row(list, 1)[1], "全部成交");
  EXPECT_EQ(Row(list, 1)[3], "2");
  EXPECT_FALSE(Order_GetTradeApi()->GetOrderRefMapFlag());
  EXPECT_EQ(Order_IsQuerying(), 0) << "the query session ended";
}

// The front drops as the counter takes the refresh's query: the UI thread is not held for the rest
// of the wait, and the user is told the connection dropped, not that the wait ran out.
TEST_F(ReturnsRoadTest, ADropDuringTheRefreshEndsItsWaitAndSaysSo) {
  COrderRtnView& view = ShowReturnsView();
  testing_support::ManualClock clock;
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  sim->DropFrontsAtNext(ctp::CallKind::ReqQryOrder, vendor::DropCue::Unanswered);
  testing_support::HeldAfterDrop held(clock, CuedDropHeard(sim));
  CWnd* refresh = view.GetOrderRtnDlg()->GetDlgItem(static_cast<int>(IDC_BTN_RTN_REFRESH));
  ASSERT_NE(refresh, nullptr);
  testing_support::Click(*refresh, POINT{4, 4});
  testing_support::PumpUntilIdle();

  EXPECT_EQ(held.HeldMs(), 0) << "ms the UI thread stayed held after the drop, of a " << Order_GetSyncWaitTime()
                              << " ms wait";
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"与交易服务器的连接已断开! \r\n未收到应答。"});
  EXPECT_EQ(Order_IsQuerying(), 0) << "the query session ended";
}

// The counter answers the refresh's query, then the front drops before the UI thread looks: the
// answer came, so the rows are built from it and no box says otherwise.
TEST_F(ReturnsRoadTest, AnAnswerThatCameBeforeTheDropIsListed) {
  COrderRtnView& view = ShowReturnsView();
  CListCtrl& list = view.GetOrderRtnDlg()->GetList();
  Send(40000, 1);
  win32::RunMessageLoop([&] { return list.GetItemCount() == 1 && list.GetItemText(0, columns::kStatus) == "委托成功"; });
  testing_support::PumpUntilIdle();
  const std::string sysId(list.GetItemText(0, columns::kOrderSysID).GetString());
  testing_support::ModalScript script;  // no box may come
  sim->DropFrontsAtNext(ctp::CallKind::ReqQryOrder, vendor::DropCue::AnsweredBeforeDrop);
  ctp::Control().ReturnAfterAnswersAtNext(ctp::CallKind::ReqQryOrder);
  CWnd* refresh = view.GetOrderRtnDlg()->GetDlgItem(static_cast<int>(IDC_BTN_RTN_REFRESH));
  ASSERT_NE(refresh, nullptr);
  testing_support::Click(*refresh, POINT{4, 4});
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  testing_support::PumpUntilIdle();

  EXPECT_TRUE(script.MessageBoxTexts().empty());
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(std::string(list.GetItemText(0, columns::kOrderSysID).GetString()), sysId);
  EXPECT_EQ(Row(list, 0)[1], "委托成功");
  EXPECT_EQ(Order_IsQuerying(), 0);
}

// The simulated ma option counter whose exchange has not yet cancelled an order when the counter
// takes its cancel: the counter's own record after the cancel's answer, which TradeCore asks for,
// tells the order still working. The row shows it working, the working filter lists it, and its
// "撤" sends the cancel again.
class MaReturnsRoadTest : public SimCounterTest<&ma::OptControl>, protected ReturnsRoad<&ma::OptControl> {
 protected:
  static constexpr const char* kOption = "10000001";

  void SetUp() override {
    SimCounterTest::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
    tradecore::SetInstrumentTable({{kOption, kOption, "SSE", 4, 0.0001}});
    ASSERT_NO_FATAL_FAILURE(LogInToMaCounter(kCounterJz, "15"));
    tradecore::SetOptionNumber(kOption, kOption);  // the option's number is its code here
    Order_bSetCancelOrderBeforeStatus(0);
    Order_bSetChangeOrderBeforeStatus(0);
    // From here on TradeCore's next query of an order waits for the test to move the clock; the
    // clock stands until TradeCore's timers have gone with the session.
    clock.emplace();
  }
  void TearDown() override {
    CloseWindows();
    SimCounterTest::TearDown();
  }
  std::shared_ptr<ma::SimCounter> StartCounter() override {
    ma::SimCounterSettings settings;
    settings.exchangeCancelsAtOnce = false;
    return ma::OptControl().StartSimCounter(settings);
  }

  // A buy of `quantity` options below the market's price, as the order panel sends it: it rests.
  static void SendRestingBuy(int quantity) {
    CThostFtdcInputOrderFieldEx order = MaOptionBuy(kOption, "0.3", quantity);
    order.VolumeTotalOriginal = quantity;
    SendAsThePanelDoes(order);
  }
  // The returns view with the resting buy listed, as the counter's "刷新" tells it.
  COrderRtnDlg& ShowRestingBuy(int quantity) {
    COrderRtnDlg& page = ShowReturns();
    CListCtrl& list = page.GetList();
    SendRestingBuy(quantity);
    win32::RunMessageLoop(
        [&] { return list.GetItemCount() == 1 && !list.GetItemText(0, columns::kOrderSysID).IsEmpty(); });
    Press(page, IDC_BTN_RTN_REFRESH);
    EXPECT_EQ(Status(list), "委托成功");
    return page;
  }
  // "追" on the order one tick up, and "确认": the chase's cancel reaches the counter and is answered,
  // and TradeCore's query of the order after it too.
  static void ChaseOneTickUp(CListCtrl& list) {
    CWnd* chase = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 0, chase));
    CString price;
    chase->GetDlgItemText(2005, price);
    EXPECT_EQ(std::string(price.GetString()), "0.3001");
    testing_support::Click(*chase->GetDlgItem(IDOK), POINT{4, 4});
    Settle();
  }
  static std::size_t OrdersSent() { return ma::OptControl().CallsOf("ReqOrder").size(); }
  static std::string Status(CListCtrl& list) { return Cell(list, 0, columns::kStatus); }

  std::optional<testing_support::ManualClock> clock;
};

TEST_F(MaReturnsRoadTest, AnOrderTheCounterSaysWorksAfterItsCancelsAnswerShowsWorking) {
  COrderRtnDlg& page = ShowRestingBuy(1);  // the counter tells it waits in the exchange's queue
  CListCtrl& list = page.GetList();
  ASSERT_EQ(list.GetItemCount(), 1);
  ASSERT_EQ(Status(list), "委托成功");

  testing_support::ModalScript script;  // no box may come
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));  // "撤"
  Settle();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(Status(list), "委托成功") << "the counter's record after the cancel's answer";
  Press(page, IDC_RDO_RTN_PENDING);
  EXPECT_EQ(list.GetItemCount(), 1) << "rows the working filter lists";
  Press(page, IDC_RDO_RTN_ALL);
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));  // "撤" again
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  testing_support::PumpUntilIdle();
  EXPECT_EQ(ma::OptControl().CallsOf("ReqCancelOrder").size(), 2u) << "cancels sent";
}

// A chase of a resting buy of 2 at 0.3 one tick up: the counter takes the cancel while its
// exchange has not carried it out. The cancel's answer sends no replacement, "刷新" tells the order
// still working, and when no record of its end comes within TradeCore's wait the chase stops and
// says so in a box and its status line. The counter holds the one buy of 2 the user meant.
TEST_F(MaReturnsRoadTest, AChaseSendsNothingWhileTheCounterSaysTheOrderWorks) {
  COrderRtnDlg& page = ShowRestingBuy(2);
  CListCtrl& list = page.GetList();
  testing_support::ModalScript script;
  ASSERT_NO_FATAL_FAILURE(ChaseOneTickUp(list));
  EXPECT_EQ(OrdersSent(), 1u) << "orders at the counter after the cancel's answer";
  ASSERT_NE(OpenChase(), nullptr) << "the chase waits";
  EXPECT_EQ(ChaseStatus(*OpenChase()), "撤单请求已接受");

  Press(page, IDC_BTN_RTN_REFRESH);
  EXPECT_EQ(Status(list), "委托成功") << "the counter's own record";
  EXPECT_TRUE(script.Shown().empty()) << "no box while the chase waits";
  script.AnswerMessageBox(IDOK);
  // TradeCore asks the counter at its pace until its wait has run out.
  for (DWORD waited = 0; waited <= Order_GetSyncWaitTime() + 1000; waited += 100) {
    clock->Advance(100);
    Settle();
  }
  ASSERT_NE(OpenChase(), nullptr);
  EXPECT_EQ(ChaseStatus(*OpenChase()), "撤单未确认, 追单已停止");
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"柜台未回报原委托已撤单, 追单已停止, 未发送新委托"});
  EXPECT_EQ(OrdersSent(), 1u);
  EXPECT_EQ(sim->OrderCount(), 1);
  EXPECT_EQ(list.GetItemCount(), 1);
}

// The same counter whose exchange cancels an order as soon as the counter takes its cancel.
class MaCancelsAtOnceRoadTest : public MaReturnsRoadTest {
 protected:
  std::shared_ptr<ma::SimCounter> StartCounter() override { return ma::OptControl().StartSimCounter(); }
};

// The chase's cancel is answered, and TradeCore's own query brings the counter's record that the
// order was cancelled: the replacement of 2 at 0.3001 goes out then, and the dialog closes. A
// "刷新" after it tells the same end again and sends nothing more.
TEST_F(MaCancelsAtOnceRoadTest, AChaseReplacesTheOrderOnceOnTheCountersOwnRecordOfItsEnd) {
  COrderRtnDlg& page = ShowRestingBuy(2);
  CListCtrl& list = page.GetList();
  testing_support::ModalScript script;  // no box may come
  clock->Advance(1000);  // the user chases a second later: TradeCore asks at most once a second
  ASSERT_NO_FATAL_FAILURE(ChaseOneTickUp(list));
  RunClock<&ma::OptControl>(*clock, 2000, 100);  // the query of the cancelled order, at its turn
  EXPECT_EQ(OpenChase(), nullptr);
  const auto orders = ma::OptControl().CallsOf("ReqOrder");
  ASSERT_EQ(orders.size(), 2u);
  const auto replacement = orders[1].GetRecord<macli::CReqOptOrderField>();
  EXPECT_STREQ(replacement.szOrderPrice, "0.3001");
  EXPECT_EQ(replacement.llOrderQty, 2);

  Press(page, IDC_BTN_RTN_REFRESH);
  EXPECT_EQ(OrdersSent(), 2u) << "after the refresh";
  EXPECT_TRUE(script.Shown().empty());
}

// A drop and return; the login again's order query is answered (the order working) but the answer
// is held past the login's wait; "撤", and the counter cancels at once, as TradeCore's own query
// after the cancel's answer tells; then the held answer comes. It is no record of now: the order
// stays cancelled in TradeCore, the working filter does not list it, its row reads cancelled and
// "撤" refuses it.
TEST_F(MaCancelsAtOnceRoadTest, ALateAnswerOfTheLoginAgainsQueryReopensNoCancelledOrder) {
  COrderRtnDlg& page = ShowRestingBuy(2);
  CListCtrl& list = page.GetList();
  sim->DropFrontsAtNext("ReqQryExpendableFund", vendor::DropCue::Unanswered);
  ASSERT_EQ(Order_SendReqQryTradingAccount(), 0);
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  ASSERT_EQ(Order_IsConnect(), 0);
  sim->RestoreFronts();
  Settle();

  sim->HoldAnswers("OnRspQryCurrDayOrder");
  std::thread runOutTheWait([&] {
    // The login is answered; the order query's answer is held: its wait is the one on the clock.
    if (!testing_support::Eventually([&] { return sim->HeldCount() > 0; }, "the held order answer")) return;
    clock->AwaitWaiters(1);
    clock->Advance(Order_GetSyncWaitTimeLogin());
  });
  const tradecore::LoginAgainEnd end = tradecore::TryLogInAgain();
  runOutTheWait.join();
  ASSERT_EQ(end, tradecore::LoginAgainEnd::LoggedIn);
  testing_support::PumpUntilIdle();
  ASSERT_EQ(list.GetItemCount(), 1);
  ASSERT_EQ(Status(list), "委托成功");

  sim->StopHolding("OnRspQryCurrDayOrder");  // the login again's answer stays held
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));  // "撤"
  // TradeCore follows the order, unlisted by the login again, with a query of its own whose answer
  // is held too: the cancel's state is asked once that query is given up, at its turn of the pace.
  for (DWORD waited = 0; waited < 5000; waited += 100) {
    clock->Advance(100);
    Settle();
  }
  ASSERT_EQ(Status(list), "已撤单");
  ASSERT_TRUE(sim->ReleaseHeld());
  Settle();

  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '5') << "TradeCore's record";
  Press(page, IDC_RDO_RTN_PENDING);
  EXPECT_EQ(list.GetItemCount(), 0) << "rows the working filter lists";
  Press(page, IDC_RDO_RTN_ALL);
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(Status(list), "已撤单");
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));  // "撤" again
  Settle();
  EXPECT_EQ(ma::OptControl().CallsOf("ReqCancelOrder").size(), 1u) << "cancels sent";
  EXPECT_EQ(script.MessageBoxTexts(),
            std::vector<std::string>{"非‘委托成功’或‘部分成交’或‘尚未触发’单，不支持撤单及追单"});
}

}  // namespace
