// Every order status through every reader of it, over TradeCore with a test trader object: the ma
// counters' code the adapters read it from, the text and colour of its row in the returns list, the
// list's filters, "全部撤单", the chase's reading of its new order, the exercise list and the money
// bar's declaration fees. One row of expectations per status; a status the table does not know
// ('x') is read as nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "CounterBridge/Common/CounterFields.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/src/Money/KeptOrders.h"
#include "Win32/FixedText.h"

namespace {

namespace columns = order_rtn_columns;
using fixed_text::SetText;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr const char* kChaseTitle = "改价追单";

// What each reader makes of one status.
struct Reading {
  char status;
  const char* codes;  // the ma counters' codes that mean it
  const char* text;   // its row's status cell
  COLORREF colour;    // and that cell's colour
  const char* lists;  // the filters that list it: 'P' "挂单", 'T' "已成交", 'C' "已撤单"
  bool cancelAll;     // "全部撤单" cancels it
  const char* chase;  // a chase's status line once its new order's first word has this status; null: closed
  char submitStatus;  // an exercise order in it, in the exercise list: '3' accepted, '1' cancelled, '4' refused
  char execResult;    // 'n' not executed, '0' executed, 'c' cancelled
  int declarations;   // the declaration fees it costs, in fees
};

constexpr const char* kRefused = "下单失败, ErrMsg=柜台说明";
constexpr const char* kAwaited = "正在下单";

const Reading kReadings[] = {
    {'0', "8", "全部成交", RGB(0, 0, 150), "T", false, nullptr, '3', '0', 1},
    {'1', "4", "部分成交", RGB(120, 120, 250), "PT", true, nullptr, '3', 'n', 1},
    {'2', "7", "部成部撤", RGB(120, 250, 120), "TC", false, nullptr, '1', 'c', 1},
    {'3', "3", "委托成功", RGB(200, 128, 128), "P", true, nullptr, '3', 'n', 1},
    {'4', "5", "未成交不在队列中", kBlack, "C", false, kRefused, '4', 'n', 1},
    {'5', "6", "已撤单", RGB(30, 155, 30), "C", false, kRefused, '1', 'c', 2},
    {'6', "9", "废单", RGB(128, 128, 128), "C", false, kRefused, '4', 'n', 0},
    {'a', "01", "未知", kBlack, "", false, kAwaited, '3', 'n', 1},
    {'b', "A", "尚未触发", kBlack, "", true, nullptr, '3', 'n', 1},
    {'c', "2", "已触发", kBlack, "P", true, nullptr, '3', 'n', 1},
    {'x', "", "未知状态", kBlack, "", false, kAwaited, '3', 'n', 1},
};

// An order of 10 lots of cu1912 in `status`, under the local id `localID`.
CThostFtdcOrderFieldEx OrderIn(char status, const std::string& localID, const std::string& sysID) {
  CThostFtdcOrderFieldEx order{};
  SetText(order.OrderLocalID, localID);
  SetText(order.OrderSysID, sysID);
  SetText(order.InstrumentID, "cu1912");
  SetText(order.ExchangeID, "SHFE");
  SetText(order.CombOffsetFlag, "0");
  SetText(order.CombHedgeFlag, "1");
  SetText(order.StatusMsg, "柜台说明");
  order.OrderStatus = status;
  order.Direction = '0';
  order.OrderPriceType = '2';
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.ContingentCondition = '1';
  order.LimitPrice = 47000;
  order.VolumeTotalOriginal = 10;
  order.VolumeTotal = 10;
  order.OptionsType = 'N';
  return order;
}

class OrderStatusReadersTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader(kCounterCtp);  // TradeCore ends it
    trader->answerInserts = false;
    tradecore::AttachTrader(trader);
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    tradecore::SetSessionState(true, true);
    CThostFtdcInstrumentFieldEx instrument{};
    SetText(instrument.InstrumentID, "cu1912");
    SetText(instrument.ProductID, "cu");
    SetText(instrument.ExchangeID, "SHFE");
    tradecore::SetInstrumentRecords({instrument});
    tradecore::InstrumentEntry entry;
    entry.instrumentID = "cu1912";
    entry.symbolID = "cu1912";
    entry.exchangeID = "SHFE";
    tradecore::SetInstrumentTable({entry});
    tradecore::SetDeclarationFee("cu", 1);
    Order_bSetCancelOrderBeforeStatus(0);
    Order_bSetChangeOrderBeforeStatus(0);
  }
  void TearDown() override {
    for (HWND window : afx::TopLevelWindows()) {
      CWnd* shown = CWnd::FromHandle(window);
      CString title;
      shown->GetWindowText(title);
      if (title == kChaseTitle) shown->DestroyWindow();
    }
    frame.Close();
    TradeCoreTest::TearDown();
  }

  // The day's orders anew, as after a login: `orders` and nothing else.
  static void Orders(const std::vector<CThostFtdcOrderFieldEx>& orders) {
    Order_ClearOrderList();
    tradecore::ForgetOrderEnds();
    for (const auto& order : orders) tradecore::AddOrderReturn(order);
  }
  COrderRtnDlg& Returns() {
    if (view == nullptr) {
      view = DYNAMIC_DOWNCAST(COrderRtnView, frame.Show(RUNTIME_CLASS(COrderRtnView), "returns", 1100, 300));
    }
    return *view->GetOrderRtnDlg();
  }
  void Press(UINT id) {
    ASSERT_TRUE(testing_support::ClickDialogItem(Returns(), static_cast<int>(id)));
    Settle();
  }
  void Settle() {
    for (int round = 0; round < 2; ++round) {
      trader->Drain();
      testing_support::PumpUntilIdle();
    }
  }
  // The local ids of the rows shown, sorted.
  std::vector<std::string> ShownIds() {
    std::vector<std::string> ids;
    CListCtrlEx& list = Returns().GetList();
    for (int row = 0; row < list.GetItemCount(); ++row) ids.emplace_back(list.GetItemText(row, columns::kOrderLocalID));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The chase of the only order, whose cancel the counter carried out: its new order went out and
  // the counter's first word of it has `status`. The chase dialog's status line, or null when it
  // closed.
  std::optional<std::string> ChaseAnswered(char status) {
    const CThostFtdcOrderFieldEx chased = OrderIn('3', "L1", "  7");
    Orders({chased});
    Returns().OnCleanOrderUIData();
    trader->insertedOrders.clear();
    EXPECT_TRUE(testing_support::ClickListCellButton(Returns().GetList(), 0, columns::kAction, 1, 2));
    testing_support::PumpUntilIdle();
    CWnd* chase = CWnd::FindWindow(nullptr, kChaseTitle);
    if (chase == nullptr) return "no chase";
    testing_support::ClickDialogItem(*chase, IDOK);
    Deliver(OrderIn('5', "L1", "  7"));
    if (trader->insertedOrders.size() != 1) return "no new order";
    Deliver(OrderIn(status, trader->insertedOrders[0].OrderLocalID, "  9"));
    chase = CWnd::FindWindow(nullptr, kChaseTitle);
    if (chase == nullptr) return std::nullopt;
    CString line;
    chase->GetDlgItemText(2078, line);
    chase->DestroyWindow();
    testing_support::PumpUntilIdle();
    return std::string(line.GetString());
  }
  // The counter's return of an order.
  void Deliver(const CThostFtdcOrderFieldEx& order) {
    trader->Deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
    Settle();
  }

  FakeTrader* trader = nullptr;
  testing_support::ViewFrame frame;
  COrderRtnView* view = nullptr;
};

