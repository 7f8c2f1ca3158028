#pragma once
// What the positions page asks TradeCore about option strategy orders: the legs kept for a
// strategy id, the offset text of a leg, and the close order it hands over.
#include <vector>

#include "Afx/CString.h"
#include "TradeCore/OrderPanelData.h"

class COrderPriceAgent;

// The legs of the combination list with that strategy id, in the list's order.
std::vector<CombineContract> Order_SearchCombineContractByStrategyID(const CString& strStrategyID);
// '0' "开仓", '1' "平仓", '2' "强平", '3' "平今", '4' "平昨", '5' "强减", '6' "本地强平"; else "".
CString Order_GetOpenClose(char cOffsetFlag);
// Keeps a copy of the strategy order for whoever sends it next.
void Order_vSetOptionStrategyOrder(const COrderPriceAgent& agent);

namespace tradecore {

// The strategy orders handed over since the last reset, first to last.
std::vector<COrderPriceAgent> StrategyOrders();

}  // namespace tradecore
