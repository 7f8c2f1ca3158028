/*
 * Answers the order views from in-memory tables held by one object, made on the first
 * GetBKInterface call. Its constructor runs Reset, so the default texts, folders and service names
 * are present before any call. Quote values are stored per market and symbol as item number to
 * double. They are read back as K9Format lists, as snapshots or as an existence check. Every
 * member locks the one mutex for its whole body, and lookups that miss return the key, an empty
 * string or false.
 */
#include "TradeBackend/BKOrderInterface.h"

#include "LangTexts.h"
#include "Win32/Mutex.h"

namespace {

// The installation layout: programs run from the executable folder, settings lie in ..\sys.
constexpr const char kDefaultSysPath[] = "..\\sys";
constexpr const char kDefaultMainPath[] = "..";

}  // namespace

BKOrderInterface& BKOrderInterface::GetBKInterface() {
  static BKOrderInterface instance;
  return instance;
}

BKOrderInterface::BKOrderInterface() { Reset(); }

CString BKOrderInterface::LangGetLangString(const CString& key) {
  win32::MutexLock lock(mutex_);
  const auto found = langTexts_.find(key.str());
  // A miss returns `key` unchanged, so a missing text shows its key.
  return found == langTexts_.end() ? key : found->second;
}

CString BKOrderInterface::PathGetSysPath(int) {
  win32::MutexLock lock(mutex_);
  return sysPath_;
}

CString BKOrderInterface::PathGetMainPath() {
  win32::MutexLock lock(mutex_);
  return mainPath_;
}

bool BKOrderInterface::bGetItemDataByItemNo(unsigned char market, const CString& symbol,
                                             const std::vector<WORD>& items, std::vector<K9Format>& values,
                                             bool, CCDSInfo*, bool) {
  win32::MutexLock lock(mutex_);
  // The key pairs the market with the code, so the same code on two markets keeps separate values.
  const auto quote = quotes_.find({market, symbol.str()});
  // Nothing is cleared here: results are appended to whatever `values` already holds.
  if (quote == quotes_.end()) return false;
  bool found = false;
  for (WORD item : items) {
    const auto value = quote->second.find(item);
    if (value == quote->second.end()) continue;
    // Values follow the order of `items`. Asking for bid, ask and last with only ask and last held
    // gives ask, then last.
    values.emplace_back(item, value->second);
    found = true;
  }
  return found;
}

bool BKOrderInterface::bIsSymbolIDExist(unsigned char market, const CString& symbol) {
  win32::MutexLock lock(mutex_);
  const auto quote = quotes_.find({market, symbol.str()});
  // The emptiness test is needed because RemoveQuoteValue erases only the item and leaves the
  // symbol's empty inner map, which must read as unknown.
  return quote != quotes_.end() && !quote->second.empty();
}

CString BKOrderInterface::bGetServiceExName(unsigned char market) {
  win32::MutexLock lock(mutex_);
  const auto found = serviceNames_.find(market);
  return found == serviceNames_.end() ? CString() : found->second;
}

void BKOrderInterface::SetServiceExName(unsigned char market, const CString& name) {
  win32::MutexLock lock(mutex_);
  serviceNames_[market] = name;
}

bool BKOrderInterface::bGetObjectInfo(unsigned char market, const CString& symbol, unsigned char& underlyingMarket,
                                      CString& underlyingCode) {
  win32::MutexLock lock(mutex_);
  const auto found = underlyings_.find({market, symbol.str()});
  if (found == underlyings_.end()) return false;
  underlyingMarket = found->second.first;
  underlyingCode = found->second.second;
  return true;
}

bool BKOrderInterface::bGetTransferTableSymbolID(CString& result, char market, const CString& symbol) {
  // Checked before locking, so a plain code is refused even when a transfer id was set under that
  // exact key.
  if (symbol.Find('&') < 0 && symbol.Find('@') < 0) return false;
  win32::MutexLock lock(mutex_);
  // Widened through unsigned char as SetTransferSymbol does, so a market above 127 passed as a
  // negative char still finds its entry.
  const auto found = transferSymbols_.find({static_cast<unsigned char>(market), symbol.str()});
  if (found == transferSymbols_.end()) return false;
  result = found->second;
  return true;
}

void BKOrderInterface::SetLangString(const CString& key, const CString& text) {
  win32::MutexLock lock(mutex_);
  langTexts_[key.str()] = text;
}

void BKOrderInterface::SetSysPath(const CString& sysPath) {
  win32::MutexLock lock(mutex_);
  sysPath_ = sysPath;
}

void BKOrderInterface::SetMainPath(const CString& mainPath) {
  win32::MutexLock lock(mutex_);
  mainPath_ = mainPath;
}

void BKOrderInterface::SetQuoteValue(unsigned char market, const CString& symbol, WORD itemNo, double value) {
  win32::MutexLock lock(mutex_);
  // operator[] creates the symbol's inner map on first use, so setting any item makes the symbol
  // known to bIsSymbolIDExist.
  quotes_[{market, symbol.str()}][itemNo] = value;
}

void BKOrderInterface::RemoveQuoteValue(unsigned char market, const CString& symbol, WORD itemNo) {
  win32::MutexLock lock(mutex_);
  const auto quote = quotes_.find({market, symbol.str()});
  if (quote != quotes_.end()) quote->second.erase(itemNo);
}

CMemoryInfo BKOrderInterface::QuoteSnapshot(unsigned char market, const CString& symbol) {
  win32::MutexLock lock(mutex_);
  CMemoryInfo info;
  info.m_cMarket = market;
  info.m_strSymbol = symbol;
  const auto quote = quotes_.find({market, symbol.str()});
  if (quote == quotes_.end()) return info;
  // std::map iterates by item number, so the snapshot lists values in ascending item order.
  for (const auto& [item, value] : quote->second) info.m_vecData.Add(K9Format(item, value));
  return info;
}

void BKOrderInterface::SetUnderlying(unsigned char market, const CString& symbol, unsigned char underlyingMarket,
                                     const CString& underlyingCode) {
  win32::MutexLock lock(mutex_);
  underlyings_[{market, symbol.str()}] = {underlyingMarket, underlyingCode};
}

void BKOrderInterface::SetTransferSymbol(char market, const CString& symbol, const CString& symbolId) {
  win32::MutexLock lock(mutex_);
  transferSymbols_[{static_cast<unsigned char>(market), symbol.str()}] = symbolId;
}

void BKOrderInterface::Reset() {
  win32::MutexLock lock(mutex_);
  langTexts_.clear();
  for (int i = 0; i < tradebackend::kDefaultLangTextCount; ++i) {
    langTexts_[tradebackend::kDefaultLangTexts[i].key] = tradebackend::kDefaultLangTexts[i].text;
  }
  quotes_.clear();
  underlyings_.clear();
  transferSymbols_.clear();
  // Service names are restored here too, so a SetServiceExName change lasts only until the next
  // Reset.
  serviceNames_ = {{27, "SH"}, {26, "SZ"}, {9, "FUT"}, {'m', "OPT"}};
  sysPath_ = kDefaultSysPath;
  mainPath_ = kDefaultMainPath;
}
