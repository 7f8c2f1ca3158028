// The functions of AccountQueries.h and AccountControl.h, and the margin calculator of
// OrderPanelQueries.h.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/panel/PanelData.h"
#include "TradeCore/src/panel/PanelQueries.h"
#include "TradeCore/src/account/AccountRates.h"
#include "TradeCore/src/account/HeldMargin.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "Win32/NumberText.h"

using tradecore::AccountRates;
using tradecore::Core;
using tradecore::PanelQueries;
using tradecore::RateKind;

namespace {

// A query whose kind equals this value goes to the option rate requests; any other kind goes to
// the futures ones.
constexpr int kOptionKind = 109;

// A margin calculator argument as the calculator's journal keeps it.
std::string Number(double value) {
  char text[64];
  // %g keeps at most six significant digits, so 1234567.5 is journalled as 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool FindInstrument(const CString& instrumentID, CThostFtdcInstrumentFieldEx& record) {
  return PanelQueries::Get().FindRecord(instrumentID, record);
}

int UnitOf(const CThostFtdcInstrumentFieldEx& record) {
  // The contract multiple wins when positive; otherwise the option unit is used, so VolumeMultiple
  // 0 with llOptUnit 10000 gives 10000.
  return record.VolumeMultiple > 0 ? record.VolumeMultiple : static_cast<int>(record.llOptUnit);
}

bool IsCall(const CThostFtdcInstrumentFieldEx& record) {
  // Either of the two option-type fields can mark a call; anything else is treated as a put.
  return record.OptionsType == '1' || record.chOptType == 'C' || record.chOptType == 'c';
}

// The sell-open margin per unit of the underlying of a stock option at option price `price`.
double StockOptionMarginPerUnit(const CThostFtdcInstrumentFieldEx& record, double price) {
  const double underlying = number_text::LeadingReal(record.szUndlClsPrice);
  const double strike = number_text::LeadingReal(record.szExepcisePrice);
  if (IsCall(record)) {
    // For a call, the out-of-the-money amount is how far the strike lies above the underlying,
    // never below zero.
    const double out = std::max(strike - underlying, 0.0);
    // Worked call: underlying 10, strike 11, price 0.5 gives out 1, then 0.12*10-1 = 0.2 against
    // 0.07*10 = 0.7, so 0.5 + 0.7 = 1.2 per unit.
    return price + std::max(0.12 * underlying - out, 0.07 * underlying);
  }
  const double out = std::max(underlying - strike, 0.0);
  // For a put the floor uses the strike and the total is capped at the strike: underlying 10,
  // strike 9, price 0.3 gives out 1, max(0.2, 0.63) = 0.63, so min(0.93, 9) = 0.93.
  return std::min(price + std::max(0.12 * underlying - out, 0.07 * strike), strike);
}

// Sends a background rate query under `requestId`; its result (0: sent).
template <class Query>
int SendRateQuery(const std::string& instrumentID, int requestId,
                  int (CThostFtdcTraderApiEx::*request)(const Query*, int)) {
  auto query = tradecore::SessionQuery<Query>();
  tradecore::SetText(query.InstrumentID, CString(instrumentID.c_str()));
  // AccountRates is passed as AnswerWait::Never, where the synchronous form below uses Forward's
  // default wait.
  return tradecore::Forward("background rate query", requestId, &query, request, tradecore::AnswerWait::Never);
}

// A synchronous rate query: the caller waits on the query event for its answer.
template <class Query>
int SendSyncRateQuery(const char* name, const Query* query, int (CThostFtdcTraderApiEx::*request)(const Query*, int)) {
  // A null query is refused with -1 before any request id is taken.
  if (query == nullptr) return -1;
  // Each synchronous query takes a fresh request id from the session.
  return tradecore::Forward(name, Core::Get().session.NextRequestId(), query, request);
}

void QueueRateQuery(const CString& instrumentID, int kind, RateKind rate) {
  // An empty instrument is ignored, with nothing claimed or queued.
  if (instrumentID.IsEmpty()) return;
  const std::string instrument = instrumentID.str();
  // Only a query that ClaimQuery accepts reaches the rate queue; when it refuses, nothing is
  // added.
  if (!AccountRates::Get().ClaimQuery(instrument, kind, rate)) return;
  Core::Get().rateQueue.Add({instrument, kind, rate});
}

bool IsTradingDay(const char (&openDate)[9], const CString& tradingDay) {
  // OpenDate is a fixed nine-byte field, read as text and compared whole with the trading day.
  return CString(fixed_text::Text(openDate)) == tradingDay;
}

}  // namespace

