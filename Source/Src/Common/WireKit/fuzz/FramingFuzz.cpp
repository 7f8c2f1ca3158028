// One parser's fuzz target; WIREKIT_FUZZ_FRAMING names the framing (FF, JC, ... RawStream).
// The first input byte picks the tunnel: none, a server side or a client side, so the header
// stripper stands in front of the parser. The rest is read as pieces, each a length byte and
// up to that many bytes, delivered as separate arrivals:
//  1. as they are: every parser result must be -9, 0 or a length within the framing's limit,
//     and the results and packets the same when payload bytes go straight into the record;
//  2. as payloads the framing carries unchanged, through the writer (and the header writer on a
//     tunnel), delivered in cuts taken from the same length bytes: they must come back whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "WireKit/tests/PacketReceiver.h"
#include "WireKit/Framing.h"
#include "WireKit/HttpTunnel.h"

#ifndef WIREKIT_FUZZ_FRAMING
#error "WIREKIT_FUZZ_FRAMING names the framing under test"
#endif

namespace {

using namespace wirekit;
using Bytes = std::vector<unsigned char>;

constexpr Framing kFraming = Framing::WIREKIT_FUZZ_FRAMING;

[[noreturn]] void Fail() { __builtin_trap(); }

using Piece = std::span<const unsigned char>;

std::vector<Piece> Pieces(std::span<const unsigned char> data) {
  std::vector<Piece> pieces;
  while (!data.empty()) {
    const std::size_t length = std::min<std::size_t>(data[0], data.size() - 1);
    pieces.push_back(data.subspan(1, length));
    data = data.subspan(1 + length);
  }
  return pieces;
}

void CheckRecord(const testing::PacketReceiver& receiver) {
  const ParserState& state = receiver.state();
  if (state.count < 0 || state.count > ParserState::kPayloadCapacity) Fail();
  if (state.payloadLength < 0 || state.payloadLength > ParserState::kPayloadCapacity) Fail();
  if (state.extraLength < 0 || state.extraLength > 1) Fail();
}

// The framings whose header gives the payload's length: only those receive payloads straight.
constexpr bool kHasLength =
    kFraming == Framing::JC || kFraming == Framing::JI || kFraming == Framing::JR || kFraming == Framing::N;

void FeedAsTheyAre(const std::vector<Piece>& pieces, std::optional<TunnelSide> tunnel) {
  const FramingRules& rules = RulesOf(kFraming);
  testing::PacketReceiver receiver(kFraming, tunnel);
  testing::PacketReceiver direct(kFraming, tunnel, 65536, /*direct=*/true);
  for (const Piece& piece : pieces) {
    receiver.Feed(piece);
    CheckRecord(receiver);
    if constexpr (kHasLength) {
      direct.Feed(piece);
      CheckRecord(direct);
    }
  }
  for (const int result : receiver.results) {
    if (result != kFramingError && (result < 1 || result > rules.largestPacket)) Fail();
  }
  if (kHasLength && (direct.results != receiver.results || direct.packets != receiver.packets)) Fail();
}

// The piece's bytes as a payload the framing delivers unchanged, or nothing.
std::optional<testing::Packet> Carried(const Piece& piece, std::optional<TunnelSide> tunnel) {
  const FramingRules& rules = RulesOf(kFraming);
  Bytes payload(piece.begin(), piece.end());
  if (payload.size() > static_cast<std::size_t>(rules.largestPayload)) payload.resize(static_cast<std::size_t>(rules.largestPayload));
  if (payload.empty()) return std::nullopt;
  // On a tunnel, no payload byte may continue a header start begun by the byte before it.
  const char* peerStart = tunnel == TunnelSide::Server ? "PO" : "HT";
  for (std::size_t i = 0; i < payload.size(); ++i) {
    unsigned char& b = payload[i];
    if (kFraming == Framing::FF && b == 0xFF) b = 0xFE;
    if (kFraming == Framing::TextLine && b == 0x0A && i + 1 < payload.size()) b = 0x0B;
    if (tunnel && b == static_cast<unsigned char>(peerStart[1])) b = '*';
  }
  if (tunnel && kFraming == Framing::RawStream && payload.back() == static_cast<unsigned char>(peerStart[0])) {
    payload.back() = '*';
  }
  const int type = rules.typeByte ? (payload[0] ^ 0x5A) : -1;
  return testing::Packet{payload, type};
}

Bytes Frame(const testing::Packet& packet, std::optional<TunnelSide> tunnel) {
  static RingBuffer ring(4 * 65536);  // one for every input: large allocations are slow to repeat
  Bytes frame = testing::FrameOf(ring, kFraming, packet.payload, packet.type, tunnel);
  if (frame.empty()) Fail();
  return frame;
}

void Deliver(testing::PacketReceiver& receiver, const Bytes& wire, const std::vector<Piece>& cuts, std::size_t& next) {
  for (std::size_t at = 0; at < wire.size();) {
    const std::size_t cut = std::max<std::size_t>(1, cuts[next++ % cuts.size()].size());
    const std::size_t piece = std::min(cut, wire.size() - at);
    if (!receiver.Feed({wire.data() + at, piece})) Fail();
    at += piece;
  }
}

void RoundTrip(const std::vector<Piece>& pieces, std::optional<TunnelSide> tunnel) {
  testing::PacketReceiver receiver(kFraming, tunnel);
  std::vector<testing::Packet> sent;
  Bytes wire;
  std::size_t nextCut = 0;
  for (const Piece& piece : pieces) {
    const std::optional<testing::Packet> packet = Carried(piece, tunnel);
    if (!packet) continue;
    sent.push_back(*packet);
    const Bytes frame = Frame(*packet, tunnel);
    wire.insert(wire.end(), frame.begin(), frame.end());
    // A raw stream's body runs on into a following header that is held with it.
    if (kFraming == Framing::RawStream && tunnel) {
      Deliver(receiver, wire, pieces, nextCut);
      wire.clear();
    }
  }
  if (sent.empty()) return;
  Deliver(receiver, wire, pieces, nextCut);
  if (receiver.errors != 0) Fail();

  if (kFraming == Framing::RawStream) {
    Bytes expected;
    Bytes got;
    for (const auto& p : sent) expected.insert(expected.end(), p.payload.begin(), p.payload.end());
    for (const auto& p : receiver.packets) got.insert(got.end(), p.payload.begin(), p.payload.end());
    if (got != expected) Fail();
    return;
  }
  if (receiver.packets.size() != sent.size()) Fail();
  for (std::size_t i = 0; i < sent.size(); ++i) {
    Bytes expected = sent[i].payload;
    if (kFraming == Framing::TextLine && expected.back() != 0x0A) expected.push_back(0x0A);
    if (receiver.packets[i].payload != expected || receiver.packets[i].type != sent[i].type) Fail();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::optional<TunnelSide> tunnels[] = {std::nullopt, TunnelSide::Server, TunnelSide::Client, std::nullopt};
  const std::optional<TunnelSide> tunnel = tunnels[data[0] % 4];
  const std::vector<Piece> pieces = Pieces({data + 1, size - 1});
  FeedAsTheyAre(pieces, tunnel);
  RoundTrip(pieces, tunnel);
  return 0;
}
