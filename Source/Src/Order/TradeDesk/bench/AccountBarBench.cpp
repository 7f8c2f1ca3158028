// The money bar under load: one quote push of a held instrument through the bar (the observer
// call, the account record's writes and the paint of 30 captions into the memory context), beside
// few and many positions of other instruments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "ShownOrderView.h"
#include "TestSupport/AllocationCount.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/NullTraderApi.h"
#include "TradeDesk/AccountTB.h"

namespace {

using namespace account_test;

// The thirty captions of the futures group.
const char* const kCaptions[] = {
    "静态权益", "平仓盈亏", "持仓盈亏", "手续费", "动态权益", "占用保证金", "冻结手续费", "冻结权利金",
    "冻结保证金", "可用资金", "风险度", "权利金收支", "权利金收入", "权利金支出", "下单冻结", "静态市值权益",
    "动态市值权益", "持仓保证金", "交割保证金", "上次结算准备金", "上次质押金额", "上次信用额度", "质押金额",
    "今日出金", "今日入金", "信用金额", "货币质入", "货币质出", "期权市值", "参考风险度"};

// The bar shown over an account that holds `others` positions and details of other instruments
// besides two details of the pushed one; every price is in the quote back end.
class ShownBar {
 public:
  explicit ShownBar(int others) {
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

 private:
  testing_support::BenchFolder folder_;
  NullTraderApi trader_;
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

}  // namespace
