// The option counter adapter's requests, from the client's record to the counter's call:
// ReqOrderInsert and ReqQryOrder with detail lines off and on, beside the CTP futures adapter's
// ReqOrderInsert (which also maps the order's keys). The vendor stand-ins keep no journal and
// answer nothing, so what is measured is the adapters' own work. The counter "allocs" is the
// heap allocations per request, which must stay 0 for the option adapter with detail lines off.
// Each run works in a folder of its own, removed at its end with the log written there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "TestSupport/AllocationCount.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ma/MaControl.h"
#include "TestSupport/BenchFolder.h"

namespace {

using testing_support::AllocationCount;

// A working folder with both families' detail switch as asked and their logs open.
class RequestBenchFolder {
 public:
  explicit RequestBenchFolder(bool detail) {
    const char* enable = detail ? "1" : "0";
    std::ofstream("config_jz.ini") << "[JZSettings]\r\nENABLE_LOG=" << enable << "\r\n";
    std::ofstream("config_ctp.ini") << "[FdtcSettings]\r\nENABLE_LOG=" << enable << "\r\n";
    ctp::Control().Reset();
    ctp::Control().SetRecording(false);
    ma::OptControl().Reset();
    ma::OptControl().SetRecording(false);
  }
  ~RequestBenchFolder() {
    g_jzApiLog.Close();
    g_ctpApiLog.Close();
    ctp::Control().Reset();
    ma::OptControl().Reset();
  }

 private:
  testing_support::BenchFolder folder_;  // made before the logs open, removed after they close
};

// The option adapter, started and taken as logged in, with its log open.
CThostFtdcTraderApiEx* StartOptionAdapter() {
  CThostFtdcTraderApiEx* adapter = CThostFtdcTraderApiEx::CreateFtdcTraderApi(2);
  adapter->m_nCounterType = 2;
  adapter->RegisterFront("127.0.0.1:9001");
  adapter->Init("");
  g_jzApiLog.Open("log", "szjz_api", true);
  static_cast<CJZ_TradeApi*>(adapter)->GetSink().Status().SetLoggedIn(adapter, true);
  return adapter;
}

CThostFtdcInputOrderFieldEx OptionOrder() {
  CThostFtdcInputOrderFieldEx order{};
  order.llCustCode = 10001;
  order.llCuacctCode = 20001;
  order.iIntOrg = 1;
  std::snprintf(order.szStkbd, sizeof order.szStkbd, "15");
  std::snprintf(order.szTrdacct, sizeof order.szTrdacct, "A000000001");
  std::snprintf(order.szOptNum, sizeof order.szOptNum, "10000001");
  std::snprintf(order.szOrderPrice, sizeof order.szOrderPrice, "0.5000");
  order.llOrderQty = 10;
  order.iStkBiz = 400;
  order.iStkBizAction = 100;
  std::snprintf(order.szStkpbu, sizeof order.szStkpbu, "12345");
  order.iOrderBsn = 42;
  return order;
}

template <class Send>
void Measure(benchmark::State& state, bool detail, Send send) {
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(send());
  }
  const double perRequest = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perRequest;
  if (!detail && perRequest != 0) state.SkipWithError("the request path allocated on the heap");
}

void BM_MaOrderInsert(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  RequestBenchFolder folder(detail);
  CThostFtdcTraderApiEx* adapter = StartOptionAdapter();
  const CThostFtdcInputOrderFieldEx order = OptionOrder();
  Measure(state, detail, [&] { return adapter->ReqOrderInsert(&order, 7); });
  adapter->Release();
}

void BM_MaQryOrder(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  RequestBenchFolder folder(detail);
  CThostFtdcTraderApiEx* adapter = StartOptionAdapter();
  CThostFtdcQryOrderFieldEx query{};
  query.llCustCode = 10001;
  query.llCuacctCode = 20001;
  std::snprintf(query.szStkbd, sizeof query.szStkbd, "15");
  query.chQueryFlag = 'a';
  query.iQryNum = 100;
  Measure(state, detail, [&] { return adapter->ReqQryOrder(&query, 7); });
  adapter->Release();
}

// The CTP futures adapter logged in to its stand-in by hand.
void BM_CtpOrderInsert(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  RequestBenchFolder folder(detail);
  CThostFtdcTraderApiEx* adapter = CThostFtdcTraderApiEx::CreateFtdcTraderApi(1);
  adapter->m_nCounterType = 1;
  adapter->RegisterFront("127.0.0.1:41205");
  adapter->Init("");
  CThostFtdcRspUserLoginField login{};
  std::snprintf(login.TradingDay, sizeof login.TradingDay, "20191216");
  std::snprintf(login.BrokerID, sizeof login.BrokerID, "9999");
  std::snprintf(login.UserID, sizeof login.UserID, "bench");
  std::snprintf(login.MaxOrderRef, sizeof login.MaxOrderRef, "1");
  ctp::Control().Post(&CThostFtdcTraderSpi::OnRspUserLogin, login, ctp::MakeRspInfo(0, ""), 1, true);
  ctp::Control().WaitUntilDrained();

  CThostFtdcInputOrderFieldEx order{};
  std::snprintf(order.BrokerID, sizeof order.BrokerID, "9999");
  std::snprintf(order.InvestorID, sizeof order.InvestorID, "bench");
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "cu1912");
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.CombOffsetFlag[0] = '0';
  order.CombHedgeFlag[0] = '1';
  order.LimitPrice = 47000;
  order.VolumeTotalOriginal = 1;
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "00000000000000AB");
  const long long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(adapter->ReqOrderInsert(&order, 7));
  }
  state.counters["allocs"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  adapter->Release();
}

// The CTP insert keeps every order's keys, so its runs are held to a fixed count.
BENCHMARK(BM_MaOrderInsert)->ArgNames({"detail"})->Arg(0)->Arg(1);
BENCHMARK(BM_MaQryOrder)->ArgNames({"detail"})->Arg(0)->Arg(1);
BENCHMARK(BM_CtpOrderInsert)->ArgNames({"detail"})->Arg(0)->Arg(1)->Iterations(300000);

}  // namespace
