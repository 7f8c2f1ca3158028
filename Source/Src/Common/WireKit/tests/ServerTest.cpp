// The exported server classes against the exported clients over loopback: slots and client
// ids, status callbacks, listen ports, the result table, tunnelling and a soak. The test's
// threads drive the importer's side; waits are bounded and on conditions.
#include "WireKit/NormalServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "TestSupport/ManualClock.h"
#include "SeamedClient.h"
#include "StderrCapture.h"
#include "Waiting.h"
#include "Win32/Mutex.h"
#include "WireKit/ConnectionDispatcher.h"
#include "WireKit/Framing.h"
#include "WireKit/NormalClient.h"
#include "WireKit/RingBuffer.h"
#include "WireKit/ServerCore.h"
#include "WireKit/SocketWrap.h"

namespace wirekit {
namespace {

using Bytes = std::vector<unsigned char>;
using testing::Eventually;

// A port nobody listens on now: the system picks it, the probe lets it go again.
unsigned FreePort() {
  SocketWrap probe;
  EXPECT_EQ(probe.Listen(0, "127.0.0.1"), 0);
  stSocketInfo self;
  probe.LocalInfo(self);
  return static_cast<unsigned>(self.nPort);
}

// Listens on a free port and connects the client to it.
void ListenAndConnect(CNormalServer& server, CNormalClient& client) {
  const unsigned port = FreePort();
  EXPECT_EQ(server.Listen(port), 1);
  EXPECT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
}

// Every status callback, in order. One recorder at a time: the callback is a plain function.
struct Callbacks {
  win32::Mutex lock;
  std::vector<std::tuple<int, unsigned, WK_CONNECTSTATUS>> seen;
  std::atomic<CNormalServer*> closeOnBreak{nullptr};  // a callback that closes the broken client
  std::vector<int> closeResults;

  static Callbacks*& Current() {
    static Callbacks* current = nullptr;
    return current;
  }
  static void Record(int id, unsigned port, WK_CONNECTSTATUS status) {
    Callbacks& self = *Current();
    CNormalServer* const closing = self.closeOnBreak;
    if (status == WK_DISCONNECTED && closing != nullptr) {
      const int closed = closing->CloseClient(id);
      win32::MutexLock hold(self.lock);
      self.closeResults.push_back(closed);
    }
    win32::MutexLock hold(self.lock);
    self.seen.emplace_back(id, port, status);
  }
  std::size_t Count(WK_CONNECTSTATUS status, int id = -1) {
    win32::MutexLock hold(lock);
    std::size_t count = 0;
    for (const auto& [seenId, port, seenStatus] : seen) {
      if (seenStatus == status && (id < 0 || seenId == id)) ++count;
    }
    return count;
  }
  bool Has(int id, unsigned port, WK_CONNECTSTATUS status) {
    win32::MutexLock hold(lock);
    for (const auto& entry : seen) {
      if (entry == std::make_tuple(id, port, status)) return true;
    }
    return false;
  }
  Callbacks() { Current() = this; }
  ~Callbacks() { Current() = nullptr; }
};

// A JC server that also tells how many receive and send tasks live, and runs a test's steps
// between finding a client's slot and using it.
struct ProbedServer : JCPacketServer {
  using JCPacketServer::JCPacketServer;
  std::size_t Tasks() const { return m_pServer->TaskCount(); }
  void SetSlotFoundHook(std::function<void(int id)> hook) { m_pServer->SetSlotFoundHook(std::move(hook)); }
  // Runs with a slot's connection on the sending thread after a send for its client found the
  // socket broken, once the send locks are released. Set before the first client comes.
  void SetSendBrokeHook(std::function<void(Connection&)> hook) {
    m_pServer->SetNewConnectionHook([hook = std::move(hook)](Connection& slot) {
      slot.SetSendBrokeHook([hook, &slot] { hook(slot); });
    });
  }
  // Runs before each receive from a slot's socket. Set before the first client comes.
  void SetSocketReceiveHook(std::function<void()> hook) {
    m_pServer->SetNewConnectionHook([hook = std::move(hook)](Connection& slot) { slot.SetSocketReceiveHook(hook); });
  }
  // Runs with each slot's connection as a client comes. Set before the first client comes.
  void SetNewConnectionHook(std::function<void(Connection&)> hook) { m_pServer->SetNewConnectionHook(std::move(hook)); }
};

// One row per family: how its classes send and receive.
struct ServerFamily {
  const char* name;
  std::function<std::unique_ptr<CNormalServer>()> makeServer;
  std::function<std::unique_ptr<CNormalClient>()> makeClient;
  std::function<int(CNormalServer&, int, const Bytes&, int, unsigned char)> serverSend;
  std::function<int(CNormalServer&, int, Bytes&, unsigned char&)> serverReceive;
  std::function<int(CNormalClient&, const Bytes&, unsigned char)> clientSend;
  std::function<int(CNormalClient&, Bytes&, unsigned char&)> clientReceive;
  bool typed;
  bool stream;
};

template <typename Server, typename Client>
ServerFamily PlainServer(const char* name) {
  return {name, [] { return std::make_unique<Server>(4); }, [] { return std::make_unique<Client>(); },
          [](CNormalServer& s, int id, const Bytes& b, int len, unsigned char) {
            return static_cast<Server&>(s).SendPacket(id, b.data(), len);
          },
          [](CNormalServer& s, int id, Bytes& b, unsigned char&) {
            return static_cast<Server&>(s).RecvPacket(id, b.data(), static_cast<int>(b.size()));
          },
          [](CNormalClient& c, const Bytes& b, unsigned char) {
            return static_cast<Client&>(c).SendPacket(b.data(), static_cast<int>(b.size()));
          },
          [](CNormalClient& c, Bytes& b, unsigned char&) {
            return static_cast<Client&>(c).RecvPacket(b.data(), static_cast<int>(b.size()));
          },
          false, false};
}

template <typename Server, typename Client>
ServerFamily TypedServer(const char* name) {
  return {name, [] { return std::make_unique<Server>(4); }, [] { return std::make_unique<Client>(); },
          [](CNormalServer& s, int id, const Bytes& b, int len, unsigned char type) {
            return static_cast<Server&>(s).SendPacket(id, b.data(), len, type);
          },
          [](CNormalServer& s, int id, Bytes& b, unsigned char& type) {
            return static_cast<Server&>(s).RecvPacket(id, b.data(), static_cast<int>(b.size()), type);
          },
          [](CNormalClient& c, const Bytes& b, unsigned char type) {
            return static_cast<Client&>(c).SendPacket(b.data(), static_cast<int>(b.size()), type);
          },
          [](CNormalClient& c, Bytes& b, unsigned char& type) {
            return static_cast<Client&>(c).RecvPacket(b.data(), static_cast<int>(b.size()), type);
          },
          true, false};
}

std::vector<ServerFamily> ServerFamilies() {
  return {PlainServer<FFPacketServer, FFPacketClient>("FF"),
          TypedServer<JCPacketServer, JCPacketClient>("JC"),
          PlainServer<JIPacketServer, JIPacketClient>("JI"),
          TypedServer<JRPacketServer, JRPacketClient>("JR"),
          PlainServer<NPacketServer, NPacketClient>("N"),
          PlainServer<StrPacketServer, StrPacketClient>("Str"),
          {"Stream", [] { return std::make_unique<StreamServer>(4); }, [] { return std::make_unique<StreamClient>(); },
           [](CNormalServer& s, int id, const Bytes& b, int len, unsigned char) {
             return static_cast<StreamServer&>(s).WriteStream(id, b.data(), len);
           },
           [](CNormalServer& s, int id, Bytes& b, unsigned char&) {
             return static_cast<StreamServer&>(s).ReadStream(id, b.data(), static_cast<int>(b.size()));
           },
           [](CNormalClient& c, const Bytes& b, unsigned char) {
             return static_cast<StreamClient&>(c).WriteStream(b.data(), static_cast<int>(b.size()));
           },
           [](CNormalClient& c, Bytes& b, unsigned char&) {
             return static_cast<StreamClient&>(c).ReadStream(b.data(), static_cast<int>(b.size()));
           },
           false, true}};
}

// Payloads of three packets; a text line ends each with its line feed, so the echo is exact.
std::vector<Bytes> Payloads(bool textLine) {
  std::vector<Bytes> payloads = {Bytes(5, 'a'), Bytes(100, 'b'), Bytes(200, 'c')};
  if (textLine) {
    for (Bytes& payload : payloads) payload.back() = '\n';
  }
  return payloads;
}

TEST(ServerTest, PacketsEchoThroughEveryServerClass) {
  for (const ServerFamily& family : ServerFamilies()) {
    SCOPED_TRACE(family.name);
    Callbacks callbacks;
    std::unique_ptr<CNormalServer> server = family.makeServer();
    server->SetCBStatusFun(&Callbacks::Record);
    const unsigned port = FreePort();
    ASSERT_EQ(server->Listen(port), 1);
    EXPECT_EQ(server->GetConnectStatus(), WK_LISTENING);
    std::unique_ptr<CNormalClient> client = family.makeClient();
    ASSERT_EQ(client->BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_CONNECTED); }));
    EXPECT_EQ(server->GetConnectListenPort(0), port);

