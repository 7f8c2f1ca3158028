#pragma once
// HTTP tunnelling: on a tunnelling connection every frame sent is preceded by an HTTP header,
// and headers at the front of the received bytes are removed before parsing. A client sends
// requests and receives responses; a server-side connection the reverse. Which connections
// tunnel is the connection's business: these functions are called only for those.
#include <array>
#include <cstddef>
#include <optional>

#include "WireKit/Framing.h"
#include "WireKit/RingBuffer.h"

namespace wirekit {

enum class TunnelSide { Client, Server };

// The longest header a frame is sent behind.
constexpr std::size_t kLongestSentHeader = 160;
// Writes the header for a frame of `frameLength` bytes into `header`: its length, 0 when the
// frame length is below 1.
std::size_t TunnelHeader(TunnelSide side, int frameLength, std::array<char, kLongestSentHeader>& header);

// Appends the header for a frame of `frameLength` bytes. Fails (nothing written) when the
// length is below 1 or the ring's free space does not exceed header and frame together, so the
// frame that follows always fits.
bool WriteTunnelHeader(RingBuffer& sendRing, TunnelSide side, int frameLength);

enum class StripOutcome {
  Parse,        // call the parser on what the ring holds
  StopParsing,  // nothing to parse until more bytes arrive
  TooLong,      // a header that did not end within kLongestTunnelHeader bytes: those were dropped
};

// The most bytes a header may take up to and including its blank line. A peer's header is far
// shorter; one that goes on would otherwise hold the receive ring until it is full, and a full
// ring is never read again.
constexpr std::size_t kLongestTunnelHeader = 4096;

// Runs before a parser call made between frames. Removes a complete header at the front of the
// ring (the body after it is parsed as frames; its Content-Length is not read). Waits while the
// bytes held could still become a header; bytes that cannot are left to the parser. A header
// without its blank line within kLongestTunnelHeader bytes is a framing error: those bytes go.
StripOutcome StripTunnelHeader(RingBuffer& receiveRing, TunnelSide side);

// One parser call as the receiving side makes it: on a tunnelling connection (`tunnel` set) the
// stripper runs first whenever the parser stands between frames (state 0). The parser's result
// (kFramingError for a header too long), or nothing when the stripper ended the parsing.
std::optional<int> ParseBehindTunnel(Parser parse, RingBuffer& receiveRing, ParserState& state,
                                     std::optional<TunnelSide> tunnel);

}  // namespace wirekit
