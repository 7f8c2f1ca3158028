// The stock counter adapter beside the option counter adapter (MaRequestBench.cpp,
// MaAnswerBench.cpp, same program): ReqOrderInsert, the order answer (insert echo and built order
// return) and the fill push, detail lines off and on; and instrument rows through the
// instrument answer, one callback per row, whose time per row stays flat with the list's length.
// The counter "allocs" is the heap allocations per call, which must stay 0 with detail lines off.
// Each run works in a folder of its own, removed at its end with the log written there.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "MaBenchSupport.h"
#include "TestSupport/AllocationCount.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "TestSupport/BenchFolder.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"

namespace {

using mabench::CountingClient;
using mabench::LinkedSink;
using testing_support::AllocationCount;

// A working folder of one run: the detail switch as asked, the stock stand-in keeping no journal
// and answering nothing.
class StkBenchFolder {
 public:
  explicit StkBenchFolder(bool detail) : folder_(detail, false) {
    ma::StkControl().Reset();
    ma::StkControl().SetRecording(false);
  }
  ~StkBenchFolder() { ma::StkControl().Reset(); }

 private:
  mabench::JzBenchFolder folder_;
};

void CountAllocations(benchmark::State& state, long long before, bool detail, const char* what) {
  const double perCall = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perCall;
  if (!detail && perCall != 0) state.SkipWithError(what);
}

void BM_MaStkOrderInsert(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  StkBenchFolder folder(detail);
  CThostFtdcTraderApiEx* adapter = CThostFtdcTraderApiEx::CreateFtdcTraderApi(3);
  adapter->m_nCounterType = 3;
  adapter->RegisterFront("127.0.0.1:9001");
  adapter->Init("");
  g_jzApiLog.Open("log", "szjz_api", true);
  static_cast<CJZ_STK_TradeApi*>(adapter)->GetSink().Status().SetLoggedIn(adapter, true);
  CThostFtdcInputOrderFieldEx order{};
  order.llCustCode = 10001;
  order.llCuacctCode = 20001;
  fixed_text::SetText(order.szStkbd, "10");
  fixed_text::SetText(order.szTrdacct, "A000000001");
  fixed_text::SetText(order.InstrumentID, "600000");
  fixed_text::SetText(order.szOrderPrice, "10.50");
  order.llOrderQty = 200;
  order.iStkBiz = 100;
  order.iStkBizAction = 100;
  fixed_text::SetText(order.szStkpbu, "12345");
  order.iOrderBsn = 42;
  const long long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(adapter->ReqOrderInsert(&order, 7));
  CountAllocations(state, before, detail, "the stock order request allocated on the heap");
  adapter->Release();
}

void BM_MaStkOrderAnswer(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  StkBenchFolder folder(detail);
  g_jzApiLog.Open("log", "szjz_api", true);
  CountingClient client;
  CJZ_STK_TradeSpi& sink = LinkedSink<CJZ_STK_TradeApi>(client);
  macli::CRspStkOrderField order{};
  order.iOrderBsn = 42;
  fixed_text::SetText(order.szOrderId, "1001");
  fixed_text::SetText(order.szOrderPrice, "10.50");
  order.llOrderQty = 200;
  fixed_text::SetText(order.szStkbd, "10");
  fixed_text::SetText(order.szTrdacct, "A000000001");
  fixed_text::SetText(order.szOptCode, "600000");
  order.iStkBiz = 100;
  order.iStkBizAction = 100;
  macli::CFirstSetField first{};
  const long long before = AllocationCount();
  for (auto _ : state) sink.OnRspOrder(&first, &order, 7, 1, 1);
  CountAllocations(state, before, detail, "the stock order answer allocated on the heap");
  if (client.answers != state.iterations() || client.returns != state.iterations()) {
    state.SkipWithError("the order answer did not reach the client as echo and return");
  }
}

void BM_MaStkFillPush(benchmark::State& state) {
  const bool detail = state.range(0) != 0;
  StkBenchFolder folder(detail);
  g_jzApiLog.Open("log", "szjz_api", true);
  CountingClient client;
  CJZ_STK_TradeSpi& sink = LinkedSink<CJZ_STK_TradeApi>(client);
  macli::CRtnStkOrderFillField fill{};
  fill.iMatchedDate = 20260105;
  fixed_text::SetText(fill.szMatchedTime, "09:30:00");
  fill.chStkex = '1';
  fixed_text::SetText(fill.szStkCode, "600000");
  fixed_text::SetText(fill.szMatchedSn, "77");
  fixed_text::SetText(fill.szTrdacct, "A000000001");
  fixed_text::SetText(fill.szMatchedPrice, "10.50");
  fill.llMatchedQty = 200;
  fill.iOrderBsn = 42;
  fill.iStkBiz = 100;
  fill.iStkBizAction = 100;
  const long long before = AllocationCount();
  for (auto _ : state) sink.OnRtnOrderFill(&fill);
  CountAllocations(state, before, detail, "the stock fill push allocated on the heap");
  if (client.trades != state.iterations()) state.SkipWithError("the fill did not reach the client");
}

BENCHMARK(BM_MaStkOrderInsert)->ArgNames({"detail"})->Arg(0)->Arg(1);
BENCHMARK(BM_MaStkOrderAnswer)->ArgNames({"detail"})->Arg(0)->Arg(1);
BENCHMARK(BM_MaStkFillPush)->ArgNames({"detail"})->Arg(0)->Arg(1);

// An instrument list of n rows, one callback per row.
void BM_MaStkInstrumentRows(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  StkBenchFolder folder(false);
  CountingClient client;
  CJZ_STK_TradeSpi& sink = LinkedSink<CJZ_STK_TradeApi>(client);
  std::vector<macli::CRspStkQryInfoExField> list(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    macli::CRspStkQryInfoExField& row = list[static_cast<std::size_t>(i)];
    fixed_text::SetText(row.szStkbd, i % 2 ? "10" : "00");
    jzfmt::FormatField(row.szStkCode, "%06d", 600000 + i);
    fixed_text::SetText(row.szStkName, "PFYH");
    row.iStkDeadline = 20991231;
    row.llStkUplmtQty = 1000000;
    row.llStkLwlmtQty = 100;
  }
  macli::CFirstSetField first{};
  for (auto _ : state) {
    for (int i = 0; i < rows; ++i) {
      sink.OnRspQryStkInfoEx(&first, &list[static_cast<std::size_t>(i)], 5, rows, i + 1);
    }
  }
  state.counters["ns_per_row"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rows, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
  if (client.instruments != static_cast<long long>(state.iterations()) * rows) {
    state.SkipWithError("not every row reached the client");
  }
}
BENCHMARK(BM_MaStkInstrumentRows)->ArgNames({"rows"})->Arg(100)->Arg(10000);

}  // namespace
