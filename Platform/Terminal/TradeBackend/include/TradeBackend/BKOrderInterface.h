#pragma once
// The terminal's back-end interface as the order views reach it: language texts by key, the
// system folder, quote values by item number, option underlyings and combination symbol ids.
//
// This stand-in answers from small in-memory tables that the host program and tests fill with the
// Set... operations. Every operation may be called from any thread.
#include <map>
#include <tuple>
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"
#include "HubClient/QuoteRecords.h"
#include "Win32/Mutex.h"

// Quote item numbers the order side asks for.
namespace quote_items {
inline constexpr WORD kBidPrice1 = 101;
inline constexpr WORD kAskPrice1 = 102;
inline constexpr WORD kBidVolume1 = 113;
inline constexpr WORD kAskVolume1 = 114;
inline constexpr WORD kLastPrice = 125;
inline constexpr WORD kPreSettlementPrice = 129;
inline constexpr WORD kUpperLimitPrice = 132;
inline constexpr WORD kLowerLimitPrice = 133;
inline constexpr WORD kLegPriceFallback = 225;
inline constexpr WORD kDelta = 323;
inline constexpr WORD kGamma = 324;
inline constexpr WORD kVega = 325;
inline constexpr WORD kTheta = 326;
inline constexpr WORD kRho = 327;
}  // namespace quote_items

class BKOrderInterface {
 public:
  // The one interface object of the process.
  static BKOrderInterface& GetBKInterface();

  // The text of a language key (a table of the installation's Chinese texts); the key itself
  // when no text is known for it. Texts are shown as they are, never used as formats.
  CString LangGetLangString(const CString& key);
  // The system folder (settings), without a closing backslash. Only kind 0 is known; another
  // kind gives the same folder.
  CString PathGetSysPath(int nKind);
  // The installation's main folder, without a closing backslash.
  CString PathGetMainPath();

  // Appends to `values` one value per asked item that the quote table holds for the symbol, in
  // the order asked; items it does not hold are left out. True when at least one value was found.
  // The remaining arguments are accepted as callers pass them and not used.
  bool bGetItemDataByItemNo(unsigned char market, const CString& symbol, const std::vector<WORD>& items,
                            std::vector<K9Format>& values, bool bFlag = true, CCDSInfo* pInfo = nullptr,
                            bool bFlag2 = false);
  // The market code and code of the underlying of an option symbol; false when unknown.
  bool bGetObjectInfo(unsigned char market, const CString& symbol, unsigned char& underlyingMarket,
                      CString& underlyingCode);
  // The symbol id of a combination symbol (one that holds "&" or "@"); false, and `result`
  // unchanged, when the symbol is no combination or unknown.
  bool bGetTransferTableSymbolID(CString& result, char market, const CString& symbol);

  // Whether the quote side knows the symbol: the quote table holds a value of it.
  bool bIsSymbolIDExist(unsigned char market, const CString& symbol);
  // The short name of a market's quote service ("SH", "SZ", "FUT", "OPT" unless set); empty for a
  // market without one.
  CString bGetServiceExName(unsigned char market);

  // Filling the tables.
  void SetServiceExName(unsigned char market, const CString& name);
  void SetLangString(const CString& key, const CString& text);
  void SetSysPath(const CString& sysPath);
  void SetMainPath(const CString& mainPath);
  void SetQuoteValue(unsigned char market, const CString& symbol, WORD itemNo, double value);
  void RemoveQuoteValue(unsigned char market, const CString& symbol, WORD itemNo);
  // Every value the quote table holds for the symbol, as the quote side pushes it.
  CMemoryInfo QuoteSnapshot(unsigned char market, const CString& symbol);
  void SetUnderlying(unsigned char market, const CString& symbol, unsigned char underlyingMarket,
                     const CString& underlyingCode);
  void SetTransferSymbol(char market, const CString& symbol, const CString& symbolId);
  // Empties every table and restores the default texts and folders.
  void Reset();

 private:
  BKOrderInterface();

  using SymbolKey = std::tuple<int, std::string>;
  win32::Mutex mutex_;
  std::map<std::string, CString> langTexts_ GUARDED_BY(mutex_);
  CString sysPath_ GUARDED_BY(mutex_);
  CString mainPath_ GUARDED_BY(mutex_);
  std::map<SymbolKey, std::map<WORD, double>> quotes_ GUARDED_BY(mutex_);
  std::map<SymbolKey, std::pair<unsigned char, CString>> underlyings_ GUARDED_BY(mutex_);
  std::map<SymbolKey, CString> transferSymbols_ GUARDED_BY(mutex_);
  std::map<int, CString> serviceNames_ GUARDED_BY(mutex_);
};
