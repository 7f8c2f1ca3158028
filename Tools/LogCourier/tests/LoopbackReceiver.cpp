/*
 * Takes one HTTP request on loopback for the upload tests. The constructor binds a free port,
 * makes an eventfd as the stop signal and starts Serve on its own thread. Serve accepts one
 * connection and reads until the head's Content-Length is met. Then it answers with the status, or
 * resets the connection halfway through the body. Each poll waits at most ten seconds and also
 * watches the eventfd, so StopWaiting and the destructor can signal it and join. received_ is read
 * only after that join.
 */
#include "LoopbackReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace logcourier_test {
namespace {

constexpr int kWaitMs = 10000;

// Binds port 0 so the kernel picks a free port, which getsockname then reads back; -1 on any
// failure, with the socket closed.
int ListenOnLoopback(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// Waits for `fd` to become readable or the stop event; false on the stop event or time-out.
bool WaitReadable(int fd, int stop) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
  // POLLHUP counts as readable so a closed peer reaches recv and ends the loop; a signalled stop
  // event wins even when data waits.
  return ::poll(fds, 2, kWaitMs) > 0 && (fds[0].revents & (POLLIN | POLLHUP)) && !(fds[1].revents & POLLIN);
}

std::size_t ContentLengthOf(const std::string& head) {
  const char* key = "\r\nContent-Length: ";
  const std::size_t at = head.find(key);
  // Without the header the body is taken as empty, so the request ends at the blank line.
  return at == std::string::npos ? 0 : std::strtoull(head.c_str() + at + std::strlen(key), nullptr, 10);
}

}  // namespace

LoopbackReceiver::LoopbackReceiver(Mode mode, int status) : mode_(mode), status_(status) {
  listener_ = ListenOnLoopback(&port_);
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackReceiver::~LoopbackReceiver() {
  // The thread must be joined before the descriptors it polls are closed.
  StopWaiting();
  if (listener_ >= 0) ::close(listener_);
  ::close(stop_);
}

std::string LoopbackReceiver::StopWaiting() {
  const std::uint64_t one = 1;
  if (::write(stop_, &one, sizeof one) < 0) {
    // the thread still ends at its time-out
  }
  if (thread_.joinable()) thread_.join();
  return received_;
}

std::string LoopbackReceiver::server() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackReceiver::Request() {
  // The client has its answer (or its failure) before this is asked; the thread has ended by then
  // or ends within its bounded waits.
  if (thread_.joinable()) thread_.join();
  return received_;
}

// The port is closed before it is returned, so a connect to it finds no listener.
std::string LoopbackReceiver::NothingListening() {
  int port = 0;
  const int fd = ListenOnLoopback(&port);
  ::close(fd);
  return "127.0.0.1:" + std::to_string(port);
}

void LoopbackReceiver::Serve() {
  if (listener_ < 0 || !WaitReadable(listener_, stop_)) return;
  const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  std::size_t expected = std::string::npos;
  char buffer[65536];
  while (expected == std::string::npos || received_.size() < expected) {
    // With expected 1000, reading stops once 500 or more bytes are in; one recv may overshoot the
    // half.
    if (mode_ == Mode::CloseMidBody && expected != std::string::npos && received_.size() * 2 >= expected) break;
    if (!WaitReadable(connection, stop_)) break;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    received_.append(buffer, static_cast<std::size_t>(got));
    const std::size_t headEnd = received_.find("\r\n\r\n");
    if (expected == std::string::npos && headEnd != std::string::npos) {
      // Head end at 90 with Content-Length 100 gives 90 + 4 + 100 = 194 bytes; the substring keeps
      // the last header's CRLF that the key looks for.
      expected = headEnd + 4 + ContentLengthOf(received_.substr(0, headEnd + 2));
    }
  }
  if (mode_ == Mode::CloseMidBody) {
    // A zero linger time makes close send a reset instead of an orderly end.
    linger reset{1, 0};  // close with a reset, as a dropped connection does
    ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  } else {
    const std::string answer = "HTTP/1.1 " + std::to_string(status_) +
                               " Status\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
  }
  ::close(connection);
  done_ = true;
}

}  // namespace logcourier_test
