/*
 * Draws a flat button that looks sunken while its latched state is on or while the left button is
 * held down on it. A press and a release inside the client area send the parent a WM_NOTIFY with
 * NM_VQDBUTTON_CLICK. The button does no click handling of its own, and the latched state changes
 * only through SetState.
 */
#include "TradeCore/VQDButton.h"

#include "Afx/WindowDC.h"

BEGIN_MESSAGE_MAP(CVQDButton, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CVQDButton::CVQDButton(CFont* pFont, BOOL bState) : font_(pFont), state_(bState) {}

BOOL CVQDButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CVQDButton::SetState(BOOL bState) {
  // Compares the values as true or false, so switching between two different non-zero values does
  // not redraw.
  if ((bState != FALSE) == (state_ != FALSE)) return;
  state_ = bState;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CVQDButton::ChangeBackColor(COLORREF color) {
  back_ = color;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CVQDButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // A latched state and a live press both draw the same sunken look.
  const bool sunken = state_ || pressed_;
  dc.FillSolidRect(&client, back_);
  // Sunken uses dark top-left and light bottom-right edges; raised uses the reverse.
  dc.Draw3dRect(&client, sunken ? RGB(64, 64, 64) : RGB(255, 255, 255), sunken ? RGB(255, 255, 255) : RGB(64, 64, 64));
  CString caption;
  GetWindowText(caption);
  CFont* previous = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  // Shifts the caption one pixel right and down while sunken, so it looks pressed in.
  if (sunken) client.OffsetRect(1, 1);
  dc.DrawText(caption, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (previous != nullptr) dc.SelectObject(previous);
}

LRESULT CVQDButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The press is handled here and not passed to the base window procedure.
    case WM_LBUTTONDOWN:
      pressed_ = true;
      Invalidate();
      return 0;
    case WM_LBUTTONUP: {
      // A release without a press on this button (for example a drag in from outside) does
      // nothing.
      if (!pressed_) return 0;
      pressed_ = false;
      Invalidate();
      CRect client;
      GetClientRect(&client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      CWnd* parent = GetParent();
      // A release outside the client rect cancels the click: the button redraws raised but sends
      // no notice.
      if (parent == nullptr || !client.PtInRect(at)) return 0;
      NMHDR header{};
      header.hwndFrom = GetSafeHwnd();
      header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
      header.code = NM_VQDBUTTON_CLICK;
      // The header is passed by address with SendMessage, so it only needs to live until the
      // parent has handled it.
      parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
      return 0;
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
