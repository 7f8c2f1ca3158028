// A server whose importer polls every client in turn, as an importer without a blocking read
// does: the round trip of a few busy peers' 64-byte packets, which the importer echoes, beside
// range(0) quiet peers that each send one byte every 20 ms (never a whole frame, so they give the
// importer nothing to read, only arrivals for the library to take). Each sweep asks every client
// once for a packet; the busy peers are plain blocking sockets, one of them timed by the benchmark
// loop, the others echoing back to back on threads of their own.
// The quiet peers live in a child process (PeerProcess.h).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "PeerProcess.h"
#include "WireKit/NormalServer.h"

namespace polled_bench {

using namespace wirekit_bench;
using SteadyClock = std::chrono::steady_clock;

constexpr int kBusyPeers = 3;
constexpr int kQuietPeriodMs = 20;
constexpr int kPayload = 64;

// The importer: sweeps every client in turn, echoing each packet it finds, until stopped.
class SweepingImporter {
 public:
  explicit SweepingImporter(JCPacketServer& server) : server_(server), thread_([this] { Run(); }) {}
  ~SweepingImporter() {
    stop_ = true;
    thread_.join();
  }
  SweepingImporter(const SweepingImporter&) = delete;
  SweepingImporter& operator=(const SweepingImporter&) = delete;
  long long Sweeps() const { return sweeps_.load(); }

 private:
  void Run() {
    std::vector<int> ids;
    server_.GetClientList(ids);
    unsigned char buffer[256];
    while (!stop_) {
      for (const int id : ids) {
        unsigned char type = 0;
        const int got = server_.RecvPacket(id, buffer, sizeof buffer, type);
        if (got > 0) (void)server_.SendPacket(id, buffer, got, type);
      }
      sweeps_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  JCPacketServer& server_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> sweeps_{0};
  std::thread thread_;
};

// A busy peer: a blocking socket that sends a 64-byte JC frame and waits for its echo.
class BusyPeer {
 public:
  explicit BusyPeer(unsigned port) : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in address = Loopback(port);
    const int on = 1;
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    connected_ = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    frame_ = {0x02, kPayload, 0};
    unsigned char check = 0;
    for (int n = 0; n < kPayload; ++n) {
      frame_.push_back('p');
      check ^= 'p';
    }
    frame_.insert(frame_.end(), {check, 1, 0x03});
  }
  ~BusyPeer() { close(socket_); }
  BusyPeer(const BusyPeer&) = delete;
  BusyPeer& operator=(const BusyPeer&) = delete;
  bool connected() const { return connected_; }

  // One round trip: whether the whole echo came back.
  bool RoundTrip() {
    if (send(socket_, frame_.data(), frame_.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame_.size())) return false;
    std::size_t got = 0;
    unsigned char echo[128];
    while (got < frame_.size()) {
      const ssize_t n = recv(socket_, echo + got, frame_.size() - got, 0);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int socket_;
  bool connected_ = false;
  std::vector<unsigned char> frame_;
};

void BusyEchoBesideQuietPeers(benchmark::State& state) {
  const int quiet = static_cast<int>(state.range(0));
  RaiseDescriptorLimit();
  JCPacketServer server(quiet + kBusyPeers);
  const unsigned port = FreeLoopbackPort();
  server.Listen(port);
  std::vector<std::unique_ptr<BusyPeer>> busy;
  for (int n = 0; n < kBusyPeers; ++n) {
    busy.push_back(std::make_unique<BusyPeer>(port));
    if (!busy.back()->connected()) {
      state.SkipWithError("busy peer not connected");
      return;
    }
  }
  PeerProcess peers(port, quiet, kQuietPeriodMs);
  if (!peers.ok() || !AwaitConnections(server, static_cast<unsigned long>(quiet + kBusyPeers))) {
    state.SkipWithError("peers not connected");
    return;
  }
  SweepingImporter importer(server);
  std::atomic<bool> stop{false};
  std::vector<std::thread> others;
  for (int n = 1; n < kBusyPeers; ++n) {
    others.emplace_back([&, peer = busy[static_cast<std::size_t>(n)].get()] {
      while (!stop && peer->RoundTrip()) {
      }
    });
  }
  // The first exchange after the peers came, then the steady ones.
  std::vector<double> micros;
  const double cpuBefore = ProcessCpuMicros();
  const long long sweepsBefore = importer.Sweeps();
  const auto start = SteadyClock::now();
  bool lost = false;
  for (auto _ : state) {
    const auto sent = SteadyClock::now();
    if (!busy.front()->RoundTrip()) {
      lost = true;
      break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - sent).count());
  }
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  const double cpu = ProcessCpuMicros() - cpuBefore;
  stop = true;
  for (std::thread& other : others) other.join();
  if (lost || micros.empty()) {
    state.SkipWithError("echo lost");
    return;
  }
  state.counters["first_us"] = micros.front();
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["sweeps_per_s"] = static_cast<double>(importer.Sweeps() - sweepsBefore) / seconds;
  state.counters["cpu_percent_of_core"] = cpu / (seconds * 1e6) * 100.0;
}

BENCHMARK(BusyEchoBesideQuietPeers)->Arg(0)->Arg(300)->Iterations(5000)->UseRealTime();

}  // namespace polled_bench
