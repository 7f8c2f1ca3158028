#pragma once
// GDI over Qt: fonts, brushes and pens behind handles, and device contexts that draw with a
// QPainter. Narrow text is in the process code page.
#include <memory>
#include <vector>

#include "Afx/CObject.h"
#include "Afx/CString.h"
#include "Afx/Geometry.h"
#include "Win32/Gdi.h"
#include "Win32/Input.h"

class CWnd;
class QPainter;

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)

 public:
  HGDIOBJ m_hObject = nullptr;

  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  BOOL DeleteObject();
  HGDIOBJ Detach();
  // Takes ownership of a handle (one from LoadImage, say); FALSE when this object holds one.
  BOOL Attach(HGDIOBJ hObject);
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  // A negative height is the character height in pixels, a positive one the cell height.
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  // Size in tenths of a point.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* pLogFont) const;
  static CFont* FromHandle(HFONT hFont);
  operator HFONT() const { return m_hObject; }  // NOLINT
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  BOOL CreateSolidBrush(COLORREF crColor);
  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return m_hObject; }  // NOLINT
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  static CPen* FromHandle(HPEN hPen);
  operator HPEN() const { return m_hObject; }  // NOLINT
};

// Colour pixels behind a handle; a memory context draws on the bitmap selected into it.
class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  // Black pixels of the size given. Here every bitmap is a colour one, whatever the context.
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  // A bitmap resource (a .bmp or .png image) along the resource search order.
  BOOL LoadBitmap(UINT nIDResource);
  int GetBitmap(BITMAP* pBitMap) const;
  CSize GetBitmapDimension() const;
  static CBitmap* FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return m_hObject; }  // NOLINT
};

// An area of pixels behind a handle: rectangles and polygons, combined; a context can limit its
// drawing to one (SelectClipRgn). Coordinates are the context's.
class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  // The polygon's inside by the fill mode (ALTERNATE or WINDING); FALSE for fewer than 3 points.
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
  // Sets this region (which must exist) to the two joined by RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF
  // or (the first only) RGN_COPY; the kind of region left, ERROR on failure.
  int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const;
  static CRgn* FromHandle(HRGN hRgn);
  operator HRGN() const { return m_hObject; }  // NOLINT
};
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
HRGN CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
int CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode);
// Limits the context's drawing to a copy of the region (null: no limit), in place of any limit
// set before; the kind of region, ERROR without a drawing context or region.
int SelectClipRgn(HDC hdc, HRGN hrgn);

// Stock brushes, pens and the default font; never deleted.
HGDIOBJ GetStockObject(int index);
HBRUSH GetSysColorBrush(int index);
BOOL DeleteObject(HGDIOBJ object);

class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)

 public:
  // A context that records colours and modes but draws nothing until given a painter.
  CDC();
  explicit CDC(QPainter* painter);
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT
  static CDC* FromHandle(HDC hDC);
  QPainter* painter() const { return painter_; }
  void SetPainter(QPainter* painter) { painter_ = painter; }

  int GetDeviceCaps(int nIndex) const;
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const { return textColor_; }
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const { return bkColor_; }
  int SetBkMode(int nBkMode);
  int GetBkMode() const { return bkMode_; }
  CFont* SelectObject(CFont* pFont);
  CBrush* SelectObject(CBrush* pBrush);
  CPen* SelectObject(CPen* pPen);
  CGdiObject* SelectStockObject(int nIndex);

  // Memory contexts: this context draws on the bitmap selected into it (at first a stock one
  // pixel bitmap). A bitmap can be selected into one context at a time; null when it cannot.
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  CBitmap* SelectObject(CBitmap* pBitmap);
  // Copies (and stretches) pixels of another context's picture through a raster operation;
  // FALSE when either context draws nothing or the operation is not one of the Win32/Gdi.h set.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  int SetStretchBltMode(int nStretchMode);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
  // A pixel of the picture the context draws on; CLR_INVALID outside it or without one.
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  int GetStretchBltMode() const { return stretchMode_; }

  // Fills with the colour and, as on Windows, leaves it as the background colour.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  // Returns the height of the text; DT_CALCRECT measures into lpRect without drawing.
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  // Closed with the brush inside, or open, with the pen; the points as given.
  BOOL Polygon(const POINT* lpPoints, int nCount);
  BOOL Polyline(const POINT* lpPoints, int nCount);
  // Keeps colours, modes, selected objects, position and clipping; RestoreDC(-1) takes back the
  // last saved, RestoreDC(n) the n-th (and drops those saved after it). 0 / FALSE on failure.
  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  // Drawing is limited to the rectangle, within any limit already set.
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // See ::SelectClipRgn.
  int SelectClipRgn(CRgn* pRgn);

 protected:
  HDC m_hDC = nullptr;

 private:
  QPainter* painter_ = nullptr;
  COLORREF textColor_ = RGB(0, 0, 0);
  COLORREF bkColor_ = RGB(255, 255, 255);
  int bkMode_ = OPAQUE;
  CFont* font_ = nullptr;
  CBrush* brush_ = nullptr;
  CPen* pen_ = nullptr;
  CPoint position_;
  struct SavedState;
  std::vector<SavedState> saved_;
  int stretchMode_ = BLACKONWHITE;
  struct MemoryTarget;
  std::unique_ptr<MemoryTarget> memory_;
};

// The context of a window's WM_PAINT: draws on the window while its handler runs.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override = default;
  struct {
    RECT rcPaint;
  } m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
