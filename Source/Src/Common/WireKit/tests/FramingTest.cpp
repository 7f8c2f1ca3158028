/*
 * Checks every framing's parser and writer against fixed byte sequences, then checks how writers
 * handle space and lengths they refuse. Further tests cover the head and tail pieces from EndsOf,
 * seeded round trips through a PacketReceiver with and without either HTTP tunnel side, and frames
 * that wrap at a ring buffer's end. Written writes one frame into an empty ring and reads it back.
 * RoundTrip draws payloads, noise and cut sizes from an mt19937 seeded per combination, so a
 * failure repeats with the seed printed in its trace.
 */
#include "WireKit/Framing.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PacketReceiver.h"
#include "WireKit/HttpTunnel.h"

namespace wirekit {
namespace {

using testing::Packet;
using testing::PacketReceiver;
using Bytes = std::vector<unsigned char>;

Bytes Fill(std::size_t count, unsigned char byte) { return Bytes(count, byte); }
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Joins the parts in order; the tests use it to build a frame from its head, payload and tail.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The framings whose header gives the payload's length, so that a receive can put the payload
// straight into the parser's record.
bool HasLength(Framing framing) {
  // FF, TextLine and RawStream find a frame's end by scanning its bytes, so the direct-record
  // checks below leave them out.
  return framing == Framing::JC || framing == Framing::JI || framing == Framing::JR || framing == Framing::N;
}

// The frame bytes a writer appends to an empty ring.
Bytes Written(Framing framing, const Bytes& payload, int type) {
  // Twice 65536 bytes holds any frame these tests write, so the writer never refuses for lack of
  // space.
  RingBuffer ring(2 * 65536);
  const unsigned char typeByte = static_cast<unsigned char>(type);
  // A negative type means no type byte, and the extra count is then 0. The returned count must be
  // positive for the frame to count as written.
  const int written = RulesOf(framing).write(payload.data(), static_cast<int>(payload.size()), &typeByte,
                                              type >= 0 ? 1 : 0, ring);
  EXPECT_GT(written, 0);
  // The ring started empty, so everything it holds is the one frame.
  Bytes frame(ring.Used());
  ring.Read(frame.data(), frame.size());
  return frame;
}

// One input for one framing, with every nonzero result the parser returns and the packets the
// receiver collects.
struct ParseCase {
  const char* what;
  Framing framing;
  Bytes input;
  std::vector<int> results;  // the parser's results other than 0, in order
  std::vector<Packet> packets;
};

// Negative results such as -9 mark a rejected frame. Later frames in the same input are still
// parsed, as the JC and text line cases show.
TEST(FramingTest, ParsersGiveTheKnownAnswers) {
  const Bytes threeHundredOnes = Fill(300, 0x01);  // even count: check byte 0x00
  // In the FF, JC, JI and N cases the check byte is the XOR of the payload: 0x61^0x62^0x63 gives
  // 0x60 for abc. JC is 0x02, a two-byte little-endian length (03 00 is 3), payload, check, type
  // and 0x03. An N head whose low nibble is 5 carries the length's top bits in its high nibble: 15
  // 2C gives 0x12C = 300, and 05 01 gives 1.
  const ParseCase cases[] = {
      {"FF 41 42 03 FF is AB", Framing::FF, {0x41, 0x42, 0x03, 0xFF}, {2}, {{{0x41, 0x42}, -1}}},
      {"FF with a wrong check byte", Framing::FF, {0x41, 0x42, 0x00, 0xFF}, {-9}, {}},
      {"FF check 0xFF travels as 0x00", Framing::FF, {0xBE, 0x41, 0x00, 0xFF}, {2}, {{{0xBE, 0x41}, -1}}},
      {"FF drops a lone terminator and a one-byte frame", Framing::FF,
       {0xFF, 0x41, 0xFF, 0x41, 0x42, 0x03, 0xFF}, {2}, {{{0x41, 0x42}, -1}}},
      {"JC abc with type 7", Framing::JC, {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x60, 0x07, 0x03}, {3},
       {{Text("abc"), 7}}},
      {"JC finds the next frame after a wrong check byte", Framing::JC,
       {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x61, 0x07, 0x03, 0x02, 0x01, 0x00, 0x7A, 0x7A, 0x01, 0x03},
       {-9, 1}, {{Text("z"), 1}}},
      {"JC skips bytes before 0x02", Framing::JC, {0x41, 0x03, 0x02, 0x01, 0x00, 0x7A, 0x7A, 0x01, 0x03}, {1},
       {{Text("z"), 1}}},
      {"JC with a bad end byte", Framing::JC, {0x02, 0x01, 0x00, 0x7A, 0x7A, 0x01, 0x04}, {-9}, {}},
      {"JI abc", Framing::JI, {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x60, 0x03}, {3}, {{Text("abc"), -1}}},
      {"JI with a wrong check byte", Framing::JI, {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x00, 0x03}, {-9}, {}},
      {"JR FF with type 9", Framing::JR, {0x02, 0x01, 0xFF, 0x00, 0x09, 0x03}, {1}, {{{0xFF}, 9}}},
      {"N 300 bytes behind head 15 2C", Framing::N, Concat({{0x15, 0x2C}, threeHundredOnes, {0x00, 0x07}}),
       {300}, {{threeHundredOnes, -1}}},
      {"N head 95 01 (length 2305) is an error", Framing::N, {0x95, 0x01}, {-9}, {}},
      {"N skips bytes without the head mark", Framing::N, {0x02, 0x16, 0x05, 0x01, 0x41, 0x41, 0x07}, {1},
       {{{0x41}, -1}}},
      {"text line of 65535 bytes with its 0x0A", Framing::TextLine, Concat({Fill(65534, 'a'), {0x0A}}),
       {65535}, {{Concat({Fill(65534, 'a'), {0x0A}}), -1}}},
      {"text line one byte longer", Framing::TextLine, Concat({Fill(65535, 'a'), {0x0A}}), {-9, 1},
       {{{0x0A}, -1}}},
      {"a text line holding 0x0A arrives as two", Framing::TextLine, Text("AB\nCD\n"), {3, 3},
       {{Text("AB\n"), -1}, {Text("CD\n"), -1}}},
      {"raw stream in pieces of 4000", Framing::RawStream, Fill(9000, 0x5A), {4000, 4000, 1000},
       {{Fill(4000, 0x5A), -1}, {Fill(4000, 0x5A), -1}, {Fill(1000, 0x5A), -1}}},
  };
  // Each case is fed whole. The ring must end empty, so dropped and rejected bytes are consumed
  // too, not left waiting.
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    PacketReceiver receiver(c.framing);
    // Feed succeeds even when the parser reports an error result, as the -9 cases show.
    ASSERT_TRUE(receiver.Feed(c.input));
    EXPECT_EQ(receiver.results, c.results);
    EXPECT_EQ(receiver.packets, c.packets);
    EXPECT_EQ(receiver.ring().Used(), 0u);
    if (!HasLength(c.framing)) continue;
    // Byte by byte, payload bytes written straight into the record: the same answers.
    PacketReceiver direct(c.framing, std::nullopt, 65536, /*direct=*/true);
    // One byte per Feed makes the parser stop and resume at every position inside the header,
    // payload and tail.
    for (const unsigned char byte : c.input) ASSERT_TRUE(direct.Feed({&byte, 1}));
    EXPECT_EQ(direct.results, c.results);
    EXPECT_EQ(direct.packets, c.packets);
  }
}

struct WriteCase {
  const char* what;
  Framing framing;
  Bytes payload;
  int type;
  Bytes frame;
};

// Each case is the inverse of a parse case above, so writing and parsing agree byte for byte.
TEST(FramingTest, WritersGiveTheKnownFrames) {
  const Bytes threeHundredOnes = Fill(300, 0x01);
  const WriteCase cases[] = {
      {"FF AB", Framing::FF, {0x41, 0x42}, -1, {0x41, 0x42, 0x03, 0xFF}},
      {"FF check 0xFF sent as 0x00", Framing::FF, {0xBE, 0x41}, -1, {0xBE, 0x41, 0x00, 0xFF}},
      {"JC abc type 7", Framing::JC, Text("abc"), 7, {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x60, 0x07, 0x03}},
      {"JI abc", Framing::JI, Text("abc"), -1, {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x60, 0x03}},
      {"JR FF type 9", Framing::JR, {0xFF}, 9, {0x02, 0x01, 0xFF, 0x00, 0x09, 0x03}},
      {"JC check 0xFF stays", Framing::JC, {0xFF}, 1, {0x02, 0x01, 0x00, 0xFF, 0xFF, 0x01, 0x03}},
      {"N 300 bytes", Framing::N, threeHundredOnes, -1, Concat({{0x15, 0x2C}, threeHundredOnes, {0x00, 0x07}})},
      {"text line without its 0x0A", Framing::TextLine, Text("PING"), -1, Text("PING\n")},
      {"text line with its 0x0A", Framing::TextLine, Text("PING\n"), -1, Text("PING\n")},
      {"raw stream", Framing::RawStream, Text("abc"), -1, Text("abc")},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Written(c.framing, c.payload, c.type), c.frame);
    // The same frame in pieces around the payload, for a send straight from the payload.
    const unsigned char typeByte = static_cast<unsigned char>(c.type);
    // The type byte is passed the same way as in Written: a count of 1 only for a non-negative
    // type.
    const std::optional<FrameEnds> ends =
        EndsOf(c.framing, c.payload.data(), static_cast<int>(c.payload.size()), &typeByte, c.type >= 0 ? 1 : 0);
    ASSERT_TRUE(ends.has_value());
    // Only the first headBytes and tailBytes entries of each array are frame bytes.
    EXPECT_EQ(Concat({Bytes(ends->head.begin(), ends->head.begin() + static_cast<std::ptrdiff_t>(ends->headBytes)), c.payload,
                      Bytes(ends->tail.begin(), ends->tail.begin() + static_cast<std::ptrdiff_t>(ends->tailBytes))}),
              c.frame);
  }
}

