/*
 * Writes the ma stock counter's fields into an order record from TradeCore's account values and
 * the order's own values.
 */
#include "MaStockFields.h"

#include "RecordFields.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

bool FillMaStockFields(CThostFtdcInputOrderFieldEx& record, const MaStockOrder& order) {
  record.llCustCode = Order_GetCustCode();
  record.llCuacctCode = Order_GetCuacctCode();
  // SSE gives board "10", SZE gives "00", and any other exchange an empty board.
  fixed_text::SetText(record.szStkbd, order.exchange == "SSE" ? "10" : (order.exchange == "SZE" ? "00" : ""));
  fixed_text::SetText(record.szOrderPrice, order.orderPrice.str());
  record.llOrderQty = order.volume;
  record.iStkBiz = order.direction == '0' ? 100 : 101;
  record.iStkBizAction = order.marketPrice ? 120 : 100;
  // The result is false when either account text is refused by its writer; the other fields are
  // already set by then.
  return FillFullWidth(record.szTrdacct, Order_GetSecuritesTrdacct()) && CopyWhole(record.szStkpbu, Order_GetStkpbu());
}

}  // namespace tradedesk
