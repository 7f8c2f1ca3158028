// The exported client classes against a loopback peer that the test drives itself. The
// client's own threads deliver its packets; the test waits for them on a bounded condition.
#include "WireKit/NormalClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PacketReceiver.h"
#include "SeamedClient.h"
#include "StderrCapture.h"
#include "TestSupport/ManualClock.h"
#include "Waiting.h"
#include "WireKit/ClientEngine.h"
#include "WireKit/Connection.h"
#include "WireKit/HostLookup.h"

namespace wirekit {
namespace {

using Bytes = std::vector<unsigned char>;
constexpr int kWaitMicroseconds = 5'000'000;

using testing::Eventually;
using testing::FrameOf;
using testing::Packet;
using testing::PacketReceiver;
using testing::SeamedClient;

// The far end: a listening socket and the connection it accepts, driven by the test.
struct Peer {
  explicit Peer(Framing framing) : connection(framing, 1 << 20, 1 << 21) {
    EXPECT_EQ(listener.Listen(0, "127.0.0.1"), 0);
    stSocketInfo self;
    listener.LocalInfo(self);
    port = self.nPort;
  }
  bool Accept() {
    int accepted = -1;
    if (listener.Accept(accepted, kWaitMicroseconds) != 1) return false;
    connection.Attach(accepted, static_cast<unsigned>(port));
    return true;
  }
  // Receives until `count` packets came in, sending each straight back.
  bool Echo(int count, int typeBytes) {
    Bytes buffer(70000);
    for (int echoed = 0; echoed < count;) {
      if (connection.Socket().Readable(kWaitMicroseconds) != 0) return false;
      connection.ReceivePass();
      unsigned char type = 0;
      for (int got; (got = connection.ReadPacket(buffer.data(), 70000, typeBytes, &type)) > 0; ++echoed) {
        if (connection.SendPacket(buffer.data(), got, &type, typeBytes) <= 0) return false;
      }
      while (connection.SendPass() > 0) {
      }
    }
    return true;
  }
  // Frames one packet with its type byte and sends all that waits.
  bool Send(const Bytes& payload, unsigned char type) {
    if (connection.SendPacket(payload.data(), static_cast<int>(payload.size()), &type, 1) <= 0) return false;
    while (connection.SendPass() > 0) {
    }
    return true;
  }
  // Sends the bytes as they are, unframed.
  bool SendRaw(const Bytes& bytes) {
    return connection.Socket().Send({std::span<const unsigned char>(bytes), {}}) == static_cast<int>(bytes.size());
  }
  // Receives bytes as they are, unparsed, until at least `count` came.
  Bytes ReceiveRaw(std::size_t count) {
    Bytes received;
    RingBuffer ring(1 << 16);
    while (received.size() < count && connection.Socket().Readable(kWaitMicroseconds) == 0) {
      if (connection.Socket().ReceiveInto(ring) < 1) break;
      const std::size_t had = received.size();
      received.resize(had + ring.Used());
      ring.Read(received.data() + had, ring.Used());
    }
    return received;
  }
  SocketWrap listener;
  int port = 0;
  Connection connection;
};

// A JC client connected to a peer that the test drives.
struct ConnectedClient {
  ConnectedClient() {
    EXPECT_EQ(client.BulidConnect("127.0.0.1", peer.port, "", 0), 1);
    EXPECT_TRUE(peer.Accept());
  }
  Peer peer{Framing::JC};
  JCPacketClient client;
};

// One row per family: how its class sends and receives.
struct Family {
  const char* name;
  Framing framing;
  std::function<std::unique_ptr<CNormalClient>()> make;
  std::function<int(CNormalClient&, const Bytes&, unsigned char)> send;
  std::function<int(CNormalClient&, Bytes&, unsigned char&)> receive;
};

template <typename Client>
Family Plain(const char* name, Framing framing) {
  return {name, framing, [] { return std::make_unique<Client>(); },
          [](CNormalClient& c, const Bytes& b, unsigned char) {
            return static_cast<Client&>(c).SendPacket(b.data(), static_cast<int>(b.size()));
          },
          [](CNormalClient& c, Bytes& b, unsigned char&) {
            return static_cast<Client&>(c).RecvPacket(b.data(), static_cast<int>(b.size()));
          }};
}

template <typename Client>
Family Typed(const char* name, Framing framing) {
  return {name, framing, [] { return std::make_unique<Client>(); },
          [](CNormalClient& c, const Bytes& b, unsigned char type) {
            return static_cast<Client&>(c).SendPacket(b.data(), static_cast<int>(b.size()), type);
          },
          [](CNormalClient& c, Bytes& b, unsigned char& type) {
            return static_cast<Client&>(c).RecvPacket(b.data(), static_cast<int>(b.size()), type);
          }};
}

std::vector<Family> Families() {
  return {Plain<FFPacketClient>("FF", Framing::FF),       Typed<JCPacketClient>("JC", Framing::JC),
          Plain<JIPacketClient>("JI", Framing::JI),       Typed<JRPacketClient>("JR", Framing::JR),
          Plain<NPacketClient>("N", Framing::N),          Plain<StrPacketClient>("Str", Framing::TextLine),
          {"Stream", Framing::RawStream, [] { return std::make_unique<StreamClient>(); },
           [](CNormalClient& c, const Bytes& b, unsigned char) {
             return static_cast<StreamClient&>(c).WriteStream(b.data(), static_cast<int>(b.size()));
           },
           [](CNormalClient& c, Bytes& b, unsigned char&) {
             return static_cast<StreamClient&>(c).ReadStream(b.data(), static_cast<int>(b.size()));
           }}};
}

TEST(ClientTest, PacketsComeBackThroughEveryClientClass) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    Peer peer(family.framing);
    std::unique_ptr<CNormalClient> client = family.make();
    ASSERT_EQ(client->BulidConnect("", peer.port, "", 0), 1);  // empty host: 127.0.0.1
    ASSERT_TRUE(peer.Accept());
    EXPECT_EQ(client->GetConnectStatus(), WK_CONNECTED);
    const int typeBytes = RulesOf(family.framing).typeByte ? 1 : 0;
    const std::vector<Bytes> sent = {Bytes(5, 'a'), Bytes(100, 'b'), Bytes(200, 'c')};
    for (const Bytes& payload : sent) {
      ASSERT_GT(family.send(*client, payload, static_cast<unsigned char>(payload.size())), 0);
    }
    // A raw stream may come in one piece: echo until all its bytes are back.
    ASSERT_TRUE(peer.Echo(family.framing == Framing::RawStream ? 1 : 3, typeBytes));
    Bytes received;
    std::vector<int> types;
    const std::size_t expected = 305 + (family.framing == Framing::TextLine ? 3 : 0);
    ASSERT_TRUE(Eventually([&] {
      Bytes buffer(70000);
      unsigned char type = 0;
      for (int got; (got = family.receive(*client, buffer, type)) > 0;) {
        received.insert(received.end(), buffer.begin(), buffer.begin() + got);
        types.push_back(type);
      }
      if (received.size() < expected && family.framing == Framing::RawStream) {
        peer.connection.ReceivePass();
        Bytes more(70000);
        for (int got; (got = peer.connection.ReadPacket(more.data(), 70000, 0, nullptr)) > 0;) {
          peer.connection.SendPacket(more.data(), got, nullptr, 0);
        }
        peer.connection.SendPass();
      }
      return received.size() == expected;
    }));
    if (typeBytes) {
      EXPECT_EQ(types, (std::vector<int>{5, 100, 200}));
    }
    client->DisConnect();
    EXPECT_EQ(client->GetConnectStatus(), WK_CLOSED);
    EXPECT_EQ(client->ReConnect(), 0);
  }
}

