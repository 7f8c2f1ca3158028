/*
 * Keeps the order panel's instrument lookups, quote cache, covered stock and trial margin answer
 * under one mutex. SetRecords builds groups and indexes outside the lock and swaps them in under
 * it, then bumps recordChanges_. Groups are held by shared_ptr, so RecordsOf hands a group out
 * without copying it, and a group already handed out stays alive after a new table replaces it.
 * AddRecords merges by rebuilding the whole table through SetRecords.
 */
#include "PanelQueries.h"

#include <set>

#include "TradeCore/src/Text.h"

namespace tradecore {

PanelQueries& PanelQueries::Get() {
  static PanelQueries queries;
  return queries;
}

void PanelQueries::SetRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records) {
  using Key = std::pair<std::string, char>;
  auto keyOf = [](const CThostFtdcInstrumentFieldEx& record) {
    return Key(std::string(fixed_text::Text(record.ExchangeID)), record.ProductClass);
  };
  // Counting first lets each group reserve its exact size. For three records with the same
  // exchange and product class, that group reserves 3, so pushing never reallocates and the
  // pointers taken below stay valid.
  std::map<Key, std::size_t> counts;
  for (const CThostFtdcInstrumentFieldEx& record : records) ++counts[keyOf(record)];
  std::map<Key, std::shared_ptr<InstrumentRecords::Records>> groups;
  for (const auto& [key, count] : counts) {
    auto group = std::make_shared<InstrumentRecords::Records>();
    group->reserve(count);
    groups.emplace(key, std::move(group));
  }
  // Reserved above, so the groups' records stay where the index points. The first record of an
  // id wins.
  std::unordered_map<std::string, const CThostFtdcInstrumentFieldEx*> byId;
  byId.reserve(records.size());
  std::unordered_map<std::string, const CThostFtdcInstrumentFieldEx*> byProduct;
  FoldedIds foldedIds;
  for (const CThostFtdcInstrumentFieldEx& record : records) {
    // Every key was counted above, so this lookup always finds a built group.
    InstrumentRecords::Records& group = *groups[keyOf(record)];
    group.push_back(record);
    const std::string id(fixed_text::Text(record.InstrumentID));
    // emplace keeps the first pointer when an id repeats; byProduct likewise keeps each product's
    // first record, including one with an empty product id.
    byId.emplace(id, &group.back());
    foldedIds.Add(id);
    byProduct.emplace(std::string(fixed_text::Text(record.ProductID)), &group.back());
  }

  // Only the swap is done under the lock; a reader sees either the whole old table or the whole
  // new one.
  win32::MutexLock lock(mutex_);
  byExchangeClass_.clear();
  for (auto& [key, group] : groups) byExchangeClass_.emplace(key, std::move(group));
  byId_ = std::move(byId);
  foldedIds_ = std::move(foldedIds);
  byProduct_ = std::move(byProduct);
  ++recordChanges_;
}

void PanelQueries::AddRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records) {
  using Id = std::pair<std::string, std::string>;
  auto idOf = [](const CThostFtdcInstrumentFieldEx& record) {
    return Id(std::string(fixed_text::Text(record.InstrumentID)), std::string(fixed_text::Text(record.ExchangeID)));
  };
  // Keyed by id and exchange: a kept record with the same pair is dropped and the new one
  // appended, so the kept records keep their order ahead of the added ones.
  std::set<Id> added;
  for (const CThostFtdcInstrumentFieldEx& record : records) added.insert(idOf(record));
  std::vector<CThostFtdcInstrumentFieldEx> table;
  {
    // The lock is released before SetRecords, which takes the mutex itself.
    win32::MutexLock lock(mutex_);
    for (const auto& [key, group] : byExchangeClass_) {
      for (const CThostFtdcInstrumentFieldEx& record : *group) {
        if (added.count(idOf(record)) == 0) table.push_back(record);
      }
    }
  }
  table.insert(table.end(), records.begin(), records.end());
  SetRecords(table);
}

bool PanelQueries::FindProductRecord(const std::string& productID, CThostFtdcInstrumentFieldEx& found) const {
  win32::MutexLock lock(mutex_);
  const auto record = byProduct_.find(productID);
  // An empty product id is refused even when some record has an empty ProductID.
  if (productID.empty() || record == byProduct_.end()) return false;
  found = *record->second;
  return true;
}

bool PanelQueries::FindRecord(const CString& instrumentID, CThostFtdcInstrumentFieldEx& found) const {
  win32::MutexLock lock(mutex_);
  auto record = byId_.find(instrumentID.str());
  // The same case-folded fallback as PanelData::FindInstrument: it finds a record only when
  // exactly one id folds alike.
  if (record == byId_.end()) record = byId_.find(foldedIds_.Find(instrumentID.str()));
  if (record == byId_.end()) return false;
  found = *record->second;
  return true;
}

InstrumentRecords PanelQueries::RecordsOf(const std::string& exchangeID, char productClass) const {
  win32::MutexLock lock(mutex_);
  const auto group = byExchangeClass_.find({exchangeID, productClass});
  // A miss gives a default InstrumentRecords; a hit shares the group rather than copying its
  // records.
  return group == byExchangeClass_.end() ? InstrumentRecords() : InstrumentRecords(group->second);
}

void PanelQueries::SetCoveredStock(const std::string& code, int volume) {
  win32::MutexLock lock(mutex_);
  coveredStock_[code] = volume;
}

int PanelQueries::CoveredStock(const std::string& code) const {
  win32::MutexLock lock(mutex_);
  const auto found = coveredStock_.find(code);
  // An unknown stock code reads as 0 covered.
  return found == coveredStock_.end() ? 0 : found->second;
}

void PanelQueries::CacheQuote(const std::string& symbol, const CMemoryInfo& info) {
  win32::MutexLock lock(mutex_);
  // Assigning into the kept record reuses its storage: a push allocates only for a new symbol.
  quotes_[symbol] = info;
}

bool PanelQueries::CachedQuote(const std::string& symbol, CMemoryInfo& info) const {
  win32::MutexLock lock(mutex_);
  const auto found = quotes_.find(symbol);
  if (found == quotes_.end()) return false;
  info = found->second;
  return true;
}

void PanelQueries::SetMarginAnswer(double margin) {
  win32::MutexLock lock(mutex_);
  marginAnswer_ = margin;
}

void PanelQueries::ClearMarginAnswer() {
  win32::MutexLock lock(mutex_);
  marginAnswer_.reset();
}

// Stores the arguments and returns the answer unchanged; the answer stays set until
// ClearMarginAnswer, so every later call returns it too.
std::optional<double> PanelQueries::NoteMarginCall(std::vector<std::string> arguments) {
  win32::MutexLock lock(mutex_);
  marginArguments_ = std::move(arguments);
  return marginAnswer_;
}

std::vector<std::string> PanelQueries::LastMarginArguments() const {
  win32::MutexLock lock(mutex_);
  return marginArguments_;
}

unsigned long long PanelQueries::RecordChanges() const {
  win32::MutexLock lock(mutex_);
  return recordChanges_;
}

void PanelQueries::Reset() {
  win32::MutexLock lock(mutex_);
  // The counter grows here too, so anything comparing RecordChanges sees that the records were
  // dropped.
  ++recordChanges_;
  byId_.clear();
  foldedIds_.Clear();
  byExchangeClass_.clear();
  coveredStock_.clear();
  quotes_.clear();
  marginAnswer_.reset();
  byProduct_.clear();
  marginArguments_.clear();
}

}  // namespace tradecore
