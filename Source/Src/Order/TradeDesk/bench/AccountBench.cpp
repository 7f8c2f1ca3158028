// The money bar's computations on a busy account: a full recomputation at two sizes, a quote push
// beside many unrelated positions, and the close profit by queues against the walk.
#include <benchmark/benchmark.h>

#include <memory>

#include <random>
#include <string>

#include "TradeDesk/tests/Money/AccountFixture.h"
#include "TradeDesk/tests/Money/AccountReference.h"
#include "TestSupport/BenchFolder.h"

using tradedesk::money::GetClosePositionProfit_CTP;
using tradedesk::money::GetFrzDataInfor_CTP;
using tradedesk::money::GetFrzPremium;
using tradedesk::money::GetOrderSBF;
using tradedesk::money::GetPremium;
using tradedesk::money::GetUseMarginFromPosition_CTP;

namespace {

using namespace account_test;

// An account of `positions` positions and details over positions / 4 instruments, `orders`
// working orders and `trades` trades, prices and rates held (warm caches). With `firstHolds`, the
// first instrument holds that many of the positions and the rest spread over the others.
class BusyAccount {
 public:
  // TradeCore and the BK interface are reset first so state from an earlier benchmark does not
  // leak in. The seed is fixed at 7, so every run builds the same account.
  BusyAccount(int positions, int orders, int trades, int firstHolds = 0) {
    BKOrderInterface::GetBKInterface().Reset();
    tradecore::Reset();
    tradecore::SetLogFolder(".");
    tradecore::SetSession("9999", "0001", "", "20191217");
    std::mt19937 random(7);
    // One instrument per four positions, at least one, plus one extra when firstHolds is set. For
    // example, 1000 positions give 250 instruments, and 14 positions with firstHolds 4 give
    // max(1,3)+1 = 4.
    const int instrumentCount = std::max(1, positions / 4) + (firstHolds > 0 ? 1 : 0);
    std::vector<Instrument> instruments;
    for (int index = 0; index < instrumentCount; ++index) {
      const std::string id = "i" + std::to_string(index);
      // Products cycle over p0..p49, matching the 50 products given rates below. Every tenth
      // instrument gets '1' in the third field, and even-numbered ones get '1' in the last.
      instruments.push_back({id, "p" + std::to_string(index % 50), index % 10 == 0 ? '1' : '0', 10, "SHFE",
                             index % 2 == 0 ? '1' : '0'});
    }
    SetInstruments(instruments);
    CThostFtdcInstrumentCommissionRateFieldEx rate{};
    rate.OpenRatioByMoney = 0.0001;
    rate.CloseRatioByVolume = 2;
    CThostFtdcOptionInstrCommRateFieldEx optionRate{};
    optionRate.OpenRatioByVolume = 5;
    for (int product = 0; product < 50; ++product) {
      tradecore::SetCommissionRate(("p" + std::to_string(product)).c_str(), rate);
      tradecore::SetOptionCommissionRate(("p" + std::to_string(product)).c_str(), optionRate);
    }
    for (const Instrument& instrument : instruments) {
      tradecore::SetFutMarginRate(instrument.id.c_str(), {});
      tradecore::SetOptMarginRate(instrument.id.c_str(), {});
      // Each last price is drawn from 100..109 by the seeded generator, and each instrument gets
      // the settlement value 99.0 under key 129.
      core.Prices().StoreLastPrice(instrument.id.c_str(), 100 + random() % 10);
      core.Prices().UpdateSettlementPrice(instrument.id.c_str(), {{129, 99.0}});
      ids.push_back(instrument.id);
    }
    tradecore::SetMarginAnswer(1000);
    std::vector<CThostFtdcInvestorPositionFieldEx> list;
    for (int index = 0; index < positions; ++index) {
      const std::string& id = firstHolds > 0 ? ids[index < firstHolds ? 0 : 1 + (index - firstHolds) % (ids.size() - 1)]
                                             : ids[index % ids.size()];
      list.push_back(Position(id, index % 2 == 0 ? '2' : '3', 2, 2000, 1));
      // Every third detail is dated the session day, 20191217, and the others the day before.
      tradecore::AddPositionDetail(Detail(id, index % 2 == 0 ? '0' : '1', index % 3 == 0 ? "20191217" : "20191216", 2,
                                          100, 99, "T" + std::to_string(index)));
    }
    tradecore::SetPositionList(list);
    for (int index = 0; index < orders; ++index) {
      tradecore::AddOrderReturn(Order(ids[random() % ids.size()], random() % 2 == 0 ? '0' : '1', "013"[random() % 3],
                                      1 + static_cast<int>(random() % 3), 100));
    }
    // Trades draw from the same generator after the orders, so the trade set changes whenever the
    // order count does.
    tradecore::SetTradeList(RandomTrades(trades, random));
  }
  // Only TradeCore is reset here; the BK interface is reset by the next constructor.
  ~BusyAccount() { tradecore::Reset(); }

