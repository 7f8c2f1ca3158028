// The order road as a user walks it: instrument, price and volume typed into the order panel and
// "下单" clicked; the order goes through TradeCore and the CTP futures adapter to the simulated
// counter, fills, and TradeCore's lists show the fill. A close without a position comes back as
// the counter's refusal in the order view's error dialog.
#include <gtest/gtest.h>

#include <Qt>
#include <functional>
#include <string>
#include <vector>

#include "ChaseStep.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "CtpRoadFixture.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderErrDlg.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

CThostFtdcInstrumentFieldEx Future(const char* id, int unit, double tick, const char* exchange = "SHFE") {
  CThostFtdcInstrumentFieldEx record{};
  fixed_text::SetText(record.InstrumentID, id);
  fixed_text::SetText(record.InstrumentName, id);
  fixed_text::SetText(record.ExchangeID, exchange);
  record.ProductClass = '0';
  record.VolumeMultiple = unit;
  record.PriceTick = tick;
  return record;
}

class OrderRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    sim->SetMarketPrice("cu1912", 48000);
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0},
                                   {"rb2001", "rb2001", "SHFE", 0, 1.0},
                                   {"IF1912", "IF1912", "CFFEX", 1, 0.2}});
    tradecore::SetInstrumentRecords(
        {Future("cu1912", 5, 10.0), Future("rb2001", 10, 1.0), Future("IF1912", 300, 0.2, "CFFEX")});
    LogIn();
    Order_SetOrderBeforeType(0);
  }
  void TearDown() override {
    returnsFrame.Close();
    orderFrame.Close();
    CtpRoadTest::TearDown();
  }

  COrderView& ShowOrderView() {
    auto* view = DYNAMIC_DOWNCAST(COrderView, orderFrame.Show(RUNTIME_CLASS(COrderView), "order", 1100, 200));
    view->SendMessage(WM_SENDGUITAIEXCHANGE);
    testing_support::PumpUntilIdle();
    return *view;
  }

  // The user's order: exchange SHFE, a direction and offset, then the texts typed and "下单".
  static void PlaceAsUser(COrderDlg& panel, int direction, int offset, const char* instrument, const char* price,
                          const char* volume) {
    ASSERT_TRUE(testing_support::PickComboEntry(*panel.GetDlgItem(IDC_CMB_EXCHANGE), 3));
    ASSERT_TRUE(testing_support::PickComboEntry(*panel.GetDlgItem(IDC_CMB_DIRECTION), direction));
    ASSERT_TRUE(testing_support::PickComboEntry(*panel.GetDlgItem(IDC_CMB_OFFSET), offset));
    for (auto [id, text] : {std::pair<int, const char*>{IDC_CMB_INSTRUMENT, instrument},
                            {IDC_EDT_PRICE, price}, {IDC_EDT_VOLUME, volume}}) {
      CWnd* control = panel.GetDlgItem(id);
      control->SetWindowText("");
      testing_support::TypeInto(*control, text);
      testing_support::PumpUntilIdle();  // an instrument brings its quote's price before the user's
    }
    testing_support::PumpUntilIdle();
    testing_support::Click(*panel.GetDlgItem(IDC_BTN_ORDER), POINT{4, 4});
  }

  // The returns view beside the order view, as the host shows them.
  COrderRtnDlg& ShowReturnsList() {
    CView* view = returnsFrame.Show(RUNTIME_CLASS(COrderRtnView), "returns", CRect(0, 220, 1100, 480));
    return *DYNAMIC_DOWNCAST(COrderRtnView, view)->GetOrderRtnDlg();
  }

  // The order panel, its option box off, and the returns list under it, logged in as `account`:
  // an account of its own, since the adapter keeps each account's cancels by exchange and order
  // number for the process's life and the next test's fresh counter numbers its orders from 1 again.
  struct PanelAndList {
    COrderDlg& panel;
    CListCtrl& list;
  };
  PanelAndList ShowPanelAndList(const char* account, int cancelBeforeStatus) {
    EXPECT_TRUE(Order_InitialOrder("127.0.0.1", "41205", account, "road-pw", kCounterCtp, "", 0));
    COrderDlg& panel = *ShowOrderView().GetOrderDlg();
    if (panel.IsDlgButtonChecked(IDC_CHK_OPTION) != 0) testing_support::Click(*panel.GetDlgItem(IDC_CHK_OPTION), POINT{3, 3});
    CListCtrl& list = ShowReturnsList().GetList();
    Order_bSetCancelOrderBeforeStatus(cancelBeforeStatus);
    Order_bSetChangeOrderBeforeStatus(0);
    return {panel, list};
  }

  testing_support::ViewFrame orderFrame;
  testing_support::ViewFrame returnsFrame;
};

