#pragma once
// The day's trades as the close profit and the premium read them, kept from call to call, and
// the computations over them. The book's insides are the close profit's (CloseProfit.cpp).
#include <memory>

#include "PriceCaches.h"

namespace tradedesk::money {

struct TradeBook;
struct DropTradeBook {
  void operator()(TradeBook* book) const;
};
// A kept book: made on first use, brought up to date with TradeCore's trades on each.
using KeptTradeBook = std::unique_ptr<TradeBook, DropTradeBook>;

// The book brought up to date with the trades TradeCore added since.
TradeBook& UpToDate(KeptTradeBook& kept);

// The day's close profit of the futures' closes (settlement prices missing are fetched).
double GetClosePositionProfit_CTP(KeptTradeBook& kept, PriceCaches& prices);

// The day's option premium: what the buys paid and the sells received, and received less paid.
double GetPremium(KeptTradeBook& kept, double& paid, double& received);
double GetPremium(KeptTradeBook& kept);

}  // namespace tradedesk::money
