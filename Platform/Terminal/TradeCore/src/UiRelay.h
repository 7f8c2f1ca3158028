#pragma once
// Runs work on the UI thread: a hidden window of TradeCore's own, made on the UI thread, to which
// any thread posts what has to happen there (quote pushes to observers, notices sent to views).
#include <functional>

#include "Win32/Mutex.h"
#include "Win32/Window.h"

namespace tradecore {

class UiRelay final : public win32::WindowProcedure {
 public:
  ~UiRelay();
  // Makes the hidden window; called on the UI thread, before anything is relayed. Idempotent.
  void EnsureCreated();
  // Queues `work` for the UI thread; false (and the work dropped) when there is no relay yet.
  bool Run(std::function<void()> work);
  // Ends the hidden window; work still queued is dropped with it.
  void Destroy();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  win32::Mutex mutex_;
  HWND window_ GUARDED_BY(mutex_) = nullptr;
};

}  // namespace tradecore
