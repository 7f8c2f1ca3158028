#pragma once
// The records and enumeration that WireKit's exported classes hand to importers.
#include <cstddef>
#include <cstdint>

enum WK_CONNECTSTATUS {
  WK_CONNECTED = 1,
  WK_DISCONNECTED = 3,  // broken by an error or by the peer's close
  WK_LISTENING = 4,
  WK_CLOSED = 5,
};

// Statistics of one connection.
struct stTransmission {
  int nClientID;  // the client id on a server, the remote port on a client
  char szPeerAddress[256];
  int nPeerPort;
  std::uint32_t nBytesSent;
  std::uint32_t nPacketsSent;
  std::uint32_t nSendWaiting;
  std::uint32_t nBytesReceived;
  std::uint32_t nPacketsReceived;
  std::uint32_t nReceiveWaiting;  // in the receive queue and the receive ring
  std::uint32_t nFramingErrors;
};
static_assert(sizeof(stTransmission) == 292);
static_assert(offsetof(stTransmission, szPeerAddress) == 4);
static_assert(offsetof(stTransmission, nPeerPort) == 260);
static_assert(offsetof(stTransmission, nBytesSent) == 264);
static_assert(offsetof(stTransmission, nFramingErrors) == 288);

// One end of a socket.
struct stSocketInfo {
  char szAddress[256];
  int nPort;
  char reserved[260];  // cleared, never filled
};
static_assert(sizeof(stSocketInfo) == 520);
static_assert(offsetof(stSocketInfo, nPort) == 256);

using CBStatusFun = void (*)(int clientId, unsigned int listenPort, WK_CONNECTSTATUS status);
