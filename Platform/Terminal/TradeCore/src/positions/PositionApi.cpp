// The functions of PositionQueries.h.
#include <cstring>
#include <string>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/CounterAnswers.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/panel/PanelData.h"
#include "TradeCore/src/positions/PositionQuotes.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/PositionQueries.h"

using tradecore::Core;
using tradecore::JournalCall;

namespace {

// One row of kExchangeNames: an exchange code and its Chinese name. Both lookup functions below
// search the same rows, one in each direction.
struct ExchangeName {
  const char* code;
  const char* name;
};

// One table for both directions.
constexpr ExchangeName kExchangeNames[] = {
    {"SHFE", "上期所"}, {"DCE", "大商所"}, {"CZCE", "郑商所"}, {"CFFEX", "中金所"},
    {"INE", "能源中心"}, {"SSE", "上交所"}, {"SZE", "深交所"},
};

// Copies a fixed-field view into an owned std::string so it can be compared with the std::string
// from CString::str().
std::string FieldText(std::string_view text) { return std::string(text); }

}  // namespace

namespace tradecore {

// A function-local static, built on the first call, so every caller shares one store and one
// mutex.
PositionQuotes& PositionQuotes::Get() {
  static PositionQuotes quotes;
  return quotes;
}

// Replaces whatever was kept for this (market, symbol) pair with the record's K9 data. A later
// push for the same pair overwrites it rather than adding to it.
void PositionQuotes::Store(const CMemoryInfo& info) {
  win32::MutexLock lock(mutex_);
  values_[{info.m_cMarket, info.m_strSymbol.str()}] = info.m_vecData.GetK9DataVec();
}

// Returns a copy made under the lock, so the caller's vector is unaffected by later stores. An
// unknown pair gives an empty vector.
std::vector<K9Format> PositionQuotes::Values(unsigned char market, const std::string& symbol) const {
  win32::MutexLock lock(mutex_);
  const auto found = values_.find({market, symbol});
  return found == values_.end() ? std::vector<K9Format>{} : found->second;
}

void PositionQuotes::Reset() {
  win32::MutexLock lock(mutex_);
  values_.clear();
}

}  // namespace tradecore

// Sorts by instrument id text, then direction, then hedge flag. Two records that match in all
// three compare as equivalent.
bool less_Position(const CThostFtdcInvestorPositionFieldEx& left, const CThostFtdcInvestorPositionFieldEx& right) {
  const int instrument = fixed_text::Text(left.InstrumentID).compare(fixed_text::Text(right.InstrumentID));
  if (instrument != 0) return instrument < 0;
  if (left.PosiDirection != right.PosiDirection) return left.PosiDirection < right.PosiDirection;
  return left.HedgeFlag < right.HedgeFlag;
}

// The match ignores case, so "shfe" finds the SHFE row. A code that is not in the table comes back
// unchanged.
CString Order_ExchangeEngNameToChsName(const CString& strExchangeID) {
  JournalCall(__func__);
  for (const ExchangeName& entry : kExchangeNames) {
    if (strExchangeID.CompareNoCase(entry.code) == 0) return entry.name;
  }
  return strExchangeID;
}

// The input is trimmed and must then match a name exactly. An unknown name gives an empty CString,
// whereas the reverse lookup echoes its input.
CString Order_ExchangeChsNameToEngName(const CString& strExchangeName) {
  JournalCall(__func__);
  const CString name = CString(strExchangeName).Trim();
  for (const ExchangeName& entry : kExchangeNames) {
    if (name == entry.name) return entry.code;
  }
  return CString();
}

bool Order_CounterAnswersPositionDetail() {
  JournalCall(__func__);
  return tradecore::CounterAnswers(Core::Get().session.counterType(), tradecore::CounterQuery::PositionDetails);
}

// Volume-weighted mean open price over the details with positive volume for this instrument and
// direction. For example, 2 lots at 10.0 and 1 lot at 13.0 give (20 + 13) / 3 = 11.0.
double Order_GetPositionDetailOptionBuyOpenPrice(const CString& strInstrumentID, char cDirection) {
  JournalCall(__func__);
  double amount = 0.0;
  long long volume = 0;
  for (const auto& detail : Core::Get().book.PositionDetails()) {
    if (detail.Volume <= 0 || detail.Direction != cDirection) continue;
    if (FieldText(fixed_text::Text(detail.InstrumentID)) != strInstrumentID.str()) continue;
    amount += detail.OpenPrice * detail.Volume;
    volume += detail.Volume;
  }
  // With no matching volume the result is 0.0 instead of a division by zero.
  return volume > 0 ? amount / static_cast<double>(volume) : 0.0;
}

void Order_GetHQData(unsigned char market, const CString& strSymbolID, std::vector<K9Format>& values) {
  JournalCall(__func__);
  values = tradecore::PositionQuotes::Get().Values(market, strSymbolID.str());
}

// Only journals the call; this file keeps no combined-detail list to clear.
void Order_ClearPositionCombineDetailList() { JournalCall(__func__); }
