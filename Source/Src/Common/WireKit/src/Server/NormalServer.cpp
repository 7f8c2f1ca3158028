/*
 * Adapts the engine in ServerCore to the older server interface, in one base class and seven
 * framing classes. Each framing class passes its framing to the base constructor, which builds and
 * owns one ServerCore through m_pServer. Each base method forwards to that engine, so its results
 * and rules are the engine's. With no engine, methods do nothing and return 0, or WK_CLOSED for
 * the status. The typed classes send and receive one type byte per packet; the others send and
 * receive none.
 */
#include "WireKit/NormalServer.h"

#include "WireKit/src/Client/FamilySizes.h"
#include "WireKit/ServerCore.h"

using wirekit::Framing;

// Leaves m_pServer null, so the object can never listen or send.
CNormalServer::CNormalServer() = default;

CNormalServer::CNormalServer(Framing framing, int largestConnections, int receiveQueueSize, int sendRingSize) {
  // SizesFor turns the requested queue and ring sizes into the sizes used for this framing.
  const wirekit::FamilySizes sizes = wirekit::SizesFor(framing, receiveQueueSize, sendRingSize);
  // The engine starts its accept thread here, but clients arrive only after Listen.
  m_pServer = std::make_unique<wirekit::ServerCore>(framing, largestConnections, sizes.receiveQueue, sizes.sendRing);
}

// The engine's threads stop before anything of the object goes: the status callback, on the
// accept thread, may call the server's virtual methods, which must find the object whole. The
// framing classes' destructors stop it first, before this one's changes the object's type.
CNormalServer::~CNormalServer() {
  // Stop returns at once once it has run, so this second call after a framing class's own Stop
  // does nothing.
  if (m_pServer) m_pServer->Stop();
}

void CNormalServer::SetCBStatusFun(CBStatusFun fn) {
  // The engine waits for a callback call under way before it returns, except when called from
  // within that callback.
  if (m_pServer) m_pServer->SetCallback(fn);
}
// Returns 1 also for a port already open, and 0 when the port limit is reached or the socket
// cannot listen.
int CNormalServer::Listen(unsigned int port) { return m_pServer ? m_pServer->Listen(port) : 0; }
// A null address becomes empty; longer ones are cut to 255 characters.
void CNormalServer::SetInterface(const char* address) {
  if (m_pServer) m_pServer->SetInterface(address);
}
void CNormalServer::CloseListen(unsigned int port) {
  if (m_pServer) m_pServer->CloseListen(port);
}
void CNormalServer::CloseAllListen() {
  if (m_pServer) m_pServer->CloseAllListen();
}
int CNormalServer::CloseClient(int client) { return m_pServer ? m_pServer->CloseClient(client) : 0; }
// Counts only clients that were connected, and restarts client ids from 0 for the next arrival.
unsigned long CNormalServer::CloseAllClient() { return m_pServer ? m_pServer->CloseAllClient() : 0; }
// Counts clients whose connection is not closed, disconnected ones included.
unsigned long CNormalServer::GetConnectCount() const { return m_pServer ? m_pServer->ConnectCount() : 0; }
int CNormalServer::GetClientList(std::vector<int>& list) const {
  if (!m_pServer) return 0;
  return m_pServer->ClientList(list);
}
int CNormalServer::IsAlieve(int client) { return m_pServer ? m_pServer->IsAlive(client) : 0; }
WK_CONNECTSTATUS CNormalServer::GetConnectStatus() { return m_pServer ? m_pServer->Status() : WK_CLOSED; }
int CNormalServer::GetTransmissionInfo(int client, stTransmission& info) {
  return m_pServer ? m_pServer->TransmissionInfo(client, info) : 0;
}
int CNormalServer::GetAllTransmissionInfo(std::vector<stTransmission>& list) {
  return m_pServer ? m_pServer->AllTransmissionInfo(list) : 0;
}
unsigned long CNormalServer::GetAllClientRecvQueueSize() const {
  return m_pServer ? m_pServer->AllReceiveQueueBytes() : 0;
}
int CNormalServer::ResetTransmissionInfo(int client) { return m_pServer ? m_pServer->ResetTransmissionInfo(client) : 0; }
void CNormalServer::ResetAllTransmissionInfo() {
  if (m_pServer) m_pServer->ResetAllTransmissionInfo();
}
int CNormalServer::GetPeerInfo(int client, stSocketInfo& info) { return m_pServer ? m_pServer->PeerInfo(client, info) : 0; }
void CNormalServer::SetExprotFile(int flag) {
  if (m_pServer) m_pServer->SetDumpFlag(flag);
}
int CNormalServer::GetExprotFile() const { return m_pServer ? m_pServer->DumpFlag() : 0; }
// A count above 100 is ignored and the old limit stays.
void CNormalServer::SetMaxListenPort(unsigned int count) {
  if (m_pServer) m_pServer->SetMaxListenPort(count);
}
unsigned int CNormalServer::GetConnectListenPort(int client) const {
  return m_pServer ? m_pServer->ConnectListenPort(client) : 0;
}

