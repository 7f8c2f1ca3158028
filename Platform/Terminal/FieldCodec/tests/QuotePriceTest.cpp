/*
 * Checks the price rule against a table of values and limits, and checks PriceOr's fallback; each
 * table row carries a name, so a failure shows which case it was.
 */
#include "FieldCodec/QuotePrice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// isPrice is the expected result of IsPrice(value, lower, upper) for this row.
struct PriceCase {
  const char* name;
  double value;
  double lower;
  double upper;
  bool isPrice;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMarker = quote::kEmptyMarker;

// No limits given (0, or the empty marker as feeds send before the first quote) bound nothing.
const PriceCase kCases[] = {
    {"ordinary", 48000, 0, 0, true},
    {"zero before the first trade", 0, 0, 0, false},
    {"negative", -1, 0, 0, false},
    {"at the floor", 1e-7, 0, 0, false},
    {"the empty marker", kMarker, 0, 0, false},
    {"not a number", kNaN, 0, 0, false},
    {"infinite", kInf, 0, 0, false},
    {"below the lower limit", 43000, 45000, 51000, false},
    {"above the upper limit", 480000, 45000, 51000, false},
    {"at the limits", 51000, 45000, 51000, true},
    {"limits not sent yet", 480000, kMarker, kMarker, true},
    {"limits zero", 480000, 0, 0, true},
    {"a lower limit only", 44000, 45000, kMarker, false},
};

// Every row goes through the limit form; rows whose limits are 0 or the marker also test the plain
// rule, because such limits bound nothing. For example, "at the floor" fails because 1e-7 is not
// above kPriceFloor.
TEST(QuotePriceTest, TellsPricesFromMarkersAndBadTicks) {
  for (const PriceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quote::IsPrice(c.value, c.lower, c.upper), c.isPrice);
  }
}

// The marker, NaN and 0 each fail IsPrice, so 47000 comes back for them, while 47010 passes and is
// returned as it is.
TEST(QuotePriceTest, PriceOrFallsBackForWhatIsNoPrice) {
  EXPECT_EQ(quote::PriceOr(47010, 47000), 47010);
  EXPECT_EQ(quote::PriceOr(kMarker, 47000), 47000);
  EXPECT_EQ(quote::PriceOr(kNaN, 47000), 47000);
  EXPECT_EQ(quote::PriceOr(0, 47000), 47000);
}

}  // namespace
