#pragma once
// The engine behind every exported client: one connection and two library threads, one that
// sends and one that receives and parses. Threads wait in poll on the socket and on their
// wake-up descriptor, with no time-out while there is nothing to do.
#include <functional>
#include <optional>
#include <string>

#include "Win32/Mutex.h"
#include "WireKit/Connection.h"
#include "WireKit/WorkerThread.h"

namespace wirekit {

class ClientEngine {
 public:
  ClientEngine(Framing framing, std::size_t receiveQueueSize, std::size_t sendRingSize);
  ~ClientEngine();
  ClientEngine(const ClientEngine&) = delete;
  ClientEngine& operator=(const ClientEngine&) = delete;

  // 1 when connected, with both threads running; 0 without starting them. Waits at most the
  // connection's connect limit for the server's answer; a Disconnect from another thread ends
  // the wait (0).
  int Connect(const std::string& host, int port, const std::string& localHost, int localPort);
  // 1 when the stored address could be connected again (the same wait); a failure leaves the
  // threads as they were.
  int Reconnect();
  // Closes the connection (status 5, address forgotten), ending a connect under way, and stops
  // both threads.
  void Disconnect();

  int SendPacket(const unsigned char* payload, int length, const unsigned char* extra, int extraCount);
  int ReadPacket(unsigned char* buffer, int size, int allowedExtra, unsigned char* type);

  Connection& connection() { return connection_; }
  const Connection& connection() const { return connection_; }

 private:
  // A connect begun by `begin` (with the threads stopped), awaited with no lock held, and
  // finished with the threads started; `keepThreads`: a failure starts them again when they ran.
  int Attempt(const std::function<std::optional<Connection::ConnectAttempt>()>& begin, bool keepThreads);
  void StartThreads() REQUIRES(threadsLock_);
  void StopThreads() REQUIRES(threadsLock_);
  void ReceiveLoop(WorkerThread& self);
  void SendLoop(WorkerThread& self);

  Connection connection_;
  // Held while the threads start or stop and the socket changes, never across a connect's wait.
  win32::Mutex threadsLock_;
  WorkerThread sendThread_;
  WorkerThread receiveThread_;
};

}  // namespace wirekit
