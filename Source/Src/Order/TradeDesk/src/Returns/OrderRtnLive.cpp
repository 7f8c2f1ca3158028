// The returns list between refreshes: each of TradeCore's messages appends a row for a new order or
// rewrites cells of the order's row. Nothing is removed, re-sorted or filtered here.
#include <algorithm>
#include <string>

#include "CellTexts.h"
#include "CounterBridge/OrderStatus.h"
#include "KnownOrders.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "ReturnRows.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Win32/FixedText.h"

namespace {

namespace columns = order_rtn_columns;
using fixed_text::Text;
using namespace tradedesk;
using returns::FieldText;
using returns::OptionNameRounded;
using returns::OptionNameTruncated;

// A new request shows this in both the status cell and the detail cell until its answer rewrites
// them.
constexpr const char* kPlacing = "正在下单";

// The counter families the state texts tell apart.
bool IsMaCounter() {
  // The trader is read on each call. Without one, the answer takes the non-Ma branch, but
  // OnOrderInsertRsp checks for a trader before asking.
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  return trader != nullptr && tradecore::IsMaCounter(trader->m_nCounterType);
}
// This tells the cancel answer at 727 which detail text to write.
bool IsMaOptionCounter() {
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  return trader != nullptr && Order_IsJZCounter(trader->m_nCounterType);
}

// A request's volumes: nothing traded yet, all of it left.
returns::OrderVolumes RequestedVolumes(const CThostFtdcInputOrderFieldEx& order) {
  return {order.VolumeTotalOriginal, 0, order.VolumeTotalOriginal};
}

// A line for TradeCore's log; counter texts go in as arguments, never as the format.
void LogLine(const char* prefix, std::string_view localID, int row) {
  // With logging off, nothing is formatted.
  if (!Order_GetEnableOrderLibLogFlag()) return;
  CString line;
  // A default-constructed view (the {} at 738 and 781) has null data and logs the entry line. A
  // view of an empty id has non-null data and logs with the id and row.
  if (localID.data() == nullptr) {
    line.Format("%s into \n", prefix);
  } else {
    line.Format("%s(%s) : nIndex = %d \n", prefix, std::string(localID).c_str(), row);
  }
  Order_WriteLog(line);
}

}  // namespace

// Each request appends a row before any answer, with no lookup first. Its answer and its returns
// then find the row by OrderLocalID.
void COrderRtnDlg::OnOrderInsertReq(const CThostFtdcInputOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return;
  const CThostFtdcInputOrderFieldEx& order = *pOrder;
  const int row = m_rows->Append();
  if (row < 0) return;
  m_listOrders.SetCellSpecialType(row, columns::kAction, CELL_SPECIAL_BUTTONS, {"撤", "追"});
  m_rows->SetText(row, columns::kOrderSysID, "");
  m_rows->SetText(row, columns::kInstrument, FieldText(Text(order.InstrumentID)));
  m_rows->SetText(row, columns::kStatus, kPlacing);
  m_rows->SetText(row, columns::kStatusMsg, kPlacing);
  m_rows->SetText(row, columns::kDirection, DirectionText(order.Direction));
  m_rows->SetText(row, columns::kOffset, OffsetText(order.CombOffsetFlag[0]));
  m_rows->SetText(row, columns::kLimitPrice, returns::PriceText(order.LimitPrice));
  m_rows->SetText(row, columns::kVolumeOriginal, returns::NumberText(order.VolumeTotalOriginal));
  m_rows->SetText(row, columns::kVolumeTotal, "");
  m_rows->SetText(row, columns::kVolumeTraded, "0");
  // The requested volumes are stored so that a trade arriving before any return compares against 0
  // traded.
  m_rows->SetOwnVolumes(row, RequestedVolumes(order));
  m_rows->SetText(row, columns::kOrderLocalID, FieldText(Text(order.OrderLocalID)));
  m_rows->SetText(row, columns::kInsertTime, FieldText(Text(order.InsertTime)));
  m_rows->SetText(row, columns::kInsertDate, FieldText(Text(order.InsertDate)));
  m_rows->SetText(row, columns::kHedge, HedgeFlagText(order.CombHedgeFlag[0]));
  m_rows->SetText(row, columns::kExchange, FieldText(Text(order.ExchangeID)));
  m_rows->SetText(row, columns::kTrigger, TriggerConditionText(order.ContingentCondition, order.StopPrice));
}

