/*
 * Wraps one IPv4 TCP socket descriptor for connecting, listening, accepting, polling, and gathered
 * receives and sends, and can copy the traffic into two dump files. Connect looks the name up
 * (numeric forms and localhost without the resolver), then tries each address in turn with a
 * non-blocking connect, all under one steady deadline. Listen, Adopt and Attach install a
 * descriptor after closing any earlier one; Fail shuts the socket down but keeps the descriptor
 * until Close swaps it out. Passes poll or read without blocking, and results are byte counts or
 * small negative codes: -8 for a closed or failed socket, -2 for no descriptor, -1 for other
 * errors.
 */
#include "WireKit/SocketWrap.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include "Win32/Clock.h"

namespace wirekit {

namespace {

// Keeps the descriptor's other status flags; false when either fcntl call fails.
bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Frames go out as soon as a pass sends them: without this, a small frame sent while an
// earlier one is unacknowledged waits for the peer's delayed acknowledgement (tens of ms).
void SendAtOnce(int fd) {
  const int on = 1;
  (void)setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // not TCP (a socket pair): no effect
}

// The cast keeps the port's low 16 bits before it is put in network byte order; the address is
// used as given.
sockaddr_in Endpoint(in_addr address, int port) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_addr = address;
  endpoint.sin_port = htons(static_cast<std::uint16_t>(port));
  return endpoint;
}

// Waits until the steady deadline at most for `events` on the descriptor: its events, 0 when the
// deadline passed, -1 on an error.
int PollUntil(int fd, short events, std::int64_t deadline) {
  // The time left is worked out again on every pass, so an interrupted ppoll waits only for the
  // rest: a deadline 1.5 s away gives {1, 500000000}. A deadline already past gives a zero limit,
  // one look without waiting.
  win32::Clock& clock = win32::SystemClock();
  pollfd waiting{fd, events, 0};
  for (;;) {
    const std::int64_t left = std::max<std::int64_t>(deadline - clock.SteadyNanoseconds(), 0);
    const timespec limit{static_cast<time_t>(left / 1'000'000'000), static_cast<long>(left % 1'000'000'000)};
    const int ready = ppoll(&waiting, 1, &limit, nullptr);
    // The returned events may hold POLLERR, POLLHUP or POLLNVAL without the asked ones; callers
    // test those bits themselves.
    if (ready >= 0) return ready == 0 ? 0 : waiting.revents;
    if (errno != EINTR) return -1;
  }
}

// The same for `microseconds` from now.
int PollFor(int fd, short events, int microseconds) {
  return PollUntil(fd, events, win32::SystemClock().SteadyNanoseconds() + std::int64_t{microseconds} * 1000);
}

// `name` is getsockname or getpeername. The info is zeroed first, so any failure, or a non-IPv4
// address, leaves an empty address and port 0 with a result of 0.
int FillInfo(int fd, stSocketInfo& info, int (*name)(int, sockaddr*, socklen_t*)) {
  std::memset(&info, 0, sizeof info);
  if (fd < 0) return 0;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (name(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET) return 0;
  inet_ntop(AF_INET, &address.sin_addr, info.szAddress, sizeof info.szAddress);
  info.nPort = ntohs(address.sin_port);
  return 1;
}

}  // namespace

int SocketWrap::Connect(const std::string& host, int port, const std::string& localHost, int localPort,
                        int limitMs) {
  // Closed first, so a failed connect leaves the wrapper without a socket.
  Close();
  const LookupAnswer answer = LookUp(host);
  // The local side is looked up only when both its name and port are given, and only its first
  // address is used.
  const LookupAnswer local = localHost.empty() || localPort == 0 ? LookupAnswer{} : LookUp(localHost);
  const std::optional<in_addr> localAddress =
      local.addresses.empty() ? std::nullopt : std::optional<in_addr>(local.addresses.front());
  // Taken after both lookups, so their time is not counted in `limitMs`; every address shares this
  // one deadline, so a slow first address leaves less time for the rest.
  const std::int64_t deadline = DeadlineAfter(limitMs);
  for (const in_addr address : answer.addresses) {
    const int fd = BeginConnect(address, port, localAddress, localPort);
    if (fd < 0) continue;
    if (AwaitConnected(fd, deadline)) {
      Adopt(fd);
      return 0;
    }
    close(fd);
  }
  // Also the result when the lookup gave no address: its error text is not passed on.
  return -1;
}

// An empty name and "localhost" in any letter case give the loopback address; `sameLetter` lowers
// only the host's letters, as the constant is already lower case, and the lengths must match too.
std::optional<in_addr> SocketWrap::NumericAddress(const std::string& host) {
  constexpr std::string_view kLocalHost = "localhost";
  const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  in_addr address{};
  if (host.empty() || std::ranges::equal(host, kLocalHost, sameLetter)) {
    address.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  // inet_aton takes the resolver's numeric forms, but also whatever follows a blank after them,
  // which the resolver refuses.
  const bool blank =
      std::ranges::any_of(host, [](char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)); });
  if (blank || inet_aton(host.c_str(), &address) == 0) return std::nullopt;
  return address;
}

