#pragma once
// What the order panel asks TradeCore for its selectors, prices and volumes: the instrument
// records by exchange and product class, option parts, contract units and covered stock, the
// quote cache, the closeable volume, the trial margin and the request for quote.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HubClient/QuoteRecords.h"

namespace tradecore {

// The instrument records of one exchange and product class: a read-only share of TradeCore's
// table, so answering copies no record. It stays valid when the table is replaced.
class InstrumentRecords {
 public:
  using Records = std::vector<CThostFtdcInstrumentFieldEx>;
  using const_iterator = Records::const_iterator;

  InstrumentRecords() = default;
  explicit InstrumentRecords(std::shared_ptr<const Records> records) : records_(std::move(records)) {}

  const_iterator begin() const { return records_ ? records_->begin() : const_iterator(); }
  const_iterator end() const { return records_ ? records_->end() : const_iterator(); }
  std::size_t size() const { return records_ ? records_->size() : 0; }
  bool empty() const { return size() == 0; }
  const CThostFtdcInstrumentFieldEx& operator[](std::size_t index) const { return (*records_)[index]; }
  void clear() { records_.reset(); }

 private:
  std::shared_ptr<const Records> records_;
};

}  // namespace tradecore

// The instrument records of an exchange with the product class `cProductClass`, in the order the
// table holds them.
void Order_GetInstrumentByExh(const CString& strExchangeID, char cProductClass,
                              tradecore::InstrumentRecords& instruments);
// The strike text of a stock option ("2.500"); empty when unknown.
CString Order_GetExepcisePrice(const CString& strInstrumentID);
CString Order_GetInstrumentNameByInstrumentID(const CString& strInstrumentID);
// The instrument id of a quote symbol id; empty when unknown.
CString Order_GetInstrumentID(const CString& strSymbolID);
// Splits the option behind a quote symbol id (or an instrument id) into the key the panel lists
// (its underlying), the option's own instrument id, the call/put letter, the strike text and
// (stock options) the month. FALSE, and empty parts, when it is no option id.
BOOL Order_ParseOptionsSymbol(const CString& strSymbolID, CString& strKey, CString& strInstrumentID, char& cCallPut,
                              CString& strStrike, CString& strMonth);
// The product class character of an instrument; 0 when unknown.
char Order_GetProductClassTypeByInstrumentID(const CString& strInstrumentID);
// The contract unit: the quantity of the underlying per contract; 0 when unknown.
int Order_GetContractPCost(const CString& strInstrumentID);
// The code of an option's underlying stock; empty when unknown.
CString Order_GetContractTarget(const CString& strInstrumentID);
// The covered stock available for a stock code.
int Order_GetCvdStkByInstrumentID(const CString& strStockCode);

// The quote cache: the last record of each symbol.
void Order_AddToMemoryInfoMap(const CString& strSymbol, const CMemoryInfo& info);
// 1 and the record when the symbol is cached, else 0.
int Order_GetMemoryInfoFromMemoryInfoMap(const CString& strSymbol, CMemoryInfo& info);

// The volume that an order of side `bBuy` may close in the instrument with hedge flag `cHedge`:
// the opposite position less the resting close orders, whose volume goes to `nPendingCloseVol`.
// TradeCore keeps one position per side, so `bCloseToday` changes nothing here.
int Order_GetPositionCloseVol(const CString& strInstrumentID, char cHedge, bool bBuy, bool bCloseToday,
                              int& nPendingCloseVol);

// An estimate of the margin of a prepared order.
double Order_lCalcMargin(const char* pszFlag, const char* pszExchange, const char* pszBroker, const char* pszUser,
                         const char* pszCombCode, const char* pszProductKind, const char* pszInstrument,
                         const char* pszDirection, const char* pszInstrument1, const char* pszDirection1, int nVolume,
                         double dPrice, double dPrice1, const char* pszHedge, const char* pszCombFlag,
                         double dPreSettle, double dPreSettle1);

// Sends a request for quote; 0 when sent.
int Order_ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote);
