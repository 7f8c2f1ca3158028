// The stock and ETF sender of the two stock counters, and the American option exercise sender.
#include "OrderReader.h"
#include "OrderRecipe.h"
#include "OrderSenders.h"
#include "PanelControls.h"
#include "PanelPosting.h"
#include "PanelText.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/src/Shared/MaStockFields.h"
#include "Win32/FixedText.h"

namespace tradedesk {

void OrderSenders::Stock() {
  OrderRecipe recipe;
  OrderLine line;
  // A rejected reading sends nothing.
  if (!reader_.ReadPlainOrder(line)) return;
  // Stock orders always carry offset '0' and hedge '1', whatever the offset list shows.
  line.offset = '0';
  line.hedge = '1';
  if (recipe.Trader() == nullptr) return;
  const bool maCounter = Order_IsJZ_STKCounter(recipe.CounterType());
  CString orderPrice;
  // Only the Ma counter needs the price as text with its fixed decimals; a price that cannot be
  // written that way refuses the order and focuses the price edit.
  if (maCounter && !FormatOrderPrice(line.price.value, kMaStockPriceDecimals, orderPrice)) {
    Refuse("价格错误", c_.m_edtPrice);
    return;
  }
  RecordShape shape{!maCounter, '\0', maCounter ? LocalIdForm::Ma : LocalIdForm::Ctp, true, {}};
  // The lambda holds `line` and `orderPrice` by reference, so it must run within Place. Both
  // counters get MinVolume 100, but only the Ma counter's extra fields can fail the record.
  shape.ownFields = [&](CThostFtdcInputOrderFieldEx& record) {
    record.MinVolume = 100;
    return !maCounter ||
           FillMaStockFields(record, {line.exchange.str(), line.direction, line.price.market, orderPrice, line.volume});
  };
  // The message texts follow the counter, like the record shape.
  recipe.Place(line, shape, maCounter ? kMaStockTexts : kOrderTexts);
}

void OrderSenders::AmericaExecute() {
  CThostFtdcAmericaOptionsExecuteFieldEx record{};
  if (!reader_.ReadAmericaExecute(record)) return;
  // The third message is empty.
  if (!CheckSession({"美式期权执行失败, 连接断开", "美式期权执行失败, 没有登录", ""})) return;
  if (Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("ReqAmericaExecuteOptions, OrderLocalID=%s, RequestID=%d", record.OrderLocalID,
                Order_iGetRequestID(false) + 1);
    Order_WriteLog(line);
  }
  // The record is listed and its request posted before the call. A non-zero return then updates
  // that list entry with a made-up error -1 and posts the failure response, so the panel sees both
  // outcomes.
  Order_AddToOrderList(record);
  PostAmericaExecInsertReq(record);
  if (Order_ReqAmericaExecuteOptions(&record) == 0) return;
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = -1;
  fixed_text::SetText(rsp.ErrorMsg, "调用美式期权执行接口失败");
  Order_UpdateFromOrderList(record, rsp, 0);
  PostAmericaExecInsertRsp(record, rsp);
}

}  // namespace tradedesk
