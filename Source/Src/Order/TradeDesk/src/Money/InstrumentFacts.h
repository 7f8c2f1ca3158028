#pragma once
// What the money computations look up of instruments once per call: product class, multiple and
// product, the commission ratios of a product, and the larger-side margin rule's sums.
#include <map>
#include <string>
#include <unordered_map>

#include "Afx/CString.h"

namespace tradedesk::money {

// Product class and multiple of an instrument, looked up once per call.
struct InstrumentFacts {
  char productClass = 0;
  int multiple = 0;
  CString product;
  bool Option() const { return productClass == '1' || productClass == '5' || productClass == '6'; }
};

class FactsCache {
 public:
  const InstrumentFacts& Of(const std::string& instrument);

 private:
  std::unordered_map<std::string, InstrumentFacts> facts_;
};

// Per-product margin sums of the larger-side rule.
using ProductSums = std::map<std::string, double>;
// The larger-side rule: per product the larger of the long and short sums, added up.
double LargerSides(const ProductSums& longSums, const ProductSums& shortSums);

// The commission ratios of a product (open, close, close today; by money, by volume), looked up
// once per call.
struct FeeRates {
  bool held = false;
  double ratios[6] = {};
};
using FeeRateCache = std::unordered_map<std::string, FeeRates>;
// The fee a working order holds back (0, with a rate query asked, when the product's rates are
// not known yet).
double FeeOf(const std::string& instrument, const InstrumentFacts& facts, int volume, double price, char offsetFlag,
             FeeRateCache& rates);

}  // namespace tradedesk::money