    const std::vector<Bytes> sent = Payloads(std::string(family.name) == "Str");
    Bytes all;
    for (const Bytes& payload : sent) {
      ASSERT_GT(family.clientSend(*client, payload, static_cast<unsigned char>(payload.size())), 0);
      all.insert(all.end(), payload.begin(), payload.end());
    }
    // The server echoes what it reads, packet by packet, type included.
    std::size_t echoed = 0;
    ASSERT_TRUE(Eventually([&] {
      Bytes buffer(70000);
      unsigned char type = 0;
      for (int got; (got = family.serverReceive(*server, 0, buffer, type)) > 0; echoed += static_cast<std::size_t>(got)) {
        EXPECT_GT(family.serverSend(*server, 0, buffer, got, type), 0);
      }
      return echoed == all.size();
    }));
    Bytes received;
    std::vector<int> types;
    ASSERT_TRUE(Eventually([&] {
      Bytes buffer(70000);
      unsigned char type = 0;
      for (int got; (got = family.clientReceive(*client, buffer, type)) > 0;) {
        received.insert(received.end(), buffer.begin(), buffer.begin() + got);
        types.push_back(type);
      }
      return received.size() >= all.size();
    }));
    EXPECT_EQ(received, all);
    if (family.typed) {
      EXPECT_EQ(types, (std::vector<int>{5, 100, 200}));
    }
    stTransmission info;
    ASSERT_EQ(server->GetTransmissionInfo(0, info), 1);
    EXPECT_EQ(info.nClientID, 0);
    // The worker counts bytes once its send returns, which may be after the peer has them.
    EXPECT_TRUE(Eventually([&] {
      server->GetTransmissionInfo(0, info);
      return info.nBytesReceived == info.nBytesSent;
    })) << info.nBytesReceived << " received, " << info.nBytesSent << " sent";
  }
}

TEST(ServerTest, SlotsClientIdsAndCallbacks) {
  Callbacks callbacks;
  ProbedServer server(2);
  server.SetCBStatusFun(&Callbacks::Record);
  const unsigned port = FreePort();
  ASSERT_EQ(server.Listen(port), 1);
  const auto connect = [&](CNormalClient& client) {
    return client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0) == 1;
  };

  JCPacketClient first, second, third;
  ASSERT_TRUE(connect(first));
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_CONNECTED); }));
  ASSERT_TRUE(connect(second));
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(1, port, WK_CONNECTED); }));
  // No free slot: accepted and closed at once, without a callback.
  ASSERT_TRUE(connect(third));
  ASSERT_TRUE(Eventually([&] { return third.GetConnectStatus() == WK_DISCONNECTED; }));
  EXPECT_EQ(callbacks.Count(WK_CONNECTED), 2u);
  EXPECT_EQ(server.GetConnectCount(), 2u);
  EXPECT_EQ(server.Tasks(), 4u);

  // A closed slot is reused under the next id; the closed client's tasks end.
  EXPECT_EQ(server.CloseClient(0), 1);
  EXPECT_EQ(server.CloseClient(0), 0);
  EXPECT_EQ(server.IsAlieve(0), 0);
  ASSERT_TRUE(Eventually([&] { return server.Tasks() == 2; }));
  JCPacketClient fourth;
  ASSERT_TRUE(connect(fourth));
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(2, port, WK_CONNECTED); }));
  ASSERT_TRUE(Eventually([&] { return first.GetConnectStatus() == WK_DISCONNECTED; }));
  std::vector<int> ids;
  EXPECT_EQ(server.GetClientList(ids), 2);
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(server.Tasks(), 4u);

  // Closing all starts the ids at 0 again.
  EXPECT_EQ(server.CloseAllClient(), 2u);
  EXPECT_EQ(server.GetConnectCount(), 0u);
  ASSERT_TRUE(Eventually([&] { return server.Tasks() == 0; }));
  JCPacketClient fifth, sixth;
  ASSERT_TRUE(connect(fifth));
  ASSERT_TRUE(Eventually([&] { return callbacks.Count(WK_CONNECTED, 0) == 2; }));

  // Connect and drop: 1, then exactly one 3, though both tasks see the break.
  ASSERT_TRUE(connect(sixth));
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(1, port, WK_CONNECTED); }));
  sixth.DisConnect();
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(1, port, WK_DISCONNECTED); }));
  ASSERT_TRUE(Eventually([&] { return server.Tasks() == 2; }));
  EXPECT_EQ(server.IsAlieve(1), 1);  // a broken connection still counts until it is closed
  EXPECT_EQ(server.GetConnectCount(), 2u);
  // One more sweep reports whatever notices still wait.
  JCPacketClient seventh;
  ASSERT_TRUE(connect(seventh));
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(2, port, WK_CONNECTED); }));
  EXPECT_EQ(callbacks.Count(WK_DISCONNECTED, 1), 1u);
  EXPECT_EQ(callbacks.Count(WK_DISCONNECTED), 1u);
}

