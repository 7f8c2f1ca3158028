// The positions page's strategy list (a row per leg of an option strategy order, its open profit,
// the header rows' sums and the close button that hands TradeCore a strategy close order) and the
// user symbol group the selected row's symbol is added to.
#include <algorithm>
#include <cstdlib>

#include "PaneRoot/OrderPriceAgent.h"
#include "PositionInfoDlg.h"
#include "PositionRules.h"
#include "SettingStore/VQDCfgIO2.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/StrategyOrders.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

const UINT g_uMsgSendOrderStrategy = RegisterWindowMessageA(order_messages::kMsgSendOrder);
const UINT g_uMsgUpdateSymbolGroupStrategy = RegisterWindowMessageA(order_messages::kMsgUpdateSymbolGroup);

constexpr const char kUserGroupsKey[] = "!UserDefSymbolGroupSet";
constexpr UINT kSetSymbolGroupItem = 17025;
constexpr UINT kOtherFunctionItem = 9876;
constexpr UINT kFirstUserGroupItem = 9801;
// What the order panel reads for a strategy order's prices and origin.
constexpr std::int32_t kStrategyPriceKind = 79;
constexpr std::int32_t kStrategyOrderFlag = 1;

struct StrategyKind {
  const char* code;
  std::uint16_t type;
  std::int32_t legCode;  // of a two-leg order
};

constexpr StrategyKind kStrategyKinds[] = {
    {"BC", 1001, -1},  {"BP", 1101, -1},  {"SP", 1005, -1},  {"SC", 1105, -1},  {"BCSC", 1002, 1},
    {"BPSP", 1006, 1}, {"SPBP", 1102, 1}, {"BCBP", 2001, 3}, {"SCSP", 2101, 3},
};

// The type of a strategy code; 0 for a code the table does not hold.
std::uint16_t StrategyTypeOf(std::string_view code) {
  for (const StrategyKind& kind : kStrategyKinds) {
    if (code == kind.code) return kind.type;
  }
  return 0;
}

std::int32_t LegCodeOf(std::uint16_t type) {
  for (const StrategyKind& kind : kStrategyKinds) {
    if (type == kind.type) return kind.legCode;
  }
  return -1;
}

// A leg's hedge flag as the other lists write it, but without a text for arbitrage.
CString LegHedgeText(char hedge) { return hedge == '2' ? CString() : tradedesk::HedgeFlagText(hedge); }

}  // namespace

void CPositionInfoDlg::FillStrategyRow(int nRow, const CombineContract& leg) { FillStrategyCells(nRow, leg, false); }

void CPositionInfoDlg::FillStrategyMergedRow(int nRow, const CombineContract& leg) {
  FillStrategyCells(nRow, leg, true);
}

void CPositionInfoDlg::FillStrategyCells(int row, const CombineContract& leg, bool merged) {
  const CString instrument(fixed_text::Text(leg.InstrumentID));
  SetCell(row, 1, instrument);
  ListInstrument(instrument, CString(fixed_text::Text(leg.ExchangeID)));
  if (leg.Direction == '0' || leg.Direction == '1') {
    SetCell(row, 2, leg.Direction == '0' ? "买" : "卖");
    m_listPosition.SetCellTextColor(row, 2, leg.Direction == '0' ? positions::kRed : positions::kGreen);
  }
  SetCell(row, 3, Order_GetOpenClose(leg.OffsetFlag));
  double tick = 0.0;
  const int decimals = Order_GetContractPreci(instrument, tick);
  CString text;
  text.Format("%.*f", decimals, leg.OpenPrice);
  SetCell(row, 4, text);
  SetCell(row, 5, Order_GetOrderStatusMsg(leg.OrderStatus));
  text.Format("%d/%d", leg.VolumeTraded - leg.VolumeClosed, leg.VolumeTotal);
  SetCell(row, 6, text);
  const CString tradingDay(fixed_text::Text(leg.TradingDay));
  SetCell(row, 7, tradingDay.CompareNoCase(Order_GetTradingDay()) == 0 ? "今仓" : "昨仓");
  text.Format("%.*f", decimals, leg.ClosePrice);
  SetCell(row, 8, text);
  SetCell(row, 9, positions::MoneyText(0.0));
  const bool hasStrategy = !CellText(row, 0).IsEmpty();
  const bool open = merged ? leg.VolumeTraded > leg.VolumeClosed : leg.VolumeTraded > 0;
  if (open && hasStrategy) {
    m_listPosition.SetCellSpecialType(row, 10, CELL_SPECIAL_BUTTONS, {"平仓"});
  } else if (merged) {
    SetCell(row, 10, "已平仓");
  }
  SetCell(row, 11, Order_ExchangeEngNameToChsName(CString(fixed_text::Text(leg.ExchangeID))));
  SetCell(row, 12, LegHedgeText(leg.HedgeFlag));
}

