#pragma once
// Brings the re-price dialogs their news: every order return the book took, an order query's row
// that ended an order, and every refused cancel, sent on the UI thread to each window registered
// with Order_iAddCatchPriceOrderDlgHwnd. The record sent is TradeCore's own copy, freed when the
// last window has read it.
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

class Core;

// `ended`: the record is the counter's own word that the order ended (order_messages::kChaseOrderEnded).
void SendOrderToChaseDialogs(Core& core, const CThostFtdcOrderFieldEx& order, bool ended);
// Only a refusal (ErrorID not 0) goes out.
void SendActionRefusalToChaseDialogs(Core& core, const CThostFtdcRspInfoFieldEx& rsp);
// The front dropped: no cancel a dialog awaits is answered (order_messages::kChaseCancelsLost).
void SendDropToChaseDialogs(Core& core);

}  // namespace tradecore
