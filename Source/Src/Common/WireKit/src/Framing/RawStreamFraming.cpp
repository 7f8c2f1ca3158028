// Raw stream: the bytes as they come, handed on at most 4000 at a time.
#include "WireKit/Framing.h"
#include "WriterSupport.h"

namespace wirekit {

namespace {

constexpr int kLargestPiece = 4000;

}  // namespace

int ParseRawStream(RingBuffer& ring, ParserState& state) {
  state.payloadLength = ring.Read(state.payload.data(), kLargestPiece);
  return state.payloadLength;
}

int WriteRawStream(const unsigned char* payload, int length, const unsigned char* extra,
                   int extraCount, RingBuffer& ring) {
  const int frame = detail::CheckedFrameLength(Framing::RawStream, payload, length, extraCount, ring);
  if (frame < 0) return frame;
  ring.Write(payload, static_cast<std::size_t>(length));
  return frame;
}

}  // namespace wirekit
