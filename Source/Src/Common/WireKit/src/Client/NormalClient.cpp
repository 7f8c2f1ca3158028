/*
 * Wraps a ClientEngine in a client class per wire family. Only the framing constructor creates the
 * engine, with queue and ring sizes raised by SizesFor. Every call goes through that engine and
 * its connection. Send checks the length against the connection's largest payload before the
 * engine frames anything. The families that carry a type byte (JC, JR) pass a pointer to it. All
 * other families pass nullptr, so they send and accept no extra byte.
 */
#include "WireKit/NormalClient.h"

#include <algorithm>
#include <cstring>

#include "WireKit/ClientEngine.h"
#include "FamilySizes.h"

using wirekit::Framing;

CNormalClient::CNormalClient() = default;

CNormalClient::CNormalClient(Framing framing, int receiveQueueSize, int sendRingSize) {
  // Sizes below zero count as 0. For Framing::N with 1000 and 0, the result is max(1000, 32*2048)
  // = 65536 for the queue and 16*2048 = 32768 for the ring. RawStream keeps the clamped values as
  // given.
  const wirekit::FamilySizes sizes = wirekit::SizesFor(framing, receiveQueueSize, sendRingSize);
  m_pEngine = std::make_unique<wirekit::ClientEngine>(framing, sizes.receiveQueue, sizes.sendRing);
}

CNormalClient::~CNormalClient() = default;

int CNormalClient::BulidConnect(const char* host, int port, const char* localHost, int localPort) {
  // Without an engine (the default constructor), each method here returns 0 or WK_CLOSED, or does
  // nothing.
  if (!m_pEngine) return 0;
  // Null host names reach the engine as empty strings.
  return m_pEngine->Connect(host ? host : "", port, localHost ? localHost : "", localPort);
}

int CNormalClient::ReConnect() { return m_pEngine ? m_pEngine->Reconnect() : 0; }

void CNormalClient::DisConnect() {
  if (m_pEngine) m_pEngine->Disconnect();
}

WK_CONNECTSTATUS CNormalClient::GetConnectStatus() {
  return m_pEngine ? m_pEngine->connection().Status() : WK_CLOSED;
}

int CNormalClient::GetTransmissionInfo(stTransmission& info) {
  if (!m_pEngine) return 0;
  m_pEngine->connection().GetTransmissionInfo(info);
  return 1;
}

int CNormalClient::ResetTransmissionInfo() {
  if (!m_pEngine) return 0;
  m_pEngine->connection().ResetTransmissionInfo();
  return 1;
}

int CNormalClient::GetLocalInfo(stSocketInfo& info) {
  return m_pEngine ? m_pEngine->connection().Socket().LocalInfo(info) : 0;
}

int CNormalClient::GetPeerInfo(stSocketInfo& info) {
  return m_pEngine ? m_pEngine->connection().Socket().PeerInfo(info) : 0;
}

void CNormalClient::SetExprotFile(int flag) {
  if (m_pEngine) m_pEngine->connection().Socket().SetDumpFlag(flag);
}

int CNormalClient::GetExprotFile() const { return m_pEngine ? m_pEngine->connection().Socket().DumpFlag() : 0; }

int CNormalClient::Send(const unsigned char* data, int len, const unsigned char* type) {
  if (!m_pEngine) return 0;
  const wirekit::FramingRules& rules = m_pEngine->connection().Rules();
  // A nonzero check result goes back to the caller without reaching the engine. A length of 0
  // gives -5, and a length above largestPayload gives -10.
  if (const int refused = wirekit::LengthCheck(len, rules.largestPayload)) return refused;
  // The count tells the engine whether one type byte follows the payload.
  return m_pEngine->SendPacket(data, len, type, type ? 1 : 0);
}

int CNormalClient::Receive(unsigned char* buf, int size, unsigned char* type) {
  if (!m_pEngine) return 0;
  // A null type means the reader accepts no extra byte. A non-null type lets one be written
  // through it.
  return m_pEngine->ReadPacket(buf, size, type ? 1 : 0, type);
}

// Each family class differs only in the Framing its constructor hands to CNormalClient.
#define WIREKIT_CLIENT_LIFE(Name, framing)                                                              \
  Name::Name(int receiveQueueSize, int sendRingSize) : CNormalClient(framing, receiveQueueSize, sendRingSize) {} \
  Name::~Name() = default;

WIREKIT_CLIENT_LIFE(FFPacketClient, Framing::FF)
WIREKIT_CLIENT_LIFE(JCPacketClient, Framing::JC)
WIREKIT_CLIENT_LIFE(JIPacketClient, Framing::JI)
WIREKIT_CLIENT_LIFE(JRPacketClient, Framing::JR)
WIREKIT_CLIENT_LIFE(NPacketClient, Framing::N)
WIREKIT_CLIENT_LIFE(StrPacketClient, Framing::TextLine)
WIREKIT_CLIENT_LIFE(StreamClient, Framing::RawStream)
#undef WIREKIT_CLIENT_LIFE

int FFPacketClient::SendPacket(const unsigned char* data, int len) { return Send(data, len, nullptr); }
int FFPacketClient::RecvPacket(unsigned char* buf, int size) { return Receive(buf, size, nullptr); }
int JIPacketClient::SendPacket(const unsigned char* data, int len) { return Send(data, len, nullptr); }
int JIPacketClient::RecvPacket(unsigned char* buf, int size) { return Receive(buf, size, nullptr); }
int NPacketClient::SendPacket(const unsigned char* data, int len) { return Send(data, len, nullptr); }
int NPacketClient::RecvPacket(unsigned char* buf, int size) { return Receive(buf, size, nullptr); }
int StrPacketClient::SendPacket(const unsigned char* data, int len) { return Send(data, len, nullptr); }
int StrPacketClient::RecvPacket(unsigned char* buf, int size) { return Receive(buf, size, nullptr); }
// The type byte is passed as the address of the by-value parameter, which stays valid only for the
// duration of this call.
int JCPacketClient::SendPacket(const unsigned char* data, int len, unsigned char type) { return Send(data, len, &type); }
int JCPacketClient::RecvPacket(unsigned char* buf, int size, unsigned char& type) { return Receive(buf, size, &type); }
int JRPacketClient::SendPacket(const unsigned char* data, int len, unsigned char type) { return Send(data, len, &type); }
int JRPacketClient::RecvPacket(unsigned char* buf, int size, unsigned char& type) { return Receive(buf, size, &type); }
int StreamClient::WriteStream(const unsigned char* data, int len) { return Send(data, len, nullptr); }
// Stream writes go through Send, so they are also limited to 1..largestPayload bytes per call.
int StreamClient::ReadStream(unsigned char* buf, int size) { return Receive(buf, size, nullptr); }
