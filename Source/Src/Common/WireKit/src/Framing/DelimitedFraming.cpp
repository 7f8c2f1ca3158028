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

int Parse(const DelimitedFormat& format, RingBuffer& ring, ParserState& state) {
  for (;;) {
    if (state.state >= format.ErrorState()) {
      // Nothing is taken: what follows a bad byte is left to the next scan for a start.
      state.state = kStart;
      return kFramingError;
    }
    if (state.state == kPayload) {
      // Copied on both sides of the ring's wrap point, the check byte summed on the way.
      const auto have = static_cast<std::size_t>(state.count - format.HeaderBytes());
      const std::size_t wanted = state.frameLength - have;
      std::size_t taken = 0;
      for (const std::span<const unsigned char> part : ring.UsedParts()) {
        const std::size_t step = std::min(part.size(), wanted - taken);
        state.check ^= CopyWithXor(state.payload.data() + have + taken, part.data(), step);
        taken += step;
      }
      ring.Advance(taken);
      state.count += static_cast<int>(taken);
      if (taken == wanted) {
        state.check = FinishChecksum(state.check, format.ffSentAsZero);
        state.state = kCheck;
      }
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
  unsigned char header[3];
  if (format.headCarriesLength) {
    header[0] = static_cast<unsigned char>(((length >> 8) << 4) | kNHeadMark);
  } else {
    header[0] = kStx;
  }
  header[1] = static_cast<unsigned char>(length & 0xFF);
  header[2] = static_cast<unsigned char>((length >> 8) & 0xFF);
  ring.Write(header, static_cast<std::size_t>(format.HeaderBytes()));
  const unsigned char check = detail::WriteWithXor(ring, payload, static_cast<std::size_t>(length));
  unsigned char trailer[3];
  std::size_t trailerBytes = 0;
  trailer[trailerBytes++] = FinishChecksum(check, format.ffSentAsZero);
  if (format.typeByte) trailer[trailerBytes++] = extra[0];
  trailer[trailerBytes++] = format.endByte;
  ring.Write(trailer, trailerBytes);
  return frame;
}

}  // namespace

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
