#include "WidgetLib/MemDC.h"

CMemDC::CMemDC(CDC* pDC, const CRect* pRect, DWORD dwRop) : target_(pDC), rop_(dwRop) {
  if (pRect != nullptr) rect_ = *pRect;
  if (target_ == nullptr) return;  // nothing to draw on
  // The picture reaches from the origin to the rectangle's far corner, so drawing keeps the
  // target's coordinates; only the rectangle is copied back.
  if (rect_.Width() > 0 && rect_.Height() > 0 && CreateCompatibleDC(target_) &&
      bitmap_.CreateCompatibleBitmap(target_, rect_.right, rect_.bottom)) {
    oldBitmap_ = SelectObject(&bitmap_);
  }
  if (oldBitmap_ == nullptr) {
    DeleteDC();
    SetPainter(target_->painter());
  }
}

CMemDC::~CMemDC() {
  if (oldBitmap_ == nullptr) return;
  target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, rop_);
  SelectObject(oldBitmap_);
  DeleteDC();
}
