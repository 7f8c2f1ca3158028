#pragma once
// A simulated trading day for the quote back end, for the host and tests: the services of a
// futures market (9: time, price, volume and amount per tick) and of an index market (27: time
// and price only) with their item descriptions, and a deterministic day of ticks for a symbol.
#include <functional>

#include "MarketBackend/BKQuoteInterface.h"

namespace simulated_day {

inline constexpr unsigned char kFuturesMarket = 9;
inline constexpr unsigned char kIndexMarket = 27;

// Sets up the two services, their title items and the item descriptions.
void InstallServices(BKQuoteInterface& backend);

struct DayPlan {
  unsigned char market;
  CString symbol;
  CString commodity;
  double preClose;
  double tick;           // price step
  long tradeDate;        // yyyymmdd
  int secondsPerTick;    // time between ticks
  int ticks;             // how many ticks the day gets; the sections bound them
  bool nightSession;     // the day opens the evening before: 21:00-02:30, 09:00-10:15, 10:30-11:30, 13:30-15:00
};

// Makes the symbol known with its previous close, market status (state 1, open) and sections
// (09:00-11:30 and 13:30-15:00, or those of a night-session day).
void OpenDay(BKQuoteInterface& backend, const DayPlan& plan);
// The trading sections of the plan's day, in session order.
std::vector<CSectionTime> SectionsOf(const DayPlan& plan);
// The tick row of tick `index` of the plan, in the service's tick item order.
std::vector<double> TickRow(const DayPlan& plan, int index);
// Appends the day's ticks one by one (listeners hear each); `afterTick` runs after each.
void FeedDay(BKQuoteInterface& backend, const DayPlan& plan, const std::function<void(int)>& afterTick = nullptr);

}  // namespace simulated_day