TEST(ClientTest, LengthChecksAndResultsOfTheClasses) {
  JRPacketClient jr;  // not connected: the length checks come first all the same
  const Bytes big(70000, 'x');
  EXPECT_EQ(jr.SendPacket(big.data(), 256, 1), -10);
  EXPECT_EQ(jr.SendPacket(big.data(), 0, 1), -5);
  EXPECT_EQ(jr.SendPacket(big.data(), 255, 1), -8);
  FFPacketClient ff;
  EXPECT_EQ(ff.SendPacket(big.data(), 65534), -10);

  CNormalClient bare;
  EXPECT_EQ(bare.GetConnectStatus(), WK_CLOSED);
  EXPECT_EQ(bare.BulidConnect("127.0.0.1", 1, "", 0), 0);

  // Rings without storage: connected, yet nothing can be written.
  Peer streamPeer(Framing::RawStream);
  StreamClient stream(0, 0);
  ASSERT_EQ(stream.BulidConnect("127.0.0.1", streamPeer.port, "", 0), 1);
  EXPECT_EQ(stream.WriteStream(big.data(), 10), -4);

  // A JC read with a buffer one byte short leaves the packet for the next read.
  Peer jcPeer(Framing::JC);
  JCPacketClient jc;
  ASSERT_EQ(jc.BulidConnect("localhost", jcPeer.port, "", 0), 1);
  ASSERT_TRUE(jcPeer.Accept());
  const unsigned char type = 6;
  ASSERT_GT(jcPeer.connection.SendPacket(reinterpret_cast<const unsigned char*>("four"), 4, &type, 1), 0);
  while (jcPeer.connection.SendPass() > 0) {
  }
  Bytes buffer(4);
  unsigned char got = 0;
  ASSERT_TRUE(Eventually([&] { return jc.RecvPacket(buffer.data(), 3, got) == -4; }));
  EXPECT_EQ(jc.RecvPacket(buffer.data(), 4, got), 4);
  EXPECT_EQ(got, 6);
}

// A reader that polled and then stops reading: the client's own thread still queues what
// arrives, in order; whether the packets the reader took came seldom (the thread watched the
// socket for it) or often (the thread left the socket to the reader: with the clock standing
// still, they came at once).
TEST(ClientTest, ArrivalsAreQueuedAfterTheReaderStopsPolling) {
  for (const bool often : {false, true}) {
    SCOPED_TRACE(often ? "after packets that came often" : "after an empty read");
    testing_support::ManualClock clock;
    ConnectedClient pair;
    Peer& peer = pair.peer;
    JCPacketClient& client = pair.client;
    Bytes buffer(16);
    unsigned char type = 0;
    const unsigned taken = often ? 2 : 0;
    for (unsigned char n = 1; n <= taken; ++n) {
      ASSERT_TRUE(peer.Send(Bytes(1, n), n));
      ASSERT_TRUE(Eventually([&] { return client.RecvPacket(buffer.data(), 16, type) == 1; }));
    }
    EXPECT_EQ(client.RecvPacket(buffer.data(), 16, type), 0);
    for (unsigned char n = 1; n <= 3; ++n) {
      ASSERT_GT(peer.connection.SendPacket(Bytes(n, n).data(), n, &n, 1), 0);
    }
    while (peer.connection.SendPass() > 0) {
    }
    // The counters are recorded one after the other: wait until both tell of all three.
    ASSERT_TRUE(Eventually([&] {
      stTransmission info;
      client.GetTransmissionInfo(info);
      return info.nPacketsReceived == taken + 3 && info.nReceiveWaiting == 9;  // payloads and type bytes
    }));
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(client.RecvPacket(buffer.data(), 16, type), n);
      EXPECT_EQ(type, n);
    }
  }
}

// A break right behind the reader's last packet is seen once the reader stops.
TEST(ClientTest, ABreakBehindTheLastPacketIsSeenAfterTheReaderStops) {
  ConnectedClient pair;
  Peer& peer = pair.peer;
  JCPacketClient& client = pair.client;
  Bytes buffer(16);
  unsigned char type = 0;
  EXPECT_EQ(client.RecvPacket(buffer.data(), 16, type), 0);
  ASSERT_TRUE(peer.Send(Bytes(3, 3), 7));
  peer.connection.Disconnect();
  ASSERT_TRUE(Eventually([&] { return client.RecvPacket(buffer.data(), 16, type) == 3; }));
  EXPECT_EQ(type, 7);
  ASSERT_TRUE(Eventually([&] { return client.GetConnectStatus() == WK_DISCONNECTED; }));
  EXPECT_EQ(client.RecvPacket(buffer.data(), 16, type), -8);
}

// A loopback server that never answers a connect, as a host that is down: its listener's
// accept queue is full with connections nobody accepts, so the system drops new ones' opening
// segments and the connecting side retries for minutes.
class SilentServer {
 public:
  SilentServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in self{};
    self.sin_family = AF_INET;
    self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof self;
    EXPECT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&self), sizeof self), 0);
    EXPECT_EQ(listen(listener_, 0), 0);
    EXPECT_EQ(getsockname(listener_, reinterpret_cast<sockaddr*>(&self), &length), 0);
    port_ = ntohs(self.sin_port);
    // The listener tells how many connections wait in its queue and how many it holds.
    while (!Full() && fillers_.size() < 4) {
      EXPECT_EQ(fillers_.emplace_back(std::make_unique<SocketWrap>())->Connect("127.0.0.1", port_, "", 0), 0);
      EXPECT_TRUE(Eventually([&] { return Queued().first == fillers_.size(); }));
    }
    EXPECT_TRUE(Full());
  }
  ~SilentServer() {
    fillers_.clear();
    close(listener_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }

 private:
  // Connections waiting to be accepted, and the most the queue holds.
  std::pair<std::size_t, std::size_t> Queued() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(listener_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return {0, 0};
    return {info.tcpi_unacked, info.tcpi_sacked};
  }
  bool Full() const {
    const auto [waiting, most] = Queued();
    return waiting > most;
  }

  int listener_;
  int port_ = 0;
  std::vector<std::unique_ptr<SocketWrap>> fillers_;
};

