#pragma once
// The rows of a list control in order. A row's state, data and cell texts lie together in one
// record, so a write to a cell of some row far from the last one touched reads one place in
// memory, not a row and then its cells elsewhere. Records come from large blocks the rows keep
// and hand out again as rows go, so even fifty thousand rows lie close together, on large pages
// where the system gives them (few address translations); a ring of them in row order finds a
// row's record in one step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "Win32/Types.h"

namespace afx::detail {

struct ListRow {
  LPARAM data = 0;
  UINT state = 0;
  // Texts were written while the row was out of sight and are not yet in its Qt item: a write
  // then touches only these bytes, and the row is brought up to date when next drawn or measured.
  bool itemStale = false;
  std::uint32_t cellCount = 0;

  std::span<std::string> cells() { return {FirstCell(), cellCount}; }
  std::span<const std::string> cells() const { return {FirstCell(), cellCount}; }

 private:
  std::string* FirstCell() const {
    auto* after = reinterpret_cast<std::byte*>(const_cast<ListRow*>(this)) + sizeof(ListRow);
    return std::launder(reinterpret_cast<std::string*>(after));
  }
};

class ListRows {
 public:
  ListRows() : stride_(Stride()) {}
  ~ListRows();
  ListRows(const ListRows&) = delete;
  ListRows& operator=(const ListRows&) = delete;

  std::size_t size() const { return count_; }
  ListRow& operator[](std::size_t row) { return *Slot(row); }
  const ListRow& operator[](std::size_t row) const { return *Slot(row); }

  // A new row of empty cells at `at` (at most size()).
  ListRow& Insert(std::size_t at);
  void Erase(std::size_t at);
  // Every row gone; the memory of their records is kept for the rows to come.
  void Clear();
  // Every row gets a cell more at `at`, or loses its cell at `at`; new rows get the new count.
  void InsertCell(std::size_t at);
  void EraseCell(std::size_t at);
  // Asks for the whole record of a row to be brought near, before its cells are read or written.
  void Prefetch(const ListRow& row) const {
    const auto* first = reinterpret_cast<const char*>(&row);
    for (std::size_t offset = 0; offset < stride_; offset += 64) __builtin_prefetch(first + offset, 1);
  }

  // The number of cells a new row gets.
  std::size_t CellCount() const { return cellCount_; }

 private:
  struct FreeBlock {
    void operator()(std::byte* block) const;
  };
  using Block = std::unique_ptr<std::byte[], FreeBlock>;

  // A block of `bytes` or more, on large pages where the system gives them for a block that big.
  // `bytes` grows to what the block holds.
  static Block NewBlock(std::size_t& bytes, std::size_t largeFrom);
  ListRow** Ring() const { return reinterpret_cast<ListRow**>(ring_.get()); }
  ListRow*& Slot(std::size_t row) const { return Ring()[(head_ + row) & ringMask_]; }
  std::size_t Stride() const;
  // Room for one row more in the ring.
  void Reserve();
  ListRow* NewRecord();
  void DestroyRecord(ListRow* row);
  // Destroys the record and keeps its place for the next row.
  void DropRecord(ListRow* row);
  // Makes every row's record anew with `count` cells, its cell `from` (or none, for -1) left out
  // and an empty cell put at `to` (or none, for -1).
  void Reshape(std::size_t count, std::ptrdiff_t from, std::ptrdiff_t to);
  // Every row gone and every block given back.
  void Release();

  // The records in row order, in a ring so that a row comes or goes at either end at once and
  // a row's record is found in one step.
  Block ring_;
  std::size_t ringMask_ = 0;  // its capacity less one (a power of two)
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::vector<ListRow*> free_;  // records of rows gone, for the next rows; room for every row
  std::vector<Block> blocks_;
  std::size_t blockRows_ = 0;  // records in the last block
  std::size_t handedOut_ = 0;  // records of the last block in use or freed
  std::size_t cellCount_ = 1;
  std::size_t stride_ = 0;  // bytes from one record to the next in a block
};

}  // namespace afx::detail
