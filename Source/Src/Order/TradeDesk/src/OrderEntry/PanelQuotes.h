#pragma once
// The quotes of the order panel. RowPrices shows what a quote gives a row: its price on the
// order's side with the presets around it, and its previous settlement. QuoteRegistration keeps
// which symbol the panel follows, registers symbols with TradeCore, asks the back end for
// snapshots and hands pushes of the followed symbol to the rows.
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"
#include "HubClient/QuoteRecords.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

namespace tradedesk {

struct PanelControls;
struct PanelState;
class PanelToggles;

class RowPrices {
 public:
  RowPrices(PanelControls& controls, PanelState& state) : c_(controls), state_(state) {}

  // The quote values of `symbolID` shown in the rows that show that symbol.
  void Show(const std::vector<K9Format>& values, const CString& symbolID);

 private:
  PanelControls& c_;
  PanelState& state_;
};

class QuoteRegistration {
 public:
  QuoteRegistration(CWnd& panel, SymbolQuoteDataObserver& observer, RowPrices& prices, const PanelToggles& toggles)
      : panel_(panel), observer_(observer), prices_(prices), toggles_(toggles) {}

  // The symbol whose pushes refresh the prices.
  void SetFollowed(const CSymbolInfo& symbol) { followed_ = symbol; }
  // Registers the symbol's quotes with TradeCore.
  void Register(unsigned char market, const CString& symbolID);
  // Follows and registers the symbol.
  void Follow(unsigned char market, const CString& symbolID);
  // Asks the back end for the symbol's quote now and shows it.
  void RequestSnapshot(char market, const CString& symbolID);
  // A quote pushed, or recovered; both are kept in TradeCore. A push of the followed symbol
  // refreshes the prices unless the price is the user's ("指定价"); a recovery always does.
  void Pushed(const CMemoryInfo& info);
  void Recovered(const CMemoryInfo& info);
  // Ends every registration of the panel.
  void UnregisterAll();

 private:
  CWnd& panel_;
  SymbolQuoteDataObserver& observer_;
  RowPrices& prices_;
  const PanelToggles& toggles_;
  CSymbolInfo followed_;
};

}  // namespace tradedesk
