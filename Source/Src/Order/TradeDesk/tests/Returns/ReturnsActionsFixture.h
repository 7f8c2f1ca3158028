#pragma once
// What the tests of the returns list's actions and the chase dialog share: the returns view over
// TradeCore with the test trader object logged in, a window that keeps what TradeCore posts to
// the returns lists, the clock at a fixed time, and clicks on a row's "撤" and "追".
#include <cstring>
#include <string>
#include <vector>

#include "ReturnsFixture.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/DlgConfirm.h"

namespace returns_test {

// A resting order as TradeCore keeps it once the counter took it, with the text the counter gives
// back as it was sent.
inline CThostFtdcOrderFieldEx RestingOrder(const char* localID, const char* sysID, OrderFields fields = {}) {
  fields.localID = localID;
  fields.sysID = sysID;
  CThostFtdcOrderFieldEx order = MakeOrder(fields);
  std::memcpy(order.Reserved368, "001\0tagged", 11);
  order.OrderPriceType = '2';
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.ContingentCondition = '1';
  return order;
}

class ReturnsActionsTest : public ReturnsTest {
 protected:
  void SetUp() override {
    ReturnsTest::SetUp();
    clock.SetLocalTime(2019, 12, 16, 9, 31, 7);
    UseTrader(kCounterCtp);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    tradecore::SetSessionState(true, true);
    Order_bSetCancelOrderBeforeStatus(0);
    Order_bSetChangeOrderBeforeStatus(0);
    Order_bSetDblClickCancelStatus(0);
    watcher = windows.Make();
    tradecore::RegisterWindow(order_messages::Family::ClientOrder, watcher);
  }
  void TearDown() override {
    windows.FreeAll();
    ReturnsTest::TearDown();
  }

  void UseTrader(int counterType) {
    trader = new FakeTrader(counterType);  // TradeCore ends it
    tradecore::AttachTrader(trader);
  }

  // Clicks "撤" (0) or "追" (1) of a row as a user does.
  void ClickButton(int row, int index) {
    ASSERT_TRUE(testing_support::ClickListCellButton(List(), row, order_rtn_columns::kAction, index, 2));
    testing_support::PumpUntilIdle();
  }
  void ClickCancel(int row) { ClickButton(row, 0); }
  void ClickChase(int row) { ClickButton(row, 1); }

  // What reached the returns lists since the last call: the watcher's messages, records freed.
  std::vector<TestWindows::Message> Posted() {
    testing_support::PumpUntilIdle();
    std::vector<TestWindows::Message> taken;
    for (const TestWindows::Message& message : windows.Take(0)) {
      if (message.window == watcher) taken.push_back(message);
    }
    return taken;
  }
  // The names of the requests' messages posted, each with its response's text, freeing the
  // records; TradeCore's news of the counter's returns and its registered notices are left out.
  std::vector<std::string> PostedTexts() {
    std::vector<std::string> texts;
    for (const TestWindows::Message& message : Posted()) {
      if (message.number == WM_ORDERRTN || message.number == WM_TRADERTN) {
        TestWindows::Receive(message);
        continue;
      }
      const auto* info = order_messages::FindMessage(message.number, order_messages::Family::ClientOrder);
      if (info == nullptr) continue;  // a registered message (a refusal's notice), which carries no record
      std::string text = info->name;
      if (info->wParam == order_messages::Payload::RspInfo && message.wParam != 0) {
        text += " " + std::string(reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam)->ErrorMsg);
      }
      texts.push_back(text);
      TestWindows::Receive(message);
    }
    return texts;
  }

  testing_support::ManualClock clock;
  FakeTrader* trader = nullptr;
  TestWindows windows;
  HWND watcher = nullptr;
};

}  // namespace returns_test