TEST_F(OrderStatusReadersTest, EveryReaderReadsEveryStatusAlike) {
  // The ma counters' codes.
  for (const Reading& r : kReadings) {
    for (const char* code = r.codes; *code != '\0'; ++code) {
      EXPECT_EQ(CounterStatusToOrderStatus(*code), r.status) << "code " << *code;
    }
  }

  // The returns list: one order in each status, by its status as local id.
  std::vector<CThostFtdcOrderFieldEx> orders;
  for (const Reading& r : kReadings) orders.push_back(OrderIn(r.status, std::string(1, r.status), ""));
  Orders(orders);
  Returns().OnCleanOrderUIData();
  CListCtrlEx& list = Returns().GetList();
  ASSERT_EQ(list.GetItemCount(), static_cast<int>(std::size(kReadings)));
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const std::string id(list.GetItemText(row, columns::kOrderLocalID));
    const auto r = std::find_if(std::begin(kReadings), std::end(kReadings),
                                [&](const Reading& reading) { return id == std::string(1, reading.status); });
    ASSERT_NE(r, std::end(kReadings)) << id;
    EXPECT_EQ(std::string(list.GetItemText(row, columns::kStatus)), r->text) << id;
    EXPECT_EQ(list.GetCellTextColor(row, columns::kStatus), r->colour) << id;
  }
  const std::pair<UINT, char> filters[] = {
      {IDC_RDO_RTN_PENDING, 'P'}, {IDC_RDO_RTN_TRADED, 'T'}, {IDC_RDO_RTN_CANCELLED, 'C'}};
  for (const auto& [radio, filter] : filters) {
    Press(radio);
    std::vector<std::string> listed;
    for (const Reading& r : kReadings) {
      if (std::string(r.lists).find(filter) != std::string::npos) listed.emplace_back(1, r.status);
    }
    EXPECT_EQ(ShownIds(), listed) << filter;
  }
  Press(IDC_RDO_RTN_ALL);
  Press(IDC_BTN_RTN_CANCELALL);
  std::vector<std::string> cancelled, toCancel;
  for (const auto& action : trader->actions) cancelled.emplace_back(fixed_text::Text(action.OrderLocalID));
  std::sort(cancelled.begin(), cancelled.end());
  for (const Reading& r : kReadings) {
    if (r.cancelAll) toCancel.emplace_back(1, r.status);
  }
  EXPECT_EQ(cancelled, toCancel) << "全部撤单";

  for (const Reading& r : kReadings) {
    SCOPED_TRACE(std::string(1, r.status));
    // The money bar: the declaration fees of a day of this one order, at a fee of 1.
    Orders({OrderIn(r.status, "D1", "  5")});
    tradedesk::money::KeptOrderList kept;
    EXPECT_EQ(tradedesk::money::GetOrderSBF(kept), r.declarations) << "declarations";

    // The exercise list: an exercise order of the ma counters in this status, as an order query
    // tells it.
    Orders({});
    Order_ClearOptionExecOrderList();
    CThostFtdcOrderFieldEx exercise = OrderIn(r.status, "E1", "  6");
    exercise.StkBiz = 406;
    trader->Deliver([exercise](CThostFtdcTraderSpiEx& spi) { spi.OnRspQryOrder(&exercise, nullptr, 1, true); });
    Settle();
    std::vector<CThostFtdcExecOrderFieldEx> exercises;
    Order_GetOptionExecOrderList(exercises);
    EXPECT_EQ(exercises.size(), 1u);
    if (exercises.size() == 1) {
      EXPECT_EQ(exercises[0].OrderSubmitStatus, r.submitStatus) << "exercise";
      EXPECT_EQ(exercises[0].ExecResult, r.execResult) << "exercise";
    }

    // The chase.
    const std::optional<std::string> chase = ChaseAnswered(r.status);
    EXPECT_EQ(chase.has_value(), r.chase != nullptr) << (chase ? *chase : std::string("closed"));
    if (chase && r.chase != nullptr) {
      EXPECT_EQ(*chase, r.chase);
    }
  }
}

}  // namespace
