/*
 * Holds the one price rule: the limit form and PriceOr both build on the one-argument IsPrice, and
 * a limit bounds the value only when the limit itself passes it.
 */
#include "FieldCodec/QuotePrice.h"

#include <cmath>

namespace quote {

bool IsPrice(double value) {
  // Each comparison with NaN is false, so NaN fails here even without isfinite.
  return std::isfinite(value) && value > kPriceFloor && value < kEmptyMarker;
}

bool IsPrice(double value, double lowerLimit, double upperLimit) {
  if (!IsPrice(value)) return false;
  if (IsPrice(lowerLimit) && value < lowerLimit) return false;
  if (IsPrice(upperLimit) && value > upperLimit) return false;
  return true;
}

double PriceOr(double value, double fallback) { return IsPrice(value) ? value : fallback; }

}  // namespace quote