struct RoomCase {
  Framing framing;
  Bytes payload;
  int room;     // free space the writer asks for
  int written;  // bytes it appends
};

// A writer facing one byte too little space refuses and leaves the ring as it was.
TEST(FramingTest, WritersNeedTheirWholeRoom) {
  const Bytes ten = Fill(10, 'a');
  // Room counts every frame byte. FF needs 10 + check + terminator = 12, and JC needs 10 + start +
  // 2 length + check + type + end = 16. A text line that already ends in 0x0A still asks for 11
  // but appends only its 10 bytes.
  const RoomCase cases[] = {
      {Framing::FF, ten, 12, 12},        {Framing::JC, ten, 16, 16},
      {Framing::JI, ten, 15, 15},        {Framing::JR, ten, 15, 15},
      {Framing::N, ten, 14, 14},         {Framing::TextLine, ten, 11, 11},
      {Framing::TextLine, Concat({Fill(9, 'a'), {0x0A}}), 11, 10},
      {Framing::RawStream, ten, 10, 10},
  };
  // These six bytes must survive a refused write untouched.
  const Bytes before = {1, 2, 3, 4, 5, 6};
  for (const RoomCase& c : cases) {
    const FramingRules& rules = RulesOf(c.framing);
    SCOPED_TRACE(rules.name);
    // Capacity room + 5 with six bytes held leaves room - 1 free, exactly one byte short.
    RingBuffer ring(static_cast<std::size_t>(c.room) + 5);
    ring.Write(before.data(), before.size());  // free: room - 1
    const unsigned char type = 3;
    const int extra = rules.typeByte ? 1 : 0;
    const int length = static_cast<int>(c.payload.size());
    // Peek reads without consuming, so the comparison below sees the ring exactly as the refused
    // write left it.
    EXPECT_EQ(rules.write(c.payload.data(), length, &type, extra, ring), kNoRoom);
    Bytes held(ring.Used());
    ring.Peek(held.data(), held.size());
    EXPECT_EQ(held, before);

    // Consuming one byte frees one more, so the full room is now available.
    ring.Advance(1);  // free: room
    EXPECT_EQ(rules.write(c.payload.data(), length, &type, extra, ring), c.written);
    // One byte of the six is gone, and the frame's bytes come after the rest.
    EXPECT_EQ(ring.Used(), before.size() - 1 + static_cast<std::size_t>(c.written));
  }
}