bool SocketWrap::IsIPv6Address(const std::string& host) {
  std::string_view text = host;
  // Brackets are taken off only when both are there with something between them; then the zone
  // after '%' is cut, so "[fe80::1%eth0]" is parsed as "fe80::1". Text without a colon is never
  // IPv6.
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  text = text.substr(0, text.find('%'));  // a zone ("%eth0")
  if (text.find(':') == std::string_view::npos) return false;
  in6_addr address{};
  return inet_pton(AF_INET6, std::string(text).c_str(), &address) == 1;
}

// Numeric forms are answered without the resolver, IPv6 literals are refused, and only then is
// getaddrinfo asked, for IPv4 stream addresses only.
LookupAnswer SocketWrap::LookUp(const std::string& host) {
  if (const std::optional<in_addr> numeric = NumericAddress(host)) return {{*numeric}, {}};
  if (IsIPv6Address(host)) return {{}, "IPv6 addresses are not supported, only IPv4"};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Cleared so that ReadAnswer can tell whether a system error set errno during this lookup.
  errno = 0;
  const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  LookupAnswer answer = ReadAnswer(result, result == 0 ? found : nullptr);
  // Freed only on success, after ReadAnswer has copied the addresses out.
  if (result == 0) freeaddrinfo(found);
  return answer;
}

LookupAnswer SocketWrap::ReadAnswer(int result, const addrinfo* found) {
  LookupAnswer answer;
  if (result != 0) {
    // A system error is told by errno, which the lookup left as it found it.
    const char* text = result == EAI_SYSTEM && errno != 0 ? std::strerror(errno) : gai_strerror(result);
    answer.error = std::string("its lookup failed: ") + text;
    return answer;
  }
  // Addresses keep the resolver's order, duplicates included; entries that are not IPv4 or are
  // shorter than a sockaddr_in are skipped.
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addr == nullptr || entry->ai_addrlen < sizeof(sockaddr_in) ||
        entry->ai_addr->sa_family != AF_INET) {
      continue;
    }
    sockaddr_in address{};
    // Copied out rather than cast, reading only the length checked above.
    std::memcpy(&address, entry->ai_addr, sizeof address);
    answer.addresses.push_back(address.sin_addr);
  }
  // A lookup that succeeds with no usable entry is still answered as an error.
  if (answer.addresses.empty()) answer.error = "its lookup found no IPv4 address";
  return answer;
}

int SocketWrap::BeginConnect(in_addr address, int port, std::optional<in_addr> local, int localPort) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Bound only when both a local address and port are given; the result of bind is not checked, so
  // the connect goes on from whatever address the system picks.
  if (local && localPort != 0) {
    const sockaddr_in self = Endpoint(*local, localPort);
    (void)bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self);  // a failing bind is ignored
  }
  const sockaddr_in peer = Endpoint(address, port);
  // A non-blocking connect that a signal interrupts goes on in the background, as one that is
  // under way: either way its answer is awaited.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 && errno != EINPROGRESS &&
      errno != EINTR) {
    close(fd);
    return -1;
  }
  return fd;
}

// A negative limit counts as 0: the deadline is now and the connect gets one look without waiting.
// 2500 ms gives now plus 2.5e9 ns.
std::int64_t SocketWrap::DeadlineAfter(int limitMs) {
  return win32::SystemClock().SteadyNanoseconds() + std::int64_t{std::max(limitMs, 0)} * 1'000'000;
}

