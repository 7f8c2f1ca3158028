#pragma once
// Quote pushes to the views: a view derives from SymbolQuoteDataObserver, registers the symbols
// it wants with C_ObserVerRegisterSymbol, and TradeCore calls it on the UI thread for each push
// of one of them until C_ObserVerUnRegisterSymbol.
#include <vector>

#include "HubClient/QuoteRecords.h"

class CWnd;

class SymbolQuoteDataObserver {
 public:
  virtual ~SymbolQuoteDataObserver();
  // New values of a registered symbol.
  virtual void RecvNewMemory(const CMemoryInfo& info) {}
  // The full values of a registered symbol after the quote side recovered it.
  virtual void RecvMemoryRecovery(const CMemoryInfo& info) {}
};

// Adds the symbols of `symbols` to what `pObserver` (of window `pWnd`) receives. The second list
// is accepted as callers pass it and not used. Call on the UI thread.
void C_ObserVerRegisterSymbol(CWnd* pWnd, SymbolQuoteDataObserver* pObserver, const std::vector<CSymbolInfo>& symbols,
                              const std::vector<CSymbolInfo>& second);
// Ends every push to `pObserver`, also one already on its way.
void C_ObserVerUnRegisterSymbol(CWnd* pWnd, SymbolQuoteDataObserver* pObserver);
