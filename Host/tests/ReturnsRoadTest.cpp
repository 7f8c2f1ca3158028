// The returns view over the simulated CTP counter: orders sent through TradeCore and the futures
// adapter are listed at once, answered and filled in the list; "刷新" queries the counter's orders
// and rebuilds the rows from its answer; a drop of the front during it ends its wait at once. Over
// the simulated ma option counter: a cancel's answer is not the order's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "CtpRoadFixture.h"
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
// takes its cancel: the cancel's answer shows the row cancelled, and the counter's own record after
// it (a "刷新") tells the order still working. The row shows it working, the working filter lists
// it, and its "撤" sends the cancel again.
class MaReturnsRoadTest : public SimCounterTest<&ma::OptControl> {
 protected:
  static constexpr const char* kOption = "10000001";

  void SetUp() override {
    SimCounterTest::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
    tradecore::SetInstrumentTable({{kOption, kOption, "SSE", 4, 0.0001}});
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", kCounterJz, "0", 0));
    tradecore::SetMaAccountValues({10001, 20001, 1, "15", "A000000001", ""});
    Order_bSetCancelOrderBeforeStatus(0);
  }
  void TearDown() override {
    frame.Close();
    SimCounterTest::TearDown();
  }
  std::shared_ptr<ma::SimCounter> StartCounter() override {
    ma::SimCounterSettings settings;
    settings.exchangeCancelsAtOnce = false;
    return ma::OptControl().StartSimCounter(settings);
  }

  // A buy of one option below the market's price, as the order panel sends it: it rests.
  static void SendRestingBuy() {
    CThostFtdcInputOrderFieldEx order = MaOptionBuy(kOption, "0.3", 1);
    order.VolumeTotalOriginal = 1;
    Order_AddToOrderList(order);
    Order_AddToListCtrl(order);
    ASSERT_EQ(Order_ReqOrderInsert(&order), 0);
  }

  std::string Status(CListCtrl& list) { return list.GetItemText(0, columns::kStatus).GetString(); }
  // Presses a control of the returns page as the user does, and lets what it brings arrive.
  void Press(COrderRtnDlg& page, UINT id) {
    ASSERT_TRUE(testing_support::ClickDialogItem(page, static_cast<int>(id)));
    ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
    testing_support::PumpUntilIdle();
  }

  testing_support::ViewFrame frame;
};

TEST_F(MaReturnsRoadTest, AnOrderTheCounterSaysWorksAfterItsCancelsAnswerShowsWorking) {
  auto* view = DYNAMIC_DOWNCAST(COrderRtnView, frame.Show(RUNTIME_CLASS(COrderRtnView), "returns", 1100, 260));
  ASSERT_NE(view, nullptr);
  COrderRtnDlg& page = *view->GetOrderRtnDlg();
  CListCtrl& list = page.GetList();
  SendRestingBuy();
  win32::RunMessageLoop(
      [&] { return list.GetItemCount() == 1 && !list.GetItemText(0, columns::kOrderSysID).IsEmpty(); });
  Press(page, IDC_BTN_RTN_REFRESH);  // the counter tells it waits in the exchange's queue
  ASSERT_EQ(list.GetItemCount(), 1);
  ASSERT_EQ(Status(list), "委托成功");

  testing_support::ModalScript script;  // no box may come
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));  // "撤"
  win32::RunMessageLoop([&] { return Status(list) == "已撤单"; });
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  testing_support::PumpUntilIdle();
  ASSERT_EQ(Status(list), "已撤单") << "the cancel's answer";

  Press(page, IDC_BTN_RTN_REFRESH);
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

}  // namespace
