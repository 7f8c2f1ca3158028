// The sink's order-return paths with 10^3 to 10^5 orders in the session's maps, detail lines off
// and on: a known working order's exchange reply (the synthesised insert answer, then the
// client's return) and a cancelled order's (its cancel taken out of the action map, the
// synthesised action answer, then the return). The vendor's call goes straight to the sink on
// the benchmark's thread. allocs_per_return counts the heap allocations made during one return;
// the cancel request's own entry in the action map is made outside the timing and the count.
// Runs in a temporary folder of its own (the log goes there) and removes it.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "CounterCommon/OrderFlow.h"
#include "Digits.h"
#include "KsBridge/Common/ModuleObjects.h"
#include "KsBridge/Kingstar/MyDFITCSpi.h"
#include "TestSupport/AllocationCount.h"
#include "TestSupport/BenchFolder.h"
#include "Win32/FixedText.h"

namespace {

using fixed_text::SetText;
using ksbench::Digits;
using testing_support::AllocationCount;

constexpr int kFront = 1;

class CountingClient : public CThostFtdcTraderSpiEx {
 public:
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx*, const CThostFtdcRspInfoFieldEx*, int, bool) override {
    ++heard;
  }
  void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx*, const CThostFtdcRspInfoFieldEx*, int,
                        bool) override {
    ++heard;
  }
  void OnRtnOrder(const CThostFtdcOrderFieldEx*) override { ++heard; }
  long long heard = 0;
};

// The module's session holding `orders` working orders (one session id per map size, so the keys
// of the same size are reused) and as many cancels of other orders waiting in the action map;
// detail lines on or off. The waiting cancels leave with it.
class Session {
 public:
  Session(int orders, bool detail) : orders_(orders), sessionId_(orders) {
    g_ksSettings.enableLog.store(detail ? 1 : 0);
    if (detail) g_ksApiLog.Open("log", "counterbridge_api", true);
    for (int i = 0; i < orders; ++i) {
      CTEKey identity{};
      SetText(identity.m_szTEKey, Digits(1000000000000000LL + i).View());
      SetText(identity.ExchangeID, "SHFE");
      char ref[13] = {};
      SetText(ref, Digits(i).View());
      g_ksInvestor.GetIDMap().Add(orderflow::OrderKey(kFront, sessionId_, ref), identity);
      g_ksInvestor.GetOrderActionIDMap().Add(WaitingKey(i), ST_OrderID{});
    }
    SetText(order_.BrokerID, "9999");
    SetText(order_.InvestorID, "u1");
    SetText(order_.InstrumentID, "cu1912");
    SetText(order_.ExchangeID, "SHFE");
    order_.FrontID = kFront;
    order_.SessionID = sessionId_;
    order_.NotifySequence = 2;
    order_.RequestID = 7;
    order_.LimitPrice = 48000;
    order_.VolumeTotalOriginal = 1;
  }
  ~Session() {
    ST_OrderID taken{};
    for (int i = 0; i < orders_; ++i) g_ksInvestor.GetOrderActionIDMap().Find(WaitingKey(i), taken);
    g_ksApiLog.Close();
    g_ksSettings.enableLog.store(0);
  }

  // The vendor's return of order n with `status`.
  KingstarAPI::CThostFtdcOrderField& Return(long long n, char status) {
    SetText(order_.OrderRef, Digits(n % orders_).View());
    SetText(order_.OrderSysID, Digits(n).View());
    order_.OrderStatus = status;
    return order_;
  }
  // The cancel request of order n, as the order action leaves it in the action map.
  void ExpectCancel(long long n) {
    ST_OrderID action{};
    SetText(action.m_szTEKey, Digits(1000000000000000LL + n % orders_).View());
    g_ksInvestor.GetOrderActionIDMap().Add(counter::OrderActionKey(order_.ExchangeID, Return(n, '5').OrderSysID),
                                           action);
  }

 private:
  static std::string WaitingKey(int i) { return "CZCEW" + std::to_string(i); }

  int orders_;
  int sessionId_;
  KingstarAPI::CThostFtdcOrderField order_{};
};

void ReturnOfWorkingOrder(benchmark::State& state) {
  testing_support::BenchFolder folder;
  Session session(static_cast<int>(state.range(0)), state.range(1) != 0);
  CountingClient client;
  CMyDFITCSpi sink;
  sink.SetUserSpi(&client);
  long long n = 0;
  long long allocations = 0;
  for (auto _ : state) {
    KingstarAPI::CThostFtdcOrderField& order = session.Return(n++, '3');
    const long long before = AllocationCount();
    sink.OnRtnOrder(&order);
    allocations += AllocationCount() - before;
  }
  if (client.heard != 2 * static_cast<long long>(state.iterations())) state.SkipWithError("a return went unheard");
  state.counters["allocs_per_return"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(ReturnOfWorkingOrder)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->ArgNames({"orders", "detail"});

// Each iteration answers a batch of cancels, entered in the action map while the timing pauses;
// time_per_return is the iteration's time over the batch.
void ReturnOfCancelledOrder(benchmark::State& state) {
  constexpr int kBatch = 256;
  testing_support::BenchFolder folder;
  Session session(static_cast<int>(state.range(0)), state.range(1) != 0);
  CountingClient client;
  CMyDFITCSpi sink;
  sink.SetUserSpi(&client);
  long long n = 0;
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i) session.ExpectCancel(n + i);
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i) {
      KingstarAPI::CThostFtdcOrderField& order = session.Return(n++, '5');
      const long long before = AllocationCount();
      sink.OnRtnOrder(&order);
      allocations += AllocationCount() - before;
    }
  }
  const double returns = static_cast<double>(state.iterations()) * kBatch;
  if (client.heard != 2 * static_cast<long long>(returns)) state.SkipWithError("a cancel went unheard");
  state.counters["allocs_per_return"] = benchmark::Counter(static_cast<double>(allocations) / returns);
  state.counters["time_per_return"] =
      benchmark::Counter(returns, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReturnOfCancelledOrder)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->ArgNames({"orders", "detail"});

}  // namespace
