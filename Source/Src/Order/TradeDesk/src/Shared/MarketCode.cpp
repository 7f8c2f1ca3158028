/*
 * Picks the quote side's market code for a symbol, checking for an option symbol first and then
 * going by exchange.
 */
#include "MarketCode.h"

#include <cstring>

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

bool IsOptionSymbol(const CString& symbolID) {
  const char* text = symbolID;
  const char* separator = std::strchr(text, ';');
  // A ';' as the first character does not count: "A;B" is an option symbol, while ";B" and "AB"
  // are not.
  return separator != nullptr && separator != text;
}

unsigned char MarketCodeByExchange(const CString& exchangeID, const CString& symbolID) {
  if (IsOptionSymbol(symbolID)) return kMarketOption;
  if (exchangeID == "SSE") return kMarketSse;
  if (exchangeID == "SZE") return kMarketSze;
  return kMarketOther;
}

unsigned char MarketCodeOptionOrOther(const CString& symbolID) {
  return IsOptionSymbol(symbolID) ? kMarketOption : kMarketOther;
}

}  // namespace tradedesk
