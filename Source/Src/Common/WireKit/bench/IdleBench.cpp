// What idle connections cost a server, and what idle client objects cost: processor time of
// the whole process over one second of real time in which the importer does nothing (percent
// of one core), resident memory per idle server connection, and the library's receive latency
// on one active connection beside many idle ones: the time from a 64-byte frame's send on a
// plain socket until the server has queued it, with the importer not reading (it takes each
// packet only once it is queued, so it never receives for the library).
// The idle peers of a server live in a child process, so the descriptors of both ends do not
// share one process's limit.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "PeerProcess.h"
#include "WireKit/NormalClient.h"
#include "WireKit/NormalServer.h"
#include "WireKit/SocketWrap.h"

namespace idle_bench {

using namespace wirekit_bench;
using wirekit::SocketWrap;
using SteadyClock = std::chrono::steady_clock;

// Percent of one core that the process spends over `seconds` of real time while this thread sleeps.
double IdleCpuPercent(double seconds) {
  const double before = ProcessCpuMicros();
  const auto start = SteadyClock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double elapsed = std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count();
  return (ProcessCpuMicros() - before) / elapsed * 100.0;
}

double Resident() {
  long total = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A server with range(0) idle connections: its processor time and resident bytes per connection.
void IdleServer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RaiseDescriptorLimit();
  for (auto _ : state) {
    const double before = Resident();
    JCPacketServer server(count);
    const unsigned port = FreeLoopbackPort();
    server.Listen(port);
    PeerProcess peers(port, count);
    if (!peers.ok() || !AwaitConnections(server, static_cast<unsigned long>(count))) {
      state.SkipWithError("idle peers not connected");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // what the accepts left settles
    state.counters["cpu_percent_of_core"] = IdleCpuPercent(1.0);
    state.counters["rss_per_connection_KiB"] = (Resident() - before) / count / 1024.0;
  }
}

// range(0) connected client objects whose importer does nothing, against a plain listener.
void IdleClients(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RaiseDescriptorLimit();
  for (auto _ : state) {
    const unsigned port = FreeLoopbackPort();
    SocketWrap listener;
    listener.Listen(port, "127.0.0.1");
    std::vector<std::unique_ptr<JCPacketClient>> clients;
    std::vector<int> accepted;
    for (int n = 0; n < count; ++n) {
      clients.push_back(std::make_unique<JCPacketClient>());
      if (clients.back()->BulidConnect("127.0.0.1", static_cast<int>(port), "", 0) != 1) {
        state.SkipWithError("connect failed");
        return;
      }
      int socket = -1;
      if (listener.Accept(socket, 1'000'000) == 1) accepted.push_back(socket);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    state.counters["cpu_percent_of_core"] = IdleCpuPercent(1.0);
    clients.clear();
    for (const int socket : accepted) close(socket);
  }
}

// A JC frame of a 64-byte payload, type 1.
std::vector<unsigned char> JcFrame() {
  std::vector<unsigned char> frame = {0x02, 64, 0};
  unsigned char check = 0;
  for (int n = 0; n < 64; ++n) {
    frame.push_back('p');
    check ^= 'p';
  }
  frame.insert(frame.end(), {check, 1, 0x03});
  return frame;
}

// Receive latency inside the library on one connection beside range(0) idle ones.
void LibraryReceiveLatency(benchmark::State& state) {
  const int idle = static_cast<int>(state.range(0));
  RaiseDescriptorLimit();
  JCPacketServer server(idle + 1);
  const unsigned port = FreeLoopbackPort();
  server.Listen(port);
  const int active = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const int on = 1;
  setsockopt(active, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (connect(active, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      !AwaitConnections(server, 1)) {
    state.SkipWithError("no connection");
    return;
  }
  std::vector<int> ids;
  server.GetClientList(ids);
  const int id = ids.front();
  std::unique_ptr<PeerProcess> peers;
  if (idle > 0) {
    peers = std::make_unique<PeerProcess>(port, idle);
    if (!peers->ok() || !AwaitConnections(server, static_cast<unsigned long>(idle + 1))) {
      state.SkipWithError("idle peers not connected");
      return;
    }
  }
  const std::vector<unsigned char> frame = JcFrame();
  std::array<unsigned char, 256> buffer{};
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    if (send(active, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
      state.SkipWithError("send failed");
      break;
    }
    unsigned char type = 0;
    int got = 0;
    const auto deadline = start + std::chrono::seconds(10);
    // Queued by the library: only then does the importer read, so it never receives itself.
    for (stTransmission info{}; server.GetTransmissionInfo(id, info) == 1 && info.nReceiveWaiting == 0;) {
      if (SteadyClock::now() > deadline) break;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
    got = server.RecvPacket(id, buffer.data(), static_cast<int>(buffer.size()), type);
    if (got != 64) {
      state.SkipWithError("packet not queued");
      break;
    }
  }
  close(active);
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

BENCHMARK(IdleServer)->Arg(1000)->Arg(10000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleClients)->Arg(1)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryReceiveLatency)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(100)->UseRealTime();

}  // namespace idle_bench
