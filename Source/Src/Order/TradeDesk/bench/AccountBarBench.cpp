// The money bar under load: one quote push of a held instrument through the bar (the observer
// call, the account record's writes and the paint of 30 captions into the memory context), beside
// few and many positions of other instruments; an order return, a trade return and a position
// change through the bar on a day of few and many orders, trades and positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TradeDesk/tests/Money/AccountFixture.h"
#include "ShownOrderView.h"
#include "TestSupport/AllocationCount.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/NullTraderApi.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/OrderMessages.h"

namespace {

using namespace account_test;

// The thirty captions of the futures group.
const char* const kCaptions[] = {
    "静态权益", "平仓盈亏", "持仓盈亏", "手续费", "动态权益", "占用保证金", "冻结手续费", "冻结权利金",
    "冻结保证金", "可用资金", "风险度", "权利金收支", "权利金收入", "权利金支出", "下单冻结", "静态市值权益",
    "动态市值权益", "持仓保证金", "交割保证金", "上次结算准备金", "上次质押金额", "上次信用额度", "质押金额",
    "今日出金", "今日入金", "信用金额", "货币质入", "货币质出", "期权市值", "参考风险度"};

// A trader object that keeps TradeCore's client, so that the bench can deliver returns as the
// counter's thread would.
class SpiKeepingTrader : public NullTraderApi {
 public:
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi_ = pSpi; }
  CThostFtdcTraderSpiEx* spi() const { return spi_; }

 private:
  CThostFtdcTraderSpiEx* spi_ = nullptr;
};

// What the day holds besides the positions: finished orders (20 working ones among them) and
// trades.
struct BusyDay {
  int orders = 0;
  int trades = 0;
};

constexpr int kWorkingOrders = 20;

std::string WorkingId(int index) { return "W" + std::to_string(index); }

// The bar shown over an account that holds `others` positions and details of other instruments
// besides two details of the pushed one; every price is in the quote back end.
class ShownBar {
 public:
  explicit ShownBar(int others, BusyDay day = {}) {
    tradedesk_bench::StartTradeCore(folder_);
    tradecore::SetSession("9999", "0001", "", "20191217");
    trader_.m_nCounterType = kCounterCtp;
    tradecore::AttachTrader(&trader_);
    std::ofstream ini(folder_.File("O_AmountInfoColumn.ini"), std::ios::binary);
    ini << "[Total]\r\nCount=1\r\n[CheckedColumn_FO]\r\nCheckedCount=30\r\n";
    for (int i = 0; i < 30; ++i) ini << i + 1 << "=" << kCaptions[i] << "\r\n";
    ini.close();
    std::vector<Instrument> instruments{{"cu1912", "cu", '0', 5}};
    for (int i = 0; i < others; ++i) instruments.push_back({"x" + std::to_string(i), "x", '0', 10});
    SetInstruments(instruments);
    std::vector<CThostFtdcInvestorPositionFieldEx> positions;
    for (const Instrument& instrument : instruments) {
      SetQuote(9, instrument.id, 125, 100);
      SetQuote(9, instrument.id, 129, 99);
      positions.push_back(Position(instrument.id, '2', 1, 1000));
      tradecore::AddPositionDetail(Detail(instrument.id, '0', "20191216", 1, 98, 99, "T" + instrument.id));
    }
    tradecore::AddPositionDetail(Detail("cu1912", '1', "20191217", 1, 101, 99, "Tcu2"));
    tradecore::SetPositionList(positions);
    CThostFtdcInstrumentCommissionRateFieldEx rate{};
    rate.OpenRatioByMoney = 0.0001;
    rate.CloseRatioByVolume = 2;
    tradecore::SetCommissionRate("x", rate);
    tradecore::SetCommissionRate("cu", rate);
    for (const Instrument& instrument : instruments) tradecore::SetFutMarginRate(instrument.id.c_str(), {});
    tradecore::SetMarginAnswer(1000);
    for (int index = 0; index < day.orders; ++index) {
      const std::string& id = instruments[static_cast<std::size_t>(index) % instruments.size()].id;
      CThostFtdcOrderFieldEx order = Order(id, index % 2 == 0 ? '0' : '1', index % 3 == 0 ? '1' : '0', 1, 100,
                                           index < kWorkingOrders ? '3' : (index % 4 == 0 ? '5' : '0'));
      if (index < kWorkingOrders) Put(order.OrderLocalID, WorkingId(index));
      tradecore::AddOrderReturn(order);
    }
    std::vector<CThostFtdcTradeFieldEx> trades;
    for (int index = 0; index < day.trades; ++index) {
      char time[16];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", 9 + index / 3600 % 6, index / 60 % 60, index % 60);
      trades.push_back(Trade(instruments[static_cast<std::size_t>(index) % instruments.size()].id,
                             index % 2 == 0 ? '0' : '1', index % 3 == 0 ? '1' : '0', 1, 100, time,
                             std::to_string(index)));
    }
    tradecore::SetTradeList(trades);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CAccountTB);
    auto* frame = new CFrameWnd;  // deletes itself with its window
    frame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 2400, 46), nullptr, nullptr, 0, &context);
    frame_ = frame->GetSafeHwnd();
    frame->InitialUpdateFrame(nullptr, TRUE);
    afx::PumpUntilIdle();
    bar_ = DYNAMIC_DOWNCAST(CAccountTB, frame->GetActiveView());
  }
  ~ShownBar() {
    if (::IsWindow(frame_)) CWnd::FromHandle(frame_)->DestroyWindow();
    afx::PumpUntilIdle();
    tradecore::Reset();
  }
  ShownBar(const ShownBar&) = delete;
  ShownBar& operator=(const ShownBar&) = delete;

  CAccountTB& bar() { return *bar_; }
  CThostFtdcTraderSpiEx& spi() { return *trader_.spi(); }

 private:
  testing_support::BenchFolder folder_;
  SpiKeepingTrader trader_;
  HWND frame_ = nullptr;
  CAccountTB* bar_ = nullptr;
};

