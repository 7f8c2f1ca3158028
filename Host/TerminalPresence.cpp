#include "TerminalPresence.h"

TerminalPresence::TerminalPresence(const std::string& productId) {
  if (!productId.empty()) presence_ = std::make_unique<HostPresence>(productId);
}

bool TerminalPresence::Refused() const { return presence_ != nullptr && presence_->Refused(); }

void TerminalPresence::Serve(CWnd& mainWindow) {
  mainWindow_ = mainWindow.GetSafeHwnd();
  if (presence_ == nullptr) return;
  presence_->Answer({[this] { Close(); }, [this] { Raise(); }});
}

void TerminalPresence::TellRunning() const {
  if (presence_ != nullptr) presence_->TellRunning();
}

void TerminalPresence::Close() {
  // The window itself closes at the check of the loop that runs it, never inside a step of the
  // terminal's own; a login dialog ends as its Cancel ends it.
  closeAsked_ = true;
  if (login_ != nullptr && login_->GetSafeHwnd() != nullptr) login_->PostMessage(WM_CLOSE);
}

void TerminalPresence::CloseWhenFree() const {
  if (!closeAsked_ || mainWindow_ == nullptr || !IsWindow(mainWindow_)) return;
  CWnd* window = CWnd::FromHandle(mainWindow_);
  if (window->IsWindowEnabled()) window->SendMessage(WM_CLOSE);
}

void TerminalPresence::Raise() const {
  if (mainWindow_ == nullptr || !IsWindow(mainWindow_)) return;
  CWnd* window = CWnd::FromHandle(mainWindow_);
  // Back from the task bar as a click on its button brings it.
  if (IsIconic(mainWindow_)) window->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  window->SetForegroundWindow();
  // A dialog the user must answer stays in front of it.
  if (login_ != nullptr && login_->GetSafeHwnd() != nullptr) login_->SetForegroundWindow();
}
