#pragma once
// Drawing without flicker: a memory context over a rectangle of another context. Everything
// drawn into it, in the other context's coordinates, is copied to that context through the
// raster operation when it is destroyed. When no memory picture can be made, it draws on the
// other context directly.
#include "Afx/Gdi.h"

class CMemDC : public CDC {
 public:
  CMemDC(CDC* pDC, const CRect* pRect = nullptr, DWORD dwRop = SRCCOPY);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  // False when it draws on the other context directly.
  bool IsMemory() const { return oldBitmap_ != nullptr; }

 private:
  CDC* target_;
  CRect rect_;
  DWORD rop_;
  CBitmap bitmap_;
  CBitmap* oldBitmap_ = nullptr;
};
