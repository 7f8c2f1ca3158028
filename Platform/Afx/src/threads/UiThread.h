#pragma once
// Window calls made from other threads. As on Windows, a call about a window from a thread that
// does not own it behaves as a message sent to the window's thread: the UI thread carries it out
// while the caller waits, so Qt widgets and window state are only ever touched by the UI thread.
#include <functional>

#include "Win32/Window.h"

namespace afx::detail {

// Runs `work` on the UI thread: at once when called there, otherwise sent to `window` and carried
// out by the UI thread's pump. False (and `work` not run) when the window is gone.
bool RunOnUiThread(HWND window, const std::function<void()>& work);
// The private message that carries such a call; the window layer runs it instead of handing it on.
UINT RunOnUiThreadMessage();

// RunOnUiThread for a call with a result; `gone` when the window no longer exists.
template <typename R, typename F>
R CallOnUiThread(HWND window, R gone, F&& call) {
  R result = gone;
  RunOnUiThread(window, [&] { result = call(); });
  return result;
}

}  // namespace afx::detail
