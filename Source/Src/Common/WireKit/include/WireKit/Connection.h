#pragma once
// One TCP connection of WireKit with everything that moves its bytes: the socket, the receive
// ring, the parser's record, the receive queue, the send ring, the status and the statistics.
// Client engines and servers share it; their threads call the receive and send passes, the
// importer's threads SendPacket and ReadPacket.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Win32/Mutex.h"
#include "WireKit/Framing.h"
#include "WireKit/HostLookup.h"
#include "WireKit/HttpTunnel.h"
#include "WireKit/PacketQueue.h"
#include "WireKit/ParserState.h"
#include "WireKit/RingBuffer.h"
#include "WireKit/SocketWrap.h"
#include "WireKit/WireKitTypes.h"

namespace wirekit {

// The server that owns server-side connections: it collects their close notices.
class ConnectionOwner {
 public:
  virtual void AddCloseNotice(int id, unsigned listenPort) = 0;

 protected:
  ~ConnectionOwner() = default;
};

class Connection {
 public:
  static constexpr std::size_t kReceiveRingSize = 65536;

  Connection(Framing framing, std::size_t sendRingSize, std::size_t receiveQueueSize);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Stores the address (hosts cut at 255 characters), takes the port as id, connects; status
  // 1 on success. The three steps below in a row, for a caller that has no threads to stop.
  bool Connect(const std::string& host, int port, const std::string& localHost, int localPort);
  // Connects again to the stored address; status 1 on success.
  bool Reconnect();

  // A connect in three steps, so that its wait holds no lock that Disconnect takes and a
  // Disconnect from another thread ends it: Begin (with the threads that use the socket
  // stopped) closes the socket, drops what it left unfinished (all that waits to be sent, and
  // a packet not received whole; whole packets stay queued) and takes the stored address;
  // Await waits for the server's answer, at most the connect limit; Finish (threads still
  // stopped) installs the socket.
  struct ConnectAttempt {
    std::string host;
    int port = 0;
    std::string localHost;
    int localPort = 0;
    std::uint32_t generation = 0;  // the connection's, once its socket was closed
  };
  // Stores the address first when one is given; none without a stored address.
  std::optional<ConnectAttempt> BeginConnect();
  std::optional<ConnectAttempt> BeginConnect(const std::string& host, int port, const std::string& localHost,
                                             int localPort);
  // The connected socket, or -1: the host not found, refused, unanswered within the limit (the
  // host-name lookup's wait included), or ended by a Disconnect (or another connect) since the
  // attempt began. A name's addresses are tried in the lookup's order, each within what is
  // left of the limit, until one connects.
  int AwaitConnect(const ConnectAttempt& attempt);
  // Takes the socket, status 1, unless the connection was closed or connected anew since the
  // attempt began (the socket is then closed): whether it did. An attempt that found no socket
  // (-1) leaves a connection that was connected broken (3): its old socket is gone.
  bool FinishConnect(const ConnectAttempt& attempt, int socket);
  // How long a connect waits for its lookup and the server's answer together
  // (SocketWrap::kConnectLimitMs unless set).
  void SetConnectLimit(int milliseconds) { connectLimitMs_ = milliseconds; }
  // Test seam: runs on the connecting thread before each wait of its connect: for a host-name
  // lookup, and once the connect is under way, for the server's answer.
  void SetConnectWaitHook(std::function<void()> hook) { SeamsToSet().connectWait = std::move(hook); }
  // Test seam: the resolver a connect looks a host name up with (the system's unless set).
  // Clients given the same resolver share their lookups of a name, as all do with the system's.
  void SetHostResolver(HostResolver resolver) { SeamsToSet().resolver = std::move(resolver); }
  // Test seam: how the thread of a lookup this connection starts is started (the system's
  // unless set).
  void SetLookupThreadStarter(ThreadStarter starter) { SeamsToSet().lookupThreadStarter = std::move(starter); }
  // Test seam: runs on the sending thread after a send found the socket broken, once the send
  // locks are released.
  void SetSendBrokeHook(std::function<void()> hook) { SeamsToSet().sendBroke = std::move(hook); }
  // Test seam: runs on the receiving thread before each receive from the socket (a system call).
  void SetSocketReceiveHook(std::function<void()> hook) { SeamsToSet().socketReceive = std::move(hook); }

