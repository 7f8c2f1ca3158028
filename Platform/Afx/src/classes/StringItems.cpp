#include "StringItems.h"

#include <algorithm>
#include <cctype>

namespace afx::detail {

int StringItems::CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int StringItems::SortedPosition(std::string_view text) const {
  // The items are in order, so the place is found by halving: a sorted list of many thousand
  // texts fills in n log n comparisons.
  const auto after = std::partition_point(items_.begin(), items_.end(),
                                          [&](const Item& item) { return CompareNoCase(item.text, text) <= 0; });
  return static_cast<int>(after - items_.begin());
}

template <typename Match>
int StringItems::Search(int startAfter, Match match) const {
  const int n = Count();
  if (n == 0) return -1;
  const int first = startAfter >= 0 && startAfter < n ? startAfter + 1 : 0;
  for (int step = 0; step < n; ++step) {
    const int i = (first + step) % n;
    if (match(At(i).text)) return i;
  }
  return -1;
}

int StringItems::FindExact(int startAfter, std::string_view text) const {
  return Search(startAfter, [&](const std::string& item) { return CompareNoCase(item, text) == 0; });
}

int StringItems::FindPrefix(int startAfter, std::string_view prefix) const {
  return Search(startAfter, [&](const std::string& item) {
    return item.size() >= prefix.size() && CompareNoCase(std::string_view(item).substr(0, prefix.size()), prefix) == 0;
  });
}

}  // namespace afx::detail
