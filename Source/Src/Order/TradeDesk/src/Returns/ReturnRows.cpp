/*
 * Keeps keys_ in step with the list's rows. Each insert into the list inserts a Keys at the same
 * index, Clear empties both, and each write to the local id or order number column goes through
 * Rekey, so byLocalID_ and bySysID_ move the row from the old text to the new. Trade counts and
 * own volumes are kept in Keys, not in cells. Look-ups answer the lowest row index that holds a
 * key.
 */
#include "ReturnRows.h"

#include <algorithm>
#include <iterator>

#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/src/Shared/ListSetup.h"

namespace tradedesk {

namespace columns = order_rtn_columns;

namespace {

// The columns whose texts are keys a user reads whole: the contract (two strikes of one month
// differ only in their last characters) and the local id.
constexpr int kWholeColumns[] = {columns::kInstrument, columns::kOrderLocalID};

bool ShownWhole(int column) {
  return std::find(std::begin(kWholeColumns), std::end(kWholeColumns), column) != std::end(kWholeColumns);
}

}  // namespace

// A negative result from InsertItem leaves keys_ untouched, so the two stay the same length.
int ReturnRows::Append() {
  const int row = list_.InsertItem(Count(), "");
  if (row < 0) return row;
  keys_.insert(keys_.begin() + row, Keys{});
  return row;
}

int ReturnRows::AppendRows(const char* const* texts, int count) {
  const int first = list_.InsertRows(Count(), columns::kCount, texts, count);
  if (first < 0) return first;
  keys_.insert(keys_.begin() + first, static_cast<std::size_t>(count), Keys{});
  for (int i = 0; i < count; ++i) {
    // Cells are stored row after row: row 2 starts at texts + 2 * kCount.
    const char* const* cells = texts + static_cast<std::ptrdiff_t>(i) * columns::kCount;
    const int row = first + i;
    Keys& keys = keys_[static_cast<std::size_t>(row)];
    // A null cell counts as empty; Rekey from "" to "" does nothing, so no index entry is made.
    Rekey(byLocalID_, keys.localID, cells[columns::kOrderLocalID] ? cells[columns::kOrderLocalID] : "", row);
    Rekey(bySysID_, keys.sysID, cells[columns::kOrderSysID] ? cells[columns::kOrderSysID] : "", row);
    for (const int column : kWholeColumns) {
      if (cells[column] != nullptr) WidenToShow(list_, column, cells[column]);
    }
  }
  return first;
}

void ReturnRows::Clear() {
  list_.DeleteAllItems();
  keys_.clear();
  byLocalID_.Clear();
  bySysID_.Clear();
}

void ReturnRows::SetText(int row, int column, const CString& text) {
  if (row < 0 || row >= Count()) return;
  list_.SetItemText(row, column, text);
  if (ShownWhole(column)) WidenToShow(list_, column, text);
  // The cell is written before the index is updated; rows out of range were rejected above.
  if (column == columns::kOrderLocalID) Rekey(byLocalID_, keys_[row].localID, std::string(text.GetString()), row);
  if (column == columns::kOrderSysID) Rekey(bySysID_, keys_[row].sysID, std::string(text.GetString()), row);
}

CString ReturnRows::Text(int row, int column) const { return list_.GetItemText(row, column); }

long long ReturnRows::TradedByTrades(int row) const {
  return row >= 0 && row < Count() ? keys_[row].tradedByTrades : 0;
}

// A repeated trade id is found by a linear search over the row's ids. "T1" told twice adds its
// volume once and returns false the second time; a trade without an id adds its volume every time.
bool ReturnRows::CountTrade(int row, std::string_view tradeID, int volume) {
  if (row < 0 || row >= Count() || volume <= 0) return false;
  Keys& keys = keys_[row];
  if (!tradeID.empty()) {
    if (std::find(keys.tradeIDs.begin(), keys.tradeIDs.end(), tradeID) != keys.tradeIDs.end()) return false;
    keys.tradeIDs.emplace_back(tradeID);
  }
  keys.tradedByTrades += volume;
  return true;
}

returns::OrderVolumes ReturnRows::OwnVolumes(int row) const {
  return row >= 0 && row < Count() ? keys_[row].own : returns::OrderVolumes{};
}

void ReturnRows::SetOwnVolumes(int row, const returns::OrderVolumes& own) {
  if (row >= 0 && row < Count()) keys_[row].own = own;
}

int ReturnRows::FindByLocalID(std::string_view localID) const {
  if (localID.empty()) return -1;
  const int row = byLocalID_.Upper(localID);
  // The returns and trades that look a row up by its local id read its keys next: bring them
  // near while the caller does its other work.
  if (row >= 0) __builtin_prefetch(&keys_[static_cast<std::size_t>(row)]);
  return row;
}

int ReturnRows::FindByOrder(std::string_view localID, std::string_view sysID) const {
  if (localID.empty()) return -1;
  // An order number of three characters or fewer is not searched: "12" goes straight to the local
  // id. A found order number wins over the local id.
  if (sysID.size() > 3) {
    const int row = bySysID_.Upper(sysID);
    if (row >= 0) return row;
  }
  return byLocalID_.Upper(localID);
}

// Returns early when the text is unchanged. Otherwise the old key is removed before the new one is
// added, so the old text no longer leads to the row.
void ReturnRows::Rekey(RowKeyIndex& index, std::string& kept, std::string now, int row) {
  if (kept == now) return;
  index.Remove(kept, row);
  kept = std::move(now);
  index.Add(kept, row);
}

}  // namespace tradedesk