int CNormalServer::Send(int client, const unsigned char* data, int len, const unsigned char* type) {
  if (!m_pServer) return 0;
  // Any non-zero answer from LengthCheck is returned as the refusal, and nothing is queued.
  if (const int refused = wirekit::LengthCheck(len, m_pServer->Rules().largestPayload)) return refused;
  // A non-null type means one extra byte goes with the payload; -8 comes back for an unknown
  // client.
  return m_pServer->SendPacket(client, data, len, type, type ? 1 : 0);
}

int CNormalServer::Receive(int client, unsigned char* buf, int size, unsigned char* type) {
  if (!m_pServer) return 0;
  // When nothing is queued, the engine first sends what waits in the send ring, then reads
  // arrivals itself.
  return m_pServer->ReadPacket(client, buf, size, type ? 1 : 0, type);
}

// Each framing class's destructor stops the engine before the base destructor runs, as the comment
// above the base destructor requires.
#define WIREKIT_SERVER_LIFE(Name, framing)                                            \
  Name::Name(int largestConnections, int receiveQueueSize, int sendRingSize)          \
      : CNormalServer(framing, largestConnections, receiveQueueSize, sendRingSize) {} \
  Name::~Name() {                                                                     \
    if (m_pServer) m_pServer->Stop();                                                 \
  }

WIREKIT_SERVER_LIFE(FFPacketServer, Framing::FF)
WIREKIT_SERVER_LIFE(JCPacketServer, Framing::JC)
WIREKIT_SERVER_LIFE(JIPacketServer, Framing::JI)
WIREKIT_SERVER_LIFE(JRPacketServer, Framing::JR)
WIREKIT_SERVER_LIFE(NPacketServer, Framing::N)
WIREKIT_SERVER_LIFE(StrPacketServer, Framing::TextLine)
WIREKIT_SERVER_LIFE(StreamServer, Framing::RawStream)
#undef WIREKIT_SERVER_LIFE

#define WIREKIT_PLAIN_PACKETS(Name)                                                                                 \
  int Name::SendPacket(int client, const unsigned char* data, int len) { return Send(client, data, len, nullptr); } \
  int Name::RecvPacket(int client, unsigned char* buf, int size) { return Receive(client, buf, size, nullptr); }
#define WIREKIT_TYPED_PACKETS(Name)                                                         \
  int Name::SendPacket(int client, const unsigned char* data, int len, unsigned char type) { \
    return Send(client, data, len, &type);                                                   \
  }                                                                                          \
  int Name::RecvPacket(int client, unsigned char* buf, int size, unsigned char& type) {      \
    return Receive(client, buf, size, &type);                                                \
  }

WIREKIT_PLAIN_PACKETS(FFPacketServer)
WIREKIT_TYPED_PACKETS(JCPacketServer)
WIREKIT_PLAIN_PACKETS(JIPacketServer)
WIREKIT_TYPED_PACKETS(JRPacketServer)
WIREKIT_PLAIN_PACKETS(NPacketServer)
WIREKIT_PLAIN_PACKETS(StrPacketServer)
#undef WIREKIT_PLAIN_PACKETS
#undef WIREKIT_TYPED_PACKETS

int StreamServer::WriteStream(int client, const unsigned char* data, int len) { return Send(client, data, len, nullptr); }
// Streams have no packet type, so no extra byte is sent or read.
int StreamServer::ReadStream(int client, unsigned char* buf, int size) { return Receive(client, buf, size, nullptr); }
