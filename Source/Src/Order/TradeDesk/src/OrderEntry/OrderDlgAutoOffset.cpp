// The option sender with the automatic offset: row 2 closes what the position can close and
// opens the rest, after cancelling a resting close order that holds the position. Unlike the
// futures sender it stops at the first part that is not sent.
#include "AutoOffsetPlan.h"
#include "OptionLegs.h"
#include "OrderRecipe.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::LocalIdForm;
using tradedesk::OptionLeg;
using tradedesk::OptionOrder;
using tradedesk::OrderLine;
using tradedesk::OrderRecipe;
using tradedesk::PasswordWipe;
using tradedesk::SendResult;

void COrderDlg::SendStockOptionOrder() {
  OrderRecipe recipe(*this);
  OptionOrder order;
  tradedesk::OptionLegReading reading;
  reading.ids = tradedesk::StockOptionIds::Formed;
  if (!ReadOptionLegs(order, reading)) return;
  const OptionLeg& leg = order.legs[0];  // a second leg is read and checked, never sent
  const bool maCounter = Order_IsJZCounter(recipe.CounterType());

  const tradedesk::AutoOffsetPlan plan = tradedesk::PlanAutoOffset(order.volume, m_closeable.free, m_closeable.pending);
  if (plan.cancelsRestingClose) {
    CThostFtdcOrderFieldEx resting{};
    if (Order_GetOrderInfoByDetail(resting, leg.contractId, leg.direction, '1', order.hedge, m_closeable.pending)) {
      CancelCloseOrders(resting);
    }
  }
  // On the ma counter a close part that follows a cancel is listed directly; every other part
  // reaches the returns list as a posted insert request.
  const tradedesk::Listing listing =
      maCounter && plan.cancelsRestingClose ? tradedesk::Listing::ListCtrl : tradedesk::Listing::PostInsertReq;
  for (const tradedesk::OffsetPart& part : plan.parts) {
    const OrderLine line{leg.contractId, order.exchange, leg.direction, part.offset,
                         maCounter ? '\0' : order.hedge, leg.price, part.volume};
    CThostFtdcInputOrderFieldEx record;
    PasswordWipe wipe(record);
    if (!recipe.FillCommon(record, line, !maCounter)) return;
    record.chFlag185 = '1';
    if (maCounter) {
      tradedesk::MaOptionFields fields;
      fields.stkBiz = tradedesk::OptionStkBiz(leg.direction, part.offset, order.covered);
      fields.board = tradedesk::OptionBoardOf(order.exchange);
      if (!tradedesk::FillMaOptionFields(record, leg, part.volume, fields)) {
        AfxMessageBox("下单失败, 委托信息过长");
        return;
      }
      if (!recipe.AssignLocalId(record, LocalIdForm::Ma)) return;
    } else if (!recipe.AssignLocalId(record, LocalIdForm::Ctp)) {
      return;
    }
    // An open part follows only a close part that went out.
    if (recipe.Send(record, tradedesk::kFirstLegTexts, listing) != SendResult::Sent) return;
  }
}