void BM_BarQuotePush(benchmark::State& state) {
  ShownBar shown(static_cast<int>(state.range(0)));
  CAccountTB& bar = shown.bar();
  CMemoryInfo quote;
  quote.m_cMarket = 9;
  quote.m_strSymbol = "cu1912";
  double price = 47000;
  quote.m_vecData.Add(K9Format(125, price));
  tradecore::ClearCallJournal();
  bar.RecvNewMemory(quote);  // the first push values every instrument once
  const std::vector<std::string> calls = tradecore::CallJournal();
  if (std::count(calls.begin(), calls.end(), "Order_AcctBankRollGetData") != 1) {
    state.SkipWithError("the push did not write and paint");
    return;
  }
  int count = 0;
  const long long allocationsBefore = testing_support::AllocationCount();
  for (auto _ : state) {
    price = price > 47100 ? 47000 : price + 10;
    quote.m_vecData.Clear();
    quote.m_vecData.Add(K9Format(125, price));
    bar.RecvNewMemory(quote);
    if (++count % 1024 == 0) {
      state.PauseTiming();
      tradecore::ClearCallJournal();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  // Every operator new of the push (TradeCore's call journal and Qt's painter included).
  state.counters["news_per_push"] =
      static_cast<double>(testing_support::AllocationCount() - allocationsBefore) / static_cast<double>(count);
  AccountAmountInfo info{};
  Order_AcctBankRollGetData(info, 0);
  benchmark::DoNotOptimize(info.PositionProfit);
}
BENCHMARK(BM_BarQuotePush)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A working order's return on a day of `range(0)` orders: TradeCore takes it (not timed, it is
// the counter's thread), then the bar's handler runs as the UI thread pumps it (recomputes the
// frozen figures, writes the record and paints).
void BM_BarOrderReturn(benchmark::State& state) {
  ShownBar shown(10, {static_cast<int>(state.range(0)), 0});
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CThostFtdcOrderFieldEx order = Order("x1", '0', '0', 1 + count % 2, 100, count % 2 == 0 ? '1' : '3');
    Put(order.OrderLocalID, WorkingId(count % kWorkingOrders));
    shown.spi().OnRtnOrder(&order);
    if (++count % 256 == 0) tradecore::ClearCallJournal();
    state.ResumeTiming();
    afx::PumpUntilIdle();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarOrderReturn)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A closing trade's return on a day of `range(0)` trades, taken by TradeCore (not timed), then
// handled by the bar (commission, premium, close profit, TradeCore's position updates, paint).
// Each close follows an opening trade of the other side (taken and handled untimed), so that every
// close changes the close profit whatever the day's size: the bar paints the same changes at 10^3
// trades as at 5*10^4. The ids are zero-padded so that each trade comes after every other in time.
void BM_BarTradeReturn(benchmark::State& state) {
  const int trades = static_cast<int>(state.range(0));
  ShownBar shown(10, {0, trades});
  int count = 0;
  auto deliver = [&](char direction, char offset, double price) {
    char id[16];
    std::snprintf(id, sizeof id, "%08d", count++);
    const CThostFtdcTradeFieldEx trade = Trade("x1", direction, offset, 1, price, "15:00:00", id);
    shown.spi().OnRtnTrade(&trade);
  };
  // The bar's first return reads the day's trades once; the loop times the returns after it.
  deliver('0', '0', 100);
  afx::PumpUntilIdle();
  for (auto _ : state) {
    state.PauseTiming();
    const bool buyOpen = count % 4 == 1;
    deliver(buyOpen ? '0' : '1', '0', 100);
    afx::PumpUntilIdle();
    deliver(buyOpen ? '1' : '0', '1', 101 + count % 5);
    if (count % 256 < 2) tradecore::ClearCallJournal();
    state.ResumeTiming();
    afx::PumpUntilIdle();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarTradeReturn)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// TradeCore's news that the positions changed, with `range(0)` positions held: the bar takes the
// used margin and the frozen figures again, writes and paints.
void BM_BarPositionChange(benchmark::State& state) {
  ShownBar shown(static_cast<int>(state.range(0)), {kWorkingOrders, 0});
  const UINT message = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
  int count = 0;
  for (auto _ : state) {
    shown.bar().SendMessage(message, 0, 0);
    if (++count % 256 == 0) {
      state.PauseTiming();
      tradecore::ClearCallJournal();
      afx::PumpUntilIdle();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarPositionChange)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
