// The returns view under load: a message finds its row through the list's index at a cost that
// does not grow with the rows (the scan of the cells from the top, measured beside it, does); a
// refresh of the day's orders costs no more than n log n; posted messages leave no live record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "HubClient/SymbolRegistry.h"
#include "ShownOrderView.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/LiveRecords.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "Win32/FixedText.h"

namespace {

constexpr int kInstruments = 500;

std::string InstrumentName(int i) { return "cu" + std::to_string(1000 + i % kInstruments); }
std::string LocalID(int i) { return "L" + std::to_string(100000 + i); }
std::string SysID(int i) { return "  " + std::to_string(500000 + i); }

CThostFtdcOrderFieldEx OrderOf(int i) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderLocalID, LocalID(i));
  fixed_text::SetText(order.OrderSysID, SysID(i));
  fixed_text::SetText(order.InstrumentID, InstrumentName(i));
  fixed_text::SetText(order.ExchangeID, "SHFE");
  fixed_text::SetText(order.CombOffsetFlag, "0");
  fixed_text::SetText(order.CombHedgeFlag, "1");
  order.Direction = i % 2 == 0 ? '0' : '1';
  order.OrderStatus = '3';
  order.LimitPrice = 47000 + i % 100;
  order.VolumeTotalOriginal = 10;
  order.VolumeTotal = 10;
  return order;
}

// The returns view in a frame over a TradeCore that keeps `orders` orders of 500 instruments (all
// working, or with `mixed` a fifth each working, traded, part traded and working, part traded and
// left, cancelled).
class ShownReturnsView {
 public:
  explicit ShownReturnsView(int orders, bool mixed = false) {
    tradedesk_bench::StartTradeCore(folder_);
    std::vector<tradecore::InstrumentEntry> table;
    for (int i = 0; i < kInstruments; ++i) {
      const std::string name = InstrumentName(i);
      table.push_back({name.c_str(), name.c_str(), "SHFE", 0, 1.0});
    }
    tradecore::SetInstrumentTable(table);
    for (int i = 0; i < orders; ++i) {
      CThostFtdcOrderFieldEx order = OrderOf(i);
      if (mixed) order.OrderStatus = "3012 5"[i % 5 == 4 ? 5 : i % 5];
      tradecore::AddOrderReturn(order);
    }
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(COrderRtnView);
    auto* frame = new CFrameWnd;  // deletes itself with its window
    frame->Create(nullptr, "returns", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 300), nullptr, nullptr, 0, &context);
    frame_ = frame->GetSafeHwnd();
    frame->InitialUpdateFrame(nullptr, TRUE);
    afx::PumpUntilIdle();
    view_ = DYNAMIC_DOWNCAST(COrderRtnView, frame->GetActiveView());
  }
  ~ShownReturnsView() {
    if (::IsWindow(frame_)) CWnd::FromHandle(frame_)->DestroyWindow();
    afx::PumpUntilIdle();
    tradecore::Reset();
    CSymbolRegistry::Instance().Reset();
  }
  ShownReturnsView(const ShownReturnsView&) = delete;
  ShownReturnsView& operator=(const ShownReturnsView&) = delete;

  COrderRtnView& view() { return *view_; }
  COrderRtnDlg& page() { return *view_->GetOrderRtnDlg(); }

 private:
  testing_support::BenchFolder folder_;
  HWND frame_ = nullptr;
  COrderRtnView* view_ = nullptr;
};

// A heap copy for the view, which frees it, as TradeCore posts it.
template <class Record>
LPARAM Copy(const Record& record) {
  return reinterpret_cast<LPARAM>(new (std::nothrow) Record(record));
}

// One message to the view per iteration, for rows spread over the whole list. Every row has had
// the message once before the timing (a first write of a cell costs more than a later one), and
// each timed message changes one cell (`flip` alternates), so both sizes do the same work.
template <class Send>
void MessagesThroughView(benchmark::State& state, Send send) {
  const int rows = static_cast<int>(state.range(0));
  ShownReturnsView shown(rows);
  for (int i = 0; i < rows; ++i) send(shown.view(), i, false);
  afx::PumpUntilIdle();
  int i = 0;
  bool flip = true;
  for (auto _ : state) {
    send(shown.view(), i, flip);
    i = (i + 7919) % rows;
    if (i < 7919) flip = !flip;
  }
  state.counters["rows"] = shown.page().GetList().GetItemCount();
}

