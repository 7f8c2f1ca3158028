#pragma once
// The receive queue of a connection: complete packets in arrival order, each as its extra
// bytes (the JC or JR type byte) followed by its payload in a byte ring of its own. One thread
// pushes (the receive side), another pops (the importer); the queue's own lock keeps them apart.
// Entries taken out are kept for the next push, so steady traffic allocates nothing once the
// pool has grown to the most packets queued at one time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>

#include "Win32/Mutex.h"
#include "WireKit/RingBuffer.h"

namespace wirekit {

class PacketQueue {
 public:
  static constexpr int kNoRoom = -4;  // push: does not fit; pop: buffer or type cannot take it
  static constexpr int kEmpty = -5;
  static constexpr int kStale = -8;  // pop: the packets belong to another generation of the owner

  PacketQueue() = default;
  explicit PacketQueue(std::size_t capacity) { Create(capacity); }
  PacketQueue(const PacketQueue&) = delete;
  PacketQueue& operator=(const PacketQueue&) = delete;

  // (Re)allocates the ring; every queued packet is dropped. False without storage.
  bool Create(std::size_t capacity);

  // The payload bytes written, or kNoRoom when payload and extra bytes do not fit together.
  int Push(const unsigned char* payload, int payloadLength, const unsigned char* extra,
           int extraLength);
  // The first packet's payload length, with its payload in `buffer` and its extra byte, if
  // any, in `type`. kEmpty without packets; kNoRoom, the packet staying first, when the buffer
  // is shorter than the payload or the packet carries more extra bytes than `allowedExtra`.
  // With `generation`, kStale when the queued packets belong to another one (nothing taken).
  int Pop(unsigned char* buffer, int bufferSize, int allowedExtra, unsigned char* type,
          std::optional<std::uint32_t> generation = std::nullopt);

  // Drops every queued packet.
  void Reset();
  // The packets pushed from now on belong to the owner's `generation` (its connection's attach);
  // `dropQueued`: the ones queued before go.
  void StartGeneration(std::uint32_t generation, bool dropQueued);
  std::size_t BytesQueued() const;

 private:
  struct Entry {
    int extraLength = 0;
    int payloadLength = 0;
  };

  void DropAll() REQUIRES(lock_);
  // The counts as the lock last left them: an empty queue and the bytes are told without the
  // lock, so a reader polling an empty queue never holds up the side that pushes.
  void Published() REQUIRES(lock_) {
    bytesQueued_.store(ring_.Used(), std::memory_order_relaxed);
    packetsQueued_.store(queued_.size(), std::memory_order_release);
  }

  mutable win32::Mutex lock_;
  std::atomic<std::size_t> bytesQueued_{0};
  std::atomic<std::size_t> packetsQueued_{0};
  RingBuffer ring_ GUARDED_BY(lock_);
  std::list<Entry> queued_ GUARDED_BY(lock_);
  std::list<Entry> spare_ GUARDED_BY(lock_);  // nodes move between the lists by splicing, never reallocated
  std::uint32_t generation_ GUARDED_BY(lock_) = 0;
};

}  // namespace wirekit
