#pragma once
// Window classes by name, and finding top-level windows by class and title.
//
// A program may register a class as a copy of another (GetClassInfoA, a new name, RegisterClassA):
// windows made with the new name behave as the old class and keep the new name, so FindWindowA
// finds them by it. A class with a window procedure of its own cannot be registered here: window
// behaviour belongs to the window layer's classes and to message maps.
#include "Afx/CWnd.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using ATOM = WORD;

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
using WNDCLASS = WNDCLASSA;

// The window class's default behaviour for a message.
LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Fills `lpWndClass` for a class known by name; FALSE for an unknown one.
BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASSA* lpWndClass);
// 0 when the name is taken or the procedure is not one GetClassInfoA or DefWindowProcA gave.
ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
// TRUE when the class is registered now, also when it already was.
BOOL AfxRegisterClass(WNDCLASSA* lpWndClass);
int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
// The newest top-level window whose class (when given) and title (when given) match, both
// compared without regard to case; null when none does. Any thread may call it.
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);

inline BOOL GetClassInfo(HINSTANCE h, LPCSTR name, WNDCLASSA* wc) { return GetClassInfoA(h, name, wc); }
inline ATOM RegisterClass(const WNDCLASSA* wc) { return RegisterClassA(wc); }
inline BOOL UnregisterClass(LPCSTR name, HINSTANCE h) { return UnregisterClassA(name, h); }
inline int GetClassName(HWND hWnd, LPSTR name, int n) { return GetClassNameA(hWnd, name, n); }
inline HWND FindWindow(LPCSTR className, LPCSTR windowName) { return FindWindowA(className, windowName); }
