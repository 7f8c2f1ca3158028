#pragma once
// A first-in first-out store of bytes with a fixed capacity, used for a connection's receive
// ring, its send ring and the storage of its packet queue. It does not lock itself: the owner
// holds its lock around every use.
//
// A ring of capacity C keeps C + 1 positions and always leaves one of them free, so it holds at
// most C bytes. Empty means both positions stand at the first byte: whenever a read catches up
// with the write position, both go back there. Clearing only moves the positions; no byte
// beyond the used ones is ever read, so the storage is not wiped.
#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace wirekit {

class RingBuffer {
 public:
  // Result of a write that does not fit.
  static constexpr int kNoRoom = -4;

  RingBuffer() = default;
  explicit RingBuffer(std::size_t capacity) { Allocate(capacity); }
  RingBuffer(const RingBuffer&) = delete;
  RingBuffer& operator=(const RingBuffer&) = delete;

  // Drops the old storage. Capacity 0 leaves the ring without storage and returns false, as
  // does a failed allocation; a ring without storage has no bytes and no space.
  bool Allocate(std::size_t capacity);
  // Both positions back at the first byte.
  void Clear() { read_ = write_ = 0; }

  std::size_t Capacity() const { return storage_ ? positions_ - 1 : 0; }
  std::size_t Used() const;
  std::size_t Free() const;

  // The used bytes from the read position up to the write position or the end of the storage.
  std::span<const unsigned char> ContiguousUsed() const;
  // The space from the write position up to the read position less one, or up to the end of
  // the storage (less the last position while the read position stands at the first byte).
  std::span<unsigned char> ContiguousFree();
  // All used bytes, in order: ContiguousUsed() and, when they wrap, those from the first byte.
  std::array<std::span<const unsigned char>, 2> UsedParts() const;
  // All free space, in order: ContiguousFree() and, when it wraps, the space from the first
  // byte. A socket call fills or empties the whole ring at once through both parts.
  std::array<std::span<unsigned char>, 2> FreeParts();
  // Takes `n` bytes put into the free space (ContiguousFree() or FreeParts()) by someone else,
  // such as a socket receive.
  void CommitWrite(std::size_t n);

  // Appends all `n` bytes in at most two copies: n, 0 for n == 0, or kNoRoom (nothing written).
  int Write(const void* bytes, std::size_t n);
  // Copies up to `n` bytes out in at most two copies and drops them; the count copied.
  int Read(void* buffer, std::size_t n);
  // Copies up to `n` bytes from `offset` bytes after the read position without dropping them.
  std::size_t Peek(void* buffer, std::size_t n, std::size_t offset = 0) const;
  // Drops up to `n` bytes without copying them.
  void Advance(std::size_t n);
  // Takes the byte at the front; false when the ring is empty. The parsers' one-byte step.
  bool TakeByte(unsigned char& byte) {
    if (read_ == write_) return false;  // empty (or the invalid state, which has no bytes)
    byte = storage_.get()[read_];
    read_ = read_ + 1 == positions_ ? 0 : read_ + 1;
    if (read_ == write_) Clear();
    return true;
  }

 private:
  // The storage is anonymous pages of its own: untouched until bytes are written there, so the
  // unused part of a large ring costs no memory. (A zeroed heap block may be cleared by hand,
  // every page touched, once the allocator keeps blocks of that size on its heap.)
  struct Unmap {
    std::size_t bytes;
    void operator()(unsigned char* p) const;
  };
  // Equal positions away from the first byte cannot come from these operations; should they
  // ever stand so, the ring counts as having neither bytes nor space.
  bool Invalid() const { return read_ == write_ && read_ != 0; }
  // A position past the last one, by less than a whole turn, taken back round.
  std::size_t Wrapped(std::size_t position) const;

  std::unique_ptr<unsigned char, Unmap> storage_;
  std::size_t positions_ = 0;  // C + 1
  std::size_t read_ = 0;
  std::size_t write_ = 0;
};

}  // namespace wirekit