// A JC server on a free port with its status callbacks recorded, and one client connected.
class ServerClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.SetCBStatusFun(&Callbacks::Record);
    port = FreePort();
    ASSERT_EQ(server.Listen(port), 1);
    ASSERT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_CONNECTED); }));
  }

  Callbacks callbacks;
  ProbedServer server;
  unsigned port = 0;
  JCPacketClient client;
};

TEST_F(ServerClientTest, ACallbackThatClosesTheBrokenClientDoesNotHang) {
  callbacks.closeOnBreak = &server;
  client.DisConnect();
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_DISCONNECTED); }));
  win32::MutexLock hold(callbacks.lock);
  EXPECT_EQ(callbacks.closeResults, std::vector<int>{1});
}

// A reader that polled and then stops reading: the server's worker still queues what arrives
// and reports the break; whether the packets the reader took came seldom (the worker watched
// the socket for it) or often (the worker left the socket to the reader: with the clock
// standing still, they came at once).
TEST_F(ServerClientTest, ArrivalsAndBreaksAreServedAfterTheReaderStopsPolling) {
  testing_support::ManualClock clock;
  Bytes buffer(16);
  unsigned char type = 0;
  JCPacketClient second;
  for (const bool often : {false, true}) {
    SCOPED_TRACE(often ? "after packets that came often" : "after an empty read");
    const int id = often ? 1 : 0;
    JCPacketClient& peer = often ? second : client;
    if (often) {
      ASSERT_EQ(second.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
      ASSERT_TRUE(Eventually([&] { return callbacks.Has(id, port, WK_CONNECTED); }));
      for (unsigned char n = 1; n <= 2; ++n) {
        ASSERT_GT(second.SendPacket(&n, 1, n), 0);
        ASSERT_TRUE(Eventually([&] { return server.RecvPacket(id, buffer.data(), 16, type) == 1; }));
      }
    }
    EXPECT_EQ(server.RecvPacket(id, buffer.data(), 16, type), 0);
    ASSERT_GT(peer.SendPacket(Bytes(4, 'x').data(), 4, 9), 0);
    ASSERT_TRUE(Eventually([&] {
      stTransmission info;
      server.GetTransmissionInfo(id, info);
      return info.nReceiveWaiting == 5;  // the type byte and the payload
    }));
    peer.DisConnect();
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(id, port, WK_DISCONNECTED); }));
    EXPECT_EQ(server.RecvPacket(id, buffer.data(), 16, type), 4);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(server.RecvPacket(id, buffer.data(), 16, type), -8);
  }
}

// An importer that polls a quiet connection, on either side: a read that finds nothing goes to
// the socket only when the library has seen the socket readable since a read last found it
// empty. After a packet, a hundred empty reads make at most two receive calls between them: the
// packet's arrival may be seen after the read that took it, and the server's worker may run
// for it late; a packet that comes after them is read.
TEST(ServerTest, EmptyReadsOfAQuietConnectionLeaveTheSocketAlone) {
  std::atomic<int> serverReceives{0};
  std::atomic<int> clientReceives{0};
  ProbedServer server(2);
  server.SetSocketReceiveHook([&] { ++serverReceives; });
  testing::SeamedClient client;
  client.connection().SetSocketReceiveHook([&] { ++clientReceives; });
  const unsigned port = FreePort();
  ASSERT_EQ(server.Listen(port), 1);
  ASSERT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
  ASSERT_TRUE(Eventually([&] { return server.GetConnectCount() == 1; }));
  Bytes buffer(16);
  unsigned char type = 0;
  const Bytes hello = {'h', 'i'};
  struct Side {
    const char* name;
    std::function<int()> read;
    std::function<int()> peerSends;
    std::atomic<int>& receives;
  };
  const Side sides[] = {
      {"the server reads", [&] { return server.RecvPacket(0, buffer.data(), 16, type); },
       [&] { return client.SendPacket(hello.data(), 2, 1); }, serverReceives},
      {"the client reads", [&] { return client.RecvPacket(buffer.data(), 16, type); },
       [&] { return server.SendPacket(0, hello.data(), 2, 1); }, clientReceives},
  };
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    ASSERT_GT(side.peerSends(), 0);
    ASSERT_TRUE(Eventually([&] { return side.read() == 2; }, "the packet"));
    const int before = side.receives;
    for (int n = 0; n < 100; ++n) EXPECT_EQ(side.read(), 0);
    EXPECT_LE(side.receives - before, 2);
    ASSERT_GT(side.peerSends(), 0);
    EXPECT_TRUE(Eventually([&] { return side.read() == 2; }, "the next packet"));
  }
}

// A break right behind the reader's last packet: the reader's own pass ends with the packet,
// before the close, and the break is still reported once it stops reading.
TEST_F(ServerClientTest, ABreakBehindTheLastPacketIsReportedAfterTheReaderStops) {
  Bytes buffer(16);
  unsigned char type = 0;
  EXPECT_EQ(server.RecvPacket(0, buffer.data(), 16, type), 0);  // the reader receives itself
  ASSERT_GT(client.SendPacket(Bytes(4, 'x').data(), 4, 9), 0);
  ASSERT_TRUE(Eventually([&] {
    stTransmission info;
    client.GetTransmissionInfo(info);
    return info.nBytesSent > 0 && info.nSendWaiting == 0;
  }));
  client.DisConnect();
  ASSERT_TRUE(Eventually([&] { return server.RecvPacket(0, buffer.data(), 16, type) == 4; }));
  EXPECT_EQ(type, 9);
  ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_DISCONNECTED); }));
  EXPECT_EQ(server.RecvPacket(0, buffer.data(), 16, type), -8);
}