int tradecore::SendBackgroundRateQuery(const tradecore::RateQuery& query, int requestId) {
  // The rate kind picks commission or margin and the query kind picks option or futures, giving
  // four request functions; the result is Forward's, 0 when sent.
  if (query.rate == RateKind::Commission) {
    return query.kind == kOptionKind
               ? SendRateQuery(query.instrument, requestId, &CThostFtdcTraderApiEx::ReqQryOptionInstrCommRate)
               : SendRateQuery(query.instrument, requestId, &CThostFtdcTraderApiEx::ReqQryInstrumentCommissionRate);
  }
  return query.kind == kOptionKind
             ? SendRateQuery(query.instrument, requestId, &CThostFtdcTraderApiEx::ReqQryOptionInstrTradeCost)
             : SendRateQuery(query.instrument, requestId, &CThostFtdcTraderApiEx::ReqQryInstrumentMarginRate);
}

// ---------------------------------------------------------------------------------------------
// Lists

void Order_GetOpenClosePositionDetailFieldList(std::vector<OpenClosePositionDetailField>& details) {
  tradecore::JournalCall(__func__);
  // The list is emptied first, so afterwards it holds only what this read delivers.
  details.clear();
  Order_ReadOpenClosePositionDetailFieldList(
      [&details](const OpenClosePositionDetailField& detail) { details.push_back(detail); });
}

void Order_ReadOpenClosePositionDetailFieldList(const std::function<void(const OpenClosePositionDetailField&)>& read) {
  // Completeness is read once before walking the book, so every detail in one read is treated
  // alike.
  const bool completed = AccountRates::Get().HasTodayMargins();
  // The rates' lock is taken inside the book's: the rates never call the book.
  Core::Get().book.ReadPositionDetails([&](const CThostFtdcInvestorPositionDetailFieldEx& detail) {
    if (detail.Volume <= 0) return;  // closed: no longer a held opening trade
    OpenClosePositionDetailField entry;
    // Only the detail's own part of the entry is assigned; Margin is replaced below only when
    // today's margins are complete and one is held for this trade.
    static_cast<CThostFtdcInvestorPositionDetailFieldEx&>(entry) = detail;
    if (completed) {
      // Margins are keyed by trade id, read from the fixed field as text.
      if (auto margin = AccountRates::Get().TodayMargin(std::string(fixed_text::Text(detail.TradeID)))) {
        entry.Margin = *margin;
      }
    }
    read(entry);
  });
}

unsigned long long Order_GetOpenClosePositionDetailChangeCount() {
  // The count adds the book's detail changes to the held-margin changes, so either kind of change
  // moves it.
  return Core::Get().book.DetailChanges() + AccountRates::Get().MarginChanges();
}

unsigned long long Order_GetInstrumentRecordChangeCount() { return PanelQueries::Get().RecordChanges(); }

void Order_UpdateTodayPositionMargin(const CString& strTradeID, double dMargin) {
  tradecore::JournalCall(__func__);
  // An empty trade id is dropped without storing anything.
  if (!strTradeID.IsEmpty()) AccountRates::Get().SetTodayMargin(strTradeID.str(), dMargin);
}

// ---------------------------------------------------------------------------------------------
// Instruments

double Order_GetContractPreSettPrice(const CString& strInstrumentID) {
  tradecore::JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  // An unknown instrument gives 0.0 rather than failing.
  return FindInstrument(strInstrumentID, record) ? number_text::LeadingReal(record.szPreSettPrice) : 0.0;
}

BOOL Order_GetProductIDByInstrumentID(const CString& strInstrumentID, CString& strProductID) {
  tradecore::JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  // The output is emptied on a miss so the caller does not keep a previous product id.
  if (!FindInstrument(strInstrumentID, record)) {
    strProductID.Empty();
    return FALSE;
  }
  strProductID = CString(fixed_text::Text(record.ProductID));
  return TRUE;
}

BOOL Order_GetMaxMarginSideAlgorithmType(const CString& strProductID, char& cAlgorithm) {
  tradecore::JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  // Looked up by product, not instrument; on a miss cAlgorithm is left as it was.
  if (!PanelQueries::Get().FindProductRecord(strProductID.str(), record)) return FALSE;
  cAlgorithm = record.MaxMarginSideAlgorithm;
  return TRUE;
}

