// What the user does with the returns list's orders: cancel one (its "撤" cell or a double click),
// cancel every working order, cancel an American exercise, and open the chase dialog ("追"). The
// list changes no row itself: the requests' copies posted through TradeCore, and the answers, do.
#include <memory>
#include <string>
#include <vector>

#include "CancelRequests.h"
#include "CounterBridge/OrderStatus.h"
#include "CatchPriceOrderDlg.h"
#include "ReturnRows.h"
#include "FieldCodec/K9Format.h"
#include "FieldCodec/QuotePrice.h"
#include "SharedState/SyncInfo.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeDesk/src/Shared/PasswordWipe.h"
#include "TradeDesk/src/Shared/PostRecords.h"
#include "TradeCore/DlgConfirm.h"
#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Win32/FixedText.h"
#include "Win32/TimeText.h"

namespace {

namespace columns = order_rtn_columns;
using fixed_text::Text;

constexpr const char* kInfoCaption = "提示信息";
// A row whose order TradeCore no longer keeps (a "刷新" that failed or timed out emptied its list).
constexpr const char* kRowOrderUnknown = "获取该笔委托信息失败，未撤单，请刷新委托后再试";

// Whether a row's status text is that of a status the user may cancel or chase.
bool IsWorkingStatusText(const CString& text) {
  for (const order_status::Meaning& meaning : order_status::kMeanings) {
    if (meaning.cancellable && text == meaning.text) return true;
  }
  return false;
}

// The confirmation's line: order number, offset, instrument, direction, volume, price and hedge.
CString CancelLine(const CString& sysID, const CString& offset, const CString& instrument, const CString& direction,
                   const CString& volume, const CString& price, const CString& hedge) {
  CString line;
  line.Format("撤单%s： %s %s %s %s手 于价格 %s , %s", sysID.GetString(), offset.GetString(), instrument.GetString(),
              direction.GetString(), volume.GetString(), price.GetString(), hedge.GetString());
  return line;
}

// The line of an order as cancel-all names it.
CString CancelLineOf(const CThostFtdcOrderFieldEx& order) {
  const char offset = order.CombOffsetFlag[0];
  const char hedge = order.CombHedgeFlag[0];
  CString volume;
  volume.Format("%d", order.VolumeTotalOriginal);
  CString price;
  price.Format("%.3f", order.LimitPrice);
  return CancelLine(CString(Text(order.OrderSysID)), offset == '0' ? "开仓" : offset == '1' ? "平仓" : "平今",
                    CString(Text(order.InstrumentID)), order.Direction == '0' ? "买" : "卖", volume, price,
                    hedge == '1' ? "投机" : hedge == '2' ? "套利" : "套保");
}

// Asks before a cancel when the setting wants it; false when the user did not agree. Agreeing
// with the box ticked turns the question off.
bool ConfirmCancel(CWnd* parent, const char* title, const CString& line) {
  if (!Order_bIsCancelOrderBefore()) return true;
  CDlgConfirm confirm(parent);
  confirm.SetTitle(title);
  confirm.m_strLine1 = line;
  if (confirm.DoModal() != IDOK) return false;
  Order_bSetCancelOrderBeforeStatus(confirm.m_bNotAgain == 0 ? 1 : 0);
  return true;
}

// The quote values of the chase dialog, by item; an item not given, or a price item that is no
// price (the feed's empty marker), stays 0.
struct QuoteItems {
  double bid = 0, ask = 0, upper = 0, lower = 0;
  int bidVolume = 0, askVolume = 0;
};
QuoteItems ReadQuoteItems(const std::vector<K9Format>& values) {
  QuoteItems items;
  for (const K9Format& value : values) {
    switch (value.GetItemNo()) {
      case 101: items.bid = quote::PriceOr(value.GetDouble(), 0.0); break;
      case 102: items.ask = quote::PriceOr(value.GetDouble(), 0.0); break;
      case 113: items.bidVolume = static_cast<int>(value.GetDouble()); break;
      case 114: items.askVolume = static_cast<int>(value.GetDouble()); break;
      case 132: items.upper = quote::PriceOr(value.GetDouble(), 0.0); break;
      case 133: items.lower = quote::PriceOr(value.GetDouble(), 0.0); break;
      default: break;
    }
  }
  return items;
}

}  // namespace

