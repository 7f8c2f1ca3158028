#pragma once
// A client for the adapters' benchmarks: counts what reaches it and touches each record, so the
// work of building it is not optimised away.
#include <benchmark/benchmark.h>

#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace counterbench {

class CountingClient : public CThostFtdcTraderSpiEx {
 public:
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx*, int,
                        bool) override {
    benchmark::DoNotOptimize(order->OrderLocalID[0]);
    ++answers;
  }
  void OnRtnOrder(const CThostFtdcOrderFieldEx* order) override {
    benchmark::DoNotOptimize(order->OrderLocalID[0]);
    ++returns;
  }
  void OnRtnTrade(const CThostFtdcTradeFieldEx* trade) override {
    benchmark::DoNotOptimize(trade->TradeID[0]);
    ++trades;
  }
  void OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* info, const CThostFtdcRspInfoFieldEx*, int,
                              bool) override {
    benchmark::DoNotOptimize(info->Content[0]);
    ++statements;
  }
  void OnRspQryInstrument(const CThostFtdcInstrumentFieldEx* instrument, const CThostFtdcRspInfoFieldEx*, int,
                          bool) override {
    benchmark::DoNotOptimize(instrument->InstrumentID[0]);
    ++instruments;
  }
  long long answers = 0;
  long long returns = 0;
  long long trades = 0;
  long long statements = 0;
  long long instruments = 0;
};

}  // namespace counterbench
