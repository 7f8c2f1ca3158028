/*
 * Implements the simulated market. The constructor starts each instrument at its pre-settlement
 * price rounded to its tick and writes that quote. Step moves every instrument by the next entry
 * of a fixed tick pattern, clamped inside the day's limits. Write sets the quote items in the back
 * end's quote table, then hands its snapshot to the publisher.
 */
#include "SimMarket.h"

#include <algorithm>
#include <cmath>

#include "TradeBackend/BKOrderInterface.h"

namespace {

// Ticks moved at each step, in turn: a walk that drifts up and back.
constexpr int kPattern[] = {1, 2, -1, 1, -3, 2, -2, 1};
constexpr double kLimitShare = 0.05;  // the day's limits: 5% around the pre-settlement price

// Rounds to the nearest multiple of `tick`, e.g. 4.513 with tick 0.01 gives 4.51.
double OnTick(double price, double tick) { return std::round(price / tick) * tick; }

}  // namespace

SimMarket::SimMarket(std::vector<Instrument> instruments, Publisher publisher) : publisher_(std::move(publisher)) {
  for (Instrument& instrument : instruments) {
    const double last = OnTick(instrument.preSettlement, instrument.tick);
    states_.push_back(State{std::move(instrument), last});
    Write(states_.back());
  }
}

void SimMarket::Step() {
  // The pattern repeats every eight steps; at each step all instruments move by the same number of
  // ticks, each by its own tick size.
  const int ticks = kPattern[step_++ % std::size(kPattern)];
  for (State& state : states_) {
    const Instrument& i = state.instrument;
    const double upper = OnTick(i.preSettlement * (1 + kLimitShare), i.tick);
    const double lower = OnTick(i.preSettlement * (1 - kLimitShare), i.tick);
    // The last stays one tick inside the limits, so the bid and ask written one tick either side
    // never pass them: pre-settlement 40000 with tick 10 gives limits 38000 and 42000, and the
    // last stays within 38010 to 41990.
    state.last = std::clamp(state.last + ticks * i.tick, lower + i.tick, upper - i.tick);
    Write(state);
  }
}

double SimMarket::LastPrice(const CString& symbol) const {
  for (const State& state : states_) {
    if (state.instrument.symbol == symbol) return state.last;
  }
  return 0;
}

void SimMarket::Write(const State& state) const {
  const Instrument& i = state.instrument;
  const struct {
    WORD item;
    double value;
  } items[] = {
      {quote_items::kBidPrice1, state.last - i.tick},
      {quote_items::kAskPrice1, state.last + i.tick},
      {quote_items::kBidVolume1, 5},
      {quote_items::kAskVolume1, 7},
      {quote_items::kLastPrice, state.last},
      {quote_items::kPreSettlementPrice, i.preSettlement},
      {quote_items::kUpperLimitPrice, OnTick(i.preSettlement * (1 + kLimitShare), i.tick)},
      {quote_items::kLowerLimitPrice, OnTick(i.preSettlement * (1 - kLimitShare), i.tick)},
  };
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  for (const auto& [item, value] : items) backend.SetQuoteValue(i.market, i.symbol, item, value);
  // The snapshot is taken after every item is set, so the publisher gets the whole new quote.
  if (publisher_) publisher_(backend.QuoteSnapshot(i.market, i.symbol));
}
