#pragma once
// What the account money bar holds for its computations between messages: the price caches, the
// position valuation of the quote pushes, the day's trades (close profit and premium, in
// TradeBook.h), the working orders (frozen funds and declaration fees, in KeptOrders.h) and the
// positions (used margin and exercises, in KeptPositions.h). The computations are free functions
// over these parts; what keeps nothing is in MoneyFigures.h. The bar stores the numbers in
// TradeCore's account record. UI thread only, like the bar.
#include "Afx/CString.h"
#include "InstrumentFacts.h"
#include "KeptOrders.h"
#include "KeptPositions.h"
#include "PositionValuation.h"
#include "PriceCaches.h"
#include "TradeBook.h"

class AccountMoneyCore {
 public:
  using OptionValues = tradedesk::money::OptionValues;
  using PositionFigures = tradedesk::money::PositionFigures;
  using ProductSums = tradedesk::money::ProductSums;

  // The price caches the computations read and fill.
  tradedesk::PriceCaches& Prices() { return prices_; }
  // The day's trades kept for the close profit and the premium.
  tradedesk::money::KeptTradeBook& Trades() { return tradeBook_; }
  // The positions kept for the used margin and the exercises.
  tradedesk::money::KeptPositionList& Positions() { return keptPositions_; }
  // The orders kept for the frozen funds and the declaration fees.
  tradedesk::money::KeptOrderList& Orders() { return keptOrders_; }

  // ---- Position profit and option market values
  double GetPositionProfitAndOptionMktVal_CTP(double& ys, double& yb, double& s, double& b) {
    return valuation_.ValueAll(ys, yb, s, b);
  }
  // A pushed last price of the CTP counters: stores it and recomputes only the parts that can
  // have changed (the pushed instrument, instruments still unpriced, instruments whose cached
  // prices changed since); equal to GetPositionProfitAndOptionMktVal_CTP. A change of TradeCore's
  // detail list or trading day rebuilds every part.
  PositionFigures OnLastPricePush(const CString& instrument, double price) {
    return valuation_.OnLastPricePush(instrument, price);
  }

 private:
  tradedesk::PriceCaches prices_;
  tradedesk::money::PositionValuation valuation_{prices_};
  tradedesk::money::KeptTradeBook tradeBook_;
  tradedesk::money::KeptOrderList keptOrders_;
  tradedesk::money::KeptPositionList keptPositions_;
};
