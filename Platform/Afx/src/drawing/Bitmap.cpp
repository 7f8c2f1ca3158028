// Bitmaps and memory contexts: a bitmap is an image behind a GDI handle; a memory context paints
// on the bitmap selected into it, and BitBlt/StretchBlt copy between any two contexts' pictures
// (a window's picture is its backing image, so the same copy serves windows and bitmaps).
#include <QPainter>

#include <algorithm>
#include <string_view>

#include "Afx/ResourceData.h"
#include "Afx/src/WindowCore.h"
#include "GdiObjects.h"

using afx::detail::GdiKind;

namespace afx::detail {

std::shared_ptr<QImage> BitmapImage(HBITMAP bitmap) {
  GdiEntry* entry = FindGdiObject(bitmap, GdiKind::Bitmap);
  return entry ? entry->image : nullptr;
}

HBITMAP AddBitmap(QImage image) {
  GdiEntry entry(GdiKind::Bitmap);
  entry.image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
  return AddGdiObject(std::move(entry));
}

}  // namespace afx::detail

namespace {

// What a memory context holds before any bitmap is selected: one black pixel, never deleted.
HBITMAP StockBitmap() {
  static const HBITMAP stock = [] {
    afx::detail::GdiEntry entry(GdiKind::Bitmap);
    entry.stock = true;
    entry.image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    entry.image->fill(Qt::black);
    return afx::detail::AddGdiObject(std::move(entry));
  }();
  return stock;
}

// The image a context draws on, when it draws on one (a memory context's bitmap, a window's
// backing image); null otherwise.
const QImage* PictureOf(const CDC* dc) {
  QPainter* painter = dc ? dc->painter() : nullptr;
  QPaintDevice* device = painter ? painter->device() : nullptr;
  return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

bool CompositionOf(DWORD rop, QPainter::CompositionMode* mode) {
  switch (rop) {
    case SRCCOPY: *mode = QPainter::CompositionMode_Source; return true;
    case SRCPAINT: *mode = QPainter::RasterOp_SourceOrDestination; return true;
    case SRCAND: *mode = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCINVERT: *mode = QPainter::RasterOp_SourceXorDestination; return true;
    case NOTSRCCOPY: *mode = QPainter::RasterOp_NotSource; return true;
    default: return false;
  }
}

}  // namespace

// ---- CBitmap ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  (void)pDC;
  if (m_hObject || nWidth <= 0 || nHeight <= 0) return FALSE;
  QImage image(nWidth, nHeight, QImage::Format_RGB32);
  if (image.isNull()) return FALSE;
  image.fill(Qt::black);
  m_hObject = afx::detail::AddBitmap(std::move(image));
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  if (m_hObject) return FALSE;
  std::string_view data;
  if (!afx::FindResourceData(afx::ResourceType::Bitmap, nIDResource, nullptr, &data)) return FALSE;
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()));
  if (image.isNull()) return FALSE;
  m_hObject = afx::detail::AddBitmap(image);
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
  const std::shared_ptr<QImage> image = afx::detail::BitmapImage(m_hObject);
  if (!image || !pBitMap) return 0;
  *pBitMap = BITMAP{0, image->width(), image->height(), static_cast<LONG>(image->bytesPerLine()), 1, 32, nullptr};
  return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const {
  const std::shared_ptr<QImage> image = afx::detail::BitmapImage(m_hObject);
  return image ? CSize(image->width(), image->height()) : CSize(0, 0);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return afx::detail::GdiWrapper<CBitmap>(hBitmap, GdiKind::Bitmap); }

// ---- memory contexts -------------------------------------------------------------------------

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  (void)pDC;
  if (memory_ || painter_) return FALSE;
  memory_ = std::make_unique<MemoryTarget>();
  if (!SelectObject(CBitmap::FromHandle(StockBitmap()))) {
    memory_.reset();
    return FALSE;
  }
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!memory_) return FALSE;
  painter_ = nullptr;
  memory_.reset();
  return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  if (!memory_ || !pBitmap) return nullptr;
  std::shared_ptr<QImage> image = afx::detail::BitmapImage(pBitmap->m_hObject);
  if (!image) return nullptr;
  if (pBitmap->m_hObject == memory_->bitmap) return pBitmap;
  // Every memory context starts on the stock pixel: each gets a pixel of its own to draw on.
  if (pBitmap->m_hObject == StockBitmap()) image = std::make_shared<QImage>(image->copy());
  if (image->paintingActive()) return nullptr;  // selected into another context
  const HBITMAP previous = memory_->bitmap;
  memory_->painter.reset();
  memory_->image = std::move(image);
  memory_->bitmap = pBitmap->m_hObject;
  memory_->painter = std::make_unique<QPainter>(memory_->image.get());
  memory_->painter->setFont(afx::detail::FontOf(nullptr));
  painter_ = memory_->painter.get();
  return previous ? CBitmap::FromHandle(previous) : pBitmap;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  if (!painter_) return FALSE;
  const QRect target(x, y, nWidth, nHeight);
  // The operations that read no source.
  switch (dwRop) {
    case BLACKNESS: painter_->fillRect(target, Qt::black); return TRUE;
    case WHITENESS: painter_->fillRect(target, Qt::white); return TRUE;
    case PATCOPY: {
      QColor colour(Qt::white);
      if (brush_ && !afx::detail::BrushColour(brush_->m_hObject, &colour)) return TRUE;  // a hollow brush
      painter_->fillRect(target, colour);
      return TRUE;
    }
    case DSTINVERT: {
      painter_->save();
      painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
      painter_->fillRect(target, Qt::black);
      painter_->restore();
      return TRUE;
    }
    default: break;
  }
  QPainter::CompositionMode mode;
  const QImage* source = PictureOf(pSrcDC);
  if (!source || !CompositionOf(dwRop, &mode)) return FALSE;
  const QRect from(xSrc, ySrc, nSrcWidth, nSrcHeight);
  painter_->save();
  painter_->setCompositionMode(mode);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, stretchMode_ == HALFTONE);
  if (source == PictureOf(this) || !source->rect().contains(from)) {
    // A copy of the area, so a context may copy within its own picture (and an area reaching out
    // of the picture reads black there).
    painter_->drawImage(target, source->copy(from));
  } else {
    // Another picture is read where it is: a memory context shown on a window costs no copy.
    painter_->drawImage(target, *source, from);
  }
  painter_->restore();
  return TRUE;
}

int CDC::SetStretchBltMode(int nStretchMode) {
  if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE) return 0;
  return std::exchange(stretchMode_, nStretchMode);
}

COLORREF CDC::GetPixel(int x, int y) const {
  const QImage* picture = PictureOf(this);
  if (!picture || !picture->rect().contains(x, y)) return CLR_INVALID;
  return afx::detail::FromQColor(picture->pixelColor(x, y));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
  const QImage* picture = PictureOf(this);
  if (!picture || !picture->rect().contains(x, y)) return CLR_INVALID;
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->fillRect(QRect(x, y, 1, 1), afx::detail::ToQColor(crColor));
  painter_->restore();
  return crColor;
}
