// Bitmaps and memory contexts: drawing off screen and copying the picture to a window or to
// another bitmap, as double-buffered views do.
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "Afx/ResourceData.h"
#include "TestSupport/UiTest.h"

namespace {

constexpr UINT IDB_QUADRANTS = 3101;

// A 2 x 2 24-bit .bmp as a resource script embeds it: red, green on top; blue, white below.
constexpr unsigned char kQuadrantsBmp[] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                   // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,      // info header
    16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,                                // bottom row (BGR)
    0, 0, 0xFF, 0, 0xFF, 0, 0, 0,                                      // top row
};
// Makes the bytes above the bitmap resource IDB_QUADRANTS for as long as the program runs, so
// LoadBitmap finds them; IDB_QUADRANTS + 1 is not registered.
const afx::ResourceDataRegistration g_bitmaps(
    afx::ResourceType::Bitmap,
    {{IDB_QUADRANTS, std::string_view(reinterpret_cast<const char*>(kQuadrantsBmp), sizeof kQuadrantsBmp)}});

// A view that paints through a memory context, as the double-buffered views do.
class CBufferedView : public CWnd {
 public:
  // Left null until the first WM_PAINT; the test reads it after pumping to see that selecting a
  // bitmap into a fresh context handed back the context's own bitmap.
  CBitmap* firstSelected = nullptr;  // what the first SelectObject of a bitmap gave back

 protected:
  afx_msg void OnPaint() {
    // The paint context is opened first, because both the memory context and the bitmap are made
    // compatible with it.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    // The bitmap handed back here is selected again at the end, so the memory context does not
    // keep `picture` once `picture` is destroyed when OnPaint returns.
    CBitmap* old = memory.SelectObject(&picture);
    firstSelected = old;
    // The whole client area is filled dark blue. The yellow rectangle then covers (10,10)-(50,40),
    // so the test finds yellow at (30,25) and dark blue at (100,70).
    memory.FillSolidRect(&client, RGB(0, 0, 64));
    CBrush yellow(RGB(255, 255, 0));
    memory.SelectObject(&yellow);
    memory.Rectangle(10, 10, 50, 40);
    // The finished picture reaches the window in one copy, so the window never shows a half-drawn
    // frame.
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBufferedView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(MemoryContextTest, AViewPaintedThroughAMemoryBitmapShowsThePicture) {
  CBufferedView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "缓冲", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
  testing_support::PumpUntilIdle();
  // grab renders the widget into an image, so the test can read the pixels the window shows.
  const QImage shown = afx::WidgetOf(view.m_hWnd)->grab().toImage();
  EXPECT_EQ(shown.pixelColor(100, 70), QColor(0, 0, 64));
  EXPECT_EQ(shown.pixelColor(30, 25), QColor(255, 255, 0)) << "inside the rectangle";
  EXPECT_NE(view.firstSelected, nullptr) << "the context's own bitmap comes back, to be selected again";
}

// A memory context on a new bitmap of the size, filled with the colour.
struct MemoryPicture {
  // A null source makes a context not tied to any window. The bitmap is created after the context
  // because it takes its format from it.
  MemoryPicture(int cx, int cy, COLORREF colour) {
    dc.CreateCompatibleDC(nullptr);
    bits.CreateCompatibleBitmap(&dc, cx, cy);
    old = dc.SelectObject(&bits);
    dc.FillSolidRect(0, 0, cx, cy, colour);
  }
  // Gives the context its original bitmap back before the members are destroyed, in the same way
  // OnPaint does.
  ~MemoryPicture() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bits;
  CBitmap* old = nullptr;
};

TEST(MemoryContextTest, BitBltCombinesPixelsByItsRasterOperation) {
  constexpr COLORREF kDestination = RGB(0x0F, 0xF0, 0x55);
  constexpr COLORREF kSource = RGB(0x33, 0x33, 0xF0);
  struct Case {
    const char* name;
    DWORD rop;
    BOOL ok;
    COLORREF inside;
  };
  // Each expected colour is the operation applied per channel to destination 0F F0 55 and source
  // 33 33 F0. For SRCPAINT (OR) that is 0F|33=3F, F0|33=F3, 55|F0=F5; for SRCAND (AND) it is 03 30
  // 50; for SRCINVERT (XOR) it is 3C C3 A5. An unknown code returns FALSE and leaves the
  // destination as it was.
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, TRUE, kSource},
      {"SRCPAINT", SRCPAINT, TRUE, RGB(0x3F, 0xF3, 0xF5)},
      {"SRCAND", SRCAND, TRUE, RGB(0x03, 0x30, 0x50)},
      {"SRCINVERT", SRCINVERT, TRUE, RGB(0x3C, 0xC3, 0xA5)},
      {"NOTSRCCOPY", NOTSRCCOPY, TRUE, RGB(0xCC, 0xCC, 0x0F)},
      {"DSTINVERT", DSTINVERT, TRUE, RGB(0xF0, 0x0F, 0xAA)},
      {"BLACKNESS", BLACKNESS, TRUE, RGB(0, 0, 0)},
      {"WHITENESS", WHITENESS, TRUE, RGB(255, 255, 255)},
      {"unknown", 0x00123456, FALSE, kDestination},
  };
  for (const Case& c : cases) {
    MemoryPicture target(4, 4, kDestination);
    MemoryPicture source(4, 4, kSource);
    // Copies a 2 x 2 block to (1,1)-(3,3) with the right edge exclusive. That makes (2,2) inside,
    // and (0,0) and (3,3) outside, where the destination must be untouched.
    EXPECT_EQ(target.dc.BitBlt(1, 1, 2, 2, &source.dc, 0, 0, c.rop), c.ok) << c.name;
    EXPECT_EQ(target.dc.GetPixel(2, 2), c.inside) << c.name;
    EXPECT_EQ(target.dc.GetPixel(0, 0), kDestination) << c.name << ": outside the area";
    EXPECT_EQ(target.dc.GetPixel(3, 3), kDestination) << c.name << ": outside the area";
  }
}