// When no row has this local id, the answer is dropped and no row is added.
void COrderRtnDlg::OnOrderInsertRsp(const CThostFtdcInputOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx* pRsp) {
  if (pOrder == nullptr || pRsp == nullptr) return;
  const CThostFtdcInputOrderFieldEx& order = *pOrder;
  const int row = m_rows->FindByLocalID(Text(order.OrderLocalID));
  if (row < 0) return;
  // The answer's counter order number (szOrderId) fills the 报单编号 cell.
  m_rows->SetText(row, columns::kOrderSysID, FieldText(Text(order.szOrderId)));
  m_rows->SetText(row, columns::kInstrument, FieldText(Text(order.InstrumentID)));
  // Without a trader, both status cells keep "正在下单".
  if (Order_GetTradeApi() != nullptr) {
    const bool failed = pRsp->ErrorID != 0;
    const CString error = FieldText(Text(pRsp->ErrorMsg));
    // Ma counters get fixed texts. Other counters get the status text of the answer's OrderStatus.
    if (IsMaCounter()) {
      m_rows->SetText(row, columns::kStatus, failed ? "下单失败" : "委托成功");
      m_rows->SetText(row, columns::kStatusMsg, failed ? error : CString("已报"));
    } else {
      m_rows->SetText(row, columns::kStatus, Order_GetOrderStatusMsg(order.OrderStatus));
      m_rows->SetText(row, columns::kStatusMsg, failed ? error : CString("下单请求已接受"));
    }
  }
  m_rows->SetText(row, columns::kDirection, DirectionText(order.Direction));
  m_rows->SetText(row, columns::kOffset, OffsetText(order.CombOffsetFlag[0]));
  m_rows->SetText(row, columns::kLimitPrice, returns::PriceText(order.LimitPrice));
  m_rows->SetText(row, columns::kVolumeOriginal, returns::NumberText(order.VolumeTotalOriginal));
  // Trades may already have been counted for this row, so the fill is recomputed from the
  // requested volumes.
  ShowFill(row, RequestedVolumes(order), TradedByTrades(row, Text(order.OrderLocalID)));
  m_rows->SetText(row, columns::kOrderLocalID, FieldText(Text(order.OrderLocalID)));
  m_rows->SetText(row, columns::kHedge, HedgeFlagText(order.CombHedgeFlag[0]));
  m_rows->SetText(row, columns::kTrigger, TriggerConditionText(order.ContingentCondition, order.StopPrice));
  // The time, date and exchange cells are overwritten only when the answer carries them, so the
  // request's values stay when the answer leaves them blank.
  if (!Text(order.InsertTime).empty()) m_rows->SetText(row, columns::kInsertTime, FieldText(Text(order.InsertTime)));
  if (!Text(order.InsertDate).empty()) m_rows->SetText(row, columns::kInsertDate, FieldText(Text(order.InsertDate)));
  if (!Text(order.ExchangeID).empty()) m_rows->SetText(row, columns::kExchange, FieldText(Text(order.ExchangeID)));
}

// An exercise request gets its row like an order request does. It has no price, no left or traded
// cells, and its offset reads "期权执行".
void COrderRtnDlg::OnAmericaOptExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec) {
  if (pExec == nullptr) return;
  const CThostFtdcAmericaOptionsExecuteFieldEx& exec = *pExec;
  const int row = m_rows->Append();
  if (row < 0) return;
  m_listOrders.SetCellSpecialType(row, columns::kAction, CELL_SPECIAL_BUTTONS, {"撤", "追"});
  m_rows->SetText(row, columns::kOrderSysID, "");
  m_rows->SetText(row, columns::kInstrument, OptionNameTruncated(Text(exec.ProductID), Text(exec.ExpireMonth),
                                                                 exec.OptionsType, exec.StrikePrice));
  m_rows->SetText(row, columns::kStatus, kPlacing);
  m_rows->SetText(row, columns::kStatusMsg, kPlacing);
  m_rows->SetText(row, columns::kDirection, DirectionText(exec.Direction));
  m_rows->SetText(row, columns::kOffset, "期权执行");
  m_rows->SetText(row, columns::kVolumeOriginal, returns::NumberText(exec.Volume));
  m_rows->SetText(row, columns::kOrderLocalID, FieldText(Text(exec.OrderLocalID)));
}