void BM_OrderReturnThroughView(benchmark::State& state) {
  MessagesThroughView(state, [](COrderRtnView& view, int i, bool flip) {
    CThostFtdcOrderFieldEx order = OrderOf(i);
    if (flip) fixed_text::SetText(order.StatusMsg, "未成交");
    view.SendMessage(WM_ORDERRTN, 0, Copy(order));
  });
}
BENCHMARK(BM_OrderReturnThroughView)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_TradeReturnThroughView(benchmark::State& state) {
  MessagesThroughView(state, [](COrderRtnView& view, int i, bool flip) {
    CThostFtdcTradeFieldEx trade{};
    fixed_text::SetText(trade.OrderLocalID, LocalID(i));
    trade.Volume = flip ? 1 : -1;  // back and forth: the row's volumes stay in range
    view.SendMessage(WM_TRADERTN, 0, Copy(trade));
  });
}
BENCHMARK(BM_TradeReturnThroughView)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_CancelRequestThroughView(benchmark::State& state) {
  MessagesThroughView(state, [](COrderRtnView& view, int i, bool flip) {
    CThostFtdcInputOrderActionFieldEx action{};
    fixed_text::SetText(action.OrderLocalID, LocalID(i));
    fixed_text::SetText(action.OrderSysID, SysID(i));
    fixed_text::SetText(action.InsertTime, flip ? "10:00:01" : "10:00:02");
    view.SendMessage(WM_ORDERACTIONREQ, 0, Copy(action));
  });
}
BENCHMARK(BM_CancelRequestThroughView)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The reference: finding the same rows by reading the local-id cells from the top, as a list
// without an index does for every message.
void BM_RowScanReference(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ShownReturnsView shown(rows);
  CListCtrlEx& list = shown.page().GetList();
  int i = 0;
  for (auto _ : state) {
    const CString wanted = LocalID(i).c_str();
    int found = -1;
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (list.GetItemText(row, order_rtn_columns::kOrderLocalID) == wanted) {
        found = row;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
    i = (i + 7919) % rows;
  }
}
BENCHMARK(BM_RowScanReference)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The floor under every message: one cell of the list control written, for the same rows.
void BM_CellWriteReference(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  ShownReturnsView shown(rows);
  CListCtrlEx& list = shown.page().GetList();
  for (int i = 0; i < rows; ++i) list.SetItemText(i, order_rtn_columns::kInsertTime, "10:00:02");
  int i = 0;
  bool flip = true;
  for (auto _ : state) {
    list.SetItemText(i, order_rtn_columns::kInsertTime, flip ? "10:00:01" : "10:00:02");
    i = (i + 7919) % rows;
    if (i < 7919) flip = !flip;
  }
}
BENCHMARK(BM_CellWriteReference)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A refresh of the day's orders over 500 instruments after one of them changed (so TradeCore's
// list is taken again): rows, sorting, and the instruments named to the view (which finds its
// registered symbols through a case-folded set).
void BM_Refresh(benchmark::State& state) {
  const int orders = static_cast<int>(state.range(0));
  ShownReturnsView shown(orders);
  int changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tradecore::AddOrderReturn(OrderOf(changed));
    changed = (changed + 7919) % orders;
    state.ResumeTiming();
    shown.page().RefreshOrderList();
  }
  state.SetComplexityN(orders);
}
BENCHMARK(BM_Refresh)->Arg(1000)->Arg(10000)->Arg(50000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

// A click of each filter radio in turn (working, traded, cancelled, all) over orders of mixed
// states that have not changed since the last refresh.
void BM_FilterClick(benchmark::State& state) {
  ShownReturnsView shown(static_cast<int>(state.range(0)), true);
  static constexpr UINT kRadios[] = {IDC_RDO_RTN_PENDING, IDC_RDO_RTN_TRADED, IDC_RDO_RTN_CANCELLED, IDC_RDO_RTN_ALL};
  COrderRtnDlg& page = shown.page();
  std::size_t next = 0;
  for (auto _ : state) {
    const UINT radio = kRadios[next];
    next = (next + 1) % std::size(kRadios);
    page.CheckRadioButton(IDC_RDO_RTN_ALL, IDC_RDO_RTN_CANCELLED, static_cast<int>(radio));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(static_cast<int>(radio))->GetSafeHwnd()));
  }
  state.counters["rows_last"] = page.GetList().GetItemCount();
}
BENCHMARK(BM_FilterClick)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// 10^5 returns posted as TradeCore posts them, pumped through the view in bursts of the argument
// (10^5: all live before the first is taken): every record is freed (live_records: the records
// still alive afterwards).
void BM_PostedReturnsLeaveNoLiveRecord(benchmark::State& state) {
  constexpr int kMessages = 100000;
  const int burst = static_cast<int>(state.range(0));
  ShownReturnsView shown(1000);
  const long before = testing_support::LiveNothrowObjects();
  for (auto _ : state) {
    for (int done = 0; done < kMessages; done += burst) {
      for (int i = 0; i < burst; ++i) {
        const CThostFtdcOrderFieldEx order = OrderOf((done + i) % 1000);
        tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(&order));
      }
      afx::PumpUntilIdle();
    }
  }
  state.counters["live_records"] = static_cast<double>(testing_support::LiveNothrowObjects() - before);
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_PostedReturnsLeaveNoLiveRecord)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
