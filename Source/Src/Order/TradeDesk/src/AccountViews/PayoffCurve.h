#pragma once
// The expiry payoff of an option strategy as a piecewise linear function of the underlying
// price: one line per interval between the legs' strikes, the break-even prices, the largest
// profit and risk, and the points of the curve to draw. Prices are never below 0: the left end of
// the price axis is price 0; the right end is open.
#include <vector>

namespace tradedesk {

#pragma pack(push, 1)
struct StrategyLeg {
  char side;     // 0 buy, 1 sell
  char type;     // 0 call, 1 put
  double strike;
  double premium;
};
#pragma pack(pop)

// A profit of kUnlimited, or a risk of -kUnlimited, has no bound.
inline constexpr double kUnlimited = 9999999.9;

struct PayoffSegment {
  int slope = 0;
  double intercept = 0.0;
  double At(double price) const { return slope * price + intercept; }
};

struct CurvePoint {
  double price;
  double payoff;
};

class PayoffCurve {
 public:
  // Computes everything from the legs; no legs leave the curve empty.
  void Set(const std::vector<StrategyLeg>& legs, double multiplier, double amount);
  void Clear();

  bool Empty() const { return strikes_.empty(); }
  const std::vector<double>& Strikes() const { return strikes_; }
  const std::vector<PayoffSegment>& Segments() const { return segments_; }
  const std::vector<double>& BreakEvens() const { return breakEvens_; }
  const std::vector<CurvePoint>& Points() const { return points_; }
  double MaxProfit() const { return maxProfit_; }  // per unit
  double MaxRisk() const { return maxRisk_; }      // per unit
  double MinPrice() const { return minPrice_; }
  double MaxPrice() const { return maxPrice_; }
  double MinPayoff() const { return minPayoff_; }
  double MaxPayoff() const { return maxPayoff_; }
  double Cost() const { return cost_; }
  double Multiplier() const { return multiplier_; }
  double Amount() const { return amount_; }

  // The profit of the whole strategy at `price`, and its ratio to the cost (else to the amount,
  // else `ratio` unchanged); false without strikes.
  bool ProfitAt(double price, double& profit, double& ratio) const;

 private:
  void BuildSegments(const std::vector<StrategyLeg>& legs);
  void FindBreakEvensAndExtremes();
  void SpanPrices();
  void SamplePoints();
  std::vector<double> strikes_;
  std::vector<PayoffSegment> segments_;
  std::vector<double> breakEvens_;
  std::vector<CurvePoint> points_;
  double maxProfit_ = -kUnlimited;
  double maxRisk_ = kUnlimited;
  double minPrice_ = 0.0;
  double maxPrice_ = 0.0;
  double minPayoff_ = 0.0;
  double maxPayoff_ = 0.0;
  double cost_ = 0.0;
  double multiplier_ = 0.0;
  double amount_ = 0.0;
};

// The line of one leg at `price`; at the strike itself a call counts as exercised unless
// `atStrikeBelow`, a put only then.
PayoffSegment LegPayoff(const StrategyLeg& leg, double price, bool atStrikeBelow);

}  // namespace tradedesk
