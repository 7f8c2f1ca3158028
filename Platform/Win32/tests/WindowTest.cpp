/*
 * Tests of the window layer: registered message numbers, handles, the message pump, posts and
 * sends from other threads, UiWorkQueue, timers on a ManualClock, and MulDiv. RecordingWindow
 * records each message it handles and the thread that handled it. Pump empties the queue and
 * returns how many messages it dispatched. Registering a window binds its thread as the UI thread.
 * Work from other threads reaches a window only when the UI thread pumps, and in debug builds
 * window calls made from any other thread stop the program.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport/ManualClock.h"
#include "Win32/Gdi.h"
#include "Win32/UiWorkQueue.h"
#include "Win32/Window.h"

namespace {

// Registered while this file's static data is initialised, before main.
const UINT g_earlyMessage = RegisterWindowMessageA("MSG_STATIC_INIT_TEST");

// A window that records what reaches it and on which thread.
class RecordingWindow final : public win32::WindowProcedure {
 public:
  // The window registers itself as the handler when built and keeps the handle it was given; the
  // destructor unregisters it through Close.
  RecordingWindow() : handle_(win32::RegisterWindowHandle(*this)) {}
  ~RecordingWindow() { Close(); }
  // IsWindow guards against unregistering twice when a test has already closed the window and the
  // destructor runs later.
  void Close() {
    if (handle_ && IsWindow(handle_)) win32::UnregisterWindowHandle(handle_);
  }
  HWND handle() const { return handle_; }
  // Returning wParam + 1 shows that a result came from this handler: sending 41 gives 42.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    EXPECT_EQ(window, handle_);
    received.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    threads.push_back(std::this_thread::get_id());
    return static_cast<LRESULT>(wParam) + 1;
  }
  std::vector<MSG> received;
  std::vector<std::thread::id> threads;

 private:
  HWND handle_;
};

// Messages are removed as they are dispatched, so the loop ends when the queue is empty. Timer
// messages count too.
int Pump() {
  int count = 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
    ++count;
  }
  return count;
}

TEST(RegisteredMessageTest, SameTextSameNumberWithoutCaseFromC000) {
  const UINT a = RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN");
  // Registered numbers start at 0xC000. The same text, in any case, gets the same number, while
  // empty or null text gets 0.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("MSG_ORDERLOGINOK_UICLEAN"), a);
  EXPECT_EQ(RegisterWindowMessageA("msg_orderloginok_uiclean"), a);
  EXPECT_NE(RegisterWindowMessageA("MsgShowNoticeInfo"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
  EXPECT_GE(g_earlyMessage, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("MSG_STATIC_INIT_TEST"), g_earlyMessage);
}

TEST(WindowHandleTest, HandlesAreNeverReusedAndStayComparable) {
  HWND first;
  {
    RecordingWindow window;
    first = window.handle();
    EXPECT_TRUE(IsWindow(first));
  }
  // Once unregistered, a handle stays invalid, and a new window never gets the same value back.
  EXPECT_FALSE(IsWindow(first));
  RecordingWindow second;
  EXPECT_NE(second.handle(), first);
  EXPECT_FALSE(IsWindow(nullptr));
}

// The calls that belong to the UI thread stop a debug build when another thread makes them.
TEST(UiThreadTest, WindowCallsFromAnotherThreadStopADebugBuild) {
  // The threadsafe style runs each death case in a fresh process, so the UI thread is bound in
  // that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    void (*call)(HWND window);
  };
  const Case cases[] = {
      {"PeekMessageA", [](HWND) { MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); }},
      {"DispatchMessageA", [](HWND window) { const MSG msg{window, WM_USER, 0, 0, 0, {0, 0}}; DispatchMessageA(&msg); }},
      {"SetTimer", [](HWND window) { SetTimer(window, 1, 100, nullptr); }},
      {"RegisterWindowHandle", [](HWND) { RecordingWindow other; }},
      {"UnregisterWindowHandle", [](HWND window) { win32::UnregisterWindowHandle(window); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must die with this message in a debug build only. In a release build the block
    // runs and must not die.
    EXPECT_DEBUG_DEATH(
        {
          RecordingWindow window;  // binds this thread as the UI thread
          std::thread other(c.call, window.handle());
          other.join();
        },
        "off the UI thread");
  }
  // A thread timer (no window) may be set from any thread.
  RecordingWindow window;
  UINT_PTR timer = 0;
  // A timer with no window and a callback may be set from another thread; a nonzero id shows it
  // was set.
  std::thread other([&timer] { timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {}); });
  other.join();
  EXPECT_NE(timer, 0u);
  KillTimer(nullptr, timer);
}

TEST(PostMessageTest, ArrivesOnceInOrderThroughThePump) {
  RecordingWindow window;
  ASSERT_TRUE(PostMessageA(window.handle(), WM_USER + 1, 1, 10));
  ASSERT_TRUE(PostMessageA(window.handle(), WM_USER + 2, 2, 20));
  EXPECT_TRUE(window.received.empty());  // nothing is delivered before the pump runs
  EXPECT_EQ(Pump(), 2);
  ASSERT_EQ(window.received.size(), 2u);
  EXPECT_EQ(window.received[0].message, WM_USER + 1u);
  EXPECT_EQ(window.received[1].lParam, 20);
  EXPECT_EQ(Pump(), 0);
}

TEST(PostMessageTest, FailsForAGoneWindowAndDropsWhatWasQueued) {
  RecordingWindow window;
  const HWND handle = window.handle();
  ASSERT_TRUE(PostMessageA(handle, WM_USER, 0, 0));
  // Closing the window also drops the message still queued for it.
  window.Close();
  EXPECT_EQ(win32::PostedMessageCount(), 0u);
  auto* record = new int(5);
  // A post to a gone window fails and leaves lParam with the sender, which must free it.
  EXPECT_FALSE(PostMessageA(handle, WM_USER, 0, reinterpret_cast<LPARAM>(record)));
  delete record;  // a failed post leaves the record with its sender
  EXPECT_EQ(SendMessageA(handle, WM_USER, 0, 0), 0);
  EXPECT_EQ(Pump(), 0);
  EXPECT_TRUE(window.received.empty());
}

TEST(PostMessageTest, OtherThreadsPostToTheUiThread) {
  RecordingWindow window;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) PostMessageA(window.handle(), WM_USER, static_cast<WPARAM>(t), i);
    });
  }
  int delivered = 0;
  while (delivered < kThreads * kEach) delivered += Pump();
  for (auto& p : posters) p.join();
  ASSERT_EQ(window.received.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<LPARAM> last(kThreads, -1);
  for (std::size_t i = 0; i < window.received.size(); ++i) {
    EXPECT_EQ(window.threads[i], std::this_thread::get_id());
    const auto& m = window.received[i];
    // Messages from different posters may interleave, but each poster's lParam values must arrive
    // as 0, 1, 2 in turn.
    EXPECT_EQ(m.lParam, last[m.wParam] + 1) << "each poster's messages keep their order";
    last[m.wParam] = m.lParam;
  }
}

// Work queued from other threads runs on the UI thread in the order queued; a queue without its
// window takes nothing, and its end frees what was still queued without running it.
TEST(UiWorkQueueTest, OtherThreadsQueueWorkTheUiThreadRunsInOrder) {
  win32::UiWorkQueue queue;
  // Run needs the queue's window, which EnsureCreated makes; before that it returns false.
  EXPECT_FALSE(queue.Run([] {})) << "no window yet";
  queue.EnsureCreated();
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(queue.Run([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      }));
    }
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the pump";
  Pump();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (const std::thread::id& id : threads) EXPECT_EQ(id, std::this_thread::get_id());

  const auto held = std::make_shared<int>(0);
  ASSERT_TRUE(queue.Run([held] { ++*held; }));
  queue.Destroy();
  // A use_count of 1 means Destroy freed the closure's copy of held, and only the test's copy is
  // left.
  EXPECT_EQ(held.use_count(), 1) << "the queued work was freed";
  Pump();
  EXPECT_EQ(*held, 0) << "and not run";
  EXPECT_FALSE(queue.Run([] {}));
}

// Delayed work runs once on the UI thread when its time has passed on the clock, and not at all
// when the queue ends first or its timer cannot be set, which the caller is told.
TEST(UiWorkQueueTest, DelayedWorkRunsOnceWhenItsTimeHasPassed) {
  testing_support::ManualClock clock;
  win32::UiWorkQueue queue;
  queue.EnsureCreated();
  int ran = 0;
  EXPECT_TRUE(queue.RunAfter(500, [&] { ++ran; }));
  Pump();
  // Work set for 500 ms has not run at 499 ms, runs at 500 ms, and runs no more after that.
  clock.Advance(499);
  Pump();
  EXPECT_EQ(ran, 0) << "before its time";
  clock.Advance(1);
  Pump();
  EXPECT_EQ(ran, 1);
  clock.Advance(2000);
  Pump();
  EXPECT_EQ(ran, 1) << "once";

  const auto held = std::make_shared<int>(0);
  ASSERT_TRUE(queue.RunAfter(100, [held] { ++*held; }));
  Pump();
  queue.Destroy();
  EXPECT_EQ(held.use_count(), 1) << "the delayed work was freed";
  clock.Advance(200);
  Pump();
  EXPECT_EQ(*held, 0) << "and not run";
  EXPECT_FALSE(queue.RunAfter(100, [] {})) << "no window";

  win32::UiWorkQueue refused;
  refused.EnsureCreated();
  {
    // The guard refuses timers only within this block and lets them be set again when it ends,
    // even if the expectation fails.
    struct NoTimers {
      NoTimers() { win32::SetTimersRefused(true); }
      ~NoTimers() { win32::SetTimersRefused(false); }
    } noTimers;
    EXPECT_FALSE(refused.RunAfter(100, [&] { ++ran; })) << "no timer to be had";
  }
  clock.Advance(200);
  Pump();
  EXPECT_EQ(ran, 1) << "the work was dropped";
  EXPECT_TRUE(refused.RunAfter(100, [&] { ++ran; }));
  clock.Advance(100);
  Pump();
  EXPECT_EQ(ran, 2) << "timers to be had again";
}

TEST(SendMessageTest, FromAnotherThreadRunsOnTheUiThreadAndReturnsTheResult) {
  RecordingWindow window;
  std::atomic<LRESULT> result{0};
  std::thread sender([&] { result = SendMessageA(window.handle(), WM_USER, 41, 0); });
  while (window.received.empty()) Pump();
  sender.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(window.threads.front(), std::this_thread::get_id());
}

TEST(TimerTest, DueTimersFireInDueOrderOnTheManualClock) {
  testing_support::ManualClock clock;
  RecordingWindow window;
  // A timer on a window returns the id it was given.
  ASSERT_EQ(SetTimer(window.handle(), 7, 300, nullptr), 7u);
  ASSERT_EQ(SetTimer(window.handle(), 3, 100, nullptr), 3u);
  EXPECT_EQ(Pump(), 0);
  clock.Advance(99);
  EXPECT_EQ(Pump(), 0);
  clock.Advance(1);
  EXPECT_EQ(Pump(), 1);
  // Timer 3 fired at 100 and was due again at 200. At 350, timers 3 and 7 are both due, and 3
  // comes first. Timer 3 is also past 300, yet fires only once, so Pump returns 2.
  clock.Advance(250);  // both due now: 3 (due at 200) before 7 (due at 300)
  EXPECT_EQ(Pump(), 2);
  ASSERT_EQ(window.received.size(), 3u);
  EXPECT_EQ(window.received[0].wParam, 3u);
  EXPECT_EQ(window.received[1].wParam, 3u);
  EXPECT_EQ(window.received[2].wParam, 7u);
  for (const auto& m : window.received) EXPECT_EQ(m.message, WM_TIMER);
}

TEST(TimerTest, KillTimerStopsItAndAGoneWindowKillsAll) {
  testing_support::ManualClock clock;
  RecordingWindow window;
  SetTimer(window.handle(), 1, 50, nullptr);
  SetTimer(window.handle(), 2, 50, nullptr);
  EXPECT_TRUE(KillTimer(window.handle(), 1));
  // A timer already killed cannot be killed again.
  EXPECT_FALSE(KillTimer(window.handle(), 1));
  clock.Advance(60);
  EXPECT_EQ(Pump(), 1);
  window.Close();
  // Closing the window removes its remaining timer. A timer cannot be set on the gone handle, so
  // SetTimer returns 0.
  EXPECT_FALSE(win32::NextTimerDueNanos().has_value());
  EXPECT_EQ(SetTimer(window.handle(), 3, 50, nullptr), 0u);
}

TEST(MulDivTest, RoundsHalfAwayFromZeroAndFailsOnZero) {
  struct Case {
    int a, b, c, expected;
  };
  // The result is a*b/c, rounded half away from zero. 11*96/72 is 14.67, giving 15. 1/2 gives 1
  // and -1/2 gives -1. Division by zero gives -1, and so does 0x7FFFFFFF*2/1, whose result does
  // not fit in an int.
  const Case cases[] = {{9, 96, 72, 12},  {11, 96, 72, 15}, {-9, 96, 72, -12}, {1, 1, 2, 1},
                        {-1, 1, 2, -1},   {5, 3, 0, -1},    {0x7FFFFFFF, 2, 1, -1}};
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