// Runs `call` on a thread of its own: the result once it returned, checked with a bound.
// `unblock`, when given, runs before the thread is joined: it ends whatever the call may still
// wait on.
class OnItsOwnThread {
 public:
  explicit OnItsOwnThread(std::function<int()> call, std::function<void()> unblock = {})
      : unblock_(std::move(unblock)), thread_([this, call = std::move(call)] { result_ = call(); }) {}
  ~OnItsOwnThread() {
    if (unblock_) unblock_();
    thread_.join();
  }
  bool Returned() { return Eventually([&] { return result_ != kRunning; }, "the call to return"); }
  int result() const { return result_; }

 private:
  static constexpr int kRunning = -1000;
  std::atomic<int> result_{kRunning};
  std::function<void()> unblock_;
  std::thread thread_;
};

// What a resolver answers for one address, or a name it does not know.
LookupAnswer AnswerOf(std::optional<in_addr> address) {
  if (address) return {{*address}, {}};
  return {{}, "its lookup failed: unknown name"};
}

// A resolver held until the test lets it go, as one whose servers do not answer until then:
// each lookup waits for the let-go (at the latest when the resolver goes), then answers
// `answer` (none unless given). With `heldAsks`, only that many first lookups are held; the
// later ones answer at once. Clients given it share their lookups of a name.
class HeldResolver {
 public:
  explicit HeldResolver(std::optional<in_addr> answer = std::nullopt, int heldAsks = INT_MAX) {
    gate_->answer = answer;
    gate_->heldAsks = heldAsks;
  }
  HeldResolver(const HeldResolver&) = delete;
  HeldResolver& operator=(const HeldResolver&) = delete;
  ~HeldResolver() { LetGo(); }

  // The gate outlives this object for a lookup that ends later.
  HostResolver Resolver() const { return resolver_; }
  // Lookups that asked it so far, and the most that waited for it at once.
  int Asked() const { return gate_->asked; }
  int MostAtOnce() const { return gate_->mostAtOnce; }
  void LetGo() {
    if (!gate_->letGo.exchange(true)) gate_->open.count_down();
  }

 private:
  struct Gate {
    std::latch open{1};
    std::atomic<int> asked{0};
    std::atomic<int> waiting{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> letGo{false};
    std::optional<in_addr> answer;  // set before any lookup asks
    int heldAsks = INT_MAX;
  };
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  HostResolver resolver_ = std::make_shared<const ResolveName>([gate = gate_](const std::string&) {
    if (++gate->asked > gate->heldAsks) return AnswerOf(gate->answer);
    const int waiting = ++gate->waiting;
    for (int most = gate->mostAtOnce; most < waiting && !gate->mostAtOnce.compare_exchange_weak(most, waiting);) {
    }
    gate->open.wait();
    --gate->waiting;
    return AnswerOf(gate->answer);
  });
};

// A resolver that answers at once, and counts the names it was asked.
class CountingResolver {
 public:
  explicit CountingResolver(std::optional<in_addr> answer) : answer_(answer) {}
  HostResolver Resolver() const { return resolver_; }
  int Asked() const { return *asked_; }

 private:
  std::optional<in_addr> answer_;
  std::shared_ptr<std::atomic<int>> asked_ = std::make_shared<std::atomic<int>>(0);
  HostResolver resolver_ = std::make_shared<const ResolveName>([asked = asked_, answer = answer_](const std::string&) {
    ++*asked;
    return AnswerOf(answer);
  });
};

// Points the client's lookups at `resolver` and gives its connects `limitMs`; `waiting` turns true
// once a connect waits (for a lookup's turn or a server's answer).
void WatchConnects(SeamedClient& client, const CountingResolver& resolver, int limitMs, std::atomic<bool>& waiting) {
  client.connection().SetHostResolver(resolver.Resolver());
  client.connection().SetConnectLimit(limitMs);
  client.connection().SetConnectWaitHook([&waiting] { waiting = true; });
}

// What a connect waits on that never answers: a server (SilentServer) or the lookup of the
// host's name (HeldResolver). The connect gives up at its limit, and so does a reconnect to the
// address it stored; neither holds its caller for the system's retries or the resolver's.
TEST(ClientTest, AConnectThatNothingAnswersEndsAtItsLimit) {
  for (const bool lookup : {false, true}) {
    SilentServer silent;
    SeamedClient client;
    client.connection().SetConnectLimit(50);
    for (const bool again : {false, true}) {
      SCOPED_TRACE(std::string(lookup ? "a lookup, " : "a server, ") + (again ? "ReConnect" : "BulidConnect"));
      HeldResolver resolver;
      if (lookup) client.connection().SetHostResolver(resolver.Resolver());
      OnItsOwnThread connect(
          [&] {
            return again ? client.ReConnect()
                         : client.BulidConnect(lookup ? "server.invalid" : "127.0.0.1", silent.port(), "", 0);
          },
          [&] { resolver.LetGo(); });
      ASSERT_TRUE(connect.Returned());
      EXPECT_EQ(connect.result(), 0);
      EXPECT_EQ(client.GetConnectStatus(), WK_CLOSED);
    }
  }
}

// A host name goes through the lookup; the address it answers is connected.
TEST(ClientTest, AHostNameIsConnectedAtTheAddressItsLookupAnswers) {
  Peer peer(Framing::JC);
  SeamedClient client;
  std::string asked;
  client.connection().SetHostResolver(std::make_shared<const ResolveName>([&](const std::string& host) {
    asked = host;
    return AnswerOf(SocketWrap::NumericAddress("127.0.0.1"));
  }));
  ASSERT_EQ(client.BulidConnect("peer.test", peer.port, "", 0), 1);
  EXPECT_EQ(asked, "peer.test");
  ASSERT_TRUE(peer.Accept());
  EXPECT_EQ(client.GetConnectStatus(), WK_CONNECTED);
}

// One entry of an answer as the system's resolver gives it: its family and address (none: an
// entry without an address).
struct AnswerEntry {
  int family;
  const char* address;
};

// A resolver shim: answers every name with `result` and the entries (and errno `error`), read
// as the system's answers are.
HostResolver ShimResolver(int result, std::vector<AnswerEntry> entries, int error = 0) {
  return std::make_shared<const ResolveName>([=](const std::string&) {
    std::vector<addrinfo> chain(entries.size());
    std::vector<sockaddr_in6> addresses(entries.size());  // room for either family
    for (std::size_t n = 0; n < entries.size(); ++n) {
      chain[n].ai_family = entries[n].family;
      chain[n].ai_socktype = SOCK_STREAM;
      if (n + 1 < entries.size()) chain[n].ai_next = &chain[n + 1];
      if (entries[n].address == nullptr) continue;
      auto* any = reinterpret_cast<sockaddr*>(&addresses[n]);
      any->sa_family = static_cast<sa_family_t>(entries[n].family);
      if (entries[n].family == AF_INET6) {
        inet_pton(AF_INET6, entries[n].address, &addresses[n].sin6_addr);
        chain[n].ai_addrlen = sizeof(sockaddr_in6);
      } else {
        inet_pton(AF_INET, entries[n].address, &reinterpret_cast<sockaddr_in*>(any)->sin_addr);
        chain[n].ai_addrlen = sizeof(sockaddr_in);
      }
      chain[n].ai_addr = any;
    }
    errno = error;
    return SocketWrap::ReadAnswer(result, chain.empty() ? nullptr : chain.data());
  });
}

// What a resolver answers is not taken on trust: every IPv4 address is tried in turn (only the
// last listening here, the others refused at once), entries of another family or without an
// address are skipped, and a lookup that finds nothing fails the connect with the resolver's own
// text on standard error (a local host's leaves the socket unbound).
TEST(ClientTest, EveryIPv4AddressOfAnAnswerIsTriedAndALookupErrorIsTold) {
  Peer peer(Framing::JC);
  const std::string failed = "fails: its lookup failed: ";
  const std::string none = "fails: its lookup found no IPv4 address\n";
  struct Case {
    const char* what;
    int result;
    std::vector<AnswerEntry> entries;
    int error;
    std::string told;  // empty: it connects
  };
  const Case cases[] = {
      {"nine addresses, the last listening", 0,
       {{AF_INET, "127.0.0.2"}, {AF_INET, "127.0.0.3"}, {AF_INET, "127.0.0.4"}, {AF_INET, "127.0.0.5"},
        {AF_INET, "127.0.0.6"}, {AF_INET, "127.0.0.7"}, {AF_INET, "127.0.0.8"}, {AF_INET, "127.0.0.9"},
        {AF_INET, "127.0.0.1"}},
       0, ""},
      {"an IPv6 entry and one without an address before it", 0,
       {{AF_INET6, "::1"}, {AF_INET, nullptr}, {AF_INET, "127.0.0.1"}}, 0, ""},
      {"only an IPv6 entry", 0, {{AF_INET6, "::1"}}, 0, none},
      {"an empty answer", 0, {}, 0, none},
      {"no such name", EAI_NONAME, {}, 0, failed + gai_strerror(EAI_NONAME) + "\n"},
      {"try again", EAI_AGAIN, {}, 0, failed + gai_strerror(EAI_AGAIN) + "\n"},
      {"a lasting failure", EAI_FAIL, {}, 0, failed + gai_strerror(EAI_FAIL) + "\n"},
      {"out of memory", EAI_MEMORY, {}, 0, failed + gai_strerror(EAI_MEMORY) + "\n"},
      {"a system error", EAI_SYSTEM, {}, EMFILE, failed + std::strerror(EMFILE) + "\n"},
  };
  int named = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    SeamedClient client;
    client.connection().SetHostResolver(ShimResolver(test.result, test.entries, test.error));
    const testing::StderrCapture log;
    const std::string host = "peer-" + std::to_string(named++) + ".test";  // a line of its own
    EXPECT_EQ(client.BulidConnect(host.c_str(), peer.port, "", 0), test.told.empty() ? 1 : 0);
    if (test.told.empty()) {
      EXPECT_TRUE(peer.Accept());
    } else {
      EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: a connect to \"" + host + "\" " + test.told));
    }
  }
  // A local host whose lookup fails is not bound: the connect goes on, and says so.
  SeamedClient client;
  client.connection().SetHostResolver(ShimResolver(EAI_NONAME, {}));
  const testing::StderrCapture log;
  EXPECT_EQ(client.BulidConnect("127.0.0.1", peer.port, "self.test", 40000), 1);
  EXPECT_TRUE(peer.Accept());
  EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: a connect to \"127.0.0.1\" binds no local address "
                                               "\"self.test\": its lookup failed: " +
                                               std::string(gai_strerror(EAI_NONAME)) + "\n"));
}

