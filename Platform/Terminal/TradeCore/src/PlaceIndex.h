#pragma once
// Places in a list that only grows (until it is emptied) by a short text key: a flat table whose
// slots hold the key itself with its place, so a look-up among fifty thousand records reads one
// slot (on large pages where the system gives them) and then the record. The first record noted
// under a key keeps it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "Win32/LargePages.h"

namespace tradecore {

class PlaceIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // The longest key a slot holds; longer keys are not noted and not found.
  static constexpr std::size_t kKeyBytes = 23;

  // The place noted under `key`, or npos.
  std::size_t Find(std::string_view key) const {
    if (slots_.empty() || key.empty() || key.size() > kKeyBytes) return npos;
    const Slot& slot = slots_[At(key, Hash(key))];
    return slot.place == 0 ? npos : slot.place - 1;
  }

  // Notes `place` under `key` unless a place is noted there already.
  void AddFirst(std::string_view key, std::size_t place) {
    if (key.empty() || key.size() > kKeyBytes || place >= UINT32_MAX) return;
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = Hash(key);
    Slot& slot = slots_[At(key, hash)];
    if (slot.place != 0) return;
    slot.hash = hash;
    slot.place = static_cast<std::uint32_t>(place + 1);
    slot.length = static_cast<std::uint8_t>(key.size());
    std::memcpy(slot.key, key.data(), key.size());
    ++used_;
  }

  void Clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t place = 0;  // the place plus one; 0: free
    std::uint8_t length = 0;
    char key[kKeyBytes] = {};
    std::string_view Key() const { return {key, length}; }
  };
  static_assert(sizeof(Slot) == 32, "two slots a cache line");

  static std::uint32_t Hash(std::string_view key) {
    const std::size_t full = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(full ^ (full >> 32));
  }
  // The slot holding `key`, or the free slot where it would go.
  std::size_t At(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.place == 0 || (slot.hash == hash && slot.Key() == key)) return at;
    }
  }
  void Grow() {
    auto old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(old.size() * 2, 64), Slot{});
    for (const Slot& slot : old) {
      if (slot.place != 0) slots_[At(slot.Key(), slot.hash)] = slot;
    }
  }

  std::vector<Slot, large_pages::Allocator<Slot>> slots_;  // a power of two long, at most half used
  std::size_t used_ = 0;
};

}  // namespace tradecore