  // Takes a socket accepted on `listenPort`; status 1.
  void Attach(int socket, unsigned listenPort);
  // The attach generation: it changes whenever the socket is closed or replaced (attach,
  // connect, disconnect), under the receive, send-pass and send locks, and the receive queue's
  // with it. Tasks added for an earlier one tell that they are stale by it, and SendPacket and
  // ReadPacket given the one their caller found refuse when it changed.
  std::uint32_t Generation() const { return generation_.load(); }
  // Runs `use` with the socket's descriptor while nothing can close or replace the socket, when
  // the connection is still in attach generation `generation` and holds one. For registrations
  // with other threads' wait sets: a descriptor closed meanwhile may already name another socket.
  void UseSocket(std::uint32_t generation, const std::function<void(int descriptor)>& use);

  // The owning server (none for a client) and the listen port, under the owner lock.
  void SetOwner(ConnectionOwner* owner, unsigned listenPort);
  unsigned ListenPort() const;
  // Hands (id, listen port) to the owning server once and forgets the owner; nothing when
  // there is no owner or the connection was attached again after `generation`.
  void GiveCloseNotice(std::uint32_t generation);
  // Closes the socket, status 5, forgets the address, drops all statistics and buffered data.
  void Disconnect();
  // Whether the peer has closed or the socket failed, asked while no receive or send of this
  // connection runs: a close that reached the socket during one waited there until it ended,
  // unseen by the question, and is seen now. Nor can the socket be closed meanwhile.
  bool PeerGone();

  WK_CONNECTSTATUS Status() const { return static_cast<WK_CONNECTSTATUS>(status_.load()); }
  // Status 3 also drops what waits in the send ring.
  void SetStatus(WK_CONNECTSTATUS status) EXCLUDES(sendPassLock_, sendLock_);
  int Id() const { return id_.load(); }
  void SetId(int id) { id_ = id; }

  void GetTransmissionInfo(stTransmission& info) const;
  // Zeroes the counters and drops the send ring, the receive ring, a half-parsed frame and
  // every queued packet.
  void ResetTransmissionInfo();

