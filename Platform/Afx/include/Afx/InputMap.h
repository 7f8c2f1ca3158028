#pragma once
// Message-map entries of the input, focus, creation and window-position messages, with the
// handler signatures of the class library.
#include "Win32/Input.h"

#define AFX_INPUT_ENTRY(message, call)                                                      \
  {message, 0, 0, 0, nullptr, AFX_HANDLER {                                                 \
     (void)message_; (void)wParam_; (void)lParam_; (void)result_;                           \
     call;                                                                                  \
   }},
#define AFX_LPARAM_POINT CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))

// void OnX(UINT nFlags, CPoint point): point in client coordinates
#define ON_WM_LBUTTONDOWN() AFX_INPUT_ENTRY(WM_LBUTTONDOWN, AFX_SELF->OnLButtonDown(static_cast<UINT>(wParam_), AFX_LPARAM_POINT))
#define ON_WM_LBUTTONUP() AFX_INPUT_ENTRY(WM_LBUTTONUP, AFX_SELF->OnLButtonUp(static_cast<UINT>(wParam_), AFX_LPARAM_POINT))
#define ON_WM_LBUTTONDBLCLK() AFX_INPUT_ENTRY(WM_LBUTTONDBLCLK, AFX_SELF->OnLButtonDblClk(static_cast<UINT>(wParam_), AFX_LPARAM_POINT))
#define ON_WM_RBUTTONDOWN() AFX_INPUT_ENTRY(WM_RBUTTONDOWN, AFX_SELF->OnRButtonDown(static_cast<UINT>(wParam_), AFX_LPARAM_POINT))
#define ON_WM_RBUTTONUP() AFX_INPUT_ENTRY(WM_RBUTTONUP, AFX_SELF->OnRButtonUp(static_cast<UINT>(wParam_), AFX_LPARAM_POINT))
#define ON_WM_MOUSEMOVE() AFX_INPUT_ENTRY(WM_MOUSEMOVE, AFX_SELF->OnMouseMove(static_cast<UINT>(wParam_), AFX_LPARAM_POINT))
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt): pt in screen coordinates
#define ON_WM_MOUSEWHEEL()                                                                  \
  AFX_INPUT_ENTRY(WM_MOUSEWHEEL, *result_ = AFX_SELF->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam_),      \
                                                                  GET_WHEEL_DELTA_WPARAM(wParam_), AFX_LPARAM_POINT))
// void OnContextMenu(CWnd* pWnd, CPoint pos): pos in screen coordinates
#define ON_WM_CONTEXTMENU()                                                                 \
  AFX_INPUT_ENTRY(WM_CONTEXTMENU, AFX_SELF->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_)), AFX_LPARAM_POINT))
// void OnX(UINT nChar, UINT nRepCnt, UINT nFlags)
#define AFX_KEY_ARGS static_cast<UINT>(wParam_), static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(lParam_))), \
                     static_cast<UINT>(HIWORD(static_cast<DWORD_PTR>(lParam_)))
#define ON_WM_KEYDOWN() AFX_INPUT_ENTRY(WM_KEYDOWN, AFX_SELF->OnKeyDown(AFX_KEY_ARGS))
#define ON_WM_KEYUP() AFX_INPUT_ENTRY(WM_KEYUP, AFX_SELF->OnKeyUp(AFX_KEY_ARGS))
#define ON_WM_CHAR() AFX_INPUT_ENTRY(WM_CHAR, AFX_SELF->OnChar(AFX_KEY_ARGS))
// void OnSetFocus(CWnd* pOldWnd), void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_SETFOCUS() AFX_INPUT_ENTRY(WM_SETFOCUS, AFX_SELF->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))))
#define ON_WM_KILLFOCUS() AFX_INPUT_ENTRY(WM_KILLFOCUS, AFX_SELF->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))))
// int OnCreate(LPCREATESTRUCT): -1 fails the creation
#define ON_WM_CREATE() AFX_INPUT_ENTRY(WM_CREATE, *result_ = AFX_SELF->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam_)))
// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND() AFX_INPUT_ENTRY(WM_SYSCOMMAND, AFX_SELF->OnSysCommand(static_cast<UINT>(wParam_), lParam_))
// void OnWindowPosChanging(WINDOWPOS* lpwndpos): may change the place and size about to be set
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_INPUT_ENTRY(WM_WINDOWPOSCHANGING, AFX_SELF->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam_)))
// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON() \
  AFX_INPUT_ENTRY(WM_QUERYDRAGICON, *result_ = reinterpret_cast<LRESULT>(AFX_SELF->OnQueryDragIcon()))
