#pragma once
// Runs work on the UI thread: a hidden window, made on the UI thread, to which any thread posts
// what has to happen there; the UI thread's message loop runs it, in the order it was queued, or
// once a delay has passed on the one clock.
#include <functional>
#include <map>

#include "Win32/Mutex.h"
#include "Win32/Window.h"

namespace win32 {

class UiWorkQueue final : public WindowProcedure {
 public:
  UiWorkQueue() = default;
  ~UiWorkQueue();
  UiWorkQueue(const UiWorkQueue&) = delete;
  UiWorkQueue& operator=(const UiWorkQueue&) = delete;

  // Makes the hidden window; called on the UI thread, before anything is queued. Idempotent.
  void EnsureCreated();
  // Queues `work` for the UI thread; false (and the work dropped) when there is no window.
  bool Run(std::function<void()> work);
  // On the UI thread, which owns the window's timers: runs `work` there once `milliseconds` have
  // passed (a window timer, read on the one clock); false (and the work dropped) when there is no
  // window or its timer cannot be set.
  bool RunAfter(UINT milliseconds, std::function<void()> work);
  // Ends the hidden window; work still queued is dropped with it.
  void Destroy();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Mutex mutex_;
  HWND window_ GUARDED_BY(mutex_) = nullptr;
  // The delayed work by its timer's id.
  std::map<UINT_PTR, std::function<void()>> delayed_ GUARDED_BY(mutex_);
  UINT_PTR nextTimer_ GUARDED_BY(mutex_) = 0;
};

}  // namespace win32
