#pragma once
// TradeCore's fixture with its trader objects made by CounterBridge's factory and a freshly started
// simulated CTP counter to log in to: the host's roads from the windows to the counter.
#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/TradeCoreFixture.h"
#include "Vendors/Ctp/CtpControl.h"

class CtpRoadTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetTraderFactory([](int counterType) { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType); });
    tradecore::SetOrderLocalIdMaker(&CThostFtdcTraderApiEx::GetOrderLocalID);
    tradecore::SetWaitTimes(3000, 3000);
    ctp::Control().Reset();
    sim = ctp::Control().StartSimCounter();
  }
  void TearDown() override {
    tradecore::Reset();
    ctp::Control().Reset();
    TradeCoreTest::TearDown();
  }

  std::shared_ptr<ctp::SimCounter> sim;
};