TEST_F(OrderRoadTest, ATypedOrderFillsAndACloseWithoutPositionIsShownInTheErrorDialog) {
  COrderView& view = ShowOrderView();
  COrderDlg& panel = *view.GetOrderDlg();
  if (panel.IsDlgButtonChecked(IDC_CHK_OPTION) != 0) testing_support::Click(*panel.GetDlgItem(IDC_CHK_OPTION), POINT{3, 3});
  testing_support::PumpUntilIdle();
  testing_support::ModalScript script;  // any message box fails the road

  PlaceAsUser(panel, 0, 0, "cu1912", "48000", "2");
  std::vector<CThostFtdcTradeFieldEx> trades;
  win32::RunMessageLoop([&] {
    Order_GetTradeList(trades);
    return !trades.empty();
  });
  testing_support::PumpUntilIdle();
  ASSERT_EQ(trades.size(), 1u);
  EXPECT_STREQ(trades[0].InstrumentID, "cu1912");
  EXPECT_EQ(trades[0].Volume, 2);
  EXPECT_DOUBLE_EQ(trades[0].Price, 48000);
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].OrderStatus, '0') << "all traded";
  EXPECT_EQ(orders[0].VolumeTraded, 2);
  EXPECT_STREQ(orders[0].OrderLocalID, trades[0].OrderLocalID);
  EXPECT_FALSE(testing_support::SaveWindowPicture(*orderFrame.Frame(), "order-road-filled").empty());

  PlaceAsUser(panel, 1, 1, "rb2001", "3500", "1");
  COrderErrDlg& errors = *view.GetErrDlg();
  win32::RunMessageLoop([&] { return errors.GetCount() > 0; });
  testing_support::PumpUntilIdle();
  EXPECT_EQ(errors.GetCount(), 1) << "one refusal, listed once";
  EXPECT_TRUE(testing_support::IsDrawn(errors));
  CString shown;
  errors.GetDlgItem(IDC_STC_ERR_TEXT)->GetWindowText(shown);
  EXPECT_EQ(shown.Find("rb2001"), 0) << shown.GetString();
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[1].OrderStatus, '5') << "the refused close is marked in TradeCore's list";
  EXPECT_FALSE(testing_support::SaveWindowPicture(errors, "order-road-refused").empty());
  EXPECT_TRUE(script.Shown().empty());
}

