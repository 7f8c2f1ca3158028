// Window calls from worker threads: each is carried out on the UI thread while the worker waits,
// as a message sent to the window's thread is on Windows, and a call about a window that is gone
// does nothing. Run under ThreadSanitizer, these tests also prove that no worker touches a widget
// or the handle table unlocked.
#include <gtest/gtest.h>

#include <QWidget>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

// Records on which thread its handlers ran.
class CRecorderWnd : public CWnd {
 public:
  std::vector<std::thread::id> handlerThreads;
  int paints = 0;

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    handlerThreads.push_back(std::this_thread::get_id());
  }
  afx_msg void OnSize(UINT, int, int) { handlerThreads.push_back(std::this_thread::get_id()); }
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam) {
    handlerThreads.push_back(std::this_thread::get_id());
    return DefWindowProc(WM_SETTEXT, wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorderWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETTEXT, &CRecorderWnd::OnSetText)
END_MESSAGE_MAP()

// Runs `work` on a worker thread while this (the UI) thread pumps, as a UI thread does while
// workers run.
void RunOnWorker(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) afx::PumpMessage();
  worker.join();
  testing_support::PumpUntilIdle();
}

TEST(UiThreadCallsTest, AWorkersWindowCallsTakeEffectOnTheUiThreadWithWindowsResults) {
  CRecorderWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "旧", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 80, 60), nullptr, 0));
  testing_support::PumpUntilIdle();  // shown and exposed, so a repaint paints at once
  wnd.handlerThreads.clear();
  wnd.paints = 0;
  struct Step {
    const char* what;
    std::function<BOOL(CWnd&)> call;
    BOOL expected;  // what the call returns on Windows
  };
  const std::vector<Step> steps = {
      {"repaint now",
       [](CWnd& w) {
         w.Invalidate();
         w.UpdateWindow();
         return static_cast<CRecorderWnd&>(w).paints > 0;
       },
       TRUE},
      {"disable: it was enabled", [](CWnd& w) { return w.EnableWindow(FALSE); }, FALSE},
      {"disabled now", [](CWnd& w) { return w.IsWindowEnabled(); }, FALSE},
      {"enable: it was disabled", [](CWnd& w) { return w.EnableWindow(TRUE); }, TRUE},
      {"set the text by its handle",
       [](CWnd& w) {
         SetWindowTextA(w.m_hWnd, "新价");
         char text[16] = {};
         GetWindowTextA(w.m_hWnd, text, sizeof text);
         return CString(text) == "新价";
       },
       TRUE},
      {"resize",
       [](CWnd& w) {
         w.MoveWindow(0, 0, 120, 90);
         CRect client;
         w.GetClientRect(&client);
         return client.Width() == 120 && client.Height() == 90;
       },
       TRUE},
      {"hide: it was visible", [](CWnd& w) { return w.ShowWindow(SW_HIDE); }, TRUE},
      {"hidden now", [](CWnd& w) { return w.IsWindowVisible(); }, FALSE},
      {"show again: it was hidden", [](CWnd& w) { return w.ShowWindow(SW_SHOW); }, FALSE},
      {"hide for good", [](CWnd& w) { return w.ShowWindow(SW_HIDE); }, TRUE},
  };
  std::vector<BOOL> results;
  RunOnWorker([&] {
    for (const Step& step : steps) results.push_back(step.call(wnd));
  });
  ASSERT_EQ(results.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(results[i], steps[i].expected) << steps[i].what;

  QWidget* widget = afx::WidgetOf(wnd.m_hWnd);
  EXPECT_FALSE(widget->isVisible());
  EXPECT_TRUE(widget->isEnabled());
  EXPECT_EQ(widget->windowTitle(), QString::fromUtf16(u"新价"));
  EXPECT_EQ(widget->size(), QSize(120, 90));
  ASSERT_FALSE(wnd.handlerThreads.empty());
  for (const auto& id : wnd.handlerThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Workers keep calling by handle while the UI thread makes and destroys windows, the target
// among them: calls before the end take effect, calls after it fail, and nothing races.
TEST(UiThreadCallsTest, HandleCallsRaceWithWindowsBeingMadeAndDestroyed) {
  CRecorderWnd target;
  ASSERT_TRUE(target.CreateEx(0, nullptr, "目标", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
  const HWND handle = target.m_hWnd;
  std::atomic<bool> stop{false};
  std::atomic<int> running{0};
  std::atomic<int> failedAfterEnd{0};
  std::atomic<int> callsAfterEnd{0};
  std::atomic<bool> gone{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t) {
    ++running;
    workers.emplace_back([&, t] {
      for (int i = 0; !stop; ++i) {
        const bool wasGone = gone;
        BOOL ok = FALSE;
        switch ((t + i) % 4) {
          case 0: ok = SetWindowTextA(handle, i % 2 ? "甲" : "乙"); break;
          case 1: ok = EnableWindow(handle, i % 2) || IsWindowEnabled(handle) || IsWindow(handle); break;
          case 2: ok = InvalidateRect(handle, nullptr, TRUE) && UpdateWindow(handle); break;
          default: ok = ShowWindow(handle, SW_SHOW) || IsWindowVisible(handle); break;
        }
        if (wasGone) {
          ++callsAfterEnd;
          if (!ok) ++failedAfterEnd;
          if (callsAfterEnd > 50) break;
        }
      }
      --running;
    });
  }
  for (int round = 0; round < 30; ++round) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "临时", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
    for (int i = 0; i < 20; ++i) afx::PumpMessage();
    other.DestroyWindow();
  }
  target.DestroyWindow();
  gone = true;
  while (running > 0) afx::PumpMessage();
  stop = true;
  for (auto& w : workers) w.join();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(failedAfterEnd.load(), callsAfterEnd.load());
  EXPECT_GT(callsAfterEnd.load(), 0);
}

TEST(UiThreadCallsTest, AWorkerFindsAWindowByClassAndTitle) {
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "9001-PWX", WS_OVERLAPPED, CRect(0, 0, 40, 40), nullptr, 0));
  HWND found = nullptr;
  HWND missing = reinterpret_cast<HWND>(1);
  char className[16] = {};
  RunOnWorker([&] {
    found = FindWindowA("AfxWnd", "9001-PWX");
    missing = FindWindowA(nullptr, "9002-PWX");
    GetClassNameA(found, className, sizeof className);
  });
  EXPECT_EQ(found, main.m_hWnd);
  EXPECT_EQ(missing, nullptr);
  EXPECT_STREQ(className, "AfxWnd");
}

// The updater's worker gives its tray notices from its own thread.
TEST(UiThreadCallsTest, AWorkerChangesTheTrayIconThroughTheUiThread) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "PatchWarden", WS_OVERLAPPED, CRect(0, 0, 40, 40), nullptr, 0));
  BOOL added = FALSE;
  BOOL changed = FALSE;
  RunOnWorker([&] {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = owner.m_hWnd;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = WM_USER + 1;
    added = Shell_NotifyIcon(NIM_ADD, &data);
    data.uFlags = NIF_INFO;
    std::snprintf(data.szInfo, sizeof data.szInfo, "%s", "正在下载");
    changed = Shell_NotifyIcon(NIM_MODIFY, &data);
  });
  EXPECT_TRUE(added);
  EXPECT_TRUE(changed);
  const std::vector<afx::TrayIconInfo> icons = afx::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].balloonText, "正在下载");
  EXPECT_EQ(icons[0].balloonsShown, 1);
}

}  // namespace

