#pragma once
// A library thread: a std::thread with a stop flag and a wake-up descriptor. It is not pinned
// to a processor: the system places it, and moves it off one that another thread or process
// holds.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>

#include "Win32/Mutex.h"

struct pollfd;

namespace wirekit {

class WorkerThread {
 public:
  enum State { kFailed = 0, kStopped = 1, kRunning = 2 };

  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Runs `body` on a new thread unless one runs already.
  void Start(std::function<void(WorkerThread&)> body);
  // Sets the stop flag, wakes the thread and joins it.
  void Stop();
  // What a wait on a descriptor waits for.
  enum class Ready { Readable, Writable };

  // The thread's pause: returns at once when the stop flag is set or a wake-up came since the
  // last pause, else when woken, when `descriptor` (if not -1) becomes ready as asked (or
  // reports an error or hang-up), or after `milliseconds` (never with -1). A pause of 0 looks
  // at no descriptor and takes any wake-up. Returns the stop flag; `descriptorReady`, when
  // given, tells whether the descriptor was what ended the wait.
  bool Wait(int milliseconds, int descriptor = -1, Ready ready = Ready::Readable, bool* descriptorReady = nullptr);
  // The same, woken by any of `descriptors` becoming readable.
  bool Wait(int milliseconds, std::span<const int> descriptors);
  // A pause that watches nothing but wake-ups and the stop flag, timed by the system's clock
  // (a test's manual clock included): as Wait with no descriptor. Returns the stop flag.
  bool Pause(int milliseconds);
  // Ends the current or next Wait or Pause early. Costs a system call only while the thread waits.
  void Wake();
  // Stays awake a while after a pass that did work, so that a run of wake-ups costs no system
  // call and no sleep: looks for a wake-up, the stop flag or `descriptor` (if not -1) readable,
  // yielding the processor between looks, for at most kLingerNs of the one clock's steady time
  // (and a bounded number of looks, should that clock stand still). True when one came: the
  // Wait(0) that follows takes the wake-up. The thread counts as awake meanwhile.
  static constexpr std::int64_t kLingerNs = 50'000;
  bool Linger(int descriptor = -1);

  bool StopRequested() const { return stop_.load(); }
  State CurrentState() const { return state_.load(); }

 private:
  // Polls the wake-up descriptor (first) and the others; drains the wake-up. `othersReady`:
  // whether any of the others is ready.
  bool Poll(struct pollfd* waiting, std::size_t count, int milliseconds, bool* othersReady = nullptr);

  int wakeDescriptor_ = -1;
  // A wake-up not yet taken by a pause, and whether the thread is in (or entering) poll: a
  // waker writes the descriptor only in the second case, so a busy thread is woken for free.
  std::atomic<bool> woken_{false};
  std::atomic<bool> waiting_{false};
  std::atomic<bool> stop_{false};
  // Pause's wait. The mutex guards no data: the flags are atomics, and a waker takes it only so
  // that its notice cannot come between the pausing thread's look at the flags and its wait.
  std::atomic<bool> pausing_{false};
  win32::Mutex pauseMutex_;
  std::condition_variable pauseChanged_;
  std::atomic<State> state_{kStopped};
  std::thread thread_;
};

}  // namespace wirekit