// A DisConnect from another thread ends a connect that waits for a server or a lookup that
// never answers: both return at once, the client closed, its address gone.
TEST(ClientTest, ADisConnectEndsAConnectUnderWay) {
  for (const bool lookup : {false, true}) {
    SCOPED_TRACE(lookup ? "waiting for a lookup" : "waiting for a server");
    SilentServer silent;
    SeamedClient client;
    client.connection().SetConnectLimit(60'000);  // nothing but the DisConnect ends it in time
    std::atomic<bool> waiting{false};
    client.connection().SetConnectWaitHook([&] { waiting = true; });
    HeldResolver resolver;
    if (lookup) client.connection().SetHostResolver(resolver.Resolver());
    OnItsOwnThread connect(
        [&] { return client.BulidConnect(lookup ? "server.invalid" : "127.0.0.1", silent.port(), "", 0); },
        [&] { resolver.LetGo(); });
    ASSERT_TRUE(Eventually([&] { return lookup ? resolver.Asked() > 0 : waiting.load(); }, "the connect to wait"));
    OnItsOwnThread close([&] {
      client.DisConnect();
      return 0;
    });
    EXPECT_TRUE(close.Returned());
    ASSERT_TRUE(connect.Returned());
    EXPECT_EQ(connect.result(), 0);
    EXPECT_EQ(client.GetConnectStatus(), WK_CLOSED);
    EXPECT_EQ(client.ReConnect(), 0);  // the address went with the DisConnect
  }
}

// The entries of a folder of /proc: the threads and the open descriptors of this process.
std::size_t EntriesOf(const char* folder) {
  std::size_t count = 0;
  if (DIR* listing = opendir(folder)) {
    while (const dirent* entry = readdir(listing)) {
      if (entry->d_name[0] != '.') ++count;
    }
    closedir(listing);
  }
  return count;
}
std::size_t Threads() { return EntriesOf("/proc/self/task"); }
std::size_t Descriptors() { return EntriesOf("/proc/self/fd"); }

// Lookups of names of their own through one resolver that does not answer, whose connects, one a
// client, all gave up: at their limit (0, so at once) or by a DisConnect while they waited.
void GiveUpLookups(const HeldResolver& resolver, int count, bool byDisConnect) {
  std::vector<std::unique_ptr<SeamedClient>> clients;
  std::vector<std::unique_ptr<OnItsOwnThread>> connects;
  const int asked = resolver.Asked();
  for (int n = 0; n < count; ++n) {
    SeamedClient& client = *clients.emplace_back(std::make_unique<SeamedClient>());
    client.connection().SetHostResolver(resolver.Resolver());
    client.connection().SetConnectLimit(byDisConnect ? 60'000 : 0);
    const std::string host = "hung-" + std::to_string(n) + ".invalid";
    if (byDisConnect) {
      connects.push_back(std::make_unique<OnItsOwnThread>(
          [&client, host] { return client.BulidConnect(host.c_str(), 9, "", 0); }, [&client] { client.DisConnect(); }));
    } else {
      EXPECT_EQ(client.BulidConnect(host.c_str(), 9, "", 0), 0);
    }
  }
  if (!byDisConnect) return;
  EXPECT_TRUE(Eventually([&] { return resolver.Asked() == asked + count; }, "every lookup to ask the resolver"));
  for (std::size_t n = 0; n < clients.size(); ++n) {
    clients[n]->DisConnect();
    EXPECT_TRUE(connects[n]->Returned());
    EXPECT_EQ(connects[n]->result(), 0);
  }
}

// Lookups that never answer, whose connects all gave up, by their limit or a DisConnect: their
// turns go back at once, each saying on standard error that it is left to the resolver, and a
// later connect to a name looks it up and connects.
TEST(ClientTest, LookupsWhoseConnectsGaveUpGiveTheirTurnsBack) {
  for (const bool byDisConnect : {false, true}) {
    SCOPED_TRACE(byDisConnect ? "a DisConnect" : "the limit");
    ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0 && HostLookup::Abandoned() == 0; },
                           "earlier lookups to end"));
    HeldResolver hung;
    const testing::StderrCapture log;
    GiveUpLookups(hung, HostLookup::kMostRunning, byDisConnect);
    EXPECT_EQ(HostLookup::Running(), 0);
    Peer peer(Framing::JC);
    CountingResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
    SeamedClient client;
    client.connection().SetHostResolver(resolver.Resolver());
    client.connection().SetConnectLimit(5'000);
    EXPECT_EQ(client.BulidConnect("peer.test", peer.port, "", 0), 1);
    EXPECT_EQ(resolver.Asked(), 1);
    EXPECT_TRUE(peer.Accept());
    EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: the lookup of \"hung-0.invalid\" is left to the resolver, "
                                                 "its turn given back: no connect waits for it any more (1 such "
                                                 "lookups of this process wait for the resolver)\n"));
    hung.LetGo();
    EXPECT_TRUE(Eventually([] { return HostLookup::Abandoned() == 0; }, "the lookups left to the resolver to end"));
  }
}

