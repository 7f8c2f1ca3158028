#pragma once
// TradeCore's toggle button: a caption in the given font on a coloured face that shows an on or
// off state. A click (press and release over it) tells the parent once, as WM_NOTIFY with the
// code NM_VQDBUTTON_CLICK (-106) and the button's id; the parent switches the state itself.
#include "Afx/AfxWin.h"

inline constexpr UINT NM_VQDBUTTON_CLICK = 0u - 106;

class CVQDButton : public CWnd {
 public:
  // The font stays the caller's.
  CVQDButton(CFont* pFont, BOOL bState);

  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Repaints only when the state changes.
  void SetState(BOOL bState);
  BOOL GetState() const { return state_; }
  // The face colour.
  void ChangeBackColor(COLORREF color);
  COLORREF GetBackColor() const { return back_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CFont* font_;
  BOOL state_;
  COLORREF back_ = RGB(236, 236, 236);
  bool pressed_ = false;
};