// Payloads a framing cannot carry are refused whole, however much space there is: JC and JR
// write exactly the one type byte their room provides for.
TEST(FramingTest, WritersRefusePayloadsTheirFramingCannotCarry) {
  struct Refused {
    const char* what;
    Framing framing;
    int length;
    int extraCount;
  };
  // Each case stays refused even in a ring of 1 << 20 bytes. JR 256, N 2049, FF 65534 and JI 65536
  // are past these framings' limits, an empty text line and a negative length are refused too, and
  // JC and JR require exactly one type byte.
  const Refused cases[] = {
      {"JC without a type byte", Framing::JC, 10, 0}, {"JC with two type bytes", Framing::JC, 10, 2},
      {"JR without a type byte", Framing::JR, 10, 0}, {"JR with two type bytes", Framing::JR, 10, 2},
      {"JR 256 bytes", Framing::JR, 256, 1},          {"N 2049 bytes", Framing::N, 2049, 0},
      {"FF 65534 bytes", Framing::FF, 65534, 0},      {"JI 65536 bytes", Framing::JI, 65536, 0},
      {"empty text line", Framing::TextLine, 0, 0},   {"negative length", Framing::RawStream, -1, 0},
  };
  // 70000 bytes covers every length tried, so the refusal cannot come from a short buffer.
  const Bytes payload = Fill(70000, 'a');
  const unsigned char types[2] = {1, 2};
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    RingBuffer ring(1 << 20);
    EXPECT_EQ(RulesOf(c.framing).write(payload.data(), c.length, types, c.extraCount, ring), kNoRoom);
    EXPECT_EQ(ring.Used(), 0u);
    // EndsOf must refuse in exactly the cases where the writer refuses.
    EXPECT_FALSE(EndsOf(c.framing, payload.data(), c.length, types, c.extraCount).has_value());
  }
}

