#include "ConnectionWatch.h"

#include <cstdio>

#include "TradeCore/TradeCore.h"

namespace {

constexpr const char kFrontDown[] = "连接断开";
constexpr const char kLoggingIn[] = "正在重新登录";
constexpr const char kLoggedOut[] = "未登录";
constexpr const char kDroppedBox[] = "与交易服务器的连接已断开! \r\n连接恢复后将自动重新登录。";
// When no password is kept (the counter refused it, or the login dialog is waiting for the user).
constexpr const char kDroppedAskBox[] = "与交易服务器的连接已断开! \r\n连接恢复后请在登录窗口中重新登录。";

}  // namespace

ConnectionWatch::ConnectionWatch(CWnd& mainWindow, const CString& title, std::function<bool(CWnd&)> logIn)
    : window_(mainWindow.GetSafeHwnd()), title_(title), logIn_(std::move(logIn)) {
  tradecore::SetConnectionWatcher([this](tradecore::ConnectionNews news) { Hear(news); });
}

ConnectionWatch::~ConnectionWatch() { tradecore::SetConnectionWatcher(nullptr); }

void ConnectionWatch::Hear(tradecore::ConnectionNews news) {
  // The main window may have closed while the news was on its way.
  CWnd* mainWindow = ::IsWindow(window_) ? CWnd::FromHandlePermanent(window_) : nullptr;
  if (mainWindow == nullptr) return;
  if (news == tradecore::ConnectionNews::Dropped) {
    std::printf("TerminalHost: the front dropped\n");
    std::fflush(stdout);
    ShowState(*mainWindow, kFrontDown);
    const bool logsInByItself = tradecore::KeepsPassword() && !loginDialogOpen_;
    AfxMessageBox(logsInByItself ? kDroppedBox : kDroppedAskBox, MB_ICONWARNING);
    return;
  }
  // The open login dialog logs in when the user answers it.
  if (loginDialogOpen_) {
    ShowState(*mainWindow, kLoggedOut);
    return;
  }
  // Several returns of the front may be told after one login again already took: it stands.
  if (Order_IsLogin() == 1) {
    ShowState(*mainWindow, nullptr);
    return;
  }
  LogInAgain(*mainWindow);
}

void ConnectionWatch::LogInAgain(CWnd& mainWindow) {
  ShowState(mainWindow, kLoggingIn);
  const tradecore::LoginAgainEnd end = tradecore::TryLogInAgain();
  if (end == tradecore::LoginAgainEnd::LoggedIn) {
    std::printf("TerminalHost: logged in again as %s\n", Order_GetUserID().GetString());
    std::fflush(stdout);
    ShowState(mainWindow, nullptr);
    return;
  }
  // A drop at any point of the login again (or a front down when it started), whether or not the
  // front is back by now: no answer about the password, and the return that follows the drop logs
  // in again with the kept one.
  if (end == tradecore::LoginAgainEnd::Dropped) {
    ShowState(mainWindow, kFrontDown);
    return;
  }
  std::printf("TerminalHost: no login again with the kept password; the login dialog asks\n");
  std::fflush(stdout);
  ShowState(mainWindow, kLoggedOut);
  if (!logIn_) return;
  loginDialogOpen_ = true;
  const bool loggedIn = logIn_(mainWindow);
  loginDialogOpen_ = false;
  if (loggedIn) ShowState(mainWindow, nullptr);
}

void ConnectionWatch::ShowState(CWnd& mainWindow, const char* state) {
  mainWindow.SetWindowText(state == nullptr ? title_ : title_ + " [" + state + "]");
}
