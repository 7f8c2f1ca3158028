// Many peers at one server at once: range(0) peers, plain non-blocking sockets driven by
// kDrivers threads of this process, sending JC frames of range(1) payload bytes. With range(2)
// 1 (echo) each peer keeps kWindow frames in flight and sends one more for each frame echoed
// back whole; with 0 (stream) the peers send as fast as the server takes the bytes, and it
// sends nothing back. The server is a JC server whose kImporters importer threads each poll
// their share of the clients (an importer has no blocking read) and echo every packet, or only
// take it, beside a plain blocking server with a thread per connection that does the same with
// the bytes it reads. Both move the same bytes: the echoed frame is the frame sent.
// Counters: payload bytes echoed (or taken) per second (`bytes_per_second`), the framed
// server's rate over the plain server's in the same process just before (`ratio_to_plain`),
// the processor time of the framed server's busiest and idlest worker thread over the measured
// time, and how many of its workers did less than a tenth of the mean (`idle_workers`): the
// spread of its work.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PeerProcess.h"
#include "Win32/Mutex.h"
#include "WireKit/Framing.h"
#include "WireKit/NormalClient.h"
#include "WireKit/NormalServer.h"

namespace many_peers_bench {

using namespace wirekit_bench;
using SteadyClock = std::chrono::steady_clock;

constexpr int kWindow = 4;
constexpr int kDrivers = 4;
constexpr int kImporters = 4;
constexpr std::size_t kStreamTurn = 65536;  // bytes a streaming peer sends before the next one's turn
constexpr auto kWarmUp = std::chrono::milliseconds(500);
constexpr auto kMeasured = std::chrono::seconds(3);

// One JC frame of `size` payload bytes, type 1.
std::vector<unsigned char> JcFrame(int size) {
  const auto length = static_cast<std::size_t>(size);
  std::vector<unsigned char> frame(length + 6, 'p');
  frame[0] = 0x02;
  frame[1] = static_cast<unsigned char>(size & 0xFF);
  frame[2] = static_cast<unsigned char>(size >> 8);
  frame[3 + length] = wirekit::XorChecksum(frame.data() + 3, length, false);
  frame[4 + length] = 1;
  frame[5 + length] = 0x03;
  return frame;
}

// The peers: sockets connected to the port. Echoing, each keeps kWindow frames in flight and
// sends one more for every frame echoed back whole; an echo that differs from the frame stops
// them. Streaming, each sends frames for as long as the socket takes them.
class PeerDrivers {
 public:
  PeerDrivers(unsigned port, int peers, std::vector<unsigned char> frame, bool echo)
      : frame_(std::move(frame)), echo_(echo) {
    const sockaddr_in address = Loopback(port);
    for (int n = 0; n < peers; ++n) {
      Peer peer;
      peer.socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (peer.socket < 0 || connect(peer.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (peer.socket >= 0) close(peer.socket);
        ok_ = false;
        break;
      }
      const int on = 1;
      setsockopt(peer.socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      peer.owed = echo ? kWindow : -1;
      peers_.push_back(peer);
    }
  }
  ~PeerDrivers() {
    Stop();
    for (const Peer& peer : peers_) close(peer.socket);
  }
  PeerDrivers(const PeerDrivers&) = delete;
  PeerDrivers& operator=(const PeerDrivers&) = delete;

  bool ok() const { return ok_ && !corrupt_; }
  // Starts the drivers once the server has taken every peer.
  void Start() {
    for (int d = 0; d < kDrivers; ++d) threads_.emplace_back([this, d] { Drive(d); });
  }
  void Stop() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }
  // Frames echoed back whole, or (streaming) sent whole.
  long long Frames() const { return frames_.load(); }
  // The fewest frames any peer had echoed or sent: a starved peer shows here.
  long long FewestPerPeer() const {
    long long fewest = -1;
    for (const Peer& peer : peers_) {
      const long long frames = peer.frames.load();
      if (fewest < 0 || frames < fewest) fewest = frames;
    }
    return fewest;
  }

 private:
  struct Peer {
    int socket = -1;
    int owed = 0;            // frames still to send; -1 without end
    std::size_t sendAt = 0;  // offset in the frame being sent
    std::size_t readAt = 0;  // offset in the frame being received
    std::atomic<long long> frames{0};
    Peer() = default;
    Peer(const Peer& other) : socket(other.socket), owed(other.owed) {}
  };

  void Counted(Peer& peer) {
    ++peer.frames;
    ++frames_;
  }
  // Sends what the peer owes until the socket is full, or (streaming) a turn's worth: a peer
  // whose server takes the bytes as fast as they come would otherwise keep its driver.
  void Send(Peer& peer) {
    for (std::size_t turn = 0; peer.owed != 0 && turn < kStreamTurn;) {
      const ssize_t sent = send(peer.socket, frame_.data() + peer.sendAt, frame_.size() - peer.sendAt, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent <= 0) return;
      turn += static_cast<std::size_t>(sent);
      peer.sendAt += static_cast<std::size_t>(sent);
      if (peer.sendAt == frame_.size()) {
        peer.sendAt = 0;
        if (peer.owed > 0) --peer.owed;
        if (!echo_) Counted(peer);
      }
    }
  }
  // Takes what came, checks it against the frame, and owes a frame for each one back whole.
  void Receive(Peer& peer, std::vector<unsigned char>& buffer) {
    for (;;) {
      const ssize_t got = recv(peer.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got <= 0) return;
      for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const std::size_t step = std::min(static_cast<std::size_t>(got) - at, frame_.size() - peer.readAt);
        if (std::memcmp(buffer.data() + at, frame_.data() + peer.readAt, step) != 0) corrupt_ = true;
        at += step;
        peer.readAt += step;
        if (peer.readAt == frame_.size()) {
          peer.readAt = 0;
          ++peer.owed;
          Counted(peer);
        }
      }
    }
  }
  void Drive(int driver) {
    const int events = epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t n = static_cast<std::size_t>(driver); n < peers_.size(); n += kDrivers) {
      // Echoing, a peer owes frames only after arrivals: edges serve it. Streaming, it sends
      // whenever its socket has room.
      epoll_event event{};
      event.events = EPOLLIN | EPOLLOUT | (echo_ ? EPOLLET : 0u);
      event.data.ptr = &peers_[n];
      epoll_ctl(events, EPOLL_CTL_ADD, peers_[n].socket, &event);
      Send(peers_[n]);
    }
    std::vector<unsigned char> buffer(65536);
    epoll_event ready[64];
    while (!stop_ && !corrupt_) {
      const int count = epoll_wait(events, ready, 64, 10);
      for (int n = 0; n < count; ++n) {
        Peer& peer = *static_cast<Peer*>(ready[n].data.ptr);
        if (ready[n].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) Receive(peer, buffer);
        Send(peer);
      }
    }
    close(events);
  }

