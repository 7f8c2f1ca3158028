/*
 * Computes the values the spin arrows write. Each text is read leniently as its leading number,
 * stepped by one arrow code and clamped into range. For example, "abc" reads 0 and a down arrow
 * gives -1, which is clamped to 1. For a price, "12.3" with tick 0.2 and an up arrow gives 12.5,
 * written with the given decimals.
 */
#include "SpinValues.h"

#include <algorithm>

#include "PriceFeed.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/Messages.h"
#include "Win32/NumberText.h"

namespace tradedesk {

int LeadingInt(const char* text) { return number_text::LeadingInteger<int>(text); }

// atof's reading, a value beyond double taken as the largest one (the price arrows then clamp it).
double LeadingDecimal(const char* text) { return text ? number_text::ParseLeadingReal(text).value : 0.0; }

int StepVolume(const CString& text, unsigned int scrollCode) {
  // A long long lets a text at the int limit step past it without overflow before the clamp brings
  // it back.
  long long volume = LeadingInt(text);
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
  // Stepping "0.1" down by 0.2 gives -0.1, which is written as 0.
  if (price < 0) price = 0;
  if (price > kMaxPrice) price = kMaxPrice;
  // Decimals are kept within 0..10, so a negative count from the lookup writes whole numbers.
  if (decimals < 0) decimals = 0;
  if (decimals > 10) decimals = 10;
  return PriceText(static_cast<BYTE>(decimals), price);
}

}  // namespace tradedesk