  struct PassResult {
    int packetBytes = 0;  // payload bytes parsed into the queue (or left pending)
    bool failed = false;  // the socket broke during the pass
    // The pass ended before the socket said it holds nothing more, or did not run because
    // another thread held the connection: a thread that waits for the socket's next arrival
    // (edge-triggered) must run another pass first.
    bool unfinished = false;
  };
  // Receives what the socket holds and parses it into the receive queue.
  PassResult ReceivePass();
  // The same, unless another thread runs a receive pass right now (then nothing).
  PassResult TryReceivePass();
  // The importer's read after ReadPacket found nothing. While the library's thread watches the
  // socket, 0 at once unless the socket may hold arrivals (MayHoldArrivals) or a packet waits
  // for room in the queue: an importer polling a quiet connection makes no system call.
  // Otherwise (always while the thread leaves a busy socket to the importer) a receive pass of
  // its own, unless another thread runs one (then 0), and then ReadPacket. The first packet the
  // pass completes goes straight into `buffer` when nothing is queued ahead of it and it fits:
  // one copy less.
  // A large payload whose whole frame the socket holds is received into `buffer` itself, and a
  // pass that has its packet leaves the next large payload in the socket for the next read.
  int ReaderReceive(unsigned char* buffer, int size, int allowedExtra, unsigned char* type,
                    std::optional<std::uint32_t> attach = std::nullopt);
  // Whether the importer looked for arrivals itself since the last call. While it does, it takes
  // the arrivals the library's thread sees, and on a busy connection all arrivals: that thread
  // leaves them to it a while, not watching the socket, rather than being woken for each.
  bool ReaderReceived() { return readerReceived_.exchange(false); }
  // Whether arrivals come often: the last two passes that received bytes were less than
  // kBusyGapMs apart (by the one clock), the last of them less than kBusyGapMs ago.
  static constexpr int kBusyGapMs = 8;
  bool Busy() const;
  // Whether the library's thread watches the socket for arrivals (it does with every new
  // socket); while it does not, the importer's reads look at the socket themselves.
  void SetWatched(bool watched) { watched_ = watched; }
  // The library's thread saw the socket readable (or hung up): the next pass goes to it.
  void SawReadable() { arrivalsSeen_.fetch_add(1); }
  // Whether the socket may hold what no pass has received: it was seen readable (or the
  // connection got a new socket) since the start of the last pass that found it empty, or the
  // last pass stopped before the socket said it held nothing more.
  bool MayHoldArrivals() const { return arrivalsSeen_.load() != arrivalsTaken_.load(); }
  // Sends what the send ring holds: the bytes sent in this pass. `blocked`, when given, tells
  // whether the pass ended because the socket took no more (its buffer is full).
  int SendPass(bool* blocked = nullptr);
  // The same from an importer's thread, unless the ring is empty, the socket full or another
  // thread sends right now (then nothing). True when it found the socket's buffer full: the
  // send side must then wait for room.
  bool TrySendPass();
  // The last send pass found the socket's buffer full: the next one waits for room.
  bool SendBlocked() const { return sendBlocked_.load(); }
  // Bytes left in the send ring after the last pass or packet.
  std::uint32_t SendWaiting() const { return counters_[kSendWaiting].load(); }

  // Frames a packet into the send ring: the frame length, -4 without room, -8 when broken or
  // closed, or when `attach` is given and the connection is no longer in that generation (its
  // client was closed, and the slot may serve another). A frame of kFrameSentAlone bytes or
  // more that finds the ring empty and no send under way goes to the socket at once from the
  // payload itself (no copy into the ring): only what the socket does not take is framed into
  // the ring, for the send side.
  int SendPacket(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
                 std::optional<std::uint32_t> attach = std::nullopt);
  // Takes the next packet: its length, 0 when none waits, -4 when the buffer or type cannot
  // take it (it stays queued), -8 when closed, or broken with nothing left to read, or when
  // `attach` is given and the connection is no longer in that generation.
  int ReadPacket(unsigned char* buffer, int size, int allowedExtra, unsigned char* type,
                 std::optional<std::uint32_t> attach = std::nullopt);
  // Called after SendPacket framed a packet of `frameLength` bytes: whether the send side must
  // be woken to send it. A packet that follows a read that found nothing, with nothing left to
  // read, starts an exchange whose answer is likely awaited. When the caller's last exchange
  // was that one packet alone, it goes out at once from the caller's thread (unless another
  // thread sends): the send side's wake-up would only come later. Otherwise more packets
  // likely follow: the send side is woken at once, and sends together what waits when it runs.
  // Nothing is held for a later read or rest. A frame of kFrameSentAlone bytes or more goes
  // out at once as well. A send side that waits for room needs no wake-up, nor one already
  // woken whose pass has not begun: that pass sends the packet.
  static constexpr int kFrameSentAlone = 32768;
  // A payload of this many bytes or more is received straight into the parser's record once
  // its frame's header is parsed, not through the receive ring: one copy less. The receive
  // that fills it takes into the ring only the frame's end and the next frame's header, so
  // the next payload of a run of large frames starts straight in the record too.
  static constexpr std::size_t kPayloadReceivedDirect = 32768;
  bool SendSideNeeded(int frameLength);

  // A complete packet waits for room in the receive queue.
  bool PacketPending() const { return pending_.load(); }

