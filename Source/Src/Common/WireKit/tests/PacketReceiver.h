#pragma once
// The receiving side of a connection as tests, the fuzz targets and the benchmark drive it:
// bytes go into a receive ring as far as they fit, and the parser (behind the tunnel stripper
// on a tunnelling connection) turns them into packets, clearing its record after each packet
// and each framing error. With `direct`, bytes of a payload the parser stands in go straight
// into its record, as a connection receives large payloads. No sockets, no threads.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "WireKit/Framing.h"
#include "WireKit/HttpTunnel.h"
#include "WireKit/ParserState.h"
#include "WireKit/RingBuffer.h"

namespace wirekit::testing {

struct Packet {
  std::vector<unsigned char> payload;
  int type = -1;  // the extra byte, -1 without one
  bool operator==(const Packet&) const = default;
};

class PacketReceiver {
 public:
  explicit PacketReceiver(Framing framing, std::optional<TunnelSide> tunnel = std::nullopt,
                          std::size_t ringCapacity = 65536, bool direct = false)
      : framing_(framing), parse_(RulesOf(framing).parse), tunnel_(tunnel), ring_(ringCapacity),
        state_(std::make_unique<ParserState>()), direct_(direct) {}

  // Takes the bytes in as one arrival, or in several when the ring fills. False when the ring
  // stays full with the parser waiting, so the rest cannot be taken.
  bool Feed(std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
      if (const PayloadRoom open = OpenPayload(framing_, *state_); direct_ && ring_.Used() == 0 && !open.rest.empty()) {
        const std::size_t step = std::min(bytes.size(), open.rest.size());
        std::copy_n(bytes.begin(), step, open.rest.begin());
        TakePayload(framing_, *state_, step);
        bytes = bytes.subspan(step);
        continue;
      }
      const std::size_t room = std::min(bytes.size(), ring_.Free());
      ring_.Write(bytes.data(), room);
      bytes = bytes.subspan(room);
      Drain();
      if (!bytes.empty() && ring_.Free() == 0) return false;
    }
    return true;
  }

  std::vector<Packet> packets;
  std::vector<int> results;  // every parser result but 0
  int errors = 0;

  const RingBuffer& ring() const { return ring_; }
  const ParserState& state() const { return *state_; }

 private:
  void Drain() {
    while (ring_.Used() > 0) {
      const std::optional<int> result = ParseBehindTunnel(parse_, ring_, *state_, tunnel_);
      if (!result) return;
      if (*result > 0) {
        const ParserState& s = *state_;
        packets.push_back({{s.payload.begin(), s.payload.begin() + s.payloadLength},
                           s.extraLength > 0 ? s.extra[0] : -1});
        results.push_back(*result);
        state_->Clear();
      } else if (*result < 0) {
        results.push_back(*result);
        ++errors;
        state_->Clear();
      } else if (ring_.Used() > 0) {
        state_->Clear();  // a frame with an empty payload: nothing to queue
      }
    }
  }

  Framing framing_;
  Parser parse_;
  std::optional<TunnelSide> tunnel_;
  RingBuffer ring_;
  std::unique_ptr<ParserState> state_;
  bool direct_;
};

// The bytes a peer sends for one packet (`type` -1: no extra byte), behind the HTTP header a
// tunnelling peer puts first when `receiver` names the side that receives them. Framed in
// `ring`, which is cleared first and must hold the whole frame.
inline std::vector<unsigned char> FrameOf(RingBuffer& ring, Framing framing, const std::vector<unsigned char>& payload,
                                          int type = -1, std::optional<TunnelSide> receiver = std::nullopt) {
  ring.Clear();
  const unsigned char typeByte = static_cast<unsigned char>(type);
  const int length = static_cast<int>(payload.size());
  const int extra = type >= 0 ? 1 : 0;
  if (receiver) {
    const TunnelSide sender = *receiver == TunnelSide::Server ? TunnelSide::Client : TunnelSide::Server;
    if (!WriteTunnelHeader(ring, sender, FrameLength(framing, payload.data(), length, extra))) return {};
  }
  if (RulesOf(framing).write(payload.data(), length, &typeByte, extra, ring) <= 0) return {};
  std::vector<unsigned char> frame(ring.Used());
  ring.Read(frame.data(), frame.size());
  return frame;
}

}  // namespace wirekit::testing
