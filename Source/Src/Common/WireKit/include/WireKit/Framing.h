#pragma once
// The seven ways WireKit cuts a TCP byte stream into packets, each a parser and a writer.
//
// A parser takes bytes from the front of a receive ring into a ParserState and returns:
//   > 0  a packet is complete: its payload and extra bytes stand in the record (a JC, JI or N
//        frame with an empty payload completes with 0, like an incomplete one);
//   0    no further complete frame in the ring; what was taken stays in the record;
//   -9   framing error; the caller counts it and clears the record.
// A writer appends one whole frame to a send ring and returns its length, or -4 with nothing
// written when the ring's free space is smaller than the room the frame needs, or when the
// payload is longer than the framing carries (JC and JR also take exactly one type byte).
// No framing escapes its delimiter: an FF payload holding 0xFF ends early at the receiver, and
// a text line holding 0x0A arrives as two lines.
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "WireKit/ParserState.h"
#include "WireKit/RingBuffer.h"

namespace wirekit {

constexpr int kFramingError = -9;
constexpr int kNoRoom = -4;

using Parser = int (*)(RingBuffer& ring, ParserState& state);
using Writer = int (*)(const unsigned char* payload, int length, const unsigned char* extra,
                       int extraCount, RingBuffer& ring);

// XOR of the payload bytes. Where `ffSentAsZero`, a result of 0xFF becomes 0x00, so the check
// byte never looks like the FF frame's terminator.
unsigned char XorChecksum(const unsigned char* data, std::size_t length, bool ffSentAsZero);
// Copies `n` bytes and returns their plain XOR, in one pass.
unsigned char CopyWithXor(unsigned char* to, const unsigned char* from, std::size_t n);
// The check byte from the plain XOR, 0xFF made 0x00 where `ffSentAsZero`.
unsigned char FinishChecksum(unsigned char check, bool ffSentAsZero);

// FF: payload, check byte (0xFF sent as 0x00), 0xFF.
int ParseFF(RingBuffer& ring, ParserState& state);
int WriteFF(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
            RingBuffer& ring);
// JC: 0x02, length (2 bytes, low first), payload, check byte (plain XOR), type byte, 0x03.
int ParseJC(RingBuffer& ring, ParserState& state);
int WriteJC(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
            RingBuffer& ring);
// JI: 0x02, length (2 bytes, low first), payload, check byte (plain XOR), 0x03.
int ParseJI(RingBuffer& ring, ParserState& state);
int WriteJI(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
            RingBuffer& ring);
// JR: 0x02, length (1 byte), payload, check byte (0xFF sent as 0x00), type byte, 0x03.
int ParseJR(RingBuffer& ring, ParserState& state);
int WriteJR(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
            RingBuffer& ring);
// N: head byte (length bits 8-11 above 0x5), length low byte, payload, check byte (0xFF sent
// as 0x00), 0x07.
int ParseN(RingBuffer& ring, ParserState& state);
int WriteN(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
           RingBuffer& ring);
// Text line: the bytes up to and including 0x0A; the writer appends 0x0A when it is missing.
int ParseTextLine(RingBuffer& ring, ParserState& state);
int WriteTextLine(const unsigned char* payload, int length, const unsigned char* extra,
                  int extraCount, RingBuffer& ring);
// Raw stream: the bytes unchanged, delivered at most 4000 at a time.
int ParseRawStream(RingBuffer& ring, ParserState& state);
int WriteRawStream(const unsigned char* payload, int length, const unsigned char* extra,
                   int extraCount, RingBuffer& ring);

enum class Framing { FF, JC, JI, JR, N, TextLine, RawStream };

struct FramingRules {
  Framing framing;
  const char* name;
  Parser parse;
  Writer write;
  int largestPayload;  // the longest payload a writer takes
  int largestPacket;   // the longest payload a parser delivers
  bool typeByte;       // JC and JR carry one type byte as extra byte
};

// The bytes a writer puts around the payload, so that a frame can go to a socket straight from
// the caller's payload: head, payload, tail is the frame the writer appends.
struct FrameEnds {
  std::array<unsigned char, 3> head{};
  std::size_t headBytes = 0;
  std::array<unsigned char, 3> tail{};
  std::size_t tailBytes = 0;
};
// The payload is read once, for the check byte; nothing when the writer refuses the payload.
std::optional<FrameEnds> EndsOf(Framing framing, const unsigned char* payload, int length,
                                const unsigned char* extra, int extraCount);

// Where a JC, JI, JR or N parser that stands inside a payload takes the rest of it: straight
// into its record, so that a socket can receive those bytes there rather than through the ring.
struct PayloadRoom {
  std::span<unsigned char> rest;  // the payload bytes still to come; empty anywhere else
  std::size_t payloadLength = 0;  // the whole payload's
  std::size_t trailer = 0;        // the frame's bytes after the payload
  std::size_t behind = 0;         // what follows the payload up to the next one: trailer and next header
};
PayloadRoom OpenPayload(Framing framing, ParserState& state);
// Takes the first `n` bytes of OpenPayload's rest, written there by someone else, as payload.
// With `elsewhere`, the bytes were written there instead: the parser goes on as if they stood
// in its record, which does not hold them; whoever takes the packet must take them from there.
void TakePayload(Framing framing, ParserState& state, std::size_t n, const unsigned char* elsewhere = nullptr);

const FramingRules& RulesOf(Framing framing);
std::span<const FramingRules> AllFramings();

// The free space a writer needs for a payload of `length` bytes.
int FrameRoom(Framing framing, int length);
// The bytes a writer appends for this payload, or kNoRoom when it takes no such payload (too
// long, empty text line, or a type byte count other than one for JC and JR).
int FrameLength(Framing framing, const unsigned char* payload, int length, int extraCount);

}  // namespace wirekit
