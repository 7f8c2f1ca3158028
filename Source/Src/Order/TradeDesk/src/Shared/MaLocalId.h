#pragma once
// A new order local id of the ma counters, which number an order by it (iOrderBsn): the whole id,
// digits only, within int, drawn again a few times when TradeCore's id does not fit.
#include "Afx/CString.h"

namespace tradedesk {

// True with the id and its number; false when no id that fits came in a few draws.
bool DrawMaLocalId(int counterType, CString& id, int& orderBsn);

}  // namespace tradedesk