bool SocketWrap::AwaitConnected(int socket, std::int64_t deadline) {
  const int events = PollUntil(socket, POLLOUT, deadline);
  // A connect ended by a shutdown reports a hang-up; one refused or timed out, an error.
  if (events <= 0 || (events & (POLLHUP | POLLNVAL))) return false;
  int error = 0;
  socklen_t length = sizeof error;
  // Writable means only that the connect ended; SO_ERROR tells whether it succeeded.
  return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool SocketWrap::AwaitReadable(int descriptor, std::int64_t deadline) {
  return PollUntil(descriptor, POLLIN, deadline) > 0;
}

// Connected sockets get number 0, which names their dump files ("Socket/0-Recv.dat"); Attach
// numbers them by descriptor instead.
void SocketWrap::Adopt(int socket) {
  Close();
  SendAtOnce(socket);
  fd_ = socket;
  open_ = socket >= 0;
  number_ = 0;
}

int SocketWrap::Listen(unsigned port, const std::string& interfaceAddress) {
  Close();
  in_addr address{};
  address.s_addr = htonl(INADDR_ANY);
  // The interface must be a dotted IPv4 address; an empty one listens on all interfaces.
  if (!interfaceAddress.empty() && inet_pton(AF_INET, interfaceAddress.c_str(), &address) != 1) return -1;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in self = Endpoint(address, static_cast<int>(port));
  // Made non-blocking last, so accept4 never blocks; on any failure the descriptor is closed and
  // the wrapper stays closed.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 || listen(fd, SOMAXCONN) != 0 ||
      setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0 || !MakeNonBlocking(fd)) {
    close(fd);
    return -1;
  }
  fd_ = fd;
  open_ = true;
  number_ = 0;
  return 0;
}

