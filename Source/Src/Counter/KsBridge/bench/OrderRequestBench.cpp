// The order requests with 10^3 to 10^5 orders in the session's maps, detail lines off and on, and
// the action map's find-and-remove from one and four threads. Runs in a temporary folder of its
// own (the log goes there) and removes it. The counter allocs_per_op counts every heap
// allocation made during a request, the stand-in's copy of the record included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Digits.h"
#include "KsBridge/Common/ModuleObjects.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsControl.h"
#include "Win32/FixedText.h"
#include "TestSupport/AllocationCount.h"
#include "TestSupport/BenchFolder.h"

namespace {

using fixed_text::SetText;
using ksbench::Digits;
// A working folder of the benchmark's own, removed at the end.
using testing_support::BenchFolder;

// A started, logged-in adapter holding `orders` orders; detail lines on or off.
class Adapter {
 public:
  Adapter(int orders, bool detail) {
    {
      std::ofstream ini("config_ctp.ini");
      ini << "[FdtcSettings]\nENABLE_LOG=" << (detail ? 1 : 0) << "\n";
    }
    kingstar::Control().Reset();
    kingstar::Control().SetRecording(false);
    api_.reset(CThostFtdcTraderApiEx::CreateFtdcTraderApi("", false));
    api_->Init();
    KingstarAPI::CThostFtdcRspUserLoginField login{};
    SetText(login.MaxOrderRef, "1");
    // The module's session and its maps outlive each adapter, and each login restarts the order
    // references: a new session id per adapter keeps every insert's key new, so each insert
    // counts its map node.
    static int s_sessions = 0;
    login.FrontID = 1;
    login.SessionID = ++s_sessions;
    kingstar::Control().Post(&KingstarAPI::CThostFtdcTraderSpi::OnRspUserLogin, login, nullptr, 1, true);
    kingstar::Control().WaitUntilDrained();
    for (int i = 0; i < orders; ++i) Insert(i);
  }
  ~Adapter() {
    api_.reset();
    g_ksApiLog.Close();
  }

  int Insert(long long n) {
    CThostFtdcInputOrderFieldEx order{};
    SetText(order.BrokerID, "9999");
    SetText(order.InvestorID, "u1");
    SetText(order.InstrumentID, "cu2401");
    SetText(order.ExchangeID, "SHFE");
    SetText(order.OrderLocalID, Digits(1000000000000000LL + n).View());
    order.Direction = '0';
    order.LimitPrice = 70000;
    order.VolumeTotalOriginal = 1;
    return api_->ReqOrderInsert(&order, 1);
  }

  int Cancel(long long n) {
    CThostFtdcInputOrderActionFieldEx action{};
    SetText(action.BrokerID, "9999");
    SetText(action.ExchangeID, "SHFE");
    SetText(action.OrderSysID, Digits(n).View());
    SetText(action.OrderLocalID, Digits(1000000000000000LL + n).View());
    return api_->ReqOrderAction(&action, 2);
  }

 private:
  TraderApiPtr api_;
};

void OrderInsert(benchmark::State& state) {
  BenchFolder folder;
  const int orders = static_cast<int>(state.range(0));
  Adapter adapter(orders, state.range(1) != 0);
  long long n = orders;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = testing_support::AllocationCount();
    benchmark::DoNotOptimize(adapter.Insert(n++));
    allocations += testing_support::AllocationCount() - before;
  }
  state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(OrderInsert)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->ArgNames({"orders", "detail"});

void OrderAction(benchmark::State& state) {
  BenchFolder folder;
  const int orders = static_cast<int>(state.range(0));
  Adapter adapter(orders, state.range(1) != 0);
  long long n = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = testing_support::AllocationCount();
    benchmark::DoNotOptimize(adapter.Cancel(n++ % orders));
    allocations += testing_support::AllocationCount() - before;
  }
  state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(OrderAction)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->ArgNames({"orders", "detail"});

// Each thread adds an action under a key and takes it out again, on one shared map.
COrderActionIDMap g_actions;

void ActionFindTake(benchmark::State& state) {
  const std::string key = "SHFE" + std::to_string(state.thread_index() % 2);
  ST_OrderID action{};
  SetText(action.m_szTEKey, "1234567890ABCDEF");
  ST_OrderID found{};
  for (auto _ : state) {
    g_actions.Add(key, action);
    benchmark::DoNotOptimize(g_actions.Find(key, found));
  }
}
BENCHMARK(ActionFindTake)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
