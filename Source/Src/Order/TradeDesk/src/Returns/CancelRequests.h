#pragma once
// The cancel records the returns list sends for one order: the order action (with the ma
// counters' fields on those counters) and the cancel of an American exercise, filled from
// TradeCore's login values and the order as TradeCore keeps it.
#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

namespace tradedesk::returns {

// Zeroes `request` and fills it for a counter of `counterType`, stamped with `timeText`. False when
// the order cannot be named to the counter whole: on the ma counters an order number longer than
// its 10-character field or a local id that is no number of int range; nothing cut goes out.
bool BuildOrderAction(const CThostFtdcOrderFieldEx& order, int counterType, const CString& timeText,
                      CThostFtdcInputOrderActionFieldEx& request);
// Zeroes `record` and fills it; false when the order's instrument is no option id.
bool BuildExecuteCancel(const CThostFtdcOrderFieldEx& order, CThostFtdcAmericaOptionsExecuteFieldEx& record);

}  // namespace tradedesk::returns
