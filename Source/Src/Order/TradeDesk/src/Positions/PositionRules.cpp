/*
 * Small helpers the positions page shares: they map instruments and quote symbols to markets,
 * instruments and strikes, and turn figures into cell texts and colours. Money gets two decimals
 * and is red above zero, green below and black at zero; moneyness compares the underlying price
 * with the strike by the call or put letter; quote items are read from K9 vectors, an absent item
 * counting as 0.
 */
#include "PositionRules.h"

#include <cctype>
#include <cmath>

#include "FieldCodec/QuotePrice.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/NumberText.h"
#include <cstdlib>

namespace positions {

unsigned char MarketCodeOfInstrument(const CString& instrumentID) {
  CString exchange;
  Order_GetExchangeIDByInstrumentID(instrumentID, exchange);
  return tradedesk::MarketCodeByExchange(exchange, Order_GetSymbolID(instrumentID));
}

void InstrumentOfQuote(unsigned char market, const CString& symbolID, CString& instrumentID, double& strike) {
  instrumentID = symbolID;
  strike = 0.0;
  // Other-market symbols are looked up as instruments; option symbols are parsed into the
  // instrument and a strike; any other symbol stands as its own instrument with strike 0.
  if (market == kMarketOther) {
    instrumentID = Order_GetInstrumentID(symbolID);
  } else if (market == kMarketOption && !symbolID.IsEmpty()) {
    CString key, strikeText, month;
    char letter = 0;
    Order_ParseOptionsSymbol(symbolID, key, instrumentID, letter, strikeText, month);
    strike = number_text::LeadingReal(strikeText.GetString());
  }
}

char OptionLetter(const CString& instrumentID) {
  const std::string id = instrumentID.str();
  bool digit = false;
  for (char c : id) digit = digit || std::isdigit(static_cast<unsigned char>(c)) != 0;
  // An id with no digits is searched for 'C' first, then 'P'; otherwise the letter sits at the
  // index option_ids::LetterIndex finds, and a negative index gives 0.
  if (!digit) {
    if (id.find('C') != std::string::npos) return 'C';
    return id.find('P') != std::string::npos ? 'P' : 0;
  }
  const int at = option_ids::LetterIndex(id);
  return at < 0 ? 0 : id[static_cast<std::size_t>(at)];
}

CString HedgeText(char hedgeFlag, bool jzCounter) {
  // On a JZ counter hedge flag '2' shows as empty text; every other case uses the shared hedge
  // text.
  if (jzCounter && hedgeFlag == '2') return CString();
  return tradedesk::HedgeFlagText(hedgeFlag);
}

CString MoneyText(double value) {
  // A figure that rounds to nothing reads 0.00, never "-0.00" (a short position at its open price).
  if (std::fabs(value) < 0.005) value = 0.0;
  CString text;
  text.Format("%.2lf", value);
  return text;
}

COLORREF ProfitColor(double value) {
  if (value > 0) return kRed;
  if (value < 0) return kGreen;
  return kBlack;
}

CString MoneynessText(char letter, double underlying, double strike, const CString& expiryMark) {
  double intrinsic = 0;
  if (letter == 'C') {
    intrinsic = underlying - strike;
  } else if (letter == 'P') {
    intrinsic = strike - underlying;
  } else {
    return CString();
  }
  CString text;
  // Example: a call with underlying 3.2 and strike 3.0 has intrinsic 0.2 and takes the first word;
  // within 1e-6 of zero it takes the third.
  const char* word = intrinsic > 1e-6 ? "实%s" : (intrinsic < -1e-6 ? "虚%s" : "平%s");
  text.Format(word, expiryMark.GetString());
  return text;
}

const char* ExpiryMark(int days) { return days == 0 ? "           到" : ""; }

const char* FuturesExpiryText(int days) { return days == 0 ? "              到" : ""; }

double AverageFromCost(double positionCost, int multiplier, int position) {
  // Example: cost 70000, multiplier 10 and position 2 give 3500; the cost's sign is dropped, and a
  // multiplier or position of 0 or less gives 0 instead of dividing.
  if (multiplier <= 0 || position <= 0) return 0.0;
  return std::fabs(positionCost) / multiplier / position;
}

double ItemValue(const std::vector<K9Format>& values, WORD item) {
  double value = 0.0;
  // FindK9Value reports whether the item is present; an absent item reads 0.
  return FindK9Value(values, item, value) ? value : 0.0;
}

double PriceValue(const std::vector<K9Format>& values, WORD item) {
  return quote::PriceOr(ItemValue(values, item), 0.0);
}

}  // namespace positions
