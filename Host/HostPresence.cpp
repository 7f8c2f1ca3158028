#include "HostPresence.h"

#include <cstdio>

#include "Win32/MessageLoop.h"

HostPresence::HostPresence(const std::string& productId)
    : window_(win32::RegisterWindowHandle(*this)), marker_(productId) {
  if (marker_.held()) channel_ = win32::CommandChannelServer::Start(productId, window_);
}

HostPresence::~HostPresence() {
  channel_.reset();
  win32::UnregisterWindowHandle(window_);
}

void HostPresence::RunUntilClosed() {
  win32::RunMessageLoop([this] { return closed_; });
}

LRESULT HostPresence::HandleMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message == RegisterWindowMessageA("MSG_DIRECT_CLOSE_QVT")) {
    std::printf("TerminalHost: asked to close\n");
    closed_ = true;
  } else if (message == RegisterWindowMessageA(win32::kRaiseMessageName)) {
    std::printf("TerminalHost: raised\n");
  }
  std::fflush(stdout);
  return 0;
}
