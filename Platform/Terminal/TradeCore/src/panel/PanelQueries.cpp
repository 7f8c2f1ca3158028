#include "PanelQueries.h"

#include "../Text.h"

namespace tradecore {

PanelQueries& PanelQueries::Get() {
  static PanelQueries queries;
  return queries;
}

void PanelQueries::SetRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records) {
  win32::MutexLock lock(mutex_);
  records_ = records;
  byId_.clear();
  byExchangeClass_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const CThostFtdcInstrumentFieldEx& record = records_[i];
    byId_.emplace(std::string(fixed_text::Text(record.InstrumentID)), i);
    byExchangeClass_[{std::string(fixed_text::Text(record.ExchangeID)), record.ProductClass}].push_back(i);
  }
}

bool PanelQueries::FindRecord(const CString& instrumentID, CThostFtdcInstrumentFieldEx& found) const {
  win32::MutexLock lock(mutex_);
  const auto index = byId_.find(instrumentID.str());
  if (index == byId_.end()) return false;
  found = records_[index->second];
  return true;
}

void PanelQueries::RecordsOf(const std::string& exchangeID, char productClass,
                             std::vector<CThostFtdcInstrumentFieldEx>& records) const {
  records.clear();
  win32::MutexLock lock(mutex_);
  const auto indices = byExchangeClass_.find({exchangeID, productClass});
  if (indices == byExchangeClass_.end()) return;
  records.reserve(indices->second.size());
  for (const std::size_t index : indices->second) records.push_back(records_[index]);
}

void PanelQueries::SetCoveredStock(const std::string& code, int volume) {
  win32::MutexLock lock(mutex_);
  coveredStock_[code] = volume;
}

int PanelQueries::CoveredStock(const std::string& code) const {
  win32::MutexLock lock(mutex_);
  const auto found = coveredStock_.find(code);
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

double PanelQueries::NoteMarginCall(std::vector<std::string> arguments) {
  win32::MutexLock lock(mutex_);
  marginArguments_ = std::move(arguments);
  return marginAnswer_;
}

std::vector<std::string> PanelQueries::LastMarginArguments() const {
  win32::MutexLock lock(mutex_);
  return marginArguments_;
}

void PanelQueries::Reset() {
  win32::MutexLock lock(mutex_);
  records_.clear();
  byId_.clear();
  byExchangeClass_.clear();
  coveredStock_.clear();
  quotes_.clear();
  marginAnswer_ = 0;
  marginArguments_.clear();
}

}  // namespace tradecore
