// The close order a double-click on a position row prepares.
#include "ClickOrder.h"

#include <algorithm>

#include "PositionRules.h"
#include "PriceBridge/PriceBridge.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/NumberText.h"

namespace positions {

void ClickOrder::Prepare(int row) {
  rowLong_ = list_.CellText(row, 2) != "卖";
  volume_ = number_text::LeadingInteger<std::int32_t>(list_.CellText(row, 6));
  if (Order_iGetClosePercent() == 1) {
    // The share as the float it always was; a float of the largest volumes rounds up past what an
    // int holds, so it is taken as at most what the row can close.
    const float share = Order_fGetClosePercent() * static_cast<float>(volume_);
    volume_ = share > 0 ? static_cast<std::int32_t>(std::min(static_cast<double>(share), static_cast<double>(volume_))) : 0;
  }
  // Nothing to close: no order is prepared, and never one of a negative volume.
  if (volume_ <= 0) {
    volume_ = 0;
    return;
  }
  const CString hedgeText = CString(list_.CellText(row, 12)).Trim();
  const char hedge = hedgeText == "套保" ? '3' : (hedgeText == "套利" ? '2' : '1');
  const CString instrument = CString(list_.CellText(row, 0)).Trim();
  if (instrument.IsEmpty()) return;
  const WORD priceItem = rowLong_ ? quote_items::kBidPrice1 : quote_items::kAskPrice1;
  const int amp = instrument.Find('&', 1);
  if (amp > 0) {
    priceItem_ = priceItem;
    const CString symbol = Order_GetSymbolID(instrument.Mid(amp + 1));
    state_.curMarket = symbol.Find(';') >= 0 ? kMarketOption : kMarketOther;
    OrderQB_QuotePrice_OnLButtonDown(nullptr, state_.curMarket, symbol, priceItem_, volume_, '1', hedge);
    return;
  }
  state_.curSymbol = Order_GetSymbolID(instrument);
  CString exchange = Order_ExchangeChsNameToEngName(list_.CellText(row, 15));
  if (exchange.IsEmpty()) Order_GetExchangeIDByInstrumentID(instrument, exchange);
  state_.curMarket = tradedesk::MarketCodeByExchange(exchange, state_.curSymbol);
  priceItem_ = priceItem;
  symbol_ = state_.curSymbol;
  market_ = state_.curMarket;
  prepared_ = true;
  watch_.Register(CSymbolInfo(state_.curMarket, state_.curSymbol));
  OrderQB_QuotePrice_OnLButtonDown(nullptr, state_.curMarket, state_.curSymbol, priceItem_, volume_, '1', hedge);
}

void ClickOrder::OnRecovery(const CMemoryInfo& info) {
  // Only the close order a double-click prepared is handed over again: a selection alone sets
  // the current symbol but prepares nothing.
  if (prepared_ && info.m_strSymbol == state_.curSymbol && info.m_cMarket == state_.curMarket &&
      state_.curSymbol == symbol_ && state_.curMarket == market_) {
    OrderQB_vClickSendOrder(nullptr, state_.curMarket, state_.curSymbol, priceItem_, 1, volume_, 1, false);
  }
}

}  // namespace positions