// A peer that sends part of a frame and closes, with the reader polling meanwhile or not: a
// receive that takes the bytes before the close completes no packet, and the close must still
// be seen and reported.
TEST_F(ServerClientTest, ABreakBehindPartOfAFrameIsReported) {
  RingBuffer frame(64);
  const unsigned char payload[4] = {1, 2, 3, 4};
  const unsigned char kind = 9;
  ASSERT_GT(RulesOf(Framing::JC).write(payload, 4, &kind, 1, frame), 3);
  unsigned char head[3];
  ASSERT_EQ(frame.Peek(head, 3), 3u);
  Bytes buffer(16);
  unsigned char type = 0;
  int id = 0;
  for (const bool readerPolls : {false, true}) {
    SCOPED_TRACE(readerPolls ? "reader polls" : "reader does not poll");
    ++id;
    SocketWrap peer;
    ASSERT_EQ(peer.Connect("127.0.0.1", static_cast<int>(port), "", 0), 0);
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(id, port, WK_CONNECTED); }));
    if (readerPolls) {
      EXPECT_EQ(server.RecvPacket(id, buffer.data(), 16, type), 0);
    }
    ASSERT_EQ(peer.Send({std::span<const unsigned char>(head, 3), {}}), 3);
    peer.Close();
    ASSERT_TRUE(Eventually([&] {
      if (readerPolls) server.RecvPacket(id, buffer.data(), 16, type);
      stTransmission info;
      server.GetTransmissionInfo(id, info);
      return info.nBytesReceived == 3;
    }));
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(id, port, WK_DISCONNECTED); }));
  }
}

// A status callback may call every method of the server, from the one it runs in: none of them
// waits for the callback to end.
struct ReentrantCallback {
  using Call = std::function<void(JCPacketServer&, int id, unsigned port)>;
  static std::vector<std::pair<const char*, Call>> Calls() {
    Bytes buffer(16);
    return {
        {"SetCBStatusFun", [](JCPacketServer& s, int, unsigned) { s.SetCBStatusFun(&ReentrantCallback::Seen); }},
        {"Listen", [](JCPacketServer& s, int, unsigned port) { EXPECT_EQ(s.Listen(port), 1); }},
        {"SetInterface", [](JCPacketServer& s, int, unsigned) { s.SetInterface(""); }},
        {"CloseListen of another port", [](JCPacketServer& s, int, unsigned port) { s.CloseListen(port + 1); }},
        {"SetMaxListenPort", [](JCPacketServer& s, int, unsigned) { s.SetMaxListenPort(5); }},
        {"GetConnectCount", [](JCPacketServer& s, int, unsigned) { EXPECT_EQ(s.GetConnectCount(), 1u); }},
        {"GetClientList", [](JCPacketServer& s, int id, unsigned) {
           std::vector<int> ids;
           EXPECT_EQ(s.GetClientList(ids), 1);
           EXPECT_EQ(ids, std::vector<int>{id});
         }},
        {"IsAlieve", [](JCPacketServer& s, int id, unsigned) { EXPECT_EQ(s.IsAlieve(id), 1); }},
        {"GetConnectStatus", [](JCPacketServer& s, int, unsigned) { EXPECT_EQ(s.GetConnectStatus(), WK_LISTENING); }},
        {"GetTransmissionInfo", [](JCPacketServer& s, int id, unsigned) {
           stTransmission info;
           EXPECT_EQ(s.GetTransmissionInfo(id, info), 1);
         }},
        {"GetAllTransmissionInfo", [](JCPacketServer& s, int, unsigned) {
           std::vector<stTransmission> list;
           s.GetAllTransmissionInfo(list);
         }},
        {"GetAllClientRecvQueueSize", [](JCPacketServer& s, int, unsigned) { s.GetAllClientRecvQueueSize(); }},
        {"ResetTransmissionInfo", [](JCPacketServer& s, int id, unsigned) { EXPECT_EQ(s.ResetTransmissionInfo(id), 1); }},
        {"ResetAllTransmissionInfo", [](JCPacketServer& s, int, unsigned) { s.ResetAllTransmissionInfo(); }},
        {"GetPeerInfo", [](JCPacketServer& s, int id, unsigned) {
           stSocketInfo peer;
           s.GetPeerInfo(id, peer);
         }},
        {"SetExprotFile", [](JCPacketServer& s, int, unsigned) { s.SetExprotFile(0); }},
        {"GetExprotFile", [](JCPacketServer& s, int, unsigned) { EXPECT_EQ(s.GetExprotFile(), 0); }},
        {"GetConnectListenPort", [](JCPacketServer& s, int id, unsigned port) { EXPECT_EQ(s.GetConnectListenPort(id), port); }},
        {"SendPacket", [](JCPacketServer& s, int id, unsigned) { s.SendPacket(id, reinterpret_cast<const unsigned char*>("hi"), 2, 1); }},
        {"RecvPacket", [buffer](JCPacketServer& s, int id, unsigned) mutable {
           unsigned char type = 0;
           s.RecvPacket(id, buffer.data(), 16, type);
         }},
        {"CloseClient of an unknown id", [](JCPacketServer& s, int id, unsigned) { EXPECT_EQ(s.CloseClient(id + 100), 0); }},
    };
  }
  static void Seen(int id, unsigned port, WK_CONNECTSTATUS status) {
    for (const auto& [name, call] : Calls()) {
      SCOPED_TRACE(name);
      if (status == WK_CONNECTED) call(*server, id, port);
    }
    if (status == WK_DISCONNECTED) {
      EXPECT_EQ(server->CloseClient(id), 1);
      EXPECT_EQ(server->CloseAllClient(), 0u);
    }
    ++(status == WK_CONNECTED ? connected : broken);
  }
  static inline JCPacketServer* server = nullptr;
  static inline std::atomic<int> connected{0};
  static inline std::atomic<int> broken{0};
};

TEST(ServerTest, ACallbackMayCallEveryServerMethod) {
  JCPacketServer server(2);
  ReentrantCallback::server = &server;
  server.SetCBStatusFun(&ReentrantCallback::Seen);
  const unsigned port = FreePort();
  ASSERT_EQ(server.Listen(port), 1);
  JCPacketClient client;
  ASSERT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
  ASSERT_TRUE(Eventually([] { return ReentrantCallback::connected == 1; }));
  client.DisConnect();
  ASSERT_TRUE(Eventually([] { return ReentrantCallback::broken == 1; }));
  EXPECT_EQ(server.GetConnectCount(), 0u);
  server.SetCBStatusFun(nullptr);
  ReentrantCallback::server = nullptr;
}

// A server whose importer closes every client reported broken, with one slot: each client that
// connects after the last one left gets the slot, though its worker may not have noticed the
// break yet when the next one is accepted, or may be in the middle of its receive pass then.
// An importer that polls for packets meanwhile holds the connection's receive lock often, so
// the accept thread finds it taken: it waits for the pass rather than turning the client away.
class ComeAndGoTest : public ::testing::TestWithParam<bool> {};

