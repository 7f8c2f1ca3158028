#pragma once
// The quote hub's descriptions of items and markets: what one quote item is (short name, how its
// value is shown), the trading status of one commodity of a market, and a recovery that carries
// the statuses of many.
#include <vector>

#include "Afx/CString.h"
#include "Win32/Types.h"

// One quote item as the views show it.
class CItemInfo {
 public:
  WORD m_wItemNo = 0;
  CString m_strShortName;  // the title's caption of the item
  DWORD m_dwAttribute = 0;  // low four bits: decimals shown; the rest are display flags
  int m_nMaxWidth = 0;      // widest value text, in characters
};

// The trading status of one commodity of a market.
class CMarketStatus {
 public:
  unsigned char m_cMarket = 0;
  CString m_strCommodity;
  long m_lTradeDate = 0;  // yyyymmdd
  BYTE m_cState = 0;      // low two bits: the market state
};

// The statuses a market-status recovery carries.
class CMultiMarketStatusInfo {
 public:
  void Add(const CMarketStatus& status) { statuses_.push_back(status); }
  // The status of `commodity` of `market`; false when the recovery holds none.
  bool bGetMarketStatus(unsigned char market, const CString& commodity, CMarketStatus& status) const {
    for (const CMarketStatus& held : statuses_) {
      if (held.m_cMarket == market && held.m_strCommodity == commodity) {
        status = held;
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<CMarketStatus> statuses_;
};

// One trading section of a day: start and end as hour and minute. An unset section is all 0.
struct CSectionTime {
  BYTE m_cStartHour = 0;
  BYTE m_cStartMinute = 0;
  BYTE m_cEndHour = 0;
  BYTE m_cEndMinute = 0;
};

// A change of the symbol list: action 'A' added, 'D' deleted, 'U' changed.
struct CSymbolUpdate {
  unsigned char m_cMarket = 0;
  CString m_strSymbol;
  char m_cAction = 'U';
};
