#include "PayoffCurve.h"

#include <algorithm>
#include <cmath>

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

PayoffSegment LegPayoff(const StrategyLeg& leg, double price, bool atStrikeBelow) {
  const bool buy = leg.side == 0;
  const bool call = leg.type == 0;
  const bool active = call ? (price > leg.strike || (price == leg.strike && !atStrikeBelow))
                           : (price < leg.strike || (price == leg.strike && atStrikeBelow));
  if (!active) return {0, buy ? -leg.premium : leg.premium};
  const int sign = buy ? 1 : -1;
  // A call gains above its strike, a put below it: the put's slope and strike part turn round.
  const int slope = call ? sign : -sign;
  const double strikePart = call ? -leg.strike : leg.strike;
  return {slope, sign * strikePart - sign * leg.premium};
}

void PayoffCurve::Clear() { *this = PayoffCurve(); }

void PayoffCurve::Set(const std::vector<StrategyLeg>& legs, double multiplier, double amount) {
  Clear();
  multiplier_ = multiplier;
  amount_ = amount;
  if (legs.empty()) return;
  for (const StrategyLeg& leg : legs) {
    const double strike = leg.strike;  // a packed field: copied, never bound to a reference
    strikes_.push_back(strike);
    cost_ += (leg.side == 0 ? 1.0 : -1.0) * leg.premium * multiplier;
  }
  std::sort(strikes_.begin(), strikes_.end());
  cost_ = std::max(cost_, 0.0);
  BuildSegments(legs);
  FindBreakEvensAndExtremes();
  SpanPrices();
  SamplePoints();
}

// One segment left of each strike and one past the last: the legs' payoffs summed.
void PayoffCurve::BuildSegments(const std::vector<StrategyLeg>& legs) {
  const auto sumAt = [&](double price, bool atStrikeBelow) {
    PayoffSegment sum;
    for (const StrategyLeg& leg : legs) {
      const PayoffSegment one = LegPayoff(leg, price, atStrikeBelow);
      sum.slope += one.slope;
      sum.intercept += one.intercept;
    }
    return sum;
  };
  for (double strike : strikes_) segments_.push_back(sumAt(strike, true));
  segments_.push_back(sumAt(strikes_.back(), false));
}

// Where each segment crosses zero, and the most the strategy can win and lose (the left end at
// price 0, the right one open).
void PayoffCurve::FindBreakEvensAndExtremes() {
  for (std::size_t j = 0; j < segments_.size(); ++j) {
    const PayoffSegment& segment = segments_[j];
    const double lo = j == 0 ? 0.0 : strikes_[j - 1];
    const bool openRight = j + 1 == segments_.size();
    const double hi = openRight ? kUnlimited : strikes_[j];
    double atLo = segment.intercept;
    double atHi = segment.intercept;
    if (segment.slope != 0) {
      const double zero = -segment.intercept / segment.slope;
      if (lo <= zero && zero < hi && zero > 0) breakEvens_.push_back(zero);
      atLo = segment.At(lo);
      atHi = openRight ? (segment.slope >= 1 ? kUnlimited : -kUnlimited) : segment.At(hi);
    }
    maxProfit_ = std::max({maxProfit_, atLo, atHi});
    maxRisk_ = std::min({maxRisk_, atLo, atHi});
  }
}

// The prices the chart spans: the strikes and break-evens, widened on both sides.
void PayoffCurve::SpanPrices() {
  minPrice_ = 9999999.0;
  maxPrice_ = -1.0;
  for (const std::vector<double>* prices : {&strikes_, &breakEvens_}) {
    for (double price : *prices) {
      minPrice_ = std::min(minPrice_, price);
      maxPrice_ = std::max(maxPrice_, price);
    }
  }
  const double n = static_cast<double>(strikes_.size());
  const double widen = (maxPrice_ - minPrice_) / (n * n);
  minPrice_ = std::max(0.0, minPrice_ - widen);
  maxPrice_ += widen;
}

// The curve's corners: the span's ends and the strikes, with the payoff range they reach.
void PayoffCurve::SamplePoints() {
  const auto payoffAt = [&](double price) {
    const auto first = std::lower_bound(strikes_.begin(), strikes_.end(), price);
    return segments_[static_cast<std::size_t>(first - strikes_.begin())].At(price);
  };
  points_.push_back({minPrice_, payoffAt(minPrice_)});
  for (double strike : strikes_) points_.push_back({strike, payoffAt(strike)});
  points_.push_back({maxPrice_, payoffAt(maxPrice_)});
  minPayoff_ = points_.front().payoff;
  maxPayoff_ = points_.front().payoff;
  for (const CurvePoint& point : points_) {
    minPayoff_ = std::min(minPayoff_, point.payoff);
    maxPayoff_ = std::max(maxPayoff_, point.payoff);
  }
}

bool PayoffCurve::ProfitAt(double price, double& profit, double& ratio) const {
  if (strikes_.empty()) return false;
  const auto notAbove = std::upper_bound(strikes_.begin(), strikes_.end(), price);
  profit = segments_[static_cast<std::size_t>(notAbove - strikes_.begin())].At(price) * multiplier_;
  if (cost_ > 0) {
    ratio = profit / cost_;
  } else if (amount_ > 0) {
    ratio = profit / amount_;
  }
  return true;
}

}  // namespace tradedesk
