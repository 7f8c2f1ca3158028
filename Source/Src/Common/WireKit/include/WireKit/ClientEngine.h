#pragma once
// The engine behind every exported client: one connection and two library threads, one that
// sends and one that receives and parses. Threads wait in poll on the socket and on their
// wake-up descriptor, with no time-out while there is nothing to do.
#include <string>

#include "WireKit/Connection.h"
#include "WireKit/WorkerThread.h"

namespace wirekit {

class ClientEngine {
 public:
  ClientEngine(Framing framing, std::size_t receiveQueueSize, std::size_t sendRingSize);
  ~ClientEngine();
  ClientEngine(const ClientEngine&) = delete;
  ClientEngine& operator=(const ClientEngine&) = delete;

  // 1 when connected, with both threads running; 0 without starting them.
  int Connect(const std::string& host, int port, const std::string& localHost, int localPort);
  // 1 when the stored address could be connected again.
  int Reconnect();
  // Closes the connection (status 5, address forgotten) and stops both threads.
  void Disconnect();

  int SendPacket(const unsigned char* payload, int length, const unsigned char* extra, int extraCount);
  int ReadPacket(unsigned char* buffer, int size, int allowedExtra, unsigned char* type);

  Connection& connection() { return connection_; }
  const Connection& connection() const { return connection_; }

 private:
  void StartThreads();
  void StopThreads();
  void ReceiveLoop(WorkerThread& self);
  void SendLoop(WorkerThread& self);

  Connection connection_;
  WorkerThread sendThread_;
  WorkerThread receiveThread_;
};

}  // namespace wirekit
