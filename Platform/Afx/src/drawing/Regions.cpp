// Regions over QRegion, and clipping a context's drawing to one.
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <utility>

#include "Afx/Gdi.h"
#include "Afx/src/drawing/GdiObjects.h"

using afx::detail::GdiEntry;
using afx::detail::GdiKind;

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

QRegion* RegionOf(HGDIOBJ handle) {
  GdiEntry* entry = handle ? afx::detail::FindGdiObject(handle, GdiKind::Region) : nullptr;
  return entry ? &entry->region : nullptr;
}

HRGN AddRegion(QRegion region) {
  GdiEntry entry(GdiKind::Region);
  entry.region = std::move(region);
  return afx::detail::AddGdiObject(std::move(entry));
}

int KindOf(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRegion RectRegion(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRegion(x1, y1, x2 - x1, y2 - y1);  // right and bottom edges are outside, as in GDI
}

}  // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) { return AddRegion(RectRegion(x1, y1, x2, y2)); }

HRGN CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  if (!lpPoints || nCount < 3 || (nMode != ALTERNATE && nMode != WINDING)) return nullptr;
  QPolygon polygon;
  for (int i = 0; i < nCount; ++i) polygon << QPoint(lpPoints[i].x, lpPoints[i].y);
  return AddRegion(QRegion(polygon, nMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

int CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode) {
  QRegion* dest = RegionOf(hrgnDest);
  const QRegion* first = RegionOf(hrgnSrc1);
  const QRegion* second = fnCombineMode == RGN_COPY ? first : RegionOf(hrgnSrc2);
  if (!dest || !first || !second) return ERROR;
  QRegion result;
  switch (fnCombineMode) {
    case RGN_AND: result = first->intersected(*second); break;
    case RGN_OR: result = first->united(*second); break;
    case RGN_XOR: result = first->xored(*second); break;
    case RGN_DIFF: result = first->subtracted(*second); break;
    case RGN_COPY: result = *first; break;
    default: return ERROR;
  }
  *dest = std::move(result);
  return KindOf(*dest);
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
  CDC* dc = CDC::FromHandle(hdc);
  QPainter* painter = dc ? dc->painter() : nullptr;
  if (!painter) return ERROR;
  if (!hrgn) {
    painter->setClipping(false);
    return SIMPLEREGION;
  }
  const QRegion* region = RegionOf(hrgn);
  if (!region) return ERROR;
  painter->setClipRegion(*region, Qt::ReplaceClip);
  return KindOf(*region);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject) return FALSE;
  m_hObject = ::CreateRectRgn(x1, y1, x2, y2);
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  return lpRect ? CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  if (m_hObject) return FALSE;
  m_hObject = ::CreatePolygonRgn(lpPoints, nCount, nMode);
  return m_hObject ? TRUE : FALSE;
}

int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn(m_hObject, pRgn1 ? pRgn1->m_hObject : nullptr, pRgn2 ? pRgn2->m_hObject : nullptr,
                      nCombineMode);
}

BOOL CRgn::PtInRegion(int x, int y) const {
  const QRegion* region = RegionOf(m_hObject);
  return region && region->contains(QPoint(x, y)) ? TRUE : FALSE;
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
  const QRegion* region = RegionOf(m_hObject);
  if (!region || !lpRect) return ERROR;
  const QRect box = region->boundingRect();
  *lpRect = box.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
  return KindOf(*region);
}

CRgn* CRgn::FromHandle(HRGN hRgn) { return afx::detail::GdiWrapper<CRgn>(hRgn, GdiKind::Region); }

int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? pRgn->m_hObject : nullptr); }
