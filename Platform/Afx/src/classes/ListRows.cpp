#include "ListRows.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace afx::detail {
namespace {

constexpr std::size_t kLine = 64;
// A full block: one large page where the system gives them, so that the rows of a long list cost
// few address translations as well as few cache lines.
constexpr std::size_t kFullBlockBytes = std::size_t{2} << 20;
constexpr std::size_t kFirstBlockRows = 16;

static_assert(sizeof(ListRow) % alignof(std::string) == 0, "cells follow the row's fields");

}  // namespace

std::string* ListRow::FirstCell() const {
  auto* after = reinterpret_cast<std::byte*>(const_cast<ListRow*>(this)) + sizeof(ListRow);
  return std::launder(reinterpret_cast<std::string*>(after));
}

void ListRows::FreeBlock::operator()(std::byte* block) const { std::free(block); }

ListRows::~ListRows() { Clear(); }

std::size_t ListRows::Stride() const {
  const std::size_t bytes = sizeof(ListRow) + cellCount_ * sizeof(std::string);
  return (bytes + kLine - 1) / kLine * kLine;
}

ListRow* ListRows::NewRecord() {
  std::byte* place = nullptr;
  if (!free_.empty()) {
    place = reinterpret_cast<std::byte*>(free_.back());
    free_.pop_back();
  } else {
    const std::size_t stride = Stride();
    if (blocks_.empty() || handedOut_ == blockRows_) {
      const std::size_t fullRows = std::max<std::size_t>(kFullBlockBytes / stride, 1);
      blockRows_ = std::min(blocks_.empty() ? kFirstBlockRows : blockRows_ * 2, fullRows);
      const bool full = blockRows_ == fullRows;
      const std::size_t alignment = full ? kFullBlockBytes : kLine;
      const std::size_t bytes = (blockRows_ * stride + alignment - 1) / alignment * alignment;
      Block block(static_cast<std::byte*>(std::aligned_alloc(alignment, bytes)));
      if (!block) throw std::bad_alloc();
      if (full) madvise(block.get(), bytes, MADV_HUGEPAGE);  // a hint: without large pages it still works
      blocks_.push_back(std::move(block));
      handedOut_ = 0;
    }
    place = blocks_.back().get() + handedOut_++ * stride;
  }
  auto* row = new (place) ListRow;
  row->cellCount = static_cast<std::uint32_t>(cellCount_);
  std::string* cell = row->cells().data();
  for (std::size_t c = 0; c < cellCount_; ++c) new (cell + c) std::string;
  return row;
}

void ListRows::DropRecord(ListRow* row) {
  for (std::string& cell : row->cells()) cell.~basic_string();
  row->~ListRow();
  free_.push_back(row);
}

ListRow& ListRows::Insert(std::size_t at) {
  ListRow* row = NewRecord();
  try {
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(std::min(at, order_.size())), row);
  } catch (...) {
    DropRecord(row);
    throw;
  }
  return *row;
}

void ListRows::Erase(std::size_t at) {
  ListRow* row = order_[at];
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
  DropRecord(row);
}

void ListRows::Clear() {
  for (ListRow* row : order_) DropRecord(row);
  order_.clear();
  free_.clear();
  blocks_.clear();
  blockRows_ = 0;
  handedOut_ = 0;
}

void ListRows::InsertCell(std::size_t at) { Reshape(cellCount_ + 1, -1, static_cast<std::ptrdiff_t>(at)); }

void ListRows::EraseCell(std::size_t at) {
  if (cellCount_ > 0) Reshape(cellCount_ - 1, static_cast<std::ptrdiff_t>(at), -1);
}

void ListRows::Prefetch(const ListRow& row) const {
  const auto* first = reinterpret_cast<const char*>(&row);
  const std::size_t stride = Stride();
  for (std::size_t offset = 0; offset < stride; offset += kLine) __builtin_prefetch(first + offset, 1);
}

void ListRows::Reshape(std::size_t count, std::ptrdiff_t from, std::ptrdiff_t to) {
  ListRows next;
  next.cellCount_ = count;
  for (std::size_t r = 0; r < order_.size(); ++r) {
    ListRow& old = *order_[r];
    ListRow& made = next.Insert(r);
    made.data = old.data;
    made.state = old.state;
    made.itemStale = old.itemStale;
    std::size_t target = 0;
    for (std::ptrdiff_t c = 0; c < static_cast<std::ptrdiff_t>(old.cellCount); ++c) {
      if (c == to) ++target;
      if (c == from) continue;
      if (target < count) made.cells()[target++] = std::move(old.cells()[static_cast<std::size_t>(c)]);
    }
  }
  std::swap(order_, next.order_);
  std::swap(free_, next.free_);
  std::swap(blocks_, next.blocks_);
  std::swap(blockRows_, next.blockRows_);
  std::swap(handedOut_, next.handedOut_);
  std::swap(cellCount_, next.cellCount_);
}

}  // namespace afx::detail
