#pragma once
// The window functions that take a handle, as worker threads call them: from any thread, each is
// carried out by the UI thread (the caller waits), and a call about a window that is gone does
// nothing and returns FALSE or 0.
#include "Win32/Input.h"
#include "Win32/Window.h"

BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
BOOL DestroyWindow(HWND hWnd);
inline BOOL SetWindowText(HWND hWnd, LPCSTR lpString) { return SetWindowTextA(hWnd, lpString); }
inline int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) { return GetWindowTextA(hWnd, lpString, nMaxCount); }
// The cursor's screen position; bringing a top-level window to the front; whether it is minimised.
BOOL GetCursorPos(POINT* lpPoint);
BOOL SetForegroundWindow(HWND hWnd);
BOOL IsIconic(HWND hWnd);
// The longest time, in milliseconds, between two clicks that the windowing system takes as a
// double-click (the desktop's setting).
UINT GetDoubleClickTime();