void CPositionInfoDlg::UpdateStrategyProfit(CString strInstrumentID, std::vector<K9Format> values, unsigned char) {
  const double price = positions::ItemValue(values, quote_items::kLastPrice);
  if (!(price > 0)) return;
  m_mapLastPrice[strInstrumentID] = price;
  const int multiplier = Order_GetContractPCost(strInstrumentID);
  const int rows = m_listPosition.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    if (CellText(row, 1) != strInstrumentID) continue;
    const int volume = number_text::LeadingInteger<int>(CellText(row, 6));
    const double open = number_text::LeadingReal(CellText(row, 4).GetString());
    const double close = number_text::LeadingReal(CellText(row, 8).GetString());
    double profit = ((close > 0 ? close : price) - open) * volume * multiplier;
    if (CellText(row, 2) == "卖") profit = -profit;
    SetCell(row, 9, positions::MoneyText(profit));
    m_listPosition.SetCellTextColor(row, 9, positions::ProfitColor(profit));
  }
}

void CPositionInfoDlg::UpdateStrategyHeaderSums() {
  const int rows = m_listPosition.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    if (CellText(row, 0).IsEmpty() || !CellText(row, 1).IsEmpty()) continue;
    // The next two rows; a row past the end counts 0.
    double sum = 0.0;
    for (int next = row + 1; next <= row + 2 && next < rows; ++next) sum += number_text::LeadingReal(CellText(next, 9).GetString());
    SetCell(row, 9, positions::MoneyText(sum));
    m_listPosition.SetCellTextColor(row, 9, positions::ProfitColor(sum));
  }
}

LRESULT CPositionInfoDlg::OnListCellButton(WPARAM wParam, LPARAM lParam) {
  const auto* caption = reinterpret_cast<const char*>(lParam);
  if (wParam == 0 || caption == nullptr || CString(caption) != "平仓") return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  SendStrategyOrder(CellText(row, 0));
  return 0;
}

double CPositionInfoDlg::PickLegPrice(bool bAskSide, const std::vector<K9Format>& values) {
  const WORD side = bAskSide ? quote_items::kAskPrice1 : quote_items::kBidPrice1;
  for (WORD item : {side, quote_items::kLastPrice, quote_items::kPreSettlementPrice}) {
    const double price = positions::ItemValue(values, item);
    if (price > 0) return price;
  }
  return positions::ItemValue(values, quote_items::kLegPriceFallback);
}

void CPositionInfoDlg::SendStrategyOrder(const CString& strStrategyID) {
  const std::vector<CombineContract> legs = Order_SearchCombineContractByStrategyID(strStrategyID);
  if (legs.empty()) return;
  const CombineContract& first = legs[0];
  const CombineContract* second = legs.size() >= 2 ? &legs[1] : nullptr;
  const CString firstInstrument(fixed_text::Text(first.InstrumentID));
  const CString secondInstrument = second != nullptr ? CString(fixed_text::Text(second->InstrumentID)) : CString();

  COrderPriceAgent agent;
  agent.m_strKey = CString(fixed_text::Text(first.StrategyID));
  agent.m_cMarket = positions::kMarketOption;
  agent.m_strSymbol = Order_GetSymbolID(firstInstrument);
  if (!secondInstrument.IsEmpty()) agent.m_strSymbol2 = Order_GetSymbolID(secondInstrument);
  // A leg closed beyond its total would wrap to a huge unsigned volume.
  agent.m_nVolume = static_cast<std::uint32_t>(std::max(0, first.VolumeTotal - first.VolumeClosed));
  agent.m_nPriceKind = kStrategyPriceKind;
  agent.m_nPriceKind2 = kStrategyPriceKind;
  agent.m_nStrategyFlag = kStrategyOrderFlag;

  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  // The quote items the leg prices are picked from.
  m_vecQuoteItems = {quote_items::kBidPrice1, quote_items::kAskPrice1, quote_items::kLastPrice,
                     quote_items::kPreSettlementPrice, quote_items::kLegPriceFallback};
  m_vecQuoteData.clear();
  if (!firstInstrument.IsEmpty()) {
    backend.bGetItemDataByItemNo(positions::kMarketOption, agent.m_strSymbol, m_vecQuoteItems, m_vecQuoteData);
  }
  std::vector<K9Format> secondQuote;
  if (!secondInstrument.IsEmpty()) {
    backend.bGetItemDataByItemNo(positions::kMarketOption, agent.m_strSymbol2, m_vecQuoteItems, secondQuote);
  }
  m_wStrategyType = StrategyTypeOf(fixed_text::Text(first.StrategyType));
  agent.m_wStrategyType = m_wStrategyType;

  // A buy leg is closed at the ask side, any other at the bid side.
  agent.m_cDirection = first.Direction == '0' ? 0 : 1;
  agent.m_dPrice = PickLegPrice(first.Direction == '0', m_vecQuoteData);
  if (second != nullptr) {
    agent.m_nLegCode = LegCodeOf(m_wStrategyType);
    agent.m_cDirection2 = second->Direction == '0' ? 0 : 1;
    agent.m_dPrice2 = PickLegPrice(second->Direction == '0', secondQuote);
  }
  Order_vSetOptionStrategyOrder(agent);
  if (m_pOwnerWnd != nullptr && m_pOwnerWnd->GetSafeHwnd() != nullptr) {
    m_pOwnerWnd->SendMessage(g_uMsgSendOrderStrategy, 0, 0);
  }
}