  std::vector<unsigned char> frame_;
  const bool echo_;
  std::vector<Peer> peers_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> corrupt_{false};
  std::atomic<long long> frames_{0};
  bool ok_ = true;
};

// The plain server: blocking sockets, a thread per connection writing back whatever it reads,
// or (not echoing) only reading it.
class PlainServer {
 public:
  explicit PlainServer(bool echo) : echo_(echo), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, SOMAXCONN);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~PlainServer() {
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    {
      win32::MutexLock hold(lock_);
      for (const int connection : connections_) shutdown(connection, SHUT_RDWR);
    }
    for (std::thread& serving : serving_) serving.join();
    for (const int connection : connections_) close(connection);
  }
  PlainServer(const PlainServer&) = delete;
  PlainServer& operator=(const PlainServer&) = delete;
  unsigned port() const { return port_; }
  std::size_t Connections() {
    win32::MutexLock hold(lock_);
    return connections_.size();
  }

 private:
  void Accept() {
    for (;;) {
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      const int on = 1;
      setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      win32::MutexLock hold(lock_);
      connections_.push_back(connection);
      serving_.emplace_back([this, connection] { Serve(connection); });
    }
  }
  void Serve(int connection) const {
    std::vector<char> buffer(65536);
    for (;;) {
      const ssize_t got = recv(connection, buffer.data(), buffer.size(), 0);
      if (got <= 0) return;
      for (ssize_t sent = 0; echo_ && sent < got;) {
        const ssize_t step = send(connection, buffer.data() + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
        if (step <= 0) return;
        sent += step;
      }
    }
  }
  const bool echo_;
  int listener_;
  unsigned port_ = 0;
  std::thread acceptor_;
  win32::Mutex lock_;
  std::vector<int> connections_;
  std::vector<std::thread> serving_;
};

