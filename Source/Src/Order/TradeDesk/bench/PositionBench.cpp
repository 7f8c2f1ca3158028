// The positions page under load: quote pushes for a held instrument with few and many rows, a
// push for a symbol the page no longer holds beside an observer that does nothing, the rebuild
// of the summary and the detail lists from many positions and opening trades, and the
// position-detail dialog's query and fill.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "TradeDesk/src/Positions/PositionDetailDlg.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "ShownOrderView.h"
#include "TestSupport/AllocationCount.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/FixedText.h"

namespace {

std::string FutureId(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "f%05d", i);
  return id;
}

// TradeCore holding `positions` futures positions (one instrument each) and `details` opening
// trades spread over them, plus a held call option; the page shown over it in `kind`.
class ShownPositions {
 public:
  ShownPositions(int positions, int details, int kind) {
    tradedesk_bench::StartTradeCore(folder_);
    std::vector<tradecore::InstrumentEntry> table;
    std::vector<CThostFtdcInstrumentFieldEx> records;
    auto add = [&](const std::string& id, const std::string& symbol, const char* exchange, char productClass) {
      table.push_back({id.c_str(), symbol.c_str(), exchange, 2, 1.0});
      CThostFtdcInstrumentFieldEx record{};
      fixed_text::SetText(record.InstrumentID, id);
      fixed_text::SetText(record.ExchangeID, exchange);
      fixed_text::SetText(record.ExpireDate, "20991231");
      record.ProductClass = productClass;
      record.VolumeMultiple = 10;
      records.push_back(record);
    };
    for (int i = 0; i < positions; ++i) add(FutureId(i), FutureId(i), "SHFE", '0');
    add("m2001-C-3.0", "m;m2001-C-3.0", "DCE", '1');
    tradecore::SetInstrumentTable(table);
    tradecore::SetInstrumentRecords(records);
    // Set as one list: added one by one, each addition re-reads every position kept so far.
    std::vector<CThostFtdcInvestorPositionFieldEx> held;
    for (int i = 0; i < positions; ++i) {
      CThostFtdcInvestorPositionFieldEx position{};
      fixed_text::SetText(position.InstrumentID, FutureId(i));
      fixed_text::SetText(position.ExchangeID, "SHFE");
      position.PosiDirection = '2';
      position.HedgeFlag = '1';
      position.Position = 2;
      position.YdPosition = 2;
      held.push_back(position);
    }
    CThostFtdcInvestorPositionFieldEx option{};
    fixed_text::SetText(option.InstrumentID, "m2001-C-3.0");
    fixed_text::SetText(option.ExchangeID, "DCE");
    option.PosiDirection = '3';
    option.Position = 3;
    held.push_back(option);
    tradecore::SetPositionList(held);
    for (int i = 0; i < details; ++i) {
      CThostFtdcInvestorPositionDetailFieldEx detail{};
      fixed_text::SetText(detail.TradeID, std::to_string(i));
      fixed_text::SetText(detail.InstrumentID, FutureId(i % positions));
      fixed_text::SetText(detail.ExchangeID, "SHFE");
      fixed_text::SetText(detail.OpenDate, "20191213");
      detail.Direction = '0';
      detail.Volume = 1;
      detail.OpenPrice = 100;
      detail.LastSettlementPrice = 99;
      tradecore::AddPositionDetail(detail);
    }
    auto* frame = new CFrameWnd;  // deletes itself with its window
    frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 400), nullptr, nullptr, 0, nullptr);
    frame_ = frame->GetSafeHwnd();
    CPositionInfoDlg::SetLastListKind(kind);
    page_ = std::make_unique<CPositionInfoDlg>(frame);
    page_->Create(positions_ids::kPageTemplate, frame);
    afx::PumpUntilIdle();
  }
  ~ShownPositions() {
    page_->DestroyWindow();
    page_.reset();
    if (::IsWindow(frame_)) CWnd::FromHandle(frame_)->DestroyWindow();
    afx::PumpUntilIdle();
    tradecore::Reset();
    CSymbolRegistry::Instance().Reset();
  }
  ShownPositions(const ShownPositions&) = delete;
  ShownPositions& operator=(const ShownPositions&) = delete;

  CPositionInfoDlg& page() { return *page_; }

 private:
  testing_support::BenchFolder folder_;
  HWND frame_ = nullptr;
  std::unique_ptr<CPositionInfoDlg> page_;
};

CMemoryInfo Quote(unsigned char market, const char* symbol, double last) {
  CMemoryInfo info;
  info.m_cMarket = market;
  info.m_strSymbol = symbol;
  info.m_vecData.Add(K9Format(125, last));
  info.m_vecData.Add(K9Format(129, last - 1));
  return info;
}

