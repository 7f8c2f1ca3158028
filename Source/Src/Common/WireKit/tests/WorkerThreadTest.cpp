#include "WireKit/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>

namespace wirekit {
namespace {

TEST(WorkerThreadTest, ThreadsTakeProcessorsInTurn) {
  struct Case {
    int threadNumber;
    std::optional<int> processor;
  };
  const Case cases[] = {{1, 2}, {2, 1}, {3, 0}, {4, std::nullopt}, {5, 2}, {8, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(AffinityFor(c.threadNumber, 4), c.processor) << "thread " << c.threadNumber;
  }
  EXPECT_EQ(AffinityFor(7, 1), std::nullopt);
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

}  // namespace
}  // namespace wirekit
