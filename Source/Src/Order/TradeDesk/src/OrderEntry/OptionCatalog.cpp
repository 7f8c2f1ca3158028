#include "OptionCatalog.h"

#include <iterator>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

namespace {

// What an exchange change has listed so far. New underlyings, months and strikes are found in
// hashed sets, in constant time however long the list; each key has its own strike set, so a list
// grouped by underlying works in a small part of memory. The nodes sit side by side in one arena
// and go at once.
class ListedOptions {
 public:
  bool NewUnderlying(const CString& underlying) { return underlyings_.insert(Text(underlying)).second; }
  bool NewMonth(const CString& month) { return months_.insert(Text(month)).second; }
  bool NewStrike(const CString& key, const CString& strike) {
    if (lastStrikes_ == nullptr || lastKey_ != key.str()) {
      lastStrikes_ = &strikesByKey_.try_emplace(Text(key)).first->second;
      lastKey_ = key.str();
    }
    return lastStrikes_->insert(Text(strike)).second;
  }

 private:
  using Texts = std::pmr::unordered_set<std::pmr::string>;
  std::pmr::string Text(const CString& text) { return std::pmr::string(text.str(), &arena_); }

  std::pmr::monotonic_buffer_resource arena_;
  Texts underlyings_{&arena_};
  Texts months_{&arena_};
  std::pmr::unordered_map<std::pmr::string, Texts> strikesByKey_{&arena_};
  Texts* lastStrikes_ = nullptr;  // the set of lastKey_ (a map's values stay where they are)
  std::string lastKey_;
};

}  // namespace

OptionCatalog::Listed OptionCatalog::List(const tradecore::InstrumentRecords& instruments, bool stockOptions) {
  Listed added;
  ListedOptions listed;
  auto addUnderlying = [&](const CString& underlying) {
    if (listed.NewUnderlying(underlying)) added.underlyings.push_back(underlying);
  };
  // An entry of the key last added goes straight after it: the hint is right, so it costs
  // constant time, and the entry lands where emplace puts it (after the key's others).
  auto lastStrike = strikes_.end();
  auto addStrike = [&](const CString& key, const CString& strike) {
    if (!listed.NewStrike(key, strike)) return;
    const bool sameKey = lastStrike != strikes_.end() && lastStrike->first == key;
    lastStrike = sameKey ? strikes_.emplace_hint(std::next(lastStrike), key, strike) : strikes_.emplace(key, strike);
  };
  for (const CThostFtdcInstrumentFieldEx& instrument : instruments) {
    const CString id(instrument.InstrumentID);
    option_ids::OptionParts parts;
    if (!stockOptions) {
      if (!option_ids::SplitFuturesOption(id, parts)) continue;
      addUnderlying(parts.key);
      addStrike(parts.key, parts.strike);
      continue;
    }
    char strikeSuffix = 0;
    if (!option_ids::SplitStockOption(id, parts, strikeSuffix)) continue;
    addUnderlying(parts.key);
    CString strike = Order_GetExepcisePrice(id);
    if (strikeSuffix != 0) strike += strikeSuffix;
    addStrike(parts.key + parts.month, strike);
    if (listed.NewMonth(parts.month)) added.months.push_back(parts.month);
    contracts_[parts.key + parts.letter + parts.month + strike] = id;
  }
  return added;
}

std::vector<CString> OptionCatalog::StrikesOf(const CString& key) const {
  std::vector<CString> strikes;
  const auto [first, last] = strikes_.equal_range(key);
  for (auto entry = first; entry != last; ++entry) strikes.push_back(entry->second);
  return strikes;
}

}  // namespace tradedesk