// The lookup threads of the process are bounded, however many connects give up on lookups that
// never answer: each gives its turn back, and once every thread is taken by such lookups, a
// connect to a name, through any resolver, ends at once, saying the resolver does not answer,
// rather than waiting for a turn that cannot come. Threads hold no descriptor; once the resolver
// answers, they end and a name connects again.
TEST(ClientTest, OnceEveryLookupThreadHangsAConnectToANameEndsAtOnce) {
  constexpr int kPast = 3;
  ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0 && HostLookup::Abandoned() == 0; },
                         "earlier lookups to end"));
  const std::size_t threads = Threads();
  HeldResolver hung;
  const testing::StderrCapture log;
  const std::size_t descriptors = Descriptors();
  GiveUpLookups(hung, HostLookup::kMostThreads + kPast, /*byDisConnect=*/false);
  EXPECT_LE(Descriptors(), descriptors);  // a lookup holds no descriptor
  EXPECT_EQ(HostLookup::Abandoned(), HostLookup::kMostThreads);
  EXPECT_EQ(HostLookup::Running(), 0);
  EXPECT_LE(Threads(), threads + HostLookup::kMostThreads);
  const std::string silent = "the resolver does not answer: " + std::to_string(HostLookup::kMostThreads) +
                             " lookups of this process still wait for it\n";
  EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: a connect to \"hung-96.invalid\" fails: " + silent));
  Peer peer(Framing::JC);
  CountingResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
  SeamedClient client;
  client.connection().SetHostResolver(resolver.Resolver());
  client.connection().SetConnectLimit(60'000);
  {
    OnItsOwnThread connect([&] { return client.BulidConnect("peer.test", peer.port, "", 0); },
                           [&] { hung.LetGo(); });
    ASSERT_TRUE(connect.Returned());
    EXPECT_EQ(connect.result(), 0);
  }
  EXPECT_EQ(resolver.Asked(), 0);
  EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: a connect to \"peer.test\" fails: " + silent));
  hung.LetGo();
  EXPECT_TRUE(Eventually([] { return HostLookup::Running() == 0 && HostLookup::Abandoned() == 0; },
                         "the lookups to end"));
  EXPECT_TRUE(Eventually([&] { return Threads() <= threads; }, "the lookup threads to end"));
  EXPECT_EQ(client.BulidConnect("peer.test", peer.port, "", 0), 1);
  EXPECT_TRUE(peer.Accept());
}

// A connect after one whose lookup never answered, ended by its limit or a DisConnect: to
// another name it looks that name up and connects; to the same name it waits for the lookup in
// flight, asking the resolver no second time, and connects once that lookup is answered.
TEST(ClientTest, AConnectAfterOneWhoseLookupHangsWaitsForTheLookupOfItsName) {
  for (const bool byDisConnect : {false, true}) {
    for (const bool sameName : {false, true}) {
      SCOPED_TRACE(std::string(byDisConnect ? "a DisConnect, " : "the limit, ") + (sameName ? "same name" : "another"));
      Peer peer(Framing::JC);
      HeldResolver resolver(SocketWrap::NumericAddress("127.0.0.1"), /*heldAsks=*/1);
      SeamedClient client;
      client.connection().SetHostResolver(resolver.Resolver());
      client.connection().SetConnectLimit(byDisConnect ? 60'000 : 0);
      if (byDisConnect) {
        OnItsOwnThread first([&] { return client.BulidConnect("hung.test", peer.port, "", 0); },
                             [&] { client.DisConnect(); });
        ASSERT_TRUE(Eventually([&] { return resolver.Asked() == 1; }, "the first lookup to ask"));
        client.DisConnect();
        ASSERT_TRUE(first.Returned());
        EXPECT_EQ(first.result(), 0);
      } else {
        EXPECT_EQ(client.BulidConnect("hung.test", peer.port, "", 0), 0);
        ASSERT_TRUE(Eventually([&] { return resolver.Asked() == 1; }, "the first lookup to ask"));
      }
      std::atomic<bool> waiting{false};
      client.connection().SetConnectWaitHook([&] { waiting = true; });
      client.connection().SetConnectLimit(60'000);
      OnItsOwnThread second([&] { return client.BulidConnect(sameName ? "hung.test" : "peer.test", peer.port, "", 0); },
                            [&] { resolver.LetGo(); });
      if (sameName) {
        ASSERT_TRUE(Eventually([&] { return waiting.load(); }, "the second connect to wait"));
        EXPECT_EQ(HostLookup::Abandoned(), 0);  // wanted again
        resolver.LetGo();
      }
      ASSERT_TRUE(second.Returned());
      EXPECT_EQ(second.result(), 1);
      EXPECT_EQ(resolver.Asked(), sameName ? 1 : 2);
      EXPECT_TRUE(peer.Accept());
      resolver.LetGo();
      EXPECT_TRUE(Eventually([] { return HostLookup::Abandoned() == 0; }, "the first lookup to end"));
    }
  }
}

// A client that connects again and again to a name whose lookup never answers, giving up each
// time, keeps one lookup of it in flight: one thread asks the resolver, and the line that says
// the lookup is left to the resolver is written once, then how often it came again.
TEST(ClientTest, RepeatedConnectsToAHungNameShareOneLookup) {
  constexpr int kRounds = 200;
  ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0 && HostLookup::Abandoned() == 0; },
                         "earlier lookups to end"));
  HeldResolver hung;
  SeamedClient client;
  client.connection().SetHostResolver(hung.Resolver());
  client.connection().SetConnectLimit(0);
  const testing::StderrCapture log;
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_EQ(client.BulidConnect("hung-again.test", 9, "", 0), 0);
    client.DisConnect();
  }
  EXPECT_EQ(HostLookup::Abandoned(), 1);
  EXPECT_TRUE(Eventually([&] { return hung.Asked() == 1; }, "the lookup to ask"));
  EXPECT_EQ(client.BulidConnect("::1", 9, "", 0), 0);  // another line ends the run
  const std::string left = "WireKit: the lookup of \"hung-again.test\" is left to the resolver, its turn given back: no "
                           "connect waits for it any more (1 such lookups of this process wait for the resolver)\n";
  EXPECT_THAT(log.Text(), ::testing::HasSubstr(left + "WireKit: the line above came " + std::to_string(kRounds - 1) +
                                               " more times\nWireKit: a connect to \"::1\" fails: IPv6 addresses "
                                               "are not supported, only IPv4\n"));
  hung.LetGo();
  EXPECT_TRUE(Eventually([] { return HostLookup::Abandoned() == 0; }, "the lookup to end"));
  EXPECT_EQ(hung.Asked(), 1);
}

