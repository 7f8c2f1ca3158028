#include "SpinValues.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Messages.h"

namespace tradedesk {

long long LeadingInteger(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  constexpr long long kLimit = 1000000000000LL;  // far beyond every volume; keeps the sum exact
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    if (value > kLimit) value = kLimit;
  }
  return negative ? -value : value;
}

int LeadingInt(const char* text) {
  const long long value = LeadingInteger(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double LeadingDecimal(const char* text) {
  const double value = std::strtod(text, nullptr);
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, -DBL_MAX, DBL_MAX);
}

int StepVolume(const CString& text, unsigned int scrollCode) {
  long long volume = LeadingInteger(text);
  if (scrollCode == SB_LINEUP) ++volume;
  if (scrollCode == SB_LINEDOWN) --volume;
  if (volume < kMinVolume) volume = kMinVolume;
  if (volume > kMaxVolume) volume = kMaxVolume;
  return static_cast<int>(volume);
}

CString StepPrice(const CString& text, unsigned int scrollCode, double tick, int decimals) {
  double price = LeadingDecimal(text);
  if (scrollCode == SB_LINEUP) price += tick;
  if (scrollCode == SB_LINEDOWN) price -= tick;
  if (price < 0) price = 0;
  if (price > kMaxPrice) price = kMaxPrice;
  if (decimals < 0) decimals = 0;
  if (decimals > 10) decimals = 10;
  CString written;
  written.Format("%.*f", decimals, price);
  return written;
}

}  // namespace tradedesk
