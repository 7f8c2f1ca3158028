#pragma once
// The main window tells the user what the connection to the counter's front does: the title says
// while the front is down or the terminal is not logged in, and a box says it once when the front
// drops, and what will happen when it comes back. When the front comes back the terminal logs in
// again with the session's account (once, however often the front came back meanwhile), or asks
// through the login dialog when it keeps no password for it (or the counter refused the one kept).
// One login dialog at a time: while it is open, a return of the front leaves the login to it. A
// drop of the front during the login again is no answer about the password: the return after it
// logs in again with the kept one.
#include <functional>

#include "Afx/AfxWin.h"
#include "TradeCore/TradeCoreControl.h"

class ConnectionWatch {
 public:
  // `title` is the main window's own; `logIn` runs the login dialog over the main window and is
  // true once logged in.
  ConnectionWatch(CWnd& mainWindow, const CString& title, std::function<bool(CWnd& mainWindow)> logIn);
  // The news stops.
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

 private:
  void Hear(tradecore::ConnectionNews news);
  void LogInAgain(CWnd& mainWindow);
  // The title with the state after it; null: the plain title.
  void ShowState(CWnd& mainWindow, const char* state);

  HWND window_;
  CString title_;
  std::function<bool(CWnd&)> logIn_;
  bool loginDialogOpen_ = false;
};
