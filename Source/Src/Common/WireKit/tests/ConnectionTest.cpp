// Connections over real loopback sockets, driven pass by pass from the test's own thread: every
// wait is a bounded wait for the socket to become readable.
#include "WireKit/Connection.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PacketReceiver.h"
#include "TestSupport/ManualClock.h"

namespace wirekit {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kWaitMicroseconds = 5'000'000;

struct LoopbackPair {
  explicit LoopbackPair(Framing framing, std::size_t receiveQueue = 1 << 16, std::size_t sendRing = 1 << 16)
      : client(framing, sendRing, receiveQueue), server(framing, sendRing, receiveQueue) {
    EXPECT_EQ(listener.Listen(0, "127.0.0.1"), 0);
    stSocketInfo self;
    EXPECT_EQ(listener.LocalInfo(self), 1);
    port = self.nPort;
    EXPECT_TRUE(client.Connect("127.0.0.1", port, "", 0));
    int accepted = -1;
    EXPECT_EQ(listener.Accept(accepted, kWaitMicroseconds), 1);
    server.Attach(accepted, static_cast<unsigned>(port));
  }
  SocketWrap listener;
  int port = 0;
  Connection client;
  Connection server;
};

// Sends what `from` holds and receives on `to` until `done` holds; false when nothing moves
// and the socket stays silent for the whole wait.
bool Pump(Connection& from, Connection& to, const std::function<bool()>& done) {
  for (int round = 0; round < 100000; ++round) {
    if (done()) return true;
    from.SendPass();
    const Connection::PassResult pass = to.ReceivePass();
    if (done()) return true;
    if (pass.packetBytes == 0 && to.Socket().Readable(kWaitMicroseconds) != 0) return done();
  }
  return done();
}

struct Read {
  int result;
  Bytes payload;
  int type;
};

Read ReadOne(Connection& connection, int allowedExtra = 1) {
  Bytes buffer(70000);
  unsigned char type = 0xEE;
  const int result = connection.ReadPacket(buffer.data(), static_cast<int>(buffer.size()), allowedExtra, &type);
  buffer.resize(result > 0 ? static_cast<std::size_t>(result) : 0);
  return {result, buffer, type == 0xEE ? -1 : type};
}

// The `sent` packets the client sent reach the server whole, in the order sent (each payload's
// first byte its number).
void ExpectArriveInOrder(LoopbackPair& pair, int sent) {
  std::vector<int> order;
  ASSERT_TRUE(Pump(pair.client, pair.server, [&] {
    for (Read read = ReadOne(pair.server, 0); read.result > 0; read = ReadOne(pair.server, 0)) {
      order.push_back(read.payload[0]);
    }
    return static_cast<int>(order.size()) == sent;
  }));
  for (int i = 0; i < sent; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(ConnectionTest, PacketsCrossLoopbackInEveryFraming) {
  for (const FramingRules& rules : AllFramings()) {
    SCOPED_TRACE(rules.name);
    LoopbackPair pair(rules.framing);
    ASSERT_EQ(pair.client.Status(), WK_CONNECTED);
    const std::vector<Bytes> payloads = {Bytes(1, 'a'), Bytes(200, 'b'), Bytes(std::min(rules.largestPayload, 3000), 'c')};
    std::size_t total = 0;
    for (const Bytes& payload : payloads) {
      const unsigned char type = static_cast<unsigned char>(payload.size());
      ASSERT_GT(pair.client.SendPacket(payload.data(), static_cast<int>(payload.size()), &type, rules.typeByte ? 1 : 0), 0);
      total += payload.size() + (rules.framing == Framing::TextLine ? 1 : 0);
    }
    stTransmission info;
    pair.client.GetTransmissionInfo(info);
    EXPECT_EQ(info.nPacketsSent, 3u);
    Bytes received;
    std::vector<Read> reads;
    ASSERT_TRUE(Pump(pair.client, pair.server, [&] {
      for (Read read = ReadOne(pair.server); read.result > 0; read = ReadOne(pair.server)) {
        received.insert(received.end(), read.payload.begin(), read.payload.end());
        reads.push_back(read);
      }
      return received.size() == total;
    }));
    if (rules.framing == Framing::RawStream) continue;  // no packet bounds to compare
    ASSERT_EQ(reads.size(), payloads.size());
    for (std::size_t i = 0; i < payloads.size(); ++i) {
      EXPECT_EQ(reads[i].payload.size(), payloads[i].size() + (rules.framing == Framing::TextLine ? 1 : 0));
      EXPECT_EQ(reads[i].type, rules.typeByte ? static_cast<int>(payloads[i].size() & 0xFF) : -1);
    }
  }
}

TEST(ConnectionTest, APeerThatClosesLeavesItsPacketsToBeRead) {
  LoopbackPair pair(Framing::JC);
  const unsigned char type = 4;
  const Bytes payload = {'x', 'y'};
  ASSERT_GT(pair.server.SendPacket(payload.data(), 2, &type, 1), 0);
  ASSERT_GT(pair.server.SendPacket(payload.data(), 2, &type, 1), 0);
  while (pair.server.SendPass() > 0) {
  }
  pair.server.Disconnect();
  // Broken once the close is seen; the packets already received stay readable.
  ASSERT_EQ(pair.client.Socket().Readable(kWaitMicroseconds), 0);
  for (int round = 0; round < 100 && pair.client.Status() == WK_CONNECTED; ++round) {
    pair.client.ReceivePass();
    pair.client.Socket().Readable(kWaitMicroseconds);
  }
  EXPECT_EQ(pair.client.Status(), WK_DISCONNECTED);
  EXPECT_EQ(ReadOne(pair.client).result, 2);
  EXPECT_EQ(ReadOne(pair.client).result, 2);
  EXPECT_EQ(ReadOne(pair.client).result, -8);
  EXPECT_EQ(pair.client.SendPacket(payload.data(), 2, &type, 1), -8);

  pair.client.Disconnect();
  EXPECT_EQ(pair.client.Status(), WK_CLOSED);
  EXPECT_FALSE(pair.client.Reconnect());  // the address went with the disconnect
  EXPECT_EQ(ReadOne(pair.client).result, -8);
}

// A full server asks whether a client's peer has gone before it turns a newcomer away: the
// question sees a close, and leaves what the peer sent before it to be read.
TEST(ConnectionTest, WhetherThePeerHasGoneIsToldAndItsBytesStay) {
  struct Case {
    const char* what;
    bool sends;
    bool closes;
  };
  for (const Case& c : {Case{"sends and stays", true, false}, Case{"sends and closes", true, true},
                        Case{"closes at once", false, true}}) {
    SCOPED_TRACE(c.what);
    LoopbackPair pair(Framing::JC);
    const unsigned char type = 4;
    const Bytes payload = {'x', 'y'};
    if (c.sends) {
      ASSERT_GT(pair.client.SendPacket(payload.data(), 2, &type, 1), 0);
      while (pair.client.SendPass() > 0) {
      }
    }
    if (c.closes) pair.client.Disconnect();
    ASSERT_EQ(pair.server.Socket().Readable(kWaitMicroseconds), 0);
    EXPECT_EQ(pair.server.PeerGone(), c.closes);
    EXPECT_EQ(pair.server.PeerGone(), c.closes);  // asking again changes nothing
    if (c.sends) {
      pair.server.ReceivePass();
      EXPECT_EQ(ReadOne(pair.server).result, 2);
    }
  }
}

TEST(ConnectionTest, ResettingDropsAHalfFrameAndTheQueue) {
  LoopbackPair pair(Framing::JC);
  const unsigned char type = 1;
  const Bytes whole = {'o', 'k'};
  ASSERT_GT(pair.client.SendPacket(whole.data(), 2, &type, 1), 0);
  ASSERT_TRUE(Pump(pair.client, pair.server, [&] {
    stTransmission info;
    pair.server.GetTransmissionInfo(info);
    return info.nPacketsReceived == 1;
  }));
  const Bytes half = {0x02, 0x05, 0x00, 'h', 'a'};  // a frame of five payload bytes, cut short
  ASSERT_EQ(send(pair.client.Socket().Descriptor(), half.data(), half.size(), MSG_NOSIGNAL), 5);
  ASSERT_EQ(pair.server.Socket().Readable(kWaitMicroseconds), 0);
  pair.server.ReceivePass();

  pair.server.ResetTransmissionInfo();
  stTransmission info;
  pair.server.GetTransmissionInfo(info);
  EXPECT_EQ(info.nReceiveWaiting, 0u);
  EXPECT_EQ(ReadOne(pair.server).result, 0);
  // Had the half frame stayed, this frame would be read as its missing payload.
  ASSERT_GT(pair.client.SendPacket(whole.data(), 2, &type, 1), 0);
  Read read{0, {}, -1};
  ASSERT_TRUE(Pump(pair.client, pair.server, [&] { return (read = ReadOne(pair.server)).result != 0; }));
  EXPECT_EQ(read.result, 2);
  EXPECT_EQ(read.payload, whole);
}

// A tiny receive queue: packets wait in the packet area and the socket until the importer
// reads, and none is lost or reordered.
TEST(ConnectionTest, AFullReceiveQueueHoldsBackWithoutLoss) {
  LoopbackPair pair(Framing::JI, 64);
  constexpr int kPackets = 400;
  for (int i = 0; i < kPackets; ++i) {
    const Bytes payload(40, static_cast<unsigned char>(i));
    ASSERT_GT(pair.client.SendPacket(payload.data(), 40, nullptr, 0), 0);
  }
  std::vector<int> order;
  ASSERT_TRUE(Pump(pair.client, pair.server, [&] {
    for (Read read = ReadOne(pair.server, 0); read.result > 0; read = ReadOne(pair.server, 0)) {
      order.push_back(read.payload[0]);
    }
    return order.size() == kPackets;
  }));
  for (int i = 0; i < kPackets; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i & 0xFF);
}

// A reader with nothing to read sends what it wrote itself. Once the socket takes no more it
// says so once, stops trying, and the send side's passes move the rest when the peer reads.
TEST(ConnectionTest, AReadersSendGoesOutUntilTheSocketIsFull) {
  LoopbackPair pair(Framing::JI, 1 << 20, 1 << 20);
  const int small = 4096;  // small kernel buffers fill after a few packets
  ASSERT_EQ(setsockopt(pair.client.Socket().Descriptor(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  ASSERT_EQ(setsockopt(pair.server.Socket().Descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
  int sent = 0;
  const auto sendNext = [&] {
    const Bytes payload(1000, static_cast<unsigned char>(sent++));
    return pair.client.SendPacket(payload.data(), 1000, nullptr, 0);
  };
  ASSERT_GT(sendNext(), 0);
  EXPECT_FALSE(pair.client.TrySendPass());
  EXPECT_EQ(pair.client.SendWaiting(), 0u);

  bool full = false;
  while (!full && sent < 10000) {
    ASSERT_GT(sendNext(), 0);
    full = pair.client.TrySendPass();
  }
  ASSERT_TRUE(full);
  EXPECT_TRUE(pair.client.SendBlocked());
  ASSERT_GT(sendNext(), 0);
  const std::uint32_t waiting = pair.client.SendWaiting();
  EXPECT_FALSE(pair.client.TrySendPass());
  EXPECT_EQ(pair.client.SendWaiting(), waiting);

  std::vector<int> order;
  ASSERT_TRUE(Pump(pair.client, pair.server, [&] {
    for (Read read = ReadOne(pair.server, 0); read.result > 0; read = ReadOne(pair.server, 0)) {
      order.push_back(read.payload[0]);
    }
    return static_cast<int>(order.size()) == sent;
  }));
  for (int i = 0; i < sent; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i & 0xFF);
  EXPECT_FALSE(pair.client.SendBlocked());
}

// After a packet is framed the send side is woken unless nothing is left for it: a lone
// packet after a read that found nothing goes out at once; packets of a longer exchange wake
// the send side, which sends together what waits when it runs, also while the importer reads
// the socket itself (the library's thread resting): nothing waits for the importer's next read.
// A send side already woken, its pass not begun, is not woken again: that pass sends both.
TEST(ConnectionTest, AFramedPacketIsLeftToTheSendSideUnlessItWentOut) {
  LoopbackPair pair(Framing::JI);
  int sent = 0;
  struct Step {
    const char* what;
    bool readFirst;  // an empty read before the packet
    bool watched;    // the library's thread watches the socket
    int length;
    bool woken;
    bool passes;  // the send side's pass runs after it
  };
  const Step steps[] = {
      {"a lone packet after an empty read", true, true, 100, false, false},
      {"the next one before any read", false, true, 100, true, false},
      {"another before the send side's pass", false, true, 100, false, true},
      {"after a longer exchange", true, true, 100, true, true},
      {"after a one-packet exchange again", true, true, 100, false, false},
      {"the next one, the importer reading the socket", false, false, 100, true, true},
      {"a larger one, the importer reading the socket", false, false, 16000, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    pair.client.SetWatched(step.watched);
    if (step.readFirst) {
      ASSERT_EQ(ReadOne(pair.client, 0).result, 0);
    }
    const Bytes payload(static_cast<std::size_t>(step.length), static_cast<unsigned char>(sent++));
    const int frame = pair.client.SendPacket(payload.data(), step.length, nullptr, 0);
    ASSERT_GT(frame, 0);
    EXPECT_EQ(pair.client.SendSideNeeded(frame), step.woken);
    if (step.passes) {
      pair.client.SendPass();
    } else if (!step.woken) {
      EXPECT_EQ(pair.client.SendWaiting(), 0u);  // out already: nothing is left behind
    }
  }
  ExpectArriveInOrder(pair, sent);
}

// One pass takes everything the socket holds, even more than the receive ring's size.
TEST(ConnectionTest, OnePassEmptiesASocketHoldingMoreThanTheRing) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  Connection server(Framing::JI, 1 << 16, 1 << 20);
  server.Attach(ends[0], 5000);
  constexpr int kPackets = 3;
  constexpr int kPayload = 40000;  // three frames: nearly twice the ring
  RingBuffer ring(kPayload + 16);
  for (int i = 0; i < kPackets; ++i) {
    const Bytes bytes = testing::FrameOf(ring, Framing::JI, Bytes(kPayload, static_cast<unsigned char>('a' + i)));
    ASSERT_EQ(send(ends[1], bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  EXPECT_EQ(server.ReceivePass().packetBytes, kPackets * kPayload);
  for (int i = 0; i < kPackets; ++i) {
    const Read read = ReadOne(server, 0);
    ASSERT_EQ(read.result, kPayload);
    EXPECT_EQ(read.payload[0], 'a' + i);
  }
  close(ends[1]);
}

// A frame longer than the receive ring, arriving in pieces: its payload is gathered across
// passes, the check byte still guards it, and the next frame follows.
TEST(ConnectionTest, AFrameLongerThanTheRingArrivesInPieces) {
  struct Case {
    Framing framing;
    bool spoiled;  // the long frame's check byte flipped
  };
  for (const Case& test : {Case{Framing::JC, false}, Case{Framing::JI, false}, Case{Framing::JC, true}}) {
    SCOPED_TRACE(::testing::Message() << RulesOf(test.framing).name << (test.spoiled ? " spoiled" : ""));
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    Connection server(test.framing, 1 << 16, 1 << 20);
    server.Attach(ends[0], 5000);
    const int type = RulesOf(test.framing).typeByte ? 5 : -1;
    Bytes payload(65535);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * 7 + i / 256);
    RingBuffer ring(1 << 17);
    Bytes stream = testing::FrameOf(ring, test.framing, payload, type);
    if (test.spoiled) stream[3 + payload.size()] ^= 1;  // after the start byte and the length
    const Bytes next = testing::FrameOf(ring, test.framing, Bytes{1, 2, 3}, type);
    stream.insert(stream.end(), next.begin(), next.end());
    // Cut after part of the payload, then in the middle of it, then the rest and the next frame.
    std::size_t sent = 0;
    for (const std::size_t cut : {std::size_t{1000}, std::size_t{41000}, stream.size()}) {
      ASSERT_EQ(send(ends[1], stream.data() + sent, cut - sent, MSG_DONTWAIT | MSG_NOSIGNAL), static_cast<ssize_t>(cut - sent));
      sent = cut;
      ASSERT_EQ(server.Socket().Readable(kWaitMicroseconds), 0);
      server.ReceivePass();
    }
    stTransmission info;
    server.GetTransmissionInfo(info);
    EXPECT_EQ(info.nBytesReceived, stream.size());
    EXPECT_EQ(info.nFramingErrors, test.spoiled ? 1u : 0u);
    if (!test.spoiled) {
      const Read whole = ReadOne(server);
      EXPECT_EQ(whole.payload, payload);
      EXPECT_EQ(whole.type, type);
    }
    const Read last = ReadOne(server);
    EXPECT_EQ(last.payload, (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadOne(server).result, 0);
    close(ends[1]);
  }
}

// A large frame whose send finds the peer gone: the packet still counts as framed and sent,
// its bytes as waiting, and the connection is broken once the caller has woken the send side.
TEST(ConnectionTest, ALargeFrameToAPeerThatIsGoneBreaksTheConnection) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  Connection sender(Framing::JC, 1 << 20, 1 << 20);
  sender.Attach(ends[0], 5000);
  close(ends[1]);
  const Bytes payload(40000, 'g');
  const unsigned char type = 1;
  ASSERT_EQ(sender.SendPacket(payload.data(), 40000, &type, 1), 40006);
  EXPECT_TRUE(sender.SendSideNeeded(40006));
  EXPECT_EQ(sender.Status(), WK_DISCONNECTED);
  stTransmission info;
  sender.GetTransmissionInfo(info);
  EXPECT_EQ(info.nPacketsSent, 1u);
  EXPECT_EQ(info.nBytesSent, 0u);
  EXPECT_EQ(info.nSendWaiting, 40006u);
  EXPECT_EQ(sender.SendPacket(payload.data(), 40000, &type, 1), -8);
}

// A large frame whose send finds the socket broken while the connection is connected again (a
// reconnect between the failure and its report, as an importer's ReConnect from another
// thread): the failure stays with the old socket, and the new one is connected and carries
// packets. No library thread sends here: the frame goes out from the caller's thread.
TEST(ConnectionTest, ASendThatFailsAcrossAReconnectLeavesTheNewSocketWhole) {
  LoopbackPair pair(Framing::JC, 1 << 16, 1 << 17);
  ASSERT_EQ(shutdown(pair.client.Socket().Descriptor(), SHUT_WR), 0);  // its next send fails
  bool reconnected = false;
  pair.client.SetSendBrokeHook([&] {
    if (!std::exchange(reconnected, true)) {
      EXPECT_TRUE(pair.client.Reconnect());
    }
  });
  const Bytes large(40000, 'l');
  const unsigned char type = 1;
  EXPECT_EQ(pair.client.SendPacket(large.data(), 40000, &type, 1), 40006);
  ASSERT_TRUE(reconnected);
  EXPECT_EQ(pair.client.Status(), WK_CONNECTED);

  int accepted = -1;
  ASSERT_EQ(pair.listener.Accept(accepted, kWaitMicroseconds), 1);
  pair.server.Attach(accepted, static_cast<unsigned>(pair.port));
  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  ASSERT_EQ(pair.client.SendPacket(hello.data(), 5, &type, 1), 11);
  Read read{};
  ASSERT_TRUE(Pump(pair.client, pair.server, [&] { return (read = ReadOne(pair.server)).result != 0; }));
  EXPECT_EQ(read.payload, hello);
}

// Large frames in a run, small ones between them and one whose payload was spoiled, each sent
// with the next frame's header: received by the library's passes or by a reader's own (whose
// buffer then takes a whole payload straight), each sound packet comes whole and in order, the
// spoiled one is a framing error, and every byte counts once.
TEST(ConnectionTest, LargeFramesInARunComeWholeAndInOrder) {
  const std::vector<int> sizes = {65535, 3, 50000, 65535, 40000, 1, 33000};
  constexpr std::size_t kSpoiled = 2;
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "reader's passes" : "library's passes");
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    Connection server(Framing::JC, 1 << 16, 1 << 20);
    server.Attach(ends[0], 5000);
    RingBuffer ring(1 << 17);
    Bytes stream;
    std::vector<std::size_t> cuts;  // after each frame and the next one's header
    std::vector<Bytes> expected;
    for (std::size_t n = 0; n < sizes.size(); ++n) {
      Bytes payload(static_cast<std::size_t>(sizes[n]));
      for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * (n + 3) + n);
      Bytes frame = testing::FrameOf(ring, Framing::JC, payload, 7);
      if (n == kSpoiled) {
        frame[100] ^= 0x10;
      } else {
        expected.push_back(payload);
      }
      stream.insert(stream.end(), frame.begin(), frame.end());
      cuts.push_back(stream.size() + (n + 1 < sizes.size() ? 3 : 0));
    }
    std::vector<Bytes> got;
    std::size_t sent = 0;
    Bytes buffer(65536);
    for (const std::size_t cut : cuts) {
      ASSERT_EQ(send(ends[1], stream.data() + sent, cut - sent, MSG_DONTWAIT | MSG_NOSIGNAL), static_cast<ssize_t>(cut - sent));
      sent = cut;
      // The library's thread would see the bytes arrive; a reader's read then receives them.
      if (reader) server.SawReadable();
      if (!reader) server.ReceivePass();
      for (;;) {
        unsigned char type = 0;
        int result = server.ReadPacket(buffer.data(), static_cast<int>(buffer.size()), 1, &type);
        if (result == 0 && reader) result = server.ReaderReceive(buffer.data(), static_cast<int>(buffer.size()), 1, &type);
        if (result <= 0) break;
        EXPECT_EQ(type, 7);
        got.emplace_back(buffer.begin(), buffer.begin() + result);
      }
    }
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t n = 0; n < got.size(); ++n) EXPECT_TRUE(got[n] == expected[n]) << "packet " << n;
    stTransmission info;
    server.GetTransmissionInfo(info);
    EXPECT_EQ(info.nBytesReceived, stream.size());
    EXPECT_EQ(info.nPacketsReceived, expected.size());
    EXPECT_EQ(info.nFramingErrors, 1u);
    close(ends[1]);
  }
}

// A ring's bytes on both sides of its end go out in one call, also when the socket takes only
// part of them, and come in on both sides of the receiving ring's end: the stream keeps its
// order.
TEST(ConnectionTest, RingsThatWrapSendAndReceiveTheStreamInOrder) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const int small = 4096;
  ASSERT_EQ(setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  SocketWrap sender, receiver;
  sender.Attach(ends[0]);
  receiver.Attach(ends[1]);

  // Each ring keeps one byte before its write position so that the positions keep their place
  // near the end: what follows wraps.
  const auto nearTheEnd = [](RingBuffer& ring, std::size_t offset) {
    const Bytes before(offset + 1, 0);
    ring.Write(before.data(), before.size());
    ring.Advance(offset);
  };
  constexpr std::size_t kStream = 60000;
  RingBuffer out(kStream + 1);
  nearTheEnd(out, 40000);
  Bytes stream(kStream);
  for (std::size_t i = 0; i < kStream; ++i) stream[i] = static_cast<unsigned char>(i * 131 / 7);
  ASSERT_EQ(out.Write(stream.data(), kStream), static_cast<int>(kStream));
  out.Advance(1);
  ASSERT_FALSE(out.UsedParts()[1].empty());

  RingBuffer in(30000);
  Bytes got;
  bool partial = false;
  bool intoBothParts = false;
  while (got.size() < kStream) {
    const std::size_t waiting = out.Used();
    const int sent = sender.Send(out.UsedParts());
    if (sent > 0) {
      partial = partial || static_cast<std::size_t>(sent) < waiting;
      out.Advance(static_cast<std::size_t>(sent));
    } else {
      ASSERT_TRUE(sent == 0 || sent == -4) << sent;
    }
    ASSERT_EQ(receiver.Readable(kWaitMicroseconds), 0);
    nearTheEnd(in, 29000);  // 1000 bytes up to the end, the rest from the first byte
    const int received = receiver.ReceiveInto(in);
    ASSERT_GT(received, 0);
    intoBothParts = intoBothParts || received > 1000;
    Bytes piece(in.Used());
    in.Read(piece.data(), piece.size());
    got.insert(got.end(), piece.begin() + 1, piece.end());  // after the byte kept
  }
  EXPECT_TRUE(partial);
  EXPECT_TRUE(intoBothParts);
  EXPECT_EQ(got, stream);
}

// A server-side connection accepted on port 80 speaks through HTTP headers both ways.
TEST(ConnectionTest, AConnectionAcceptedOnPort80Tunnels) {
  using namespace std::string_literals;
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const timeval bound{5, 0};  // the test's own reads below wait at most this long
  ASSERT_EQ(setsockopt(ends[1], SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound), 0);
  Connection server(Framing::JC, 1 << 16, 1 << 16);
  server.Attach(ends[0], 80);
  const std::string request =
      "POST / HTTP/1.1\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: 9\r\n\r\n"
      "\x02\x03\x00" "abc" "\x60\x07\x03"s;
  ASSERT_EQ(write(ends[1], request.data(), request.size()), static_cast<ssize_t>(request.size()));
  server.ReceivePass();
  const Read received = ReadOne(server);
  EXPECT_EQ(received.result, 3);
  EXPECT_EQ(received.type, 7);

  const unsigned char type = 7;
  ASSERT_EQ(server.SendPacket(reinterpret_cast<const unsigned char*>("abc"), 3, &type, 1), 9);
  while (server.SendPass() > 0) {
  }
  const std::string response =
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: 9\r\n\r\n"
      "\x02\x03\x00" "abc" "\x60\x07\x03"s;
  std::string got(response.size(), '\0');
  ASSERT_EQ(recv(ends[1], got.data(), got.size(), MSG_WAITALL), static_cast<ssize_t>(response.size()));
  EXPECT_EQ(got, response);

  // A large frame goes to the socket at once, from the payload itself: still behind its header.
  const std::string large(40000, 'L');  // an even count of one byte: check byte 0
  ASSERT_EQ(server.SendPacket(reinterpret_cast<const unsigned char*>(large.data()), 40000, &type, 1), 40006);
  EXPECT_EQ(server.SendWaiting(), 0u);  // nothing left for a send pass
  const std::string largeResponse =
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: 40006\r\n\r\n"
      "\x02\x40\x9C"s + large + "\x00\x07\x03"s;
  got.assign(largeResponse.size(), '\0');
  ASSERT_EQ(recv(ends[1], got.data(), got.size(), MSG_WAITALL), static_cast<ssize_t>(largeResponse.size()));
  EXPECT_TRUE(got == largeResponse);
  stTransmission info;
  server.GetTransmissionInfo(info);
  EXPECT_EQ(info.nPacketsSent, 2u);
  EXPECT_EQ(info.nBytesSent, response.size() + largeResponse.size());
  close(ends[1]);
}

// ThreadSanitizer keeps shadow memory for every word a thread touches, several times the word's
// own size: the resident memory it adds is its own, not the code's. AddressSanitizer's allocator
// adds pages of its own to every block (headers, redzones, its size classes' regions), but it
// counts the bytes the code holds: under it a connection is measured by that count, which also
// holds blocks allocated and never touched. Elsewhere by the resident memory it adds.
#if defined(__SANITIZE_THREAD__)
#define TK_SHADOWED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TK_SHADOWED_MEMORY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TK_COUNTED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TK_COUNTED_HEAP 1
#endif
#endif

#if defined(TK_COUNTED_HEAP)
#include <sanitizer/allocator_interface.h>
long MemoryInUse() { return static_cast<long>(__sanitizer_get_current_allocated_bytes()); }
#else
long MemoryInUse() {
  long total = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}
#endif

// A server keeps a connection per client, most of them idle: until bytes arrive, one costs a
// few KiB, not its parser's 64 KiB record or its rings' megabytes. Under ThreadSanitizer the
// bound is not asserted; the connections are still made and reset, for the sanitizer to look at.
TEST(ConnectionTest, AConnectionThatNeverReceivedCostsLittleMemory) {
  constexpr int kConnections = 64;
  std::vector<std::unique_ptr<Connection>> connections;
  connections.reserve(kConnections);
  const long before = MemoryInUse();
  for (int n = 0; n < kConnections; ++n) {
    connections.push_back(std::make_unique<Connection>(Framing::JC, 0x100000, 0x200000));
    connections.back()->ResetTransmissionInfo();  // as the server does when it takes a slot
  }
  const long perConnection = (MemoryInUse() - before) / kConnections;
#if !defined(TK_SHADOWED_MEMORY)
  EXPECT_LT(perConnection, 8 * 1024);
#else
  static_cast<void>(perConnection);
#endif
}

// A tunnelling peer over loopback that starts a header, never ends it and then closes: the
// header's bytes count as a framing error and go, and the connection reads on until it sees the
// close (a full receive ring would never be read again).
TEST(ConnectionTest, AnEndlessTunnelHeaderIsDroppedAndTheCloseSeen) {
  SocketWrap listener;
  ASSERT_EQ(listener.Listen(0, "127.0.0.1"), 0);
  stSocketInfo self;
  ASSERT_EQ(listener.LocalInfo(self), 1);
  SocketWrap peer;
  ASSERT_EQ(peer.Connect("127.0.0.1", self.nPort, "", 0), 0);
  int accepted = -1;
  ASSERT_EQ(listener.Accept(accepted, kWaitMicroseconds), 1);
  Connection server(Framing::JC, 1 << 16, 1 << 16);
  server.Attach(accepted, 443);

  std::string endless = "POST / HTTP/1.1\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: ";
  endless += std::string(100000, '7');
  std::thread writer([&] {
    const int fd = peer.Descriptor();
    for (std::size_t at = 0; at < endless.size();) {
      pollfd waiting{fd, POLLOUT, 0};
      if (poll(&waiting, 1, 5000) != 1) break;
      const ssize_t sent = send(fd, endless.data() + at, endless.size() - at, MSG_NOSIGNAL);
      if (sent <= 0) break;
      at += static_cast<std::size_t>(sent);
    }
    peer.Close();
  });
  for (int round = 0; round < 10000 && server.Status() == WK_CONNECTED; ++round) {
    server.ReceivePass();
    if (server.Status() == WK_CONNECTED) server.Socket().Readable(kWaitMicroseconds);
  }
  writer.join();
  EXPECT_EQ(server.Status(), WK_DISCONNECTED);
  stTransmission info;
  server.GetTransmissionInfo(info);
  EXPECT_EQ(info.nBytesReceived, endless.size());
  EXPECT_GE(info.nFramingErrors, 1u);
  EXPECT_LT(info.nReceiveWaiting, kLongestTunnelHeader);
}

}  // namespace
}  // namespace wirekit
