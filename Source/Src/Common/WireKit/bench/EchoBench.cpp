// Echo over loopback: a JC client (the exported class, with its own threads) against a JC
// server echoing on an importer thread, beside a plain blocking-socket echo pair with the same payloads
// and no framing, and (where its headers are installed) a standalone Asio echo: an asynchronous
// server on its io_context thread and a blocking Asio client. Bytes per second count the
// payload one way; `window` packets are in flight: as many as the client's default send ring
// takes whole, at most 64.
// Latency: p50 and p99 of the round trip of one outstanding 64-byte packet, in microseconds.
// Beside the rates, each echo reports what a packet costs the whole process (all its threads):
// processor time and context switches, figures that a loaded machine blurs less than time. Of
// that time, `wait_cpu_us_per_packet` is what polling importers spent waiting: from a poll that
// found nothing to the end of the last pause before the poll that found work, so the empty
// polls (each a receive call in the library) and the pauses between them. The blocking pair and Asio wait in the kernel at no
// cost, so `work_cpu_us_per_packet`, the rest, compares like with like. `empty_polls_per_packet`
// counts the polls and sends that found nothing to do.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <memory>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#if __has_include(<asio.hpp>)
#include <asio.hpp>  // the comparison only: standalone Asio's headers
#endif

#include "Win32/Mutex.h"
#include "WireKit/Framing.h"
#include "WireKit/NormalClient.h"
#include "WireKit/NormalServer.h"
#include "WireKit/ServerCore.h"
#include "WireKit/SocketWrap.h"

