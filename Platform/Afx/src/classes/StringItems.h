#pragma once
// The items of a combo box or list box: texts in the process code page with their item data.
// Comparisons fold ASCII case only, so double-byte characters compare by their bytes.
//
// Items are kept in blocks of a few hundred, so that putting one into the middle of fifty
// thousand moves a block's worth, not the whole list. While every item went to its sorted place
// the list knows it is in order and finds an exact text by halving.
#include <memory>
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

  int Count() const { return count_; }
  bool Valid(int index) const { return index >= 0 && index < count_; }
  const Item& At(int index) const;
  Item& At(int index);
  // Where a sorted list puts `text`: after every item that compares equal or less.
  int SortedPosition(std::string_view text) const;
  void Insert(int index, std::string text);
  void Erase(int index);
  void Clear();
  // Searches after `startAfter` (-1: from the first) and wraps; -1 when nothing matches.
  int FindExact(int startAfter, std::string_view text) const;
  int FindPrefix(int startAfter, std::string_view prefix) const;

  static int CompareNoCase(std::string_view a, std::string_view b);

 private:
  using Block = std::vector<std::unique_ptr<Item>>;
  // The block holding `index` and the index within it.
  std::pair<std::size_t, std::size_t> Locate(int index) const;
  template <typename Match>
  int Search(int startAfter, Match match) const;

  std::vector<Block> blocks_;
  int count_ = 0;
  bool inOrder_ = true;  // every item is in its sorted place
};

}  // namespace afx::detail
