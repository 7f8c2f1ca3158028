// The memory context: drawing stays off the target until the context goes, then the rectangle
// is copied in the target's coordinates.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "WidgetLib/MemDC.h"

namespace {

// A target picture of 60 x 40 white pixels.
struct Target {
  Target() {
    dc.CreateCompatibleDC(nullptr);
    bits.CreateCompatibleBitmap(&dc, 60, 40);
    old = dc.SelectObject(&bits);
    dc.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
  }
  ~Target() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bits;
  CBitmap* old = nullptr;
};

TEST(MemDCTest, CopiesItsRectangleToTheTargetWhenItGoes) {
  Target target;
  const CRect area(10, 10, 50, 30);
  {
    CMemDC memory(&target.dc, &area, SRCCOPY);
    ASSERT_TRUE(memory.IsMemory());
    memory.FillSolidRect(&area, RGB(255, 0, 0));
    memory.FillSolidRect(20, 15, 5, 5, RGB(0, 0, 255));
    memory.FillSolidRect(0, 0, 5, 5, RGB(0, 255, 0));  // outside the rectangle: never copied
    EXPECT_EQ(target.dc.GetPixel(12, 12), RGB(255, 255, 255)) << "nothing shows before the copy";
  }
  EXPECT_EQ(target.dc.GetPixel(12, 12), RGB(255, 0, 0));
  EXPECT_EQ(target.dc.GetPixel(22, 17), RGB(0, 0, 255)) << "drawn in the target's coordinates";
  EXPECT_EQ(target.dc.GetPixel(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(target.dc.GetPixel(55, 35), RGB(255, 255, 255));
}

TEST(MemDCTest, WithoutAPictureItDrawsOnTheTargetDirectly) {
  Target target;
  const CRect empty(10, 10, 10, 30);
  CMemDC memory(&target.dc, &empty, SRCCOPY);
  EXPECT_FALSE(memory.IsMemory());
  memory.FillSolidRect(2, 2, 3, 3, RGB(0, 0, 255));
  EXPECT_EQ(target.dc.GetPixel(3, 3), RGB(0, 0, 255));
}

}  // namespace
