#pragma once
// The account money bar's price caches and the state its computations keep between messages,
// each a part of its own: the position valuation of the quote pushes, the day's trades (close
// profit and premium), the working orders (frozen funds and declaration fees) and the positions
// (used margin and exercises). What keeps nothing is in MoneyFigures.h. The bar stores the
// numbers in TradeCore's account record. UI thread only, like the bar.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "FieldCodec/K9Format.h"
#include "TradeCore/AccountQueries.h"
#include "InstrumentFacts.h"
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

  // ---- Funds held back by working orders and exercises
  void GetFrzDataInfor_CTP(double& frozenMargin, double& frozenFee);
  void GetExeOptionFrzMarginAndCommission(double& margin, double& commission);
  double GetFrzPremium();
  double GetOrderSBF();
  void GetFrzMargin_JZ(double& frozenMargin);

 private:
  using InstrumentFacts = tradedesk::money::InstrumentFacts;
  using FactsCache = tradedesk::money::FactsCache;
  using FeeRateCache = tradedesk::money::FeeRateCache;
  using RunningSum = tradedesk::money::RunningSum;

  // The steps of the funds held back by working orders and exercises.
  struct FrozenPass;
  void FreezeCombinationOrder(const CThostFtdcOrderFieldEx& order, const std::string& id, FrozenPass& pass);
  void FreezeSingleOrder(const CThostFtdcOrderFieldEx& order, const std::string& id, FrozenPass& pass);
  // The orders' margin beyond what the positions already hold (never below 0).
  double MarginBeyondPositions(const FrozenPass& pass);
  void AddExerciseCommission(const CThostFtdcInvestorPositionFieldEx& position, const CString& instrument,
                             const CString& symbol, double multiple, double& commission);
  void AddExerciseMargin(const CThostFtdcInvestorPositionFieldEx& position, const CString& instrument,
                         const CString& symbol, const CString& broker, const CString& user, double& margin);

  tradedesk::PriceCaches prices_;
  tradedesk::money::PositionValuation valuation_{prices_};


  tradedesk::money::KeptTradeBook tradeBook_;

 public:
  // The day's orders as the frozen figures and the declaration fees read them, kept from call to
  // call.
  struct KeptOrders;

 private:
  KeptOrders& KeptOrderList();
  struct DropKeptOrders {
    void operator()(KeptOrders* orders) const;
  };
  std::unique_ptr<KeptOrders, DropKeptOrders> keptOrders_;

  tradedesk::money::KeptPositionList keptPositions_;
};
