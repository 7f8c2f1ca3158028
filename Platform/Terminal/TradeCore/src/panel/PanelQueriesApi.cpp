// The functions of OrderPanelQueries.h and their control face; the margin calculator, which reads
// the held rates, is the account folder's.
#include <string>

#include "CounterBridge/OrderStatus.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/Text.h"
#include "PanelData.h"
#include "PanelQueries.h"
#include "TradeCore/CounterVolumes.h"
#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"

using tradecore::Core;
using tradecore::JournalCall;
using tradecore::PanelData;
using tradecore::PanelQueries;

namespace {

// The instrument id behind a quote symbol id, or the text itself when it names no known symbol.
CString InstrumentOfSymbol(const CString& symbolID) {
  tradecore::InstrumentEntry entry;
  // Only the entry's instrument id is used; on a miss the symbol text itself stands in as the
  // instrument id.
  return PanelData::Get().FindBySymbol(symbolID, entry) ? entry.instrumentID : symbolID;
}

CString ExchangeOf(const CString& instrumentID, const CThostFtdcInstrumentFieldEx* record) {
  // The record's exchange is preferred; otherwise the panel's table is used, and the result is
  // empty when neither knows the instrument.
  if (record != nullptr && record->ExchangeID[0] != '\0') return CString(fixed_text::Text(record->ExchangeID));
  tradecore::InstrumentEntry entry;
  return PanelData::Get().FindInstrument(instrumentID, entry) ? entry.exchangeID : CString();
}

// A close order whose status holds its position back.
bool IsWorkingClose(const CThostFtdcOrderFieldEx& order) {
  // Offset flag '0' is an open, per Order_GetOpenClose, and an empty flag is not a close, so only
  // a close whose status holds counts.
  return order_status::Holds(order.OrderStatus) && order.CombOffsetFlag[0] != '0' && order.CombOffsetFlag[0] != '\0';
}

}  // namespace

void Order_GetInstrumentByExh(const CString& strExchangeID, char cProductClass,
                              tradecore::InstrumentRecords& instruments) {
  JournalCall(__func__);
  // The group is shared with the caller rather than copied.
  instruments = PanelQueries::Get().RecordsOf(strExchangeID.str(), cProductClass);
}

CString Order_GetExepcisePrice(const CString& strInstrumentID) {
  JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  if (!PanelQueries::Get().FindRecord(strInstrumentID, record)) return CString();
  CString strike = CString(fixed_text::Text(record.szExepcisePrice));
  strike.Trim();
  // A blank text strike falls back to the numeric one, so 2.5 becomes "2.500"; a zero strike
  // leaves the result empty.
  if (strike.IsEmpty() && record.StrikePrice > 0) strike.Format("%.3f", record.StrikePrice);
  return strike;
}

CString Order_GetInstrumentNameByInstrumentID(const CString& strInstrumentID) {
  JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  return PanelQueries::Get().FindRecord(strInstrumentID, record) ? CString(fixed_text::Text(record.InstrumentName)) : CString();
}

CString Order_GetInstrumentID(const CString& strSymbolID) {
  JournalCall(__func__);
  tradecore::InstrumentEntry entry;
  return PanelData::Get().FindBySymbol(strSymbolID, entry) ? entry.instrumentID : CString();
}

BOOL Order_ParseOptionsSymbol(const CString& strSymbolID, CString& strKey, CString& strInstrumentID, char& cCallPut,
                              CString& strStrike, CString& strMonth) {
  JournalCall(__func__);
  // Every output is cleared first, so a FALSE return leaves them empty.
  strKey.Empty();
  strInstrumentID.Empty();
  cCallPut = 0;
  strStrike.Empty();
  strMonth.Empty();
  const CString instrument = InstrumentOfSymbol(strSymbolID);
  CThostFtdcInstrumentFieldEx record{};
  const bool known = PanelQueries::Get().FindRecord(instrument, record);
  const CString exchange = ExchangeOf(instrument, known ? &record : nullptr);
  option_ids::OptionParts parts;
  // Stock options are parsed from their contract code, which has a month; futures options are
  // parsed from the instrument id, so strMonth stays empty for them.
  if (exchange == "SSE" || exchange == "SZE") {
    // A stock option: its contract code carries underlying, letter and month.
    const CString code = known && record.szOptCode[0] != '\0' ? CString(fixed_text::Text(record.szOptCode)) : instrument;
    char suffix = 0;
    if (!option_ids::SplitStockOption(code, parts, suffix)) return FALSE;
    // The stock option's strike comes from the record's text plus any suffix letter; with no
    // record it is just that suffix.
    CString strike = known ? CString(fixed_text::Text(record.szExepcisePrice)) : CString();
    strike.Trim();
    if (suffix != 0) strike += suffix;
    parts.strike = strike;
  } else if (!option_ids::SplitFuturesOption(instrument, parts)) {
    return FALSE;
  }
  strKey = parts.key;
  strInstrumentID = instrument;
  cCallPut = parts.letter;
  strStrike = parts.strike;
  strMonth = parts.month;
  return TRUE;
}

