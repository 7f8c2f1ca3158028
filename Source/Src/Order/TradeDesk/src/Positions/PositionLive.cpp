// Keeping the positions page current between rebuilds: quote pushes, the used-margin notice,
// selection and double-click, and the exercise button.
#include <cstdlib>

#include "PaneRoot/VQDBaseView.h"
#include "PositionInfoDlg.h"
#include "PositionRules.h"
#include "PriceBridge/PriceBridge.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

using positions::kMarketOption;
using positions::kMarketOther;

namespace {

const UINT g_uMsgAmericaOptionExecLive = RegisterWindowMessageA(order_messages::kMsgAmericaOptionExec);

// The price an update uses: the last price, else the pre-settlement price; false with neither.
bool UpdatePrice(const std::vector<K9Format>& values, double& price) {
  const double last = positions::ItemValue(values, quote_items::kLastPrice);
  const double preSettlement = positions::ItemValue(values, quote_items::kPreSettlementPrice);
  if (last > 0) {
    price = last;
  } else if (preSettlement > 0) {
    price = preSettlement;
  } else {
    return false;
  }
  return true;
}

// Option rows of a counter other than the ma option counter get no position profit here.
bool SkipsOptionProfit(unsigned char market) {
  CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  return trader != nullptr && !Order_IsJZCounter(trader->m_nCounterType) && market == kMarketOption;
}

}  // namespace

double CPositionInfoDlg::GetOptionBuyOpenPrice(const CString& strInstrumentID, char cDirection) {
  return Order_GetPositionDetailOptionBuyOpenPrice(strInstrumentID, cDirection);
}

void CPositionInfoDlg::RecvNewMemory(const CMemoryInfo& info) {
  const CString& symbol = info.m_strSymbol;
  const unsigned char market = info.m_cMarket;
  if (!Order_IsPositionSymbol(symbol)) return;
  CString instrument;
  double strike = 0.0;
  positions::InstrumentOfQuote(market, symbol, instrument, strike);
  CString expiryDate;
  const int days = Order_GetExpireDateAndDays(instrument, expiryDate);
  if (m_mapLastPrice.count(instrument) != 0) {
    const std::vector<K9Format>& values = info.m_vecData.GetK9DataVec();
    switch (m_nListKind) {
      case PLK_SUMMARY:
      case PLK_COMBINATION:
        UpdateSummaryProfit(instrument, values, market);
        break;
      case PLK_DETAIL:
        UpdateDetailProfit(instrument, values, market);
        break;
      case PLK_STRATEGY:
        UpdateStrategyProfit(instrument, values, market);
        UpdateStrategyHeaderSums();
        break;
      default:
        break;
    }
  }
  if (m_nListKind == PLK_SUMMARY) UpdateOptionColumns(instrument, symbol, market, strike, days);
}

void CPositionInfoDlg::RecvMemoryRecovery(const CMemoryInfo& info) {
  RecvNewMemory(info);
  // Only the close order a double-click prepared is handed over again: a selection alone sets
  // the current symbol but prepares nothing.
  if (m_bClickPrepared && info.m_strSymbol == m_strCurSymbol && info.m_cMarket == m_byCurMarket &&
      m_strCurSymbol == m_strClickSymbol && m_byCurMarket == m_byClickMarket) {
    OrderQB_vClickSendOrder(nullptr, m_byCurMarket, m_strCurSymbol, m_wClickPriceItem, 1, m_nClickVolume, 1, false);
  }
}

void CPositionInfoDlg::UpdateOptionColumns(const CString& instrument, const CString& symbol, unsigned char market,
                                           double strike, int days) {
  const std::vector<int>& rows = RowsOf(instrument);
  if (rows.empty()) return;
  if (market == kMarketOther) {
    for (int row : rows) SetCell(row, 1, positions::FuturesExpiryText(days));
    return;
  }
  if (market != kMarketOption) return;
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  unsigned char underlyingMarket = 0;
  CString underlyingCode;
  backend.bGetObjectInfo(kMarketOption, symbol, underlyingMarket, underlyingCode);
  std::vector<K9Format> underlying;
  backend.bGetItemDataByItemNo(underlyingMarket, underlyingCode, {quote_items::kLastPrice}, underlying, true, nullptr,
                               false);
  const double underlyingPrice = positions::ItemValue(underlying, quote_items::kLastPrice);
  if (strike >= 1e-6) {
    const CString text =
        positions::MoneynessText(positions::OptionLetter(instrument), underlyingPrice, strike, positions::ExpiryMark(days));
    for (int row : rows) SetCell(row, 1, text);
  }
  std::vector<K9Format> greeks;
  const WORD items[] = {quote_items::kDelta, quote_items::kGamma, quote_items::kVega, quote_items::kTheta,
                        quote_items::kRho};
  backend.bGetItemDataByItemNo(kMarketOption, symbol, {items, items + 5}, greeks, true, nullptr, false);
  for (int row : rows) {
    const int volume = number_text::LeadingInteger<int>(CellText(row, 3));
    for (int i = 0; i < 5; ++i) {
      CString text;
      text.Format("%lf", volume * positions::ItemValue(greeks, items[i]));
      SetCell(row, 16 + i, text);
    }
  }
}

