/*
 * Tests the HTTP header a tunnelling side writes before its frames, and how a receiving side
 * strips its peer's headers before frame parsing. The text WriteTunnelHeader leaves in the ring is
 * compared exactly. The stripper is driven through PacketReceiver, which feeds arrivals into a
 * ring and parses behind the tunnel. Each StripCase lists the packets, error count and leftover
 * ring bytes its arrivals must yield, and every case runs for a server receiving requests and for
 * a client receiving responses.
 */
#include "WireKit/HttpTunnel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PacketReceiver.h"

namespace wirekit {
namespace {

using testing::Packet;
using testing::PacketReceiver;
using Bytes = std::vector<unsigned char>;

// Both headers state a Content-Length of 9, the frame length the first test passes, so the written
// text must match them byte for byte.
const std::string kRequest =
    "POST / HTTP/1.1\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: 9\r\n\r\n";
const std::string kResponse =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: Keep-Alive\r\nContent-Length: 9\r\n\r\n";

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Copies every held byte out with Peek, leaving the ring's contents as they were.
std::string Held(const RingBuffer& ring) {
  std::string text(ring.Used(), '\0');
  ring.Peek(text.data(), text.size());
  return text;
}

TEST(HttpTunnelTest, EachSideWritesItsHeaderWithTheFrameLength) {
  struct Case {
    TunnelSide side;
    const std::string& header;
  };
  for (const Case& c : {Case{TunnelSide::Client, kRequest}, Case{TunnelSide::Server, kResponse}}) {
    SCOPED_TRACE(c.header.substr(0, 4));
    // The header goes in only when the frame will fit after it, with a byte to spare.
    RingBuffer tight(c.header.size() + 9);
    // The header plus 9 bytes fills this ring exactly, with no byte to spare, so nothing is
    // written.
    EXPECT_FALSE(WriteTunnelHeader(tight, c.side, 9));
    EXPECT_EQ(tight.Used(), 0u);

    RingBuffer ring(c.header.size() + 10);
    // A zero frame length is refused outright, although the ring has room for it.
    EXPECT_FALSE(WriteTunnelHeader(ring, c.side, 0));
    EXPECT_EQ(ring.Used(), 0u);
    EXPECT_TRUE(WriteTunnelHeader(ring, c.side, 9));
    EXPECT_EQ(Held(ring), c.header);
  }
}

const Bytes kJcFrame = {0x02, 0x03, 0x00, 0x61, 0x62, 0x63, 0x60, 0x07, 0x03};

struct StripCase {
  const char* what;
  Framing framing;
  std::vector<std::string> arrivals;  // each as one arrival on the receiving side
  std::vector<Packet> packets;
  // Bytes still waiting in the receiver's ring after the last arrival, such as the start of what
  // may yet become a whole header.
  std::size_t leftInRing;
  // Count of negative parser results, each a framing error the receiver records; 1 where an
  // overlong header is dropped.
  int errors = 0;
};

// What a receiving side makes of its peer's headers and frames. `header` is the header its
// peer writes and `letter` that header's first byte.
std::vector<StripCase> StripCases(const std::string& header) {
  // The first byte is 'P' for a request or 'H' for a response, so cases can build data that starts
  // like a header without being one.
  const std::string letter(1, header[0]);
  const std::string jc(kJcFrame.begin(), kJcFrame.end());
  const std::string longLine = letter + std::string(120, 'x') + "\n";
  // The header without its blank line, and padding that makes a header end exactly at the bound.
  const std::string unended = header.substr(0, header.size() - 4);
  // Its length comes to exactly kLongestTunnelHeader: (size - 4) + (kLongestTunnelHeader - size) +
  // 4.
  const std::string padded = unended + std::string(kLongestTunnelHeader - header.size(), ' ') + "\r\n\r\n";
  // The letter-led cases show the header is recognised by its text, not by its first byte. The FF
  // case's checksum byte XORs the five payload bytes, 0x78 being 'x'. A proper prefix waits: 1 +
  // 10 = 11 bytes stay in the ring.
  return {
      {"header then a JC frame", Framing::JC, {header + jc}, {{B("abc"), 7}}, 0},
      {"header alone is consumed", Framing::JC, {header}, {}, 0},
      {"header split across two arrivals", Framing::JC, {header.substr(0, 30), header.substr(30) + jc},
       {{B("abc"), 7}}, 0},
      {"header start split before its blank line", Framing::TextLine,
       {header.substr(0, header.size() - 3), header.substr(header.size() - 3) + "ok\n"}, {{B("ok\n"), -1}}, 0},
      {"data led by the letter but no header is frame data", Framing::TextLine, {longLine},
       {{B(longLine), -1}}, 0},
      {"a short line led by the letter after its own header", Framing::TextLine,
       {header, letter + "ING\n"}, {{B(letter + "ING\n"), -1}}, 0},
      {"a short line led by the letter in one arrival with its header", Framing::TextLine,
       {header + letter + "ING\n"}, {{B(letter + "ING\n"), -1}}, 0},
      {"the tail of an FF frame led by the letter", Framing::FF,
       {header + "x", letter + "ing" + std::string(1, static_cast<char>(0x78 ^ 'i' ^ 'n' ^ 'g' ^ letter[0])) + "\xFF"},
       {{B("x" + letter + "ing"), -1}}, 0},
      {"a proper prefix of the header start waits", Framing::TextLine, {letter, header.substr(1, 10)}, {}, 11},
      {"a header ending at the bound is consumed", Framing::JC, {padded + jc}, {{B("abc"), 7}}, 0},
      {"a header not ended within the bound is dropped, what follows parsed", Framing::JC,
       {unended + std::string(kLongestTunnelHeader, 'x') + jc}, {{B("abc"), 7}}, 0, 1},
      {"the same in pieces that each leave the header short", Framing::JC,
       {unended, std::string(3000, 'x'), std::string(3000, 'x') + jc}, {{B("abc"), 7}}, 0, 1},
      {"a header one byte past the bound is dropped", Framing::JC, {unended + " " + padded.substr(unended.size()) + jc},
       {{B("abc"), 7}}, 0, 1},
  };
}

TEST(HttpTunnelTest, TheStripperRemovesHeadersAndLeavesFrameData) {
  struct Side {
    TunnelSide receiver;
    const std::string& peerHeader;
  };
  // A side strips only its peer's header: a server gets the client's request, a client gets the
  // server's response.
  for (const Side& side : {Side{TunnelSide::Server, kRequest}, Side{TunnelSide::Client, kResponse}}) {
    for (const StripCase& c : StripCases(side.peerHeader)) {
      SCOPED_TRACE(::testing::Message() << side.peerHeader.substr(0, 4) << ": " << c.what);
      PacketReceiver receiver(c.framing, side.receiver);
      // Feed returns false only when the ring stays full with the parser waiting, which no case
      // may reach.
      for (const std::string& arrival : c.arrivals) ASSERT_TRUE(receiver.Feed(B(arrival)));
      EXPECT_EQ(receiver.packets, c.packets);
      EXPECT_EQ(receiver.errors, c.errors);
      EXPECT_EQ(receiver.ring().Used(), c.leftInRing);
    }
  }
}

// The other side's header is not a header here: a client does not strip requests.
TEST(HttpTunnelTest, OnlyThePeersHeaderIsStripped) {
  // To a client the request is plain text, so TextLine framing yields each CRLF-ended line as a
  // packet, the blank line that ends the header being the fifth.
  PacketReceiver client(Framing::TextLine, TunnelSide::Client);
  ASSERT_TRUE(client.Feed(B(kRequest)));
  EXPECT_EQ(client.packets.size(), 5u);  // its five lines
  EXPECT_EQ(client.ring().Used(), 0u);
}

}  // namespace
}  // namespace wirekit
