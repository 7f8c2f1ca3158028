// The returns list's rows from TradeCore's order list through the filter, the "刷新" order query,
// the quote registration of the listed instruments, the selection link, the clean-up after a
// login and the layout.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CatchPriceOrderDlg.h"
#include "CellTexts.h"
#include "KnownOrders.h"
#include "PaneRoot/VQDBaseView.h"
#include "ReturnRows.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeDesk/src/Shared/QueryReserved.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "Win32/FixedText.h"

namespace {

namespace columns = order_rtn_columns;
using fixed_text::Text;

constexpr int kListTop = 25;  // pixels above the list, where the buttons are

CThostFtdcQryOrderFieldEx TodaysOrderQuery() {
  CThostFtdcQryOrderFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().GetString());
  const CString tradingDay = Order_GetTradingDay();
  tradedesk::SetReservedText(query, tradedesk::kOrderQueryStartDate, tradingDay.GetString());
  tradedesk::SetReservedText(query, tradedesk::kOrderQueryEndDate, tradingDay.GetString());
  tradedesk::SetReservedText(query, tradedesk::kOrderQueryFurther, "0");
  query.llCuacctCode = Order_GetCuacctCode();
  query.chQueryFlag = 'a';
  return query;
}

// While it lives, the adapter keys the orders of an order query's answer again (its order-ref map
// flag); ended however the query ends.
class OrderKeysRebuilt {
 public:
  OrderKeysRebuilt() { Order_SetOrderRefMapFlag(true); }
  ~OrderKeysRebuilt() { Order_SetOrderRefMapFlag(false); }
  OrderKeysRebuilt(const OrderKeysRebuilt&) = delete;
  OrderKeysRebuilt& operator=(const OrderKeysRebuilt&) = delete;
};

// The name an order is registered for quotes by.
CString RegistrationName(const CThostFtdcOrderFieldEx& order) {
  if (!Text(order.InstrumentID).empty()) return CString(std::string(Text(order.InstrumentID)).c_str());
  return tradedesk::returns::OptionNameTruncated(Text(order.ProductID), Text(order.ExpireMonth), order.OptionsType,
                                                 order.StrikePrice);
}

}  // namespace

// The kept rows take the orders changed since the last refresh, and the instruments are named to
// the view again when any did: a filter click over the same orders takes the rows from those kept.
void COrderRtnDlg::RefreshOrderList() {
  m_rows->Clear();
  // The status texts before TradeCore's lock is taken: the rows are made under it.
  std::array<CString, 256> statusTexts;
  for (std::size_t status = 0; status < statusTexts.size(); ++status) {
    statusTexts[status] = Order_GetOrderStatusMsg(static_cast<char>(status));
  }
  if (m_knownOrders->Update([&statusTexts](const CThostFtdcOrderFieldEx& order, tradedesk::KnownRow& row) {
        MakeKnownRow(order, statusTexts[static_cast<unsigned char>(row.status)], row);
      })) {
    std::vector<CString> names;
    for (const tradedesk::KnownRow& row : m_knownOrders->InListOrder()) {
      if (!row.registration.empty()) names.emplace_back(row.registration.c_str());
    }
    RegisterInstrumentNames(std::move(names));
  }
  AppendFilteredRows();
}

void COrderRtnDlg::MakeKnownRow(const CThostFtdcOrderFieldEx& order, const CString& statusText,
                                tradedesk::KnownRow& row) {
  row.cells.clear();
  for (const CString& cell : OrderCells(order, statusText, row.own)) {
    row.cells.append(cell.GetString(), static_cast<std::size_t>(cell.GetLength()));
    row.cells.push_back('\0');
  }
  row.directionColor = tradedesk::DirectionColor(order.Direction);
  row.registration = order.VolumeTotal > 0 ? std::string(RegistrationName(order).GetString()) : std::string();
  row.listed = !tradedesk::returns::IsLockOrUnlock(order.StkBiz);
}


void COrderRtnDlg::OnFilterRadio() {
  UpdateData(TRUE);
  RefreshOrderList();
}

// The hidden combo's choice does not change which rows are shown.
void COrderRtnDlg::OnSelchangeFilter() { RefreshOrderList(); }

