#pragma once
// What the server benchmarks share: loopback addresses, the descriptor limit, the process's
// processor time, and peers in a child process of their own, so that the descriptors of both
// ends do not share one process's limit and the peers' sends take none of this process's time.
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "WireKit/NormalServer.h"
#include "WireKit/SocketWrap.h"

namespace wirekit_bench {

// A port nobody listens on now: the system picks it, the probe lets it go again.
inline unsigned FreeLoopbackPort() {
  wirekit::SocketWrap probe;
  probe.Listen(0, "127.0.0.1");
  stSocketInfo self;
  probe.LocalInfo(self);
  return static_cast<unsigned>(self.nPort);
}

inline sockaddr_in Loopback(unsigned port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

inline void RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    (void)setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Processor time of the whole process so far, in microseconds.
inline double ProcessCpuMicros() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micros = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// Waits (a minute at most) until the server has `count` connections.
inline bool AwaitConnections(const CNormalServer& server, unsigned long count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.GetConnectCount() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A child process holding `count` connections to the port until destroyed: idle, or with
// `byteEveryMs`, each sending one byte ('q', which no frame starts with) every that many
// milliseconds, spread evenly over the period. The child makes no allocation after the fork:
// the parent's other threads may hold the allocator's locks.
class PeerProcess {
 public:
  PeerProcess(unsigned port, int count, int byteEveryMs = 0) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    const sockaddr_in address = Loopback(port);
    std::vector<int> sockets(static_cast<std::size_t>(count), -1);
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(hold[1]);
      for (int& fd : sockets) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(1);
      }
      char done = 1;
      (void)!write(ready[1], &done, 1);
      if (byteEveryMs > 0 && count > 0) SendBytes(sockets, byteEveryMs, hold[0]);
      (void)!read(hold[0], &done, 1);  // until the parent closes its end
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char done = 0;
    ok_ = child_ > 0 && read(ready[0], &done, 1) == 1;
    close(ready[0]);
    release_ = hold[1];
  }
  ~PeerProcess() {
    if (release_ >= 0) close(release_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  bool ok() const { return ok_; }

 private:
  // The child's sends, until the parent closes its end of `parent`.
  static void SendBytes(const std::vector<int>& sockets, int periodMs, int parent) {
    const long stepNanos = periodMs * 1'000'000L / static_cast<long>(sockets.size());
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    pollfd closed{parent, POLLIN, 0};
    while (poll(&closed, 1, 0) == 0) {
      for (const int fd : sockets) {
        next.tv_nsec += stepNanos;
        while (next.tv_nsec >= 1'000'000'000L) {
          next.tv_nsec -= 1'000'000'000L;
          ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        const char quiet = 'q';
        (void)!send(fd, &quiet, 1, MSG_NOSIGNAL);
      }
    }
  }

  pid_t child_ = -1;
  int release_ = -1;
  bool ok_ = false;
};

}  // namespace wirekit_bench
