#pragma once
// Inside the GDI layer: the objects behind GDI handles (fonts, brushes, pens, bitmaps), one table
// for all of them, so that every drawing source finds an object by its handle.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>

#include "Afx/Gdi.h"
#include "Afx/src/HandleTable.h"

namespace afx::detail {

enum class GdiKind { Font, Brush, Pen, Bitmap, Region };

struct GdiEntry {
  explicit GdiEntry(GdiKind objectKind) : kind(objectKind) {}
  GdiKind kind;
  LOGFONT logFont{};
  QFont font;
  COLORREF colour = 0;
  bool hollow = false;
  int penStyle = PS_SOLID;
  int penWidth = 1;
  bool stock = false;
  // A bitmap's pixels; shared with the memory context it is selected into, so the picture stays
  // while a context draws on it.
  std::shared_ptr<QImage> image;
  QRegion region;  // a region's pixels
  std::unique_ptr<CGdiObject> wrapper;  // what FromHandle gives
};

using GdiTable = HandleTable<HGDIOBJ, GdiEntry>;
GdiTable& GdiObjects();
HGDIOBJ AddGdiObject(GdiEntry entry);
GdiEntry* FindGdiObject(HGDIOBJ handle);
GdiEntry* FindGdiObject(HGDIOBJ handle, GdiKind kind);

// The object FromHandle gives for a handle of the kind; null for another kind or no object.
template <typename T>
T* GdiWrapper(HGDIOBJ handle, GdiKind kind) {
  GdiEntry* entry = FindGdiObject(handle, kind);
  if (!entry) return nullptr;
  if (!entry->wrapper) {
    auto wrapper = std::make_unique<T>();
    wrapper->m_hObject = handle;
    entry->wrapper = std::move(wrapper);
  }
  return static_cast<T*>(entry->wrapper.get());
}

// The pixels of a bitmap handle; null for anything else.
std::shared_ptr<QImage> BitmapImage(HBITMAP bitmap);
// A new bitmap object holding `image`.
HBITMAP AddBitmap(QImage image);

// The picture of an icon (with its transparency); a null image for no icon.
QImage IconImage(HICON icon);
// A new icon holding `image`, which its owner destroys.
HICON AddIcon(QImage image);

}  // namespace afx::detail

// What a memory context draws on: the selected bitmap's pixels, through a painter of its own.
struct CDC::MemoryTarget {
  HBITMAP bitmap = nullptr;
  std::shared_ptr<QImage> image;  // declared before the painter, which ends first
  std::unique_ptr<QPainter> painter;
};
