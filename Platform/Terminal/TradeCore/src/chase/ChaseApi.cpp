// The functions of OrderCancelData.h.
#include <cstdio>
#include <string>

#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/panel/PanelData.h"
#include "TradeCore/src/panel/PanelQueries.h"
#include "Win32/NumberText.h"

using tradecore::Core;
using tradecore::JournalCall;

namespace {

// A futures option's underlying ("m1707", "SR707") as product letters and month: "20" and four
// digits, three digits (CZCE) as they are.
bool SplitUnderlying(const CString& key, CString& product, CString& month) {
  const std::string_view text = key.str();
  // Walks back over the trailing digits: for "m1707" it stops at 1, so `number` is "1707" and the
  // product is "m"; for "SR707" it stops at 2, giving "707".
  std::size_t digits = text.size();
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
  const std::string_view number = text.substr(digits);
  // An all-digit key, or a digit run of one, two, or five or more digits, fails before `product`
  // and `month` are touched.
  if (digits == 0 || number.size() < 3 || number.size() > 4) return false;
  product = CString(text.substr(0, digits));
  // Four digits take a "20" prefix ("1707" becomes "201707"); three digits stay as they are
  // ("707").
  month = number.size() == 4 ? CString("20") + CString(number) : CString(number);
  return true;
}

}  // namespace

int Order_ReqCancelAmericaExecuteOptions(const CThostFtdcAmericaOptionsExecuteFieldEx* pExecute) {
  TRADECORE_JOURNAL_CALL(int);
  // A null record or no trader object gives -1; otherwise the call returns 0 after the log line.
  if (pExecute == nullptr || Core::Get().trader() == nullptr) return -1;
  // snprintf cuts the text at 111 characters plus the terminator, so a long local id is truncated
  // within the buffer.
  char line[112];
  std::snprintf(line, sizeof line, "Order_ReqCancelAmericaExecuteOptions OrderLocalID=%s",
                std::string(fixed_text::Text(pExecute->OrderLocalID)).c_str());
  Core::Get().log.Write(line);
  return 0;
}

int Order_ParseOptionsInstrumentID(const CString& strInstrumentID, const CString& strExchangeID, CString& strProduct,
                                   CString& strMonth, char& cOptionsType, double& dStrikePrice) {
  TRADECORE_JOURNAL_CALL(int);
  // The outputs are cleared first, so every 0 return leaves them empty and zero rather than
  // holding the caller's earlier values.
  strProduct.Empty();
  strMonth.Empty();
  cOptionsType = 0;
  dStrikePrice = 0.0;
  option_ids::OptionParts parts;
  CString product;
  CString month;
  if (strExchangeID == "SSE" || strExchangeID == "SZE") {
    // A stock option: its contract code carries underlying, letter and month; its record the strike.
    CThostFtdcInstrumentFieldEx record{};
    const bool known = tradecore::PanelQueries::Get().FindRecord(strInstrumentID, record);
    // The record's option code is used when the record is found and the code is not empty;
    // otherwise the instrument id itself is split.
    const CString code = known && record.szOptCode[0] != '\0' ? CString(fixed_text::Text(record.szOptCode)) : strInstrumentID;
    char suffix = 0;
    if (!option_ids::SplitStockOption(code, parts, suffix)) return 0;
    if (known) dStrikePrice = number_text::LeadingReal(record.szExepcisePrice);
    product = parts.key;
    // A stock option's month gets the same "20" prefix the four-digit futures months get.
    month = CString("20") + parts.month;
  } else if (!option_ids::SplitFuturesOption(strInstrumentID, parts) || !SplitUnderlying(parts.key, product, month)) {
    return 0;
  } else {
    double strike = 0.0;
    // A strike text that does not parse as a plain decimal fails the whole call, so the strike
    // stays 0.
    if (!number_text::ParsePlainDecimal(parts.strike.str(), strike)) return 0;
    dStrikePrice = strike;
  }
  strProduct = product;
  strMonth = month;
  cOptionsType = parts.letter;
  return 1;
}

int Order_GetContractPrecisionByInstrumentID(const CString& strInstrumentID) {
  JournalCall(__func__);
  tradecore::InstrumentEntry entry;
  // An instrument that is not found reports 0 decimals.
  return tradecore::PanelData::Get().FindInstrument(strInstrumentID, entry) ? entry.decimals : 0;
}