int SocketWrap::Accept(int& accepted, int microseconds) {
  const int fd = fd_.load();
  if (fd < 0) return 0;
  const int events = PollFor(fd, POLLIN, microseconds);
  // A poll failure or error on the listening socket closes it, so every later call returns 0 at
  // once.
  if (events < 0 || (events & (POLLERR | POLLNVAL))) {
    Close();
    return 0;
  }
  if (!(events & POLLIN)) return 0;
  int socket;
  do {
    socket = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (socket < 0 && errno == EINTR);
  // Returns 1 with `accepted` set, 0 when nothing was taken, -1 on resource errors.
  if (socket < 0) {
    // Gone before it was taken, or nothing pending after all: look again when told. Anything
    // else (out of descriptors or memory) leaves the connection pending and the socket
    // readable: the caller pauses before it tries again.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED ? 0 : -1;
  }
  accepted = socket;
  return 1;
}

void SocketWrap::Attach(int socket) {
  Close();
  // Passes must never block on a socket; accepted ones already are non-blocking.
  MakeNonBlocking(socket);
  SendAtOnce(socket);
  fd_ = socket;
  open_ = socket >= 0;
  // The descriptor also numbers the dump files.
  number_ = socket;
}

// The shutdown makes polls on the descriptor report a hang-up, while the descriptor itself stays
// held until Close, so its number cannot be reused meanwhile.
void SocketWrap::Fail() {
  open_ = false;
  const int fd = fd_.load();
  if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

void SocketWrap::Close() {
  open_ = false;
  // The exchange lets only one caller take and close a given descriptor.
  const int fd = fd_.exchange(-1);
  number_ = 0;
  if (fd < 0) return;
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

// Close alone leaves the dump files open.
void SocketWrap::CloseAll() {
  Close();
  receiveDump_.Close();
  sendDump_.Close();
}

void SocketWrap::SetDumpFlag(int flag) {
  dumpFlag_ = flag;
  // A nonzero flag only lets the dumps open on the next traffic.
  if (flag == 0) {
    receiveDump_.Close();
    sendDump_.Close();
  }
}

bool SocketWrap::PeerGone() const {
  const int fd = Descriptor();
  if (fd < 0) return true;
  // A look without waiting; no descriptor counts as gone too.
  const int events = PollFor(fd, POLLRDHUP, 0);
  return events < 0 || (events & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int SocketWrap::Readable(int microseconds) {
  const int fd = Descriptor();
  // -8 when there is no descriptor or the poll fails, -5 when nothing came within the time, 0 when
  // readable.
  if (fd < 0) return -8;
  const int events = PollFor(fd, POLLIN, microseconds);
  if (events < 0 || (events & POLLNVAL)) {
    Fail();
    return -8;
  }
  // An error or hang-up counts as readable: the receive that follows tells which.
  return events == 0 ? -5 : 0;
}

std::size_t SocketWrap::Waiting() const {
  const int fd = Descriptor();
  int held = 0;
  // The bytes the kernel holds unread; 0 with no descriptor or when ioctl fails.
  if (fd < 0 || ioctl(fd, FIONREAD, &held) != 0 || held < 0) return 0;
  return static_cast<std::size_t>(held);
}

int SocketWrap::ReceiveInto(RingBuffer& ring, std::span<unsigned char> front, std::size_t ringLimit) {
  const int fd = Descriptor();
  if (fd < 0) return -2;
  // One recvmsg fills `front` first, then the ring's free parts up to `ringLimit` bytes in all:
  // parts of 100 and 50 with a limit of 120 take 100 and 20.
  std::array<std::span<unsigned char>, 2> space = ring.FreeParts();
  for (std::span<unsigned char>& part : space) {
    part = part.first(std::min(part.size(), ringLimit));
    ringLimit -= part.size();
  }
  iovec parts[3];
  std::size_t count = 0;
  for (const std::span<unsigned char> part : {front, space[0], space[1]}) {
    if (!part.empty()) parts[count++] = {part.data(), part.size()};
  }
  // Nothing to fill: 0, as for a socket with nothing waiting, and nothing is read.
  if (count == 0) return 0;
  msghdr message{};
  message.msg_iov = parts;
  message.msg_iovlen = count;
  ssize_t got;
  do {
    got = recvmsg(fd, &message, 0);
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    const auto received = static_cast<std::size_t>(got);
    if (dumpFlag_ != 0 && (receiveDump_.IsOpen() || receiveDump_.Open(number_, "Recv"))) {
      std::size_t left = received;
      // Dumps exactly the received bytes, part by part in the order they were filled.
      for (std::size_t n = 0; n < count && left > 0; ++n) {
        const std::size_t step = std::min(left, parts[n].iov_len);
        receiveDump_.Write(parts[n].iov_base, step);
        left -= step;
      }
    }
    // Only the bytes past `front` are committed to the ring: 25 received with a 10-byte front
    // commits 15.
    ring.CommitWrite(received - std::min(received, front.size()));
    return static_cast<int>(got);
  }
  // The peer closed its side in order.
  if (got == 0) return -8;
  if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  Fail();
  return -1;
}

int SocketWrap::Send(std::span<const std::span<const unsigned char>> parts) {
  const int fd = Descriptor();
  if (fd < 0) return -2;
  iovec pieces[kMostParts];
  std::size_t count = 0;
  for (const std::span<const unsigned char> part : parts) {
    // At most kMostParts non-empty parts go out in one call; later ones are not sent by it.
    if (!part.empty() && count < kMostParts) pieces[count++] = {const_cast<unsigned char*>(part.data()), part.size()};
  }
  if (count == 0) return 0;
  msghdr message{};
  message.msg_iov = pieces;
  message.msg_iovlen = count;
  ssize_t sent;
  do {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE.
    sent = sendmsg(fd, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent > 0) {
    if (dumpFlag_ != 0 && (sendDump_.IsOpen() || sendDump_.Open(number_, "Send"))) {
      auto left = static_cast<std::size_t>(sent);
      for (std::size_t n = 0; n < count && left > 0; ++n) {
        const std::size_t step = std::min(left, pieces[n].iov_len);
        sendDump_.Write(pieces[n].iov_base, step);
        left -= step;
      }
    }
    return static_cast<int>(sent);
  }
  if (sent == 0) return -8;
  // A full send buffer gives -4, unlike ReceiveInto's 0 for nothing waiting.
  if (errno == EAGAIN || errno == EWOULDBLOCK) return -4;
  Fail();
  return -1;
}

int SocketWrap::LocalInfo(stSocketInfo& info) const { return FillInfo(Descriptor(), info, getsockname); }
int SocketWrap::PeerInfo(stSocketInfo& info) const { return FillInfo(Descriptor(), info, getpeername); }

}  // namespace wirekit