bool COrderRtnDlg::ReqCancelOrder(const CThostFtdcOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return false;
  const CString timeText(win32::LocalTimeText());
  // Without a trader object nothing is sent, and nothing claims it was.
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr) return false;
  CThostFtdcInputOrderActionFieldEx request{};
  tradedesk::PasswordWipe wipe(request);
  if (!tradedesk::returns::BuildOrderAction(*pOrder, trader->m_nCounterType, timeText, request)) {
    // An order the counter cannot be told whole is not cancelled with a cut id.
    PostOrderActionRsp(tradedesk::Refusal("调用撤单接口失败"), request);
    return false;
  }
  if (Order_IsConnect() && Order_IsLogin()) {
    PostOrderActionReq(request);
    if (Order_ReqOrderAction(&request) == 0) return true;
    PostOrderActionRsp(tradedesk::Refusal("调用撤单接口失败"), request);
    return false;
  }
  PostOrderActionRsp(tradedesk::Refusal(Order_IsConnect() ? "撤单失败, 没有登录" : "撤单失败, 连接断开"), request);
  return false;
}

void COrderRtnDlg::ReqCancelAmericaExec(const CThostFtdcOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return;
  CThostFtdcAmericaOptionsExecuteFieldEx record{};
  if (!tradedesk::returns::BuildExecuteCancel(*pOrder, record)) return;
  if (Order_IsConnect() && Order_IsLogin()) {
    PostExecCancelReq(record);
    if (Order_ReqCancelAmericaExecuteOptions(&record) != 0) {
      PostExecCancelRsp(tradedesk::Refusal("调用美式期权撤销执行接口失败"), record);
    }
    return;
  }
  PostExecCancelRsp(tradedesk::Refusal(Order_IsConnect() ? "美式期权撤销执行失败, 没有登录"
                                                         : "美式期权撤销执行失败, 连接断开"),
                    record);
}

void COrderRtnDlg::PostOrderActionReq(const CThostFtdcInputOrderActionFieldEx& action) {
  tradedesk::PostRecord(WM_ORDERACTIONREQ, action);
}
void COrderRtnDlg::PostOrderActionRsp(const CThostFtdcRspInfoFieldEx& rsp, const CThostFtdcInputOrderActionFieldEx& action) {
  tradedesk::PostRecordWithResponse(WM_ORDERACTIONRSP, rsp, action);
}
void COrderRtnDlg::PostExecCancelReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  tradedesk::PostRecord(WM_AMERICAOPTEXECCANCELREQ, execute);
}
void COrderRtnDlg::PostExecCancelRsp(const CThostFtdcRspInfoFieldEx& rsp,
                                     const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  tradedesk::PostRecordWithResponse(WM_AMERICAOPTEXECCANCELRSP, rsp, execute);
}

void COrderRtnDlg::CancelOrderAtRow(int row) {
  if (row < 0 || row >= m_rows->Count()) return;
  const CString sysID = m_rows->Text(row, columns::kOrderSysID);
  const CString localID = m_rows->Text(row, columns::kOrderLocalID);
  const CString line = CancelLine(sysID, m_rows->Text(row, columns::kOffset), m_rows->Text(row, columns::kInstrument),
                                  m_rows->Text(row, columns::kDirection), m_rows->Text(row, columns::kVolumeOriginal),
                                  m_rows->Text(row, columns::kLimitPrice), m_rows->Text(row, columns::kHedge));
  if (!ConfirmCancel(this, "确认撤单", line)) return;
  CThostFtdcOrderFieldEx order{};
  if (!Order_GetOrderInfo(sysID, localID, order)) {
    MessageBox(kRowOrderUnknown, kInfoCaption, MB_ICONINFORMATION);
    return;
  }
  if (order.CombOffsetFlag[0] == '7') {
    ReqCancelAmericaExec(&order);
  } else {
    ReqCancelOrder(&order);
  }
}

void COrderRtnDlg::OnCancelAll() {
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (!order_status::Cancellable(order.OrderStatus)) continue;
    if (!ConfirmCancel(this, "确认撤单全部单", CancelLineOf(order))) return;
    ReqCancelOrder(&order);
  }
  // Rows that show a working order TradeCore does not keep were not cancelled: say so.
  int unknown = 0;
  for (int row = 0; row < m_rows->Count(); ++row) {
    CThostFtdcOrderFieldEx kept{};
    if (IsRowWorking(row) &&
        !Order_GetOrderInfo(m_rows->Text(row, columns::kOrderSysID), m_rows->Text(row, columns::kOrderLocalID), kept)) {
      ++unknown;
    }
  }
  if (unknown == 0) return;
  CString text;
  text.Format("有%d笔委托未获取到委托信息，未撤单，请刷新委托后再试", unknown);
  MessageBox(text, kInfoCaption, MB_ICONINFORMATION);
}

