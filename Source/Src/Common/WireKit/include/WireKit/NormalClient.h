#pragma once
// WireKit's exported client classes: the base CNormalClient and one class per framing.
// Objects are not copied: a copy would share the engine that both would delete.
//
// A client calls none of the importer's code from its threads: DisConnect and the destructor
// wait only for the client's own two threads, which need no lock of the importer, so they may be
// called holding any. A DisConnect from another thread ends a connect under way (BulidConnect,
// ReConnect) at once. Destroy a client only once no other thread is in one of its calls:
// DisConnect first, and let a connect under way return.
#include <memory>

#include "WireKit/WireKitTypes.h"

namespace wirekit {
class ClientEngine;
enum class Framing;
}  // namespace wirekit

class CNormalClient {
 public:
  CNormalClient();  // no engine: every operation returns 0, the status 5
  virtual ~CNormalClient();
  CNormalClient(const CNormalClient&) = delete;
  CNormalClient& operator=(const CNormalClient&) = delete;

  virtual int BulidConnect(const char* host, int port, const char* localHost, int localPort);
  virtual int ReConnect();
  virtual void DisConnect();
  virtual WK_CONNECTSTATUS GetConnectStatus();
  virtual int GetTransmissionInfo(stTransmission& info);
  virtual int ResetTransmissionInfo();
  virtual int GetLocalInfo(stSocketInfo& info);
  virtual int GetPeerInfo(stSocketInfo& info);
  virtual void SetExprotFile(int flag);
  virtual int GetExprotFile() const;

 protected:
  CNormalClient(wirekit::Framing framing, int receiveQueueSize, int sendRingSize);
  // The packet operations of the families: length checks first, then the connection.
  int Send(const unsigned char* data, int len, const unsigned char* type);
  int Receive(unsigned char* buf, int size, unsigned char* type);

  std::unique_ptr<wirekit::ClientEngine> m_pEngine;
};

#define WIREKIT_PACKET_CLIENT(Name)                                                           \
  class Name : public CNormalClient {                                                         \
   public:                                                                                    \
    explicit Name(int receiveQueueSize = 0x200000, int sendRingSize = 0x100000);              \
    ~Name() override;                                                                         \
    int SendPacket(const unsigned char* data, int len);                                       \
    int RecvPacket(unsigned char* buf, int size);                                             \
  };
#define WIREKIT_TYPED_PACKET_CLIENT(Name)                                                     \
  class Name : public CNormalClient {                                                         \
   public:                                                                                    \
    explicit Name(int receiveQueueSize = 0x200000, int sendRingSize = 0x100000);              \
    ~Name() override;                                                                         \
    int SendPacket(const unsigned char* data, int len, unsigned char type);                   \
    int RecvPacket(unsigned char* buf, int size, unsigned char& type);                        \
  };

WIREKIT_PACKET_CLIENT(FFPacketClient)
WIREKIT_TYPED_PACKET_CLIENT(JCPacketClient)
WIREKIT_PACKET_CLIENT(JIPacketClient)
WIREKIT_TYPED_PACKET_CLIENT(JRPacketClient)
WIREKIT_PACKET_CLIENT(NPacketClient)
WIREKIT_PACKET_CLIENT(StrPacketClient)
#undef WIREKIT_PACKET_CLIENT
#undef WIREKIT_TYPED_PACKET_CLIENT

class StreamClient : public CNormalClient {
 public:
  explicit StreamClient(int receiveQueueSize = 0x200000, int sendRingSize = 0x100000);
  ~StreamClient() override;
  int WriteStream(const unsigned char* data, int len);
  int ReadStream(unsigned char* buf, int size);
};
