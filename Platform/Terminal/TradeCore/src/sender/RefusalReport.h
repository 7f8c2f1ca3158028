#pragma once
// A refusal the counter answers to an order is shown to the user: the order windows get
// "MSG_SHOWRSPERRINFO" with TradeCore's text, sent on the UI thread so that the text lives for
// the call.
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

class Core;

// Once per refused order (a counter answers a refusal twice); from any thread.
void ReportRefusal(Core& core, const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp);

}  // namespace tradecore
