#pragma once
// The close order of an option strategy: its legs from TradeCore, their prices from the quotes,
// handed to TradeCore and the owner told.
#include <vector>

#include "Afx/AfxWin.h"
#include "FieldCodec/K9Format.h"

namespace positions {

// Nothing happens for a strategy TradeCore keeps no leg of.
void SendStrategyOrder(const CString& strategyID, CWnd* owner);
// The first price above 0 of the side (ask or bid), the last and the pre-settlement price; else
// item 225 (0 when absent).
double PickLegPrice(bool askSide, const std::vector<K9Format>& values);

}  // namespace positions
