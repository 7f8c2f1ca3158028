#pragma once
// What the ma adapters' benchmarks share: a client that counts what reaches it, and a working
// folder of one run with the detail switch as asked.
#include <benchmark/benchmark.h>

#include <fstream>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TestSupport/BenchFolder.h"

namespace mabench {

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

// A working folder of one run with the detail switch as asked; the log opened here when asked
// (otherwise by the adapter's Init).
class JzBenchFolder {
 public:
  explicit JzBenchFolder(bool detail, bool openLog = true) {
    std::ofstream("config_jz.ini") << "[JZSettings]\r\nENABLE_LOG=" << (detail ? 1 : 0) << "\r\n";
    g_jzSettings.ReadSwitches(kJzConfigFile, kJzConfigSection);
    if (openLog) g_jzApiLog.Open("log", "szjz_api", true);
  }
  ~JzBenchFolder() { g_jzApiLog.Close(); }

 private:
  testing_support::BenchFolder folder_;  // made before the log opens, removed after it closes
};

}  // namespace mabench