void CountPerPush(benchmark::State& state, long long allocations) {
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_push"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// A quote for a held instrument straight into the page's observer override: in the summary the
// option's tail (moneyness, Greeks) too, in the detail its rows' profit. Args: rows, kind.
void BM_HeldQuotePush(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  ShownPositions shown(rows, kind == PLK_DETAIL ? rows : 0, kind);
  const CMemoryInfo future = Quote(9, FutureId(rows / 2).c_str(), 101);
  const CMemoryInfo option = Quote('m', "m;m2001-C-3.0", 0.4);
  const CMemoryInfo& pushed = kind == PLK_SUMMARY ? option : future;
  const long long before = testing_support::AllocationCount();
  for (auto _ : state) shown.page().RecvNewMemory(pushed);
  CountPerPush(state, testing_support::AllocationCount() - before);
  tradecore::ClearCallJournal();
}
BENCHMARK(BM_HeldQuotePush)
    ->Args({50, PLK_SUMMARY})
    ->Args({5000, PLK_SUMMARY})
    ->Args({50, PLK_DETAIL})
    ->Args({5000, PLK_DETAIL});

// The observer that does nothing with a push: what TradeCore's dispatch costs alone.
class EmptyObserver : public SymbolQuoteDataObserver {
 public:
  void RecvNewMemory(const CMemoryInfo&) override { benchmark::ClobberMemory(); }
};

// A push through TradeCore for a symbol that the observer is registered for: the page, which
// listed it once and holds it no more, beside the observer that does nothing. Arg: 0 empty
// observer, 1 the page (5,000 rows).
void BM_PushForASymbolNotHeld(benchmark::State& state) {
  ShownPositions shown(5000, 0, PLK_SUMMARY);
  EmptyObserver empty;
  const std::vector<CSymbolInfo> symbols{CSymbolInfo(9, "gone01")};
  SymbolQuoteDataObserver* observer = state.range(0) == 0 ? static_cast<SymbolQuoteDataObserver*>(&empty)
                                                          : static_cast<SymbolQuoteDataObserver*>(&shown.page());
  C_ObserVerRegisterSymbol(&shown.page(), observer, symbols, {});
  const CMemoryInfo quote = Quote(9, "gone01", 10);
  const long long before = testing_support::AllocationCount();
  for (auto _ : state) {
    tradecore::PublishQuote(quote);
    afx::PumpUntilIdle();
  }
  CountPerPush(state, testing_support::AllocationCount() - before);
  C_ObserVerUnRegisterSymbol(&shown.page(), &empty);
  tradecore::ClearCallJournal();
}
BENCHMARK(BM_PushForASymbolNotHeld)->Arg(0)->Arg(1);

// A rebuild of a list: Args positions, details, kind.
void BM_FillPositionList(benchmark::State& state) {
  const int positions = static_cast<int>(state.range(0));
  const int details = static_cast<int>(state.range(1));
  const int kind = static_cast<int>(state.range(2));
  ShownPositions shown(positions, details, kind);
  for (auto _ : state) {
    shown.page().SetupColumns(kind);
    shown.page().FillPositionList(kind);
    tradecore::ClearCallJournal();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillPositionList)
    ->Args({50, 500, PLK_SUMMARY})
    ->Args({500, 5000, PLK_SUMMARY})
    ->Args({50, 500, PLK_DETAIL})
    ->Args({500, 5000, PLK_DETAIL})
    ->Unit(benchmark::kMillisecond);

// The position-detail dialog's "query and fill" of `rows` held trades, each of a contract of its
// own that TradeCore has a quote and a multiplier for, so every contract prices its rows. Arg:
// rows. On the manual clock: TradeCore sends each query a second after the last, and the wait for
// that turn moves the clock instead of sleeping, so the figure is the query and the fill alone.
void BM_PositionDetailDialogFill(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  testing_support::ManualClock clock;
  testing_support::BenchFolder folder;
  tradedesk_bench::StartTradeCore(folder);
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> details;
  std::vector<std::string> ids;
  for (int i = 0; i < rows; ++i) {
    char product[16];
    std::snprintf(product, sizeof product, "c%05d", i);
    ids.push_back(std::string(product) + "2001");
  }
  for (int i = 0; i < rows; ++i) {
    const std::string& id = ids[static_cast<std::size_t>(i)];
    table.push_back({id.c_str(), id.c_str(), "SHFE", 2, 1.0});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, id);
    fixed_text::SetText(record.ExchangeID, "SHFE");
    record.VolumeMultiple = 10;
    records.push_back(record);
    CThostFtdcInvestorPositionDetailFieldEx detail{};
    fixed_text::SetText(detail.TradeID, std::to_string(i));
    fixed_text::SetText(detail.InstrumentID, id);
    fixed_text::SetText(detail.ProductID, id.substr(0, 6));
    fixed_text::SetText(detail.ContractMonth, "202001");
    fixed_text::SetText(detail.ExchangeID, "SHFE");
    fixed_text::SetText(detail.OpenDate, "20191213");
    detail.OptionsType = 'N';
    detail.Direction = i % 2 == 0 ? '0' : '1';
    detail.Volume = 1 + i % 3;
    detail.OpenPrice = 100;
    details.push_back(detail);
  }
  tradecore::SetInstrumentTable(table);
  tradecore::SetInstrumentRecords(records);
  for (const std::string& id : ids) tradecore::PublishQuote(Quote(9, id.c_str(), 101));
  auto* trader = new FakeTrader();  // TradeCore's
  tradecore::AttachTrader(trader);
  tradecore::SetSessionState(true, true);
  tradecore::SetWaitTimes(60000, 60000);
  trader->onRequest = [&details](const std::string& name) {
    if (name == "ReqQryInvestorPositionDetail") Order_RestorePositionDetailFieldList(details);
  };
  auto* frame = new CFrameWnd;  // deletes itself with its window
  frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 400), nullptr, nullptr, 0, nullptr);
  const HWND frameWindow = frame->GetSafeHwnd();
  {
    CPositionDetailDlg dialog(frame);
    dialog.Create();
    afx::PumpUntilIdle();
    for (auto _ : state) {
      dialog.QueryAndFill();
      if (dialog.m_listDetail.GetItemCount() != rows) state.SkipWithError("the dialog did not list every held trade");
    }
    dialog.DestroyWindow();
  }
  if (::IsWindow(frameWindow)) CWnd::FromHandle(frameWindow)->DestroyWindow();
  afx::PumpUntilIdle();
  trader->onRequest = nullptr;
  tradecore::Reset();
  CSymbolRegistry::Instance().Reset();
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PositionDetailDialogFill)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
