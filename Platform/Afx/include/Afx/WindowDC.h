#pragma once
// Drawing on a window at any time, not only in its paint handler. A plain window (a view, a
// dialog, a frame) keeps its picture in an image of its own: its paint handler and these
// contexts draw into that image, and the window shows it, so a picture drawn outside painting
// stays until the window is invalidated and painted again. Other windows' contexts draw nothing.
#include "Afx/Gdi.h"

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;

 private:
  struct Drawing;
  Drawing* drawing_ = nullptr;
};

// The whole window: here the same area as the client area (windows have no frame of their own).
class CWindowDC : public CClientDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};

HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