  // Ids are the index as a string, so they are unique. Times fall between 09 and 14 o'clock,
  // volumes are 1..3, and prices are 95..104.
  std::vector<CThostFtdcTradeFieldEx> RandomTrades(int count, std::mt19937& random) const {
    std::vector<CThostFtdcTradeFieldEx> trades;
    trades.reserve(count);
    for (int index = 0; index < count; ++index) {
      char time[16];
      std::snprintf(time, sizeof time, "%02u:%02u:%02u", 9 + static_cast<unsigned>(random() % 6),
                    static_cast<unsigned>(random() % 60), static_cast<unsigned>(random() % 60));
      trades.push_back(Trade(ids[random() % ids.size()], random() % 2 == 0 ? '0' : '1', random() % 2 == 0 ? '0' : '1',
                             1 + static_cast<int>(random() % 3), 95 + random() % 10, time, std::to_string(index)));
    }
    return trades;
  }

  // The folder is declared before the core, so it is built first and destroyed last.
  testing_support::BenchFolder folder;
  AccountMoneyCore core;
  std::vector<std::string> ids;
};

// Everything the bar's events compute, once.
void BM_FullRecomputation(benchmark::State& state) {
  // Orders are five times the positions and trades equal them. An argument of 1000 gives 250
  // instruments, 5000 orders and 1000 trades.
  const int positions = static_cast<int>(state.range(0));
  BusyAccount account(positions, positions * 5, positions);
  AccountMoneyCore& core = account.core;
  for (auto _ : state) {
    double ys, yb, s, b, margin, fee, paid, received;
    benchmark::DoNotOptimize(core.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b));
    benchmark::DoNotOptimize(GetClosePositionProfit_CTP(core.Trades(), core.Prices()));
    benchmark::DoNotOptimize(GetUseMarginFromPosition_CTP(core.Positions()));
    benchmark::DoNotOptimize(tradedesk::money::GetLUseMargin(core.Prices()));
    GetFrzDataInfor_CTP(core.Orders(), core.Positions(), core.Prices(), margin, fee);
    benchmark::DoNotOptimize(GetPremium(core.Trades(), paid, received));
    benchmark::DoNotOptimize(GetFrzPremium(core.Orders(), core.Prices()));
    benchmark::DoNotOptimize(GetOrderSBF(core.Orders()));
    // The call journal and margin calls are cleared untimed each round so they do not grow across
    // iterations.
    state.PauseTiming();
    tradecore::ClearCallJournal();
    tradecore::ClearMarginCalls();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FullRecomputation)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A push of one priced instrument's last price (4 details) beside `range(0)` unrelated positions
// and details of other instruments.
void BM_QuotePush(benchmark::State& state) {
  // Adding 4 positions with firstHolds 4 gives the pushed instrument exactly four positions and
  // details, beside range(0) others.
  BusyAccount account(static_cast<int>(state.range(0)) + 4, 0, 0, 4);
  AccountMoneyCore& core = account.core;
  // One untimed push comes before the loop, so each timed push follows an earlier one for the same
  // instrument.
  core.OnLastPricePush(account.ids[0].c_str(), 100);
  double price = 100;
  int count = 0;
  for (auto _ : state) {
    // Price steps by 0.5 from 100 up to 110.5, then wraps back to 100.
    price = price > 110 ? 100 : price + 0.5;
    benchmark::DoNotOptimize(core.OnLastPricePush(account.ids[0].c_str(), price));
    if (++count % 4096 == 0) {
      state.PauseTiming();
      tradecore::ClearCallJournal();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_QuotePush)->Arg(10)->Arg(10000);

// The same push recomputing everything, for comparison.
void BM_QuotePushFull(benchmark::State& state) {
  BusyAccount account(static_cast<int>(state.range(0)) + 4, 0, 0, 4);
  AccountMoneyCore& core = account.core;
  double price = 100;
  for (auto _ : state) {
    price = price > 110 ? 100 : price + 0.5;
    // This stores the price and recomputes the whole valuation, in place of OnLastPricePush.
    core.Prices().StoreLastPrice(account.ids[0].c_str(), price);
    double ys, yb, s, b;
    benchmark::DoNotOptimize(core.GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b));
    state.PauseTiming();
    tradecore::ClearCallJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuotePushFull)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The bar's close profit asked again with nothing new since: the kept matching.
void BM_CloseProfitQueues(benchmark::State& state) {
  // Four hundred positions give 100 instruments. Every iteration reuses the same core, so after
  // the first call each call asks again with nothing new.
  BusyAccount account(400, 0, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetClosePositionProfit_CTP(account.core.Trades(), account.core.Prices()));
    state.PauseTiming();
    tradecore::ClearCallJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloseProfitQueues)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The whole day matched by a core that has matched nothing yet (what a changed day costs).
void BM_CloseProfitAfresh(benchmark::State& state) {
  BusyAccount account(400, 0, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // The fresh core and its settlement prices are set up untimed, so each timed call is the first
    // close-profit call on a core that has matched nothing.
    auto fresh = std::make_unique<AccountMoneyCore>();
    for (const auto& id : account.ids) fresh->Prices().UpdateSettlementPrice(id.c_str(), {{129, 99.0}});
    state.ResumeTiming();
    benchmark::DoNotOptimize(GetClosePositionProfit_CTP(fresh->Trades(), fresh->Prices()));
    state.PauseTiming();
    fresh.reset();
    tradecore::ClearCallJournal();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloseProfitAfresh)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_CloseProfitWalk(benchmark::State& state) {
  BusyAccount account(400, 0, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ClosePositionProfitByWalk(account.core));
    state.PauseTiming();
    tradecore::ClearCallJournal();
    state.ResumeTiming();
  }
}
// The walk runs a single iteration at 20000 trades only.
BENCHMARK(BM_CloseProfitWalk)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