// The framed server's importers: each polls its share of the clients in turn and echoes every
// packet, or only takes it; a sweep that finds nothing is followed by a short sleep.
class SweepingImporters {
 public:
  SweepingImporters(JCPacketServer& server, const std::vector<int>& ids, bool echo) : server_(server), echo_(echo) {
    for (int n = 0; n < kImporters; ++n) {
      std::vector<int> share;
      for (std::size_t at = static_cast<std::size_t>(n); at < ids.size(); at += kImporters) share.push_back(ids[at]);
      threads_.emplace_back([this, share = std::move(share)] { Run(share); });
    }
  }
  ~SweepingImporters() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
  }
  SweepingImporters(const SweepingImporters&) = delete;
  SweepingImporters& operator=(const SweepingImporters&) = delete;

 private:
  void Run(const std::vector<int>& ids) {
    std::vector<unsigned char> buffer(65536);
    while (!stop_) {
      bool moved = false;
      for (const int id : ids) {
        unsigned char type = 0;
        for (int got; (got = server_.RecvPacket(id, buffer.data(), static_cast<int>(buffer.size()), type)) > 0;) {
          moved = true;
          while (echo_ && server_.SendPacket(id, buffer.data(), got, type) == -4 && !stop_) std::this_thread::yield();
        }
      }
      if (!moved) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  JCPacketServer& server_;
  const bool echo_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// The threads of this process, by id.
std::set<int> Threads() {
  std::set<int> ids;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] != '.') ids.insert(std::atoi(entry->d_name));
    }
    closedir(tasks);
  }
  return ids;
}

// Processor time of one thread of this process so far, in milliseconds (the kernel's ticks).
double ThreadCpuMillis(int thread) {
  const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
  char text[1024] = {};
  if (FILE* stat = std::fopen(path.c_str(), "r")) {
    const std::size_t read = std::fread(text, 1, sizeof text - 1, stat);
    text[read] = '\0';
    std::fclose(stat);
  }
  const char* rest = std::strrchr(text, ')');
  if (rest == nullptr) return 0;
  // After the name: state, then fields 4 to 13, then utime and stime.
  unsigned long user = 0, system = 0;
  if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2) return 0;
  return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Payload bytes per second of the last plain run, by its arguments.
std::map<std::vector<long long>, double> g_plainRates;

std::vector<long long> Arguments(const benchmark::State& state) { return {state.range(0), state.range(1), state.range(2)}; }

// Runs the peers for the warm-up and the measured time: payload bytes per second, or a
// negative value when the echo came back wrong. `measured` runs at the measured time's start
// (false) and end (true).
double Measure(PeerDrivers& peers, int size, benchmark::State& state, const std::function<void(bool)>& measured) {
  peers.Start();
  std::this_thread::sleep_for(kWarmUp);
  const long long before = peers.Frames();
  const auto start = SteadyClock::now();
  measured(false);
  std::this_thread::sleep_for(kMeasured);
  const long long after = peers.Frames();
  const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
  measured(true);
  peers.Stop();
  if (!peers.ok()) return -1;
  state.counters["fewest_frames_per_peer"] = static_cast<double>(peers.FewestPerPeer());
  return static_cast<double>(after - before) * size / seconds;
}

void ManyPeersPlain(benchmark::State& state) {
  const int peers = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const bool echo = state.range(2) != 0;
  RaiseDescriptorLimit();
  for (auto _ : state) {
    PlainServer server(echo);
    PeerDrivers drivers(server.port(), peers, JcFrame(size), echo);
    const auto deadline = SteadyClock::now() + std::chrono::seconds(30);
    while (server.Connections() < static_cast<std::size_t>(peers) && SteadyClock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!drivers.ok() || server.Connections() < static_cast<std::size_t>(peers)) {
      state.SkipWithError("peers not connected");
      return;
    }
    const double rate = Measure(drivers, size, state, [](bool) {});
    if (rate < 0) {
      state.SkipWithError("echo corrupted");
      return;
    }
    state.counters["bytes_per_second"] = rate;
    g_plainRates[Arguments(state)] = rate;
  }
}

