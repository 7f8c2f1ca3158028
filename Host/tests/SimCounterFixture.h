#pragma once
// TradeCore with its trader objects made by CounterBridge's factory, as the host makes them, and a
// freshly started simulated counter of one vendor stand-in to log in to.
#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/TradeCoreFixture.h"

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
    tradecore::Reset();  // ends the adapter before the stand-in forgets its counter
    kControl().Reset();
    TradeCoreTest::TearDown();
  }
  // The counter with the stand-in's default settings; a fixture wanting others starts its own.
  virtual std::shared_ptr<Sim> StartCounter() { return kControl().StartSimCounter(); }

  std::shared_ptr<Sim> sim;
};
