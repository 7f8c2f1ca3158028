#pragma once
// The observers of quote pushes and the symbols each of them wants.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TradeCore/SymbolQuoteDataObserver.h"
#include "Win32/Mutex.h"

namespace tradecore {

class QuoteObservers {
 public:
  void Register(SymbolQuoteDataObserver* observer, const std::vector<CSymbolInfo>& symbols);
  void Unregister(SymbolQuoteDataObserver* observer);
  // Calls every observer registered for the symbol, on the calling (UI) thread. An observer that
  // unregisters during the round, itself or another, gets no further call.
  void Deliver(const CMemoryInfo& info, bool recovery);
  void Clear();

 private:
  using SymbolKey = std::pair<unsigned char, std::string>;
  win32::Mutex mutex_;
  std::map<SymbolQuoteDataObserver*, std::set<SymbolKey>> symbols_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