TEST(MemoryContextTest, ALoadedBitmapStretchesOverTheTarget) {
  CBitmap quadrants;
  ASSERT_TRUE(quadrants.LoadBitmap(IDB_QUADRANTS));
  BITMAP info{};
  // GetBitmap answers the number of bytes it filled in, so a complete BITMAP gives sizeof info.
  ASSERT_EQ(quadrants.GetBitmap(&info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 2);
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(IDB_QUADRANTS + 1));

  CDC source;
  source.CreateCompatibleDC(nullptr);
  CBitmap* old = source.SelectObject(&quadrants);
  MemoryPicture target(20, 20, RGB(0, 0, 0));
  // Stretching 2 x 2 to 20 x 20 turns each source pixel into a 10 x 10 block. The sample points 3
  // and 16 lie well inside their blocks, away from the seam at 10.
  ASSERT_TRUE(target.dc.StretchBlt(0, 0, 20, 20, &source, 0, 0, 2, 2, SRCCOPY));
  struct Corner {
    int x, y;
    COLORREF colour;
  };
  for (const Corner& corner : {Corner{3, 3, RGB(255, 0, 0)}, Corner{16, 3, RGB(0, 255, 0)},
                               Corner{3, 16, RGB(0, 0, 255)}, Corner{16, 16, RGB(255, 255, 255)}}) {
    EXPECT_EQ(target.dc.GetPixel(corner.x, corner.y), corner.colour) << corner.x << "," << corner.y;
  }

  CDC second;
  second.CreateCompatibleDC(nullptr);
  // `quadrants` is still selected into `source`, so a second context cannot take it and gets
  // nullptr.
  EXPECT_EQ(second.SelectObject(&quadrants), nullptr) << "a bitmap is selected into one context at a time";
  source.SelectObject(old);
  // The value handed back is `second`'s own original bitmap, so it is not null.
  EXPECT_NE(second.SelectObject(&quadrants), nullptr) << "once given back it can be selected again";
  EXPECT_TRUE(second.DeleteDC());
  EXPECT_EQ(second.GetPixel(0, 0), CLR_INVALID) << "a deleted context draws on nothing";
}

}  // namespace

