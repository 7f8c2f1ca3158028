#pragma once
// The quote hub's records as the views hold them: the symbol key, the values of one symbol, and
// the data-source descriptor that callers pass as null.
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"

// The quote values of one symbol.
class SmartK9Vec {
 public:
  void Add(const K9Format& value) { values_.push_back(value); }
  const std::vector<K9Format>& GetK9DataVec() const { return values_; }
  void Clear() { values_.clear(); }

 private:
  std::vector<K9Format> values_;
};

// The quote side's symbol key: market code and symbol, and a second market code and code text.
// Its members are inline, so each module that uses them compiles its own copy.
class CSymbolInfo {
 public:
  CSymbolInfo() = default;
  CSymbolInfo(unsigned char market, const CString& symbol)
      : m_cMarket(market), m_strSymbol(symbol), m_cMarket2(market), m_strCode(symbol) {}

  // Copies the symbol into the code text and returns it.
  CString GetSymbol() {
    m_strCode = m_strSymbol;
    return m_strCode;
  }

  unsigned char m_cMarket = 0;
  CString m_strSymbol;
  unsigned char m_cMarket2 = 0;
  CString m_strCode;
};

// A quote record of one symbol: its market code, symbol and values.
class CMemoryInfo {
 public:
  unsigned char m_cMarket = 0;
  CString m_strSymbol;
  SmartK9Vec m_vecData;
};

// Which data source a quote read should use; the views always pass null (the default source).
class CCDSInfo;
