// The functions of OrderSenderData.h and their control face.
#include <chrono>
#include <cstdio>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/panel/PanelQueries.h"
#include "SenderData.h"
#include "TradeCore/OrderSenderData.h"
#include "Win32/Clock.h"

using tradecore::Core;
using tradecore::JournalCall;
using tradecore::PanelQueries;
using tradecore::SenderData;

namespace {

// A yyyymmdd text as a day count; false when it is no such date.
bool DaysOf(std::string_view text, std::chrono::sys_days& days) {
  // Accepts exactly eight digits; for example, "20240315" splits into 2024, 03 and 15. Any other
  // length or any non-digit fails.
  if (text.size() != 8) return false;
  int parts[3] = {};
  const std::size_t widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < widths[i]; ++k, ++at) {
      const char c = text[at];
      if (c < '0' || c > '9') return false;
      // Builds each part decimally, left to right: "03" becomes 0*10+0 = 0, then 0*10+3 = 3.
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  const std::chrono::year_month_day date{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                                         std::chrono::day(static_cast<unsigned>(parts[2]))};
  // ok() rejects dates that do not exist, such as "20230230".
  if (!date.ok()) return false;
  days = std::chrono::sys_days(date);
  return true;
}

// The local calendar day as a day count, so subtracting two such values gives whole days.
std::chrono::sys_days Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return std::chrono::sys_days(std::chrono::year_month_day{std::chrono::year(now.wYear), std::chrono::month(now.wMonth),
                                                           std::chrono::day(now.wDay)});
}

}  // namespace

// Returns the days left until the instrument's ExpireDate: expiry 20240315 seen on 20240310 gives
// 5, and the result turns negative after that day. It returns -1 when the instrument is unknown or
// its date does not parse.
int Order_GetExpireDateAndDays(const CString& strInstrumentID, CString& strDate) {
  JournalCall(__func__);
  // strDate is emptied first, so both failure paths leave it empty.
  strDate.Empty();
  CThostFtdcInstrumentFieldEx record{};
  if (!PanelQueries::Get().FindRecord(strInstrumentID, record)) return -1;
  std::chrono::sys_days expiry;
  const std::string_view text = fixed_text::Text(record.ExpireDate);
  if (!DaysOf(text, expiry)) return -1;
  strDate = CString(text);
  return static_cast<int>((expiry - Today()).count());
}

// OrderBook::FindResting prefers a resting order whose remaining volume equals nVolume; otherwise
// it takes the first one that matches direction, offset and hedge.
bool Order_GetOrderInfoByDetail(CThostFtdcOrderFieldEx& order, CString strInstrumentID, char cDirection, char cOffset,
                                char cHedge, int nVolume) {
  JournalCall(__func__);
  return Core::Get().book.FindResting(strInstrumentID.str(), cDirection, cOffset, cHedge, nVolume, order);
}

// Returns -1 when the request or the trader object is missing. Otherwise it writes the local id to
// the log and returns 0.
int Order_ReqAmericaExecuteOptions(const CThostFtdcAmericaOptionsExecuteFieldEx* pExecute) {
  TRADECORE_JOURNAL_CALL(int);
  if (pExecute == nullptr || Core::Get().trader() == nullptr) return -1;
  // snprintf cuts the line at 95 characters plus its terminator.
  char line[96];
  std::snprintf(line, sizeof line, "Order_ReqAmericaExecuteOptions OrderLocalID=%s",
                std::string(fixed_text::Text(pExecute->OrderLocalID)).c_str());
  Core::Get().log.Write(line);
  return 0;
}

// Gives the exchange's instrument id when the record exists and that field is nonempty, and the
// input code otherwise.
CString Order_GetInstrumentIDByCode(CString strCode) {
  JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  if (PanelQueries::Get().FindRecord(strCode, record) && record.ExchangeInstID[0] != '\0') {
    return CString(fixed_text::Text(record.ExchangeInstID));
  }
  return strCode;
}

// Each of these getters copies the whole account under SenderData's lock and returns one field of
// the copy.
long long Order_GetCustCode() { return SenderData::Get().Account().custCode; }
long long Order_GetCuacctCode() { return SenderData::Get().Account().cuacctCode; }
int Order_GetIntOrg() { return SenderData::Get().Account().intOrg; }
CString Order_GetStkbd() { return SenderData::Get().Account().stkbd; }
CString Order_GetSecuritesTrdacct() { return SenderData::Get().Account().trdacct; }
// An empty CString comes back when no option number was set for the contract.
CString Order_GetOptNum(CString strContractID) { return SenderData::Get().OptionNumber(strContractID.str()); }
CString Order_GetStkpbu() { return SenderData::Get().Account().stkpbu; }

// Local ids are appended in call order; repeats are kept.
void Order_SetOrderLocalID(CString strOrderLocalID, int nOrderBsn) {
  JournalCall(__func__);
  SenderData::Get().NoteLocalID(strOrderLocalID, nOrderBsn);
}

namespace tradecore {

// Replaces all account values at once, under one lock.
void SetMaAccountValues(const MaAccountValues& values) { SenderData::Get().SetAccount(values); }
void SetOptionNumber(const CString& contractID, const CString& optionNumber) {
  SenderData::Get().SetOptionNumber(contractID.str(), optionNumber);
}
std::vector<std::pair<CString, int>> OrderLocalIDsSet() { return SenderData::Get().LocalIDs(); }

}  // namespace tradecore
