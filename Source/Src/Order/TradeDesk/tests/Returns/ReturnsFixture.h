#pragma once
// What the returns view's tests share: a clean TradeCore with an instrument table, the returns
// view shown in a frame as the host shows it, orders as the counter returns them, and the list's
// cells as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "Win32/FixedText.h"

namespace returns_test {

namespace columns = order_rtn_columns;

// An order as the counter returns it.
struct OrderFields {
  const char* localID = "L1";
  const char* sysID = "";
  const char* instrument = "cu1912";
  const char* exchange = "SHFE";
  char status = '3';
  char direction = '0';
  char offset = '0';
  char hedge = '1';
  int volume = 10;
  int left = 10;  // VolumeTotal
};

inline CThostFtdcOrderFieldEx MakeOrder(const OrderFields& fields) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderLocalID, fields.localID);
  fixed_text::SetText(order.OrderSysID, fields.sysID);
  fixed_text::SetText(order.InstrumentID, fields.instrument);
  fixed_text::SetText(order.ExchangeID, fields.exchange);
  fixed_text::SetText(order.InsertDate, "20191216");
  fixed_text::SetText(order.InsertTime, "09:30:05");
  const char offset[2] = {fields.offset, '\0'};
  const char hedge[2] = {fields.hedge, '\0'};
  fixed_text::SetText(order.CombOffsetFlag, offset);
  fixed_text::SetText(order.CombHedgeFlag, hedge);
  order.OrderStatus = fields.status;
  order.Direction = fields.direction;
  order.LimitPrice = 47000;
  order.VolumeTotalOriginal = fields.volume;
  order.VolumeTotal = fields.left;
  order.VolumeTraded = fields.volume - fields.left;
  order.OptionsType = 'N';
  return order;
}

inline CThostFtdcInputOrderFieldEx MakeInputOrder(const char* localID, const char* instrument = "cu1912") {
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.BrokerID, "9999");
  fixed_text::SetText(order.InvestorID, "00012345");
  fixed_text::SetText(order.Password, "secret-1");
  fixed_text::SetText(order.InstrumentID, instrument);
  fixed_text::SetText(order.ExchangeID, "SHFE");
  fixed_text::SetText(order.OrderLocalID, localID);
  fixed_text::SetText(order.CombOffsetFlag, "0");
  fixed_text::SetText(order.CombHedgeFlag, "1");
  fixed_text::SetText(order.InsertTime, "09:30:05");
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.LimitPrice = 47000;
  order.VolumeTotalOriginal = 10;
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.MinVolume = 1;
  order.RequestID = Order_iGetRequestID(false) + 1;
  return order;
}

class ReturnsTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    StartCleanTradeCore();
    CSymbolRegistry::Instance().Reset();
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0},
                                   {"rb2001", "rb2001", "SHFE", 0, 1.0},
                                   {"600000", "600000", "SSE", 2, 0.01},
                                   {"000001", "000001", "SZE", 2, 0.01},
                                   {"10001234", "5;10001234", "SSE", 4, 0.0001},
                                   {"semi0", ";semi0", "SZE", 2, 0.01},
                                   {"ag2106", "ag2106", "SHFE", 0, 1.0},
                                   {"AG2106", "AG2106", "SHFE", 0, 1.0},
                                   {"nosym", "", "SHFE", 0, 1.0},
                                   {"abc3", "abc;3", "SZE", 2, 0.01}});
  }

  void TearDown() override {
    CloseView();
    EmptyTradeCore();
    CSymbolRegistry::Instance().Reset();
    TempDirTest::TearDown();
  }

  // The trader object of a counter type, owned by the test (TradeCore does not end it).
  void UseCounter(int counterType) {
    // TradeCore lets go of the one before (Release) only when it takes the next.
    auto next = std::make_unique<NullTraderApi>();
    next->m_nCounterType = counterType;
    tradecore::AttachTrader(next.get());
    trader_ = std::move(next);
  }

  COrderRtnView& ShowView(int width = 1000, int height = 300) {
    view_ = DYNAMIC_DOWNCAST(COrderRtnView, frame_.Show(RUNTIME_CLASS(COrderRtnView), "returns", width, height));
    EXPECT_NE(view_, nullptr);
    return *view_;
  }

  void CloseView() {
    frame_.Close();
    view_ = nullptr;
  }

  COrderRtnView& View() { return *view_; }
  bool ViewShown() const { return view_ != nullptr; }
  COrderRtnDlg& Page() { return *view_->GetOrderRtnDlg(); }
  CListCtrlEx& List() { return Page().GetList(); }

  int Rows() { return List().GetItemCount(); }
  std::string Cell(int row, int column) { return std::string(List().GetItemText(row, column).GetString()); }
  // The cells of one column, top to bottom.
  std::vector<std::string> Column(int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < Rows(); ++row) cells.push_back(Cell(row, column));
    return cells;
  }

  // Clicks a control of the page as a user does.
  void ClickControl(UINT id) {
    ASSERT_TRUE(testing_support::ClickDialogItem(Page(), static_cast<int>(id)));
  }

  // Posts a message of TradeCore's to the client windows, each with its own copies.
  static void PostFromTradeCore(UINT number, const void* wRecord, const void* lRecord) {
    tradecore::PostToFamily(order_messages::Family::ClientOrder, number, reinterpret_cast<WPARAM>(wRecord),
                            reinterpret_cast<LPARAM>(lRecord));
    testing_support::PumpUntilIdle();
  }

 private:
  FlowLimitWatch flowLimit_;
  std::unique_ptr<NullTraderApi> trader_;
  testing_support::ViewFrame frame_;
  COrderRtnView* view_ = nullptr;
};

}  // namespace returns_test
