// A peer that stops reading: the library's send side fills the socket's buffer, then its send
// ring, and must go on by itself once the peer reads again (nothing more is sent to wake it).
// The peer is a plain socket with a small receive buffer; every wait is bounded and on a
// condition.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "PacketReceiver.h"
#include "Waiting.h"
#include "WireKit/ClientEngine.h"
#include "WireKit/NormalClient.h"
#include "WireKit/NormalServer.h"
#include "WireKit/ServerCore.h"

namespace wirekit {
namespace {

using Bytes = std::vector<unsigned char>;
using testing::Eventually;
using testing::PacketReceiver;

constexpr int kPayload = 60000;
constexpr int kMostPackets = 4000;  // far more than the socket buffers and the ring can hold
constexpr int kReadWaitMs = 10'000;

// A descriptor closed when it goes out of scope.
struct Descriptor {
  explicit Descriptor(int value = -1) : fd(value) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

void ShrinkReceiveBuffer(int fd) {
  const int bytes = 4096;
  ASSERT_EQ(setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes), 0);
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

Bytes Numbered(int number) {
  Bytes payload(kPayload, static_cast<unsigned char>(number));
  std::memcpy(payload.data(), &number, sizeof number);
  return payload;
}

// Frames packets until the sender refuses one for want of room while `stuck` holds (its ring
// is full because the socket takes nothing more); the number framed. A refusal while the
// ring still drains into the socket is tried again.
int FillUntilStuck(const std::function<int(const Bytes&)>& send, const std::function<bool()>& stuck) {
  int number = 0;
  const bool filled = Eventually([&] {
    for (; number < kMostPackets; ++number) {
      const int result = send(Numbered(number));
      if (result == -4) return stuck();
      if (result <= 0) {
        ADD_FAILURE() << "send gave " << result;
        return true;
      }
    }
    ADD_FAILURE() << "the socket never filled";
    return true;
  });
  EXPECT_TRUE(filled);
  return number;
}

// Reads everything the peer is owed, slowly (small reads), and checks that the packets come
// whole and in order.
void ReadAllInOrder(int peer, int packets) {
  PacketReceiver receiver(Framing::JC);
  std::vector<unsigned char> chunk(1024);
  while (static_cast<int>(receiver.packets.size()) < packets) {
    pollfd waiting{peer, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, kReadWaitMs), 1)
        << "the sender stalled after " << receiver.packets.size() << " of " << packets << " packets";
    const ssize_t got = recv(peer, chunk.data(), chunk.size(), 0);
    ASSERT_GT(got, 0);
    ASSERT_TRUE(receiver.Feed({chunk.data(), static_cast<std::size_t>(got)}));
  }
  ASSERT_EQ(static_cast<int>(receiver.packets.size()), packets);
  EXPECT_EQ(receiver.errors, 0);
  for (int number = 0; number < packets; ++number) {
    ASSERT_EQ(receiver.packets[static_cast<std::size_t>(number)].payload, Numbered(number)) << "packet " << number;
  }
}

struct BlockedClient : JCPacketClient {
  bool SendBlocked() const { return m_pEngine->connection().SendBlocked(); }
};

struct BlockedServer : JCPacketServer {
  using JCPacketServer::JCPacketServer;
  unsigned Port() {
    SocketWrap probe;
    EXPECT_EQ(probe.Listen(0, "127.0.0.1"), 0);
    stSocketInfo self;
    probe.LocalInfo(self);
    return static_cast<unsigned>(self.nPort);
  }
};

TEST(BackPressureTest, AClientGoesOnWhenASlowPeerReadsAgain) {
  Descriptor listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  ShrinkReceiveBuffer(listener.fd);  // accepted sockets take it over
  sockaddr_in address = Loopback(0);
  ASSERT_EQ(bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener.fd, 1), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length), 0);

  BlockedClient client;
  ASSERT_EQ(client.BulidConnect("127.0.0.1", ntohs(address.sin_port), "", 0), 1);
  Descriptor peer(accept(listener.fd, nullptr, nullptr));
  ASSERT_GE(peer.fd, 0);

  // Filled until the send thread has found the socket full: from then on it waits for room,
  // and nothing else will wake it.
  const int packets = FillUntilStuck(
      [&](const Bytes& payload) { return client.SendPacket(payload.data(), static_cast<int>(payload.size()), 1); },
      [&] { return client.SendBlocked(); });
  ReadAllInOrder(peer.fd, packets);
  stTransmission info;
  client.GetTransmissionInfo(info);
  EXPECT_EQ(info.nSendWaiting, 0u);
  EXPECT_EQ(info.nPacketsSent, static_cast<std::uint32_t>(packets));
}

TEST(BackPressureTest, AServerGoesOnWhenASlowClientReadsAgain) {
  BlockedServer server(4);
  const unsigned port = server.Port();
  ASSERT_EQ(server.Listen(port), 1);
  Descriptor peer(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  ShrinkReceiveBuffer(peer.fd);
  const sockaddr_in address = Loopback(static_cast<int>(port));
  ASSERT_EQ(connect(peer.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_TRUE(Eventually([&] { return server.GetConnectCount() == 1; }));

  const int packets = FillUntilStuck(
      [&](const Bytes& payload) { return server.SendPacket(0, payload.data(), static_cast<int>(payload.size()), 1); },
      [] { return true; });
  ReadAllInOrder(peer.fd, packets);
  stTransmission info;
  ASSERT_EQ(server.GetTransmissionInfo(0, info), 1);
  EXPECT_TRUE(Eventually([&] {
    server.GetTransmissionInfo(0, info);
    return info.nSendWaiting == 0;
  }));
}

}  // namespace
}  // namespace wirekit
