#pragma once
// The simulated CTP counter's fixture: the host's roads from the windows to the counter.
#include <functional>
#include <memory>

#include "SimCounterFixture.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"
#include "Vendors/Ctp/CtpControl.h"

// Whether the drop the counter was cued to make (DropFrontsAtNext) has happened since this was
// made, and TradeCore has heard it.
inline std::function<bool()> CuedDropHeard(const std::shared_ptr<ctp::SimCounter>& sim) {
  return [sim, before = sim->CuedDrops()] { return sim->CuedDrops() > before && ctp::Control().WaitUntilDrained(); };
}

class CtpRoadTest : public SimCounterTest<&ctp::Control> {
 protected:
  void SetUp() override {
    SimCounterTest::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
  }

 public:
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
  // A limit buy to open for the road tests' account, listed and sent through TradeCore; the counter
  // fills it at once when the price reaches its market. Returns what the send returned.
  static int PlaceLimitBuy(const char* instrument, const char* exchange, double price, int volume) {
    return PlaceLimitOrder(instrument, exchange, '0', '0', price, volume);
  }
  // The same with a direction ('0' buy, '1' sell) and an offset ('0' open, '1' close).
  static int PlaceLimitOrder(const char* instrument, const char* exchange, char direction, char offset, double price,
                             int volume) {
    CThostFtdcInputOrderFieldEx order{};
    fixed_text::SetText(order.BrokerID, "9999");
    fixed_text::SetText(order.InvestorID, "00012345");
    fixed_text::SetText(order.InstrumentID, instrument);
    fixed_text::SetText(order.ExchangeID, exchange);
    order.Direction = direction;
    order.CombOffsetFlag[0] = offset;
    order.CombHedgeFlag[0] = '1';
    order.OrderPriceType = '2';
    order.LimitPrice = price;
    order.VolumeTotalOriginal = volume;
    order.TimeCondition = '3';
    order.VolumeCondition = '1';
    order.ContingentCondition = '1';
    order.RequestID = Order_iGetRequestID(true);
    Order_GetOrderLocalID(kCounterCtp, order.OrderLocalID, sizeof order.OrderLocalID);
    Order_AddToOrderList(order);
    return Order_ReqOrderInsert(&order);
  }
};
