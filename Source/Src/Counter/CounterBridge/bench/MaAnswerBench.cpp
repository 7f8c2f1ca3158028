// The option counter sink's answers: an order answer (the insert echo and the built order
// return), a fill push (the client's trade return), a full-length settlement statement and an
// instrument list. The order answer and fill push run after 10^3 and 10^5 earlier orders, detail
// lines off and on, beside the CTP futures sink's order return (OrderReturnBench.cpp) in the same
// program. The counter "allocs" is the heap allocations per answer, which must stay 0 with detail
// lines off. Each run works in a folder of its own, removed at its end with the log written there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "MaBenchSupport.h"
#include "TestSupport/AllocationCount.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/Ma/FieldFormat.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "CounterBridge/Ma/SettlementStatement.h"
#include "TestSupport/BenchFolder.h"
#include "Win32/FixedText.h"

namespace {

using mabench::CountingClient;
using mabench::LinkedSink;
using mabench::JzBenchFolder;
using testing_support::AllocationCount;


// Builds an option order answer whose bsn and order id both carry orderBsn, so each warm-up answer
// is distinct; orderBsn 1001, for example, gives szOrderId "1001". The value initialisation leaves
// every field not set here at zero.
macli::CRspOptOrderField OrderAnswer(int orderBsn) {
  macli::CRspOptOrderField order{};
  order.iOrderBsn = orderBsn;
  jzfmt::FormatField(order.szOrderId, "%d", orderBsn);
  fixed_text::SetText(order.szOrderPrice, "0.2500");
  order.llOrderQty = 3;
  fixed_text::SetText(order.szStkbd, "10");
  fixed_text::SetText(order.szTrdacct, "A000000001");
  fixed_text::SetText(order.szOptCode, "510050C2403M02750");
  order.iStkBiz = 400;
  order.iStkBizAction = 100;
  return order;
}

// Sends `earlier` distinct order answers without timing, then times repeated answers of one
// further order. Each timed answer must reach the client as one echo and one return.
void BM_MaOrderAnswer(benchmark::State& state) {
  const int earlier = static_cast<int>(state.range(0));
  const bool detail = state.range(1) != 0;
  JzBenchFolder folder(detail);
  CountingClient client;
  // The module keeps the adapter, so only the sink reference is held here.
  CJZ_TradeSpi& sink = LinkedSink<CJZ_TradeApi>(client);
  macli::CFirstSetField first{};
  // Untimed warm-up answers, numbered 1 to earlier.
  for (int n = 1; n <= earlier; ++n) {
    macli::CRspOptOrderField order = OrderAnswer(n);
    sink.OnRspOrder(&first, &order, n, 1, 1);
  }
  // The timed order follows the warm-up numbering, so 1000 earlier orders give 1001.
  macli::CRspOptOrderField order = OrderAnswer(earlier + 1);
  // Zeroed so the check below compares only the timed answers with the iteration count.
  client.answers = client.returns = 0;
  // Allocations are counted over the whole timed loop and divided per answer. With detail off,
  // even one allocation anywhere in the loop fails the run.
  const long long before = AllocationCount();
  for (auto _ : state) sink.OnRspOrder(&first, &order, 7, 1, 1);
  const double perAnswer = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perAnswer;
  if (client.answers != state.iterations() || client.returns != state.iterations()) {
    state.SkipWithError("the order answer did not reach the client as echo and return");
  } else if (!detail && perAnswer != 0) {
    state.SkipWithError("the order answer allocated on the heap");
  }
}

// Has the same shape as the order answer: distinct fills are sent untimed, then one fill is pushed
// repeatedly. Each push must reach the client as one trade.
void BM_MaFillPush(benchmark::State& state) {
  const int earlier = static_cast<int>(state.range(0));
  const bool detail = state.range(1) != 0;
  JzBenchFolder folder(detail);
  CountingClient client;
  CJZ_TradeSpi& sink = LinkedSink<CJZ_TradeApi>(client);
  macli::CRtnOptOrderFillField fill{};
  fill.iMatchedDate = 20260105;
  fixed_text::SetText(fill.szMatchedTime, "09:30:00");
  fill.chStkex = '1';
  fixed_text::SetText(fill.szStkCode, "510050C2403M02750");
  fixed_text::SetText(fill.szTrdacct, "A000000001");
  fixed_text::SetText(fill.szMatchedPrice, "0.2500");
  fill.llMatchedQty = 3;
  fill.iStkBiz = 400;
  fill.iStkBizAction = 100;
  // Each warm-up fill gets its own bsn and matched serial number. The timed loop then repeats the
  // last of them, so 1000 earlier fills leave bsn 1000 and serial "1000".
  for (int n = 1; n <= earlier; ++n) {
    fill.iOrderBsn = n;
    jzfmt::FormatField(fill.szMatchedSn, "%d", n);
    sink.OnRtnOrderFill(&fill);
  }
  // Only trades from the timed loop are counted.
  client.trades = 0;
  const long long before = AllocationCount();
  for (auto _ : state) sink.OnRtnOrderFill(&fill);
  const double perPush = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perPush;
  if (client.trades != state.iterations()) {
    state.SkipWithError("the fill did not reach the client");
  } else if (!detail && perPush != 0) {
    state.SkipWithError("the fill push allocated on the heap");
  }
}

// Each benchmark runs four times: 1,000 and 100,000 earlier orders, each with detail off and on.
BENCHMARK(BM_MaOrderAnswer)->ArgNames({"orders", "detail"})->ArgsProduct({{1000, 100000}, {0, 1}});
BENCHMARK(BM_MaFillPush)->ArgNames({"orders", "detail"})->ArgsProduct({{1000, 100000}, {0, 1}});

// A statement whose text reaches the 2,500-character cut, detail lines off.
void BM_MaSettlementStatement(benchmark::State& state) {
  JzBenchFolder folder(false);
  CountingClient client;
  CJZ_TradeSpi& sink = LinkedSink<CJZ_TradeApi>(client);
  // The fields are filled to stretch the statement text: very large numbers, a fee text of
  // repeated wide characters and an over-long previous balance.
  macli::CRspOptSettListField record{};
  record.iTrdDate = 20260105;
  fixed_text::SetText(record.szFundBln, "1e300");
  fixed_text::SetText(record.szFundAvl, "1e70");
  std::string fee;
  while (fee.size() + 2 < sizeof record.szExchFee) fee += "中";
  fixed_text::SetText(record.szExchFee, fee);
  // The name takes the first 60 bytes of the same text.
  fixed_text::SetText(record.szCustName, fee.substr(0, 60));
  fixed_text::SetText(record.szFundPrebln, "123456789012345678901");
  // Built once, outside timing, only to confirm that the text reaches the cut. A length below
  // kSettlementTextMax - 1 skips the run.
  char text[kSettlementTextMax + 1];
  if (BuildSettlementText(record, text) + 1 < kSettlementTextMax) state.SkipWithError("the statement is too short");
  macli::CFirstSetField first{};
  const long long before = AllocationCount();
  // Detail lines are off for the whole run, so any allocation at all fails it.
  for (auto _ : state) sink.OnRspQrySettList(&first, &record, 9, 1, 1);
  const double perStatement = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs"] = perStatement;
  if (client.statements != state.iterations()) {
    state.SkipWithError("the statement did not reach the client");
  } else if (perStatement != 0) {
    state.SkipWithError("the statement allocated on the heap");
  }
}
BENCHMARK(BM_MaSettlementStatement);

// One instrument list of many records: the time per record stays flat with the list's length.
void BM_MaInstrumentList(benchmark::State& state) {
  // Each record gets a distinct option code, 10000000 + i; every other field is the same in all
  // records.
  const auto records = static_cast<std::size_t>(state.range(0));
  JzBenchFolder folder(false);
  CountingClient client;
  CJZ_TradeSpi& sink = LinkedSink<CJZ_TradeApi>(client);
  std::vector<macli::CRspOptBaseInfoField> list(records);
  for (std::size_t i = 0; i < records; ++i) {
    jzfmt::FormatField(list[i].szOptCode, "%d", static_cast<int>(10000000 + i));
    fixed_text::SetText(list[i].szOptName, "50ETF购3月2750");
    fixed_text::SetText(list[i].szExepcisePrice, "2.75");
    list[i].iOptExtra3 = 20260325;
  }
  macli::CFirstSetField first{};
  // The whole list goes in one call, and the client must count one instrument per record per
  // iteration.
  for (auto _ : state) sink.OnRspQryBaseInfo(&first, list, 5);
  state.SetItemsProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(records));
  // The inverted rate reports the time per record instead of records per second.
  state.counters["ns_per_record"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(records),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (client.instruments != state.iterations() * static_cast<long long>(records)) {
    state.SkipWithError("not every instrument reached the client");
  }
}
// Runs with 100 and 10,000 records, so the time per record can be compared across list lengths.
BENCHMARK(BM_MaInstrumentList)->Arg(100)->Arg(10000);

}  // namespace
