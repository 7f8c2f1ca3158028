#include "HostPresence.h"

#include <csignal>
#include <cstdio>

#include "HostConsole/StopSignals.h"
#include "Win32/MessageLoop.h"

namespace {

// Posted by the signal watcher to the presence's own window.
constexpr UINT kStopSignalMessage = WM_APP + 1;

}  // namespace

HostPresence::HostPresence(const std::string& productId)
    : productId_(productId), window_(win32::RegisterWindowHandle(*this)), marker_(productId) {
  if (marker_.held()) channel_ = win32::CommandChannelServer::Start(productId, window_);
}

HostPresence::~HostPresence() {
  channel_.reset();
  win32::UnregisterWindowHandle(window_);
}

int HostPresence::RunUntilClosed() {
  // The signal arrives on the watcher's thread; the wait ends on this one, through the queue.
  const HWND window = window_;
  const hostconsole::StopSignals stopSignals(
      [window](int signal) { PostMessageA(window, kStopSignalMessage, static_cast<WPARAM>(signal), 0); });
  // Told once the signals are taken: from this line on they end the wait.
  std::printf("TerminalHost: running as %s\n", productId_.c_str());
  std::fflush(stdout);
  win32::RunMessageLoop([this] { return closed_; });
  return stopSignal_ == 0 ? 0 : 128 + stopSignal_;
}

LRESULT HostPresence::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == kStopSignalMessage) {
    stopSignal_ = static_cast<int>(wParam);
    std::printf("TerminalHost: stopped by %s\n", stopSignal_ == SIGINT ? "SIGINT" : "SIGTERM");
    closed_ = true;
  } else if (message == RegisterWindowMessageA("MSG_DIRECT_CLOSE_QVT")) {
    std::printf("TerminalHost: asked to close\n");
    closed_ = true;
  } else if (message == RegisterWindowMessageA(win32::kRaiseMessageName)) {
    std::printf("TerminalHost: raised\n");
  }
  std::fflush(stdout);
  return 0;
}