void CPositionInfoDlg::AppendSymbolGroupMenu(CMenu* pMenu, int& nPosition) {
  if (pMenu == nullptr) return;
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  const CString setGroup = backend.LangGetLangString("IDS_QUOTEVIEW_STRING_SETSYMBOLGROUP");
  pMenu->InsertMenu(static_cast<UINT>(nPosition++), MF_BYPOSITION | MF_STRING, kSetSymbolGroupItem, setGroup);
  pMenu->InsertMenu(static_cast<UINT>(nPosition++), MF_BYPOSITION | MF_STRING, kOtherFunctionItem,
                    "DEF_OTHERFUNC_SETTING_TEST");
  VQDCfgIO2* config = CSyncInfo::GetSettingCFG().CApi_pGetUserCfgIO();
  std::vector<CString> groups;
  if (config == nullptr || !config->bGetNewDefines(kUserGroupsKey, groups) || groups.empty()) return;
  CMenu popup;
  popup.CreatePopupMenu();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    popup.AppendMenu(MF_STRING, kFirstUserGroupItem + static_cast<UINT>(i), groups[i]);
  }
  const CString addToGroup = backend.LangGetLangString("IDS_QUOTEVIEW_STRING_ADD2USERSYMBOLGROUP");
  // The menu owns the pop-up once it holds it.
  if (pMenu->InsertMenu(static_cast<UINT>(nPosition), MF_BYPOSITION | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(popup.m_hMenu), addToGroup)) {
    popup.m_hMenu = nullptr;
    ++nPosition;
  }
}

void CPositionInfoDlg::GetSelectedSymbols(std::vector<CSymbolInfo>& symbols) {
  const int row = m_listPosition.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  const bool summaryLayout = m_nListKind == PLK_SUMMARY || m_nListKind == PLK_COMBINATION;
  m_strCurSymbol = Order_GetSymbolID(CellText(row, summaryLayout ? 0 : 1));
  m_byCurMarket = m_strCurSymbol.Find(';') >= 0 ? positions::kMarketOption : positions::kMarketOther;
  symbols.emplace_back(m_byCurMarket, m_strCurSymbol);
}

void CPositionInfoDlg::SaveUserSymbolGroup(UINT nCommandID) {
  VQDCfgIO2* config = CSyncInfo::GetSettingCFG().CApi_pGetUserCfgIO();
  if (config == nullptr) return;
  std::vector<CString> groups;
  config->bGetNewDefines(kUserGroupsKey, groups);
  if (nCommandID < kFirstUserGroupItem || nCommandID - kFirstUserGroupItem >= groups.size()) return;
  const UINT index = nCommandID - kFirstUserGroupItem;
  const CString group = groups[index];
  std::vector<CString> saved = config->GetUserSymbolGroupSyms(group);
  std::vector<CSymbolInfo> chosen;
  GetSelectedSymbols(chosen);
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  for (const CSymbolInfo& symbol : chosen) {
    if (!backend.bIsSymbolIDExist(symbol.m_cMarket, symbol.m_strSymbol)) continue;
    CString text;
    text.Format("[%s]%s", backend.bGetServiceExName(symbol.m_cMarket).GetString(), symbol.m_strSymbol.GetString());
    if (std::find(saved.begin(), saved.end(), text) == saved.end()) saved.push_back(text);
  }
  Client_CheckSymbolGroupUpdateForBigData(group, saved);
  config->SaveUserSymbolGroupSyms(group, saved);
  Client_bReExpandSymbolGroup(group);
  CFrameWnd* frame = CSyncInfo::GetSettingCFG().CApi_GetStaticFrameWnd();
  if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
    frame->PostMessage(g_uMsgUpdateSymbolGroupStrategy, 1, static_cast<LPARAM>(index));
  }
}