void COrderRtnDlg::OnAmericaOptExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec,
                                             const CThostFtdcRspInfoFieldEx* pRsp) {
  if (pExec == nullptr || pRsp == nullptr) return;
  const CThostFtdcAmericaOptionsExecuteFieldEx& exec = *pExec;
  const int row = m_rows->FindByLocalID(Text(exec.OrderLocalID));
  if (row < 0) return;
  m_rows->SetText(row, columns::kOrderSysID, "");
  // The name is rebuilt from the answer's fields with OptionNameRounded; the request used
  // OptionNameTruncated.
  m_rows->SetText(row, columns::kInstrument, OptionNameRounded(Text(exec.ProductID), Text(exec.ExpireMonth),
                                                               exec.OptionsType, exec.StrikePrice));
  const bool failed = pRsp->ErrorID != 0;
  // On success the status cell stays "正在下单"; only the detail cell changes.
  m_rows->SetText(row, columns::kStatus, failed ? "下单失败" : kPlacing);
  m_rows->SetText(row, columns::kStatusMsg, failed ? FieldText(Text(pRsp->ErrorMsg)) : CString("请求已接受"));
}

void COrderRtnDlg::OnAmericaOptExecCancelReq(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec) {
  if (pExec == nullptr) return;
  const int row = m_rows->FindByLocalID(Text(pExec->OrderLocalID));
  // A cancel request for an exercise only changes the detail cell of its row.
  if (row >= 0) m_rows->SetText(row, columns::kStatusMsg, "正在撤销期权执行");
}

void COrderRtnDlg::OnAmericaOptExecCancelRsp(const CThostFtdcAmericaOptionsExecuteFieldEx* pExec,
                                             const CThostFtdcRspInfoFieldEx* pRsp) {
  if (pExec == nullptr || pRsp == nullptr) return;
  const int row = m_rows->FindByLocalID(Text(pExec->OrderLocalID));
  if (row < 0) return;
  // The status cell is left as it was; the answer only changes the detail text.
  m_rows->SetText(row, columns::kStatusMsg, pRsp->ErrorID != 0 ? FieldText(Text(pRsp->ErrorMsg)) : CString("期权执行已撤销"));
}

void COrderRtnDlg::OnOrderActionReq(const CThostFtdcInputOrderActionFieldEx* pAction) {
  if (pAction == nullptr) return;
  // FindByOrder matches using the action's local id and its counter order number.
  const int row = m_rows->FindByOrder(Text(pAction->OrderLocalID), Text(pAction->OrderSysID));
  if (row < 0) return;
  m_rows->SetText(row, columns::kStatusMsg, "正在撤单");
  // The time and date cells take the cancel request's own values, even when those are empty.
  m_rows->SetText(row, columns::kInsertTime, FieldText(Text(pAction->InsertTime)));
  m_rows->SetText(row, columns::kInsertDate, FieldText(Text(pAction->InsertDate)));
}

void COrderRtnDlg::OnOrderActionRsp(const CThostFtdcInputOrderActionFieldEx* pAction,
                                    const CThostFtdcRspInfoFieldEx* pRsp) {
  if (pAction == nullptr || pRsp == nullptr) return;
  const int row = m_rows->FindByOrder(Text(pAction->OrderLocalID), Text(pAction->OrderSysID));
  // Without a trader, the answer is dropped.
  if (row < 0 || Order_GetTradeApi() == nullptr) return;
  const bool failed = pRsp->ErrorID != 0;
  const CString error = FieldText(Text(pRsp->ErrorMsg));
  if (IsMaOptionCounter()) {
    // The answer says only that the counter took the cancel, or refused it: the order ends when
    // the counter's record says so, and its row reads the order's state until then.
    m_rows->SetText(row, columns::kStatusMsg, failed ? error : CString(order_status::kCancelSentText));
  } else {
    // Neither branch touches the status cell. The order's later return sets it.
    m_rows->SetText(row, columns::kStatusMsg, failed ? error : CString("撤单请求已接受"));
  }
}

void COrderRtnDlg::OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return;
  // The entry line is logged before the lookup, and the line with the id only once a row is found.
  LogLine("COrderRtnDlg::OnOrderRtn", {}, 0);
  const int row = m_rows->FindByLocalID(Text(pOrder->OrderLocalID));
  if (row < 0) {
    // An unseen local id gets a new row at the bottom, whatever the current filter admits.
    AppendOrderRow(*pOrder);
    return;
  }
  LogLine("COrderRtnDlg::OnOrderRtn", Text(pOrder->OrderLocalID), row);
  RewriteOrderRow(row, *pOrder);
}

