/*
 * Double-buffers painting. Begin hands out a memory DC whose bitmap reaches from the origin to the
 * area's bottom-right, the caller draws there in target coordinates, and Show copies the area
 * back. Shows lets callers skip slots whose description is unchanged.
 */
#include "PaintBuffer.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

PaintBuffer::~PaintBuffer() { Drop(); }

void PaintBuffer::Drop() {
  // The stock bitmap goes back into the DC before the DC is deleted, so the bitmap is no longer
  // selected when it is destroyed.
  if (stock_ != nullptr) memory_.SelectObject(stock_);
  stock_ = nullptr;
  memory_.DeleteDC();
  bitmap_.DeleteObject();
  size_ = CSize(0, 0);
  // The slot texts are cleared along with the bitmap, so every slot is drawn again into a new one.
  shown_.clear();
}

bool PaintBuffer::Shows(std::size_t slot, std::string_view drawn) {
  if (stock_ == nullptr) return false;
  if (slot >= shown_.size()) shown_.resize(slot + 1);
  // A slot never drawn is empty, and an empty description is never taken as drawn.
  if (!drawn.empty() && shown_[slot] == drawn) return true;
  shown_[slot].assign(drawn);
  return false;
}

CDC* PaintBuffer::Begin(const CRect& area) {
  area_ = area;
  if (area.Width() <= 0 || area.Height() <= 0) return nullptr;
  const CSize size(area.right, area.bottom);
  if (stock_ == nullptr || size != size_) {
    Drop();
    if (!memory_.CreateCompatibleDC(nullptr) || !bitmap_.CreateCompatibleBitmap(nullptr, size.cx, size.cy)) {
      Drop();
      return nullptr;
    }
    stock_ = memory_.SelectObject(&bitmap_);
    if (stock_ == nullptr) {
      Drop();
      return nullptr;
    }
    size_ = size;
  }
  return &memory_;
}

void PaintBuffer::Show(CDC& target) {
  if (stock_ == nullptr || area_.Width() <= 0 || area_.Height() <= 0) return;
  target.BitBlt(area_.left, area_.top, area_.Width(), area_.Height(), &memory_, area_.left, area_.top, SRCCOPY);
}

}  // namespace tradedesk