void CPositionInfoDlg::UpdateSummaryProfit(CString strInstrumentID, std::vector<K9Format> values, unsigned char market) {
  if (SkipsOptionProfit(market)) return;
  double price = 0.0;
  if (!UpdatePrice(values, price)) return;
  m_mapLastPrice[strInstrumentID] = price;
  const int multiplier = Order_GetContractPCost(strInstrumentID);
  const char productClass = Order_GetProductClassTypeByInstrumentID(strInstrumentID);
  const bool openProfit = productClass == '1' || productClass == '5' || productClass == '6' || productClass == '7';
  for (int row : RowsOf(strInstrumentID)) {
    const int volume = number_text::LeadingInteger<int>(CellText(row, 3));
    const double average = number_text::LeadingReal(CellText(row, 13).GetString());
    double profit = (price - average) * volume * multiplier;
    if (CellText(row, 2) == "卖") profit = -profit;
    const int column = openProfit ? 9 : 10;
    SetCell(row, column, positions::MoneyText(profit));
    m_listPosition.SetCellTextColor(row, column, positions::ProfitColor(profit));
  }
}

void CPositionInfoDlg::UpdateDetailProfit(CString strInstrumentID, std::vector<K9Format> values, unsigned char market) {
  double price = 0.0;
  if (!UpdatePrice(values, price)) return;
  m_mapLastPrice[strInstrumentID] = price;
  const int multiplier = Order_GetContractPCost(strInstrumentID);
  const bool positionProfit = !SkipsOptionProfit(market);
  const CString tradingDay = Order_GetTradingDay();
  for (int row : RowsOf(strInstrumentID)) {
    const int volume = number_text::LeadingInteger<int>(CellText(row, 3));
    const bool sell = CellText(row, 2) == "卖";
    double open = (price - number_text::LeadingReal(CellText(row, 4).GetString())) * multiplier * volume;
    if (sell) open = -open;
    SetCell(row, 8, positions::MoneyText(open));
    m_listPosition.SetCellTextColor(row, 8, positions::ProfitColor(open));
    if (!positionProfit) continue;
    double held = open;
    if (CellText(row, 11) != tradingDay) {
      held = (price - number_text::LeadingReal(CellText(row, 12).GetString())) * multiplier * volume;
      if (sell) held = -held;
    }
    SetCell(row, 9, positions::MoneyText(held));
    m_listPosition.SetCellTextColor(row, 9, positions::ProfitColor(held));
  }
}

LRESULT CPositionInfoDlg::OnUseMarginChange(WPARAM, LPARAM) {
  if (m_nListKind != PLK_SUMMARY && m_nListKind != PLK_COMBINATION) return 0;
  // Each side's first margin per instrument, read where TradeCore keeps the list.
  std::map<CString, double> longMargin;
  std::map<CString, double> shortMargin;
  bool anyPosition = false;
  Order_ReadPositionFieldList([&](const CThostFtdcInvestorPositionFieldEx& position) {
    anyPosition = true;
    auto& side = position.PosiDirection == '2' || position.PosiDirection == 'L' ? longMargin : shortMargin;
    side.emplace(CString(fixed_text::Text(position.InstrumentID)), position.UseMargin);
  });
  if (!anyPosition) return 1;
  const int rows = m_listPosition.GetItemCount();
  for (int row = 0; row < rows; ++row) {
    const CString instrument = CellText(row, 0);
    const CString side = CellText(row, 2);
    if (const auto found = longMargin.find(instrument); found != longMargin.end() && side == "买") {
      SetCell(row, 11, positions::MoneyText(found->second));
    } else if (const auto other = shortMargin.find(instrument); other != shortMargin.end() && side == "卖") {
      SetCell(row, 11, positions::MoneyText(other->second));
    }
  }
  return 0;
}

