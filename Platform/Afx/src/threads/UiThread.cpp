#include "UiThread.h"

namespace afx::detail {

UINT RunOnUiThreadMessage() {
  static const UINT message = RegisterWindowMessageA("TkAfx.RunOnUiThread");
  return message;
}

bool RunOnUiThread(HWND window, const std::function<void()>& work) {
  if (win32::IsUiThread()) {
    work();
    return true;
  }
  // The window layer answers 1 once it ran the call; a window that is gone answers 0.
  return SendMessageA(window, RunOnUiThreadMessage(), 0, reinterpret_cast<LPARAM>(&work)) == 1;
}

}  // namespace afx::detail
