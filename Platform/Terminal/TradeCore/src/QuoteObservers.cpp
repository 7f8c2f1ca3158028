/*
 * Keeps, for each observer, the set of market-and-symbol keys it wants, and routes each pushed
 * quote to the observers whose set holds its key. A map under one mutex is the only state; the
 * calls to observers are made with that lock released.
 */
#include "QuoteObservers.h"

namespace tradecore {

void QuoteObservers::Register(SymbolQuoteDataObserver* observer, const std::vector<CSymbolInfo>& symbols) {
  if (observer == nullptr) return;
  win32::MutexLock lock(mutex_);
  std::set<SymbolKey>& wanted = symbols_[observer];
  // A second Register for the same observer adds to its symbols; a symbol given twice is kept
  // once.
  for (const CSymbolInfo& symbol : symbols) wanted.insert({symbol.m_cMarket, symbol.m_strSymbol.str()});
}

void QuoteObservers::Unregister(SymbolQuoteDataObserver* observer) {
  win32::MutexLock lock(mutex_);
  symbols_.erase(observer);
}

void QuoteObservers::Deliver(const CMemoryInfo& info, bool recovery) {
  const SymbolKey key{info.m_cMarket, info.m_strSymbol.str()};
  std::vector<SymbolQuoteDataObserver*> receivers;
  {
    win32::MutexLock lock(mutex_);
    for (const auto& [observer, wanted] : symbols_) {
      if (wanted.count(key) != 0) receivers.push_back(observer);
    }
  }
  for (SymbolQuoteDataObserver* observer : receivers) {
    {
      win32::MutexLock lock(mutex_);
      // Rechecked under the lock before each call: an observer removed or cleared since the list
      // was taken, or no longer wanting this key, is skipped.
      const auto still = symbols_.find(observer);
      if (still == symbols_.end() || still->second.count(key) == 0) continue;
    }
    if (recovery) {
      observer->RecvMemoryRecovery(info);
    } else {
      observer->RecvNewMemory(info);
    }
  }
}

void QuoteObservers::Clear() {
  win32::MutexLock lock(mutex_);
  symbols_.clear();
}

}  // namespace tradecore
