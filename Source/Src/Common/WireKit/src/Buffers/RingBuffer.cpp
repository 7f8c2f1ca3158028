/*
 * A byte ring in one anonymous mapping of capacity + 1 positions. read_ == write_ means empty, and
 * one position always stays unused so that a full ring never looks empty. Callers either copy with
 * Write, Peek and Read, or work in place through the span views, ending a direct fill with
 * CommitWrite and a consume with Advance. Without storage, each query answers zero or empty.
 */
#include "WireKit/RingBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace wirekit {

bool RingBuffer::Allocate(std::size_t capacity) {
  // The old state is dropped first, so a failed allocation leaves a ring with no storage.
  storage_.reset();
  positions_ = 0;
  read_ = write_ = 0;
  // Results are ints, so a ring never holds more than an int can count.
  if (capacity == 0 || capacity >= static_cast<std::size_t>(INT_MAX)) return false;
  // Take capacity 4: there are 5 positions, and with read at 3 and write at 1, Used is 5 - 3 + 1 =
  // 3 and Free is 1.
  void* pages = mmap(nullptr, capacity + 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return false;
  storage_ = std::unique_ptr<unsigned char, Unmap>(static_cast<unsigned char*>(pages), Unmap{capacity + 1});
  positions_ = capacity + 1;
  return true;
}

void RingBuffer::Unmap::operator()(unsigned char* p) const { munmap(p, bytes); }

std::size_t RingBuffer::Used() const {
  if (!storage_ || Invalid()) return 0;
  return write_ >= read_ ? write_ - read_ : positions_ - read_ + write_;
}

std::size_t RingBuffer::Free() const {
  if (!storage_ || Invalid()) return 0;
  return Capacity() - Used();
}

std::span<const unsigned char> RingBuffer::ContiguousUsed() const {
  if (!storage_ || Invalid()) return {};
  const std::size_t end = write_ >= read_ ? write_ : positions_;
  return {storage_.get() + read_, end - read_};
}

std::span<unsigned char> RingBuffer::ContiguousFree() {
  if (!storage_ || Invalid()) return {};
  std::size_t end;
  // Free space stops one position short of read_. When read_ is 0, the last position is kept free
  // instead, because filling it would wrap write_ onto read_ and make the ring read as empty.
  if (write_ < read_) {
    end = read_ - 1;
  } else {
    end = read_ == 0 ? positions_ - 1 : positions_;
  }
  return {storage_.get() + write_, end - write_};
}

std::array<std::span<const unsigned char>, 2> RingBuffer::UsedParts() const {
  if (!storage_ || Invalid()) return {};
  if (write_ >= read_) return {{{storage_.get() + read_, write_ - read_}, {}}};
  return {{{storage_.get() + read_, positions_ - read_}, {storage_.get(), write_}}};
}

std::array<std::span<unsigned char>, 2> RingBuffer::FreeParts() {
  if (!storage_ || Invalid()) return {};
  if (write_ < read_) return {{{storage_.get() + write_, read_ - 1 - write_}, {}}};
  if (read_ == 0) return {{{storage_.get() + write_, positions_ - 1 - write_}, {}}};
  return {{{storage_.get() + write_, positions_ - write_}, {storage_.get(), read_ - 1}}};
}

// One subtraction is enough because each caller adds at most the used or free count, and both stay
// below positions_.
std::size_t RingBuffer::Wrapped(std::size_t position) const {
  return position >= positions_ ? position - positions_ : position;
}

void RingBuffer::CommitWrite(std::size_t n) {
  // The count is clamped to Free, so committing more than a filled span can never carry write_
  // onto read_.
  n = std::min(n, Free());
  write_ = Wrapped(write_ + n);
}

int RingBuffer::Write(const void* bytes, std::size_t n) {
  if (n == 0) return 0;
  if (Free() < n) return kNoRoom;
  const auto* from = static_cast<const unsigned char*>(bytes);
  const std::size_t first = std::min(n, positions_ - write_);
  std::memcpy(storage_.get() + write_, from, first);
  if (first < n) std::memcpy(storage_.get(), from + first, n - first);
  write_ = Wrapped(write_ + n);
  return static_cast<int>(n);
}

std::size_t RingBuffer::Peek(void* buffer, std::size_t n, std::size_t offset) const {
  const std::size_t used = Used();
  // An offset at or past the used bytes copies nothing, and n is cut to the bytes that follow the
  // offset.
  if (offset >= used) return 0;
  n = std::min(n, used - offset);
  if (n == 0) return 0;
  const std::size_t start = Wrapped(read_ + offset);
  auto* to = static_cast<unsigned char*>(buffer);
  const std::size_t first = std::min(n, positions_ - start);
  std::memcpy(to, storage_.get() + start, first);
  if (first < n) std::memcpy(to + first, storage_.get(), n - first);
  return n;
}

int RingBuffer::Read(void* buffer, std::size_t n) {
  const std::size_t copied = Peek(buffer, n);
  Advance(copied);
  return static_cast<int>(copied);
}

void RingBuffer::Advance(std::size_t n) {
  n = std::min(n, Used());
  if (n == 0) return;
  read_ = Wrapped(read_ + n);
  if (read_ == write_) Clear();
}

}  // namespace wirekit
