#pragma once
// The order panel's lookups in TradeCore: instrument records grouped by exchange and product
// class and indexed by id, covered stock, the quote cache and the trial margin's answer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FoldedIds.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HubClient/QuoteRecords.h"
#include "TradeCore/OrderPanelQueries.h"
#include "Win32/Mutex.h"

namespace tradecore {

class PanelQueries {
 public:
  static PanelQueries& Get();

  void SetRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records);
  // Adds records to the table: one of a known id and exchange takes the known one's place.
  void AddRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records);
  // False when the instrument is unknown, by its id or, missing that, by the one id that differs
  // from it only in case.
  bool FindRecord(const CString& instrumentID, CThostFtdcInstrumentFieldEx& found) const;
  InstrumentRecords RecordsOf(const std::string& exchangeID, char productClass) const;

  void SetCoveredStock(const std::string& code, int volume);
  int CoveredStock(const std::string& code) const;

  void CacheQuote(const std::string& symbol, const CMemoryInfo& info);
  bool CachedQuote(const std::string& symbol, CMemoryInfo& info) const;

  void SetMarginAnswer(double margin);
  void ClearMarginAnswer();
  // Keeps the arguments; the answer set, if any.
  std::optional<double> NoteMarginCall(std::vector<std::string> arguments);
  std::vector<std::string> LastMarginArguments() const;

  // The first record of a product; false when no instrument of the product is known.
  bool FindProductRecord(const std::string& productID, CThostFtdcInstrumentFieldEx& found) const;

  void Reset();
  // Grows whenever the records are set again or dropped.
  unsigned long long RecordChanges() const;

 private:
  PanelQueries() = default;

  mutable win32::Mutex mutex_;
  // Each group is never changed once built: answers share it, and a new table replaces it whole.
  std::map<std::pair<std::string, char>, std::shared_ptr<const InstrumentRecords::Records>> byExchangeClass_
      GUARDED_BY(mutex_);
  // Points into the groups.
  std::unordered_map<std::string, const CThostFtdcInstrumentFieldEx*> byId_ GUARDED_BY(mutex_);
  // Points into the groups: the first record of each product.
  std::unordered_map<std::string, const CThostFtdcInstrumentFieldEx*> byProduct_ GUARDED_BY(mutex_);
  FoldedIds foldedIds_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, int> coveredStock_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, CMemoryInfo> quotes_ GUARDED_BY(mutex_);
  std::optional<double> marginAnswer_ GUARDED_BY(mutex_);
  unsigned long long recordChanges_ GUARDED_BY(mutex_) = 0;
  std::vector<std::string> marginArguments_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
