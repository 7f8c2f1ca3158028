#pragma once
// The rules the positions page applies to its rows: market codes, option letters, hedge texts,
// colours, moneyness and the average price.
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "Win32/Gdi.h"
#include "Win32/Types.h"

namespace positions {

inline constexpr COLORREF kRed = RGB(255, 20, 20);
inline constexpr COLORREF kGreen = RGB(30, 155, 30);
inline constexpr COLORREF kBlack = 0;
using tradedesk::kMarketOption;
using tradedesk::kMarketOther;

// The market code of an instrument from TradeCore's exchange and symbol.
unsigned char MarketCodeOfInstrument(const CString& instrumentID);

// The instrument id behind a quote symbol and, for an option ('m'), its strike (0 when none):
// market 9 and options through TradeCore's symbol table, any other market the symbol itself.
void InstrumentOfQuote(unsigned char market, const CString& symbolID, CString& instrumentID, double& strike);

// The call/put letter of an option id: the first 'C' or 'P' after the first digit, so products
// holding those letters ("CF105P15000") do not decide it; an id without digits keeps the older
// reading (a 'C' anywhere is a call, else a 'P' a put). 0 for neither.
char OptionLetter(const CString& instrumentID);

// The hedge text of a flag; '2' gives "" on the ma counters.
CString HedgeText(char hedgeFlag, bool jzCounter);
// Red above 0, green below, black at 0.
COLORREF ProfitColor(double value);
// A profit or sum of money as the lists write it: two decimals.
CString MoneyText(double value);

// "实", "虚" or "平" by the intrinsic value of the option at `underlying`, with the expiry mark;
// empty for an id that is neither call nor put.
CString MoneynessText(char letter, double underlying, double strike, const CString& expiryMark);
// The expiry mark after the moneyness word (11 blanks then 到) and the text of a non-option row
// that expires today (14 blanks then 到).
const char* ExpiryMark(int days);
const char* FuturesExpiryText(int days);

// |cost| / multiplier / position; 0 when the multiplier or the position is not above 0.
double AverageFromCost(double positionCost, int multiplier, int position);
// The value of an item in a quote; 0 when absent.
double ItemValue(const std::vector<K9Format>& values, WORD item);
// The value of a price item in a quote when it is a price (quote::IsPrice); 0 when absent or no
// price (the feed's empty marker, a bad tick), as the page's figures read an absent price.
double PriceValue(const std::vector<K9Format>& values, WORD item);

}  // namespace positions
