#pragma once
// TradeCore with its trader objects made by CounterBridge's factory, as the host makes them, and a
// freshly started simulated counter of one vendor stand-in to log in to.
#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/TradeCore.h"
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
    tradecore::Reset();  // ends the adapter before the stand-in forgets its counter
    kControl().Reset();
    TradeCoreTest::TearDown();
  }
  // The counter with the stand-in's default settings; a fixture wanting others starts its own.
  virtual std::shared_ptr<Sim> StartCounter() { return kControl().StartSimCounter(); }

  std::shared_ptr<Sim> sim;
};

// A buy of `quantity` of the ma option `option` at `price` (the price as the panel writes it), as
// the order panel builds it for the ma option counter, under TradeCore's next local id.
inline CThostFtdcInputOrderFieldEx MaOptionBuy(const char* option, const char* price, long long quantity) {
  char localId[19] = {};
  Order_GetOrderLocalID(kCounterJz, localId, sizeof localId);
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, option);
  fixed_text::SetText(order.OrderLocalID, localId);
  fixed_text::SetText(order.szOptNum, option);
  fixed_text::SetText(order.szStkbd, "15");
  fixed_text::SetText(order.szOrderPrice, price);
  order.llOrderQty = quantity;
  order.iStkBiz = 400;
  order.iStkBizAction = 100;
  order.iOrderBsn = number_text::LeadingInteger<int>(localId);
  return order;
}

// A buy of `quantity` shares of `stock` (an SSE one) at `price` (the price as the stock sender
// writes it), as the order panel builds it for the ma stock counter, under TradeCore's next local id.
inline CThostFtdcInputOrderFieldEx MaStockBuy(const char* stock, const char* price, long long quantity) {
  char localId[19] = {};
  Order_GetOrderLocalID(kCounterJzStk, localId, sizeof localId);
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, stock);
  fixed_text::SetText(order.ExchangeID, "SSE");
  fixed_text::SetText(order.OrderLocalID, localId);
  order.Direction = '0';
  order.CombOffsetFlag[0] = '0';
  order.CombHedgeFlag[0] = '1';
  order.OrderPriceType = '2';
  order.LimitPrice = number_text::LeadingReal(price);
  order.VolumeTotalOriginal = static_cast<int>(quantity);
  fixed_text::SetText(order.szStkbd, "10");
  fixed_text::SetText(order.szOrderPrice, price);
  order.llOrderQty = quantity;
  order.iStkBiz = 100;
  order.iStkBizAction = 100;
  order.iOrderBsn = number_text::LeadingInteger<int>(localId);
  return order;
}
