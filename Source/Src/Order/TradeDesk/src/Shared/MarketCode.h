#pragma once
// The quote side's market code of a symbol, as the views register symbols and link them.
#include "Afx/CString.h"

namespace tradedesk {

inline constexpr unsigned char kMarketSse = 27;
inline constexpr unsigned char kMarketSze = 26;
inline constexpr unsigned char kMarketOther = 9;
inline constexpr unsigned char kMarketOption = 'm';

// An option or combination symbol of the quote side: ";" after its first character.
bool IsOptionSymbol(const CString& symbolID);
// By exchange: 27 "SSE", 26 "SZE", 9 any other; 'm' for an option symbol whatever the exchange.
unsigned char MarketCodeByExchange(const CString& exchangeID, const CString& symbolID);
// Without the exchange: 'm' for an option symbol, 9 for any other (SSE and SZE symbols too).
unsigned char MarketCodeOptionOrOther(const CString& symbolID);

}  // namespace tradedesk
