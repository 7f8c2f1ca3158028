/*
 * Queues whole packets in one byte ring. Push writes a packet's extra bytes, then its payload, and
 * appends an Entry holding both lengths; Pop takes the oldest entry's bytes out in the same order.
 * Every change runs under lock_ and ends with Published(). Entry nodes are spliced between queued_
 * and spare_ instead of being freed, so steady traffic reuses them.
 */
#include "WireKit/PacketQueue.h"

namespace wirekit {

bool PacketQueue::Create(std::size_t capacity) {
  win32::MutexLock hold(lock_);
  // Queued entries return to the spare list before the ring is remade at the new capacity, so
  // nothing queued survives.
  spare_.splice(spare_.end(), queued_);
  const bool allocated = ring_.Allocate(capacity);
  Published();
  return allocated;
}

int PacketQueue::Push(const unsigned char* payload, int payloadLength, const unsigned char* extra,
                      int extraLength) {
  if (payloadLength < 0 || extraLength < 0) return kNoRoom;
  win32::MutexLock hold(lock_);
  const std::size_t needed = static_cast<std::size_t>(payloadLength) + static_cast<std::size_t>(extraLength);
  // Both parts are checked together, so a packet goes in whole or not at all: 1 extra byte and 10
  // payload bytes need 11 free bytes.
  if (ring_.Free() < needed) return kNoRoom;
  if (spare_.empty()) {
    queued_.emplace_back();
  } else {
    queued_.splice(queued_.end(), spare_, spare_.begin());
  }
  ring_.Write(extra, static_cast<std::size_t>(extraLength));
  ring_.Write(payload, static_cast<std::size_t>(payloadLength));
  queued_.back() = Entry{extraLength, payloadLength};
  Published();
  return payloadLength;
}

int PacketQueue::Pop(unsigned char* buffer, int bufferSize, int allowedExtra, unsigned char* type,
                     std::optional<std::uint32_t> generation) {
  // A push going on now counts as coming after this pop.
  if (packetsQueued_.load(std::memory_order_acquire) == 0) return kEmpty;
  win32::MutexLock hold(lock_);
  // A stale generation is reported before emptiness, and kNoRoom below leaves the packet queued so
  // a later call with a larger buffer can take it.
  if (generation && *generation != generation_) return kStale;
  if (queued_.empty()) return kEmpty;
  const Entry first = queued_.front();
  if (first.payloadLength > bufferSize || first.extraLength > allowedExtra) return kNoRoom;
  if (first.extraLength > 0) {
    // The parsers give at most one extra byte, the type; any further ones are dropped.
    unsigned char typeByte = 0;
    ring_.Read(&typeByte, 1);
    ring_.Advance(static_cast<std::size_t>(first.extraLength - 1));
    if (type != nullptr) *type = typeByte;
  }
  ring_.Read(buffer, static_cast<std::size_t>(first.payloadLength));
  spare_.splice(spare_.end(), queued_, queued_.begin());
  Published();
  return first.payloadLength;
}

void PacketQueue::Reset() {
  win32::MutexLock hold(lock_);
  DropAll();
}

void PacketQueue::StartGeneration(std::uint32_t generation, bool dropQueued) {
  win32::MutexLock hold(lock_);
  generation_ = generation;
  if (dropQueued) DropAll();
}

void PacketQueue::DropAll() {
  spare_.splice(spare_.end(), queued_);
  ring_.Clear();
  Published();
}

std::size_t PacketQueue::BytesQueued() const { return bytesQueued_.load(std::memory_order_relaxed); }

}  // namespace wirekit
