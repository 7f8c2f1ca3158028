#pragma once
// One TCP socket of WireKit, client, accepted or listening, on Linux sockets: non-blocking
// once connected, close-on-exec, sends that never raise SIGPIPE, EINTR retried.
#include <netinet/in.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "WireKit/RingBuffer.h"
#include "WireKit/TrafficDump.h"
#include "WireKit/WireKitTypes.h"

struct addrinfo;

namespace wirekit {

// What a host-name lookup answered: the IPv4 addresses of the host, in the resolver's order;
// without any, why (the resolver's own text where it gave one).
struct LookupAnswer {
  std::vector<in_addr> addresses;
  std::string error;
};

class SocketWrap {
 public:
  SocketWrap() = default;
  ~SocketWrap() { Close(); }
  SocketWrap(const SocketWrap&) = delete;
  SocketWrap& operator=(const SocketWrap&) = delete;

  // How long a connect waits for the server's answer unless told otherwise: room for four
  // retries of the opening segment, where the system's own retries would hold the caller for
  // minutes against a host that does not answer.
  static constexpr int kConnectLimitMs = 20000;

  // Closes an open socket, then connects, waiting at most `limitMs` for the answer (see
  // BeginConnect and AwaitConnected), to the first of a name's addresses that takes it; a host
  // name's lookup waits for the resolver as long as it takes. 0, or -1 with the socket closed.
  int Connect(const std::string& host, int port, const std::string& localHost, int localPort,
              int limitMs = kConnectLimitMs);
  // The address of a host written in numbers, in every form the system's resolver takes for an
  // IPv4 address ("127.0.0.1", "127.1", "0x7f.1", "0177.0.0.1", "2130706433": up to four parts,
  // the last filling the bytes left, each decimal, octal after a 0 or hexadecimal after 0x), of
  // "localhost" in any case or of an empty host (both 127.0.0.1), without a lookup; none for a
  // host name.
  static std::optional<in_addr> NumericAddress(const std::string& host);
  // Whether the host is an IPv6 address ("::1", "fe80::1%eth0", "[::1]"): WireKit connects
  // over IPv4 only.
  static bool IsIPv6Address(const std::string& host);
  // The numeric address, else the addresses the system's resolver gives for the name (see
  // ReadAnswer), waiting for the resolver as long as it takes; none for an IPv6 address.
  static LookupAnswer LookUp(const std::string& host);
  // The IPv4 addresses of a resolver's answer (`result` and `found` as the system's address
  // lookup gives them), in order: entries of another family or without an address are skipped.
  // Without any, the error: the resolver's own text for a failure, else that none was IPv4.
  static LookupAnswer ReadAnswer(int result, const addrinfo* found);
  // Starts a connect without waiting for its answer: the new non-blocking socket, whose connect
  // may still be under way, or -1 (nothing left open). A local address, when given with a local
  // port, is bound first; a failing bind is ignored.
  static int BeginConnect(in_addr address, int port, std::optional<in_addr> local, int localPort);
  // The steady clock's time `limitMs` from now: the deadline of the waits below.
  static std::int64_t DeadlineAfter(int limitMs);
  // Waits until the deadline at most for the answer to a connect that BeginConnect started:
  // whether the socket is connected. A socket that another thread shuts down meanwhile ends the
  // wait (failed).
  static bool AwaitConnected(int socket, std::int64_t deadline);
  // Waits until the deadline at most for the descriptor to turn readable or hang up: whether it did.
  static bool AwaitReadable(int descriptor, std::int64_t deadline);
  // Closes an open socket and takes a client socket that has connected (socket number 0).
  void Adopt(int socket);
  // Closes an open socket, then listens on the port at the dotted interface address (any
  // when empty), with address reuse so a port listens again at once after a close. 0 or -1.
  int Listen(unsigned port, const std::string& interfaceAddress);
  // Waits up to `microseconds` for a pending connection: 1 with the new non-blocking socket,
  // 0 when none is pending, -1 when one is pending but cannot be taken now (out of descriptors
  // or memory). A wait that fails closes the listening socket.
  int Accept(int& accepted, int microseconds);
  // Takes an accepted socket (non-blocking from now), closing an open one; its number becomes
  // the socket number.
  void Attach(int socket);
  // Shuts both directions down and closes. CloseAll also closes both dump files.
  void Close();
  void CloseAll();

  // Traffic dumps: off unless switched on; switching off closes the files. While on, the
  // receive and send paths open their file on their first bytes and append to it.
  void SetDumpFlag(int flag);
  int DumpFlag() const { return dumpFlag_.load(); }

  // Whether the peer has closed or the socket failed (without waiting, reading nothing).
  bool PeerGone() const;
  // 0 when readable within the time, -5 when not, -8 (socket closed) on an error.
  int Readable(int microseconds);
  // The bytes the socket holds to be received, 0 on an error.
  std::size_t Waiting() const;
  // One receive into the ring's free space, both parts when it wraps: the count, -2 without
  // a socket, 0 when the ring is full or the call would block, -8 when the peer closed, -1 on
  // an error (socket closed).
  // With `front`, the receive fills `front` first and then at most `ringLimit` bytes of the
  // ring's space (the count covers both; 0 only when the call would block).
  int ReceiveInto(RingBuffer& ring, std::span<unsigned char> front = {}, std::size_t ringLimit = SIZE_MAX);
  // One send of the parts in order (a ring's used bytes on both sides of its wrap point, or a
  // frame's pieces; empty ones are skipped, at most kMostParts): the count taken, -2 without a
  // socket, 0 when there is nothing to send, -4 when the call would block, -8 when nothing was
  // taken, -1 on an error (socket closed).
  static constexpr std::size_t kMostParts = 4;
  int Send(std::span<const std::span<const unsigned char>> parts);
  int Send(const std::array<std::span<const unsigned char>, 2>& parts) { return Send(std::span(parts)); }

  // The dotted address and port of this end or the peer's: 1, or 0 without a socket.
  int LocalInfo(stSocketInfo& info) const;
  int PeerInfo(stSocketInfo& info) const;

  bool IsOpen() const { return open_.load(); }
  // The descriptor to wait on while the socket is open, else -1.
  int Descriptor() const { return open_.load() ? fd_.load() : -1; }
  // The descriptor until Close(), also after a failure shut the socket down.
  int HeldDescriptor() const { return fd_.load(); }
  // Names the traffic dump files: the descriptor of an accepted socket, else 0.
  int SocketNumber() const { return number_.load(); }

 private:
  // A socket that fails is shut down and counts as closed at once, but its descriptor is
  // closed only by Close(), which the owner calls when no thread waits on it: so a thread
  // never waits on a descriptor number that has been handed out again.
  void Fail();

  std::atomic<int> fd_{-1};
  std::atomic<bool> open_{false};
  std::atomic<int> number_{0};
  std::atomic<int> dumpFlag_{0};
  TrafficDump receiveDump_;
  TrafficDump sendDump_;
};

}  // namespace wirekit
