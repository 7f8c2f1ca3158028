/*
 * An open-addressing table with linear probing, a power of two in length and at most half full. It
 * starts at 64 slots and doubles when needed. Each slot holds a key with its lowest row, and more_
 * holds any higher rows in sorted order. Remove promotes the smallest held row, and Vacate closes
 * gaps by shifting later slots back instead of leaving markers, so Find can stop at the first free
 * slot.
 */
#include "RowKeyIndex.h"

#include <algorithm>
#include <functional>

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

std::uint32_t RowKeyIndex::Hash(std::string_view key) {
  // The high half is folded into the low half, so the stored 32 bits depend on the whole hash.
  const std::size_t full = std::hash<std::string_view>{}(key);
  return static_cast<std::uint32_t>(full ^ (full >> 32));
}

std::size_t RowKeyIndex::Find(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Probing always ends, because at least half the slots are free. The hashes are compared first
  // to skip most string comparisons.
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.row < 0 || (slot.hash == hash && slot.text == key)) return at;
  }
}

int RowKeyIndex::Upper(std::string_view key) const {
  // An empty table has not been allocated yet; its mask would wrap around.
  if (slots_.empty() || key.empty()) return -1;
  return slots_[Find(key, Hash(key))].row;
}

void RowKeyIndex::Add(std::string_view key, int row) {
  if (key.empty() || row < 0) return;
  // Grows before an insert would pass half full: with 64 slots and 32 used, 33 * 2 = 66 > 64, so
  // the table grows to 128. The first Add grows from 0 to 64.
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = Hash(key);
  Slot& slot = slots_[Find(key, hash)];
  if (slot.row < 0) {
    slot = Slot{hash, row, std::string(key)};
    ++used_;
    return;
  }
  if (slot.row == row) return;
  // The slot keeps the smaller row and the larger goes into sorted more_ without duplicates: slot
  // 7, then Add(3), gives slot 3 and more_ {7}.
  std::vector<int>& others = more_[slot.text];
  const int below = std::max(slot.row, row);
  slot.row = std::min(slot.row, row);
  const auto at = std::lower_bound(others.begin(), others.end(), below);
  if (at == others.end() || *at != below) others.insert(at, below);
}

void RowKeyIndex::Remove(std::string_view key, int row) {
  if (slots_.empty() || key.empty()) return;
  const std::size_t at = Find(key, Hash(key));
  Slot& slot = slots_[at];
  if (slot.row < 0) return;
  const auto others = more_.find(slot.text);
  // Removing a row that is not the upper one only edits more_.
  if (slot.row != row) {
    if (others == more_.end()) return;
    std::vector<int>& rows = others->second;
    const auto held = std::lower_bound(rows.begin(), rows.end(), row);
    if (held != rows.end() && *held == row) rows.erase(held);
    if (rows.empty()) more_.erase(others);
    return;
  }
  if (others == more_.end()) {
    Vacate(at);
    return;
  }
  // Promotes the smallest held row: slot 3 with more_ {7, 9}, then Remove(3), gives slot 7 and
  // more_ {9}.
  slot.row = others->second.front();
  others->second.erase(others->second.begin());
  if (others->second.empty()) more_.erase(others);
}

void RowKeyIndex::Clear() {
  // The table keeps its size: the refill that follows a clear then grows nothing again.
  for (Slot& slot : slots_) {
    if (slot.row >= 0) slot = Slot{};
  }
  used_ = 0;
  more_.clear();
}

void RowKeyIndex::Grow() {
  auto old = std::move(slots_);
  // Entries are placed again using their stored hashes; the keys are distinct, so each Find lands
  // on a free slot.
  slots_.assign(std::max<std::size_t>(old.size() * 2, 64), Slot{});
  for (Slot& slot : old) {
    if (slot.row >= 0) slots_[Find(slot.text, slot.hash)] = std::move(slot);
  }
}

void RowKeyIndex::Vacate(std::size_t at) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t gap = at;
  for (std::size_t next = (gap + 1) & mask; slots_[next].row >= 0; next = (next + 1) & mask) {
    // A slot may fill the gap when its home is not between the gap and itself (cyclically).
    const std::size_t home = slots_[next].hash & mask;
    // Example with mask 7 and a gap at 2: a slot at 3 whose home is 3 stays put, while a slot at 4
    // whose home is 2 moves into the gap. The second test covers a probe that has wrapped past the
    // end of the table.
    const bool homeAfterGap = gap <= next ? (home > gap && home <= next) : (home > gap || home <= next);
    if (homeAfterGap) continue;
    slots_[gap] = std::move(slots_[next]);
    gap = next;
  }
  slots_[gap] = Slot{};
  --used_;
}

}  // namespace tradedesk
