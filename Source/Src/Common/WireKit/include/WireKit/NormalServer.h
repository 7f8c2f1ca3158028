#pragma once
// WireKit's exported server classes: the base CNormalServer and one class per framing.
// Objects are not copied: a copy would share the engine that both would delete.
//
// The status callback runs on the server's accept thread. SetCBStatusFun (to clear the callback
// or to replace it) and the destructor both wait for a call of the callback under way to return
// (called from within the callback, they do not wait); after the destructor has begun no call
// begins. So the thread that clears the callback or destroys the server must not hold anything
// the callback waits for (a lock its callback takes, a reply from that thread): the call would
// never return, nor would the clear or the destructor. One that has waited 5 s writes a log line
// naming the wait and the call to standard error, once. An importer whose callback reaches its
// members (a class derived from a server class, say) clears the callback first in its own
// destructor, with those locks let go.
#include <memory>
#include <vector>

#include "WireKit/WireKitTypes.h"

namespace wirekit {
class ServerCore;
enum class Framing;
}  // namespace wirekit

class CNormalServer {
 public:
  CNormalServer();  // no engine: every operation returns 0, the status 5
  virtual ~CNormalServer();
  CNormalServer(const CNormalServer&) = delete;
  CNormalServer& operator=(const CNormalServer&) = delete;

  // Returns once no call of the callback it replaces runs (see above).
  virtual void SetCBStatusFun(CBStatusFun fn);
  virtual int Listen(unsigned int port);
  virtual void SetInterface(const char* address);
  virtual void CloseListen(unsigned int port);
  virtual void CloseAllListen();
  virtual int CloseClient(int client);
  virtual unsigned long CloseAllClient();
  virtual unsigned long GetConnectCount() const;
  virtual int GetClientList(std::vector<int>& list) const;
  virtual int IsAlieve(int client);
  virtual WK_CONNECTSTATUS GetConnectStatus();
  virtual int GetTransmissionInfo(int client, stTransmission& info);
  virtual int GetAllTransmissionInfo(std::vector<stTransmission>& list);
  virtual unsigned long GetAllClientRecvQueueSize() const;
  virtual int ResetTransmissionInfo(int client);
  virtual void ResetAllTransmissionInfo();
  virtual int GetPeerInfo(int client, stSocketInfo& info);
  virtual void SetExprotFile(int flag);
  virtual int GetExprotFile() const;

  // At most 100 listen ports; larger counts leave the limit unchanged.
  void SetMaxListenPort(unsigned int count);
  unsigned int GetConnectListenPort(int client) const;

 protected:
  CNormalServer(wirekit::Framing framing, int largestConnections, int receiveQueueSize, int sendRingSize);
  // The packet operations of the families: length checks first, then the client's connection.
  int Send(int client, const unsigned char* data, int len, const unsigned char* type);
  int Receive(int client, unsigned char* buf, int size, unsigned char* type);

  std::unique_ptr<wirekit::ServerCore> m_pServer;
};

#define WIREKIT_PACKET_SERVER(Name)                                                                 \
  class Name : public CNormalServer {                                                               \
   public:                                                                                          \
    explicit Name(int largestConnections = 1024, int receiveQueueSize = 0x200000,                  \
                  int sendRingSize = 0x100000);                                                     \
    ~Name() override;                                                                               \
    int SendPacket(int client, const unsigned char* data, int len);                                 \
    int RecvPacket(int client, unsigned char* buf, int size);                                       \
  };
#define WIREKIT_TYPED_PACKET_SERVER(Name)                                                           \
  class Name : public CNormalServer {                                                               \
   public:                                                                                          \
    explicit Name(int largestConnections = 1024, int receiveQueueSize = 0x200000,                  \
                  int sendRingSize = 0x100000);                                                     \
    ~Name() override;                                                                               \
    int SendPacket(int client, const unsigned char* data, int len, unsigned char type);             \
    int RecvPacket(int client, unsigned char* buf, int size, unsigned char& type);                  \
  };

WIREKIT_PACKET_SERVER(FFPacketServer)
WIREKIT_TYPED_PACKET_SERVER(JCPacketServer)
WIREKIT_PACKET_SERVER(JIPacketServer)
WIREKIT_TYPED_PACKET_SERVER(JRPacketServer)
WIREKIT_PACKET_SERVER(NPacketServer)
WIREKIT_PACKET_SERVER(StrPacketServer)
#undef WIREKIT_PACKET_SERVER
#undef WIREKIT_TYPED_PACKET_SERVER

class StreamServer : public CNormalServer {
 public:
  explicit StreamServer(int largestConnections = 1024, int receiveQueueSize = 0x200000, int sendRingSize = 0x100000);
  ~StreamServer() override;
  int WriteStream(int client, const unsigned char* data, int len);
  int ReadStream(int client, unsigned char* buf, int size);
};
