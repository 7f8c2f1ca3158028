/*
 * Carries frames inside HTTP/1.1 messages: the client side puts a fixed POST request header before
 * each frame and the server side a fixed 200 response header, each ending in the frame's
 * Content-Length. On receipt, the peer's header is matched only on its fixed start, then skipped
 * up to its blank line without reading the rest, before the frame parser runs on what follows.
 */
#include "WireKit/HttpTunnel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace wirekit {

namespace {

constexpr std::string_view kRequestStart =
    "POST / HTTP/1.1\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: ";
constexpr std::string_view kResponseStart =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: ";
constexpr std::string_view kBlankLine = "\r\n\r\n";

// What this side sends, and so what its peer's headers begin with.
std::string_view SentStart(TunnelSide side) { return side == TunnelSide::Client ? kRequestStart : kResponseStart; }
std::string_view ReceivedStart(TunnelSide side) { return side == TunnelSide::Client ? kResponseStart : kRequestStart; }

// The offset just past the first blank line among the ring's first kLongestTunnelHeader bytes,
// or 0 when there is none there.
std::size_t EndOfBlankLine(const RingBuffer& ring) {
  // Copied out with Peek, which gives at most this many bytes.
  std::array<unsigned char, kLongestTunnelHeader> front;
  const std::size_t got = ring.Peek(front.data(), front.size());
  const std::string_view text(reinterpret_cast<const char*>(front.data()), got);
  const std::size_t at = text.find(kBlankLine);
  return at == std::string_view::npos ? 0 : at + kBlankLine.size();
}

}  // namespace

std::size_t TunnelHeader(TunnelSide side, int frameLength, std::array<char, kLongestSentHeader>& header) {
  // Returns 0 for a frame length below 1 or a header that does not fit; 42 gives the fixed start
  // followed by "42\r\n\r\n".
  if (frameLength < 1) return 0;
  const std::string_view start = SentStart(side);
  const int length = std::snprintf(header.data(), header.size(), "%.*s%d\r\n\r\n",
                                   static_cast<int>(start.size()), start.data(), frameLength);
  if (length <= 0 || static_cast<std::size_t>(length) >= header.size()) return 0;
  return static_cast<std::size_t>(length);
}

bool WriteTunnelHeader(RingBuffer& sendRing, TunnelSide side, int frameLength) {
  std::array<char, kLongestSentHeader> header;
  const std::size_t length = TunnelHeader(side, frameLength, header);
  if (length == 0) return false;
  // The ring must have more free bytes than the header and the whole frame together: 100 free with
  // a 90-byte header and a 10-byte frame is refused.
  if (sendRing.Free() <= length + static_cast<std::size_t>(frameLength)) return false;
  return sendRing.Write(header.data(), length) == static_cast<int>(length);
}

StripOutcome StripTunnelHeader(RingBuffer& receiveRing, TunnelSide side) {
  const std::size_t held = receiveRing.Used();
  if (held == 0) return StripOutcome::StopParsing;
  const std::string_view start = ReceivedStart(side);
  std::array<char, 128> front;
  static_assert(kRequestStart.size() <= front.size() && kResponseStart.size() <= front.size());
  // Only the bytes that have arrived are compared.
  const std::size_t compared = receiveRing.Peek(front.data(), start.size());
  if (std::string_view(front.data(), compared) != start.substr(0, compared)) {
    // Differs at some byte: not a header, whatever follows. Frame data.
    return StripOutcome::Parse;
  }
  // The bytes so far match the start's first bytes.
  if (compared < start.size()) return StripOutcome::StopParsing;  // may still become a header
  const std::size_t headerEnd = EndOfBlankLine(receiveRing);
  if (headerEnd == 0) {
    // Without a blank line within kLongestTunnelHeader bytes, fewer bytes held may still complete
    // it; that many held means the header is too long, and that many bytes are dropped.
    if (held < kLongestTunnelHeader) return StripOutcome::StopParsing;
    receiveRing.Advance(kLongestTunnelHeader);
    return StripOutcome::TooLong;
  }
  receiveRing.Advance(headerEnd);
  // A header that took every held byte leaves nothing yet to parse.
  return headerEnd == held ? StripOutcome::StopParsing : StripOutcome::Parse;
}

std::optional<int> ParseBehindTunnel(Parser parse, RingBuffer& receiveRing, ParserState& state,
                                     std::optional<TunnelSide> tunnel) {
  // Headers are looked for only when the parser is between frames (state 0), so frame bytes that
  // look like a header are never stripped.
  if (tunnel && state.state == 0) {
    const StripOutcome outcome = StripTunnelHeader(receiveRing, *tunnel);
    if (outcome == StripOutcome::StopParsing) return std::nullopt;
    if (outcome == StripOutcome::TooLong) return kFramingError;
  }
  return parse(receiveRing, state);
}

}  // namespace wirekit
