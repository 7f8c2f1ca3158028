#pragma once
// The values the panel's spin arrows step: parsed as the user left them, with checked
// conversions, stepped and clamped.
#include "Afx/CString.h"
#include "TradeDesk/src/Shared/OrderInput.h"

namespace tradedesk {

inline constexpr int kMinVolume = 1;
inline constexpr int kMaxVolume = kMaxTypedVolume;
inline constexpr double kMaxPrice = 1000000.0;

// The lenient readings, for texts whose leading number counts (what the user left in an edit
// before an arrow, stored and counter texts, estimates), through the one reader of such texts: the
// leading integer as atoi reads it, saturating within int (0 when there is none), and the leading
// decimal as atof reads it (0 when there is none or it is no number, saturating at the largest
// double). User input that goes into an order is read strictly (Shared/OrderInput.h).
int LeadingInt(const char* text);
double LeadingDecimal(const char* text);

// The volume after one arrow (SB_LINEUP adds one, SB_LINEDOWN takes one) from the edit's text,
// read as its leading integer (0 when there is none; a huge one saturates), within 1..1000000.
int StepVolume(const CString& text, unsigned int scrollCode);
// The price after one arrow by `tick`, within 0..1000000, written with `decimals` decimals. A text
// that is no number reads as 0.
CString StepPrice(const CString& text, unsigned int scrollCode, double tick, int decimals);

}  // namespace tradedesk
