#pragma once
// The texts of a list row's cells that the returns, positions and query lists share, each from
// the record's own field; pure, so that a list fills and refreshes its rows the same way.
#include <limits>

#include "Afx/CString.h"
#include "TradeCore/CounterVolumes.h"
#include "Win32/Types.h"

namespace tradedesk {

// A counter's volume, read or worked out in 64 bits, as a list shows it: never below 0 and at
// most `most` (what an int holds, unless a smaller bound such as what is held is given); the
// bound TradeCore's books keep their volumes in.
using tradecore::ClampedVolume;
CString VolumeText(long long value, long long most = std::numeric_limits<int>::max());
// '0' "买", '1' "卖", anything else empty.
CString DirectionText(char direction);
// The colour of a direction cell: red for a buy, green for anything else.
COLORREF DirectionColor(char direction);
// The first character of CombOffsetFlag: 开仓, 平仓, 强平, 平今, 平昨, 强减, 本地强平; else empty.
CString OffsetText(char offset);
// The first character of CombHedgeFlag: 投机, 套利, 套保, 备兑, 非备兑; else empty.
CString HedgeFlagText(char hedge);
// A price with four decimals and no trailing zeros (nor a trailing point): 12.5000 -> "12.5".
CString TrimmedPriceText(double price);
// The trigger condition of a conditional order with its price; empty for a plain order.
CString TriggerConditionText(char contingentCondition, double stopPrice);
// The instrument a row names: the id, or, when it is empty, product and the last four characters
// of the delivery month, with type and strike for an option ('C' or 'P' with a strike above 0).
CString RowInstrumentText(const char* instrumentID, const char* productID, const char* deliveryMonth,
                          char optionsType, double strikePrice);

}  // namespace tradedesk