void ManyPeersFramed(benchmark::State& state) {
  const int peers = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const bool echo = state.range(2) != 0;
  RaiseDescriptorLimit();
  for (auto _ : state) {
    const std::set<int> before = Threads();
    JCPacketServer server(peers);
    // The server's own threads: its workers, and its accept thread, made last.
    std::vector<int> workers;
    for (const int thread : Threads()) {
      if (before.count(thread) == 0) workers.push_back(thread);
    }
    std::sort(workers.begin(), workers.end());
    if (!workers.empty()) workers.pop_back();
    const unsigned port = FreeLoopbackPort();
    server.Listen(port);
    PeerDrivers drivers(port, peers, JcFrame(size), echo);
    if (!drivers.ok() || !AwaitConnections(server, static_cast<unsigned long>(peers))) {
      state.SkipWithError("peers not connected");
      return;
    }
    std::vector<int> ids;
    server.GetClientList(ids);
    SweepingImporters importers(server, ids, echo);
    std::vector<double> cpu(workers.size());
    const double rate = Measure(drivers, size, state, [&](bool end) {
      for (std::size_t n = 0; n < workers.size(); ++n) cpu[n] += (end ? 1 : -1) * ThreadCpuMillis(workers[n]);
    });
    if (rate < 0) {
      state.SkipWithError("echo corrupted");
      return;
    }
    state.counters["bytes_per_second"] = rate;
    const auto plain = g_plainRates.find(Arguments(state));
    if (plain != g_plainRates.end() && plain->second > 0) state.counters["ratio_to_plain"] = rate / plain->second;
    if (!cpu.empty()) {
      double total = 0;
      for (const double ms : cpu) total += ms;
      const double mean = total / static_cast<double>(cpu.size());
      state.counters["worker_cpu_ms_max"] = *std::max_element(cpu.begin(), cpu.end());
      state.counters["worker_cpu_ms_min"] = *std::min_element(cpu.begin(), cpu.end());
      state.counters["idle_workers"] =
          static_cast<double>(std::count_if(cpu.begin(), cpu.end(), [&](double ms) { return ms < mean / 10; }));
    }
  }
}

// The same echo with the library on the peers' side: range(0) JC clients, each with its own
// threads, against the plain server, driven by kDrivers threads that poll their share of the
// clients, keep kWindow packets in flight on each and check every echo.
void ManyClientsFramed(benchmark::State& state) {
  const int peers = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  RaiseDescriptorLimit();
  for (auto _ : state) {
    PlainServer server(/*echo=*/true);
    std::vector<std::unique_ptr<JCPacketClient>> clients;
    for (int n = 0; n < peers; ++n) {
      clients.push_back(std::make_unique<JCPacketClient>());
      if (clients.back()->BulidConnect("127.0.0.1", static_cast<int>(server.port()), "", 0) != 1) {
        state.SkipWithError("client not connected");
        return;
      }
    }
    std::atomic<long long> frames{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> corrupt{false};
    std::vector<std::thread> drivers;
    for (int d = 0; d < kDrivers; ++d) {
      drivers.emplace_back([&, d] {
        const std::vector<unsigned char> payload(static_cast<std::size_t>(size), 'p');
        std::vector<unsigned char> buffer(65536);
        std::vector<std::size_t> mine;
        for (std::size_t n = static_cast<std::size_t>(d); n < clients.size(); n += kDrivers) mine.push_back(n);
        std::vector<int> owed(clients.size(), kWindow);
        while (!stop) {
          bool moved = false;
          for (const std::size_t n : mine) {
            JCPacketClient& client = *clients[n];
            unsigned char type = 0;
            for (int got; (got = client.RecvPacket(buffer.data(), static_cast<int>(buffer.size()), type)) > 0;) {
              if (got != size || type != 1 || std::memcmp(buffer.data(), payload.data(), payload.size()) != 0) corrupt = true;
              ++owed[n];
              ++frames;
              moved = true;
            }
            while (owed[n] > 0 && client.SendPacket(payload.data(), size, 1) > 0) {
              --owed[n];
              moved = true;
            }
          }
          if (!moved) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
      });
    }
    std::this_thread::sleep_for(kWarmUp);
    const long long before = frames.load();
    const auto start = SteadyClock::now();
    std::this_thread::sleep_for(kMeasured);
    const long long after = frames.load();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    stop = true;
    for (std::thread& driver : drivers) driver.join();
    for (auto& client : clients) client->DisConnect();
    if (corrupt) {
      state.SkipWithError("echo corrupted");
      return;
    }
    const double rate = static_cast<double>(after - before) * size / seconds;
    state.counters["bytes_per_second"] = rate;
    const auto plain = g_plainRates.find({peers, size, 1});
    if (plain != g_plainRates.end() && plain->second > 0) state.counters["ratio_to_plain"] = rate / plain->second;
  }
}

// Each plain run before the framed runs: every framed run is set against the plain one of the
// same arguments.
const std::vector<std::vector<std::int64_t>> kCases = {{300}, {64, 4096}, {1, 0}};
BENCHMARK(ManyPeersPlain)->ArgsProduct(kCases)->ArgNames({"peers", "size", "echo"})->Iterations(1)->UseRealTime();
BENCHMARK(ManyPeersFramed)->ArgsProduct(kCases)->ArgNames({"peers", "size", "echo"})->Iterations(1)->UseRealTime();
BENCHMARK(ManyClientsFramed)->ArgsProduct({{300}, {64, 4096}})->ArgNames({"peers", "size"})->Iterations(1)->UseRealTime();

}  // namespace many_peers_bench
