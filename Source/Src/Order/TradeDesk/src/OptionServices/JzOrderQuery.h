#pragma once
// The JZ counter's order query as the option service dialogs send it: the exercise dialog's
// exercise-order list and the lock dialog's request list are both read from its answer.
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace tradedesk {

inline int RequestJzOrders() {
  CThostFtdcQryOrderFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().GetString());
  query.Reserved93[130 - 93] = '0';  // the further text field the counter wants as "0"
  query.chQueryFlag = 'a';
  query.llCuacctCode = Order_GetCuacctCode();
  return Order_ReqQryOrder(&query);
}

}  // namespace tradedesk
