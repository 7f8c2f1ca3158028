#pragma once
// The quote hub's subscriptions: which symbols each view has asked quotes for. The base views
// register and unregister here; the host and tests read what is registered and the journal of
// calls. One registry per process; call on the UI thread.
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include <map>

#include "HubClient/QuoteRecords.h"
#include "Win32/Mutex.h"

class CSymbolRegistry {
 public:
  static CSymbolRegistry& Instance();

  // Adds the symbols to what `owner` receives; a symbol it already has stays once.
  void Register(const void* owner, const std::vector<CSymbolInfo>& symbols);
  // Removes the symbols from what `owner` receives; symbols it does not have are ignored.
  void Unregister(const void* owner, const std::vector<CSymbolInfo>& symbols);
  // Removes every symbol of `owner`.
  void UnregisterAll(const void* owner);

  // The symbols `owner` has, in order of market and symbol.
  std::vector<CSymbolInfo> Held(const void* owner) const;
  // "<market>:<symbol>" for each symbol `owner` has, in order of market and symbol.
  std::vector<std::string> SymbolsOf(const void* owner) const;
  // One line per call: "register <market>:<symbol>,..." or "unregister ...".
  std::vector<std::string> Journal() const;
  void Reset();

 private:
  using SymbolKey = std::tuple<int, std::string>;
  mutable win32::Mutex mutex_;
  std::map<const void*, std::set<SymbolKey>> symbols_ GUARDED_BY(mutex_);
  std::vector<std::string> journal_ GUARDED_BY(mutex_);
};