LRESULT CPositionInfoDlg::OnListSelChange(WPARAM wParam, LPARAM) {
  const int row = wParam != 0 ? *reinterpret_cast<const int*>(wParam) : -1;
  if (row < 0) return 0;
  const bool summaryLayout = m_nListKind == PLK_SUMMARY || m_nListKind == PLK_COMBINATION;
  const CString instrument = CellText(row, summaryLayout ? 0 : 1);
  m_strCurSymbol = Order_GetSymbolID(instrument);
  CString exchange;
  Order_GetExchangeIDByInstrumentID(instrument, exchange);
  m_byCurMarket = tradedesk::MarketCodeByExchange(exchange, m_strCurSymbol);
  if (auto* view = dynamic_cast<VQDBaseView*>(m_pParentView)) {
    view->SetCurrentSymbol(m_byCurMarket, m_strCurSymbol);
    view->SendChangeSymbol(view, view->GetSyncType());
  }
  return 0;
}

LRESULT CPositionInfoDlg::OnListDblClk(WPARAM wParam, LPARAM) {
  if (m_nListKind != PLK_SUMMARY && m_nListKind != PLK_COMBINATION) return 0;
  const int row = wParam != 0 ? *reinterpret_cast<const int*>(wParam) : -1;
  if (row < 0) return 0;
  m_bClickRowLong = CellText(row, 2) == "卖" ? 0 : 1;
  m_nClickVolume = number_text::LeadingInteger<std::int32_t>(CellText(row, 6));
  if (Order_iGetClosePercent() == 1) {
    m_nClickVolume = static_cast<std::int32_t>(Order_fGetClosePercent() * static_cast<float>(m_nClickVolume));
  }
  // Nothing to close: no order is prepared, and never one of a negative volume.
  if (m_nClickVolume <= 0) {
    m_nClickVolume = 0;
    return 0;
  }
  const CString hedgeText = CString(CellText(row, 12)).Trim();
  const char hedge = hedgeText == "套保" ? '3' : (hedgeText == "套利" ? '2' : '1');
  const CString instrument = CString(CellText(row, 0)).Trim();
  if (instrument.IsEmpty()) return 0;
  const WORD priceItem = m_bClickRowLong ? quote_items::kBidPrice1 : quote_items::kAskPrice1;
  const int amp = instrument.Find('&', 1);
  if (amp > 0) {
    m_wClickPriceItem = priceItem;
    const CString symbol = Order_GetSymbolID(instrument.Mid(amp + 1));
    m_byCurMarket = symbol.Find(';') >= 0 ? kMarketOption : kMarketOther;
    OrderQB_QuotePrice_OnLButtonDown(nullptr, m_byCurMarket, symbol, m_wClickPriceItem, m_nClickVolume, '1', hedge);
    return 0;
  }
  m_strCurSymbol = Order_GetSymbolID(instrument);
  CString exchange = Order_ExchangeChsNameToEngName(CellText(row, 15));
  if (exchange.IsEmpty()) Order_GetExchangeIDByInstrumentID(instrument, exchange);
  m_byCurMarket = tradedesk::MarketCodeByExchange(exchange, m_strCurSymbol);
  m_wClickPriceItem = priceItem;
  m_strClickSymbol = m_strCurSymbol;
  m_byClickMarket = m_byCurMarket;
  m_bClickPrepared = true;
  const std::vector<CSymbolInfo> symbols{CSymbolInfo(m_byCurMarket, m_strCurSymbol)};
  C_ObserVerRegisterSymbol(this, this, symbols, {});
  OrderQB_QuotePrice_OnLButtonDown(nullptr, m_byCurMarket, m_strCurSymbol, m_wClickPriceItem, m_nClickVolume, '1',
                                   hedge);
  return 0;
}

void CPositionInfoDlg::OnBtnExercise() {
  CFrameWnd* frame = CSyncInfo::GetSettingCFG().CApi_GetStaticFrameWnd();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  frame->PostMessage(g_uMsgAmericaOptionExecLive, 0, 0);
}

void CPositionInfoDlg::OnDestroy() {
  CDialog::OnDestroy();
  C_ObserVerUnRegisterSymbol(this, this);
  Order_UnRegisterPositionWnd(this);
}
