// The simulated counter's table of commission rates.
#include <cctype>
#include <cstring>
#include <string>

#include "Vendors/Ctp/CtpSimRates.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"

namespace ctp {
namespace {

// Rows are keyed by product code, so any instrument of a listed product finds its row through
// ProductOf.
std::vector<CThostFtdcInstrumentCommissionRateField> DefaultRates() {
  using Rate = CThostFtdcInstrumentCommissionRateField;
  return {SimRateRow<Rate>("cu", 0.00005, 0, 0.00005, 0, 0, 0), SimRateRow<Rate>("rb", 0.0001, 0, 0.0001, 0, 0.0001, 0),
          SimRateRow<Rate>("m", 0, 1.5, 0, 1.5, 0, 1.5), SimRateRow<Rate>("SR", 0, 3, 0, 3, 0, 3),
          SimRateRow<Rate>("IF", 0.000023, 0, 0.000023, 0, 0.000345, 0)};
}

std::vector<CThostFtdcOptionInstrCommRateField> DefaultOptionRates() {
  // The strike ratio is not among the row helper's arguments, so it is set afterwards.
  auto rate = SimRateRow<CThostFtdcOptionInstrCommRateField>("cu", 0, 5, 0, 5, 0, 0);
  rate.StrikeRatioByVolume = 5;
  return {rate};
}

// The id's leading letters: the product of a futures or futures-option id.
std::string ProductOf(const char* id) {
  std::string product;
  // The loop takes letters up to the first non-letter. "cu2409" gives "cu", and an id that starts
  // with a digit gives an empty string.
  for (const char* at = id; *at != '\0' && std::isalpha(static_cast<unsigned char>(*at)) != 0; ++at) product += *at;
  return product;
}

template <class Rate>
class RateTable {
 public:
  // defaults_ is declared first, so it copies rows before rows_ moves from them. Reset restores
  // that copy.
  explicit RateTable(std::vector<Rate> rows) : defaults_(rows), rows_(std::move(rows)) {}

  void Set(const std::vector<Rate>& rows) {
    win32::MutexLock lock(mutex_);
    rows_ = rows;
  }
  void Reset() {
    win32::MutexLock lock(mutex_);
    rows_ = defaults_;
  }
  // A null or empty id fails without taking the lock.
  bool Find(const char* instrumentId, Rate& found) const {
    if (instrumentId == nullptr || *instrumentId == '\0') return false;
    win32::MutexLock lock(mutex_);
    // The exact id is tried first, then the product. For "cu2409", a row for "cu2409" wins over
    // one for "cu". An empty product is skipped.
    for (const std::string& key : {std::string(instrumentId), ProductOf(instrumentId)}) {
      for (const Rate& row : rows_) {
        if (!key.empty() && fixed_text::Text(row.InstrumentID) == key) {
          found = row;
          // The returned row carries the queried instrument id, not the product key that matched.
          fixed_text::SetText(found.InstrumentID, instrumentId);
          return true;
        }
      }
    }
    return false;
  }

 private:
  const std::vector<Rate> defaults_;
  mutable win32::Mutex mutex_;
  std::vector<Rate> rows_ GUARDED_BY(mutex_);
};

// The table is built with its defaults on first use and shared by every caller after that.
RateTable<CThostFtdcInstrumentCommissionRateField>& FuturesTable() {
  static RateTable<CThostFtdcInstrumentCommissionRateField> table(DefaultRates());
  return table;
}

RateTable<CThostFtdcOptionInstrCommRateField>& OptionTable() {
  static RateTable<CThostFtdcOptionInstrCommRateField> table(DefaultOptionRates());
  return table;
}

}  // namespace

// Set replaces the whole table; rows not passed in are gone until ResetSimRates.
void SetSimCommissionRates(const std::vector<CThostFtdcInstrumentCommissionRateField>& rates) {
  FuturesTable().Set(rates);
}
void SetSimOptionCommissionRates(const std::vector<CThostFtdcOptionInstrCommRateField>& rates) {
  OptionTable().Set(rates);
}
void ResetSimRates() {
  FuturesTable().Reset();
  OptionTable().Reset();
}
bool FindSimCommissionRate(const char* instrumentId, CThostFtdcInstrumentCommissionRateField& rate) {
  return FuturesTable().Find(instrumentId, rate);
}
bool FindSimOptionCommissionRate(const char* instrumentId, CThostFtdcOptionInstrCommRateField& rate) {
  return OptionTable().Find(instrumentId, rate);
}

}  // namespace ctp
