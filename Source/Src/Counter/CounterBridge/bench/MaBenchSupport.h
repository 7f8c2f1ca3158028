#pragma once
// What the ma adapters' benchmarks share: the counting client, and a working folder of one run
// with the detail switch as asked.
#include <benchmark/benchmark.h>

#include <fstream>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "CountingClient.h"
#include "TestSupport/BenchFolder.h"

namespace mabench {

using counterbench::CountingClient;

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

// The sink of a fresh adapter (the module keeps the adapter), linked to the client.
template <class Adapter>
auto& LinkedSink(CountingClient& client) {
  Adapter* adapter = Adapter::Create();
  adapter->GetSink().Link(adapter, &client);
  return adapter->GetSink();
}

}  // namespace mabench