namespace {

// The payoff chart clips its fill to the polygon under its curve: what is outside stays as it was.
TEST(ClipRegionTest, APolygonClipLeavesThePixelsOutsideUntouched) {
  constexpr COLORREF kPaper = RGB(255, 255, 255);
  constexpr COLORREF kFill = RGB(0, 255, 0);
  MemoryPicture target(40, 40, kPaper);
  // A triangle: the left edge from (0,0) to (0,40) and the point (40,20).
  const POINT triangle[] = {{0, 0}, {40, 20}, {0, 40}};
  CRgn clip;
  // The triangle has more than four sides' worth of outline to a rectangle test, so selecting it
  // as the clip must report COMPLEXREGION.
  ASSERT_TRUE(clip.CreatePolygonRgn(triangle, 3, ALTERNATE));
  EXPECT_EQ(target.dc.SelectClipRgn(&clip), COMPLEXREGION);
  target.dc.FillSolidRect(0, 0, 40, 40, kFill);
  struct Pixel {
    int x, y;
    COLORREF colour;
  };
  // The upper edge runs from (0,0) to (40,20), so at x=20 it is at y=10 and (20,3) lies above it,
  // outside. The lower edge runs from (40,20) to (0,40), so at x=30 it is at y=25 and (30,36) lies
  // below it, outside.
  for (const Pixel& p : {Pixel{2, 20, kFill}, Pixel{20, 20, kFill}, Pixel{30, 20, kFill}, Pixel{2, 2, kFill},
                         Pixel{38, 2, kPaper}, Pixel{38, 38, kPaper}, Pixel{20, 3, kPaper}, Pixel{30, 36, kPaper}}) {
    EXPECT_EQ(target.dc.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  // Without a clip the context draws everywhere again.
  EXPECT_EQ(target.dc.SelectClipRgn(nullptr), SIMPLEREGION);
  target.dc.FillSolidRect(0, 0, 40, 40, kPaper);
  EXPECT_EQ(target.dc.GetPixel(20, 20), kPaper);
  EXPECT_EQ(target.dc.GetPixel(38, 2), kPaper);
}

TEST(ClipRegionTest, RegionsCombineAndTellTheirPoints) {
  CRgn left, right, both;
  ASSERT_TRUE(left.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(right.CreateRectRgn(5, 0, 15, 10));
  // An empty region that serves only as the destination; each CombineRgn below replaces its
  // contents.
  ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
  struct Case {
    int mode;
    int kind;
    POINT in, out;
  };
  // left covers x 0..9 and right covers x 5..14. AND gives 5..9, OR gives 0..14 (so 15 is
  // outside), XOR gives 0..4 plus 10..14 (two pieces, so complex), and left minus right gives
  // 0..4.
  for (const Case& c : {Case{RGN_AND, SIMPLEREGION, {7, 5}, {2, 5}}, Case{RGN_OR, SIMPLEREGION, {12, 5}, {15, 5}},
                        Case{RGN_XOR, COMPLEXREGION, {2, 5}, {7, 5}}, Case{RGN_DIFF, SIMPLEREGION, {4, 5}, {5, 5}}}) {
    EXPECT_EQ(both.CombineRgn(&left, &right, c.mode), c.kind) << c.mode;
    EXPECT_TRUE(both.PtInRegion(c.in)) << c.mode;
    EXPECT_FALSE(both.PtInRegion(c.out)) << c.mode;
  }
  CRect box;
  EXPECT_EQ(left.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 10, 10));
  CRgn tooFew;
  const POINT line[] = {{0, 0}, {5, 5}};
  // Two points enclose no area, so the polygon region is refused.
  EXPECT_FALSE(tooFew.CreatePolygonRgn(line, 2, WINDING));
  // The free function with a null context answers ERROR rather than touching anything.
  EXPECT_EQ(SelectClipRgn(nullptr, left), ERROR) << "no context";
}

}  // namespace
