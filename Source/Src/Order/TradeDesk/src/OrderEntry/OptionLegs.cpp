// What the option senders share beside the reading of the legs: the ma option counter's business
// code, board and fields of a record, and a leg's part of a strategy's type code.
#include "OptionLegs.h"

#include "OrderRecipe.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

int OptionStkBiz(char direction, char offset, bool covered) {
  if (offset == '0') return direction == '0' ? 400 : (covered ? 404 : 402);
  if (offset == '1') return direction == '1' ? 401 : (covered ? 405 : 403);
  return 0;
}

CString OptionBoardOf(const CString& exchange) {
  if (exchange == "SSE") return "15";
  if (exchange == "SZE") return "05";
  return CString();
}

CString StrategyLegCode(const OptionLeg& leg) {
  CString code;
  code.Format("%c%c", leg.direction == '0' ? 'B' : 'S', leg.letter);
  return code;
}

bool FillMaOptionFields(CThostFtdcInputOrderFieldEx& record, const OptionLeg& leg, int volume,
                        const MaOptionFields& fields) {
  CString orderPrice;
  if (!FormatOrderPrice(leg.price.market ? 0.0 : leg.price.value, 4, orderPrice)) return false;
  record.llCuacctCode = Order_GetCuacctCode();
  record.iIntOrg = Order_GetIntOrg();
  record.llOrderQty = volume;
  record.iStkBiz = fields.stkBiz;
  record.iStkBizAction = leg.price.market ? 134 : 130;
  return CopyWhole(record.szStkbd, fields.board) && FillFullWidth(record.szTrdacct, Order_GetSecuritesTrdacct()) &&
         CopyWhole(record.szOptNum, Order_GetOptNum(leg.contractId)) && CopyWhole(record.szOrderPrice, orderPrice) &&
         CopyWhole(record.szStkpbu, fields.tradeUnit);
}

}  // namespace tradedesk
