/*
 * Keeps one image per list row, tagged with a string made of the caller's look plus the target's
 * pixel format and the rect's left edge. Draw reuses that image when the tag and size match;
 * otherwise it fills a new image with the background colour, renders the row into it through the
 * callback, stores it, and then copies it onto the target. A byte total tracks every kept image,
 * and when a new one would pass the cap the whole map is emptied. Only painters that draw straight
 * onto a QImage at whole-pixel offsets are served.
 */
#include "RowPictures.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace afx::detail {

namespace {

// The image a painter draws on, when a copied picture lands on it pixel for pixel.
const QImage* PlainTarget(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const auto* image = static_cast<const QImage*>(device);
  const QTransform& placed = painter.deviceTransform();
  // A fractional or non-translating transform, opacity below 1, another composition mode or a
  // device pixel ratio other than 1 would make a copied image differ from drawing the row in
  // place, so such painters get no picture.
  if (placed.type() > QTransform::TxTranslate || placed.dx() != std::floor(placed.dx()) ||
      placed.dy() != std::floor(placed.dy()) || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || image->devicePixelRatio() != 1.0) {
    return nullptr;
  }
  return image;
}

}  // namespace

bool RowPictures::Draw(QPainter& painter, int row, const QRect& rect, const QBrush& under, const std::string& look,
                       const std::function<void(QPainter&)>& draw) {
  const QImage* target = PlainTarget(painter);
  // The picture is pre-filled with the background's colour, so the background must be one opaque
  // solid colour; a pattern or translucent fill underneath would not match the pixels the row
  // would otherwise blend over.
  if (!target || rect.isEmpty() || under.style() != Qt::SolidPattern || !under.isOpaque()) return false;
  // The target's pixel format and the row's place across are part of what the picture shows.
  std::string wanted = look;
  wanted += '|';
  wanted += std::to_string(static_cast<int>(target->format()));
  wanted += ',';
  wanted += std::to_string(rect.left());
  auto kept = rows_.find(row);
  if (kept == rows_.end() || kept->second.look != wanted || kept->second.image.size() != rect.size()) {
    QImage image(rect.size(), target->format());
    // The replaced picture's bytes are taken off before the cap check. For example, with 15 MiB
    // kept of which this row's old image is 1 MiB and a new 2 MiB image, 14 + 2 stays under the 16
    // MiB cap and nothing is dropped.
    if (kept != rows_.end()) keptBytes_ -= kept->second.image.sizeInBytes();
    if (keptBytes_ + image.sizeInBytes() > kKeptBytes) {
      Clear();
      kept = rows_.end();
    }
    image.fill(under.color());
    {
      QPainter inside(&image);
      inside.setFont(painter.font());
      inside.setPen(painter.pen());
      inside.setBrush(painter.brush());
      inside.setBackground(painter.background());
      inside.setBackgroundMode(painter.backgroundMode());
      inside.setLayoutDirection(painter.layoutDirection());
      inside.setRenderHints(painter.renderHints());
      // Shifting by the rect's top-left lets the callback draw in the same coordinates it would
      // use on the target painter.
      inside.translate(-rect.topLeft());
      draw(inside);
    }
    keptBytes_ += image.sizeInBytes();
    // insert_or_assign replaces any stale entry for this row and returns the iterator used for the
    // copy below.
    kept = rows_.insert_or_assign(row, Picture{std::move(wanted), std::move(image)}).first;
  }
  painter.drawImage(rect.topLeft(), kept->second.image);
  return true;
}

}  // namespace afx::detail
