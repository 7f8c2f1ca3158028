#include "SignalStop.h"

#include <csignal>
#include <cstdio>
#include <utility>

namespace {

// Posted by the signal watcher to the object's own window.
constexpr UINT kStopSignalMessage = WM_APP + 1;

}  // namespace

SignalStop::SignalStop(std::function<void()> stop)
    : stop_(std::move(stop)), window_(win32::RegisterWindowHandle(*this)) {
  const HWND window = window_;
  signals_ = std::make_unique<hostconsole::StopSignals>(
      [window](int signal) { PostMessageA(window, kStopSignalMessage, static_cast<WPARAM>(signal), 0); });
}

SignalStop::~SignalStop() {
  // The watcher ends before the window goes: nothing posts to a handle that is no longer its.
  signals_.reset();
  win32::UnregisterWindowHandle(window_);
}

LRESULT SignalStop::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message != kStopSignalMessage || signal_ != 0) return 0;
  signal_ = static_cast<int>(wParam);
  std::printf("TerminalHost: stopped by %s\n", signal_ == SIGINT ? "SIGINT" : "SIGTERM");
  std::fflush(stdout);
  if (stop_) stop_();
  return 0;
}
