/*
 * Win32-style window functions that take an HWND and route the work through WithWindow. WithWindow
 * runs it on the UI thread by way of CallOnUiThread, checks the handle there, and calls the
 * matching CWnd member. A handle that is no window, or a window whose thread does not carry out
 * the call, yields the fallback given (FALSE or 0) and no member runs. GetCursorPos and
 * GetDoubleClickTime read Qt state directly, without that routing.
 */
#include "Afx/WindowCalls.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

#include "Afx/AfxUi.h"
#include "Afx/CWnd.h"
#include "UiThread.h"

using afx::detail::CallOnUiThread;

namespace {

// Runs `call` with the window's object on the UI thread; `gone` when there is no window.
template <typename R, typename F>
R WithWindow(HWND hWnd, R gone, F&& call) {
  // The handle is checked inside the lambda, so on the UI thread at the moment the work runs. A
  // window destroyed before the pump gets to the call therefore gives `gone` and is never used.
  return CallOnUiThread(hWnd, gone, [&]() -> R {
    CWnd* wnd = IsWindow(hWnd) ? CWnd::FromHandle(hWnd) : nullptr;
    // The cast lets members that return BOOL, int or similar feed one result type R; a handle with
    // no CWnd object falls back to `gone`.
    return wnd ? static_cast<R>(call(*wnd)) : gone;
  });
}

}  // namespace

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  return WithWindow(hWnd, FALSE, [&](CWnd& w) { return w.ShowWindow(nCmdShow); });
}
BOOL IsWindowVisible(HWND hWnd) {
  return WithWindow(hWnd, FALSE, [](CWnd& w) { return w.IsWindowVisible(); });
}
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  return WithWindow(hWnd, FALSE, [&](CWnd& w) { return w.EnableWindow(bEnable); });
}
BOOL IsWindowEnabled(HWND hWnd) {
  return WithWindow(hWnd, FALSE, [](CWnd& w) { return w.IsWindowEnabled(); });
}
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  // InvalidateRect has nothing to report, so any existing window answers TRUE and only a missing
  // one answers FALSE.
  return WithWindow(hWnd, FALSE, [&](CWnd& w) {
    w.InvalidateRect(lpRect, bErase);
    return TRUE;
  });
}
BOOL UpdateWindow(HWND hWnd) {
  return WithWindow(hWnd, FALSE, [](CWnd& w) {
    w.UpdateWindow();
    return TRUE;
  });
}
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  return WithWindow(hWnd, FALSE, [&](CWnd& w) {
    w.SetWindowText(lpString);
    return TRUE;
  });
}
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  // The buffer is emptied first, so a caller that ignores the 0 from a vanished window still reads
  // an empty string instead of old bytes.
  if (lpString && nMaxCount > 0) *lpString = '\0';
  return WithWindow(hWnd, 0, [&](CWnd& w) { return w.GetWindowText(lpString, nMaxCount); });
}
BOOL DestroyWindow(HWND hWnd) {
  return WithWindow(hWnd, FALSE, [](CWnd& w) { return w.DestroyWindow(); });
}

BOOL GetCursorPos(POINT* lpPoint) {
  if (!lpPoint) return FALSE;
  const QPoint at = QCursor::pos();
  *lpPoint = POINT{at.x(), at.y()};
  return TRUE;
}

BOOL SetForegroundWindow(HWND hWnd) {
  return WithWindow(hWnd, FALSE, [](CWnd& w) {
    QWidget* widget = afx::WidgetOf(w.m_hWnd);
    if (!widget) return FALSE;
    // A child widget cannot be raised or activated on its own, so the call goes to its top-level
    // window.
    widget = widget->window();
    widget->raise();
    widget->activateWindow();
    return TRUE;
  });
}

BOOL IsIconic(HWND hWnd) {
  return WithWindow(hWnd, FALSE, [](CWnd& w) {
    const QWidget* widget = afx::WidgetOf(w.m_hWnd);
    // Only a top-level widget can be minimized, so a child window reports FALSE even when its
    // frame is iconic.
    return widget && widget->isWindow() && widget->isMinimized() ? TRUE : FALSE;
  });
}

UINT GetDoubleClickTime() {
  // Style hints cannot be read before a QGuiApplication exists, so 500 ms is returned until then.
  constexpr UINT kWindowsDefault = 500;  // before the application exists
  if (QGuiApplication::instance() == nullptr) return kWindowsDefault;
  // A negative interval from Qt is clamped to 0 before the cast, so it cannot wrap to a huge
  // unsigned value.
  return static_cast<UINT>(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}
