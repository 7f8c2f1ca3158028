#pragma once
// A running total that carries its rounding, so that taking parts out and putting them back many
// times keeps it equal to a fresh sum of the parts.
namespace tradedesk::money {

struct RunningSum {
  double sum = 0;
  double carry = 0;
  void Add(double value);
  double Value() const { return sum + carry; }
};

}  // namespace tradedesk::money
