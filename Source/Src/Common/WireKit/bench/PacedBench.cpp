// Packets sent by importers that do not read in a tight loop, beside a plain socket pair doing
// the same: how long after its send call the last packet of a group reaches the far end, p50,
// p90 and p99, in microseconds.
// - PacedClient: a JC client reading on a timer beside a feed. The far end sends a tick every
//   500 us; the client drains its reads, sends `K` orders back to back (range(0)), sleeps `P` ms
//   (range(1)), 400 times. The far end stamps each order's arrival.
// - BurstServer: a JC server whose importer answers each request with 5 replies back to back and
//   then works 20 ms before it reads again, 150 times; the far end, a blocking client, stamps the
//   last reply's arrival.
// Plain* are the same importers over a plain socket, each packet written with a call of its own.
// Each payload carries the time of its send call (one process, one steady clock).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "PeerProcess.h"
#include "WireKit/NormalClient.h"
#include "WireKit/NormalServer.h"

namespace paced_bench {

using namespace wirekit_bench;

constexpr int kPayload = 16;
constexpr int kFrame = kPayload + 6;  // JC: start, two length bytes, payload, check, type, end
constexpr int kTickEveryUs = 500;
constexpr int kGroups = 400;
constexpr int kBurst = 5;
constexpr int kWorkMs = 20;
constexpr int kRequests = 150;
using Frame = std::array<unsigned char, kFrame>;

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// A payload stamped with the time of its send call; `last` marks the last of its group.
std::array<unsigned char, kPayload> Stamped(bool last) {
  std::array<unsigned char, kPayload> payload{};
  const std::int64_t now = NowNs();
  std::memcpy(payload.data(), &now, sizeof now);
  payload[8] = last ? 1 : 0;
  return payload;
}

// The JC frame of a payload, as the library writes it, for the plain side.
Frame FrameOf(const std::array<unsigned char, kPayload>& payload) {
  Frame frame{0x02, kPayload, 0};
  unsigned char check = 0;
  for (int n = 0; n < kPayload; ++n) {
    frame[static_cast<std::size_t>(3 + n)] = payload[static_cast<std::size_t>(n)];
    check ^= payload[static_cast<std::size_t>(n)];
  }
  frame[3 + kPayload] = check;
  frame[4 + kPayload] = 1;
  frame[5 + kPayload] = 0x03;
  return frame;
}

// How long ago the frame's payload was stamped, in microseconds, and whether it is a last one.
double WaitedUs(const Frame& frame, bool& last) {
  std::int64_t sent = 0;
  std::memcpy(&sent, frame.data() + 3, sizeof sent);
  last = frame[3 + 8] == 1;
  return static_cast<double>(NowNs() - sent) / 1000.0;
}

bool ReceiveFrame(int socket, Frame& frame) {
  return recv(socket, frame.data(), frame.size(), MSG_WAITALL) == static_cast<ssize_t>(frame.size());
}

bool SendFrame(int socket, const Frame& frame) {
  return send(socket, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
}

void NoDelay(int socket) {
  const int on = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void SleepUs(int micros) {
  const timespec pause{0, micros * 1000L};
  clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
}

void Report(benchmark::State& state, std::vector<double>& waits) {
  if (waits.empty()) {
    state.SkipWithError("nothing arrived");
    return;
  }
  std::sort(waits.begin(), waits.end());
  const auto at = [&](std::size_t percent) { return waits[std::min(waits.size() - 1, waits.size() * percent / 100)]; };
  state.counters["p50_us"] = at(50);
  state.counters["p90_us"] = at(90);
  state.counters["p99_us"] = at(99);
  state.counters["over_1ms"] = static_cast<double>(std::count_if(waits.begin(), waits.end(), [](double w) { return w >= 1000; }));
}

// A listening loopback socket, accepting one peer.
class Listener {
 public:
  Listener() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(0);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 4);
    socklen_t length = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(socket_); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  unsigned port() const { return port_; }
  int Accept() const {
    const int accepted = accept(socket_, nullptr, nullptr);
    if (accepted >= 0) NoDelay(accepted);
    return accepted;
  }

 private:
  int socket_;
  unsigned port_ = 0;
};

int ConnectTo(unsigned port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(port);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  NoDelay(socket);
  return socket;
}

// The far end of a paced client: a feed sending a tick every 500 us on a thread of its own,
// and a receiver stamping each last order's arrival.
class Feed {
 public:
  explicit Feed(const Listener& listener) : listener_(listener) {}
  ~Feed() { Stop(); }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  bool Start() {
    socket_ = listener_.Accept();
    if (socket_ < 0) return false;
    ticks_ = std::thread([this] { Tick(); });
    orders_ = std::thread([this] { Receive(); });
    return true;
  }
  void Stop() {
    if (socket_ < 0) return;
    stop_ = true;
    ticks_.join();
    shutdown(socket_, SHUT_RDWR);
    orders_.join();
    close(socket_);
    socket_ = -1;
  }
  std::vector<double>& waits() { return waits_; }

 private:
  void Tick() {
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const Frame tick = FrameOf({});
    while (!stop_) {
      next.tv_nsec += kTickEveryUs * 1000L;
      if (next.tv_nsec >= 1'000'000'000L) {
        next.tv_nsec -= 1'000'000'000L;
        ++next.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
      if (!SendFrame(socket_, tick)) return;
    }
  }
  void Receive() {
    Frame order{};
    while (ReceiveFrame(socket_, order)) {
      bool last = false;
      const double waited = WaitedUs(order, last);
      if (last) waits_.push_back(waited);
    }
  }

  const Listener& listener_;
  int socket_ = -1;
  std::atomic<bool> stop_{false};
  std::vector<double> waits_;
  std::thread ticks_;
  std::thread orders_;
};

// The paced importer's groups: `drain` takes every read waiting, `send` sends one order (the
// last of its group when told). Then the last group's orders are given time to arrive.
void PaceGroups(benchmark::State& state, const std::function<void()>& drain, const std::function<void(bool)>& send) {
  const int orders = static_cast<int>(state.range(0));
  const int pauseUs = static_cast<int>(state.range(1)) * 1000;
  for (int group = 0; group < kGroups; ++group) {
    drain();
    for (int n = 0; n < orders; ++n) send(n == orders - 1);
    SleepUs(pauseUs);
  }
  SleepUs(20'000);
}

void PacedClient(benchmark::State& state) {
  (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  for (auto _ : state) {
    Listener listener;
    Feed feed(listener);
    JCPacketClient client;
    if (client.BulidConnect("127.0.0.1", static_cast<int>(listener.port()), "", 0) != 1 || !feed.Start()) {
      state.SkipWithError("no connection");
      return;
    }
    std::array<unsigned char, 256> buffer{};
    unsigned char type = 0;
    PaceGroups(
        state, [&] { while (client.RecvPacket(buffer.data(), static_cast<int>(buffer.size()), type) > 0) {} },
        [&](bool last) { client.SendPacket(Stamped(last).data(), kPayload, 1); });
    feed.Stop();
    Report(state, feed.waits());
  }
}

void PlainPacedClient(benchmark::State& state) {
  (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  for (auto _ : state) {
    Listener listener;
    Feed feed(listener);
    const int client = ConnectTo(listener.port());
    if (client < 0 || !feed.Start()) {
      state.SkipWithError("no connection");
      return;
    }
    std::array<unsigned char, 4096> buffer{};
    PaceGroups(
        state, [&] { while (recv(client, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0) {} },
        [&](bool last) { SendFrame(client, FrameOf(Stamped(last))); });
    feed.Stop();
    close(client);
    Report(state, feed.waits());
  }
}

// The far end of a burst server: sends a request, receives its replies, stamps the last one,
// and asks again at once.
bool AskAndTime(int socket, std::vector<double>& waits) {
  if (!SendFrame(socket, FrameOf(Stamped(false)))) return false;
  Frame reply{};
  for (int n = 0; n < kBurst; ++n) {
    if (!ReceiveFrame(socket, reply)) return false;
  }
  bool last = false;
  const double waited = WaitedUs(reply, last);
  if (last) waits.push_back(waited);
  return true;
}

void BurstServer(benchmark::State& state) {
  (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  for (auto _ : state) {
    JCPacketServer server(4);
    const unsigned port = FreeLoopbackPort();
    server.Listen(port);
    const int client = ConnectTo(port);
    if (client < 0 || !AwaitConnections(server, 1)) {
      state.SkipWithError("no connection");
      return;
    }
    std::vector<int> ids;
    server.GetClientList(ids);
    const int id = ids.front();
    std::atomic<bool> stop{false};
    // The importer: polls for a request (briefly pausing while none waits), answers it, works.
    std::thread importer([&] {
      std::array<unsigned char, 256> buffer{};
      while (!stop) {
        unsigned char type = 0;
        if (server.RecvPacket(id, buffer.data(), static_cast<int>(buffer.size()), type) <= 0) {
          SleepUs(20);
          continue;
        }
        for (int n = 0; n < kBurst; ++n) {
          const auto payload = Stamped(n == kBurst - 1);
          server.SendPacket(id, payload.data(), kPayload, 1);
        }
        SleepUs(kWorkMs * 1000);
      }
    });
    std::vector<double> waits;
    for (int n = 0; n < kRequests && AskAndTime(client, waits); ++n) {
    }
    stop = true;
    importer.join();
    close(client);
    Report(state, waits);
  }
}

void PlainBurstServer(benchmark::State& state) {
  (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  for (auto _ : state) {
    Listener listener;
    const int client = ConnectTo(listener.port());
    const int served = listener.Accept();
    if (client < 0 || served < 0) {
      state.SkipWithError("no connection");
      return;
    }
    std::thread importer([&] {
      Frame request{};
      while (ReceiveFrame(served, request)) {
        for (int n = 0; n < kBurst; ++n) SendFrame(served, FrameOf(Stamped(n == kBurst - 1)));
        SleepUs(kWorkMs * 1000);
      }
    });
    std::vector<double> waits;
    for (int n = 0; n < kRequests && AskAndTime(client, waits); ++n) {
    }
    shutdown(served, SHUT_RDWR);
    importer.join();
    close(client);
    close(served);
    Report(state, waits);
  }
}

BENCHMARK(PacedClient)->Args({2, 2})->Args({1, 2})->ArgNames({"K", "P"})->Iterations(1)->UseRealTime();
BENCHMARK(PlainPacedClient)->Args({2, 2})->Args({1, 2})->ArgNames({"K", "P"})->Iterations(1)->UseRealTime();
BENCHMARK(BurstServer)->Iterations(1)->UseRealTime();
BENCHMARK(PlainBurstServer)->Iterations(1)->UseRealTime();

}  // namespace paced_bench
