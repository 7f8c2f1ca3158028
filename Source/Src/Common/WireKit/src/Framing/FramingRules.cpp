/*
 * Holds one rules entry per framing and the frame-size arithmetic the writers and EndsOf rely on.
 * RulesOf indexes the table by the enum value, so the entries must stay in enum order. FrameRoom
 * gives the most bytes a frame can need, and a writer checks the ring's free space against it.
 * FrameLength gives the exact frame size, or kNoRoom for a payload the framing refuses. EndsOf
 * returns the head and tail a writer would put around a payload, and refuses whatever FrameLength
 * refuses.
 */
#include <array>
#include <climits>

#include "WireKit/Framing.h"
#include "WriterSupport.h"

namespace wirekit {

namespace {

constexpr int kRawPiece = 4000;

// Longest payloads: what the writer takes is what the exported classes let through
// (FF and text line keep length + 2 within 65535); the parsers' own limits may be wider.
constexpr std::array<FramingRules, 7> kRules{{
    {Framing::FF, "FF", ParseFF, WriteFF, 65533, 65533, false},
    {Framing::JC, "JC", ParseJC, WriteJC, 65535, 65535, true},
    {Framing::JI, "JI", ParseJI, WriteJI, 65535, 65535, false},
    {Framing::JR, "JR", ParseJR, WriteJR, 255, 255, true},
    {Framing::N, "N", ParseN, WriteN, 2048, 2048, false},
    {Framing::TextLine, "TextLine", ParseTextLine, WriteTextLine, 65533, 65535, false},
    {Framing::RawStream, "RawStream", ParseRawStream, WriteRawStream, INT_MAX, kRawPiece, false},
}};

}  // namespace

// There is no bounds check: the value must index one of the seven entries, FF at 0 to RawStream at
// 6.
const FramingRules& RulesOf(Framing framing) { return kRules[static_cast<std::size_t>(framing)]; }

std::span<const FramingRules> AllFramings() { return kRules; }

int FrameRoom(Framing framing, int length) {
  switch (framing) {
    case Framing::FF: return length + 2;
    case Framing::JC: return length + 6;
    case Framing::JI: return length + 5;
    case Framing::JR: return length + 5;
    case Framing::N: return length + 4;
    // This is the worst case, a line without its 0x0A: "ab\n" is a 3-byte frame but still needs 4
    // free bytes.
    case Framing::TextLine: return length + 1;
    case Framing::RawStream: return length;
  }
  // This is reached only for a value outside the enum.
  return length;
}

int FrameLength(Framing framing, const unsigned char* payload, int length, int extraCount) {
  const FramingRules& rules = RulesOf(framing);
  if (length < 0 || length > rules.largestPayload) return kNoRoom;
  // JC and JR need exactly one extra byte, their type byte, so their lengths here equal their
  // FrameRoom.
  if (rules.typeByte && extraCount != 1) return kNoRoom;
  switch (framing) {
    case Framing::FF: return length + 2;
    case Framing::JC: return length + 5 + extraCount;
    case Framing::JI: return length + 5;
    case Framing::JR: return length + 4 + extraCount;
    case Framing::N: return length + 4;
    case Framing::TextLine:
      // An empty line is refused. A longer one reads its last byte, so `payload` must point at
      // `length` bytes.
      if (length < 1) return kNoRoom;
      return payload[length - 1] == 0x0A ? length : length + 1;
    case Framing::RawStream: return length;
  }
  return kNoRoom;
}

}  // namespace wirekit

namespace wirekit {

std::optional<FrameEnds> EndsOf(Framing framing, const unsigned char* payload, int length,
                                const unsigned char* extra, int extraCount) {
  if (FrameLength(framing, payload, length, extraCount) < 0) return std::nullopt;
  switch (framing) {
    case Framing::FF: return detail::FFEnds(payload, length);
    case Framing::TextLine: return detail::TextLineEnds(payload, length);
    case Framing::RawStream: return FrameEnds{};
    // JC, JI, JR and N can still get no ends here when their framing needs a type byte and `extra`
    // is null.
    default: return detail::DelimitedEnds(framing, payload, length, extra);
  }
}

}  // namespace wirekit