// Every turn of the process to ask the resolver taken: as many clients as the bound, each
// waiting for a lookup of a name of its own that a resolver holds until let go. The first
// client's resolver is let go apart: that frees one turn.
class EveryLookupTurnTaken {
 public:
  EveryLookupTurnTaken() {
    for (int n = 0; n < HostLookup::kMostRunning; ++n) {
      SeamedClient& client = *clients_.emplace_back(std::make_unique<SeamedClient>());
      client.connection().SetHostResolver((n == 0 ? first_ : rest_).Resolver());
      client.connection().SetConnectLimit(60'000);
      const std::string host = "server-" + std::to_string(n) + ".invalid";
      connects_.push_back(std::make_unique<OnItsOwnThread>(
          [&client, host] { return client.BulidConnect(host.c_str(), 9, "", 0); }, [this] { LetGo(); }));
    }
    EXPECT_TRUE(Eventually([&] { return first_.Asked() + rest_.Asked() == HostLookup::kMostRunning; },
                           "every turn to be taken"));
  }
  ~EveryLookupTurnTaken() {
    LetGo();
    connects_.clear();
    EXPECT_TRUE(Eventually([] { return HostLookup::Running() == 0; }, "the lookups to end"));
  }
  EveryLookupTurnTaken(const EveryLookupTurnTaken&) = delete;
  EveryLookupTurnTaken& operator=(const EveryLookupTurnTaken&) = delete;

  void FreeOneTurn() { first_.LetGo(); }
  // The first client's connect gives up on its lookup (a DisConnect): that lookup is left to the
  // resolver, and its turn goes on at once.
  void GiveUpFirst() {
    clients_[0]->DisConnect();
    EXPECT_TRUE(connects_[0]->Returned());
  }
  void LetGo() {
    first_.LetGo();
    rest_.LetGo();
  }

 private:
  HeldResolver first_;
  HeldResolver rest_;
  std::vector<std::unique_ptr<SeamedClient>> clients_;
  std::vector<std::unique_ptr<OnItsOwnThread>> connects_;  // ended before their clients go
};

// A lookup whose turn comes when another's connect gives up, but for which no thread starts, and
// whose own connect gave up meanwhile, gives that turn back once: the process's turns and its
// lookups left to the resolver come back to none.
TEST(ClientTest, ALookupWhoseThreadFailsToStartGivesItsTurnBackOnce) {
  ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0 && HostLookup::Abandoned() == 0; },
                         "earlier lookups to end"));
  const testing::StderrCapture log;
  {
    EveryLookupTurnTaken turns;
    CountingResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
    SeamedClient client;
    std::atomic<bool> waiting{false};
    WatchConnects(client, resolver, 60'000, waiting);
    // The thread fails to start once the client's connect has given up on the lookup.
    client.connection().SetLookupThreadStarter(std::make_shared<const StartThread>([&](const std::function<void()>&) {
      client.DisConnect();
      EXPECT_TRUE(Eventually([] { return HostLookup::Abandoned() == 2; }, "the connect to give its lookup up"));
      return false;
    }));
    OnItsOwnThread connect([&] { return client.BulidConnect("peer.test", 9, "", 0); });
    ASSERT_TRUE(Eventually([&] { return waiting.load(); }, "the connect to wait for a turn"));
    turns.GiveUpFirst();
    ASSERT_TRUE(connect.Returned());
    EXPECT_EQ(connect.result(), 0);
    EXPECT_EQ(HostLookup::Running(), HostLookup::kMostRunning - 1);
    EXPECT_EQ(HostLookup::Abandoned(), 1);  // the first client's, which waits for the resolver
    EXPECT_EQ(resolver.Asked(), 0);
  }
  EXPECT_TRUE(Eventually([] { return HostLookup::Running() == 0 && HostLookup::Abandoned() == 0; },
                         "the lookups to end"));
  EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: a connect to \"peer.test\" looks no host name up: no thread "
                                               "can be started for the lookup\n"));
}

// A connect that waits for a lookup's turn, or for a server's answer, and that a second connect
// of the same client replaces, returns at once, as one a DisConnect ends; the second connects.
TEST(ClientTest, AConnectReplacedByAnotherReturnsAtOnce) {
  for (const bool lookup : {true, false}) {
    SCOPED_TRACE(lookup ? "waiting for a lookup's turn" : "waiting for a server");
    ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0; }, "earlier lookups to end"));
    Peer peer(Framing::JC);
    SilentServer silent;
    CountingResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
    SeamedClient client;
    std::atomic<bool> waiting{false};
    WatchConnects(client, resolver, 20'000, waiting);
    std::optional<EveryLookupTurnTaken> turns;
    if (lookup) turns.emplace();
    OnItsOwnThread first(
        [&] {
          return lookup ? client.BulidConnect("peer.test", peer.port, "", 0)
                        : client.BulidConnect("127.0.0.1", silent.port(), "", 0);
        },
        [&] {
          if (turns) turns->LetGo();
        });
    ASSERT_TRUE(Eventually([&] { return waiting.load(); }, "the first connect to wait"));
    EXPECT_EQ(client.BulidConnect("127.0.0.1", peer.port, "", 0), 1);
    EXPECT_TRUE(first.Returned());
    EXPECT_EQ(first.result(), 0);
    EXPECT_EQ(client.GetConnectStatus(), WK_CONNECTED);
    EXPECT_EQ(resolver.Asked(), 0);
    EXPECT_TRUE(peer.Accept());
  }
}