char Order_GetProductClassTypeByInstrumentID(const CString& strInstrumentID) {
  JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  // '\0' means the instrument is unknown.
  return PanelQueries::Get().FindRecord(strInstrumentID, record) ? record.ProductClass : '\0';
}

int Order_GetContractPCost(const CString& strInstrumentID) {
  JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  if (!PanelQueries::Get().FindRecord(strInstrumentID, record)) return 0;
  // The volume multiple is preferred; without a positive one, the option unit is used, narrowed to
  // int.
  if (record.VolumeMultiple > 0) return record.VolumeMultiple;
  return static_cast<int>(record.llOptUnit);
}

CString Order_GetContractTarget(const CString& strInstrumentID) {
  JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  if (!PanelQueries::Get().FindRecord(strInstrumentID, record)) return CString();
  // The option's underlying code is preferred over the futures underlying id.
  if (record.szOptUndlCode[0] != '\0') return CString(fixed_text::Text(record.szOptUndlCode));
  return CString(fixed_text::Text(record.UnderlyingInstrID));
}

int Order_GetCvdStkByInstrumentID(const CString& strStockCode) {
  JournalCall(__func__);
  return PanelQueries::Get().CoveredStock(strStockCode.str());
}

void Order_AddToMemoryInfoMap(const CString& strSymbol, const CMemoryInfo& info) {
  JournalCall(__func__);
  if (!strSymbol.IsEmpty()) PanelQueries::Get().CacheQuote(strSymbol.str(), info);
}

int Order_GetMemoryInfoFromMemoryInfoMap(const CString& strSymbol, CMemoryInfo& info) {
  TRADECORE_JOURNAL_CALL(int);
  // Gives 1 for a cached quote and 0 otherwise, with info untouched on a miss.
  return PanelQueries::Get().CachedQuote(strSymbol.str(), info) ? 1 : 0;
}

int Order_GetPositionCloseVol(const CString& strInstrumentID, char cHedge, bool bBuy, bool /*bCloseToday*/,
                              int& nPendingCloseVol) {
  TRADECORE_JOURNAL_CALL(int);
  // A buy closes the short position, a sell the long one.
  const char closedSide = bBuy ? '3' : '2';
  const char closingDirection = bBuy ? '0' : '1';
  // Summed in 64 bits: several records of a side, or several closes, may add up past an int. The
  // closeable volume is never below 0 nor above what is held.
  long long position = 0;
  for (const auto& held : Core::Get().book.Positions()) {
    if (CString(fixed_text::Text(held.InstrumentID)) == strInstrumentID && held.PosiDirection == closedSide &&
        held.HedgeFlag == cHedge) {
      position += held.Position;
    }
  }
  long long pending = 0;
  for (const auto& order : Core::Get().book.Orders()) {
    if (CString(fixed_text::Text(order.InstrumentID)) == strInstrumentID && order.Direction == closingDirection &&
        IsWorkingClose(order)) {
      pending += order.VolumeTotal;
    }
  }
  // For example, positions of 5 and 3 with 2 pending give 6. With 10 pending the result clamps to
  // 0, while nPendingCloseVol reports 10.
  nPendingCloseVol = tradecore::ClampedVolume(pending);
  return tradecore::ClampedVolume(position - pending, position);
}

int Order_ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote) {
  TRADECORE_JOURNAL_CALL(int);
  CThostFtdcTraderApiEx* trader = Core::Get().trader();
  // Returns -1 when there is no trader object or no input, before a request id is used up.
  if (trader == nullptr || pInputForQuote == nullptr) return -1;
  const int requestId = Core::Get().session.NextRequestId();
  // The id is noted before the request is sent.
  Core::Get().session.NoteRequestId(requestId);
  const int result = trader->ReqForQuoteInsert(pInputForQuote, requestId);
  tradecore::LogRequest(__func__, requestId, result);
  return result;
}

namespace tradecore {

void SetInstrumentRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records) {
  PanelQueries::Get().SetRecords(records);
}
void SetCoveredStock(const CString& stockCode, int volume) { PanelQueries::Get().SetCoveredStock(stockCode.str(), volume); }
void SetMarginAnswer(double margin) { PanelQueries::Get().SetMarginAnswer(margin); }
std::vector<std::string> LastMarginArguments() { return PanelQueries::Get().LastMarginArguments(); }
void AddPosition(const CThostFtdcInvestorPositionFieldEx& position) {
  // Each call ends the position query right after adding its one record.
  Core::Get().book.AddQueryPosition(position);
  Core::Get().book.FinishPositionQuery();
}

}  // namespace tradecore

namespace tradecore {

void AddOrderReturn(const CThostFtdcOrderFieldEx& order) {
  // The order's source comes from the session's counter type and the order's status.
  Core::Get().book.ApplyOrder(order, SourceOfReturn(Core::Get().session.counterType(), order.OrderStatus));
}

void ForgetOrderEnds() { Core::Get().book.ForgetOrderEnds(); }

}  // namespace tradecore
