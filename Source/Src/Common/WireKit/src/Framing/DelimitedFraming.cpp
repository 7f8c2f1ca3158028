// JC, JI, JR and N: a start byte, a length, the payload, a check byte, for JC and JR a type
// byte, and an end byte. One state machine serves all four, driven by each framing's format;
// its states keep their numbers: 0 start, 1 length, 2 payload, 3 check byte, then 4 type and
// 5 end with 6 the error (JC, JR), or 4 end and 5 the error (JI, N).
#include <algorithm>
#include <cstdint>

#include "WireKit/Framing.h"
#include "WriterSupport.h"

namespace wirekit {

namespace {

struct DelimitedFormat {
  Framing framing;
  bool (*isStart)(unsigned char byte);
  int lengthBytes;          // after the start byte
  bool headCarriesLength;   // N: the start byte's high four bits are length bits 8 to 11
  int longestPayload;       // a longer length is a framing error
  bool ffSentAsZero;
  bool typeByte;
  unsigned char endByte;

  int HeaderBytes() const { return 1 + lengthBytes; }
  std::uint8_t EndState() const { return typeByte ? 5 : 4; }
  std::uint8_t ErrorState() const { return typeByte ? 6 : 5; }
};

constexpr unsigned char kStx = 0x02;
constexpr unsigned char kEtx = 0x03;
constexpr unsigned char kNEnd = 0x07;
constexpr unsigned char kNHeadMark = 0x05;

bool IsStx(unsigned char byte) { return byte == kStx; }
bool IsNHead(unsigned char byte) { return (byte & 0x0F) == kNHeadMark; }

constexpr DelimitedFormat kJC{Framing::JC, IsStx, 2, false, 65535, false, true, kEtx};
constexpr DelimitedFormat kJI{Framing::JI, IsStx, 2, false, 65535, false, false, kEtx};
constexpr DelimitedFormat kJR{Framing::JR, IsStx, 1, false, 255, true, true, kEtx};
constexpr DelimitedFormat kN{Framing::N, IsNHead, 1, true, 2048, true, false, kNEnd};

constexpr std::uint8_t kStart = 0, kLength = 1, kPayload = 2, kCheck = 3;
constexpr std::uint8_t kAfterCheck = 4;  // the type byte (JC, JR) or the end byte (JI, N)

const DelimitedFormat* FormatOf(Framing framing) {
  switch (framing) {
    case Framing::JC: return &kJC;
    case Framing::JI: return &kJI;
    case Framing::JR: return &kJR;
    case Framing::N: return &kN;
    default: return nullptr;
  }
}

// The payload bytes still to come into the record of a parser that stands in the payload.
std::span<unsigned char> PayloadRest(const DelimitedFormat& format, ParserState& state) {
  const auto have = static_cast<std::size_t>(state.count - format.HeaderBytes());
  return {state.payload.data() + have, state.frameLength - have};
}

// Counts `n` more payload bytes, whose XOR is `check`; with the last one the check byte is due.
void TookPayload(const DelimitedFormat& format, ParserState& state, std::size_t n, unsigned char check) {
  const bool whole = n == PayloadRest(format, state).size();
  state.check ^= check;
  state.count += static_cast<int>(n);
  if (whole) {
    state.check = FinishChecksum(state.check, format.ffSentAsZero);
    state.state = kCheck;
  }
}

// The start byte and length bytes of a frame with `length` payload bytes.
std::size_t HeadOf(const DelimitedFormat& format, int length, unsigned char* head) {
  head[0] = format.headCarriesLength ? static_cast<unsigned char>(((length >> 8) << 4) | kNHeadMark) : kStx;
  head[1] = static_cast<unsigned char>(length & 0xFF);
  head[2] = static_cast<unsigned char>((length >> 8) & 0xFF);
  return static_cast<std::size_t>(format.HeaderBytes());
}

// The check byte, the type byte (JC, JR) and the end byte, from the payload's plain XOR.
std::size_t TailOf(const DelimitedFormat& format, unsigned char check, const unsigned char* extra, unsigned char* tail) {
  std::size_t bytes = 0;
  tail[bytes++] = FinishChecksum(check, format.ffSentAsZero);
  if (format.typeByte) tail[bytes++] = extra[0];
  tail[bytes++] = format.endByte;
  return bytes;
}

int Parse(const DelimitedFormat& format, RingBuffer& ring, ParserState& state) {
  for (;;) {
    if (state.state >= format.ErrorState()) {
      // Nothing is taken: what follows a bad byte is left to the next scan for a start.
      state.state = kStart;
      return kFramingError;
    }
    if (state.state == kPayload) {
      // Copied on both sides of the ring's wrap point, the check byte summed on the way.
      const std::span<unsigned char> rest = PayloadRest(format, state);
      std::size_t taken = 0;
      unsigned char check = 0;
      for (const std::span<const unsigned char> part : ring.UsedParts()) {
        const std::size_t step = std::min(part.size(), rest.size() - taken);
        check ^= CopyWithXor(rest.data() + taken, part.data(), step);
        taken += step;
      }
      ring.Advance(taken);
      TookPayload(format, state, taken, check);
      if (ring.Used() == 0) return 0;
      continue;
    }
    unsigned char byte;
    if (!ring.TakeByte(byte)) return 0;
    if (state.state == kStart) {
      if (format.isStart(byte)) {
        state.head = byte;
        state.count = 1;
        state.state = kLength;
      }
    } else if (state.state == kLength) {
      if (format.lengthBytes == 2 && state.count == 1) {
        state.frameLength = byte;  // low byte first
        state.count = 2;
        continue;
      }
      if (format.lengthBytes == 2) {
        state.frameLength = static_cast<std::uint16_t>(state.frameLength | (byte << 8));
      } else if (format.headCarriesLength) {
        state.frameLength = static_cast<std::uint16_t>((state.head >> 4) * 256 + byte);
      } else {
        state.frameLength = byte;
      }
      state.count = format.HeaderBytes();
      state.check = 0;  // the payload's XOR, summed as it comes
      state.state = state.frameLength > format.longestPayload ? format.ErrorState() : kPayload;
    } else if (state.state == kCheck) {
      ++state.count;
      state.state = byte == state.check ? kAfterCheck : format.ErrorState();
    } else if (state.state == format.EndState()) {
      ++state.count;
      if (byte != format.endByte) {
        state.state = format.ErrorState();
        continue;
      }
      state.payloadLength = state.frameLength;
      state.extraLength = 0;
      if (format.typeByte) {
        state.extra[0] = state.type;
        state.extraLength = 1;
      }
      state.count = 0;
      state.state = kStart;
      return state.payloadLength;
    } else {  // the type byte of JC and JR
      ++state.count;
      state.type = byte;
      state.state = format.EndState();
    }
  }
}

int Write(const DelimitedFormat& format, const unsigned char* payload, int length,
          const unsigned char* extra, int extraCount, RingBuffer& ring) {
  const int frame = detail::CheckedFrameLength(format.framing, payload, length, extraCount, ring);
  if (frame < 0) return frame;
  if (format.typeByte && extra == nullptr) return kNoRoom;
  unsigned char bytes[3];
  ring.Write(bytes, HeadOf(format, length, bytes));
  const unsigned char check = detail::WriteWithXor(ring, payload, static_cast<std::size_t>(length));
  ring.Write(bytes, TailOf(format, check, extra, bytes));
  return frame;
}

}  // namespace

PayloadRoom OpenPayload(Framing framing, ParserState& state) {
  const DelimitedFormat* format = FormatOf(framing);
  if (format == nullptr || state.state != kPayload) return {};
  const std::span<unsigned char> rest = PayloadRest(*format, state);
  const std::size_t trailer = format->typeByte ? 3 : 2;
  return {rest, state.frameLength, trailer, trailer + static_cast<std::size_t>(format->HeaderBytes())};
}

void TakePayload(Framing framing, ParserState& state, std::size_t n, const unsigned char* elsewhere) {
  const DelimitedFormat* format = FormatOf(framing);
  if (format == nullptr || state.state != kPayload || n == 0) return;
  const std::span<unsigned char> rest = PayloadRest(*format, state);
  n = std::min(n, rest.size());
  TookPayload(*format, state, n, XorChecksum(elsewhere != nullptr ? elsewhere : rest.data(), n, false));
}

namespace detail {

std::optional<FrameEnds> DelimitedEnds(Framing framing, const unsigned char* payload, int length,
                                       const unsigned char* extra) {
  const DelimitedFormat* format = FormatOf(framing);
  if (format == nullptr || (format->typeByte && extra == nullptr)) return std::nullopt;
  FrameEnds ends;
  ends.headBytes = HeadOf(*format, length, ends.head.data());
  const unsigned char check = XorChecksum(payload, static_cast<std::size_t>(length), false);
  ends.tailBytes = TailOf(*format, check, extra, ends.tail.data());
  return ends;
}

}  // namespace detail

int ParseJC(RingBuffer& ring, ParserState& state) { return Parse(kJC, ring, state); }
int ParseJI(RingBuffer& ring, ParserState& state) { return Parse(kJI, ring, state); }
int ParseJR(RingBuffer& ring, ParserState& state) { return Parse(kJR, ring, state); }
int ParseN(RingBuffer& ring, ParserState& state) { return Parse(kN, ring, state); }

int WriteJC(const unsigned char* payload, int length, const unsigned char* extra, int extraCount, RingBuffer& ring) {
  return Write(kJC, payload, length, extra, extraCount, ring);
}
int WriteJI(const unsigned char* payload, int length, const unsigned char* extra, int extraCount, RingBuffer& ring) {
  return Write(kJI, payload, length, extra, extraCount, ring);
}
int WriteJR(const unsigned char* payload, int length, const unsigned char* extra, int extraCount, RingBuffer& ring) {
  return Write(kJR, payload, length, extra, extraCount, ring);
}
int WriteN(const unsigned char* payload, int length, const unsigned char* extra, int extraCount, RingBuffer& ring) {
  return Write(kN, payload, length, extra, extraCount, ring);
}

}  // namespace wirekit
