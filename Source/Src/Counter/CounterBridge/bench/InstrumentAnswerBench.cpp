// 50,000 instrument answers through the stock sink, as a stock or option counter delivers them
// after an instrument query, with ENABLE_Instrument 0 and 1 (the log open, ENABLE_LOG 1). Reports
// the time per answer, the heap bytes the instrument tables hold afterwards, and whether 50,000
// position-detail look-ups (half of them of ids no answer delivered) changed the tables' size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ctp/CstkMyDFITCSpi.h"
#include "CtpBenchFolder.h"

namespace {

constexpr int kInstruments = 50000;

CThostFtdcInstrumentField Instrument(int i) {
  CThostFtdcInstrumentField v{};
  std::snprintf(v.InstrumentID, sizeof v.InstrumentID, "%d", 10000000 + i);
  std::snprintf(v.ExchangeID, sizeof v.ExchangeID, "SSE");
  std::snprintf(v.InstrumentName, sizeof v.InstrumentName, "OPT%d", i);
  std::snprintf(v.ProductID, sizeof v.ProductID, "510050");
  std::snprintf(v.StartDelivDate, sizeof v.StartDelivDate, "20170628");
  v.ProductClass = '2';
  v.StrikePrice = 2.45 + i * 0.05;
  v.OptionsType = i % 2 ? '1' : '2';
  v.VolumeMultiple = 10000;
  return v;
}

void BM_StockInstrumentAnswers(benchmark::State& state) {
  counterbench::CtpBenchFolder folder("ENABLE_LOG=1\r\nENABLE_Instrument=" + std::to_string(state.range(0)) + "\r\n");
  std::vector<CThostFtdcInstrumentField> answers;
  answers.reserve(kInstruments);
  for (int i = 0; i < kInstruments; ++i) answers.push_back(Instrument(i));
  CThostFtdcTraderSpiEx client;  // takes every answer and does nothing

  std::size_t heapBytes = 0;
  std::size_t sizeBefore = 0;
  std::size_t sizeAfter = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto sink = std::make_unique<CstkMyDFITCSpi>();
    sink->SetUserSpi(&client);
    state.ResumeTiming();
    for (int i = 0; i < kInstruments; ++i) {
      sink->OnRspQryInstrument(&answers[i], nullptr, 1, i + 1 == kInstruments);
    }
    state.PauseTiming();
    heapBytes = sink->InstrumentTables().HeapBytes();
    sizeBefore = sink->InstrumentTables().Size();
    CThostFtdcInvestorPositionDetailField detail{};
    for (int i = 0; i < kInstruments; ++i) {
      std::snprintf(detail.InstrumentID, sizeof detail.InstrumentID, "%d", 10000000 + i * 2);
      sink->OnRspQryInvestorPositionDetail(&detail, nullptr, 2, false);
    }
    sizeAfter = sink->InstrumentTables().Size();
    sink.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kInstruments);
  state.counters["ns_per_answer"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kInstruments,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["table_entries"] = static_cast<double>(sizeBefore);
  state.counters["table_heap_bytes"] = static_cast<double>(heapBytes);
  state.counters["entries_added_by_lookups"] = static_cast<double>(sizeAfter - sizeBefore);
}
BENCHMARK(BM_StockInstrumentAnswers)->ArgName("ENABLE_Instrument")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