// A JC frame without its type byte is refused as the writer refuses it.
TEST(FramingTest, EndsAreRefusedWithoutTheTypeByte) {
  const Bytes payload = Fill(10, 'a');
  // The count says one type byte, but the pointer is null, and that is refused.
  EXPECT_FALSE(EndsOf(Framing::JC, payload.data(), 10, nullptr, 1).has_value());
}

// ---- seeded round trips ---------------------------------------------------------------------

enum class Cuts { OneByteAtATime, RandomSplits, NoiseBetweenFrames };

// Type is -1 when the framing has no type byte.
struct Sent {
  Bytes payload;
  int type;
};

// Builds the traffic for one round trip. It keeps a single generator, so packets, noise and cuts
// all follow from the seed in the order they are drawn.
class RoundTrip {
 public:
  RoundTrip(const FramingRules& rules, std::optional<TunnelSide> receiver, unsigned seed)
      : rules_(rules), receiver_(receiver), random_(seed) {}

  // A payload the framing carries unchanged: no delimiter inside, and on a tunnel nothing that
  // could read as the start of a header where a frame's bytes are held alone.
  Sent NextPacket() {
    // One draw in eight picks a length from 1 to the capped largest payload. The rest stay between
    // 1 and 300, so most frames are small but long ones still occur.
    const int largest = std::min(rules_.largestPayload, 20000);
    const int length = random_() % 8 == 0 ? 1 + static_cast<int>(random_() % largest)
                                          : 1 + static_cast<int>(random_() % std::min(largest, 300));
    Sent sent{Bytes(static_cast<std::size_t>(length)), rules_.typeByte ? static_cast<int>(random_() % 256) : -1};
    for (auto& b : sent.payload) {
      b = static_cast<unsigned char>(random_());
      if (rules_.framing == Framing::FF && b == 0xFF) b = 0xFE;
      if (rules_.framing == Framing::TextLine && b == 0x0A) b = 0x0B;
      // The second character of the tunnel header ('O' or 'T') never appears, and the last payload
      // byte is never its first character, so no run of payload bytes begins that header.
      if (receiver_ && b == static_cast<unsigned char>(HeaderStart()[1])) b = '*';
    }
    // Half the text lines bring their own 0x0A, so the writer's two text line cases both occur.
    if (rules_.framing == Framing::TextLine && random_() % 2) sent.payload.back() = 0x0A;
    if (receiver_ && sent.payload.back() == static_cast<unsigned char>(HeaderStart()[0])) sent.payload.back() = '*';
    return sent;
  }

