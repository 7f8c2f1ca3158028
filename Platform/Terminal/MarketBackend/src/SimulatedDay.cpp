#include "MarketBackend/SimulatedDay.h"

#include <cmath>

#include "TradeBackend/BKOrderInterface.h"

namespace simulated_day {

namespace {

struct ItemDescription {
  WORD item;
  const char* name;
  DWORD decimals;
  int width;
};

constexpr ItemDescription kItems[] = {
    {125, "最新", 0, 8}, {129, "昨收", 0, 8}, {413, "成交量", 0, 8}, {483, "成交额", 0, 12},
    {101, "买价", 0, 8},  {102, "卖价", 0, 8}, {143, "时间", 0, 6},  {505, "结算", 0, 8},
};

constexpr long kMorningStart = 9 * 3600;
constexpr long kMorningEnd = 11 * 3600 + 30 * 60;
constexpr long kAfternoonStart = 13 * 3600 + 30 * 60;

// The tick's time of day: through the morning section, then the afternoon one.
long SecondsOfTick(const DayPlan& plan, int index) {
  const long offset = static_cast<long>(index) * plan.secondsPerTick;
  const long morning = kMorningEnd - kMorningStart;
  return offset < morning ? kMorningStart + offset : kAfternoonStart + (offset - morning);
}

double HhMmSs(long seconds) {
  return static_cast<double>(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
}

}  // namespace

void InstallServices(BKQuoteInterface& backend) {
  backend.SetService(kFuturesMarket, {143, 125, 413, 483}, 125);
  backend.SetService(kIndexMarket, {143, 125}, 125);
  backend.SetHeaderItems(kFuturesMarket, "", {125, 129, 413});
  backend.SetHeaderItems(kIndexMarket, "", {125, 129});
  for (const ItemDescription& description : kItems) {
    CItemInfo info;
    info.m_wItemNo = description.item;
    info.m_strShortName = description.name;
    info.m_dwAttribute = description.decimals;
    info.m_nMaxWidth = description.width;
    backend.SetItemInfo(info);
  }
}

void OpenDay(BKQuoteInterface& backend, const DayPlan& plan) {
  backend.AddSymbol(plan.market, plan.symbol, plan.commodity);
  BKOrderInterface& table = BKOrderInterface::GetBKInterface();
  table.SetQuoteValue(plan.market, plan.symbol, 129, plan.preClose);
  table.SetQuoteValue(plan.market, plan.symbol, 125, plan.preClose);
  // The leading title items carry the symbol's texts; their values are placeholders.
  table.SetQuoteValue(plan.market, plan.symbol, 1018, 0);
  table.SetQuoteValue(plan.market, plan.symbol, 1019, 0);
  table.SetQuoteValue(plan.market, plan.symbol, 2020, 0);
  CMarketStatus status;
  status.m_cMarket = plan.market;
  status.m_strCommodity = plan.commodity;
  status.m_lTradeDate = plan.tradeDate;
  status.m_cState = 1;
  backend.SetMarketStatus(status, false);
  CSectionTimes sections{};
  sections[0] = CSectionTime{9, 0, 11, 30};
  sections[1] = CSectionTime{13, 30, 15, 0};
  backend.SetSectionTimes(plan.market, plan.symbol, sections);
}

std::vector<double> TickRow(const DayPlan& plan, int index) {
  const double wave = 24.0 * std::sin(index / 41.0) + 9.0 * std::sin(index / 9.0) + index / 30.0;
  const double price = plan.preClose + plan.tick * std::round(wave);
  const double volume = 1.0 + static_cast<double>((static_cast<long>(index) * 7919 % 97) % 40);
  std::vector<double> row{HhMmSs(SecondsOfTick(plan, index)), price};
  if (plan.market == kFuturesMarket) {
    row.push_back(volume);
    row.push_back(price * volume * 5.0);
  }
  return row;
}

void FeedDay(BKQuoteInterface& backend, const DayPlan& plan, const std::function<void(int)>& afterTick) {
  for (int i = 0; i < plan.ticks; ++i) {
    backend.AppendTick(plan.market, plan.symbol, TickRow(plan, i));
    if (afterTick) afterTick(i);
  }
}

}  // namespace simulated_day
