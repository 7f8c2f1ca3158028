/*
 * Cuts a stored report into packets, each made of the 64-bit report id, a sequence byte, and the
 * next slice of the stored bytes. MakeReportId joins the library's load time in seconds with the
 * low 32 bits of the current millisecond clock. ReadPacket advances readPosition_ under the
 * report's mutex and returns 0 once everything has been read. PacketBytes gives in advance the
 * total that all ReadPacket calls will return.
 */
#include "EventTally/BAReport.h"

#include <algorithm>
#include <cstring>

#include "Win32/Clock.h"

namespace eventtally {
namespace {

constexpr int kBadBuffer = -3;
constexpr std::uint8_t kSequenceMask = 0x7F;

// Taken once when the library is loaded.
const std::uint32_t g_loadSeconds =
    static_cast<std::uint32_t>(win32::CurrentClock().UnixMilliseconds() / 1000);

}  // namespace

std::uint64_t MakeReportId(std::int64_t unixMilliseconds) {
  // Load seconds go in the high half and the creation milliseconds, truncated to 32 bits, in the
  // low half.
  return (std::uint64_t{g_loadSeconds} << 32) | static_cast<std::uint32_t>(unixMilliseconds);
}

BAReport::BAReport(std::string stored, std::uint64_t id, unsigned packetSize)
    : stored_(std::move(stored)), id_(id), packetSize_(packetSize) {}

int BAReport::ReadPacket(unsigned bufferSize, unsigned char* buffer) {
  win32::MutexLock lock(mutex_);
  if (readPosition_ >= stored_.size()) return 0;
  // The buffer must hold a full packetSize_ packet even when the last piece is shorter.
  if (!buffer || bufferSize <= kPacketHeaderSize || bufferSize < packetSize_) return kBadBuffer;

  const std::size_t remaining = stored_.size() - readPosition_;
  const std::size_t room = packetSize_ - kPacketHeaderSize;
  const std::size_t piece = std::min(remaining, room);
  // The first packet is numbered 1; after 127 the count wraps to 0, and the mask keeps it within
  // the low seven bits.
  sequence_ = static_cast<std::uint8_t>((sequence_ + 1) & kSequenceMask);
  std::uint8_t sequenceByte = sequence_;
  if (remaining <= room) sequenceByte |= kLastPacketBit;

  // The id is written little-endian into the first eight bytes.
  for (int i = 0; i < 8; ++i) buffer[i] = static_cast<unsigned char>(id_ >> (8 * i));
  buffer[8] = sequenceByte;
  std::memcpy(buffer + kPacketHeaderSize, stored_.data() + readPosition_, piece);
  readPosition_ += piece;
  return static_cast<int>(kPacketHeaderSize + piece);
}

std::uint64_t BAReport::PacketBytes() const {
  const std::uint64_t room = packetSize_ - kPacketHeaderSize;
  // A ceiling division; for example, with room 100, 250 stored bytes take 3 packets and give 250
  // plus three headers.
  const std::uint64_t packets = (stored_.size() + room - 1) / room;
  return stored_.size() + packets * kPacketHeaderSize;
}

}  // namespace eventtally