bool COrderRtnDlg::IsRowWorking(int row) const {
  return IsWorkingStatusText(m_rows->Text(row, columns::kStatus));
}

LRESULT COrderRtnDlg::OnListCellButton(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 || lParam == 0) return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  const CString caption(reinterpret_cast<const char*>(lParam));
  if (row < 0 || row >= m_rows->Count()) return 0;
  if (!IsRowWorking(row)) {
    MessageBox("非‘委托成功’或‘部分成交’或‘尚未触发’单，不支持撤单及追单", kInfoCaption, MB_ICONINFORMATION);
    return 0;
  }
  if (caption == "撤") {
    CancelOrderAtRow(row);
  } else if (caption == "追") {
    OpenChaseDialog(row);
  }
  return 0;
}

LRESULT COrderRtnDlg::OnListDblClick(WPARAM wParam, LPARAM) {
  if (wParam == 0 || !Order_bIsDblClickCancel()) return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  if (row < 0 || row >= m_rows->Count()) return 0;
  if (!IsRowWorking(row)) {
    MessageBox("非‘委托成功’或‘部分成交’单，不支持撤单", kInfoCaption, MB_ICONINFORMATION);
    return 0;
  }
  CancelOrderAtRow(row);
  return 0;
}

void COrderRtnDlg::OpenChaseDialog(int row) {
  const CString sysID = m_rows->Text(row, columns::kOrderSysID);
  CThostFtdcOrderFieldEx order{};
  if (!Order_GetOrderInfo(sysID, m_rows->Text(row, columns::kOrderLocalID), order)) {
    MessageBox("获取该笔委托信息失败", kInfoCaption, MB_ICONINFORMATION);
    return;
  }
  // One chase per order: a second "追" brings the open one to the front, where the user changes its
  // price or follows it, rather than start a second cancel and a second new order.
  if (CCatchPriceOrderDlg* open = CCatchPriceOrderDlg::OpenChaseOf(order)) {
    open->ShowWindow(SW_SHOWNORMAL);
    open->BringWindowToTop();
    return;
  }
  if (order.VolumeTotal == 0) {
    MessageBox("该笔委托的待成交量为零，不支持追单", kInfoCaption, MB_ICONINFORMATION);
    return;
  }
  const CString instrument = m_rows->Text(row, columns::kInstrument);
  double tick = 0.0;
  Order_GetContractPreci(instrument, tick);
  const CString symbolID = Order_GetSymbolID(instrument);
  if (symbolID.IsEmpty()) {
    MessageBox("根据合约编号获取SymbolID失败", kInfoCaption, MB_ICONINFORMATION);
    return;
  }
  const unsigned char market = tradedesk::MarketCodeByExchange(m_rows->Text(row, columns::kExchange), symbolID);
  const QuoteItems quote = ReadQuoteItems(GetQuoteItems(market, symbolID));

  auto made = std::make_unique<CCatchPriceOrderDlg>(CSyncInfo::GetSettingCFG().CApi_GetActiveFrameWnd());
  CCatchPriceOrderDlg* dialog = made.get();
  dialog->m_pRtnDlg = this;
  dialog->m_order = order;
  dialog->m_dBidPrice = quote.bid;
  dialog->m_dAskPrice = quote.ask;
  dialog->m_nBidVolume = quote.bidVolume;
  dialog->m_nAskVolume = quote.askVolume;
  dialog->m_dUpperLimitPrice = quote.upper;
  dialog->m_dLowerLimitPrice = quote.lower;
  dialog->m_dPriceTick = tick;
  dialog->m_strOrderSysID = sysID;
  dialog->m_bModeless = 1;
  if (!dialog->Create()) return;
  made.release();  // the window owns it now: the dialog deletes itself when its window goes
  m_chaseDialogs.push_back(dialog);
  dialog->CenterWindow();
  dialog->ShowWindow(SW_SHOWNORMAL);
  dialog->BringWindowToTop();
}

void COrderRtnDlg::ChaseDialogClosed(CCatchPriceOrderDlg* pDialog) {
  std::erase(m_chaseDialogs, pDialog);
}