BOOL Order_IsPositionSymbol(const CString& strSymbolID) {
  tradecore::JournalCall(__func__);
  if (strSymbolID.IsEmpty()) return FALSE;
  tradecore::InstrumentEntry entry;
  // A symbol known to PanelData is mapped to its instrument id; an unknown one is tried as the
  // instrument id itself.
  const CString instrument =
      tradecore::PanelData::Get().FindBySymbol(strSymbolID, entry) ? entry.instrumentID : strSymbolID;
  // The book keeps the held instruments as a set: a quote push asks this for every symbol.
  return Core::Get().book.HoldsInstrument(instrument.str()) ? TRUE : FALSE;
}

double Order_GetUndlClsPrice(const CString& strInstrumentID) {
  tradecore::JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  return FindInstrument(strInstrumentID, record) ? number_text::LeadingReal(record.szUndlClsPrice) : 0.0;
}

int Order_GetSBFLByInstrumentID(const CString& strProductID) {
  TRADECORE_JOURNAL_CALL(int);
  return AccountRates::Get().DeclarationFee(strProductID.str());
}

// ---------------------------------------------------------------------------------------------
// Rates

int Order_GetInstrumentCommissionRate(const CString& strProductID, CThostFtdcInstrumentCommissionRateFieldEx& rate) {
  TRADECORE_JOURNAL_CALL(int);
  // 1 when AccountRates finds a commission for the product, 0 otherwise.
  return AccountRates::Get().FindCommission(strProductID.str(), rate) ? 1 : 0;
}

int Order_GetOptionInstrCommRate(const CString& strProductID, CThostFtdcOptionInstrCommRateFieldEx& rate) {
  TRADECORE_JOURNAL_CALL(int);
  return AccountRates::Get().FindOptionCommission(strProductID.str(), rate) ? 1 : 0;
}

int Order_ReqQryInstrumentCommissionRate(const CThostFtdcQryInstrumentCommissionRateFieldEx* pQuery) {
  TRADECORE_JOURNAL_CALL(int);
  // Forward is called with its default wait here; a null query gives -1.
  return SendSyncRateQuery(__func__, pQuery, &CThostFtdcTraderApiEx::ReqQryInstrumentCommissionRate);
}

int Order_ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx* pQuery) {
  TRADECORE_JOURNAL_CALL(int);
  return SendSyncRateQuery(__func__, pQuery, &CThostFtdcTraderApiEx::ReqQryOptionInstrCommRate);
}

int Order_IsExistFutMarginRateInfo(const CString& strInstrumentID) {
  TRADECORE_JOURNAL_CALL(int);
  CThostFtdcInstrumentMarginRateFieldEx rate{};
  // Only presence is reported; the found rate is discarded.
  return AccountRates::Get().FindFutMargin(strInstrumentID.str(), rate) ? 1 : 0;
}

int Order_IsExistOptMarginRateInfo(const CString& strInstrumentID) {
  TRADECORE_JOURNAL_CALL(int);
  CThostFtdcOptionInstrTradeCostFieldEx rate{};
  return AccountRates::Get().FindOptMargin(strInstrumentID.str(), rate) ? 1 : 0;
}

void Order_AddQueryCommissionRateInfo(const CString& strInstrumentID, int nKind) {
  tradecore::JournalCall(__func__);
  // nKind travels with the queued query; SendBackgroundRateQuery later picks the option requests
  // when it equals kOptionKind.
  QueueRateQuery(strInstrumentID, nKind, RateKind::Commission);
}

void Order_AddQueryMarginRateInfo(const CString& strInstrumentID, int nKind) {
  tradecore::JournalCall(__func__);
  QueueRateQuery(strInstrumentID, nKind, RateKind::Margin);
}

BOOL Order_FindLUseMargin(const CString& strInstrumentID, char cSide, double& dPerContract) {
  TRADECORE_JOURNAL_CALL(BOOL);
  // TRUE only when AccountRates finds a per-contract margin for this instrument and side.
  return AccountRates::Get().FindLUseMargin(strInstrumentID.str(), cSide, dPerContract) ? TRUE : FALSE;
}

void Order_SetLUseMargin(const CString& strInstrumentID, char cSide, double dPerContract) {
  tradecore::JournalCall(__func__);
  AccountRates::Get().SetLUseMargin(strInstrumentID.str(), cSide, dPerContract);
}