// A resting order is cancelled from its row's "撤"; a second one, part filled, is chased with "追":
// its cancel brings the replacement for the rest at the price stepped up by one tick.
TEST_F(OrderRoadTest, ARestingOrderIsCancelledAndAPartFilledOneIsChased) {
  namespace columns = order_rtn_columns;
  const auto [panel, list] = ShowPanelAndList("00012399", 1);
  testing_support::ModalScript script;
  const auto cell = [&](int row, int column) { return std::string(list.GetItemText(row, column).GetString()); };
  const auto waitFor = [&](const std::function<bool()>& done) {
    win32::RunMessageLoop(done);
    testing_support::PumpUntilIdle();
  };
  const auto sessionOrder = [](const std::string& localID) {
    std::vector<CThostFtdcOrderFieldEx> orders;
    Order_GetOrderList(orders);
    for (const auto& order : orders) {
      if (localID == order.OrderLocalID) return order;
    }
    return CThostFtdcOrderFieldEx{};
  };

  // The first order rests far below the market; "撤", confirmed.
  PlaceAsUser(panel, 0, 0, "cu1912", "40000", "1");
  waitFor([&] { return list.GetItemCount() == 1 && cell(0, columns::kStatus) == "委托成功"; });
  const std::string first = cell(0, columns::kOrderLocalID);
  script.OnDialog([](CDialog& confirm) { confirm.GetDlgItem(IDOK)->SendMessage(BM_CLICK); });
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));
  waitFor([&] { return cell(0, columns::kStatus) == "已撤单"; });
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(sessionOrder(first).OrderStatus, '5');
  bool cancelledAtCounter = false;
  for (const auto& order : sim->Orders()) cancelledAtCounter |= order.OrderStatus == '5';
  EXPECT_TRUE(cancelledAtCounter) << "the counter cancelled it too";

  // The second order of 3 lots rests, 1 trades; "追", one tick up, "确认".
  PlaceAsUser(panel, 0, 0, "cu1912", "40000", "3");
  waitFor([&] { return list.GetItemCount() == 2 && cell(1, columns::kStatus) == "委托成功"; });
  const std::string second = cell(1, columns::kOrderLocalID);
  ASSERT_TRUE(sim->Fill("SHFE", sessionOrder(second).OrderSysID, 1));
  waitFor([&] { return cell(1, columns::kStatus) == "部分成交"; });
  CWnd* chase = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 1, chase));
  CString newPrice;
  chase->GetDlgItemText(2005, newPrice);
  EXPECT_EQ(std::string(newPrice.GetString()), "40010");
  testing_support::Click(*chase->GetDlgItem(IDOK), POINT{4, 4});
  waitFor([&] { return CWnd::FindWindow(nullptr, "改价追单") == nullptr && list.GetItemCount() == 3 &&
                       cell(2, columns::kStatus) == "委托成功"; });
  EXPECT_EQ(cell(1, columns::kStatus), "已撤单");
  EXPECT_EQ(cell(1, columns::kVolumeTraded), "1");
  EXPECT_EQ(cell(2, columns::kLimitPrice), "40010.0000");
  EXPECT_EQ(cell(2, columns::kVolumeOriginal), "2") << "the replacement carries what the cancel left";
  EXPECT_EQ(sessionOrder(cell(2, columns::kOrderLocalID)).VolumeTotal, 2) << "resting at the counter";
  EXPECT_EQ(script.Shown().size(), 1u) << "no box on the way";
}

// A resting buy of 2 is chased one tick up; the front drops as the counter takes the chase's
// cancel, which is lost. The chase ends and says so; after the return and the login again the user
// gives up and cancels the original with "撤": no replacement goes out.
TEST_F(OrderRoadTest, AChaseWhoseCancelTheDropLostEndsAndSendsNothingAfterwards) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  namespace columns = order_rtn_columns;
  const auto [panel, list] = ShowPanelAndList("00012398", 0);
  testing_support::ModalScript script;  // no box may come
  const auto cell = [&](int row, int column) { return std::string(list.GetItemText(row, column).GetString()); };
  const auto waitFor = [&](const std::function<bool()>& done) {
    win32::RunMessageLoop(done);
    testing_support::PumpUntilIdle();
  };
  const auto settle = [] {
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    testing_support::PumpUntilIdle();
  };

  PlaceAsUser(panel, 0, 0, "cu1912", "40000", "2");
  waitFor([&] { return list.GetItemCount() == 1 && cell(0, columns::kStatus) == "委托成功"; });
  CWnd* chase = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenChaseOneTickUp(list, 0, chase));
  ctp::Control().ClearCalls();
  sim->DropFrontsAtNext(ctp::CallKind::ReqOrderAction, vendor::DropCue::Unanswered);
  testing_support::Click(*chase->GetDlgItem(IDOK), POINT{4, 4});
  settle();
  CString status;
  chase->GetDlgItemText(2078, status);
  EXPECT_EQ(std::string(status.GetString()), "连接断开, 撤单未确认, 追单已停止");

  sim->RestoreFronts();
  settle();
  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  settle();
  ASSERT_EQ(cell(0, columns::kStatus), "委托成功") << "the counter never took the cancel";
  ASSERT_TRUE(testing_support::ClickListCellButton(list, 0, columns::kAction, 0, 2));  // "撤"
  waitFor([&] { return cell(0, columns::kStatus) == "已撤单"; });
  settle();

  EXPECT_EQ(ctp::Control().CallsOf(ctp::CallKind::ReqOrderAction).size(), 2u) << "the chase's lost cancel and the user's";
  EXPECT_EQ(ctp::Control().CallsOf(ctp::CallKind::ReqOrderInsert).size(), 0u) << "no replacement";
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_TRUE(script.Shown().empty());
  if (CWnd* open = CWnd::FindWindow(nullptr, "改价追单")) open->SendMessage(WM_CLOSE);
  testing_support::PumpUntilIdle();
}

}  // namespace
