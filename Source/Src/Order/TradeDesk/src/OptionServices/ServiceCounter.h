#pragma once
// What the option service dialogs ask of the counter they work on: its kind, and the JZ counter's
// order query that the exercise dialog's exercise-order list and the lock dialog's request list
// are both read from.
#include "TradeDesk/src/Shared/QueryReserved.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace tradedesk {

// The counter type of TradeCore's trader object; 0 without one.
inline int CounterTypeOfTrader() {
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  return trader != nullptr ? trader->m_nCounterType : 0;
}

// The JZ counter's order query as both dialogs send it.
inline int RequestJzOrders() {
  CThostFtdcQryOrderFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().GetString());
  SetReservedText(query, kOrderQueryFurther, "0");
  query.chQueryFlag = 'a';
  query.llCuacctCode = Order_GetCuacctCode();
  return Order_ReqQryOrder(&query);
}

}  // namespace tradedesk