// ---------------------------------------------------------------------------------------------
// Calculators

double Order_lCalcMargin(const char* pszFlag, const char* pszExchange, const char* pszBroker, const char* pszUser,
                         const char* pszCombCode, const char* pszProductKind, const char* pszInstrument,
                         const char* pszDirection, const char* pszInstrument1, const char* pszDirection1, int nVolume,
                         double dPrice, double dPrice1, const char* pszHedge, const char* pszCombFlag,
                         double dPreSettle, double dPreSettle1) {
  tradecore::JournalCall(__func__);
  // Null arguments become empty strings, so neither the journal nor the held-rate fallback sees a
  // null pointer.
  auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
  // The seventeen arguments are journalled in call order, integers through to_string and reals
  // through Number.
  std::vector<std::string> arguments{text(pszFlag), text(pszExchange), text(pszBroker), text(pszUser),
                                     text(pszCombCode), text(pszProductKind), text(pszInstrument),
                                     text(pszDirection), text(pszInstrument1), text(pszDirection1),
                                     std::to_string(nVolume), Number(dPrice), Number(dPrice1), text(pszHedge),
                                     text(pszCombFlag), Number(dPreSettle), Number(dPreSettle1)};
  // The rates note the call before the vector is moved to PanelQueries below; in the other order
  // the rates would get a moved-from vector.
  tradecore::AccountRates::Get().NoteMarginCall(arguments);
  // An answer held by PanelQueries takes precedence; only when none is returned is the margin
  // worked out from held rates.
  if (const auto answer = PanelQueries::Get().NoteMarginCall(std::move(arguments))) return *answer;
  // The fallback gets the product kind, both legs, the volume, the first price and both previous
  // settlement prices.
  return tradecore::MarginFromHeldRates({text(pszProductKind), text(pszInstrument), text(pszDirection),
                                         text(pszInstrument1), text(pszDirection1), nVolume, dPrice, dPreSettle,
                                         dPreSettle1});
}

double Order_lCalcMargin_ETForSpotOption(const CString& strInstrumentID) {
  tradecore::JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  // An unknown instrument gives 0.0.
  if (!FindInstrument(strInstrumentID, record)) return 0.0;
  const double preSettle = number_text::LeadingReal(record.szPreSettPrice);
  // One contract at the previous settlement price as option price: per-unit margin times the unit,
  // so 1.2 per unit with 10000 units gives 12000.
  return StockOptionMarginPerUnit(record, preSettle) * UnitOf(record);
}

double Order_CalcMargin_JZ(const CString& strInstrumentID, double dPrice, int nVolume) {
  tradecore::JournalCall(__func__);
  CThostFtdcInstrumentFieldEx record{};
  if (!FindInstrument(strInstrumentID, record)) return 0.0;
  // Same per-unit rule at the given price, times the unit and nVolume; a volume of 0 gives 0.
  return StockOptionMarginPerUnit(record, dPrice) * UnitOf(record) * nVolume;
}

int Order_GetClosePositionFlag_CFFEX() {
  TRADECORE_JOURNAL_CALL(int);
  return AccountRates::Get().CffexCloseFlag() ? 1 : 0;
}