  Bytes Frame(const Sent& sent) {
    RingBuffer ring(2 * 65536);
    const Bytes frame = testing::FrameOf(ring, rules_.framing, sent.payload, sent.type, receiver_);
    EXPECT_FALSE(frame.empty());
    return frame;
  }

  // Bytes the framing skips between frames without an error.
  Bytes Noise() {
    // Between zero and five bytes. 0x02 and any byte with low nibble 5 are changed, so none of
    // them starts a JC, JI, JR or N frame.
    Bytes noise(random_() % 6);
    for (auto& b : noise) {
      b = static_cast<unsigned char>(random_());
      if (rules_.framing == Framing::N && (b & 0x0F) == 0x05) b ^= 0x01;
      if (b == 0x02) b = 0x01;
    }
    if (rules_.framing == Framing::FF) {
      // FF noise is cut to zero or one byte and then ended with 0xFF. That gives a lone terminator
      // or a one-byte frame, both of which the parser drops.
      noise.resize(noise.size() % 2);  // a one-byte frame
      noise.push_back(0xFF);
    }
    // Every byte of a text line or raw stream is payload, so those framings get no noise.
    if (rules_.framing == Framing::TextLine || rules_.framing == Framing::RawStream) noise.clear();
    return noise;
  }

  void Deliver(PacketReceiver& receiver, const Bytes& wire, Cuts cuts) {
    for (std::size_t at = 0; at < wire.size();) {
      std::size_t piece = 1;
      // Pieces are usually 1 to 40 bytes, and one in four draws allows up to 5000, so cuts land
      // both inside headers and across whole frames.
      if (cuts != Cuts::OneByteAtATime) piece = 1 + random_() % (random_() % 4 == 0 ? 5000 : 40);
      piece = std::min(piece, wire.size() - at);
      ASSERT_TRUE(receiver.Feed({wire.data() + at, piece}));
      at += piece;
    }
  }

  std::string_view HeaderStart() const {
    // A server-side receiver reads requests and a client-side receiver reads responses, so each
    // side's header starts differently.
    return *receiver_ == TunnelSide::Server ? "POST / HTTP/1.1\r\n" : "HTTP/1.1 200 OK\r\n";
  }

 private:
  const FramingRules& rules_;
  std::optional<TunnelSide> receiver_;
  std::mt19937 random_;
};

// A text line writer appends 0x0A when the payload lacks it, so the expected payload gains it too.
Bytes Delivered(const Sent& sent, Framing framing) {
  Bytes payload = sent.payload;
  if (framing == Framing::TextLine && payload.back() != 0x0A) payload.push_back(0x0A);
  return payload;
}

