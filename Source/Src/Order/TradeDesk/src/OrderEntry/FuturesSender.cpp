// The futures sender with its automatic offset, and the cancel of a resting close order.
#include "AutoOffsetPlan.h"
#include "OrderReader.h"
#include "OrderRecipe.h"
#include "OrderSenders.h"
#include "PanelPosting.h"
#include "PanelState.h"
#include "PanelToggles.h"
#include "SpinValues.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/TimeText.h"

namespace tradedesk {
namespace {

// The cancel of `order`, with the session values and the ma counters' fields.
void FillCancelAction(CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcOrderFieldEx& order,
                      const CThostFtdcTraderApiEx& trader, const CString& timeText) {
  // The order's exchange id sets the JZ board field and is copied into the action.
  const std::string_view exchange = fixed_text::Text(order.ExchangeID);
  // Only JZ counters get the account, organisation, board and order-number fields; every counter
  // gets the common fields below.
  if (Order_IsJZCounter(trader.m_nCounterType)) {
    action.llCuacctCode = Order_GetCuacctCode();
    action.iIntOrg = Order_GetIntOrg();
    fixed_text::SetText(action.szStkbd, exchange == "SSE" ? "15" : (exchange == "SZE" ? "05" : ""));
    fixed_text::SetText(action.szOrderId, fixed_text::Text(order.OrderSysID));
    // The order number is the leading integer of the order's local id.
    action.iOrderBsn = LeadingInt(std::string(fixed_text::Text(order.OrderLocalID)).c_str());
  }
  fixed_text::SetText(action.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(action.InvestorID, Order_GetUserID().str());
  fixed_text::SetText(action.Password, Order_GetUserPassword().str());
  action.OrderActionRef = 0;
  action.RequestID = 1;
  fixed_text::SetText(action.InsertDate, Order_strGetTodayString().str());
  fixed_text::SetText(action.InsertTime, timeText.str());
  fixed_text::SetText(action.ExchangeID, exchange);
  fixed_text::SetText(action.OrderSysID, fixed_text::Text(order.OrderSysID));
  action.ActionFlag = '0';
  action.LimitPrice = order.LimitPrice;
  action.VolumeChange = 0;
  fixed_text::SetText(action.InstrumentID, fixed_text::Text(order.InstrumentID));
  fixed_text::SetText(action.OrderLocalID, fixed_text::Text(order.OrderLocalID));
  // The static_assert keeps the copy of the whole reserved field within szText218.
  static_assert(sizeof action.szText218 >= sizeof order.Reserved368);
  std::memcpy(action.szText218, order.Reserved368, sizeof order.Reserved368);
}

}  // namespace

void OrderSenders::Futures() {
  OrderRecipe recipe;
  OrderLine line;
  if (!reader_.ReadPlainOrder(line)) return;
  // The offset is read up front but used only when the automatic offset is off.
  const char offset = reader_.Offset();
  line.hedge = reader_.Hedge();
  // Without a trader object nothing is sent.
  if (recipe.Trader() == nullptr) return;
  const RecordShape shape{true, '0', LocalIdForm::Ctp, true, {}};
  if (!toggles_.AutomaticOffset()) {
    line.offset = offset;
    recipe.Place(line, shape, kOrderTexts);
    return;
  }
  // The open part of a split goes whatever became of the close part.
  const AutoOffsetPlan plan = PlanAutoOffset(line.volume, state_.closeable.free, state_.closeable.pending);
  // The cancel is requested before any part is placed: volume 5 with 2 free and 3 pending makes
  // the plan cancel and send one close of 5, since min(5, 2+3) is 5.
  CancelRestingClose(plan, line.instrument, line.direction, line.hedge);
  // Each part is placed with the same shape and texts; only offset and volume differ from the line
  // as read.
  for (const OffsetPart& part : plan.parts) {
    OrderLine partLine = line;
    partLine.offset = part.offset;
    partLine.volume = part.volume;
    recipe.Place(partLine, shape, kOrderTexts);
  }
}

void OrderSenders::CancelRestingClose(const AutoOffsetPlan& plan, const CString& instrument, char direction,
                                      char hedge) const {
  if (!plan.cancelsRestingClose) return;
  CThostFtdcOrderFieldEx resting{};
  // The resting order is looked up by instrument, direction, close offset, hedge and the pending
  // volume, and nothing is cancelled when none is found.
  if (Order_GetOrderInfoByDetail(resting, instrument, direction, '1', hedge, state_.closeable.pending)) {
    CancelClose(resting);
  }
}

int OrderSenders::CancelClose(const CThostFtdcOrderFieldEx& order) const {
  const CString timeText = CString(win32::LocalTimeText());
  CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) return -1;
  CThostFtdcInputOrderActionFieldEx action{};
  PasswordWipe wipe(action);
  FillCancelAction(action, order, *trader, timeText);

  CThostFtdcRspInfoFieldEx rsp{};
  // Each outcome is broadcast as an order-action response that carries the filled action, so
  // listeners see the attempt as well as any failure.
  auto broadcast = [&](int errorId, const char* text) {
    rsp.ErrorID = errorId;
    fixed_text::SetText(rsp.ErrorMsg, text);
    BroadcastOrderActionRsp(action, rsp);
  };
  // Connection is checked before login; either failure returns -1 without calling
  // Order_ReqOrderAction.
  if (Order_IsConnect() == 0) {
    broadcast(-1, "撤单失败, 连接断开");
    return -1;
  }
  if (Order_IsLogin() == 0) {
    broadcast(-1, "撤单失败, 没有登录");
    return -1;
  }
  // A success response goes out before the request, and a nonzero request result adds a failure
  // response after it.
  broadcast(0, "");
  const int result = Order_ReqOrderAction(&action);
  if (result != 0) broadcast(-1, "调用撤单接口失败");
  return result;
}

}  // namespace tradedesk
