#pragma once
// Brings the re-price dialogs their news: every order return and every refused cancel, sent on the
// UI thread to each window registered with Order_iAddCatchPriceOrderDlgHwnd. The record sent is
// TradeCore's own copy, freed when the last window has read it.
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

class Core;

void SendOrderToChaseDialogs(Core& core, const CThostFtdcOrderFieldEx& order);
// Only a refusal (ErrorID not 0) goes out.
void SendActionRefusalToChaseDialogs(Core& core, const CThostFtdcRspInfoFieldEx& rsp);
// The front dropped: no cancel a dialog awaits is answered (order_messages::kChaseCancelsLost).
void SendDropToChaseDialogs(Core& core);

}  // namespace tradecore
