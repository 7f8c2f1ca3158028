// Drawing at any time: contexts taken outside the paint handler draw on the window's picture,
// which stays until the window is invalidated; saved context states and clipping.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"

namespace {

// A chart-like view: its paint handler draws a grey frame; prices are drawn outside painting.
class CTickView : public CWnd {
 public:
  // Counts WM_PAINT handling, to show that drawing outside painting causes no repaint.
  int paints = 0;

  void DrawTicks() {  // what a view does when a price arrives, outside its paint handler
    // The client context draws straight onto the window's kept picture. The polygon is filled with
    // the blue brush and outlined with the red pen, and the polyline uses the pen alone.
    CClientDC dc(this);
    CBrush blue(RGB(0, 0, 255));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&blue);
    CPen* oldPen = dc.SelectObject(&red);
    const POINT triangle[] = {{20, 80}, {60, 20}, {100, 80}};
    dc.Polygon(triangle, 3);
    const POINT line[] = {{110, 20}, {140, 50}, {170, 20}};
    dc.Polyline(line, 3);
    // The old objects go back before the locals are destroyed. The brush and pen are declared
    // after dc, so they are destroyed before it and must not be left selected in it.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SetTextColor(RGB(0, 128, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 90, "最新 3500.2");
  }

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    CRect client;
    GetClientRect(&client);
    // With equal colours, Draw3dRect draws a one-pixel grey border around the client area, which
    // is checked at pixel (0,0).
    dc.Draw3dRect(&client, RGB(128, 128, 128), RGB(128, 128, 128));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTickView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class DrawingOutsidePaintTest : public testing_support::TempDirTest {};

TEST_F(DrawingOutsidePaintTest, AClientContextDrawsOnTheWindowUntilItIsInvalidated) {
  CTickView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "行情", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
  testing_support::PumpUntilIdle();
  QWidget* widget = afx::WidgetOf(view.m_hWnd);
  // Grabbing renders the widget, so a first paint has happened before paintsBefore is read.
  widget->grab();
  const int paintsBefore = view.paints;
  ASSERT_GT(paintsBefore, 0);

  view.DrawTicks();
  testing_support::PumpUntilIdle();
  const QImage drawn = widget->grab().toImage();
  EXPECT_EQ(view.paints, paintsBefore) << "drawing outside painting asks for no WM_PAINT";
  // (60,60) lies inside the triangle (20,80), (60,20), (100,80). (140,50) is the polyline's middle
  // vertex, and (140,30) lies between its two arms.
  EXPECT_EQ(drawn.pixelColor(60, 60), QColor(0, 0, 255)) << "inside the polygon";
  EXPECT_EQ(drawn.pixelColor(140, 50), QColor(255, 0, 0)) << "on the polyline";
  EXPECT_EQ(drawn.pixelColor(140, 30), QColor(255, 255, 255)) << "the polyline is not closed or filled";
  EXPECT_EQ(drawn.pixelColor(0, 0), QColor(128, 128, 128)) << "the paint handler's frame stays";
  EXPECT_FALSE(testing_support::SaveWindowPicture(view, "view-drawn-outside-paint").empty());

  // Invalidating makes the paint handler redraw the window, which replaces the ticks drawn outside
  // it.
  view.Invalidate();
  testing_support::PumpUntilIdle();
  const QImage repainted = widget->grab().toImage();
  EXPECT_GT(view.paints, paintsBefore);
  EXPECT_EQ(repainted.pixelColor(60, 60), QColor(255, 255, 255)) << "the paint handler draws no ticks";
}

TEST_F(DrawingOutsidePaintTest, GetDcByHandleDrawsAndReleaseDcGivesItBack) {
  CTickView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "行情", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
  testing_support::PumpUntilIdle();
  afx::WidgetOf(view.m_hWnd)->grab();
  // GetDC takes a context by raw handle, and CDC::FromHandle wraps that handle.
  const HDC hdc = GetDC(view.m_hWnd);
  ASSERT_NE(hdc, nullptr);
  CDC::FromHandle(hdc)->FillSolidRect(10, 10, 20, 20, RGB(0, 200, 0));
  // The first ReleaseDC returns 1 and a second returns 0. After release, FromHandle finds no CDC
  // for the handle.
  EXPECT_EQ(ReleaseDC(view.m_hWnd, hdc), 1);
  EXPECT_EQ(ReleaseDC(view.m_hWnd, hdc), 0) << "a context is given back once";
  EXPECT_EQ(CDC::FromHandle(hdc), nullptr);
  // The green square from 10 to 30 stays in the picture after the context is given back.
  EXPECT_EQ(afx::WidgetOf(view.m_hWnd)->grab().toImage().pixelColor(15, 15), QColor(0, 200, 0));
}

TEST(SavedContextTest, RestoreTakesBackColoursObjectsAndClipping) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // A CDC drawing into a QPainter on an image, with no window.
  CDC dc(&painter);
  dc.SetTextColor(RGB(1, 1, 1));
  // SaveDC numbers saved states from 1 upward.
  const int first = dc.SaveDC();
  EXPECT_EQ(first, 1);
  dc.SetTextColor(RGB(2, 2, 2));
  dc.SetBkMode(TRANSPARENT);
  // The clip is 0..10, so the 40×40 red fill lands only in that corner.
  EXPECT_EQ(dc.IntersectClipRect(0, 0, 10, 10), SIMPLEREGION);
  dc.FillSolidRect(0, 0, 40, 40, RGB(255, 0, 0));
  EXPECT_EQ(dc.SaveDC(), 2);
  dc.SetTextColor(RGB(3, 3, 3));

  struct Step {
    int restore;
    BOOL ok;
    COLORREF text;
  };
  // Each row restores a state and then checks the text colour. −1 means the most recent state, and
  // restoring 1 also drops state 2. A failed restore leaves the current state as it was.
  const Step steps[] = {
      {5, FALSE, RGB(3, 3, 3)},   // no such saved state: nothing changes
      {-1, TRUE, RGB(2, 2, 2)},   // the last saved
      {1, TRUE, RGB(1, 1, 1)},    // the first, which drops the clip set after it
      {-1, FALSE, RGB(1, 1, 1)},  // none left
  };
  for (const Step& step : steps) {
    EXPECT_EQ(dc.RestoreDC(step.restore), step.ok) << step.restore;
    EXPECT_EQ(dc.GetTextColor(), step.text) << step.restore;
  }
  // Restoring state 1 also brings back the OPAQUE mode that was set before the first save.
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  dc.FillSolidRect(30, 30, 5, 5, RGB(0, 0, 255));  // outside the old clip: drawn now
  painter.end();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 255, 255)) << "clipped while the clip was set";
  EXPECT_EQ(image.pixelColor(32, 32), QColor(0, 0, 255));
}

}  // namespace

namespace {

// A coloured panel, as the order panels are.
class CColouredPanel : public CWnd {
 protected:
  // The whole client area is filled with the panel's colour.
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 64, 128));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColouredPanel, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(GroupBoxTest, TheCaptionSitsOnThePanelsColourNotOnGrey) {
  CColouredPanel panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, "面板", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
  CButton group;
  ASSERT_TRUE(group.Create("持仓", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 190, 110), &panel, 5));
  testing_support::PumpUntilIdle();
  // The grab renders the panel together with its group-box child.
  const QImage picture = afx::WidgetOf(panel.m_hWnd)->grab().toImage();
  // Just inside the caption's patch, left of its first character.
  EXPECT_EQ(picture.pixelColor(10 + 9, 10 + 1), QColor(0, 64, 128));
}

}  // namespace
