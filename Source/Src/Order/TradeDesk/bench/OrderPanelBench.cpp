// The order panel under load: a quote push in follow mode costs the same whatever the lists
// hold, a push for a symbol not shown little more than caching it; an exchange change grows in
// proportion to the instruments it lists, an instrument change not with the strike table.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeDesk/tests/OrderEntry/PanelUi.h"
#include "ShownOrderView.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/NullTraderApi.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"

namespace {

// Heap allocations of the whole program, counted to report them per push.
std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

CThostFtdcInstrumentFieldEx Record(const std::string& id, const char* exchange, char productClass) {
  CThostFtdcInstrumentFieldEx record{};
  fixed_text::SetText(record.InstrumentID, id);
  fixed_text::SetText(record.ExchangeID, exchange);
  record.ProductClass = productClass;
  record.VolumeMultiple = 10;
  return record;
}

// "f<n>", a future; "u<underlying>05<letter><strike>", a CZCE option. Appended, not added to a
// literal: gcc 12 warns falsely about the literal's insert.
std::string FuturesId(int n) {
  std::string id("f");
  id += std::to_string(n);
  return id;
}

std::string OptionId(int underlying, char letter, int strike) {
  std::string id("u");
  id += std::to_string(underlying);
  id += "05";
  id += letter;
  id += std::to_string(strike);
  return id;
}

// The order view of a futures counter over TradeCore's tables, its panel in one row or in option
// mode on an exchange.
class ShownPanel {
 public:
  ShownPanel(const std::vector<tradecore::InstrumentEntry>& table,
             const std::vector<CThostFtdcInstrumentFieldEx>& records) {
    tradedesk_bench::StartTradeCore(folder_);
    tradecore::SetInstrumentTable(table);
    // The first exchange of the list (CFFEX) is never empty: an empty one stops at a message box.
    std::vector<CThostFtdcInstrumentFieldEx> all = records;
    all.push_back(Record("IF0", "CFFEX", '0'));
    tradecore::SetInstrumentRecords(all);
    trader_.m_nCounterType = kCounterCtp;
    tradecore::AttachTrader(&trader_);
    frame_.emplace();
    frame_->view().SendMessage(WM_SENDGUITAIEXCHANGE);
    afx::PumpUntilIdle();
  }
  ~ShownPanel() {
    frame_.reset();
    tradecore::Reset();
  }
  ShownPanel(const ShownPanel&) = delete;
  ShownPanel& operator=(const ShownPanel&) = delete;

  COrderDlg& panel() { return *frame_->view().GetOrderDlg(); }

  void SetOptionMode(bool on) {
    Ui(panel()).optionBox().SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    Command(IDC_CHK_OPTION, BN_CLICKED, Ui(panel()).optionBox());
  }
  void Choose(CComboBox& combo, UINT id, int index) {
    combo.SetCurSel(index);
    Command(id, CBN_SELCHANGE, combo);
  }
  void Command(UINT id, UINT code, CWnd& control) {
    panel().SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
  }
  void FollowQuotes() {
    NMHDR header{panel().GetPriceTypeButton()->GetSafeHwnd(), IDC_BTN_PRICETYPE, NM_VQDBUTTON_CLICK};
    panel().SendMessage(WM_NOTIFY, IDC_BTN_PRICETYPE, reinterpret_cast<LPARAM>(&header));
  }

