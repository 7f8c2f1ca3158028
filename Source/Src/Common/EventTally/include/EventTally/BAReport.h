#pragma once
// A stored report handed out in packets: a 9-byte header (the report id low byte first, then
// the sequence byte: the packet's number modulo 128, with 0x80 on the last packet) followed by
// the next piece of the report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Win32/Mutex.h"

namespace eventtally {

constexpr unsigned kPacketHeaderSize = 9;
constexpr std::uint8_t kLastPacketBit = 0x80;

// The id of a report made at the given wall-clock instant: the library's load time in seconds
// as the high half, the instant's milliseconds (low 32 bits) as the low half.
std::uint64_t MakeReportId(std::int64_t unixMilliseconds);

class BAReport {
 public:
  // `packetSize` must exceed the header.
  BAReport(std::string stored, std::uint64_t id, unsigned packetSize);
  BAReport(const BAReport&) = delete;
  BAReport& operator=(const BAReport&) = delete;

  // The next packet into `buffer`: its size, 0 when the report has been handed out, -3 for a
  // missing buffer or one too small for a packet.
  int ReadPacket(unsigned bufferSize, unsigned char* buffer);
  // The bytes of all packets together.
  std::uint64_t PacketBytes() const;
  const std::string& stored() const { return stored_; }
  std::uint64_t id() const { return id_; }

 private:
  const std::string stored_;
  const std::uint64_t id_;
  const unsigned packetSize_;
  win32::Mutex mutex_;
  std::size_t readPosition_ GUARDED_BY(mutex_) = 0;
  std::uint8_t sequence_ GUARDED_BY(mutex_) = 0;
};

}  // namespace eventtally