// Past the process's bound of lookups a connect to a name waits for a turn to look it up, within
// its limit: it connects once a lookup before it has its answer; or it fails, its resolver never
// asked, when its limit runs out (and says why on standard error) or a DisConnect ends it.
TEST(ClientTest, PastTheProcessBoundOfLookupsAConnectWaitsForATurnWithinItsLimit) {
  enum class End { kTurnComes, kLimitRunsOut, kDisConnect };
  const std::vector<std::pair<End, const char*>> ends = {
      {End::kTurnComes, "a turn comes"},
      {End::kLimitRunsOut, "its limit runs out"},
      {End::kDisConnect, "a DisConnect"}};
  for (const auto& [end, name] : ends) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0; }, "earlier lookups to end"));
    Peer peer(Framing::JC);
    CountingResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
    SeamedClient client;
    std::atomic<bool> waiting{false};
    WatchConnects(client, resolver, end == End::kLimitRunsOut ? 100 : 60'000, waiting);
    {
      EveryLookupTurnTaken turns;
      const testing::StderrCapture log;
      OnItsOwnThread connect([&] { return client.BulidConnect("peer.test", peer.port, "", 0); },
                             [&] { turns.LetGo(); });
      ASSERT_TRUE(Eventually([&] { return waiting.load(); }, "the connect to wait for a turn"));
      if (end == End::kTurnComes) turns.FreeOneTurn();
      if (end == End::kDisConnect) client.DisConnect();
      ASSERT_TRUE(connect.Returned());
      EXPECT_EQ(connect.result(), end == End::kTurnComes ? 1 : 0);
      EXPECT_EQ(client.GetConnectStatus(), end == End::kTurnComes ? WK_CONNECTED : WK_CLOSED);
      const bool told = log.Text().find("WireKit: a connect ends without a lookup of \"peer.test\": its limit ran "
                                        "out while " +
                                        std::to_string(HostLookup::kMostRunning) +
                                        " lookups of this process still waited for the resolver\n") !=
                        std::string::npos;
      EXPECT_EQ(told, end == End::kLimitRunsOut);
    }
    EXPECT_EQ(resolver.Asked(), end == End::kTurnComes ? 1 : 0);
  }
}