TEST_P(ComeAndGoTest, ClientsThatComeAndGoAreNeverTurnedAway) {
  const bool importerPolls = GetParam();
  constexpr int kCycles = 100;
  Callbacks callbacks;
  ProbedServer server(1);
  callbacks.closeOnBreak = &server;
  server.SetCBStatusFun(&Callbacks::Record);
  const unsigned port = FreePort();
  ASSERT_EQ(server.Listen(port), 1);
  std::atomic<int> current{0};
  std::atomic<bool> done{false};
  std::thread poller;
  if (importerPolls) {
    poller = std::thread([&] {
      Bytes buffer(16);
      unsigned char type = 0;
      while (!done) (void)server.RecvPacket(current, buffer.data(), static_cast<int>(buffer.size()), type);
    });
  }
  int turnedAway = -1;
  for (int cycle = 0; cycle < kCycles && turnedAway < 0; ++cycle) {
    current = cycle;
    JCPacketClient client;
    ASSERT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
    if (!Eventually([&] { return callbacks.Has(cycle, port, WK_CONNECTED); })) turnedAway = cycle;
    client.DisConnect();
  }
  done = true;
  if (poller.joinable()) poller.join();
  ASSERT_EQ(turnedAway, -1);
  ASSERT_TRUE(Eventually([&] { return callbacks.Count(WK_DISCONNECTED) == kCycles; }));
  // The tasks of every earlier attach of the slot end, though it was attached again at once.
  EXPECT_TRUE(Eventually([&] { return server.Tasks() == 0; }));
  win32::MutexLock hold(callbacks.lock);
  EXPECT_EQ(callbacks.closeResults, std::vector<int>(kCycles, 1));
}

INSTANTIATE_TEST_SUITE_P(ServerTest, ComeAndGoTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ImporterPolls") : std::string("ImporterWaits");
                         });

// A client closed while the importer's send or read for it has found its slot and not yet
// used it, and the next peer attached to that slot meanwhile (one slot): the call fails as for
// a closed client, no byte of it reaches the next peer, and the next peer's packet is not
// handed out as the closed client's, but stays for its own reads.
TEST(ServerTest, ACallForAClientClosedMeanwhileNeverCrossesToTheNextPeer) {
  const Bytes forFirst = {'f', 'i', 'r', 's', 't'};
  const Bytes fromNext = {'n', 'e', 'x', 't'};
  const Bytes forNext = {'o', 'w', 'n'};
  for (const bool send : {true, false}) {
    SCOPED_TRACE(send ? "SendPacket" : "RecvPacket");
    Callbacks callbacks;
    ProbedServer server(1);
    server.SetCBStatusFun(&Callbacks::Record);
    const unsigned port = FreePort();
    ASSERT_EQ(server.Listen(port), 1);
    JCPacketClient first, next;
    ASSERT_EQ(first.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_CONNECTED); }));

    bool steps = false;
    server.SetSlotFoundHook([&](int id) {
      if (id != 0 || std::exchange(steps, true)) return;
      EXPECT_EQ(server.CloseClient(0), 1);
      ASSERT_EQ(next.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
      ASSERT_TRUE(Eventually([&] { return callbacks.Has(1, port, WK_CONNECTED); }));
      ASSERT_GT(next.SendPacket(fromNext.data(), 4, 7), 0);
      ASSERT_TRUE(Eventually([&] {
        stTransmission info;
        return server.GetTransmissionInfo(1, info) == 1 && info.nPacketsReceived == 1;
      }));
    });
    Bytes buffer(64);
    unsigned char type = 0;
    EXPECT_EQ(send ? server.SendPacket(0, forFirst.data(), 5, 1) : server.RecvPacket(0, buffer.data(), 64, type), -8);
    ASSERT_TRUE(steps);

    // The next peer's own packet waits for its id, and its first packet is the one sent to it.
    int got = server.RecvPacket(1, buffer.data(), 64, type);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + std::max(got, 0)), fromNext);
    EXPECT_EQ(type, 7);
    ASSERT_GT(server.SendPacket(1, forNext.data(), 3, 2), 0);
    ASSERT_TRUE(Eventually([&] { return (got = next.RecvPacket(buffer.data(), 64, type)) != 0; }));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + std::max(got, 0)), forNext);
    EXPECT_EQ(type, 2);
  }
}

// A status callback that calls the server's methods while the importer destroys the server:
// the destructor ends the accept thread, which runs the callback, before anything of the
// object goes (ThreadSanitizer tells a call through the object's changing type otherwise).
struct CallbackDuringDestruction {
  static void Seen(int id, unsigned, WK_CONNECTSTATUS status) {
    if (status != WK_CONNECTED) return;
    entered = true;  // the test destroys the server from now on
    for (int n = 0; n < 1000; ++n) (void)server->IsAlieve(id);
  }
  static inline CNormalServer* server = nullptr;
  static inline std::atomic<bool> entered{false};
};

TEST(ServerTest, DestroyingAServerWaitsForItsStatusCallback) {
  auto server = std::make_unique<JCPacketServer>(2);
  CallbackDuringDestruction::server = server.get();
  server->SetCBStatusFun(&CallbackDuringDestruction::Seen);
  JCPacketClient client;
  ListenAndConnect(*server, client);
  ASSERT_TRUE(Eventually([] { return CallbackDuringDestruction::entered.load(); }));
  server.reset();
  CallbackDuringDestruction::server = nullptr;
}

// The server's end of a client's connection to `port`: the socket of this process on that port
// whose peer is the client's end.
int ServerEndOf(CNormalClient& client, unsigned port) {
  stSocketInfo clientEnd;
  if (client.GetLocalInfo(clientEnd) != 1) return -1;
  for (int fd = 3; fd < 65536; ++fd) {
    sockaddr_in self{}, peer{};
    socklen_t selfLength = sizeof self, peerLength = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&self), &selfLength) == 0 && self.sin_family == AF_INET &&
        ntohs(self.sin_port) == port && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
        ntohs(peer.sin_port) == clientEnd.nPort) {
      return fd;
    }
  }
  return -1;
}

