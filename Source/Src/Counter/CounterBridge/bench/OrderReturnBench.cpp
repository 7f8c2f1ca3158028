// The order-return path of the CTP futures sink: a vendor order return of a known, working order
// becomes the synthesised insert answer and the client's order return. Measured with 10^3 to
// 10^5 orders in the session's key maps, detail lines off and on, and two ways of choosing the
// order: the same one every time (its keys stay in the cache) or one drawn from the whole map by
// a fixed pseudo-random sequence (what a large map costs). The counter "allocs" is the heap
// allocations per return, which must stay 0 with detail lines off. Each run works in a folder of
// its own, removed at its end with the log written there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "TestSupport/AllocationCount.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ctp/MyDFITCSpi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "CountingClient.h"
#include "CtpBenchFolder.h"

namespace {

using counterbench::CountingClient;
using testing_support::AllocationCount;

struct OrderRefText {
  char text[13];
};

// The OrderRefs the returns carry: the middle order every time, or a fixed pseudo-random draw
// over all of them.
std::vector<OrderRefText> OrderRefs(int orders, bool drawn) {
  std::vector<OrderRefText> refs(drawn ? 4096 : 1);
  std::mt19937 random(7);
  for (OrderRefText& ref : refs) {
    const int n = drawn ? static_cast<int>(random() % static_cast<unsigned>(orders)) + 1 : orders / 2 + 1;
    std::snprintf(ref.text, sizeof ref.text, "%d", n);
  }
  return refs;
}

void BM_OrderReturn(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  const bool detail = state.range(1) != 0;
  const bool drawn = state.range(2) != 0;
  counterbench::CtpBenchFolder folder(detail ? "ENABLE_LOG=1\r\n" : "ENABLE_LOG=0\r\n");

  char account[13];  // as wide as an InvestorID
  std::snprintf(account, sizeof account, "b%d-%d%d", orders, detail ? 1 : 0, drawn ? 1 : 0);
  TraderApiPtr owner(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1));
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
  std::snprintf(order.OrderSysID, sizeof order.OrderSysID, "%12d", 100);
  order.FrontID = 1;
  order.SessionID = 42;
  order.OrderStatus = '3';
  order.NotifySequence = 1;
  order.RequestID = 7;

  const std::vector<OrderRefText> refs = OrderRefs(orders, drawn);
  const std::size_t mask = refs.size() - 1;  // a power of two
  std::size_t next = 0;
  const long long before = AllocationCount();
  for (auto _ : state) {
    std::memcpy(order.OrderRef, refs[next++ & mask].text, sizeof order.OrderRef);
    sink.OnRtnOrder(&order);
  }
  const double perReturn = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perReturn;
  if (client.answers != client.returns || client.returns != state.iterations()) {
    state.SkipWithError("the known order did not reach the client as answer and return");
  } else if (!detail && perReturn != 0) {
    state.SkipWithError("the order-return path allocated on the heap");
  }
}

BENCHMARK(BM_OrderReturn)
    ->ArgNames({"orders", "detail", "drawn"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}, {0, 1}});

}  // namespace
