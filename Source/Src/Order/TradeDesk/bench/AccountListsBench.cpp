// The account lists on a busy day: the trade list of the complete-account view when trades come
// (only they are added) against a fill of the whole list, and the notice list when a notice
// arrives (only it is added) against a fill of the whole list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TradeDesk/src/AccountViews/TradeRows.h"
#include "Afx/AfxWin.h"
#include "ShownOrderView.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/NullTraderApi.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/DlgNotice.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"

namespace {

// A trader object whose callback object TradeCore gives it: trades come through it as they do.
class TradeFeed final : public NullTraderApi {
 public:
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi = pSpi; }
  CThostFtdcTraderSpiEx* spi = nullptr;
};

// The `i`th trade of the day, a second after the one before.
CThostFtdcTradeFieldEx TradeOf(int i) {
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.TradeDate, "20191216");
  fixed_text::SetText(trade.TradeID, ("T" + std::to_string(i)).c_str());
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", 9 + i / 3600 % 15, i / 60 % 60, i % 60);
  fixed_text::SetText(trade.TradeTime, time);
  fixed_text::SetText(trade.InstrumentID, ("cu" + std::to_string(1000 + i % 500)).c_str());
  fixed_text::SetText(trade.ExchangeID, "SHFE");
  fixed_text::SetText(trade.InvestorID, "00012345");
  fixed_text::SetText(trade.OrderLocalID, ("L" + std::to_string(i)).c_str());
  trade.Direction = i % 2 == 0 ? '0' : '1';
  trade.OffsetFlag = '0';
  trade.HedgeFlag = '1';
  trade.Price = 47000 + i % 100;
  trade.Volume = 1;
  return trade;
}

// A shown trade list over a TradeCore that holds `trades` trades, filled once.
class ShownTradeList {
 public:
  explicit ShownTradeList(int trades) {
    tradedesk_bench::StartTradeCore(folder_);
    feed_.m_nCounterType = 0;
    tradecore::AttachTrader(&feed_);
    std::vector<CThostFtdcTradeFieldEx> day;
    for (int i = 0; i < trades; ++i) day.push_back(TradeOf(i));
    tradecore::SetTradeList(day);
    next_ = trades;
    frame_.CreateEx(0, nullptr, "trades", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 1000, 400), nullptr, 0);
    list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1000, 400), &frame_, 1);
    for (int column = 0; column < tradedesk::kTradeColumns; ++column) list_.InsertColumn(column, "成交", LVCFMT_LEFT, 80);
    rows_.Fill();
    afx::PumpUntilIdle();
  }
  ~ShownTradeList() {
    list_.DestroyWindow();
    frame_.DestroyWindow();
    afx::PumpUntilIdle();
    tradecore::Reset();
  }
  ShownTradeList(const ShownTradeList&) = delete;
  ShownTradeList& operator=(const ShownTradeList&) = delete;

  // A trade comes from the counter, as a trade return brings it.
  void TradeComes() {
    const CThostFtdcTradeFieldEx trade = TradeOf(next_++);
    feed_.spi->OnRtnTrade(&trade);
  }
  tradedesk::TradeListRows& rows() { return rows_; }
  int Rows() const { return list_.GetItemCount(); }

 private:
  testing_support::BenchFolder folder_;
  TradeFeed feed_;
  CWnd frame_;
  CListCtrlEx list_;
  tradedesk::TradeListRows rows_{list_};
  int next_ = 0;
};

// A trade comes, then the list is filled (the trade tab clicked): the trade is added.
void BM_TradeListAfterATrade(benchmark::State& state) {
  ShownTradeList shown(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    shown.TradeComes();
    afx::PumpUntilIdle();
    state.ResumeTiming();
    shown.rows().Fill();
  }
  state.counters["rows"] = shown.Rows();
}
BENCHMARK(BM_TradeListAfterATrade)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The reference: the whole list filled again.
void BM_TradeListWholeFill(benchmark::State& state) {
  ShownTradeList shown(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    shown.rows().Forget();
    shown.rows().Fill();
  }
  state.counters["rows"] = shown.Rows();
}
BENCHMARK(BM_TradeListWholeFill)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The notice dialog shown over a TradeCore that holds `notices` customer notices.
class ShownNotices {
 public:
  explicit ShownNotices(int notices) {
    tradedesk_bench::StartTradeCore(folder_);
    for (int i = 0; i < notices; ++i) tradecore::AddNotice(Notice(i));
    afx::PumpUntilIdle();
    dialog_.Create(IDD_DLG_NOTICE, nullptr);
    dialog_.ShowWindow(SW_SHOW);
    afx::PumpUntilIdle();
  }
  ~ShownNotices() {
    dialog_.DestroyWindow();
    afx::PumpUntilIdle();
    tradecore::Reset();
  }
  ShownNotices(const ShownNotices&) = delete;
  ShownNotices& operator=(const ShownNotices&) = delete;
  static st_LocalNoticeField Notice(int i) {
    return {"客户通知", "09:00:00", ("<p>交割提醒&nbsp;<b>cu" + std::to_string(1000 + i % 500) + "</b>请及时平仓</p>").c_str()};
  }
  CDlgNotice& dialog() { return dialog_; }

 private:
  testing_support::BenchFolder folder_;
  CDlgNotice dialog_;
};

// A notice arrives and TradeCore's message reaches the dialog: the notice is added. (TradeCore's
// own work, and its message to every dialog, are left out: the message is sent here.)
void BM_NoticeArrives(benchmark::State& state) {
  ShownNotices shown(static_cast<int>(state.range(0)));
  Order_iRemoveLocalNoticeDlgWnd(shown.dialog().GetSafeHwnd());
  int next = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    tradecore::AddNotice(ShownNotices::Notice(next++));
    afx::PumpUntilIdle();
    state.ResumeTiming();
    shown.dialog().SendMessage(WM_LOCALNOTICEINSERT, 0, 0);
  }
  state.counters["rows"] = shown.dialog().m_listNotice.GetItemCount();
}
BENCHMARK(BM_NoticeArrives)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The reference: the whole list filled again.
void BM_NoticeListWholeFill(benchmark::State& state) {
  ShownNotices shown(static_cast<int>(state.range(0)));
  for (auto _ : state) shown.dialog().Showitem();
}
BENCHMARK(BM_NoticeListWholeFill)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
