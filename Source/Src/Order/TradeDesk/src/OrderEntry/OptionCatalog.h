#pragma once
// The option contracts an exchange change lists: the strikes of each underlying (futures options)
// or underlying and month (stock options), and the stock options' contract ids by underlying,
// letter, month and strike. The panel's selectors show what it lists.
#include <map>
#include <vector>

#include "Afx/CString.h"

namespace tradecore {
class InstrumentRecords;
}

namespace tradedesk {

class OptionCatalog {
 public:
  // What one listing adds to the selectors, each new text once, in the order met.
  struct Listed {
    std::vector<CString> underlyings;
    std::vector<CString> months;  // stock options only
  };

  void ClearStrikes() { strikes_.clear(); }
  void ClearContracts() { contracts_.clear(); }
  // Adds the options among `instruments` (futures options, or stock options with their months,
  // strikes and ids).
  Listed List(const tradecore::InstrumentRecords& instruments, bool stockOptions);

  // The strikes listed for `key`, in the order listed.
  std::vector<CString> StrikesOf(const CString& key) const;
  // The stock option contract of `key`; a key not listed gives an empty id and is kept so.
  CString ContractOf(const CString& key) { return contracts_[key]; }
  const std::map<CString, CString>& Contracts() const { return contracts_; }

 private:
  std::multimap<CString, CString> strikes_;
  std::map<CString, CString> contracts_;
};

}  // namespace tradedesk