namespace {

using namespace wirekit;
using Clock = std::chrono::steady_clock;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Processor time of the calling thread, in nanoseconds.
long long ThreadCpuNanos() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Processor time all importer threads spent waiting for work, in nanoseconds, and the polls
// and sends that found nothing to do.
std::atomic<long long> g_waitCpuNanos{0};
std::atomic<long long> g_idleWaits{0};

// How an importer thread polls the library, which has no blocking read: after an empty poll
// it polls again at once for a short while (a reply is usually microseconds away), then
// sleeps briefly between polls so an idle importer leaves the processors to others. The
// sleeps ask for no timer slack: the kernel's default of 50 us would stretch each pause
// more than threefold.
class IdlePoller {
 public:
  IdlePoller() { (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }
  ~IdlePoller() { Moved(); }
  IdlePoller(const IdlePoller&) = delete;
  IdlePoller& operator=(const IdlePoller&) = delete;
  // A poll or send found work: the wait, if any, ends.
  void Moved() {
    if (idle_) g_waitCpuNanos += pausedCpu_ - idleCpu_;
    idle_ = false;
  }
  // A poll or send found nothing to do: the wait starts or goes on.
  void Idle() {
    ++g_idleWaits;
    const auto now = Clock::now();
    if (!idle_) {
      idle_ = true;
      idleSince_ = now;
      idleCpu_ = ThreadCpuNanos();
    }
    if (now - idleSince_ < kSpin) {
      // Spin rather than yield (the clock read below is the only system call): on a loaded
      // virtual machine a yield gives the processor away for milliseconds.
      for (int i = 0; i < 64; ++i) CpuRelax();
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    pausedCpu_ = ThreadCpuNanos();
  }

 private:
  // Longer than a round trip that a busy machine stretches: with a spin shorter than that, one
  // late reply sends both pollers into their sleeps, and each reply then waits for a sleep to
  // end, round after round.
  static constexpr auto kSpin = std::chrono::milliseconds(1);
  bool idle_ = false;
  Clock::time_point idleSince_{};
  // The thread's processor time when the wait started and when its last pause ended.
  long long idleCpu_ = 0;
  long long pausedCpu_ = 0;
};

constexpr std::size_t kDefaultSendRing = 0x100000;  // a JC client's, as constructed by default

int Window(int size) {
  const auto frames = kDefaultSendRing / static_cast<std::size_t>(FrameRoom(Framing::JC, size));
  return static_cast<int>(std::min<std::size_t>(frames, 64));
}

// Processor time and context switches of the whole process between construction and Report,
// per packet echoed.
class ProcessCost {
 public:
  ProcessCost() : waitStart_(g_waitCpuNanos.load()), idleStart_(g_idleWaits.load()) {
    getrusage(RUSAGE_SELF, &start_);
  }
  void Report(benchmark::State& state, double packets) const {
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    if (packets <= 0) return;
    const auto micros = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    const double cpu = micros(end.ru_utime) + micros(end.ru_stime) - micros(start_.ru_utime) - micros(start_.ru_stime);
    const auto switches = static_cast<double>(end.ru_nvcsw + end.ru_nivcsw - start_.ru_nvcsw - start_.ru_nivcsw);
    const double wait = static_cast<double>(g_waitCpuNanos.load() - waitStart_) / 1000.0;
    state.counters["cpu_us_per_packet"] = cpu / packets;
    state.counters["wait_cpu_us_per_packet"] = wait / packets;
    state.counters["work_cpu_us_per_packet"] = (cpu - wait) / packets;
    state.counters["empty_polls_per_packet"] = static_cast<double>(g_idleWaits.load() - idleStart_) / packets;
    state.counters["switches_per_packet"] = switches / packets;
  }

 private:
  long long waitStart_;
  long long idleStart_;
  rusage start_{};
};

// The far end of the framed pair: a JC server whose importer thread echoes every packet.
class FramedEchoPeer {
 public:
  FramedEchoPeer() {
    SocketWrap probe;  // a port nobody listens on now
    probe.Listen(0, "127.0.0.1");
    stSocketInfo self;
    probe.LocalInfo(self);
    probe.Close();
    port_ = self.nPort;
    server_.Listen(static_cast<unsigned>(port_));
    thread_ = std::thread([this] { Run(); });
  }
  ~FramedEchoPeer() {
    stop_ = true;
    thread_.join();
  }
  int port() const { return port_; }

 private:
  void Run() {
    std::vector<unsigned char> buffer(65536);
    std::vector<int> ids;
    IdlePoller poller;
    while (!stop_) {
      server_.GetClientList(ids);
      bool moved = false;
      for (const int id : ids) {
        unsigned char type = 0;
        for (int got; (got = server_.RecvPacket(id, buffer.data(), 65536, type)) > 0;) {
          moved = true;
          poller.Moved();
          while (server_.SendPacket(id, buffer.data(), got, type) == -4 && !stop_) poller.Idle();
        }
      }
      if (moved) {
        poller.Moved();
      } else {
        poller.Idle();
      }
    }
  }
  JCPacketServer server_{4};
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

bool ReceiveAll(JCPacketClient& client, std::vector<unsigned char>& buffer, int packets) {
  unsigned char type = 0;
  IdlePoller poller;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (int got = 0; got < packets;) {
    const int result = client.RecvPacket(buffer.data(), static_cast<int>(buffer.size()), type);
    if (result > 0) {
      ++got;
      poller.Moved();
    } else if (Clock::now() > deadline) {
      return false;
    } else {
      poller.Idle();
    }
  }
  return true;
}

// Sends one packet, waiting while the send ring has no room: a frame already taken by the
// socket may still count as waiting for a moment after its echo has come back.
int SendWhenRoom(JCPacketClient& client, const std::vector<unsigned char>& payload) {
  const auto send = [&] { return client.SendPacket(payload.data(), static_cast<int>(payload.size()), 1); };
  int sent = send();
  if (sent != -4) return sent;
  IdlePoller poller;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while ((sent = send()) == -4 && Clock::now() < deadline) poller.Idle();
  return sent;
}

void FramedEcho(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int window = Window(size);
  FramedEchoPeer peer;
  JCPacketClient client;
  if (client.BulidConnect("127.0.0.1", peer.port(), "", 0) != 1) {
    state.SkipWithError("no connection");
    return;
  }
  std::vector<unsigned char> payload(static_cast<std::size_t>(size), 'p');
  std::vector<unsigned char> buffer(65536);
  const ProcessCost cost;
  for (auto _ : state) {
    for (int i = 0; i < window; ++i) {
      if (const int sent = SendWhenRoom(client, payload); sent <= 0) {
        static std::string refusal;  // the benchmark keeps the pointer
        refusal = "send refused: " + std::to_string(sent) + ", status " + std::to_string(client.GetConnectStatus());
        state.SkipWithError(refusal.c_str());
        return;
      }
    }
    if (!ReceiveAll(client, buffer, window)) {
      state.SkipWithError("echo lost");
      return;
    }
  }
  cost.Report(state, static_cast<double>(state.iterations() * window));
  state.SetBytesProcessed(state.iterations() * window * size);
  client.DisConnect();
}

// The plain pair: blocking sockets, the echo side reading and writing back whatever comes.
struct PlainPair {
  PlainPair() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    client = socket(AF_INET, SOCK_STREAM, 0);
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    echo = accept(listener, nullptr, nullptr);
    close(listener);
    // As the library's own sockets: no Nagle delay on either side, buffers as the kernel sizes
    // them. The client writes a whole window before reading: should the buffers ever hold
    // less, the calls time out and the run fails instead of hanging.
    const int on = 1;
    const timeval patience{10, 0};
    for (const int end : {client, echo}) {
      setsockopt(end, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      setsockopt(end, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
      setsockopt(end, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    thread = std::thread([this] {
      std::vector<char> buffer(65536);
      for (;;) {
        const ssize_t got = recv(echo, buffer.data(), buffer.size(), 0);
        if (got <= 0) return;
        for (ssize_t sent = 0; sent < got;) {
          const ssize_t step = send(echo, buffer.data() + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
          if (step <= 0) return;
          sent += step;
        }
      }
    });
  }
  ~PlainPair() {
    shutdown(client, SHUT_RDWR);
    thread.join();
    close(client);
    close(echo);
  }
  // Writes `out` in calls of at most `chunk` bytes, then reads the whole echo back.
  bool RoundTrip(const std::vector<char>& out, std::vector<char>& in, std::size_t chunk) {
    for (std::size_t sent = 0; sent < out.size();) {
      const ssize_t step = send(client, out.data() + sent, std::min(chunk, out.size() - sent), MSG_NOSIGNAL);
      if (step <= 0) return false;
      sent += static_cast<std::size_t>(step);
    }
    for (std::size_t got = 0; got < out.size();) {
      const ssize_t step = recv(client, in.data() + got, out.size() - got, 0);
      if (step <= 0) return false;
      got += static_cast<std::size_t>(step);
    }
    return true;
  }
  int client = -1;
  int echo = -1;
  std::thread thread;
};

// range(1) 0: the client writes each payload with a call of its own, as an application sending
// its packets would (the framed client's case); 1: the whole burst in one call, the fastest the
// kernel can move the same bytes.
void PlainEcho(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int window = Window(size);
  PlainPair pair;
  std::vector<char> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(window), 'p');
  std::vector<char> in(out.size());
  const std::size_t chunk = state.range(1) == 0 ? static_cast<std::size_t>(size) : out.size();
  const ProcessCost cost;
  for (auto _ : state) {
    if (!pair.RoundTrip(out, in, chunk)) {
      state.SkipWithError("echo lost");
      return;
    }
  }
  cost.Report(state, static_cast<double>(state.iterations() * window));
  state.SetBytesProcessed(state.iterations() * window * size);
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void FramedLatency(benchmark::State& state) {
  FramedEchoPeer peer;
  JCPacketClient client;
  if (client.BulidConnect("127.0.0.1", peer.port(), "", 0) != 1) {
    state.SkipWithError("no connection");
    return;
  }
  std::vector<unsigned char> payload(64, 'p');
  std::vector<unsigned char> buffer(65536);
  std::vector<double> micros;
  const ProcessCost cost;
  for (auto _ : state) {
    const auto start = Clock::now();
    client.SendPacket(payload.data(), 64, 1);
    if (!ReceiveAll(client, buffer, 1)) {
      state.SkipWithError("echo lost");
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  cost.Report(state, static_cast<double>(state.iterations()));
  ReportPercentiles(state, micros);
  client.DisConnect();
}

void PlainLatency(benchmark::State& state) {
  PlainPair pair;
  std::vector<char> out(64, 'p');
  std::vector<char> in(64);
  std::vector<double> micros;
  const ProcessCost cost;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!pair.RoundTrip(out, in, out.size())) {
      state.SkipWithError("echo lost");
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  cost.Report(state, static_cast<double>(state.iterations()));
  ReportPercentiles(state, micros);
}

#if __has_include(<asio.hpp>)
// The same echoes through standalone Asio: a server whose io_context thread echoes every
// session asynchronously, and a client on a blocking Asio socket writing each payload with a
// call of its own, then reading the whole window back (as PlainEcho with burst 0).
class AsioEchoServer {
 public:
  AsioEchoServer() : acceptor_(context_, {asio::ip::address_v4::loopback(), 0}) {
    Accept();
    thread_ = std::thread([this] { context_.run(); });
  }
  ~AsioEchoServer() {
    context_.stop();
    thread_.join();
  }
  unsigned short port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Session : std::enable_shared_from_this<Session> {
    explicit Session(asio::ip::tcp::socket accepted) : socket(std::move(accepted)) {
      socket.set_option(asio::ip::tcp::no_delay(true));
    }
    void Read() {
      socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](std::error_code error, std::size_t got) {
        if (!error) self->Write(got);
      });
    }
    void Write(std::size_t count) {
      asio::async_write(socket, asio::buffer(buffer.data(), count), [self = shared_from_this()](std::error_code error, std::size_t) {
        if (!error) self->Read();
      });
    }
    asio::ip::tcp::socket socket;
    std::array<char, 65536> buffer{};
  };
  void Accept() {
    acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket accepted) {
      if (!error) std::make_shared<Session>(std::move(accepted))->Read();
      Accept();
    });
  }
  asio::io_context context_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

struct AsioEchoClient {
  explicit AsioEchoClient(unsigned short port) : socket(context) {
    socket.connect({asio::ip::address_v4::loopback(), port});
    socket.set_option(asio::ip::tcp::no_delay(true));
  }
  bool RoundTrip(const std::vector<char>& out, std::vector<char>& in, std::size_t chunk) {
    std::error_code error;
    for (std::size_t sent = 0; sent < out.size() && !error; sent += chunk) {
      asio::write(socket, asio::buffer(out.data() + sent, std::min(chunk, out.size() - sent)), error);
    }
    if (!error) asio::read(socket, asio::buffer(in.data(), out.size()), error);
    return !error;
  }
  asio::io_context context;
  asio::ip::tcp::socket socket;
};

void AsioEcho(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int window = Window(size);
  AsioEchoServer server;
  AsioEchoClient client(server.port());
  std::vector<char> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(window), 'p');
  std::vector<char> in(out.size());
  const ProcessCost cost;
  for (auto _ : state) {
    if (!client.RoundTrip(out, in, static_cast<std::size_t>(size))) {
      state.SkipWithError("echo lost");
      return;
    }
  }
  cost.Report(state, static_cast<double>(state.iterations() * window));
  state.SetBytesProcessed(state.iterations() * window * size);
}

void AsioLatency(benchmark::State& state) {
  AsioEchoServer server;
  AsioEchoClient client(server.port());
  std::vector<char> out(64, 'p');
  std::vector<char> in(64);
  std::vector<double> micros;
  const ProcessCost cost;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!client.RoundTrip(out, in, out.size())) {
      state.SkipWithError("echo lost");
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  cost.Report(state, static_cast<double>(state.iterations()));
  ReportPercentiles(state, micros);
}
#endif

// Resident memory of the process, in bytes.
double ResidentBytes() {
  long total = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A JC server that closes each client reported broken, as an importer should, and tells its
// live task count.
class ClosingServer : public JCPacketServer {
 public:
  ClosingServer() {
    current_ = this;
    SetCBStatusFun(&ClosingServer::OnStatus);
    SocketWrap probe;
    probe.Listen(0, "127.0.0.1");
    stSocketInfo self;
    probe.LocalInfo(self);
    probe.Close();
    port_ = self.nPort;
    Listen(static_cast<unsigned>(port_));
  }
  ~ClosingServer() override {
    SetCBStatusFun(nullptr);
    current_ = nullptr;
  }
  int port() const { return port_; }
  std::size_t Tasks() const { return m_pServer->TaskCount(); }
  // Waits (bounded) until the server has caught up: `clients` connected, tasks for them only.
  bool Settled(unsigned long clients) const {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (GetConnectCount() != clients || Tasks() != 2 * clients) {
      if (Clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }
  // Clients placed, and when each client id was reported broken.
  int Placed() const { return placed_.load(); }
  std::vector<Clock::time_point> ReportTimes() {
    win32::MutexLock hold(reportLock_);
    return reported_;
  }

 private:
  static void OnStatus(int id, unsigned, WK_CONNECTSTATUS status) {
    if (current_ == nullptr) return;
    if (status == WK_CONNECTED) ++current_->placed_;
    if (status != WK_DISCONNECTED) return;
    {
      win32::MutexLock hold(current_->reportLock_);
      if (current_->reported_.size() <= static_cast<std::size_t>(id)) current_->reported_.resize(static_cast<std::size_t>(id) + 1);
      current_->reported_[static_cast<std::size_t>(id)] = Clock::now();
    }
    current_->CloseClient(id);
  }
  static inline ClosingServer* current_ = nullptr;
  std::atomic<int> placed_{0};
  win32::Mutex reportLock_;
  std::vector<Clock::time_point> reported_;
  int port_ = 0;
};

// Resident bytes that one connected, idle client (both ends at the default sizes) adds.
void IdleClientMemory(benchmark::State& state) {
  constexpr int kClients = 16;
  for (auto _ : state) {
    ClosingServer server;
    const double before = ResidentBytes();
    std::vector<std::unique_ptr<JCPacketClient>> clients;
    for (int n = 0; n < kClients; ++n) {
      clients.push_back(std::make_unique<JCPacketClient>());
      clients.back()->BulidConnect("127.0.0.1", server.port(), "", 0);
    }
    if (!server.Settled(kClients)) state.SkipWithError("clients not placed");
    state.counters["rss_per_client_KiB"] = (ResidentBytes() - before) / kClients / 1024.0;
  }
}

// 10,000 connect-and-close cycles against one server: resident memory and the task count
// before and after.
void ConnectCloseCycles(benchmark::State& state) {
  for (auto _ : state) {
    ClosingServer server;
    JCPacketClient client;
    const double before = ResidentBytes();
    const std::size_t tasksBefore = server.Tasks();
    constexpr int kCycles = 10'000;
    std::vector<Clock::time_point> closed(kCycles);
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      if (client.BulidConnect("127.0.0.1", server.port(), "", 0) != 1) {
        state.SkipWithError("connect failed");
        return;
      }
      client.DisConnect();
      closed[static_cast<std::size_t>(cycle)] = Clock::now();
    }
    if (!server.Settled(0)) {
      static std::string unsettled;  // the benchmark keeps the pointer
      unsettled = "server did not settle: " + std::to_string(server.GetConnectCount()) + " clients, " +
                  std::to_string(server.Tasks()) + " tasks, " + std::to_string(server.Placed()) + " placed";
      state.SkipWithError(unsettled.c_str());
    }
    // Clients accepted and closed unreported; with none, client id n is cycle n, and its report
    // delay is the time from the client's close to the report.
    state.counters["turned_away"] = kCycles - server.Placed();
    const std::vector<Clock::time_point> reports = server.ReportTimes();
    double slowest = -1;
    if (server.Placed() == kCycles && reports.size() == kCycles) {
      for (int n = 0; n < kCycles; ++n) {
        const auto delay = reports[static_cast<std::size_t>(n)] - closed[static_cast<std::size_t>(n)];
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(delay).count());
      }
    }
    state.counters["slowest_report_ms"] = slowest;
    state.counters["rss_growth_KiB"] = (ResidentBytes() - before) / 1024.0;
    state.counters["tasks_before"] = static_cast<double>(tasksBefore);
    state.counters["tasks_after"] = static_cast<double>(server.Tasks());
  }
}

BENCHMARK(FramedEcho)->Arg(64)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65535)->UseRealTime();
BENCHMARK(PlainEcho)->ArgsProduct({{64, 1024, 4096, 16384, 65535}, {0, 1}})->ArgNames({"size", "burst"})->UseRealTime();
BENCHMARK(FramedLatency)->Iterations(5000)->UseRealTime();
BENCHMARK(PlainLatency)->Iterations(5000)->UseRealTime();
#if __has_include(<asio.hpp>)
BENCHMARK(AsioEcho)->Arg(64)->Arg(1024)->Arg(4096)->Arg(16384)->Arg(65535)->UseRealTime();
BENCHMARK(AsioLatency)->Iterations(5000)->UseRealTime();
#endif
BENCHMARK(IdleClientMemory)->Iterations(1)->UseRealTime();
BENCHMARK(ConnectCloseCycles)->Iterations(1)->UseRealTime();

}  // namespace
