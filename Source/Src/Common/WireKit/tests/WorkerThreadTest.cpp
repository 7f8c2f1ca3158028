#include "WireKit/WorkerThread.h"

#include <gtest/gtest.h>

#include "TestSupport/ManualClock.h"

#include <sched.h>

#include <atomic>
#include <latch>

namespace wirekit {
namespace {

// Library threads are left to the system's placement: each may run on every processor this
// process may use (one pinned to a processor that another thread holds would wait there). A
// few in a row, as a client's or a server's threads come.
TEST(WorkerThreadTest, ThreadsMayRunOnEveryProcessorOfTheProcess) {
  cpu_set_t process;
  CPU_ZERO(&process);
  ASSERT_EQ(sched_getaffinity(0, sizeof process, &process), 0);
  constexpr int kThreads = 3;
  WorkerThread threads[kThreads];
  cpu_set_t seen[kThreads];
  for (int n = 0; n < kThreads; ++n) {
    std::latch started(1);
    threads[n].Start([&, n](WorkerThread&) {
      started.wait();  // Start has done all it does to the thread
      CPU_ZERO(&seen[n]);
      (void)sched_getaffinity(0, sizeof seen[n], &seen[n]);
    });
    started.count_down();
    threads[n].Stop();
    EXPECT_TRUE(CPU_EQUAL(&seen[n], &process)) << "thread " << n << " runs on " << CPU_COUNT(&seen[n]) << " of "
                                               << CPU_COUNT(&process) << " processors";
  }
}

// A thread in its pause ends as soon as it is stopped, and a wake-up ends one pause early.
TEST(WorkerThreadTest, StopAndWakeEndThePause) {
  WorkerThread worker;
  std::latch waiting(1);
  std::atomic<int> pauses{0};
  worker.Start([&](WorkerThread& self) {
    waiting.count_down();
    while (!self.Wait(3'600'000)) ++pauses;  // an hour: only a wake-up or a stop ends it
  });
  ASSERT_EQ(worker.CurrentState(), WorkerThread::kRunning);
  waiting.wait();
  worker.Wake();
  worker.Stop();
  EXPECT_EQ(worker.CurrentState(), WorkerThread::kStopped);
  EXPECT_LE(pauses.load(), 1);

  // Stopped already: a wait returns at once.
  EXPECT_TRUE(worker.Wait(3'600'000));
}

// A thread that lingers after its work takes a wake-up that came meanwhile (the pause that
// follows takes it) and ends by itself otherwise: its time read from the one clock, or, with
// that clock standing still (a test's), a bounded number of looks.
TEST(WorkerThreadTest, LingerEndsAtAWakeUpOrByItself) {
  testing_support::ManualClock clock;
  WorkerThread worker;
  worker.Wake();
  EXPECT_TRUE(worker.Linger());
  EXPECT_TRUE(worker.Linger());  // not taken by a linger
  EXPECT_FALSE(worker.Wait(0));  // the pause takes it
  EXPECT_FALSE(worker.Linger());  // none since, and the clock stands still
}

}  // namespace
}  // namespace wirekit
