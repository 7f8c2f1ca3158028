#include "WireKit/ClientEngine.h"

#include <sys/socket.h>

namespace wirekit {

namespace {

constexpr int kReaderRestMs = 8;
constexpr int kPassesInARow = 16;

}  // namespace

ClientEngine::ClientEngine(Framing framing, std::size_t receiveQueueSize, std::size_t sendRingSize)
    : connection_(framing, sendRingSize, receiveQueueSize) {}

ClientEngine::~ClientEngine() { Disconnect(); }

int ClientEngine::Connect(const std::string& host, int port, const std::string& localHost, int localPort) {
  return Attempt([&] { return connection_.BeginConnect(host, port, localHost, localPort); }, /*keepThreads=*/false);
}

int ClientEngine::Reconnect() {
  return Attempt([&] { return connection_.BeginConnect(); }, /*keepThreads=*/true);
}

int ClientEngine::Attempt(const std::function<std::optional<Connection::ConnectAttempt>()>& begin, bool keepThreads) {
  bool running;
  std::optional<Connection::ConnectAttempt> attempt;
  {
    // The socket is replaced only while no thread waits on it.
    win32::MutexLock hold(threadsLock_);
    running = sendThread_.CurrentState() == WorkerThread::kRunning;
    StopThreads();
    attempt = begin();
  }
  const int socket = attempt ? connection_.AwaitConnect(*attempt) : -1;
  win32::MutexLock hold(threadsLock_);
  const bool connected = attempt && connection_.FinishConnect(*attempt, socket);
  // A Disconnect (or another connect) since the attempt began decides about the threads itself.
  const bool untouched = !attempt || connection_.Generation() == attempt->generation;
  if (connected || (keepThreads && running && untouched)) StartThreads();
  return connected ? 1 : 0;
}

void ClientEngine::Disconnect() {
  win32::MutexLock hold(threadsLock_);
  StopThreads();
  connection_.Disconnect();
}

int ClientEngine::SendPacket(const unsigned char* payload, int length, const unsigned char* extra, int extraCount) {
  const int result = connection_.SendPacket(payload, length, extra, extraCount);
  // The send thread sends it, together with whatever follows before it runs, unless it went
  // out at once; a caller that then waits for replies sends it itself (ReadPacket).
  if (result > 0 && connection_.SendSideNeeded(result)) sendThread_.Wake();
  return result;
}

int ClientEngine::ReadPacket(unsigned char* buffer, int size, int allowedExtra, unsigned char* type) {
  int result = connection_.ReadPacket(buffer, size, allowedExtra, type);
  if (result == 0 && connection_.Status() == WK_CONNECTED) {
    // A caller with nothing to read waits for replies to what it sent: what still waits in
    // the send ring goes out now, in one send, rather than when the send thread wakes.
    if (connection_.TrySendPass()) sendThread_.Wake();  // to wait for room
    // Bytes may wait in the socket: parsing them here spares the caller the receive thread's
    // wake-up (its next pass finds nothing left, or takes what follows).
    result = connection_.ReaderReceive(buffer, size, allowedExtra, type);
  }
  // Room in the queue again: a packet held back for want of it can go in now.
  if (result > 0 && connection_.PacketPending()) receiveThread_.Wake();
  return result;
}

void ClientEngine::StartThreads() {
  sendThread_.Start([this](WorkerThread& self) { SendLoop(self); });
  receiveThread_.Start([this](WorkerThread& self) { ReceiveLoop(self); });
}

void ClientEngine::StopThreads() {
  sendThread_.Stop();
  receiveThread_.Stop();
}

void ClientEngine::ReceiveLoop(WorkerThread& self) {
  int inARow = 0;
  bool resting = false;
  for (;;) {
    // An importer that received during the rest still takes the arrivals: the connection is
    // left to it (a pass now would only take its receive lock from under it).
    if (resting && connection_.Status() == WK_CONNECTED && connection_.ReaderReceived()) {
      if (self.Wait(kReaderRestMs)) {
        connection_.ReceivePass();
        return;
      }
      continue;
    }
    resting = false;
    // While a reader parses the socket itself, its pass serves what woke this thread.
    const Connection::PassResult pass = connection_.TryReceivePass();
    int pause = -1;
    int socket = -1;
    if (pass.packetBytes > 0 && ++inARow < kPassesInARow) {
      pause = 0;  // more may follow at once
    } else {
      inARow = 0;
      if (connection_.Status() != WK_CONNECTED || connection_.PacketPending()) {
        // Broken or closed: nothing to receive until a reconnect restarts the thread. A full
        // queue: a read makes room and wakes the thread.
      } else if (connection_.ReaderReceived()) {
        // An importer that receives itself takes the arrivals first: rest a while, unwatched,
        // and look again; once it stops, arrivals wake the thread again.
        pause = kReaderRestMs;
        resting = true;
      } else {
        socket = connection_.Socket().Descriptor();
      }
    }
    if (self.Wait(pause, socket)) {
      connection_.ReceivePass();
      return;
    }
  }
}

void ClientEngine::SendLoop(WorkerThread& self) {
  for (;;) {
    bool blocked = false;
    const int sent = connection_.SendPass(&blocked);
    int pause = -1;  // until a packet, a disconnect or a stop wakes the thread
    int socket = -1;
    if (connection_.Status() == WK_CONNECTED) {
      if (blocked) {
        // The socket's buffer is full: retrying before the peer has taken bytes is useless, so
        // wait until it is writable again (an error or hang-up ends the wait as well).
        socket = connection_.Socket().Descriptor();
      } else if (sent > 0) {
        pause = 0;
      }
    }
    if (self.Wait(pause, socket, WorkerThread::Ready::Writable)) return;
  }
}

}  // namespace wirekit
