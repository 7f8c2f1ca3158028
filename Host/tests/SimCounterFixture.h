#pragma once
// TradeCore with its trader objects made by CounterBridge's factory, as the host makes them, and a
// freshly started simulated counter of one vendor stand-in to log in to.
#include <functional>
#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

// `kControl` names the stand-in's control face (ctp::Control, ma::OptControl).
template <auto kControl>
class SimCounterTest : public TradeCoreTest {
 protected:
  using Sim = typename decltype(kControl().StartSimCounter())::element_type;

  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetTraderFactory([](int counterType) { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType); });
    tradecore::SetOrderLocalIdMaker(&CThostFtdcTraderApiEx::GetOrderLocalID);
    kControl().Reset();
    sim = StartCounter();
  }
  void TearDown() override {
    // The counter keeps a real front's flow limit: TradeCore sends each query at its pace, whoever
    // asks, so the counter refuses none.
    EXPECT_EQ(sim->FlowLimitRefusals(), 0) << "queries the counter's flow limit refused";
    tradecore::Reset();  // ends the adapter before the stand-in forgets its counter
    kControl().Reset();
    TradeCoreTest::TearDown();
  }
  // The counter with the stand-in's default settings; a fixture wanting others starts its own.
  virtual std::shared_ptr<Sim> StartCounter() { return kControl().StartSimCounter(); }

  std::shared_ptr<Sim> sim;
};

// Lets the road come to rest: the counter's answers delivered and the UI thread's work done, until
// neither brings more (TradeCore sends its own order queries from the UI thread). Under the manual
// clock a query TradeCore asks again after an interval waits for the test to move the clock.
template <auto kControl>
void SettleRoad() {
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(kControl().WaitUntilDrained());
    if (testing_support::PumpUntilIdle() == 0) return;
  }
  FAIL() << "the road did not come to rest";
}

// Runs the manual clock `milliseconds` on, `step` at a time, the road let come to rest after each
// step.
template <auto kControl>
void RunClock(testing_support::ManualClock& clock, DWORD milliseconds, DWORD step) {
  for (DWORD run = 0; run < milliseconds; run += step) {
    clock.Advance(step);
    SettleRoad<kControl>();
  }
}

// The front, dropped, comes back and TradeCore logs in again, as its connection watch does;
// `onceBack` runs between, the road at rest.
template <auto kControl, class Sim>
void RestoreAndLogInAgain(Sim& sim, const std::function<void()>& onceBack = {}) {
  sim.RestoreFronts();
  SettleRoad<kControl>();
  if (onceBack) onceBack();
  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
}

// The front drops, the road comes to rest with no connection and `whileDown` runs; then as
// RestoreAndLogInAgain.
template <auto kControl, class Sim>
void DropAndLogInAgain(Sim& sim, const std::function<void()>& whileDown = {},
                       const std::function<void()>& onceBack = {}) {
  sim.DropFronts();
  SettleRoad<kControl>();
  ASSERT_EQ(Order_IsConnect(), 0);
  if (whileDown) whileDown();
  RestoreAndLogInAgain<kControl>(sim, onceBack);
}

// Logs in to the simulated ma counter of `counterType` with its demo account, and gives TradeCore
// the account's values as the login dialog does, its board `board` ("15" options, "10" SSE stocks).
inline void LogInToMaCounter(int counterType, const char* board) {
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", counterType, "0", 0));
  tradecore::SetMaAccountValues({10001, 20001, 1, board, "A000000001", ""});
}

// A buy of `quantity` of `code` at `price` (the price text as the order panel writes it) on the ma
// counter of `counterType`, with the counter's fields of both ma counters, under TradeCore's next
// local id, which numbers it.
inline CThostFtdcInputOrderFieldEx MaBuy(int counterType, const char* code, const char* price, long long quantity) {
  char localId[19] = {};
  Order_GetOrderLocalID(counterType, localId, sizeof localId);
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, code);
  fixed_text::SetText(order.OrderLocalID, localId);
  fixed_text::SetText(order.szOrderPrice, price);
  order.llOrderQty = quantity;
  order.iStkBizAction = 100;
  order.iOrderBsn = number_text::LeadingInteger<int>(localId);
  return order;
}

// A buy of the ma option `option`, as the order panel builds it for the ma option counter.
inline CThostFtdcInputOrderFieldEx MaOptionBuy(const char* option, const char* price, long long quantity) {
  CThostFtdcInputOrderFieldEx order = MaBuy(kCounterJz, option, price, quantity);
  fixed_text::SetText(order.szOptNum, option);
  fixed_text::SetText(order.szStkbd, "15");
  order.iStkBiz = 400;
  return order;
}

// A buy of shares of the SSE stock `stock`, as the order panel's stock sender builds it for the ma
// stock counter.
inline CThostFtdcInputOrderFieldEx MaStockBuy(const char* stock, const char* price, long long quantity) {
  CThostFtdcInputOrderFieldEx order = MaBuy(kCounterJzStk, stock, price, quantity);
  fixed_text::SetText(order.ExchangeID, "SSE");
  order.Direction = '0';
  order.CombOffsetFlag[0] = '0';
  order.CombHedgeFlag[0] = '1';
  order.OrderPriceType = '2';
  order.LimitPrice = number_text::LeadingReal(price);
  order.VolumeTotalOriginal = static_cast<int>(quantity);
  fixed_text::SetText(order.szStkbd, "10");
  order.iStkBiz = 100;
  return order;
}
