// The listed instruments' last prices and the page's quote registrations.
#include "QuoteWatch.h"

#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace positions {

// Sets the instrument's price back to 0 even when it is already listed. It then registers its
// symbol under the market code worked out from the exchange and the symbol.
void QuoteWatch::List(const CString& instrument, const CString& exchangeID) {
  prices_[instrument] = 0.0;
  const CString symbol = Order_GetSymbolID(instrument);
  Register(CSymbolInfo(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
}

// Wraps the one symbol in a list and registers it for the page and its observer, with an empty
// second list.
void QuoteWatch::Register(const CSymbolInfo& symbol) {
  const std::vector<CSymbolInfo> symbols{symbol};
  C_ObserVerRegisterSymbol(&page_, &observer_, symbols, {});
}

// Unregisters the page and observer pair as a whole, not symbol by symbol.
void QuoteWatch::StopAll() { C_ObserVerUnRegisterSymbol(&page_, &observer_); }

}  // namespace positions
