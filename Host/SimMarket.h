#pragma once
// The host's simulated market: each step moves the last price of every instrument by a few
// ticks, in a fixed pattern that stays inside the day's limits, and writes the quote items into
// the back end's quote table; each new quote is also handed to the publisher (TradeCore's quote
// push in the host).
#include <functional>
#include <vector>

#include "Afx/CString.h"
#include "HubClient/QuoteRecords.h"

class SimMarket {
 public:
  struct Instrument {
    unsigned char market;  // quote market code (9 futures, 27 SSE, 26 SZE, 'm' options)
    CString symbol;
    double preSettlement;
    double tick;
  };
  using Publisher = std::function<void(const CMemoryInfo&)>;

  SimMarket(std::vector<Instrument> instruments, Publisher publisher = nullptr);
  // Moves every instrument one step and publishes its quote.
  void Step();
  // The last price of `symbol`; 0 when the market does not quote it.
  double LastPrice(const CString& symbol) const;

 private:
  struct State {
    Instrument instrument;
    double last;
  };
  void Write(const State& state) const;

  std::vector<State> states_;
  Publisher publisher_;
  unsigned step_ = 0;
};
