// The positions page's strategy list: a row per leg of an option strategy order, its open profit,
// the header rows' sums and the close order of a strategy handed to TradeCore.
#include <cstdlib>

#include "LiveFigures.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "PositionInfoDlg.h"
#include "PositionRows.h"
#include "PositionRules.h"
#include "SettingStore/VQDCfgIO2.h"
#include "SharedState/SymbolGroups.h"
#include "SharedState/SyncInfo.h"
#include "StrategyClose.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/StrategyOrders.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

const UINT g_uMsgSendOrderStrategy = RegisterWindowMessageA(order_messages::kMsgSendOrder);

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

namespace positions {

void PositionRows::FillStrategyCells(int row, const CombineContract& leg, bool merged) {
  const CString instrument(fixed_text::Text(leg.InstrumentID));
  SetCell(row, 1, instrument);
  watch_.List(instrument, CString(fixed_text::Text(leg.ExchangeID)));
  if (leg.Direction == '0' || leg.Direction == '1') {
    SetCell(row, 2, leg.Direction == '0' ? "买" : "卖");
    list_.SetColour(row, 2, leg.Direction == '0' ? positions::kRed : positions::kGreen);
  }
  SetCell(row, 3, Order_GetOpenClose(leg.OffsetFlag));
  double tick = 0.0;
  const int decimals = Order_GetContractPreci(instrument, tick);
  CString text;
  text.Format("%.*f", decimals, leg.OpenPrice);
  SetCell(row, 4, text);
  SetCell(row, 5, Order_GetOrderStatusMsg(leg.OrderStatus));
  // Held of total, worked out in 64 bits and never shown below 0.
  SetCell(row, 6, tradedesk::VolumeText(static_cast<long long>(leg.VolumeTraded) - leg.VolumeClosed) + "/" +
                      tradedesk::VolumeText(leg.VolumeTotal));
  const CString tradingDay(fixed_text::Text(leg.TradingDay));
  SetCell(row, 7, tradingDay.CompareNoCase(Order_GetTradingDay()) == 0 ? "今仓" : "昨仓");
  text.Format("%.*f", decimals, leg.ClosePrice);
  SetCell(row, 8, text);
  SetCell(row, 9, positions::MoneyText(0.0));
  const bool hasStrategy = !CellText(row, 0).IsEmpty();
  const bool open = merged ? leg.VolumeTraded > leg.VolumeClosed : leg.VolumeTraded > 0;
  if (open && hasStrategy) {
    list_.Control().SetCellSpecialType(row, 10, CELL_SPECIAL_BUTTONS, {"平仓"});
  } else if (merged) {
    SetCell(row, 10, "已平仓");
  }
  SetCell(row, 11, Order_ExchangeEngNameToChsName(CString(fixed_text::Text(leg.ExchangeID))));
  SetCell(row, 12, LegHedgeText(leg.HedgeFlag));
}

void LiveFigures::UpdateStrategyProfit(const CString& strInstrumentID, const std::vector<K9Format>& values) {
  const double price = positions::PriceValue(values, quote_items::kLastPrice);
  if (!(price > 0)) return;
  watch_.SetPrice(strInstrumentID, price);
  const int multiplier = Order_GetContractPCost(strInstrumentID);
  const int rows = list_.Rows();
  for (int row = 0; row < rows; ++row) {
    if (CellText(row, 1) != strInstrumentID) continue;
    const int volume = number_text::LeadingInteger<int>(CellText(row, 6));
    const double open = number_text::LeadingReal(CellText(row, 4).GetString());
    const double close = number_text::LeadingReal(CellText(row, 8).GetString());
    double profit = ((close > 0 ? close : price) - open) * volume * multiplier;
    if (CellText(row, 2) == "卖") profit = -profit;
    SetCell(row, 9, positions::MoneyText(profit));
    list_.SetColour(row, 9, positions::ProfitColor(profit));
  }
}

void LiveFigures::UpdateStrategyHeaderSums() {
  const int rows = list_.Rows();
  for (int row = 0; row < rows; ++row) {
    if (CellText(row, 0).IsEmpty() || !CellText(row, 1).IsEmpty()) continue;
    // The next two rows; a row past the end counts 0.
    double sum = 0.0;
    for (int next = row + 1; next <= row + 2 && next < rows; ++next) sum += number_text::LeadingReal(CellText(next, 9).GetString());
    SetCell(row, 9, positions::MoneyText(sum));
    list_.SetColour(row, 9, positions::ProfitColor(sum));
  }
}

double PickLegPrice(bool askSide, const std::vector<K9Format>& values) {
  const WORD side = askSide ? quote_items::kAskPrice1 : quote_items::kBidPrice1;
  for (WORD item : {side, quote_items::kLastPrice, quote_items::kPreSettlementPrice}) {
    const double price = positions::PriceValue(values, item);
    if (price > 0) return price;
  }
  return positions::PriceValue(values, quote_items::kLegPriceFallback);
}

void SendStrategyOrder(const CString& strategyID, CWnd* owner) {
  const std::vector<CombineContract> legs = Order_SearchCombineContractByStrategyID(strategyID);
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
  // What is left of the leg, worked out in 64 bits: never below 0 (a leg closed beyond its total
  // would wrap to a huge unsigned volume) and never more than its total.
  agent.m_nVolume =
      static_cast<std::uint32_t>(tradedesk::ClampedVolume(static_cast<long long>(first.VolumeTotal) - first.VolumeClosed,
                                                          first.VolumeTotal));
  agent.m_nPriceKind = kStrategyPriceKind;
  agent.m_nPriceKind2 = kStrategyPriceKind;
  agent.m_nStrategyFlag = kStrategyOrderFlag;

  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  // The quote items the leg prices are picked from.
  const std::vector<unsigned short> quoteItems = {quote_items::kBidPrice1, quote_items::kAskPrice1, quote_items::kLastPrice,
                     quote_items::kPreSettlementPrice, quote_items::kLegPriceFallback};
  std::vector<K9Format> firstQuote;
  if (!firstInstrument.IsEmpty()) {
    backend.bGetItemDataByItemNo(positions::kMarketOption, agent.m_strSymbol, quoteItems, firstQuote);
  }
  std::vector<K9Format> secondQuote;
  if (!secondInstrument.IsEmpty()) {
    backend.bGetItemDataByItemNo(positions::kMarketOption, agent.m_strSymbol2, quoteItems, secondQuote);
  }
  agent.m_wStrategyType = StrategyTypeOf(fixed_text::Text(first.StrategyType));

  // A buy leg is closed at the ask side, any other at the bid side.
  agent.m_cDirection = first.Direction == '0' ? 0 : 1;
  agent.m_dPrice = PickLegPrice(first.Direction == '0', firstQuote);
  if (second != nullptr) {
    agent.m_nLegCode = LegCodeOf(agent.m_wStrategyType);
    agent.m_cDirection2 = second->Direction == '0' ? 0 : 1;
    agent.m_dPrice2 = PickLegPrice(second->Direction == '0', secondQuote);
  }
  Order_vSetOptionStrategyOrder(agent);
  if (owner != nullptr && owner->GetSafeHwnd() != nullptr) owner->SendMessage(g_uMsgSendOrderStrategy, 0, 0);
}

}  // namespace positions