  const FramingRules& Rules() const { return rules_; }
  SocketWrap& Socket() { return socket_; }
  const SocketWrap& Socket() const { return socket_; }

 private:
  enum Counter { kBytesSent, kPacketsSent, kSendWaiting, kBytesReceived, kPacketsReceived,
                 kQueueWaiting, kRingWaiting, kFramingErrors, kCounters };

  // A read's buffer that a receive pass may fill with the packet it completes first.
  struct Delivery {
    unsigned char* buffer;
    int size;
    int allowedExtra;
    unsigned char* type;
    int length = 0;  // the packet delivered, once there is one
    bool payloadThere = false;  // the payload of the frame being parsed was received into `buffer`
  };

  // The addresses of a connect's host: a numeric one at once, a name's once its lookup answers
  // (its turn first, while the process has as many lookups asking the resolver as it allows);
  // none when the deadline, a Disconnect or another connect comes first (without an error), or
  // the lookup found none (with its error). The connect that gives up on a lookup leaves it
  // (abandoned when nobody else waits for it), and says why when its limit ran out before the
  // lookup's turn came.
  LookupAnswer AwaitLookup(const std::string& host, std::uint32_t generation, std::int64_t deadline)
      EXCLUDES(connectWaitLock_);
  // Ends the wait of a connect under way, whose attempt's generation is gone: a Disconnect's,
  // or a new connect's that replaces it.
  void EndConnectWait() EXCLUDES(connectWaitLock_);
  // Makes `descriptor` what a Disconnect shuts down, unless the connection was closed or
  // connected anew since the attempt of `generation` began (false).
  bool WatchConnectWait(int descriptor, std::uint32_t generation) EXCLUDES(connectWaitLock_);
  void UnwatchConnectWait(int descriptor) EXCLUDES(connectWaitLock_);
  // Whether a caller's call belongs to another generation than the connection's now.
  bool Stale(std::optional<std::uint32_t> attach) const { return attach && *attach != generation_.load(); }
  // Moves to the next generation (the receive queue with it, which drops what it holds when
  // told): its number.
  std::uint32_t NextGeneration(bool dropQueued) REQUIRES(receiveLock_, sendPassLock_, sendLock_);
  void ClearPacketArea() REQUIRES(receiveLock_);
  // Drops what a socket left half done, before another takes its place: the send ring (its
  // first frame may be partly sent) and the receive ring and half-parsed frame.
  void DropUnfinished() REQUIRES(receiveLock_, sendPassLock_, sendLock_);
  // Status 3 with the send ring dropped.
  void MarkBroken() REQUIRES(sendPassLock_, sendLock_);
  // The parser's record, made when first needed.
  ParserState& Parser() REQUIRES(receiveLock_);
  bool Deliver(Delivery& delivery) REQUIRES(receiveLock_);
  int SendCycles(bool& blocked, bool waitForPass);
  int SendOnce() REQUIRES(sendPassLock_);
  PassResult ReceiveCycles(Delivery* delivery = nullptr) REQUIRES(receiveLock_);
  // The payload room a receive fills straight, when the parser stands in a large payload with
  // the ring empty; none otherwise.
  PayloadRoom DirectRoom() REQUIRES(receiveLock_);
  // Whether a reader's buffer takes that payload straight: the first packet of the pass, fitting,
  // with nothing queued ahead and all of its frame in the socket, so that it completes at once.
  bool IntoReadersBuffer(const PayloadRoom& room, const Delivery& delivery) REQUIRES(receiveLock_);
  // Frames the packet into the send ring.
  int FrameIntoRing(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
                    int frameLength) REQUIRES(sendLock_);
  // Sends the frame straight from the payload, the ring being empty, and frames into the ring
  // what the socket did not take. `broken` when the socket failed.
  int SendDirect(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
                 int frameLength, bool& broken) REQUIRES(sendPassLock_, sendLock_);
  void PushPending() REQUIRES(receiveLock_);
  void Record(Counter counter, std::size_t value) { counters_[counter] = static_cast<std::uint32_t>(value); }
  void Add(Counter counter, std::size_t value) { counters_[counter] += static_cast<std::uint32_t>(value); }

