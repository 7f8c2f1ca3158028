/*
 * Turns SIGINT and SIGTERM into calls of a stop function on an ordinary thread. The handler only
 * writes the signal's number, one byte, into a pipe; the watching thread reads it and calls stop_.
 * One object at a time holds the signals, claimed through g_stopPipe. The destructor puts back the
 * earlier handlers, releases the pipe, wakes the thread with a zero byte and joins it.
 */
#include "HostConsole/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace hostconsole {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
// What the watching thread reads as "the object goes"; no signal has the number 0.
constexpr unsigned char kWatchEnds = 0;

// The pipe's writing end while an object holds the signals, -1 otherwise; read by the handler.
std::atomic<int> g_stopPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads it");

extern "C" void OnStopSignal(int signal) {
  // errno is kept and put back because write may change it under the code the signal interrupted.
  const int savedErrno = errno;
  const int pipe = g_stopPipe.load();
  if (pipe >= 0) {
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipe, &number, 1);
  }
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(std::function<void(int)> stop) : stop_(std::move(stop)) {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) return;
  int none = -1;
  // Another object holds the signals: this one gets no handlers and no thread, and its destructor
  // only closes the pipe.
  if (!g_stopPipe.compare_exchange_strong(none, pipe_[1])) return;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
  thread_ = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
  if (thread_.joinable()) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    g_stopPipe.store(-1);
    const unsigned char end = kWatchEnds;
    while (::write(pipe_[1], &end, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int end : pipe_) {
    if (end >= 0) ::close(end);
  }
}

void StopSignals::Watch() {
  for (;;) {
    unsigned char number = kWatchEnds;
    const ssize_t got = ::read(pipe_[0], &number, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || number == kWatchEnds) return;
    stop_(number);
  }
}

}  // namespace hostconsole
