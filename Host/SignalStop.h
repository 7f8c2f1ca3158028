#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a call on the UI thread while an object of this class lives: the
// signal's watcher posts it to a window of the object's own, so that what the host waits on (the
// updater's close, a dialog) ends where it runs and the run is cleaned up as at a normal end. It
// says "TerminalHost: stopped by <signal>" when the call is made.
#include <functional>
#include <memory>

#include "HostConsole/StopSignals.h"
#include "Win32/Window.h"

class SignalStop final : private win32::WindowProcedure {
 public:
  // `stop` is called on the UI thread, from its message loop, for the first signal.
  explicit SignalStop(std::function<void()> stop);
  ~SignalStop();
  SignalStop(const SignalStop&) = delete;
  SignalStop& operator=(const SignalStop&) = delete;

  // 128 + the signal's number once one stopped the host, as a shell tells a signal's end; 0 before.
  int ExitStatus() const { return signal_ == 0 ? 0 : 128 + signal_; }

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::function<void()> stop_;
  int signal_ = 0;
  HWND window_;
  // Taken once the window is there, and given back before it goes.
  std::unique_ptr<hostconsole::StopSignals> signals_;
};
