// Posting from other threads: every record reaches its window once, on the UI thread, and a post
// to a window that is gone fails so that the sender can free its record.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

// The id is WM_USER plus an offset, so it stays in the range WM_USER to 0x7FFF that a window class
// may use for its own messages.
constexpr UINT WM_ORDER_RETURN = WM_USER + 11008;

// The sender's index and its running count, so the receiver can check each sender's order
// separately.
struct Record {
  int thread;
  int sequence;
};

class CReceiverWnd : public CWnd {
 public:
  std::vector<Record> received;
  std::vector<std::thread::id> threads;

 protected:
  // Takes over the posted record: copies it into received, notes the thread that handled it, then
  // deletes it, so each accepted post is freed here once.
  afx_msg LRESULT OnOrderReturn(WPARAM, LPARAM lParam) {
    auto* record = reinterpret_cast<Record*>(lParam);
    received.push_back(*record);
    threads.push_back(std::this_thread::get_id());
    delete record;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReceiverWnd, CWnd)
  ON_MESSAGE(WM_ORDER_RETURN, &CReceiverWnd::OnOrderReturn)
END_MESSAGE_MAP()

TEST(CrossThreadPostTest, EveryRecordArrivesOnceOnTheUiThreadInEachSendersOrder) {
  CReceiverWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "收", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
  // Only the raw handle goes to the senders, so no other thread touches the CWnd object.
  const HWND target = wnd.m_hWnd;
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([target, t] {
      for (int i = 0; i < kEach; ++i) {
        auto* record = new Record{t, i};
        // A refused post never reaches the handler, so the record is still the sender's to delete.
        if (!PostMessageA(target, WM_ORDER_RETURN, 0, reinterpret_cast<LPARAM>(record))) delete record;
      }
    });
  }
  while (wnd.received.size() < static_cast<std::size_t>(kThreads * kEach)) afx::PumpMessage();
  // The senders are joined only after all 1200 (4 × 300) records have arrived.
  for (auto& s : senders) s.join();
  // Anything still queued is drained, so a record delivered twice would show up as a size above
  // 1200 in the next check.
  testing_support::PumpUntilIdle();
  ASSERT_EQ(wnd.received.size(), static_cast<std::size_t>(kThreads * kEach));
  // next[t] is the sequence expected next from sender t. For example, after records 0 and 1 from
  // sender 2, next[2] is 2, so a gap or a repeat fails. Senders may interleave with one another.
  std::vector<int> next(kThreads, 0);
  for (std::size_t i = 0; i < wnd.received.size(); ++i) {
    EXPECT_EQ(wnd.threads[i], std::this_thread::get_id());
    const Record& r = wnd.received[i];
    EXPECT_EQ(r.sequence, next[static_cast<std::size_t>(r.thread)]++);
  }
}

TEST(CrossThreadPostTest, PostsToAWindowThatIsGoneFailAndTheSenderFreesTheRecord) {
  CReceiverWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "收", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
  const HWND target = wnd.m_hWnd;
  constexpr int kEach = 100;
  // 0 while the first batch goes out, 1 while the sender waits, and 2 once the window is destroyed
  // and the second batch may start.
  std::atomic<int> phase{0};
  std::atomic<int> accepted{0};
  std::atomic<int> refused{0};
  std::thread sender([&] {
    for (int i = 0; i < kEach; ++i) {
      if (PostMessageA(target, WM_ORDER_RETURN, 0, reinterpret_cast<LPARAM>(new Record{0, i}))) ++accepted;
    }
    phase = 1;
    while (phase != 2) std::this_thread::yield();
    for (int i = 0; i < kEach; ++i) {
      auto* record = new Record{0, kEach + i};
      if (!PostMessageA(target, WM_ORDER_RETURN, 0, reinterpret_cast<LPARAM>(record))) {
        delete record;  // a failed post leaves the record with its sender
        ++refused;
      }
    }
  });
  while (phase != 1 || wnd.received.size() < static_cast<std::size_t>(kEach)) afx::PumpMessage();
  // The window is destroyed only after all 100 first-batch records were handled, so none of them
  // is left queued for it.
  wnd.DestroyWindow();
  phase = 2;
  sender.join();
  EXPECT_EQ(accepted.load(), kEach);
  EXPECT_EQ(refused.load(), kEach);
  // Zero from PumpUntilIdle and an unchanged count mean that no refused record was queued or
  // delivered.
  EXPECT_EQ(testing_support::PumpUntilIdle(), 0);
  EXPECT_EQ(wnd.received.size(), static_cast<std::size_t>(kEach));
}

}  // namespace
