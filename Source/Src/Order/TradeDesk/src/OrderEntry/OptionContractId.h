#pragma once
// Forms an option contract id from the panel's selectors: product (underlying), call/put letter,
// month and strike text. Futures options on CZCE and SHFE run the parts together ("SR905C5000"),
// the other exchanges separate them with "-" ("m1905-C-5000"); on the stock-option counters the
// id is product, letter, month, "M" and the strike in thousandths ("510050C1906M02010").
#include "Afx/CString.h"

namespace tradedesk {

CString FormOptionContractId(bool stockOptionCounter, const CString& exchangeID, const CString& product, char letter,
                             const CString& month, const CString& strike);

// The call/put letter a direction text names ("看涨"/"认购" call, "看跌"/"认沽" put); 0 for none.
char OptionLetterOf(const CString& directionText);

}  // namespace tradedesk
