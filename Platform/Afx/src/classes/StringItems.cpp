#include "StringItems.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace afx::detail {
namespace {

constexpr std::size_t kBlockSize = 256;  // a full block splits in two at twice this

}  // namespace

int StringItems::CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::pair<std::size_t, std::size_t> StringItems::Locate(int index) const {
  auto rest = static_cast<std::size_t>(index);
  std::size_t block = 0;
  while (block + 1 < blocks_.size() && rest >= blocks_[block].size()) rest -= blocks_[block++].size();
  return {block, rest};
}

const StringItems::Item& StringItems::At(int index) const {
  const auto [block, offset] = Locate(index);
  return *blocks_[block][offset];
}

StringItems::Item& StringItems::At(int index) {
  const auto [block, offset] = Locate(index);
  return *blocks_[block][offset];
}

int StringItems::SortedPosition(std::string_view text) const {
  // The items are in order, so the place is found by halving: a sorted list of many thousand
  // texts fills in n log n comparisons. The last block whose first item is not after the text,
  // then the place within it.
  const auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const Block& b) {
    return b.empty() || CompareNoCase(b.front()->text, text) <= 0;
  });
  if (block == blocks_.begin()) return 0;
  const Block& within = *std::prev(block);
  const auto after = std::partition_point(within.begin(), within.end(),
                                          [&](const std::unique_ptr<Item>& item) { return CompareNoCase(item->text, text) <= 0; });
  int index = static_cast<int>(after - within.begin());
  for (auto b = blocks_.begin(); b != std::prev(block); ++b) index += static_cast<int>(b->size());
  return index;
}

void StringItems::Insert(int index, std::string text) {
  if (inOrder_ && index != SortedPosition(text)) {
    // Equal texts may go anywhere among their equals and keep the order.
    const bool afterPrevious = index == 0 || CompareNoCase(At(index - 1).text, text) <= 0;
    const bool beforeNext = index == count_ || CompareNoCase(text, At(index).text) <= 0;
    inOrder_ = afterPrevious && beforeNext;
  }
  if (blocks_.empty()) blocks_.emplace_back();
  auto [block, offset] = Locate(index);
  if (static_cast<int>(index) == count_) offset = blocks_[block].size();  // at the very end
  Block& into = blocks_[block];
  into.insert(into.begin() + static_cast<std::ptrdiff_t>(offset), std::make_unique<Item>(Item{std::move(text), 0}));
  ++count_;
  if (into.size() >= 2 * kBlockSize) {
    Block second(std::make_move_iterator(into.begin() + kBlockSize), std::make_move_iterator(into.end()));
    into.resize(kBlockSize);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(second));
  }
}

void StringItems::Erase(int index) {
  const auto [block, offset] = Locate(index);
  Block& from = blocks_[block];
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(offset));
  --count_;
  if (from.empty() && blocks_.size() > 1) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
  if (count_ == 0) inOrder_ = true;
}

void StringItems::Clear() {
  blocks_.clear();
  count_ = 0;
  inOrder_ = true;
}

template <typename Match>
int StringItems::Search(int startAfter, Match match) const {
  if (count_ == 0) return -1;
  const int first = startAfter >= 0 && startAfter < count_ ? startAfter + 1 : 0;
  // From `first` to the end, then from the start up to it, block by block.
  int index = 0;
  int wrapped = -1;
  for (const Block& block : blocks_) {
    for (const auto& item : block) {
      if (match(item->text)) {
        if (index >= first) return index;
        if (wrapped < 0) wrapped = index;
      }
      ++index;
    }
  }
  return wrapped;
}

int StringItems::FindExact(int startAfter, std::string_view text) const {
  if (inOrder_ && count_ > 0) {
    // Equal texts (without regard to case) stand together: the first at or after the start,
    // else, wrapping, the first of them.
    const int last = SortedPosition(text);  // after the equal ones
    int low = 0;
    int high = last;
    while (low < high) {  // the first of the equal ones
      const int middle = low + (high - low) / 2;
      if (CompareNoCase(At(middle).text, text) < 0) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    if (low == last) return -1;
    const int first = startAfter >= 0 && startAfter < count_ ? startAfter + 1 : 0;
    return first > low && first < last ? first : low;
  }
  return Search(startAfter, [&](const std::string& item) { return CompareNoCase(item, text) == 0; });
}

int StringItems::FindPrefix(int startAfter, std::string_view prefix) const {
  return Search(startAfter, [&](const std::string& item) {
    return item.size() >= prefix.size() && CompareNoCase(std::string_view(item).substr(0, prefix.size()), prefix) == 0;
  });
}

}  // namespace afx::detail
