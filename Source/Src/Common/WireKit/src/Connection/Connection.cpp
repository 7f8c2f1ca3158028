#include "WireKit/Connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Win32/Clock.h"
#include "WireKit/src/Log/LogLine.h"

namespace wirekit {

namespace {

constexpr int kReceiveCycles = 32;
constexpr int kSendCycles = 16;
constexpr int kEmptySendCycles = 3;
constexpr std::size_t kLongestHost = 255;

int TunnelFor(unsigned port, TunnelSide side) {
  return port == 80 || port == 443 ? static_cast<int>(side) : -1;
}

// Takes a lock of the send path, trying a moment before it sleeps on it: the framing thread,
// the send side and an importer's own pass hold these for a copy or one send call, and a sleep
// on one would cost both threads a system call and a wake-up.
void TakeSoon(win32::Mutex& mutex) ACQUIRE(mutex) {
  constexpr int kTries = 64;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (mutex.TryLock()) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  mutex.Lock();
}

std::optional<TunnelSide> AsTunnel(int tunnel) {
  if (tunnel < 0) return std::nullopt;
  return static_cast<TunnelSide>(tunnel);
}

}  // namespace

Connection::Connection(Framing framing, std::size_t sendRingSize, std::size_t receiveQueueSize)
    : rules_(RulesOf(framing)),
      receiveRing_(kReceiveRingSize),
      queue_(receiveQueueSize),
      sendRing_(sendRingSize) {}

bool Connection::Connect(const std::string& host, int port, const std::string& localHost, int localPort) {
  const std::optional<ConnectAttempt> attempt = BeginConnect(host, port, localHost, localPort);
  return attempt && FinishConnect(*attempt, AwaitConnect(*attempt));
}

bool Connection::Reconnect() {
  const std::optional<ConnectAttempt> attempt = BeginConnect();
  return attempt && FinishConnect(*attempt, AwaitConnect(*attempt));
}

std::optional<Connection::ConnectAttempt> Connection::BeginConnect(const std::string& host, int port,
                                                                   const std::string& localHost, int localPort) {
  {
    win32::MutexLock hold(addressLock_);
    remoteHost_ = host.substr(0, kLongestHost);
    remotePort_ = port;
    localHost_ = localHost.substr(0, kLongestHost);
    localPort_ = localPort;
  }
  id_ = port;
  return BeginConnect();
}

std::optional<Connection::ConnectAttempt> Connection::BeginConnect() {
  ConnectAttempt attempt;
  {
    win32::MutexLock hold(addressLock_);
    attempt.host = remoteHost_;
    attempt.port = remotePort_;
    attempt.localHost = localHost_;
    attempt.localPort = localPort_;
  }
  if (attempt.port == 0) return std::nullopt;  // no stored address
  {
    // The socket changes only while no pass uses it.
    win32::MutexLock receiveHold(receiveLock_), passHold(sendPassLock_), sendHold(sendLock_);
    socket_.Close();
    DropUnfinished();
    attempt.generation = NextGeneration(/*dropQueued=*/false);
  }
  EndConnectWait();  // a connect still under way is replaced by this one
  return attempt;
}

void Connection::EndConnectWait() {
  // Its wait sees the descriptor shut down, or the lookup it waits for has it look at the
  // generation, which has changed.
  win32::MutexLock hold(connectWaitLock_);
  if (connectWait_ >= 0) shutdown(connectWait_, SHUT_RDWR);
  if (lookup_) lookup_->Wake();
}

int Connection::AwaitConnect(const ConnectAttempt& attempt) {
  // One limit for the host-name lookups and the connect.
  const std::int64_t deadline = SocketWrap::DeadlineAfter(connectLimitMs_);
  if (SocketWrap::IsIPv6Address(attempt.host)) {
    LogLine("a connect to \"%s\" fails: IPv6 addresses are not supported, only IPv4", attempt.host.c_str());
    return -1;
  }
  const LookupAnswer remote = AwaitLookup(attempt.host, attempt.generation, deadline);
  if (remote.addresses.empty()) {
    if (!remote.error.empty()) LogLine("a connect to \"%s\" fails: %s", attempt.host.c_str(), remote.error.c_str());
    return -1;
  }
  const std::vector<in_addr>& addresses = remote.addresses;
  // A local host not found is not bound, as one that cannot be bound (an IPv6 one cannot).
  std::optional<in_addr> local;
  if (!attempt.localHost.empty() && attempt.localPort != 0 && !SocketWrap::IsIPv6Address(attempt.localHost)) {
    const LookupAnswer found = AwaitLookup(attempt.localHost, attempt.generation, deadline);
    if (!found.addresses.empty()) local = found.addresses.front();
    if (!found.error.empty()) {
      LogLine("a connect to \"%s\" binds no local address \"%s\": %s", attempt.host.c_str(),
              attempt.localHost.c_str(), found.error.c_str());
    }
  }
  // Each address in the answer's order, until one takes the connect or the limit runs out.
  for (const in_addr address : addresses) {
    if (Stale(attempt.generation)) break;
    const int socket = SocketWrap::BeginConnect(address, attempt.port, local, attempt.localPort);
    if (socket < 0) continue;
    if (!WatchConnectWait(socket, attempt.generation)) {
      close(socket);
      break;
    }
    if (seams_ && seams_->connectWait) seams_->connectWait();
    const bool connected = SocketWrap::AwaitConnected(socket, deadline);
    UnwatchConnectWait(socket);
    if (connected) return socket;
    close(socket);
  }
  return -1;
}

LookupAnswer Connection::AwaitLookup(const std::string& host, std::uint32_t generation, std::int64_t deadline) {
  if (std::optional<in_addr> numeric = SocketWrap::NumericAddress(host)) return {{*numeric}, {}};
  const auto abandoned = [&] { return Stale(generation); };
  const HostResolver resolver = seams_ ? seams_->resolver : nullptr;
  const ThreadStarter starter = seams_ ? seams_->lookupThreadStarter : nullptr;
  // The lookup of the name in flight, shared with the connects that wait for it.
  std::shared_ptr<HostLookup> lookup;
  {
    win32::MutexLock hold(connectWaitLock_);
    if (abandoned()) return {};
    lookup_ = HostLookup::Find(host, resolver, starter);
    lookup = lookup_;
  }
  if (seams_ && seams_->connectWait) seams_->connectWait();
  const std::optional<LookupAnswer> answer = lookup->Await(deadline, abandoned);
  const bool hadTurn = lookup->Started();
  {
    win32::MutexLock hold(connectWaitLock_);
    if (lookup_ == lookup) lookup_.reset();
  }
  // Waited for by nobody else, it is abandoned: its turn goes to a lookup still wanted.
  HostLookup::Leave(lookup);
  if (!answer) {
    if (!hadTurn && !abandoned()) {
      LogLine("a connect ends without a lookup of \"%s\": its limit ran out while %d lookups of this process still "
              "waited for the resolver",
              host.c_str(), HostLookup::kMostRunning);
    }
    return {};  // the wait ended first
  }
  return *answer;
}

bool Connection::WatchConnectWait(int descriptor, std::uint32_t generation) {
  // A Disconnect changes the generation before it looks for a wait to end: one that came since
  // the attempt began is seen here, a later one finds the descriptor.
  win32::MutexLock hold(connectWaitLock_);
  if (Stale(generation)) return false;
  connectWait_ = descriptor;
  return true;
}

void Connection::UnwatchConnectWait(int descriptor) {
  win32::MutexLock hold(connectWaitLock_);
  if (connectWait_ == descriptor) connectWait_ = -1;
}

bool Connection::FinishConnect(const ConnectAttempt& attempt, int socket) {
  {
    win32::MutexLock receiveHold(receiveLock_), passHold(sendPassLock_), sendHold(sendLock_);
    if (socket < 0) {
      // The attempt closed the socket it had: a client connected before is broken now.
      if (!Stale(attempt.generation) && status_ == WK_CONNECTED) MarkBroken();
      return false;
    }
    if (!Stale(attempt.generation)) {
      socket_.Adopt(socket);
      tunnel_ = TunnelFor(static_cast<unsigned>(attempt.port), TunnelSide::Client);
      sendBlocked_ = false;  // a new socket with an empty buffer
      NextGeneration(/*dropQueued=*/false);  // a reconnected client keeps what it had queued
      status_ = WK_CONNECTED;
      return true;
    }
  }
  close(socket);  // closed or connected anew meanwhile
  return false;
}

void Connection::Attach(int socket, unsigned listenPort) {
  {
    win32::MutexLock receiveHold(receiveLock_), passHold(sendPassLock_), sendHold(sendLock_);
    socket_.Attach(socket);
    tunnel_ = TunnelFor(listenPort, TunnelSide::Server);
    NextGeneration(/*dropQueued=*/true);
    status_ = WK_CONNECTED;
  }
}

std::uint32_t Connection::NextGeneration(bool dropQueued) {
  // A new socket (or none) is looked at afresh, and watched by the threads that serve it.
  SawReadable();
  watched_ = true;
  const std::uint32_t generation = ++generation_;
  queue_.StartGeneration(generation, dropQueued);
  return generation;
}

void Connection::UseSocket(std::uint32_t generation, const std::function<void(int descriptor)>& use) {
  // Every close and replacement of the socket holds the receive lock.
  win32::MutexLock hold(receiveLock_);
  const int descriptor = socket_.HeldDescriptor();
  if (generation == generation_ && descriptor >= 0) use(descriptor);
}

void Connection::SetOwner(ConnectionOwner* owner, unsigned listenPort) {
  win32::MutexLock hold(ownerLock_);
  owner_ = owner;
  listenPort_ = listenPort;
}

unsigned Connection::ListenPort() const {
  win32::MutexLock hold(ownerLock_);
  return listenPort_;
}

void Connection::GiveCloseNotice(std::uint32_t generation) {
  win32::MutexLock hold(ownerLock_);
  if (owner_ == nullptr || generation != generation_) return;
  owner_->AddCloseNotice(id_, listenPort_);
  owner_ = nullptr;
}

void Connection::Disconnect() {
  {
    win32::MutexLock receiveHold(receiveLock_), passHold(sendPassLock_), sendHold(sendLock_);
    socket_.CloseAll();
    NextGeneration(/*dropQueued=*/true);
    status_ = WK_CLOSED;
  }
  EndConnectWait();
  {
    win32::MutexLock hold(addressLock_);
    remoteHost_.clear();
    remotePort_ = 0;
    localHost_.clear();
    localPort_ = 0;
  }
  ResetTransmissionInfo();
}

bool Connection::PeerGone() {
  win32::MutexLock receiveHold(receiveLock_), passHold(sendPassLock_), sendHold(sendLock_);
  return socket_.PeerGone();
}

void Connection::SetStatus(WK_CONNECTSTATUS status) {
  if (status != WK_DISCONNECTED) {
    status_ = status;
    return;
  }
  win32::MutexLock passHold(sendPassLock_), sendHold(sendLock_);
  MarkBroken();
}

void Connection::MarkBroken() {
  status_ = WK_DISCONNECTED;
  sendRing_.Clear();
}

void Connection::GetTransmissionInfo(stTransmission& info) const {
  std::memset(&info, 0, sizeof info);
  info.nClientID = id_;
  stSocketInfo peer;
  socket_.PeerInfo(peer);
  std::memcpy(info.szPeerAddress, peer.szAddress, sizeof info.szPeerAddress);
  info.nPeerPort = peer.nPort;
  info.nBytesSent = counters_[kBytesSent];
  info.nPacketsSent = counters_[kPacketsSent];
  info.nSendWaiting = counters_[kSendWaiting];
  info.nBytesReceived = counters_[kBytesReceived];
  info.nPacketsReceived = counters_[kPacketsReceived];
  info.nReceiveWaiting = counters_[kQueueWaiting] + counters_[kRingWaiting];
  info.nFramingErrors = counters_[kFramingErrors];
}

void Connection::ResetTransmissionInfo() {
  win32::MutexLock receiveHold(receiveLock_), passHold(sendPassLock_), sendHold(sendLock_);
  DropUnfinished();
  ClearPacketArea();
  queue_.Reset();
  for (auto& counter : counters_) counter = 0;
}

void Connection::DropUnfinished() {
  sendRing_.Clear();
  sendBlocked_ = false;  // nothing left to wait for room for
  sendSideWoken_ = false;  // a new send side is woken afresh
  Record(kSendWaiting, 0);
  receiveRing_.Clear();
  Record(kRingWaiting, 0);
  // A whole packet waiting for room in the queue stays, as the queued ones do.
  if (!pending_) ClearPacketArea();
}

void Connection::ClearPacketArea() {
  pending_ = false;
  if (parser_) parser_->Clear();
}

ParserState& Connection::Parser() {
  // Made with the first bytes: its 64 KiB would otherwise be written (zeroed) by every
  // connection that never receives.
  if (!parser_) parser_ = std::make_unique<ParserState>();
  return *parser_;
}

void Connection::PushPending() {
  const ParserState& packet = *parser_;
  if (packet.payloadLength < 1) {
    ClearPacketArea();
    return;
  }
  const int pushed = queue_.Push(packet.payload.data(), packet.payloadLength, packet.extra.data(), packet.extraLength);
  if (pushed == packet.payloadLength) {
    Add(kPacketsReceived, 1);
    ClearPacketArea();
    return;
  }
  // The queue is full: the packet waits here, and receiving stops until it fits. Marked only
  // now, so that a thread that asks without the receive lock never sees a packet that is being
  // queued as one held back (it would wait for a read to make room that none needs to make).
  pending_ = true;
}

Connection::PassResult Connection::ReceivePass() {
  win32::MutexLock hold(receiveLock_);
  return ReceiveCycles();
}

Connection::PassResult Connection::TryReceivePass() {
  if (!receiveLock_.TryLock()) return {.unfinished = true};
  win32::MutexLock hold(receiveLock_, std::adopt_lock);
  return ReceiveCycles();
}

int Connection::ReaderReceive(unsigned char* buffer, int size, int allowedExtra, unsigned char* type,
                              std::optional<std::uint32_t> attach) {
  readerReceived_ = true;
  if (watched_ && !MayHoldArrivals() && !pending_) return 0;
  if (!receiveLock_.TryLock()) return 0;
  Delivery delivery{buffer, size, allowedExtra, type};
  PassResult pass;
  {
    // The generation changes under this lock: a packet the pass delivers is the caller's client's.
    win32::MutexLock hold(receiveLock_, std::adopt_lock);
    if (Stale(attach)) return -8;
    pass = ReceiveCycles(&delivery);
  }
  if (delivery.length > 0) return delivery.length;
  return pass.packetBytes > 0 ? ReadPacket(buffer, size, allowedExtra, type, attach) : 0;
}

bool Connection::Deliver(Delivery& delivery) {
  const ParserState& packet = *parser_;
  // A payload received into the buffer met these conditions before it came.
  const bool there = std::exchange(delivery.payloadThere, false);
  if (!there && (delivery.length > 0 || queue_.BytesQueued() > 0 || packet.payloadLength < 1 ||
                 packet.payloadLength > delivery.size || packet.extraLength > delivery.allowedExtra)) {
    return false;
  }
  if (!there) std::memcpy(delivery.buffer, packet.payload.data(), static_cast<std::size_t>(packet.payloadLength));
  if (packet.extraLength > 0 && delivery.type != nullptr) *delivery.type = packet.extra[0];
  delivery.length = packet.payloadLength;
  Add(kPacketsReceived, 1);
  ClearPacketArea();
  return true;
}

Connection::PassResult Connection::ReceiveCycles(Delivery* delivery) {
  PassResult pass;
  const std::uint32_t seen = arrivalsSeen_.load();
  bool received = false;
  bool drained = false;  // the socket said it has nothing more right now
  bool leftToNextRead = false;
  if (pending_) PushPending();
  if (!pending_) {
    for (int cycle = 0; cycle < kReceiveCycles; ++cycle) {
      drained = false;
      while (socket_.IsOpen() && receiveRing_.Free() > 0) {
        const PayloadRoom direct = DirectRoom();
        // A reader's pass that has its packet leaves a large payload to the next read, which
        // receives it straight into its own buffer.
        if (delivery != nullptr && delivery->length > 0 && !direct.rest.empty()) {
          leftToNextRead = true;
          break;
        }
        const bool toReader = delivery != nullptr && IntoReadersBuffer(direct, *delivery);
        const std::span<unsigned char> into = toReader ? std::span(delivery->buffer, direct.rest.size()) : direct.rest;
        const std::size_t ringRoom = into.empty() ? receiveRing_.Free() : std::min(receiveRing_.Free(), direct.behind);
        const std::size_t room = into.size() + ringRoom;
        if (seams_ && seams_->socketReceive) seams_->socketReceive();
        const int got = socket_.ReceiveInto(receiveRing_, into, ringRoom);
        if (got == -1 || got == -8) {
          SetStatus(WK_DISCONNECTED);
          pass.failed = true;
          break;
        }
        if (got < 1) {
          drained = got == 0;  // with room in the ring, 0 means the call would block
          break;
        }
        Add(kBytesReceived, static_cast<std::size_t>(got));
        received = true;
        const std::size_t payload = std::min(static_cast<std::size_t>(got), into.size());
        if (toReader && static_cast<std::size_t>(got) >= into.size() + direct.trailer) {
          // The whole frame came: it completes in this pass, and the reader takes it as it is.
          TakePayload(rules_.framing, *parser_, payload, into.data());
          delivery->payloadThere = true;
        } else if (!into.empty()) {
          if (toReader) std::memcpy(direct.rest.data(), into.data(), payload);  // kept for the next pass
          TakePayload(rules_.framing, *parser_, payload);
        }
        // In a reader's pass a short read ends the receiving: the socket held no more, and a
        // second call would only say so. The reader looks again with its next read; should it
        // stop reading, the library's thread makes the full passes that see a close.
        if (delivery != nullptr && static_cast<std::size_t>(got) < room) {
          drained = true;
          break;
        }
        // What came behind a payload received straight is parsed before the next receive.
        if (!direct.rest.empty()) break;
      }
      while (!pending_ && receiveRing_.Used() > 0) {
        const std::optional<int> result = ParseBehindTunnel(rules_.parse, receiveRing_, Parser(), AsTunnel(tunnel_));
        if (!result) break;
        if (*result == kFramingError) {
          Add(kFramingErrors, 1);
          ClearPacketArea();
          if (delivery != nullptr) delivery->payloadThere = false;
        } else if (*result > 0) {
          pass.packetBytes += *result;
          if (delivery == nullptr || !Deliver(*delivery)) PushPending();
        }
        Record(kQueueWaiting, queue_.BytesQueued());
      }
      Record(kRingWaiting, receiveRing_.Used());
      // A socket that has just said it would block needs no second look: bytes arriving from
      // now on wake the thread that waits on it. One that filled the ring may hold more: the
      // next cycle's receive tells.
      const bool readable = !drained && !pass.failed && socket_.IsOpen();
      if (!readable && (receiveRing_.Used() == 0 || pass.failed)) break;
      if (pending_ || leftToNextRead) break;
    }
  }
  Record(kQueueWaiting, queue_.BytesQueued());
  // A packet waiting for room in the queue holds the rest back until a read makes room.
  pass.unfinished = !drained && !pass.failed && !pending_ && socket_.IsOpen();
  // What was seen readable before the pass began it has received; what is seen from now on is
  // new. A socket that failed is read by the reads that drain a broken connection.
  if (drained && !pass.failed) arrivalsTaken_ = seen;
  if (received) arrivalBeforeNs_ = lastArrivalNs_.exchange(win32::CurrentClock().SteadyNanoseconds());
  return pass;
}

bool Connection::Busy() const {
  constexpr std::int64_t kGapNs = std::int64_t{kBusyGapMs} * 1'000'000;
  const std::int64_t last = lastArrivalNs_.load();
  return last - arrivalBeforeNs_.load() < kGapNs && win32::CurrentClock().SteadyNanoseconds() - last < kGapNs;
}

PayloadRoom Connection::DirectRoom() {
  if (!parser_ || pending_ || receiveRing_.Used() > 0) return {};
  const PayloadRoom room = OpenPayload(rules_.framing, *parser_);
  return room.payloadLength >= kPayloadReceivedDirect ? room : PayloadRoom{};
}

bool Connection::IntoReadersBuffer(const PayloadRoom& room, const Delivery& delivery) {
  if (room.rest.empty() || room.rest.size() != room.payloadLength || delivery.length > 0 ||
      queue_.BytesQueued() > 0 || room.payloadLength > static_cast<std::size_t>(delivery.size) ||
      (rules_.typeByte && delivery.allowedExtra < 1)) {
    return false;
  }
  return socket_.Waiting() >= room.payloadLength + room.trailer;
}

int Connection::SendPass(bool* blocked) {
  // Cleared before the ring is looked at: a packet framed after the look wakes the send side again.
  sendSideWoken_ = false;
  bool full = false;
  const int sent = SendCycles(full, /*waitForPass=*/true);
  sendBlocked_ = full;
  if (blocked != nullptr) *blocked = full;
  return sent;
}

bool Connection::TrySendPass() {
  // Nothing waits, or the socket is full and the send side waits for room: no system call.
  if (status_ != WK_CONNECTED || sendBlocked_ || counters_[kSendWaiting] == 0) return false;
  bool full = false;
  SendCycles(full, /*waitForPass=*/false);
  if (!full) return false;
  sendBlocked_ = true;
  return true;
}

int Connection::SendOnce() {
  std::array<std::span<const unsigned char>, 2> waiting;
  {
    TakeSoon(sendLock_);
    win32::MutexLock hold(sendLock_, std::adopt_lock);
    waiting = sendRing_.UsedParts();
  }
  const int result = socket_.Send(waiting);
  TakeSoon(sendLock_);
  win32::MutexLock hold(sendLock_, std::adopt_lock);
  if (result > 0) {
    sendRing_.Advance(static_cast<std::size_t>(result));
    Add(kBytesSent, static_cast<std::size_t>(result));
  }
  Record(kSendWaiting, sendRing_.Used());
  // Told under the locks that every close and reconnect takes: the broken socket is this
  // client's, never one attached or connected since.
  if (result == -8 || result == -1) MarkBroken();
  return result;
}

int Connection::SendCycles(bool& blocked, bool waitForPass) {
  if (status_ != WK_CONNECTED) return 0;
  int sentTotal = 0;
  int emptyCycles = 0;
  for (int cycle = 0; cycle < kSendCycles; ++cycle) {
    int result;
    // The ring's lock is not held across the system call, so SendPacket can go on framing
    // into the free space meanwhile; the pass lock keeps the bytes being sent from being
    // cleared or the socket from being replaced under the call.
    if (waitForPass) {
      TakeSoon(sendPassLock_);
      win32::MutexLock pass(sendPassLock_, std::adopt_lock);
      result = SendOnce();
    } else {
      // Another thread sends right now: what waits goes out with its pass.
      if (!sendPassLock_.TryLock()) break;
      win32::MutexLock pass(sendPassLock_, std::adopt_lock);
      result = SendOnce();
    }
    if (result == -8 || result == -1) {
      SendBroke();
      break;
    }
    if (result == -4) {
      blocked = true;
      break;
    }
    if (result < 1) {
      if (++emptyCycles == kEmptySendCycles) break;
      continue;
    }
    sentTotal += result;
  }
  return sentTotal;
}

int Connection::SendPacket(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
                           std::optional<std::uint32_t> attach) {
  const int status = status_;
  if (status == WK_DISCONNECTED || status == WK_CLOSED) return -8;
  // The frame length from the writer's own size rule: nothing is framed twice.
  const int frameLength = FrameLength(rules_.framing, payload, length, extraCount);
  if (frameLength < 1) return kNoRoom;
  // The generation changes under the send lock: a frame written under it goes to the
  // caller's client, and one that finds it changed to nobody.
  if (frameLength >= kFrameSentAlone && status == WK_CONNECTED && sendPassLock_.TryLock()) {
    bool broken = false;
    int written;
    {
      win32::MutexLock pass(sendPassLock_, std::adopt_lock);
      win32::MutexLock hold(sendLock_);
      if (Stale(attach)) return -8;
      written = sendRing_.Used() == 0 && !sendBlocked_
                    ? SendDirect(payload, length, extra, extraCount, frameLength, broken)
                    : FrameIntoRing(payload, length, extra, extraCount, frameLength);
      if (broken) MarkBroken();  // under the locks, as in SendOnce
    }
    if (broken) SendBroke();
    return written;
  }
  TakeSoon(sendLock_);
  win32::MutexLock hold(sendLock_, std::adopt_lock);
  if (Stale(attach)) return -8;
  return FrameIntoRing(payload, length, extra, extraCount, frameLength);
}

int Connection::FrameIntoRing(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
                              int frameLength) {
  const std::optional<TunnelSide> tunnel = AsTunnel(tunnel_);
  if (tunnel && !WriteTunnelHeader(sendRing_, *tunnel, frameLength)) return kNoRoom;
  const int written = rules_.write(payload, length, extra, extraCount, sendRing_);
  if (written > 0) {
    Add(kPacketsSent, 1);
    Record(kSendWaiting, sendRing_.Used());
  }
  return written;
}

int Connection::SendDirect(const unsigned char* payload, int length, const unsigned char* extra, int extraCount,
                           int frameLength, bool& broken) {
  // Refused exactly where framing into the empty ring would be.
  std::array<char, kLongestSentHeader> header;
  std::size_t headerBytes = 0;
  if (const std::optional<TunnelSide> tunnel = AsTunnel(tunnel_)) {
    headerBytes = TunnelHeader(*tunnel, frameLength, header);
    if (headerBytes == 0 || sendRing_.Free() <= headerBytes + static_cast<std::size_t>(frameLength)) return kNoRoom;
  }
  const std::optional<FrameEnds> ends = EndsOf(rules_.framing, payload, length, extra, extraCount);
  if (!ends || sendRing_.Free() - headerBytes < static_cast<std::size_t>(FrameRoom(rules_.framing, length))) {
    return kNoRoom;
  }
  const std::array<std::span<const unsigned char>, SocketWrap::kMostParts> parts{{
      {reinterpret_cast<const unsigned char*>(header.data()), headerBytes},
      {ends->head.data(), ends->headBytes},
      {payload, static_cast<std::size_t>(length)},
      {ends->tail.data(), ends->tailBytes},
  }};
  const int result = socket_.Send(parts);
  Add(kPacketsSent, 1);
  // What the socket did not take waits in the ring, in order, for the send side; a socket that
  // failed leaves it there as well, until the caller's broken status drops it.
  std::size_t skip = result > 0 ? static_cast<std::size_t>(result) : 0;
  if (result > 0) Add(kBytesSent, skip);
  if (result == -1 || result == -8) broken = true;
  for (const std::span<const unsigned char> part : parts) {
    const std::size_t taken = std::min(skip, part.size());
    sendRing_.Write(part.data() + taken, part.size() - taken);
    skip -= taken;
  }
  Record(kSendWaiting, sendRing_.Used());
  return frameLength;
}

bool Connection::SendSideNeeded(int frameLength) {
  const bool idleRead = idleRead_.exchange(false);
  // Packets framed since the one that last followed a read finding nothing: the length of
  // the caller's last exchange, when this packet starts a new one.
  const int lastExchange = idleRead ? exchangeLength_.exchange(1) : (exchangeLength_.fetch_add(1), 0);
  // A caller that sent several packets per exchange, or that still has packets to read
  // (it answers what came together, in a row), sends more now: those go out together with
  // the send side's pass. A large frame fills a system call by itself.
  const bool atOnce = (idleRead && lastExchange <= 1 && queue_.BytesQueued() == 0 && !pending_) ||
                      frameLength >= kFrameSentAlone;
  if (sendBlocked_) return false;
  if (atOnce && !TrySendPass() && counters_[kSendWaiting] == 0) return false;
  // Woken once for the packets framed before its pass (or to wait for room, the socket full).
  return !sendSideWoken_.exchange(true);
}

int Connection::ReadPacket(unsigned char* buffer, int size, int allowedExtra, unsigned char* type,
                           std::optional<std::uint32_t> attach) {
  if (status_ == WK_CLOSED || Stale(attach)) return -8;
  if (status_ == WK_DISCONNECTED) ReceivePass();  // what is still buffered becomes packets
  // The queue changes generation with the connection, under its own lock: a packet it gives
  // for the caller's generation is the caller's client's.
  const int result = queue_.Pop(buffer, size, allowedExtra, type, attach);
  Record(kQueueWaiting, queue_.BytesQueued());
  if (result == PacketQueue::kStale) return -8;
  if (result == PacketQueue::kEmpty) {
    if (status_ == WK_DISCONNECTED || Stale(attach)) return -8;
    idleRead_ = true;
    return 0;
  }
  return result;
}

}  // namespace wirekit
