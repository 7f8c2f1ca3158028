#pragma once
// A memory context and its bitmap kept between paints, for a view that paints often (the money
// bar repaints at every quote push): each paint draws into the same picture and copies it to the
// window, instead of making, filling and freeing a picture of the view's size every time. The
// bitmap follows the view's size: a paint at another size makes one of the new size.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Afx/Gdi.h"
#include "Afx/Geometry.h"

namespace tradedesk {

class PaintBuffer {
 public:
  PaintBuffer() = default;
  ~PaintBuffer();
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;

  // The context to draw `area` on (its coordinates are the target's, from the origin); null when
  // no picture can be made (an empty area), and the caller draws on the target itself.
  CDC* Begin(const CRect& area);
  // Copies the area drawn since Begin to `target`.
  void Show(CDC& target);
  // The picture drawn on (null before the first paint): the same from paint to paint at one size.
  HBITMAP Picture() const { return bitmap_.m_hObject; }
  // Whether part `slot` of the picture still shows what `drawn` describes: the last paint that
  // asked for the slot described it the same way and the picture was kept since. The description
  // is kept for the next paint either way; a caller draws the part again when this is false.
  bool Shows(std::size_t slot, std::string_view drawn);

 private:
  void Drop();

  CDC memory_;
  CBitmap bitmap_;
  CBitmap* stock_ = nullptr;
  CSize size_;
  CRect area_;
  // What each part of the picture shows, as its drawer described it.
  std::vector<std::string> shown_;
};

}  // namespace tradedesk
