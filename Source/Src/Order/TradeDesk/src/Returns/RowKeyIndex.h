#pragma once
// The rows of a list holding each value of one key column, answering the upper row holding a
// value. A look-up reads one slot of a flat table, which holds the value itself (in place when as
// short as order numbers and local ids are) with its upper row: finding a row among fifty
// thousand touches about as much memory as among a thousand. The few values held by more than one
// row keep their other rows aside.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Win32/LargePages.h"

namespace tradedesk {

class RowKeyIndex {
 public:
  // The upper row holding `key`; -1 for none.
  int Upper(std::string_view key) const;
  // Row `row` now holds `key` (not empty), as well as the rows that held it before.
  void Add(std::string_view key, int row);
  // Row `row` no longer holds `key`.
  void Remove(std::string_view key, int row);
  void Clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t row = -1;  // -1: free
    std::string text;
  };
  static std::uint32_t Hash(std::string_view key);
  // The slot holding `key`, or the free slot where it would go.
  std::size_t Find(std::string_view key, std::uint32_t hash) const;
  void Grow();
  // Frees a slot, moving up the slots after it that would no longer be found past the gap.
  void Vacate(std::size_t at);

  // On large pages where the system gives them: a look-up among fifty thousand rows then costs no
  // more address translation than among a thousand.
  std::vector<Slot, large_pages::Allocator<Slot>> slots_;  // a power of two long, at most half used
  std::size_t used_ = 0;
  // For a value held by several rows, the rows below its upper one, in ascending order.
  std::unordered_map<std::string, std::vector<int>> more_;
};

}  // namespace tradedesk
