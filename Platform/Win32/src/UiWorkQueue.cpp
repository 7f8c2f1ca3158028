#include "Win32/UiWorkQueue.h"

#include <memory>

namespace win32 {
namespace {

constexpr UINT kRunWork = WM_APP + 1;  // the queue's own window takes no other message
using Work = std::function<void()>;

}  // namespace

UiWorkQueue::~UiWorkQueue() { Destroy(); }

void UiWorkQueue::EnsureCreated() {
  MutexLock lock(mutex_);
  if (window_ == nullptr) window_ = RegisterWindowHandle(*this);
}

bool UiWorkQueue::Run(std::function<void()> work) {
  auto queued = std::make_unique<Work>(std::move(work));
  MutexLock lock(mutex_);
  if (window_ == nullptr || !PostMessageA(window_, kRunWork, 0, reinterpret_cast<LPARAM>(queued.get()))) return false;
  queued.release();  // the queue's window frees it when it runs
  return true;
}

bool UiWorkQueue::RunAfter(UINT milliseconds, std::function<void()> work) {
  ASSERT_ON_UI_THREAD();
  MutexLock lock(mutex_);
  if (window_ == nullptr) return false;
  const UINT_PTR id = ++nextTimer_;
  if (SetTimer(window_, id, milliseconds, nullptr) == 0) return false;
  delayed_.emplace(id, std::move(work));
  return true;
}

void UiWorkQueue::Destroy() {
  HWND window;
  {
    MutexLock lock(mutex_);
    window = window_;
    window_ = nullptr;
    delayed_.clear();  // the window's timers go with it
  }
  if (window == nullptr) return;
  // Take back what is still queued for the window before it goes.
  MSG msg{};
  while (PeekMessageA(&msg, window, kRunWork, kRunWork, PM_REMOVE)) {
    delete reinterpret_cast<Work*>(msg.lParam);
  }
  UnregisterWindowHandle(window);
}

LRESULT UiWorkQueue::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    // Delayed work runs once.
    KillTimer(window, wParam);
    Work work;
    {
      MutexLock lock(mutex_);
      const auto found = delayed_.find(wParam);
      if (found == delayed_.end()) return 0;
      work = std::move(found->second);
      delayed_.erase(found);
    }
    if (work) work();
    return 0;
  }
  if (message != kRunWork) return 0;
  std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
  if (work && *work) (*work)();
  return 0;
}

}  // namespace win32