// A send for one client that finds its socket broken, with that client closed and the next one
// attached to its slot (one slot) before the failure is told: the failure marks no one but the
// client it was made for. A large frame goes to the socket from the importer's thread, a small
// one from the send task's worker. The test's thread takes the steps between, while a worker
// that found the break waits for them.
TEST(ServerTest, ASendThatFailsMarksOnlyItsOwnClientBroken) {
  for (const int length : {40000, 16}) {
    SCOPED_TRACE(length > Connection::kFrameSentAlone ? "sent by the importer" : "sent by the worker");
    Callbacks callbacks;
    ProbedServer server(1);
    server.SetCBStatusFun(&Callbacks::Record);
    const unsigned port = FreePort();
    JCPacketClient first, next;
    const auto closeAndAttachTheNext = [&](Connection& slot) {
      const std::uint32_t generation = slot.Generation();
      EXPECT_EQ(server.CloseClient(0), 1);
      EXPECT_EQ(next.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
      // The slot serves the next client once it is attached again (before its tasks are given
      // to the workers, perhaps to the one waiting here).
      EXPECT_TRUE(Eventually([&] { return slot.Generation() != generation && slot.Status() == WK_CONNECTED; }));
    };
    const std::thread::id testThread = std::this_thread::get_id();
    std::atomic<bool> armed{false};
    std::atomic<Connection*> broke{nullptr};
    std::atomic<bool> stepped{false};
    server.SetSendBrokeHook([&](Connection& slot) {
      Connection* none = nullptr;
      if (!armed || !broke.compare_exchange_strong(none, &slot)) return;
      if (std::this_thread::get_id() == testThread) {
        closeAndAttachTheNext(slot);
        stepped = true;
      }
      (void)Eventually([&] { return stepped.load(); }, "the steps");
    });
    ASSERT_EQ(server.Listen(port), 1);
    ASSERT_EQ(first.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(0, port, WK_CONNECTED); }));
    // The server's end of the first client's socket sends no more: its next send fails.
    const int end = ServerEndOf(first, port);
    ASSERT_GE(end, 0);
    ASSERT_EQ(shutdown(end, SHUT_WR), 0);
    armed = true;
    const Bytes payload(static_cast<std::size_t>(length), 'x');
    EXPECT_GT(server.SendPacket(0, payload.data(), length, 1), 0);
    if (!stepped) {
      ASSERT_TRUE(Eventually([&] { return broke.load() != nullptr; }, "the send to fail"));
      closeAndAttachTheNext(*broke.load());
      stepped = true;
    }
    // The failure has been dealt with once both tasks of the first client have ended, the next
    // client's running.
    ASSERT_TRUE(Eventually([&] { return callbacks.Has(1, port, WK_CONNECTED) && server.Tasks() <= 2; }));

    const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
    const int sent = server.SendPacket(1, hello.data(), 5, 2);
    EXPECT_GT(sent, 0) << "the next client was marked broken";
    if (sent > 0) {
      Bytes buffer(16);
      unsigned char type = 0;
      int got = 0;
      EXPECT_TRUE(Eventually([&] { return (got = next.RecvPacket(buffer.data(), 16, type)) != 0; }));
      EXPECT_EQ(got, 5);
    }
    EXPECT_EQ(callbacks.Count(WK_DISCONNECTED, 1), 0u);
  }
}

// An importer derived from a server class whose callback reaches its members through a static
// pointer. Its destructor clears the callback first: that waits for a call under way (here one
// held until the clearing waits), so no call runs once the members go.
class ClearingImporter : public JCPacketServer {
 public:
  ClearingImporter() : JCPacketServer(2) {
    current = this;
    entered = false;
    letGo = false;
    gone = false;
    callsAfterGone = 0;
    m_pServer->SetCallbackWaitHook([] { letGo = true; });
    SetCBStatusFun(&ClearingImporter::Seen);
  }
  ~ClearingImporter() override {
    SetCBStatusFun(nullptr);
    gone = true;
    CloseAllListen();
    CloseAllClient();
  }
  ClearingImporter(const ClearingImporter&) = delete;
  ClearingImporter& operator=(const ClearingImporter&) = delete;

  static void Seen(int id, unsigned, WK_CONNECTSTATUS) {
    entered = true;
    (void)Eventually([] { return letGo.load(); }, "the clearing to wait for the call");
    if (gone) {
      ++callsAfterGone;
      return;
    }
    current->seen.insert(id);
  }

  std::set<int> seen;
  static inline ClearingImporter* current = nullptr;
  static inline std::atomic<bool> entered{false};
  static inline std::atomic<bool> letGo{false};
  static inline std::atomic<bool> gone{false};
  static inline std::atomic<int> callsAfterGone{0};
};

TEST(ServerTest, AnImporterThatClearsItsCallbackFirstGetsNoneAfterwards) {
  auto importer = std::make_unique<ClearingImporter>();
  JCPacketClient client;
  ListenAndConnect(*importer, client);
  ASSERT_TRUE(Eventually([] { return ClearingImporter::entered.load(); }));
  importer.reset();
  EXPECT_TRUE(ClearingImporter::letGo);
  EXPECT_EQ(ClearingImporter::callsAfterGone, 0);
}

// A status callback that waits for a lock the test holds, as an importer's callback may wait for
// a lock held by the thread that clears the callback or destroys the server.
struct CallbackWaitingForALock {
  static void Seen(int, unsigned, WK_CONNECTSTATUS status) {
    if (status != WK_CONNECTED) return;
    entered = true;
    win32::MutexLock hold(lock);
  }
  static inline win32::Mutex lock;
  static inline std::atomic<bool> entered{false};
};

std::size_t Occurrences(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++count;
  return count;
}

// Clearing the status callback, or destroying the server, while a call of the callback waits
// for a lock: the clear (or the destruction) waits for the call, and once it has waited 5 s by
// the clock it says so on standard error, naming the wait and the call, once; it returns when
// the call does. Here the test holds the lock; were it the waiting thread, nothing would end it.
TEST(ServerTest, AClearOrADestructionThatWaitsLongForACallbackSaysSo) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroying" : "clearing");
    testing_support::ManualClock clock;
    CallbackWaitingForALock::entered = false;
    auto server = std::make_unique<JCPacketServer>(2);
    server->SetCBStatusFun(&CallbackWaitingForALock::Seen);
    const unsigned port = FreePort();
    ASSERT_EQ(server->Listen(port), 1);
    JCPacketClient client;
    const std::string line = std::string("WireKit: ") + (destroy ? "destroying the server" : "clearing the status callback") +
                             " has waited 5 s for its call under way (client 0, listen port " + std::to_string(port) +
                             ", status 1) to return\n";
    const testing::StderrCapture log;
    CallbackWaitingForALock::lock.Lock();
    EXPECT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
    const bool called = Eventually([] { return CallbackWaitingForALock::entered.load(); }, "the callback");
    std::thread waiter([&] {
      if (destroy) {
        server.reset();
      } else {
        server->SetCBStatusFun(nullptr);
      }
    });
    if (called && Eventually([&] { return clock.Waiters() == 1; }, "the wait to go by the clock")) {
      clock.Advance(4999);
      clock.AwaitWaitersLooked();
      EXPECT_EQ(Occurrences(log.Text(), line), 0u) << "said before its time";
      clock.Advance(1);
      EXPECT_TRUE(Eventually([&] { return Occurrences(log.Text(), line) == 1; }, "the line"));
      clock.Advance(60'000);
    }
    CallbackWaitingForALock::lock.Unlock();
    waiter.join();
    EXPECT_EQ(Occurrences(log.Text(), line), 1u) << log.Text();
  }
}

// The highest descriptor number this process has open.
int HighestDescriptor() {
  int highest = 2;
  for (int fd = 3; fd < 65536; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) highest = fd;
  }
  return highest;
}

