#pragma once
// What a connection's parser keeps between calls: the frame taken so far and, once a packet is
// complete, its payload and extra bytes. One record per connection; the connection clears it
// after every packet it queues and after every framing error.
#include <array>
#include <cstdint>

namespace wirekit {

struct ParserState {
  static constexpr int kPayloadCapacity = 65535;
  static constexpr int kExtraCapacity = 256;

  std::int32_t count = 0;  // frame bytes taken in the current frame
  std::uint8_t state = 0;  // JC, JI, JR and N; 0 between frames
  std::int32_t payloadLength = 0;
  std::int32_t extraLength = 0;  // 1 after a JC or JR packet, its type in extra[0]
  // Kept while a frame is incomplete.
  std::uint16_t frameLength = 0;
  std::uint8_t head = 0;  // N: the head byte, which carries the length's high bits
  std::uint8_t check = 0;  // the payload's XOR so far; once whole, the check byte it should have
  std::uint8_t type = 0;
  std::array<unsigned char, kExtraCapacity> extra{};
  // Last, so that an overrun would leave the object rather than corrupt its counts.
  std::array<unsigned char, kPayloadCapacity> payload{};

  // Back to the state of a new connection. The payload and extra areas are read only up to
  // their lengths, so they are not wiped: small packets need no 64 KiB pass each.
  void Clear() {
    count = 0;
    state = 0;
    payloadLength = 0;
    extraLength = 0;
    frameLength = 0;
    head = 0;
    check = 0;
    type = 0;
  }
};

}  // namespace wirekit
