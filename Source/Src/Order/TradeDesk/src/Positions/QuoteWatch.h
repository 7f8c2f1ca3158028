#pragma once
// The instruments of the shown list and their last prices; listing one registers its symbol for
// the page's quote pushes.
#include <map>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

namespace positions {

class QuoteWatch {
 public:
  QuoteWatch(CWnd& page, SymbolQuoteDataObserver& observer) : page_(page), observer_(observer) {}

  // Remembers a listed instrument: its price starts at 0 and its symbol is registered for quotes.
  void List(const CString& instrument, const CString& exchangeID);
  bool Holds(const CString& instrument) const { return prices_.count(instrument) != 0; }
  void SetPrice(const CString& instrument, double price) { prices_[instrument] = price; }
  const std::map<CString, double>& Prices() const { return prices_; }

  void Register(const CSymbolInfo& symbol);
  // Ends every push to the page.
  void StopAll();

 private:
  CWnd& page_;
  SymbolQuoteDataObserver& observer_;
  std::map<CString, double> prices_;
};

}  // namespace positions