// Out of descriptors, a pending connection cannot be taken: the accept thread pauses on the
// clock instead of trying again at once, and takes the connection once a descriptor frees.
TEST(ServerTest, AServerOutOfDescriptorsPausesAndRecoversWhenOneFrees) {
  testing_support::ManualClock clock;
  Callbacks callbacks;
  JCPacketServer server(4);
  server.SetCBStatusFun(&Callbacks::Record);
  const unsigned port = FreePort();
  ASSERT_EQ(server.Listen(port), 1);
  const int peer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(peer, 0);

  // The sanitizers check a virtual call's object once per type and need descriptors for it:
  // the clock's is checked here, while there are some.
  (void)win32::CurrentClock().SteadyNanoseconds();
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
  rlimit lowered = original;
  lowered.rlim_cur = static_cast<rlim_t>(HighestDescriptor() + 16);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> fillers;
  for (int fd; (fd = dup(peer)) >= 0;) fillers.push_back(fd);
  const int fillError = errno;

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int connected = connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // The accept fails for want of a descriptor; the thread then waits on the clock.
  const bool paused = Eventually([&] { return clock.Waiters() == 1; });
  if (paused) clock.AwaitWaitersLooked();
  const bool reportedEarly = callbacks.Count(WK_CONNECTED) > 0;

  close(fillers.back());
  fillers.pop_back();
  clock.Advance(10);
  const bool recovered = Eventually([&] { return callbacks.Has(0, port, WK_CONNECTED); });

  for (const int fd : fillers) close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
  close(peer);
  EXPECT_EQ(fillError, EMFILE);
  EXPECT_EQ(connected, 0);
  EXPECT_TRUE(paused);
  EXPECT_FALSE(reportedEarly);
  EXPECT_TRUE(recovered);
}

TEST(ServerTest, ListenPortsAndTheirLimit) {
  JCPacketServer server;
  EXPECT_EQ(server.GetConnectStatus(), WK_CLOSED);
  server.SetMaxListenPort(101);  // above 100: the limit stays 5
  std::vector<unsigned> ports;
  for (int n = 0; n < 5; ++n) {
    ports.push_back(FreePort());
    ASSERT_EQ(server.Listen(ports.back()), 1);
  }
  EXPECT_EQ(server.Listen(FreePort()), 0);
  EXPECT_EQ(server.Listen(ports[0]), 0);  // the limit comes first
  server.CloseListen(ports[0]);
  EXPECT_EQ(server.Listen(ports[1]), 1);  // already listening
  // A closed port listens again at once.
  EXPECT_EQ(server.Listen(ports[0]), 1);
  JCPacketClient client;
  EXPECT_EQ(client.BulidConnect("127.0.0.1", static_cast<int>(ports[0]), "", 0), 1);
  server.CloseAllListen();
  EXPECT_EQ(server.GetConnectStatus(), WK_CLOSED);
  // An interface that is not a dotted address makes Listen fail and changes nothing.
  server.SetInterface("not an address");
  EXPECT_EQ(server.Listen(ports[0]), 0);
  EXPECT_EQ(server.GetConnectStatus(), WK_CLOSED);
}

TEST(ServerTest, ResultTableOfTheServerClasses) {
  const Bytes big(70000, 'x');
  unsigned char type = 0;
  Bytes buffer(16);
  FFPacketServer ff(1);
  JRPacketServer jr(1);
  StreamServer stream(1);
  CNormalServer bare;
  struct Row {
    const char* what;
    std::function<int()> call;
    int expected;
  };
  const std::vector<Row> rows = {
      {"FF too long, unknown id", [&] { return ff.SendPacket(7, big.data(), 70000); }, -10},
      {"FF empty, unknown id", [&] { return ff.SendPacket(7, big.data(), 0); }, -5},
      {"FF unknown id", [&] { return ff.SendPacket(7, big.data(), 10); }, -8},
      {"FF read, unknown id", [&] { return ff.RecvPacket(7, buffer.data(), 16); }, -8},
      {"JR 256 bytes", [&] { return jr.SendPacket(0, big.data(), 256, 1); }, -10},
      {"JR 0 bytes", [&] { return jr.SendPacket(0, big.data(), 0, 1); }, -5},
      {"JR 255 bytes, unknown id", [&] { return jr.SendPacket(0, big.data(), 255, 1); }, -8},
      {"JR read, unknown id", [&] { return jr.RecvPacket(0, buffer.data(), 16, type); }, -8},
      {"stream, no upper limit", [&] { return stream.WriteStream(0, big.data(), 70000); }, -8},
      {"bare Listen", [&] { return bare.Listen(FreePort()); }, 0},
      {"bare status", [&] { return static_cast<int>(bare.GetConnectStatus()); }, WK_CLOSED},
      {"bare close", [&] { return bare.CloseClient(0); }, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(row.call(), row.expected) << row.what;
  stTransmission info;
  stSocketInfo peer;
  EXPECT_EQ(ff.GetTransmissionInfo(3, info), 0);
  EXPECT_EQ(ff.GetPeerInfo(3, peer), 0);
  EXPECT_EQ(ff.ResetTransmissionInfo(3), 0);
  EXPECT_EQ(ff.GetConnectListenPort(3), 0u);
}

// Tasks end for a closed connection and for an earlier attach of their slot; a task that ends
// at its first run leaves no entry behind.
TEST(DispatcherTest, StaleAndClosedTasksEndAndLeaveNoEntry) {
  ConnectionDispatcher dispatcher;
  Connection closed(Framing::JC, 4096, 4096);  // never attached: status 5
  for (int n = 0; n < 50; ++n) ASSERT_GE(dispatcher.AddTask(TaskKind::Receive, closed), 0);
  EXPECT_TRUE(Eventually([&] { return dispatcher.TaskCount() == 0; }));

  int first[2], second[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, first), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, second), 0);
  Connection slot(Framing::JC, 4096, 4096);
  slot.Attach(first[0], 1);
  const int receiveTask = dispatcher.AddTask(TaskKind::Receive, slot);
  const int sendTask = dispatcher.AddTask(TaskKind::Send, slot);
  ASSERT_GE(receiveTask, 0);
  ASSERT_GE(sendTask, 0);
  EXPECT_EQ(dispatcher.TaskCount(), 2u);
  slot.Attach(second[0], 1);  // the slot is used again: the earlier tasks are stale
  // Closing the first socket leaves nothing to wake them: the server wakes them when it closes
  // or reuses a slot.
  dispatcher.WakeTask(receiveTask);
  dispatcher.WakeTask(sendTask);
  EXPECT_TRUE(Eventually([&] { return dispatcher.TaskCount() == 0; }));
  EXPECT_EQ(slot.Status(), WK_CONNECTED);
  close(first[1]);
  close(second[1]);
}

// A JC server whose bytes a given number of workers move, whatever the processors here, and
// that tells how many receive and send tasks each worker holds.
struct WorkerCountServer : JCPacketServer {
  WorkerCountServer(int slots, int workers) : JCPacketServer(slots) {
    m_pServer = std::make_unique<ServerCore>(Framing::JC, slots, 0x1FFFE0, 0xFFFF0, workers);
  }
  std::vector<int> Spread(TaskKind kind) const { return m_pServer->TaskSpread(kind); }
  std::size_t Tasks() const { return m_pServer->TaskCount(); }
};

