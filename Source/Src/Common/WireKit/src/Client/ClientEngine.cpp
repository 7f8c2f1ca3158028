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
  const bool held = connection_.PacketPending();
  int result = connection_.ReadPacket(buffer, size, allowedExtra, type);
  if (result == 0 && connection_.Status() == WK_CONNECTED) {
    // A caller with nothing to read waits for replies to what it sent: what still waits in
    // the send ring goes out now, in one send, rather than when the send thread wakes.
    if (connection_.TrySendPass()) sendThread_.Wake();  // to wait for room
    // Arrivals the receive thread has seen are received here: that spares the caller the
    // thread's pass. Once they are taken, the thread, which left them to the caller, watches
    // the socket again.
    const bool seen = connection_.MayHoldArrivals();
    result = connection_.ReaderReceive(buffer, size, allowedExtra, type);
    if (seen && !connection_.MayHoldArrivals()) receiveThread_.Wake();
  }
  // Room in the queue again: a packet held back for want of it can go in now. One that went in
  // with this read's own pass: the thread, which waited for the room, receives again.
  if ((result > 0 && connection_.PacketPending()) || (held && !connection_.PacketPending())) receiveThread_.Wake();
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
  for (;;) {
    int pause = -1;  // until woken
    int socket = -1;
    const bool receiving = connection_.Status() == WK_CONNECTED && !connection_.PacketPending();
    const bool readerLooks = connection_.ReaderReceived();
    if (receiving && readerLooks && connection_.Busy()) {
      // Arrivals come often and an importer looks for them itself: it receives them with its
      // reads, each as soon as it comes, while this thread rests a while, not watching the
      // socket; should the importer stop reading, or the arrivals stop, the thread watches again.
      connection_.SetWatched(false);
      pause = kReaderRestMs;
    } else {
      // The socket is watched before it is looked at: nothing that comes is left unseen.
      connection_.SetWatched(true);
      if (receiving && !connection_.MayHoldArrivals()) {
        socket = connection_.Socket().Descriptor();
      } else if (receiving && readerLooks) {
        // An importer that looks for arrivals itself takes those seen with its next read, which
        // wakes this thread once they are taken; should it stop reading, they are received here
        // after the rest.
        pause = kReaderRestMs;
      } else {
        // Arrivals seen that no importer reads are received here. Broken or closed: the pass
        // drains what the socket held; then nothing to receive until a reconnect restarts the
        // thread. A full queue: a read makes room and wakes the thread.
        const Connection::PassResult pass = connection_.TryReceivePass();
        if (pass.packetBytes > 0 && ++inARow < kPassesInARow) {
          pause = 0;  // more may follow at once
        } else {
          inARow = 0;
          if (connection_.Status() == WK_CONNECTED && !connection_.PacketPending()) {
            pause = connection_.MayHoldArrivals() ? 0 : -1;  // the socket holds more, or is watched
            if (pause < 0) socket = connection_.Socket().Descriptor();
          }
        }
      }
    }
    bool readable = false;
    if (self.Wait(pause, socket, WorkerThread::Ready::Readable, &readable)) {
      connection_.ReceivePass();
      return;
    }
    if (readable) connection_.SawReadable();
  }
}

void ClientEngine::SendLoop(WorkerThread& self) {
  bool sentLately = false;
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
      } else if (sentLately && self.Linger()) {
        // After a run of sends the thread stays awake a while: the next packet of the run
        // costs its sender no wake-up call and the thread no sleep.
        pause = 0;
      }
    }
    sentLately = sent > 0 || (sentLately && pause == 0);
    if (self.Wait(pause, socket, WorkerThread::Ready::Writable)) return;
  }
}

}  // namespace wirekit
