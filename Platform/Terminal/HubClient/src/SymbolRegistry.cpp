/*
 * Keeps a sorted set of (market, symbol) keys for each owner pointer and a journal of calls, both
 * behind one mutex, so each public method runs whole before another starts. Register and
 * Unregister add a journal line before they change the set; UnregisterAll removes an owner's
 * symbols without a journal line, and Reset clears both the sets and the journal. Held and
 * SymbolsOf read an owner's set back in key order, as records or as text.
 */
#include "HubClient/SymbolRegistry.h"
#include "Win32/Mutex.h"

namespace {

// The market is printed as a number; market 1 with symbol cu1912 gives "1:cu1912".
std::string Text(int market, const std::string& symbol) { return std::to_string(market) + ":" + symbol; }

// A space follows the verb and commas come after that, as in "register 1:a,2:b"; an empty list
// gives the verb alone.
std::string JournalLine(const char* verb, const std::vector<CSymbolInfo>& symbols) {
  std::string line = verb;
  const char* separator = " ";
  for (const CSymbolInfo& symbol : symbols) {
    line += separator + Text(symbol.m_cMarket, symbol.m_strSymbol.str());
    separator = ",";
  }
  return line;
}

}  // namespace

// A function-local static is built once, on first use, and the language makes that first build
// thread-safe.
CSymbolRegistry& CSymbolRegistry::Instance() {
  static CSymbolRegistry instance;
  return instance;
}

void CSymbolRegistry::Register(const void* owner, const std::vector<CSymbolInfo>& symbols) {
  win32::MutexLock lock(mutex_);
  journal_.push_back(JournalLine("register", symbols));
  // operator[] makes an empty set for a new owner, and the set drops duplicates, so a symbol
  // registered twice is held once.
  std::set<SymbolKey>& held = symbols_[owner];
  for (const CSymbolInfo& symbol : symbols) held.insert({symbol.m_cMarket, symbol.m_strSymbol.str()});
}

void CSymbolRegistry::Unregister(const void* owner, const std::vector<CSymbolInfo>& symbols) {
  win32::MutexLock lock(mutex_);
  journal_.push_back(JournalLine("unregister", symbols));
  const auto held = symbols_.find(owner);
  // An owner that holds nothing still gets its journal line, but nothing changes.
  if (held == symbols_.end()) return;
  for (const CSymbolInfo& symbol : symbols) held->second.erase({symbol.m_cMarket, symbol.m_strSymbol.str()});
  // When the last symbol goes, the owner's entry goes too, so Unregister leaves no empty set
  // behind.
  if (held->second.empty()) symbols_.erase(held);
}

void CSymbolRegistry::UnregisterAll(const void* owner) {
  win32::MutexLock lock(mutex_);
  symbols_.erase(owner);
}

std::vector<std::string> CSymbolRegistry::SymbolsOf(const void* owner) const {
  win32::MutexLock lock(mutex_);
  std::vector<std::string> result;
  const auto held = symbols_.find(owner);
  if (held == symbols_.end()) return result;
  // The set iterates in tuple order, market first and then symbol, which gives the promised order.
  for (const auto& [market, symbol] : held->second) result.push_back(Text(market, symbol));
  return result;
}

std::vector<CSymbolInfo> CSymbolRegistry::Held(const void* owner) const {
  win32::MutexLock lock(mutex_);
  std::vector<CSymbolInfo> result;
  const auto held = symbols_.find(owner);
  if (held == symbols_.end()) return result;
  for (const auto& [market, symbol] : held->second) {
    // The market was stored as an int from an unsigned char, so casting it back keeps its value.
    result.emplace_back(static_cast<unsigned char>(market), CString(symbol.c_str()));
  }
  return result;
}

std::vector<std::string> CSymbolRegistry::Journal() const {
  win32::MutexLock lock(mutex_);
  return journal_;
}

void CSymbolRegistry::Reset() {
  win32::MutexLock lock(mutex_);
  symbols_.clear();
  journal_.clear();
}