void COrderRtnDlg::RewriteOrderRow(int row, const CThostFtdcOrderFieldEx& received) {
  // TradeCore's kept copy is the fuller record, and the order as its end left it whatever older
  // record of it came after; when TradeCore no longer keeps the order (a query that timed out
  // cleared its list) the return itself still says what became of it.
  CThostFtdcOrderFieldEx order{};
  // The kept copy is found by local id alone. When it is missing, the received record is used
  // whole.
  if (!Order_GetOrderInfo(FieldText(Text(received.OrderLocalID)), order)) order = received;
  const returns::OrderVolumes own = returns::VolumesOf(order);
  m_rows->SetText(row, columns::kOrderSysID, FieldText(Text(order.OrderSysID)));
  m_rows->SetText(row, columns::kInstrument, FieldText(Text(order.InstrumentID)));
  // Here the status comes from the record itself. ShowFill at 764 may replace it with the status
  // its fill implies.
  m_rows->SetText(row, columns::kStatus, Order_GetOrderStatusMsg(order.OrderStatus));
  m_rows->SetText(row, columns::kStatusMsg, FieldText(Text(order.StatusMsg)));
  m_rows->SetText(row, columns::kDirection, DirectionText(order.Direction));
  m_rows->SetText(row, columns::kOffset, OffsetText(order.CombOffsetFlag[0]));
  m_rows->SetText(row, columns::kLimitPrice, returns::PriceText(order.LimitPrice));
  m_rows->SetText(row, columns::kVolumeOriginal, returns::NumberText(order.VolumeTotalOriginal));
  // Trades may have come before this return.
  ShowFill(row, own, TradedByTrades(row, Text(order.OrderLocalID)));
  m_rows->SetText(row, columns::kOrderLocalID, FieldText(Text(order.OrderLocalID)));
  m_rows->SetText(row, columns::kHedge, HedgeFlagText(order.CombHedgeFlag[0]));
  if (!Text(order.InsertTime).empty()) m_rows->SetText(row, columns::kInsertTime, FieldText(Text(order.InsertTime)));
  if (!Text(order.InsertDate).empty()) m_rows->SetText(row, columns::kInsertDate, FieldText(Text(order.InsertDate)));
  if (!Text(order.ExchangeID).empty()) m_rows->SetText(row, columns::kExchange, FieldText(Text(order.ExchangeID)));
}

long long COrderRtnDlg::TradedByTrades(int row, std::string_view localID) const {
  // The trades TradeCore keeps for the order count those of before this row was made (a refresh);
  // the row's own cover an order TradeCore no longer keeps. Sums in 64 bits: a counter's volumes
  // may add up past an int.
  return std::max(m_rows->TradedByTrades(row), Order_GetOrderTradedVolume(FieldText(localID)));
}

void COrderRtnDlg::OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade) {
  if (pTrade == nullptr) return;
  LogLine("COrderRtnDlg::OnTradeRtn", {}, 0);
  const int row = m_rows->FindByLocalID(Text(pTrade->OrderLocalID));
  if (row < 0) return;
  LogLine("COrderRtnDlg::OnTradeRtn", Text(pTrade->OrderLocalID), row);
  // The row shows the larger of what the order's own returns and the distinct trades told it: a
  // trade the order's return (or the book a refresh listed) showed already moves nothing, so a
  // fill counts once whatever the order of returns, trades and refreshes.
  if (!m_rows->CountTrade(row, Text(pTrade->TradeID), pTrade->Volume)) return;
  // The row's stored own volumes (from the last return, request or refresh) are combined with the
  // updated trade count.
  ShowFill(row, m_rows->OwnVolumes(row), TradedByTrades(row, Text(pTrade->OrderLocalID)));
}

tradedesk::returns::ShownFill COrderRtnDlg::ShowFill(int row, const tradedesk::returns::OrderVolumes& own,
                                                     long long tradedByTrades) {
  // The volumes are stored first, so the next trade return compares against these. Left and traded
  // come from FillShown. The status cell is rewritten only when the fill implies a status. The
  // fill is returned so AppendOrderRow can colour by it.
  m_rows->SetOwnVolumes(row, own);
  const returns::ShownFill fill = returns::FillShown(own, tradedByTrades);
  m_rows->SetText(row, columns::kVolumeTotal, tradedesk::VolumeText(fill.left));
  m_rows->SetText(row, columns::kVolumeTraded, tradedesk::VolumeText(fill.traded));
  if (fill.status != 0) m_rows->SetText(row, columns::kStatus, Order_GetOrderStatusMsg(fill.status));
  return fill;
}
