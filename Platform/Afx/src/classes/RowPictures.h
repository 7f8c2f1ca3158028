#pragma once
// Pictures of a list's rows as they were last drawn, each with what it was drawn from (its
// "look": the row's texts and state, the columns, the font, the colours, the parent's custom-draw
// answers). Drawing a page again then copies a picture per row instead of laying out and drawing
// every cell; a row whose look changed is drawn anew and its picture kept. Whatever its look
// leaves out is never drawn from a picture, so a picture is the same pixels the row would draw.
#include <QImage>

#include <functional>
#include <string>
#include <unordered_map>

class QBrush;
class QPainter;
class QRect;

namespace afx::detail {

class RowPictures {
 public:
  // Draws row `row` into `rect` from its picture, drawing the picture first with `draw` (into a
  // painter set up as `painter`) when the row's look is not the one it was drawn with. `under`
  // is what the row is drawn over. False, with nothing drawn, for a painter a picture cannot
  // serve (not an image, scaled or rotated, translucent, or drawing over a pattern).
  bool Draw(QPainter& painter, int row, const QRect& rect, const QBrush& under, const std::string& look,
            const std::function<void(QPainter&)>& draw);
  void Clear() {
    rows_.clear();
    keptBytes_ = 0;
  }

 private:
  struct Picture {
    std::string look;
    QImage image;
  };
  // About three pages of a wide list; past that every picture is dropped and drawn again.
  static constexpr qsizetype kKeptBytes = 16 << 20;
  std::unordered_map<int, Picture> rows_;
  qsizetype keptBytes_ = 0;
};

}  // namespace afx::detail
