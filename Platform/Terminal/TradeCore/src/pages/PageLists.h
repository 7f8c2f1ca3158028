#pragma once
// The lists the query pages read: requests for quote, statement entries and parked orders, each
// filled by the answer of its last query on the trader object's thread and read by the pages on
// the UI thread; and the strategy orders the positions page handed over.
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "TradeCore/src/AnswerList.h"
#include "TradeCore/src/LockedList.h"

namespace tradecore {

struct PageLists {
  static PageLists& Get();
  void Reset();

  AnswerList<CThostFtdcForQuoteFieldEx> quotes;
  AnswerList<CRspStkStatementFieldEx> statement;
  AnswerList<CThostFtdcParkedOrderFieldEx> parkedOrders;
  LockedList<COrderPriceAgent> strategyOrders;
};

}  // namespace tradecore