// Also with payload bytes written straight into the parser's record (`direct`), as a
// connection receives large payloads, where the framing has a length to know them by.
TEST(FramingTest, WrittenFramesComeBackWhateverTheCuts) {
  const std::optional<TunnelSide> tunnels[] = {std::nullopt, TunnelSide::Server, TunnelSide::Client};
  for (const FramingRules& rules : AllFramings()) {
    for (const auto& tunnel : tunnels) {
      for (Cuts cuts : {Cuts::OneByteAtATime, Cuts::RandomSplits, Cuts::NoiseBetweenFrames}) {
        for (const bool direct : {false, true}) {
          if (tunnel && cuts == Cuts::NoiseBetweenFrames) continue;  // noise would read as a body
          if (direct && !HasLength(rules.framing)) continue;
          // The seed is fixed by framing, cuts and tunnel. For example, framing 3 with cuts 2 and
          // no tunnel gives 3020. Direct and non-direct runs share a seed and so see the same
          // traffic.
          const unsigned seed = 1000u * static_cast<unsigned>(rules.framing) + 10u * static_cast<unsigned>(cuts) +
                                (tunnel ? 1u + static_cast<unsigned>(*tunnel) : 0u);
          SCOPED_TRACE(::testing::Message() << rules.name << " tunnel " << (tunnel ? static_cast<int>(*tunnel) : -1)
                                            << " cuts " << static_cast<int>(cuts) << " seed " << seed
                                            << (direct ? " direct" : ""));
          RoundTrip trip(rules, tunnel, seed);
          PacketReceiver receiver(rules.framing, tunnel, 65536, direct);
          std::vector<Sent> sent;
          Bytes wire;
          for (int i = 0; i < 24; ++i) {
            sent.push_back(trip.NextPacket());
            if (cuts == Cuts::NoiseBetweenFrames) {
              const Bytes noise = trip.Noise();
              wire.insert(wire.end(), noise.begin(), noise.end());
            }
            const Bytes frame = trip.Frame(sent.back());
            wire.insert(wire.end(), frame.begin(), frame.end());
            // A raw stream has no frame ends: on a tunnel its body runs on into the next header
            // when both are held, so there each frame is delivered before the next is sent.
            if (rules.framing == Framing::RawStream && tunnel) {
              trip.Deliver(receiver, wire, cuts);
              wire.clear();
            }
          }
          trip.Deliver(receiver, wire, cuts);

          // Any error means a frame or noise was misread.
          EXPECT_EQ(receiver.errors, 0);
          // A raw stream keeps no packet boundaries, so only the joined bytes are compared. No
          // packet may exceed 4000 bytes, matching the raw stream parse case.
          if (rules.framing == Framing::RawStream) {
            Bytes expected;
            Bytes got;
            for (const Sent& s : sent) expected.insert(expected.end(), s.payload.begin(), s.payload.end());
            for (const Packet& p : receiver.packets) {
              EXPECT_LE(p.payload.size(), 4000u);
              got.insert(got.end(), p.payload.begin(), p.payload.end());
            }
            EXPECT_TRUE(got == expected);
          } else {
            // Every other framing must return exactly one packet per frame sent, in order.
            ASSERT_EQ(receiver.packets.size(), sent.size());
            for (std::size_t i = 0; i < sent.size(); ++i) {
              EXPECT_TRUE(receiver.packets[i].payload == Delivered(sent[i], rules.framing)) << "packet " << i;
              EXPECT_EQ(receiver.packets[i].type, sent[i].type) << "packet " << i;
            }
          }
        }
      }
    }
  }
}

// Wherever a ring's end falls inside a frame, the writer puts the bytes of a frame that does
// not wrap (check byte included) and the parser takes the packet back whole.
TEST(FramingTest, FramesAcrossTheRingsEndComeBackWhole) {
  for (const FramingRules& rules : AllFramings()) {
    Bytes payload(40);
    // Bytes 0x30 + 7i differ from one position to the next, so a misplaced byte changes the
    // comparison.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(0x30 + 7 * i);
    const int type = rules.typeByte ? 0x5A : -1;
    const Bytes frame = Written(rules.framing, payload, type);
    // One byte stays in the ring before the frame, so that the positions keep their place.
    const std::size_t capacity = static_cast<std::size_t>(FrameRoom(rules.framing, 40)) + 1;
    // Each offset moves the write position, so the ring's end falls at every place inside the
    // frame once.
    for (std::size_t offset = 0; offset < capacity; ++offset) {
      SCOPED_TRACE(::testing::Message() << rules.name << " frame written from " << offset + 1);
      RingBuffer ring(capacity);
      const Bytes before(offset + 1, 0x01);
      ASSERT_EQ(ring.Write(before.data(), before.size()), static_cast<int>(before.size()));
      // Of the offset + 1 bytes written, all but one are consumed, which places the frame's first
      // byte at position offset + 1.
      ring.Advance(offset);
      const unsigned char typeByte = 0x5A;
      // The writer must fit the whole frame into exactly the free space.
      ASSERT_EQ(rules.write(payload.data(), 40, &typeByte, type >= 0 ? 1 : 0, ring), static_cast<int>(frame.size()));
      // The remaining filler byte is dropped so that the ring holds only the frame.
      ring.Advance(1);
      Bytes held(ring.Used());
      ring.Peek(held.data(), held.size());
      ASSERT_EQ(held, frame);

      ParserState state;
      const Bytes delivered = Delivered({payload, type}, rules.framing);
      // The parser's result is the delivered payload's length. The payload sits in the record, and
      // the type, if any, is in extra[0].
      ASSERT_EQ(rules.parse(ring, state), static_cast<int>(delivered.size()));
      EXPECT_EQ(Bytes(state.payload.begin(), state.payload.begin() + state.payloadLength), delivered);
      EXPECT_EQ(state.extraLength > 0 ? state.extra[0] : -1, type);
    }
  }
}

}  // namespace
}  // namespace wirekit
