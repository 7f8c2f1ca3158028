/*
 * Builds a synthetic trading day on the quote back end. InstallServices sets the two markets' tick
 * layouts, their market-wide title items and the item descriptions. OpenDay registers a symbol
 * with its previous close, an open market status and its session sections. FeedDay then appends
 * TickRow's generated rows one at a time, so listeners see each tick. InstallServices has to run
 * first, because rows for a market with no layout are dropped.
 */
#include "MarketBackend/SimulatedDay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TradeBackend/BKOrderInterface.h"

namespace simulated_day {

namespace {

struct ItemDescription {
  WORD item;
  const char* name;
  DWORD decimals;
  int width;
};

// Every item uses an attribute of 0; `width` is the item's maximum display width.
constexpr ItemDescription kItems[] = {
    {125, "最新", 0, 8}, {129, "昨收", 0, 8}, {413, "成交量", 0, 8}, {483, "成交额", 0, 12},
    {101, "买价", 0, 8},  {102, "卖价", 0, 8}, {143, "时间", 0, 6},  {505, "结算", 0, 8},
};

// Seconds since midnight at which the section starts.
long StartOf(const CSectionTime& section) { return section.m_cStartHour * 3600L + section.m_cStartMinute * 60L; }
long LengthOf(const CSectionTime& section) {
  const long end = section.m_cEndHour * 3600L + section.m_cEndMinute * 60L;
  return (end - StartOf(section) + 86400) % 86400;
}

// The tick's time of day: through the sections in order, past midnight included.
long SecondsOfTick(const DayPlan& plan, int index) {
  // e.g. the day session with 60 s per tick and index 150 gives offset 9000. That equals the first
  // section's length, so it falls at offset 0 of 13:30, which is 48600.
  long offset = static_cast<long>(index) * plan.secondsPerTick;
  const std::vector<CSectionTime> sections = SectionsOf(plan);
  for (const CSectionTime& section : sections) {
    if (offset < LengthOf(section)) return (StartOf(section) + offset) % 86400;
    offset -= LengthOf(section);
  }
  // Ticks past the last section keep counting on from its end.
  return (StartOf(sections.back()) + LengthOf(sections.back()) + offset) % 86400;
}

double HhMmSs(long seconds) {
  // e.g. 48600 becomes 13·10000 + 30·100 + 0 = 133000.
  return static_cast<double>(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
}

}  // namespace

// The layouts' item order (time, price, then volume and amount for futures) is the order in which
// TickRow builds its rows.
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
  // Both the latest price and the previous close start at the previous close, so the title shows
  // no change before the first tick.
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
  const std::vector<CSectionTime> session = SectionsOf(plan);
  // Only the session's sections are filled; any remaining entries stay value-initialized.
  std::copy(session.begin(), session.end(), sections.begin());
  backend.SetSectionTimes(plan.market, plan.symbol, sections);
}

std::vector<CSectionTime> SectionsOf(const DayPlan& plan) {
  if (plan.nightSession) {
    return {CSectionTime{21, 0, 2, 30}, CSectionTime{9, 0, 10, 15}, CSectionTime{10, 30, 11, 30},
            CSectionTime{13, 30, 15, 0}};
  }
  return {CSectionTime{9, 0, 11, 30}, CSectionTime{13, 30, 15, 0}};
}

std::vector<double> TickRow(const DayPlan& plan, int index) {
  const double wave = 24.0 * std::sin(index / 41.0) + 9.0 * std::sin(index / 9.0) + index / 30.0;
  // The price moves from the previous close in whole ticks of a deterministic wave, so repeated
  // runs give identical rows.
  const double price = plan.preClose + plan.tick * std::round(wave);
  // Always between 1 and 40.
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
    // Runs after each tick has been stored and its listeners notified; it may be empty.
    if (afterTick) afterTick(i);
  }
}

}  // namespace simulated_day