void COrderRtnDlg::OnQueryOrders() {
  tradedesk::SyncQuerySteps steps;
  steps.busyText = "前一个查询操作未完成，请稍后再试！";
  steps.busyCaption = "信息提示";
  steps.needSession = true;
  steps.today = true;
  steps.failedCallText = "查询委托失败!\r\n调用查询接口失败!";
  steps.timedOutText = "查询委托失败!\r\n等待查询应答超时!";
  // The adapter keys the orders again from this query's answer alone: its flag is down again
  // however the query ends, lest a later order query (another page's) key them again.
  std::optional<OrderKeysRebuilt> rebuilt;
  tradedesk::RunSyncQuery(
      *this, steps,
      [] {
        const CThostFtdcQryOrderFieldEx query = TodaysOrderQuery();
        return Order_ReqQryOrder(&query);
      },
      [&rebuilt] {
        rebuilt.emplace();
        Order_ClearOrderList();
      },
      [this] { RefreshOrderList(); });
}

void COrderRtnDlg::RegisterOrderInstruments(std::vector<CThostFtdcOrderFieldEx>& orders) {
  std::vector<CString> names;
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (order.VolumeTotal > 0) names.push_back(RegistrationName(order));
  }
  RegisterInstrumentNames(std::move(names));
}

void COrderRtnDlg::RegisterInstrumentNames(std::vector<CString> names) {
  m_vecInstruments.clear();
  if (m_pView == nullptr) return;
  m_vecInstruments = std::move(names);
  m_pView->SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&m_vecInstruments));
  for (const CString& name : m_vecInstruments) {
    const CString symbolID = Order_GetSymbolID(name);
    CString exchangeID;
    Order_GetExchangeIDByInstrumentID(name, exchangeID);
    GetQuoteItems(tradedesk::MarketCodeByExchange(exchangeID, symbolID), symbolID);
  }
}

std::vector<K9Format> COrderRtnDlg::GetQuoteItems(unsigned char market, const CString& symbolID) {
  static const std::vector<WORD> kQuoteItems = {101, 102, 113, 114, 132, 133};
  std::vector<K9Format> values;
  BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(market, symbolID, kQuoteItems, values, true, nullptr, false);
  return values;
}

LRESULT COrderRtnDlg::OnListSelChange(WPARAM wParam, LPARAM) {
  if (wParam == 0) return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  if (row < 0 || row >= m_rows->Count()) return 0;
  // The link needs a trading view; a page hosted by anything else links nothing.
  auto* view = dynamic_cast<VQDBaseView*>(m_pView);
  if (view == nullptr) return 0;
  const CString symbolID = Order_GetSymbolID(m_rows->Text(row, columns::kInstrument));
  const unsigned char market = tradedesk::MarketCodeByExchange(m_rows->Text(row, columns::kExchange), symbolID);
  view->SetCurrentSymbol(market, symbolID);
  view->SendChangeSymbol(view, view->GetSyncType());
  return 0;
}

void COrderRtnDlg::OnCleanOrderUIData() {
  if (const CThostFtdcTraderApiEx* trader = Order_GetTradeApi()) {
    const bool stock = tradecore::IsStockCounter(trader->m_nCounterType);
    m_listOrders.SetColumnWidth(columns::kOffset, stock ? 0 : 50);
  }
  OnFilterRadio();
}

void COrderRtnDlg::OnDestroy() {
  CDialog::OnDestroy();
  // Open chase dialogs stay; they send nothing more through this list.
  for (CCatchPriceOrderDlg* dialog : m_chaseDialogs) dialog->OwnerGone();
  m_chaseDialogs.clear();
  if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr) return;
  for (const CString& name : m_vecInstruments) {
    CString instrument = name;
    m_pView->SendMessage(WM_UNREGISTERINSTRUMENT, 0, reinterpret_cast<LPARAM>(&instrument));
  }
}

void COrderRtnDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_pView == nullptr || m_listOrders.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_listOrders.SetWindowPos(nullptr, 0, kListTop, client.Width(), client.Height() - kListTop,
                            SWP_NOZORDER | SWP_NOACTIVATE);
}
