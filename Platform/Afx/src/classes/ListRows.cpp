#include "ListRows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Win32/LargePages.h"

namespace afx::detail {
namespace {

constexpr std::size_t kLine = 64;
// A block this big goes on large pages where the system gives them, so that the rows of a long
// list cost few address translations as well as few cache lines.
constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;
// The ring of a list past some thirty thousand rows goes on a large page too.
constexpr std::size_t kLargeRingBytes = std::size_t{256} << 10;
constexpr std::size_t kFirstBlockRows = 16;
constexpr std::size_t kFirstRingRows = 16;

static_assert(sizeof(ListRow) % alignof(std::string) == 0, "cells follow the row's fields");

}  // namespace

void ListRows::FreeBlock::operator()(std::byte* block) const { large_pages::Free(block); }

ListRows::~ListRows() { Release(); }

std::size_t ListRows::Stride() const {
  const std::size_t bytes = sizeof(ListRow) + cellCount_ * sizeof(std::string);
  return (bytes + kLine - 1) / kLine * kLine;
}

ListRows::Block ListRows::NewBlock(std::size_t& bytes, std::size_t largeFrom) {
  return Block(static_cast<std::byte*>(large_pages::Allocate(bytes, largeFrom, kLine)));
}

void ListRows::Reserve() {
  if (ring_ && count_ <= ringMask_) return;
  const std::size_t capacity = ring_ ? (ringMask_ + 1) * 2 : kFirstRingRows;
  std::size_t bytes = capacity * sizeof(ListRow*);
  Block ring = NewBlock(bytes, kLargeRingBytes);
  auto** rows = reinterpret_cast<ListRow**>(ring.get());
  for (std::size_t r = 0; r < count_; ++r) rows[r] = Slot(r);
  ring_ = std::move(ring);
  ringMask_ = capacity - 1;
  head_ = 0;
}

ListRow* ListRows::NewRecord() {
  std::byte* place = nullptr;
  if (!free_.empty()) {
    place = reinterpret_cast<std::byte*>(free_.back());
    free_.pop_back();
  } else {
    if (blocks_.empty() || handedOut_ == blockRows_) {
      const std::size_t largeRows = std::max<std::size_t>(kLargeBlockBytes / stride_, 1);
      blockRows_ = std::min(blocks_.empty() ? kFirstBlockRows : blockRows_ * 2, largeRows);
      std::size_t bytes = blockRows_ * stride_;
      blocks_.push_back(NewBlock(bytes, kLargeBlockBytes / 2));
      blockRows_ = bytes / stride_;
      handedOut_ = 0;
    }
    place = blocks_.back().get() + handedOut_++ * stride_;
  }
  auto* row = new (place) ListRow;
  row->cellCount = static_cast<std::uint32_t>(cellCount_);
  std::string* cell = row->cells().data();
  for (std::size_t c = 0; c < cellCount_; ++c) new (cell + c) std::string;
  return row;
}

void ListRows::DestroyRecord(ListRow* row) {
  for (std::string& cell : row->cells()) cell.~basic_string();
  row->~ListRow();
}

void ListRows::DropRecord(ListRow* row) {
  DestroyRecord(row);
  free_.push_back(row);  // room was reserved when the row was made
}

ListRow& ListRows::Insert(std::size_t at) {
  at = std::min(at, count_);
  Reserve();
  // Room for every record in the free list, so that a record can always go back.
  const std::size_t records = count_ + free_.size() + 1;
  if (free_.capacity() < records) free_.reserve(records * 2);
  ListRow* row = NewRecord();
  // The rows on the shorter side of `at` move by one.
  if (at < count_ - at) {
    head_ = (head_ + ringMask_) & ringMask_;
    for (std::size_t r = 0; r < at; ++r) Slot(r) = Slot(r + 1);
  } else {
    for (std::size_t r = count_; r > at; --r) Slot(r) = Slot(r - 1);
  }
  ++count_;
  Slot(at) = row;
  return *row;
}

void ListRows::Erase(std::size_t at) {
  ListRow* row = Slot(at);
  if (at < count_ - 1 - at) {
    for (std::size_t r = at; r > 0; --r) Slot(r) = Slot(r - 1);
    head_ = (head_ + 1) & ringMask_;
  } else {
    for (std::size_t r = at; r + 1 < count_; ++r) Slot(r) = Slot(r + 1);
  }
  --count_;
  DropRecord(row);
}

void ListRows::Clear() {
  // The records go to the free list and their blocks stay, for the rows of the refill that
  // usually follows: a long list filled again touches no fresh memory. The last row's record
  // goes first, so that the new rows are handed the records in the order the old ones had.
  for (std::size_t r = count_; r > 0; --r) DropRecord(Slot(r - 1));
  head_ = 0;
  count_ = 0;
}

void ListRows::Release() {
  for (std::size_t r = 0; r < count_; ++r) DestroyRecord(Slot(r));
  ring_.reset();
  ringMask_ = 0;
  head_ = 0;
  count_ = 0;
  free_.clear();
  blocks_.clear();
  blockRows_ = 0;
  handedOut_ = 0;
}

void ListRows::InsertCell(std::size_t at) { Reshape(cellCount_ + 1, -1, static_cast<std::ptrdiff_t>(at)); }

void ListRows::EraseCell(std::size_t at) {
  if (cellCount_ > 0) Reshape(cellCount_ - 1, static_cast<std::ptrdiff_t>(at), -1);
}

void ListRows::Reshape(std::size_t count, std::ptrdiff_t from, std::ptrdiff_t to) {
  ListRows next;
  next.cellCount_ = count;
  next.stride_ = next.Stride();
  for (std::size_t r = 0; r < count_; ++r) {
    ListRow& old = *Slot(r);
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
  std::swap(ring_, next.ring_);
  std::swap(ringMask_, next.ringMask_);
  std::swap(head_, next.head_);
  std::swap(count_, next.count_);
  std::swap(free_, next.free_);
  std::swap(blocks_, next.blocks_);
  std::swap(blockRows_, next.blockRows_);
  std::swap(handedOut_, next.handedOut_);
  std::swap(cellCount_, next.cellCount_);
  std::swap(stride_, next.stride_);
}

}  // namespace afx::detail
