/*
 * Lets the host stand as a product's running application. It registers a message window and holds
 * the product's instance marker, and starts the command channel on that window only when the
 * marker is held. RunUntilClosed handles messages until closed_ is set, either by HandleMessage on
 * the close message or by a signal. The close and raise messages also run the answers given, when
 * there are any.
 */
#include "HostPresence.h"

#include <cstdio>

#include "SignalStop.h"
#include "Win32/Instance.h"
#include "Win32/MessageLoop.h"

HostPresence::HostPresence(const std::string& productId)
    : productId_(productId), window_(win32::RegisterWindowHandle(*this)), marker_(productId) {
  if (marker_.held()) channel_ = win32::CommandChannelServer::Start(productId, window_);
}

bool HostPresence::Refused() const {
  if (marker_.held() && channel_ != nullptr) return false;
  // An empty runtime folder is taken as the reason no marker could be held. Otherwise a marker
  // held elsewhere and a channel that did not start are both reported as already running.
  if (win32::RuntimeFolder().empty()) {
    std::fprintf(stderr,
                 "TerminalHost: no private runtime folder for the marker of %s: the runtime folder is not this "
                 "user's own or others can write it (XDG_RUNTIME_DIR must name a folder of this user's that no "
                 "other user can enter or write; without it, remove a tk-runtime folder of this user that another "
                 "user made or can write)\n",
                 productId_.c_str());
  } else {
    std::fprintf(stderr, "TerminalHost: %s is already running\n", productId_.c_str());
  }
  return true;
}

HostPresence::~HostPresence() {
  // The channel goes before the window it was started on is unregistered.
  channel_.reset();
  win32::UnregisterWindowHandle(window_);
}

void HostPresence::TellRunning() const {
  std::printf("TerminalHost: running as %s\n", productId_.c_str());
  std::fflush(stdout);
}

int HostPresence::RunUntilClosed() {
  const SignalStop stop([this] { closed_ = true; });
  // Told once the signals are taken: from this line on they end the wait.
  TellRunning();
  win32::RunMessageLoop([this] { return closed_; });
  return stop.ExitStatus();
}

LRESULT HostPresence::HandleMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message == RegisterWindowMessageA("MSG_DIRECT_CLOSE_QVT")) {
    std::printf("TerminalHost: asked to close\n");
    std::fflush(stdout);
    closed_ = true;
    if (answers_.close) answers_.close();
  } else if (message == RegisterWindowMessageA(win32::kRaiseMessageName)) {
    if (answers_.raise) answers_.raise();
    std::printf("TerminalHost: raised\n");
  }
  std::fflush(stdout);
  return 0;
}
