#pragma once
// A new order local id of the ma counters, which number an order by it (iOrderBsn): the whole id,
// digits only, within int, drawn again a few times when TradeCore's id does not fit.
#include "Afx/CString.h"

namespace tradedesk {

// True with the id and its number; false when no id that fits came in a few draws.
bool DrawMaLocalId(int counterType, CString& id, int& orderBsn);

// What an order record's OrderLocalID holds, with its terminator and room to spare.
inline constexpr int kMaLocalIdBuffer = 20;

// The same id written into a record-sized buffer and registered with TradeCore with its number
// (Order_SetOrderLocalID), as the exercise records need it.
bool DrawAndRegisterMaLocalId(int counterType, char (&id)[kMaLocalIdBuffer], int& orderBsn);

}  // namespace tradedesk