// Many clients connect at once through a slow resolver: to one name they share one lookup; to a
// name each, as many as the bound look theirs up at once and the others wait for their turns.
// Every client connects.
TEST(ClientTest, ManyClientsConnectThroughASlowResolver) {
  constexpr int kClients = HostLookup::kMostRunning + 8;
  for (const bool oneName : {true, false}) {
    SCOPED_TRACE(oneName ? "one name" : "a name each");
    ASSERT_TRUE(Eventually([] { return HostLookup::Running() == 0; }, "earlier lookups to end"));
    Peer peer(Framing::JC);
    HeldResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
    std::atomic<int> waiting{0};
    std::vector<std::unique_ptr<SeamedClient>> clients;
    std::vector<std::unique_ptr<OnItsOwnThread>> connects;
    for (int n = 0; n < kClients; ++n) {
      SeamedClient& client = *clients.emplace_back(std::make_unique<SeamedClient>());
      client.connection().SetHostResolver(resolver.Resolver());
      client.connection().SetConnectLimit(60'000);
      client.connection().SetConnectWaitHook([&] { ++waiting; });
      const std::string host = oneName ? "peer.test" : "peer-" + std::to_string(n) + ".test";
      connects.push_back(std::make_unique<OnItsOwnThread>(
          [&client, host, port = peer.port] { return client.BulidConnect(host.c_str(), port, "", 0); },
          [&] { resolver.LetGo(); }));
    }
    ASSERT_TRUE(Eventually([&] { return waiting == kClients; }, "every connect to wait for its name"));
    const int turns = oneName ? 1 : HostLookup::kMostRunning;
    EXPECT_EQ(HostLookup::Running(), turns);
    EXPECT_TRUE(Eventually([&] { return resolver.Asked() == turns; }, "the lookups to ask the resolver"));
    resolver.LetGo();
    for (const std::unique_ptr<OnItsOwnThread>& connect : connects) {
      ASSERT_TRUE(connect->Returned());
      EXPECT_EQ(connect->result(), 1);
    }
    EXPECT_EQ(resolver.Asked(), oneName ? 1 : kClients);
    EXPECT_LE(resolver.MostAtOnce(), HostLookup::kMostRunning);
  }
}

// Every form in which the system's resolver takes an IPv4 address written in numbers, and
// "localhost" in any case, connects without a lookup. What the resolver does not take as numbers
// (a blank after them, a part too large, five parts) is a name, and is looked up.
TEST(ClientTest, AnAddressInNumbersConnectsWithoutALookup) {
  const std::vector<std::pair<const char*, bool>> hosts = {
      {"127.0.0.1", false},  {"127.1", false},     {"127.0.1", false},     {"0x7f.1", false},
      {"0X7F000001", false}, {"0177.0.0.1", false}, {"2130706433", false}, {"localhost", false},
      {"LOCALHOST", false},  {"LocalHost", false},  {"", false},           {"127.0.0.1 ", true},
      {"127.0.0.256", true}, {"127.0.0.0.1", true}, {"localhost.", true},  {"peer.test", true}};
  Peer peer(Framing::JC);
  for (const auto& [host, lookedUp] : hosts) {
    SCOPED_TRACE(std::string("\"") + host + "\"");
    CountingResolver resolver(SocketWrap::NumericAddress("127.0.0.1"));
    SeamedClient client;
    client.connection().SetHostResolver(resolver.Resolver());
    EXPECT_EQ(client.BulidConnect(host, peer.port, "", 0), 1);
    EXPECT_EQ(resolver.Asked(), lookedUp ? 1 : 0);
    EXPECT_TRUE(peer.Accept());
  }
}

// WireKit connects over IPv4 only: a connect to an IPv6 address fails at once, its resolver never
// asked, and says why on standard error.
TEST(ClientTest, AConnectToAnIPv6AddressFailsAtOnceSayingIPv6IsNotSupported) {
  for (const char* host : {"::1", "[::1]", "fe80::1%lo", "::ffff:127.0.0.1"}) {
    SCOPED_TRACE(host);
    CountingResolver resolver(std::nullopt);
    SeamedClient client;
    client.connection().SetHostResolver(resolver.Resolver());
    const testing::StderrCapture log;
    EXPECT_EQ(client.BulidConnect(host, 4000, "", 0), 0);
    EXPECT_EQ(client.GetConnectStatus(), WK_CLOSED);
    EXPECT_EQ(resolver.Asked(), 0);
    EXPECT_THAT(log.Text(), ::testing::HasSubstr("WireKit: a connect to \"" + std::string(host) +
                                                 "\" fails: IPv6 addresses are not supported, only IPv4\n"));
  }
}

// A client connected again after its server stalled or went in the middle of a frame: the new
// connection starts clean, so the new server's packets are the first the importer reads, whole
// and with no framing error. Three ways to connect again, for each framing that has frames.
TEST(ClientTest, AClientConnectedAgainReadsNothingOfTheOldServersTornFrame) {
  enum class Again { kReConnectAfterClose, kReConnectAfterStall, kBulidConnectAfterStall };
  const std::vector<std::pair<Again, const char*>> ways = {
      {Again::kReConnectAfterClose, "ReConnect after the old server closed"},
      {Again::kReConnectAfterStall, "ReConnect after the old server stalled"},
      {Again::kBulidConnectAfterStall, "BulidConnect after the old server stalled"}};
  for (const Family& family : Families()) {
    if (family.framing == Framing::RawStream) continue;  // no frames to tear
    const int type = RulesOf(family.framing).typeByte ? 4 : -1;
    RingBuffer framer(1 << 12);
    const Bytes torn = FrameOf(framer, family.framing, Bytes(200, 'o'), type);
    const Bytes half(torn.begin(), torn.begin() + static_cast<std::ptrdiff_t>(torn.size() / 2));
    Bytes answers = FrameOf(framer, family.framing, {'l', 'o', 'g', 'i', 'n', '\n'}, type);
    const Bytes second = FrameOf(framer, family.framing, {'o', 'k', '\n'}, type);
    answers.insert(answers.end(), second.begin(), second.end());
    PacketReceiver expected(family.framing);
    ASSERT_TRUE(expected.Feed(answers));
    ASSERT_EQ(expected.packets.size(), 2u);
    for (const auto& [again, way] : ways) {
      SCOPED_TRACE(std::string(family.name) + ", " + way);
      Peer old(family.framing);
      Peer other(family.framing);
      std::unique_ptr<CNormalClient> client = family.make();
      ASSERT_EQ(client->BulidConnect("127.0.0.1", old.port, "", 0), 1);
      ASSERT_TRUE(old.Accept());
      ASSERT_TRUE(old.SendRaw(half));
      ASSERT_TRUE(Eventually([&] {
        stTransmission info;
        client->GetTransmissionInfo(info);
        return info.nBytesReceived == half.size();
      }));
      if (again == Again::kReConnectAfterClose) {
        old.connection.Disconnect();
        ASSERT_TRUE(Eventually([&] { return client->GetConnectStatus() == WK_DISCONNECTED; }));
      }
      const bool elsewhere = again == Again::kBulidConnectAfterStall;
      Peer& fresh = elsewhere ? other : old;
      ASSERT_EQ(elsewhere ? client->BulidConnect("127.0.0.1", other.port, "", 0) : client->ReConnect(), 1);
      ASSERT_TRUE(fresh.Accept());
      // The new server's two packets, then its close: a client that has seen the close has
      // parsed all that came before it.
      ASSERT_TRUE(fresh.SendRaw(answers));
      fresh.connection.Disconnect();
      ASSERT_TRUE(Eventually([&] { return client->GetConnectStatus() == WK_DISCONNECTED; }));
      std::vector<Packet> read;
      Bytes buffer(70000);
      unsigned char got = 0;
      for (int length; (length = family.receive(*client, buffer, got)) > 0;) {
        read.push_back({Bytes(buffer.begin(), buffer.begin() + length), type >= 0 ? got : -1});
      }
      EXPECT_EQ(read, expected.packets);
      stTransmission info;
      client->GetTransmissionInfo(info);
      EXPECT_EQ(info.nFramingErrors, 0u);
    }
  }
}

void ShrinkBuffer(int descriptor, int option) {
  const int bytes = 4096;
  ASSERT_EQ(setsockopt(descriptor, SOL_SOCKET, option, &bytes, sizeof bytes), 0);
}

// The old server stops reading in the middle of a frame the client sends: connected again, the
// client sends the new server nothing of what the old one did not take, so the new server's
// first bytes are the first frame sent after the connect, whole.
TEST(ClientTest, AClientConnectedAgainSendsNoPartOfAnOldFrame) {
  constexpr int kPayload = 60000;  // far more than the shrunk socket buffers hold
  const Bytes payload(kPayload, 'p');
  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  RingBuffer framer(64);
  const Bytes helloFrame = FrameOf(framer, Framing::JC, hello, 1);
  for (const bool reconnect : {true, false}) {
    SCOPED_TRACE(reconnect ? "ReConnect" : "BulidConnect");
    Peer old(Framing::JC);
    Peer other(Framing::JC);
    ShrinkBuffer(old.listener.Descriptor(), SO_RCVBUF);
    SeamedClient client;
    ASSERT_EQ(client.BulidConnect("127.0.0.1", old.port, "", 0), 1);
    ASSERT_TRUE(old.Accept());
    ShrinkBuffer(client.connection().Socket().Descriptor(), SO_SNDBUF);
    const int frame = client.SendPacket(payload.data(), kPayload, 1);
    ASSERT_GT(frame, kPayload);
    ASSERT_EQ(client.SendPacket(payload.data(), kPayload, 1), frame);
    // The old server has taken part of the first frame and takes no more; the rest waits.
    ASSERT_TRUE(Eventually([&] { return client.connection().SendBlocked(); }));
    stTransmission info;
    client.GetTransmissionInfo(info);
    ASSERT_GT(info.nBytesSent, 0u);
    ASSERT_LT(info.nBytesSent, static_cast<std::uint32_t>(frame));

    Peer& fresh = reconnect ? old : other;
    ASSERT_EQ(reconnect ? client.ReConnect() : client.BulidConnect("127.0.0.1", other.port, "", 0), 1);
    ASSERT_TRUE(fresh.Accept());
    ASSERT_EQ(client.SendPacket(hello.data(), 5, 1), static_cast<int>(helloFrame.size()));
    const Bytes received = fresh.ReceiveRaw(helloFrame.size());
    const std::size_t first = std::min(received.size(), helloFrame.size());
    EXPECT_EQ(Bytes(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(first)), helloFrame);
  }
}

// A connect again that fails has left the old connection closed: the client says it is broken,
// never connected, whether the old server had stalled or gone.
TEST(ClientTest, AClientWhoseConnectAgainFailsIsNotConnected) {
  for (const bool stalled : {true, false}) {
    SCOPED_TRACE(stalled ? "the old server stalled" : "the old server went");
    auto old = std::make_unique<Peer>(Framing::JC);
    JCPacketClient client;
    ASSERT_EQ(client.BulidConnect("127.0.0.1", old->port, "", 0), 1);
    ASSERT_TRUE(old->Accept());
    if (!stalled) {
      old->connection.Disconnect();
      ASSERT_TRUE(Eventually([&] { return client.GetConnectStatus() == WK_DISCONNECTED; }));
    }
    // Nothing listens at the address any more: the connect again is refused.
    old->listener.Close();
    EXPECT_EQ(client.ReConnect(), 0);
    EXPECT_EQ(client.GetConnectStatus(), WK_DISCONNECTED);
    const unsigned char byte = 1;
    EXPECT_EQ(client.SendPacket(&byte, 1, 1), -8);
  }
}

}  // namespace
}  // namespace wirekit