// Each kind of task (receive, send) is spread over every worker: the counts differ by at most
// one, for peers that come in a burst, and after some of them went and others came one by one.
TEST(ServerTest, ReceiveAndSendWorkIsSpreadOverEveryWorker) {
  constexpr int kBurst = 24;
  constexpr int kLater = 16;
  const auto even = [](const std::vector<int>& spread, int total) -> ::testing::AssertionResult {
    const auto [fewest, most] = std::minmax_element(spread.begin(), spread.end());
    int sum = 0;
    for (const int count : spread) sum += count;
    std::string counts;
    for (const int count : spread) counts += std::to_string(count) + " ";
    if (sum == total && *most - *fewest <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tasks per worker: " << counts << "(" << total << " expected in all)";
  };
  for (const int workers : {2, 4, 7}) {
    SCOPED_TRACE("workers: " + std::to_string(workers));
    WorkerCountServer server(kBurst + kLater, workers);
    const unsigned port = FreePort();
    ASSERT_EQ(server.Listen(port), 1);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> peers;
    const auto connectPeer = [&] {
      const int peer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (peer >= 0) peers.push_back(peer);
      return peer >= 0 && connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    for (int n = 0; n < kBurst; ++n) ASSERT_TRUE(connectPeer());
    ASSERT_TRUE(Eventually([&] { return server.Tasks() == 2 * kBurst; }, "the burst's tasks"));
    EXPECT_TRUE(even(server.Spread(TaskKind::Receive), kBurst));
    EXPECT_TRUE(even(server.Spread(TaskKind::Send), kBurst));

    // Every other peer of the burst goes; their tasks end once the server sees them gone.
    for (std::size_t n = 0; n < peers.size(); n += 2) {
      close(peers[n]);
      peers[n] = -1;
    }
    ASSERT_TRUE(Eventually([&] { return server.Tasks() == kBurst; }, "the tasks of those gone to end"));
    for (int n = 0; n < kLater; ++n) {
      ASSERT_TRUE(connectPeer());
      ASSERT_TRUE(Eventually([&] { return server.Tasks() == static_cast<std::size_t>(kBurst + 2 * (n + 1)); }));
    }
    const int live = kBurst / 2 + kLater;
    EXPECT_TRUE(even(server.Spread(TaskKind::Receive), live));
    EXPECT_TRUE(even(server.Spread(TaskKind::Send), live));
    for (const int peer : peers) {
      if (peer >= 0) close(peer);
    }
  }
}

// Port 80 takes the HTTP tunnel on both ends. Only this test binds it; where it cannot, the
// socket-pair test of the connection covers the server side.
TEST(ServerTest, TunnellingOnPort80EndToEnd) {
  JCPacketServer server(2);
  if (server.Listen(80) != 1) GTEST_SKIP() << "port 80 cannot be bound here (privilege or in use)";
  JCPacketClient client;
  ASSERT_EQ(client.BulidConnect("127.0.0.1", 80, "", 0), 1);
  ASSERT_TRUE(Eventually([&] { return server.GetConnectCount() == 1; }));
  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  ASSERT_EQ(client.SendPacket(hello.data(), 5, 9), 11);  // the frame; its header is not counted
  Bytes buffer(64);
  unsigned char type = 0;
  int got = 0;
  ASSERT_TRUE(Eventually([&] { return (got = server.RecvPacket(0, buffer.data(), 64, type)) != 0; }));
  ASSERT_EQ(got, 5);
  EXPECT_EQ(type, 9);
  ASSERT_EQ(server.SendPacket(0, buffer.data(), 5, 4), 11);
  ASSERT_TRUE(Eventually([&] { return (got = client.RecvPacket(buffer.data(), 64, type)) != 0; }));
  ASSERT_EQ(got, 5);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 5), hello);
  EXPECT_EQ(type, 4);
  stTransmission info;
  server.GetTransmissionInfo(0, info);
  EXPECT_EQ(info.nFramingErrors, 0u);
}

// Tens of clients, each sending numbered packets on its own thread and checking the echoes;
// one importer thread echoes for the server.
TEST(ServerTest, SoakLosesDuplicatesAndReordersNothing) {
  constexpr int kClients = 20;
  constexpr int kPackets = 2000;
  ProbedServer server(kClients);
  const unsigned port = FreePort();
  ASSERT_EQ(server.Listen(port), 1);
  std::vector<std::unique_ptr<JCPacketClient>> clients;
  for (int n = 0; n < kClients; ++n) {
    clients.push_back(std::make_unique<JCPacketClient>());
    ASSERT_EQ(clients.back()->BulidConnect("127.0.0.1", static_cast<int>(port), "", 0), 1);
  }
  ASSERT_TRUE(Eventually([&] { return server.GetConnectCount() == kClients; }));

  std::atomic<bool> done{false};
  std::thread echo([&] {
    Bytes buffer(70000);
    std::vector<int> ids;
    while (!done) {
      server.GetClientList(ids);
      for (const int id : ids) {
        unsigned char type = 0;
        for (int got; (got = server.RecvPacket(id, buffer.data(), 70000, type)) > 0;) {
          // A full send ring waits for the worker to drain it.
          while (server.SendPacket(id, buffer.data(), got, type) == -4 && !done) std::this_thread::yield();
        }
      }
      std::this_thread::yield();
    }
  });
  std::vector<int> failures(kClients, 0);
  std::vector<std::thread> senders;
  for (int n = 0; n < kClients; ++n) {
    senders.emplace_back([&, n] {
      JCPacketClient& client = *clients[static_cast<std::size_t>(n)];
      Bytes packet(64), buffer(64);
      int next = 0;
      const auto drain = [&] {
        unsigned char type = 0;
        for (int got; (got = client.RecvPacket(buffer.data(), 64, type)) > 0; ++next) {
          int number;
          std::memcpy(&number, buffer.data(), sizeof number);
          if (got != 64 || number != next || type != (next & 0xFF)) ++failures[static_cast<std::size_t>(n)];
        }
      };
      for (int sent = 0; sent < kPackets;) {
        std::memcpy(packet.data(), &sent, sizeof sent);
        if (client.SendPacket(packet.data(), 64, static_cast<unsigned char>(sent)) > 0) ++sent;
        drain();
      }
      if (!Eventually([&] {
            drain();
            return next == kPackets;
          })) {
        ++failures[static_cast<std::size_t>(n)];
      }
    });
  }
  for (std::thread& sender : senders) sender.join();
  done = true;
  echo.join();
  EXPECT_EQ(failures, std::vector<int>(kClients, 0));
  for (auto& client : clients) client->DisConnect();
  // Every broken connection's tasks end.
  EXPECT_TRUE(Eventually([&] { return server.Tasks() == 0; }));
}

}  // namespace
}  // namespace wirekit