#ifndef NDEBUG  // the check is the debug builds' assertion
namespace {

// A view that drives a control or sends to a window from a vendor's thread stops at once, in the
// thread that made the call, instead of waiting for the UI thread; posting stays open to it.
TEST(UiThreadCallsDeathTest, ControlCallsAndSendsFromAnotherThreadStopAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void(CWnd& frame, CListCtrl& list)> call;
  };
  const Case cases[] = {
      {"a row into a list", [](CWnd&, CListCtrl& list) { list.InsertItem(0, "cu1912"); }},
      {"a cell's text", [](CWnd&, CListCtrl& list) { list.SetItemText(0, 0, "rb2001"); }},
      {"a message sent through the object", [](CWnd& frame, CListCtrl&) { frame.SendMessage(WM_USER + 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          CWnd frame;
          frame.CreateEx(0, nullptr, "", WS_OVERLAPPED, CRect(0, 0, 200, 100), nullptr, 0);
          CListCtrl list;
          list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &frame, 1);
          list.InsertColumn(0, "合约", LVCFMT_LEFT, 80);
          list.InsertItem(0, "ag1912");
          RunOnWorker([&] { c.call(frame, list); });
        },
        "called off the UI thread");
  }
  // Posting from another thread is how workers reach a window.
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_OVERLAPPED, CRect(0, 0, 20, 20), nullptr, 0));
  BOOL posted = FALSE;
  RunOnWorker([&] { posted = frame.PostMessage(WM_NULL); });
  EXPECT_TRUE(posted);
}

}  // namespace
#endif
