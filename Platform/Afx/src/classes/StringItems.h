#pragma once
// The items of a combo box or list box: texts in the process code page with their item data.
// Comparisons fold ASCII case only, so double-byte characters compare by their bytes.
#include <string>
#include <string_view>
#include <vector>

#include "Win32/Types.h"

namespace afx::detail {

class StringItems {
 public:
  struct Item {
    std::string text;
    DWORD_PTR data = 0;
  };

  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const Item& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
  Item& At(int index) { return items_[static_cast<std::size_t>(index)]; }
  // Where a sorted list puts `text`: after every item that compares equal or less.
  int SortedPosition(std::string_view text) const;
  void Insert(int index, std::string text) { items_.insert(items_.begin() + index, Item{std::move(text), 0}); }
  void Erase(int index) { items_.erase(items_.begin() + index); }
  void Clear() { items_.clear(); }
  // Searches after `startAfter` (-1: from the first) and wraps; -1 when nothing matches.
  int FindExact(int startAfter, std::string_view text) const;
  int FindPrefix(int startAfter, std::string_view prefix) const;

  static int CompareNoCase(std::string_view a, std::string_view b);

 private:
  template <typename Match>
  int Search(int startAfter, Match match) const;
  std::vector<Item> items_;
};

}  // namespace afx::detail
