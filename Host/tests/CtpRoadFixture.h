#pragma once
// TradeCore's fixture with its trader objects made by CounterBridge's factory and a freshly started
// simulated CTP counter to log in to: the host's roads from the windows to the counter.
#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"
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

  // One instrument in TradeCore's table and records, expiring far ahead.
  struct RoadInstrument {
    const char* id;
    const char* exchange;
    char productClass;
    int multiple;
    int decimals;
    double tick;
    const char* product = "";
  };
  static void UseInstrument(const RoadInstrument& instrument) {
    tradecore::SetInstrumentTable({{instrument.id, instrument.id, instrument.exchange, instrument.decimals, instrument.tick}});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, instrument.id);
    fixed_text::SetText(record.ProductID, instrument.product);
    fixed_text::SetText(record.ExchangeID, instrument.exchange);
    fixed_text::SetText(record.ExpireDate, "20991215");
    record.ProductClass = instrument.productClass;
    record.VolumeMultiple = instrument.multiple;
    tradecore::SetInstrumentRecords({record});
  }
  // TradeCore's login to the simulated counter as the road tests' account.
  static void LogIn() {
    Order_SetBrokerID("9999");
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw", kCounterCtp, "", 0));
  }

  std::shared_ptr<ctp::SimCounter> sim;
};
