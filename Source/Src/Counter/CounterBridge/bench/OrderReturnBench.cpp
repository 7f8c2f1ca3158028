// The order-return path of the CTP futures sink: a vendor order return of a known, working order
// becomes the synthesised insert answer and the client's order return. Measured with 10^3 to
// 10^5 orders in the session's key maps, detail lines off and on; the counter "allocs" is the
// heap allocations per return, which must stay 0 with detail lines off.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ctp/ConfigCtp.h"
#include "CounterBridge/Ctp/MyDFITCSpi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counts every allocation of this program (the other benchmarks pay one relaxed increment).
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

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
  long long answers = 0;
  long long returns = 0;
};

struct AdapterRelease {
  void operator()(CThostFtdcTraderApiEx* adapter) const { adapter->Release(); }
};

// A working directory of its own, with the detail switch as asked and the log open.
void Configure(bool detail) {
  const auto dir = std::filesystem::temp_directory_path() / "OrderReturnBench";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("config_ctp.ini") << "[FdtcSettings]\r\nENABLE_LOG=" << (detail ? 1 : 0) << "\r\n";
  g_ctpSettings.ReadSwitches();
  g_ctpApiLog.Open("log", "counterbridge_api", true);
}

void BM_OrderReturn(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  const bool detail = state.range(1) != 0;
  Configure(detail);

  char account[24];
  std::snprintf(account, sizeof account, "bench%d%d", orders, detail ? 1 : 0);
  std::unique_ptr<CThostFtdcTraderApiEx, AdapterRelease> owner(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1));
  owner->SetAccount(account);
  CInvestor& session = g_mapInvestor.FindOrAdd(account);
  for (int n = 1; n <= orders; ++n) {
    CTHKey key{};
    key.FrontID = 1;
    key.SessionID = 42;
    std::snprintf(key.OrderRef, sizeof key.OrderRef, "%d", n);
    CTEKey identity{};
    std::snprintf(identity.m_szTEKey, sizeof identity.m_szTEKey, "%016X", 0x9E3779B9u * static_cast<unsigned>(n));
    std::snprintf(identity.ExchangeID, sizeof identity.ExchangeID, "SHFE");
    session.GetIDMap().Add(key, identity);
    ST_OrderID action{};
    std::snprintf(action.m_szTEKey, sizeof action.m_szTEKey, "%016X", 0x7F4A7C15u * static_cast<unsigned>(n));
    std::snprintf(action.ExchangeID, sizeof action.ExchangeID, "SHFE");
    std::snprintf(action.OrderSysID, sizeof action.OrderSysID, "%12d", 900000 + n);
    session.GetOrderActionIDMap().Add(OrderActionKey(action.ExchangeID, action.OrderSysID), action);
  }

  CountingClient client;
  CMyDFITCSpi sink;
  sink.SetOwner(owner.get());
  sink.SetUserSpi(&client);

  CThostFtdcOrderField order{};
  std::snprintf(order.InvestorID, sizeof order.InvestorID, "%s", account);
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "cu1912");
  std::snprintf(order.ExchangeID, sizeof order.ExchangeID, "SHFE");
  std::snprintf(order.OrderRef, sizeof order.OrderRef, "%d", orders / 2 + 1);
  std::snprintf(order.OrderSysID, sizeof order.OrderSysID, "%12d", 100);
  order.FrontID = 1;
  order.SessionID = 42;
  order.OrderStatus = '3';
  order.NotifySequence = 1;
  order.RequestID = 7;

  const long long before = g_allocations.load();
  for (auto _ : state) sink.OnRtnOrder(&order);
  const double perReturn = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perReturn;
  if (client.answers != client.returns || client.returns != state.iterations()) {
    state.SkipWithError("the known order did not reach the client as answer and return");
  } else if (!detail && perReturn != 0) {
    state.SkipWithError("the order-return path allocated on the heap");
  }
  g_ctpApiLog.Close();
}

BENCHMARK(BM_OrderReturn)
    ->ArgNames({"orders", "detail"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

}  // namespace
