/*
 * Turns the panel's product, call/put letter, month and strike texts into a contract id whose
 * shape depends on the counter and the exchange, and reads the call/put letter out of a direction
 * text.
 */
#include "OptionContractId.h"

#include <algorithm>
#include <cmath>

#include "SpinValues.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

CString FormOptionContractId(bool stockOptionCounter, const CString& exchangeID, const CString& product, char letter,
                             const CString& month, const CString& strike) {
  CString id;
  if (stockOptionCounter) {
    // A strike from the counter's list; beyond what the id's digits can say it stops counting.
    const double strikeValue = std::clamp(LeadingDecimal(strike), 0.0, 1e12);
    // Rounding to the nearest rather than truncating keeps a strike such as 2.01, which a double
    // holds just under, at 2010, and %05ld then pads it to 02010.
    const long thousandths = std::lround(strikeValue * 1000.0);
    id.Format("%s%c%sM%05ld", product.GetString(), letter, month.GetString(), thousandths);
  } else if (exchangeID == "CZCE" || exchangeID == "SHFE") {
    id.Format("%s%c%s", product.GetString(), letter, strike.GetString());
  } else {
    id.Format("%s-%c-%s", product.GetString(), letter, strike.GetString());
  }
  id.TrimRight();
  return id;
}

char OptionLetterOf(const CString& directionText) {
  if (directionText.Find("看涨") >= 1) return 'C';
  if (directionText.Find("看跌") >= 1) return 'P';
  if (directionText.Find("认购") >= 1) return 'C';
  if (directionText.Find("认沽") >= 1) return 'P';
  return 0;
}

}  // namespace tradedesk
