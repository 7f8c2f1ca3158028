/*
 * Hands work to the UI thread through a hidden window: Run boxes each function on the heap and
 * posts its pointer in a private WM_APP message, and HandleMessage takes the pointer back and runs
 * it. The mutex guards only the handle, so EnsureCreated must come first.
 */
#include "UiRelay.h"

#include <memory>

namespace tradecore {
namespace {

constexpr UINT kRunWork = WM_APP + 1;
using Work = std::function<void()>;

}  // namespace

UiRelay::~UiRelay() { Destroy(); }

void UiRelay::EnsureCreated() {
  win32::MutexLock lock(mutex_);
  if (window_ == nullptr) window_ = win32::RegisterWindowHandle(*this);
}

bool UiRelay::Run(std::function<void()> work) {
  // The box stays owned here until the post succeeds, so a missing window or a failed post frees
  // it on return.
  auto queued = std::make_unique<Work>(std::move(work));
  win32::MutexLock lock(mutex_);
  if (window_ == nullptr || !PostMessageA(window_, kRunWork, 0, reinterpret_cast<LPARAM>(queued.get()))) return false;
  queued.release();  // the relay's window frees it when it runs
  return true;
}

void UiRelay::Destroy() {
  HWND window;
  {
    win32::MutexLock lock(mutex_);
    window = window_;
    window_ = nullptr;
  }
  if (window == nullptr) return;
  // Take back what is still queued for the window before it goes.
  MSG msg{};
  while (PeekMessageA(&msg, window, kRunWork, kRunWork, PM_REMOVE)) {
    delete reinterpret_cast<Work*>(msg.lParam);
  }
  win32::UnregisterWindowHandle(window);
}

LRESULT UiRelay::HandleMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message != kRunWork) return 0;
  // Taking ownership before the call frees the box even when the function is empty.
  std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
  if (work && *work) (*work)();
  return 0;
}

}  // namespace tradecore