  const FramingRules& rules_;
  SocketWrap socket_;

  // The three locks are taken in this order: receive, send pass, send.
  mutable win32::Mutex receiveLock_;
  RingBuffer receiveRing_ GUARDED_BY(receiveLock_);
  std::atomic<bool> pending_{false};  // written under the receive lock, read without it
  std::unique_ptr<ParserState> parser_ GUARDED_BY(receiveLock_);  // none until bytes arrive
  PacketQueue queue_;
  std::atomic<bool> readerReceived_{false};
  // Times the socket was seen readable, and that count as it stood when the last pass that
  // found the socket empty began: what came after that pass began was seen after it.
  std::atomic<std::uint32_t> arrivalsSeen_{1};
  std::atomic<std::uint32_t> arrivalsTaken_{0};
  std::atomic<bool> watched_{true};
  // When the last two passes that received bytes ended, by the one clock (long ago at first).
  std::atomic<std::int64_t> lastArrivalNs_{INT64_MIN / 4};
  std::atomic<std::int64_t> arrivalBeforeNs_{INT64_MIN / 4};

  win32::Mutex sendPassLock_;  // one send at a time
  // The send ring; held across a system call only by SendDirect, whose frame must come before
  // anything framed after it.
  win32::Mutex sendLock_;
  RingBuffer sendRing_ GUARDED_BY(sendLock_);
  std::atomic<bool> sendBlocked_{false};
  std::atomic<bool> idleRead_{false};   // a read found nothing since the last packet framed
  // The send side was woken and its pass has not begun: cleared by SendPass before it looks.
  std::atomic<bool> sendSideWoken_{false};
  std::atomic<int> exchangeLength_{0};  // packets framed since one followed such a read

  std::atomic<int> status_{WK_CLOSED};
  std::array<std::atomic<std::uint32_t>, kCounters> counters_{};

  mutable win32::Mutex addressLock_;
  std::string remoteHost_ GUARDED_BY(addressLock_);
  int remotePort_ GUARDED_BY(addressLock_) = 0;
  std::string localHost_ GUARDED_BY(addressLock_);
  int localPort_ GUARDED_BY(addressLock_) = 0;

  mutable win32::Mutex ownerLock_;
  ConnectionOwner* owner_ GUARDED_BY(ownerLock_) = nullptr;
  unsigned listenPort_ GUARDED_BY(ownerLock_) = 0;
  std::atomic<std::uint32_t> generation_{0};

  // What a connect under way waits on: its socket, which a Disconnect or a new connect shuts
  // down to end the wait, or its host-name lookup, which they wake. Held only while it waits.
  win32::Mutex connectWaitLock_;
  int connectWait_ GUARDED_BY(connectWaitLock_) = -1;
  std::shared_ptr<HostLookup> lookup_ GUARDED_BY(connectWaitLock_);
  std::atomic<int> connectLimitMs_{SocketWrap::kConnectLimitMs};
  // The test seams, made when the first is set (before other threads use the connection): an
  // idle connection pays a pointer for them.
  struct Seams {
    std::function<void()> connectWait;
    HostResolver resolver;
    ThreadStarter lookupThreadStarter;
    std::function<void()> sendBroke;
    std::function<void()> socketReceive;
  };
  Seams& SeamsToSet() {
    if (!seams_) seams_ = std::make_unique<Seams>();
    return *seams_;
  }
  void SendBroke() const {
    if (seams_ && seams_->sendBroke) seams_->sendBroke();
  }
  std::unique_ptr<Seams> seams_;

  std::atomic<int> id_{0};
  // The side this connection takes on an HTTP tunnel (ports 80 and 443); none elsewhere.
  std::atomic<int> tunnel_{-1};
};

}  // namespace wirekit
