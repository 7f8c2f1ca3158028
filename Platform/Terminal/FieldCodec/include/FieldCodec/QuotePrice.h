#pragma once
// What a quote feed's value must be to be read as a price. Feeds mark a field that has no value
// with the largest double (the ask at the upper limit, the bid at the lower, the limit prices
// before the day's first quote), send 0 for a last price before the first trade, and now and then
// a bad tick. Every reader of a quote price asks this one rule.
#include <limits>

namespace quote {

// The feeds' marker for a field with no value.
inline constexpr double kEmptyMarker = std::numeric_limits<double>::max();
// A value at or below this is no price (0 before the first trade, and float noise around it).
inline constexpr double kPriceFloor = 1e-7;

// True when `value` can be a price: finite, above the floor and not the empty marker.
bool IsPrice(double value);

// The same, and within the day's limit prices where the quote gives them: a limit that is itself
// no price (not sent yet, or the empty marker) bounds nothing.
bool IsPrice(double value, double lowerLimit, double upperLimit);

// `value` when it is a price, else `fallback`.
double PriceOr(double value, double fallback);

}  // namespace quote