 private:
  testing_support::BenchFolder folder_;
  NullTraderApi trader_;
  std::optional<tradedesk_bench::ShownFrame> frame_;
};

// `count` futures of SHFE, "f0" the one shown.
void FuturesTables(int count, std::vector<tradecore::InstrumentEntry>& table,
                   std::vector<CThostFtdcInstrumentFieldEx>& records) {
  for (int i = 0; i < count; ++i) {
    const std::string id = FuturesId(i);
    table.push_back({id.c_str(), id.c_str(), "SHFE", 1, 0.2});
    records.push_back(Record(id, "SHFE", '0'));
  }
}

CMemoryInfo Quote(const char* symbol, double price) {
  CMemoryInfo quote;
  quote.m_cMarket = 9;
  quote.m_strSymbol = symbol;
  for (WORD item : {125, 101, 102, 113, 114, 132, 133, 129}) quote.m_vecData.Add(K9Format(item, price));
  return quote;
}

void ReportPushes(benchmark::State& state, long long allocations) {
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_push"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
}

// A push of the shown instrument in follow mode: price text, presets, EN_CHANGE and the
// closeable volume.
void BM_PushOfTheShownInstrument(benchmark::State& state) {
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  FuturesTables(static_cast<int>(state.range(0)), table, records);
  ShownPanel shown(table, records);
  shown.SetOptionMode(false);
  shown.Choose(Ui(shown.panel()).exchange(), IDC_CMB_EXCHANGE, 3);
  shown.Choose(Ui(shown.panel()).offset(), IDC_CMB_OFFSET, 1);
  shown.Choose(Ui(shown.panel()).instrument(), IDC_CMB_INSTRUMENT, 0);
  afx::PumpUntilIdle();
  shown.FollowQuotes();
  CMemoryInfo quotes[2] = {Quote("f0", 3500.0), Quote("f0", 3500.2)};
  int flip = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) shown.panel().RecvNewMemory(quotes[flip ^= 1]);
  ReportPushes(state, g_allocations.load() - before);
}
BENCHMARK(BM_PushOfTheShownInstrument)->Arg(100)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A push of a symbol the panel does not show: cached only; beside it the cache alone.
void BM_PushOfAnotherSymbol(benchmark::State& state) {
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  FuturesTables(100, table, records);
  ShownPanel shown(table, records);
  shown.FollowQuotes();
  const CMemoryInfo quote = Quote("f1", 3500.0);
  const long long before = g_allocations.load();
  for (auto _ : state) shown.panel().RecvNewMemory(quote);
  ReportPushes(state, g_allocations.load() - before);
}
BENCHMARK(BM_PushOfAnotherSymbol)->Unit(benchmark::kMicrosecond);

void BM_CacheAlone(benchmark::State& state) {
  tradecore::Reset();
  const CMemoryInfo quote = Quote("f1", 3500.0);
  const CString symbol = "f1";
  const long long before = g_allocations.load();
  for (auto _ : state) Order_AddToMemoryInfoMap(symbol, quote);
  ReportPushes(state, g_allocations.load() - before);
  tradecore::Reset();
}
BENCHMARK(BM_CacheAlone)->Unit(benchmark::kMicrosecond);

// An exchange change listing `count` futures (option mode 0) or `count` CZCE options of 50
// strikes each, calls and puts (option mode 1).
void BM_ExchangeChange(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool optionMode = state.range(1) != 0;
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  if (optionMode) {
    for (int i = 0; i < count; ++i) {
      records.push_back(Record(OptionId(i / 100, i % 2 == 0 ? 'C' : 'P', 1000 + 10 * ((i / 2) % 50)), "CZCE", '1'));
    }
  } else {
    for (int i = 0; i < count; ++i) records.push_back(Record(FuturesId(i), "CZCE", '0'));
  }
  ShownPanel shown(table, records);
  shown.SetOptionMode(optionMode);
  afx::PumpUntilIdle();
  for (auto _ : state) {
    shown.Choose(Ui(shown.panel()).exchange(), IDC_CMB_EXCHANGE, 2);
    state.PauseTiming();
    afx::PumpUntilIdle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ExchangeChange)
    ->Args({5000, 0})
    ->Args({50000, 0})
    ->Args({5000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

// An instrument change with `count` strike entries in the panel's table, 10 of them the chosen
// underlying's.
void BM_InstrumentChange(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (int i = 0; i < count; ++i) {
    records.push_back(Record(OptionId(i / 10, 'C', 1000 + 10 * (i % 10)), "CZCE", '1'));
  }
  ShownPanel shown(table, records);
  shown.SetOptionMode(true);
  shown.Choose(Ui(shown.panel()).exchange(), IDC_CMB_EXCHANGE, 2);
  afx::PumpUntilIdle();
  if (Ui(shown.panel()).instrument().GetCount() != count / 10) state.SkipWithError("underlyings not listed");
  int flip = 0;
  for (auto _ : state) shown.Choose(Ui(shown.panel()).instrument(), IDC_CMB_INSTRUMENT, flip ^= 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstrumentChange)->Arg(500)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
