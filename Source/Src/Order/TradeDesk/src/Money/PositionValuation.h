#pragma once
// The position profit and option market values of the CTP counters, valued by instrument and
// kept between quote pushes: a push values again only what its price can have moved, and the
// sums stay equal to a valuation of every detail. Reads TradeCore's details and the price caches.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Afx/CString.h"
#include "TradeCore/AccountQueries.h"
#include "InstrumentFacts.h"
#include "PriceCaches.h"
#include "RunningSum.h"

namespace tradedesk::money {

// The four option market values: yesterday's sell and buy side at the pre-settlement price,
// all sell and buy side at the last price.
struct OptionValues {
  double ys = 0;
  double yb = 0;
  double s = 0;
  double b = 0;
};
struct PositionFigures {
  double profit = 0;
  OptionValues values;
};

class PositionValuation {
 public:
  explicit PositionValuation(PriceCaches& prices) : prices_(prices) {}
  PositionValuation(const PositionValuation&) = delete;
  PositionValuation& operator=(const PositionValuation&) = delete;

  // Every held detail valued in list order (nothing kept): the profit, and the option values.
  double ValueAll(double& ys, double& yb, double& s, double& b);
  // A pushed last price: stores it and recomputes only the parts that can have changed (the
  // pushed instrument, instruments still unpriced, instruments whose cached prices changed
  // since); equal to ValueAll. A change of TradeCore's detail list or trading day rebuilds every
  // part.
  PositionFigures OnLastPricePush(const CString& instrument, double price);

 private:
  // What one instrument's details add to the figures, and whether a missing last price was asked.
  struct InstrumentPart {
    PositionFigures figures;
    bool unpriced = false;
  };
  // What the valuation reads of a detail, kept small so that a group's details share few cache
  // lines.
  struct HeldDetail {
    double openPrice = 0;
    double lastSettlement = 0;
    int volume = 0;
    char direction = 0;
    bool older = false;
    char exchangeID[9] = {};
  };
  static HeldDetail HeldOf(const OpenClosePositionDetailField& detail, const CString& tradingDay);
  // The held details' instruments and what the valuation reads of them, in list order, taken out
  // where TradeCore keeps the list.
  static std::vector<std::pair<std::string, HeldDetail>> HeldDetails(const CString& tradingDay);
  struct DetailGroup {
    std::vector<HeldDetail> details;
    InstrumentFacts facts;
    InstrumentPart part;
  };

  InstrumentPart ValueDetails(const std::string& instrument, const std::vector<HeldDetail>& details,
                              const InstrumentFacts& facts);
  void RebuildParts();
  // Values one instrument's details again and moves the totals by the difference.
  void Revalue(const std::string& instrument);
  void SumParts();

  // The push path's parts, by instrument, and what they were built from.
  std::unordered_map<std::string, DetailGroup> groups_;
  std::unordered_set<std::string> unpriced_;
  // Running totals of the parts (profit, ys, yb, s, b).
  RunningSum totals_[5];
  PositionFigures Totals() const;
  void AddPart(const PositionFigures& part, double sign);
  unsigned long long builtFromChange_ = ~0ULL;
  CString builtForDay_;

  PriceCaches& prices_;
};

}  // namespace tradedesk::money