int Order_GetTodayClosePositionVol_CFFEX(const CThostFtdcTradeFieldEx* pTrade, int& nTodayVol, int& nYesterdayVol) {
  TRADECORE_JOURNAL_CALL(int);
  if (pTrade == nullptr) return 0;
  // A trade closes positions of the opposite direction: Direction '0' looks at details of
  // direction '1', and any other value at '0'.
  const char closedDirection = pTrade->Direction == '0' ? '1' : '0';
  const CString instrument(fixed_text::Text(pTrade->InstrumentID));
  const CString tradingDay = Order_GetTradingDay();
  int today = 0;
  int earlier = 0;
  bool found = false;
  for (const auto& detail : Core::Get().book.PositionDetails()) {
    // Closed details and details of the other direction are skipped before the instrument text is
    // compared.
    if (detail.Volume <= 0 || detail.Direction != closedDirection) continue;
    if (CString(fixed_text::Text(detail.InstrumentID)) != instrument) continue;
    // Open volume is then split by whether the detail was opened on the current trading day.
    found = true;
    (IsTradingDay(detail.OpenDate, tradingDay) ? today : earlier) += detail.Volume;
  }
  // With no matching open detail, the outputs are left untouched and 0 is returned.
  if (!found) return 0;
  // Today's volume is taken first and earlier volume covers the rest: trade 5, today 3, earlier 4
  // gives 3 today and min(4, 2) = 2 yesterday.
  nTodayVol = std::min(today, pTrade->Volume);
  nYesterdayVol = std::min(earlier, pTrade->Volume - nTodayVol);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// The margin from held rates and the control face

namespace tradecore {

double MarginFromHeldRates(const MarginQuestion& question) {
  // Each leg is priced on its own; a missing rate gives that leg 0.
  auto legMargin = [&](const std::string& instrument, const std::string& direction, double preSettle) {
    // Kind "O" uses the option trade cost's fixed margin per lot; every other kind uses the
    // futures ratios.
    if (question.kind == "O") {
      CThostFtdcOptionInstrTradeCostFieldEx cost{};
      return AccountRates::Get().FindOptMargin(instrument, cost) ? question.volume * cost.FixedMargin : 0.0;
    }
    CThostFtdcInstrumentMarginRateFieldEx rate{};
    if (!AccountRates::Get().FindFutMargin(instrument, rate)) return 0.0;
    CThostFtdcInstrumentFieldEx record{};
    // Without an instrument record the multiple is 0, and only the by-volume ratio counts.
    const int multiple = PanelQueries::Get().FindRecord(CString(instrument.c_str()), record) ? UnitOf(record) : 0;
    // Only "B" selects the long ratios; any other direction uses the short ones.
    const bool buy = direction == "B";
    const double byMoney = buy ? rate.LongMarginRatioByMoney : rate.ShortMarginRatioByMoney;
    const double byVolume = buy ? rate.LongMarginRatioByVolume : rate.ShortMarginRatioByVolume;
    // The leg's previous settlement price is used when positive, otherwise the order price.
    const double price = preSettle > 0 ? preSettle : question.price;
    // Worked: volume 2, price 3000, multiple 10, by-money 0.1 and by-volume 5 give 2 ×
    // (3000×10×0.1 + 5) = 6010.
    return question.volume * (price * multiple * byMoney + byVolume);
  };
  const double first = legMargin(question.instrument, question.direction, question.preSettle);
  if (question.instrument1.empty()) return first;
  // With a second leg, the larger of the two leg margins is returned, not their sum.
  return std::max(first, legMargin(question.instrument1, question.direction1, question.preSettle1));
}

void SetCommissionRate(const CString& productID, const CThostFtdcInstrumentCommissionRateFieldEx& rate) {
  AccountRates::Get().SetCommission(productID.str(), rate);
}
void SetOptionCommissionRate(const CString& productID, const CThostFtdcOptionInstrCommRateFieldEx& rate) {
  AccountRates::Get().SetOptionCommission(productID.str(), rate);
}
void SetFutMarginRate(const CString& instrumentID, const CThostFtdcInstrumentMarginRateFieldEx& rate) {
  AccountRates::Get().SetFutMargin(instrumentID.str(), rate);
}
void SetOptMarginRate(const CString& instrumentID, const CThostFtdcOptionInstrTradeCostFieldEx& rate) {
  AccountRates::Get().SetOptMargin(instrumentID.str(), rate);
}
void SetDeclarationFee(const CString& productID, int fee) { AccountRates::Get().SetDeclarationFee(productID.str(), fee); }
void SetClosePositionFlagCffex(bool on) { AccountRates::Get().SetCffexCloseFlag(on); }
void SetTradeList(const std::vector<CThostFtdcTradeFieldEx>& trades) { Core::Get().book.ReplaceTrades(trades); }
void SetPositionList(const std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
  Core::Get().book.ReplacePositions(positions);
}
// Only whether the book took the trade is reported; the rest of ApplyTrade's result is dropped.
bool AddTradeReturn(const CThostFtdcTradeFieldEx& trade) { return Core::Get().book.ApplyTrade(trade).taken; }
std::vector<std::vector<std::string>> MarginCalls() { return AccountRates::Get().MarginCalls(); }
void ClearMarginCalls() { AccountRates::Get().ClearMarginCalls(); }
void ClearMarginAnswer() { PanelQueries::Get().ClearMarginAnswer(); }
std::vector<std::string> QueuedRateQueries() { return AccountRates::Get().SentQueries(); }

}  // namespace tradecore
