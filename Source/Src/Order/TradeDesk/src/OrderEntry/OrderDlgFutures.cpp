// The futures sender with its automatic offset, and the cancel of a resting close order.
#include "AutoOffsetPlan.h"
#include "OrderRecipe.h"
#include "PanelText.h"
#include "Win32/TimeText.h"
#include "SpinValues.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "PanelToggles.h"
#include "TradeDesk/OrderDlg.h"
#include "Win32/FixedText.h"

using tradedesk::FailureTexts;
using tradedesk::LocalIdForm;
using tradedesk::OrderLine;
using tradedesk::OrderRecipe;
using tradedesk::PasswordWipe;
using tradedesk::Refuse;
using tradedesk::TextOf;

// Gives '0' when nothing is selected or the selected text contains 买入, and '1' for any other text.
// IsBuyOrder instead looks for 卖出, so a text holding neither word reads as buy there but as '1'
// here.
char COrderDlg::DirectionFromList() const {
  const int selected = m_cmbDirection.GetCurSel();
  if (selected < 0) return '0';
  CString text;
  m_cmbDirection.GetLBText(selected, text);
  return text.Find("买入") >= 0 ? '0' : '1';
}

// Maps the list position to an offset code: index 1 gives '1', index 2 gives '3', and index 0, no
// selection (-1) or any other index gives '0'.
char COrderDlg::OffsetFromList() const {
  switch (m_cmbOffset.GetCurSel()) {
    case 1: return '1';
    case 2: return '3';
    default: return '0';
  }
}

// Fields are checked in this order: empty instrument, instrument longer than kRecordIdWidth,
// volume, then price. The first failure returns Refuse's result for that message and control.
// Offset and hedge are left for the caller to set.
bool COrderDlg::ReadPlainOrder(OrderLine& line) {
  line.instrument = TextOf(m_cmbInstrument);
  if (line.instrument.IsEmpty()) return Refuse("合约不能为空", m_cmbInstrument);
  if (line.instrument.GetLength() > tradedesk::kRecordIdWidth) return Refuse("合约代码过长", m_cmbInstrument);
  if (!tradedesk::ParseVolume(TextOf(m_edtVolume), line.volume)) return Refuse("数量错误", m_edtVolume);
  if (!tradedesk::ParsePrice(TextOf(m_edtPrice), line.price)) return Refuse("价格错误", m_edtPrice);
  line.direction = DirectionFromList();
  line.exchange = GetCurExchangeID();
  return true;
}

// The closeable and pending counts used for the plan are the ones last stored in m_closeable by
// the volume hints; they are not re-read here. Validation runs before the trader check, so a bad
// field is refused even when there is no trader.
void COrderDlg::SendFuturesOrder() {
  OrderRecipe recipe(*this);
  OrderLine line;
  if (!ReadPlainOrder(line)) return;
  const char offset = OffsetFromList();
  line.hedge = HedgeFromChecks();
  if (recipe.Trader() == nullptr) return;

  // Each part copies line, so every record shares the common fields and differs only in offset and
  // volume. A failing FillCommon or AssignLocalId drops that part only; the other parts still go.
  auto sendOne = [&](char partOffset, int volume) {
    CThostFtdcInputOrderFieldEx record;
    PasswordWipe wipe(record);
    OrderLine part = line;
    part.offset = partOffset;
    part.volume = volume;
    if (!recipe.FillCommon(record, part, true)) return;
    record.chFlag185 = '0';
    if (!recipe.AssignLocalId(record, LocalIdForm::Ctp)) return;
    recipe.Send(record, tradedesk::kOrderTexts);
  };

  // In manual mode the whole volume goes with the offset chosen in the list.
  if (!m_toggles->AutomaticOffset()) {
    sendOne(offset, line.volume);
    return;
  }
  // The open part of a split goes whatever became of the close part.
  const tradedesk::AutoOffsetPlan plan = tradedesk::PlanAutoOffset(line.volume, m_closeable.free, m_closeable.pending);
  // The resting close order is looked up by instrument, direction, offset '1', hedge and the
  // stored pending count. If none is found, no cancel is sent, but the planned parts are still
  // sent.
  if (plan.cancelsRestingClose) {
    CThostFtdcOrderFieldEx resting{};
    if (Order_GetOrderInfoByDetail(resting, line.instrument, line.direction, '1', line.hedge, m_closeable.pending)) {
      CancelCloseOrders(resting);
    }
  }
  // Parts go in plan order, right after the cancel request, without waiting for its answer.
  for (const tradedesk::OffsetPart& part : plan.parts) sendOne(part.offset, part.volume);
}

// Returns -1 when there is no trader, no connection or no login, and otherwise the result of
// Order_ReqOrderAction. Every outcome after the trader check is also broadcast as an order action
// response.
int COrderDlg::CancelCloseOrders(CThostFtdcOrderFieldEx& order) {
  const CString timeText = CString(win32::LocalTimeText());
  CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) return -1;
  CThostFtdcInputOrderActionFieldEx action{};
  PasswordWipe wipe(action);
  const std::string_view exchange = fixed_text::Text(order.ExchangeID);
  // Only the JZ counter gets these extra fields. The board code is "15" for SSE, "05" for SZE and
  // empty for any other exchange, and the order number is the leading integer of the local id.
  if (Order_IsJZCounter(trader->m_nCounterType)) {
    action.llCuacctCode = Order_GetCuacctCode();
    action.iIntOrg = Order_GetIntOrg();
    fixed_text::SetText(action.szStkbd, exchange == "SSE" ? "15" : (exchange == "SZE" ? "05" : ""));
    fixed_text::SetText(action.szOrderId, fixed_text::Text(order.OrderSysID));
    action.iOrderBsn = tradedesk::LeadingInt(std::string(fixed_text::Text(order.OrderLocalID)).c_str());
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
  // The assert guarantees at compile time that the whole reserved block of the order fits in the
  // text field it is copied into.
  static_assert(sizeof action.szText218 >= sizeof order.Reserved368);
  std::memcpy(action.szText218, order.Reserved368, sizeof order.Reserved368);

  // One response record is reused for every broadcast; each call overwrites its code and message.
  CThostFtdcRspInfoFieldEx rsp{};
  auto broadcast = [&](int errorId, const char* text) {
    rsp.ErrorID = errorId;
    fixed_text::SetText(rsp.ErrorMsg, text);
    BroadcastOrderActionRsp(action, rsp);
  };
  // Connection is checked before login. Either failure broadcasts -1 with its reason and returns
  // without sending the request.
  if (Order_IsConnect() == 0) {
    broadcast(-1, "撤单失败, 连接断开");
    return -1;
  }
  if (Order_IsLogin() == 0) {
    broadcast(-1, "撤单失败, 没有登录");
    return -1;
  }
  // A zero-code response is broadcast before the request. A nonzero result then adds a second
  // broadcast with -1, so listeners can see two responses for one cancel.
  broadcast(0, "");
  const int result = Order_ReqOrderAction(&action);
  if (result != 0) broadcast(-1, "调用撤单接口失败");
  return result;
}
