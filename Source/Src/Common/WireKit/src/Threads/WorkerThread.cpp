#include "WireKit/WorkerThread.h"

#include "Win32/Clock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace wirekit {

WorkerThread::WorkerThread() {
  wakeDescriptor_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

WorkerThread::~WorkerThread() {
  Stop();
  if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
}

void WorkerThread::Start(std::function<void(WorkerThread&)> body) {
  if (state_ == kRunning) return;
  stop_ = false;
  try {
    thread_ = std::thread([this, body = std::move(body)] { body(*this); });
  } catch (const std::system_error&) {
    state_ = kFailed;
    return;
  }
  state_ = kRunning;
}

void WorkerThread::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  Wake();
  if (thread_.get_id() != std::this_thread::get_id()) thread_.join();
  else thread_.detach();  // stopped from its own body: it ends when the body returns
  state_ = kStopped;
}

void WorkerThread::Wake() {
  // Whoever set the flag first also made sure the thread sees it.
  if (woken_.exchange(true)) return;
  if (pausing_.load()) {
    win32::MutexLock hold(pauseMutex_);
    pauseChanged_.notify_all();
  }
  // Pairs with Poll: either the thread sees the flag before it polls, or it is marked as
  // waiting here and the descriptor ends its poll.
  if (!waiting_.load() || wakeDescriptor_ < 0) return;
  const std::uint64_t one = 1;
  (void)write(wakeDescriptor_, &one, sizeof one);
}

bool WorkerThread::Linger(int descriptor) {
  constexpr int kMostLooks = 4096;
  win32::Clock& clock = win32::CurrentClock();
  const std::int64_t deadline = clock.SteadyNanoseconds() + kLingerNs;
  pollfd watched{descriptor, POLLIN, 0};
  for (int look = 0; look < kMostLooks; ++look) {
    if (stop_.load() || woken_.load()) return true;
    if (descriptor >= 0 && poll(&watched, 1, 0) > 0) return true;
    if (clock.SteadyNanoseconds() >= deadline) return false;
    std::this_thread::yield();
  }
  return false;
}

bool WorkerThread::Pause(int milliseconds) {
  win32::Clock& clock = win32::CurrentClock();
  const std::int64_t deadline = clock.SteadyNanoseconds() + std::int64_t{milliseconds} * 1'000'000;
  win32::MutexLock hold(pauseMutex_);
  pausing_.store(true);
  win32::WaitUntil(clock, pauseChanged_, pauseMutex_, deadline, [this] { return stop_.load() || woken_.load(); });
  pausing_.store(false);
  woken_.store(false);  // the pass that follows serves the wake-up
  return stop_;
}

bool WorkerThread::Wait(int milliseconds, int descriptor, Ready ready, bool* descriptorReady) {
  const short events = ready == Ready::Writable ? POLLOUT : POLLIN;
  pollfd waiting[2] = {{wakeDescriptor_, POLLIN, 0}, {descriptor, events, 0}};
  return Poll(waiting, descriptor >= 0 ? 2 : 1, milliseconds, descriptorReady);
}

bool WorkerThread::Wait(int milliseconds, std::span<const int> descriptors) {
  std::vector<pollfd> waiting;
  waiting.reserve(descriptors.size() + 1);
  waiting.push_back({wakeDescriptor_, POLLIN, 0});
  for (const int descriptor : descriptors) waiting.push_back({descriptor, POLLIN, 0});
  return Poll(waiting.data(), waiting.size(), milliseconds);
}

bool WorkerThread::Poll(pollfd* waiting, std::size_t count, int milliseconds, bool* othersReady) {
  if (othersReady != nullptr) *othersReady = false;
  if (stop_) return true;
  if (milliseconds == 0) {
    // No pause: the pass that follows looks at the socket itself, so a poll would only cost a
    // system call, and wakers need not write the descriptor for a thread that does not sleep.
    woken_.store(false);
    return stop_;
  }
  waiting_.store(true);
  if (woken_.exchange(false)) {
    waiting_.store(false);
    return stop_;
  }
  int ready;
  do {
    ready = poll(waiting, static_cast<nfds_t>(count), milliseconds);
  } while (ready < 0 && errno == EINTR && !stop_);
  waiting_.store(false);
  woken_.store(false);  // the pass that follows serves any wake-up that came meanwhile
  if (ready > 0 && (waiting[0].revents & POLLIN)) {
    std::uint64_t drained;
    (void)read(wakeDescriptor_, &drained, sizeof drained);
  }
  if (othersReady != nullptr) {
    for (std::size_t n = 1; n < count && ready > 0; ++n) *othersReady = *othersReady || waiting[n].revents != 0;
  }
  return stop_;
}

}  // namespace wirekit
