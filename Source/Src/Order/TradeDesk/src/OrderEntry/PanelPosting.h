#pragma once
// The order panel's posting helpers: records of requests and failed answers handed to TradeCore,
// which posts a copy to every window it knows. Each posted copy belongs to the window that
// receives it.
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradedesk {

void PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order);
void PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
void PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute, const CThostFtdcRspInfoFieldEx& rsp);
void BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp);
void BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx& rsp);

}  // namespace tradedesk
