// Drag and drop between two windows in a registered clipboard format, driven by the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

// Registered once at static initialisation. The test checks that registered numbers start at
// 0xC000 and that the name matches regardless of case.
const UINT g_cfSymbol = RegisterClipboardFormat("CF_SYMBOL");

// Copies the bytes into a new movable global block with no terminator, so the drop side reads the
// length from GlobalSize. The block is handed to CacheGlobalData and is not freed here.
HGLOBAL Block(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// A quote view that starts a drag of its symbol when the mouse moves with the left button down.
class CSourceView : public CWnd {
 public:
  CSourceView() {
    CreateEx(0, nullptr, "source", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0);
  }
  // Sets which formats the next drag offers; the tests change it between drags.
  std::vector<std::string> formats = {"CF_SYMBOL", "text"};
  DROPEFFECT result = 0xFFFF;
  int drags = 0;
  int buttonUps = 0;

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint) {
    // Only the first move with the button down starts a drag. drags must be reset to 0 before
    // another drag can start.
    if (!(nFlags & MK_LBUTTON) || drags > 0) return;
    ++drags;
    COleDataSource source;
    for (const std::string& format : formats) {
      source.CacheGlobalData(static_cast<CLIPFORMAT>(format == "text" ? CF_TEXT : g_cfSymbol),
                             Block(format == "text" ? "IF2412 3500.0" : "IF2412"));
    }
    // DoDragDrop runs until the button is released. It returns the effect the target chose, or
    // DROPEFFECT_NONE when the data is refused or dropped where there is no target.
    result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
  }
  // Counts releases that reach this window; when the drag takes the release, this stays at zero.
  afx_msg void OnLButtonUp(UINT, CPoint) { ++buttonUps; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSourceView, CWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// Takes symbols, as the chart view does, and records what it was told.
class CSymbolDropTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint) override {
    events.push_back("enter");
    keyState = keys;
    // The target accepts with copy only when the symbol format is offered. A text-only drag is
    // therefore refused and ends in leave rather than drop.
    return data->IsDataAvailable(static_cast<CLIPFORMAT>(g_cfSymbol)) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    events.push_back("over");
    return data->IsDataAvailable(static_cast<CLIPFORMAT>(g_cfSymbol)) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  void OnDragLeave(CWnd*) override { events.push_back("leave"); }
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    events.push_back("drop");
    dropWindow = window;
    dropEffect = effect;
    dropPoint = point;
    // The symbol is read as GlobalSize bytes, with no terminator needed, and the block from
    // GetGlobalData is freed here.
    HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(g_cfSymbol));
    symbol.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalFree(block);
    return TRUE;
  }
  std::vector<std::string> events;
  CWnd* dropWindow = nullptr;
  DROPEFFECT dropEffect = 0;
  CPoint dropPoint;
  DWORD keyState = 0;
  std::string symbol;
};

class DragDropTest : public ::testing::Test {
 protected:
  // The frame starts at x 400, clear of the source at 0 to 200. The chart is a child set 10 pixels
  // inside it, and only the chart gets the target. Pumping lets the windows appear before any
  // drag.
  DragDropTest() {
    frame.CreateEx(0, nullptr, "chart frame", WS_OVERLAPPED | WS_VISIBLE, CRect(400, 0, 700, 200), nullptr, 0);
    chart.Create(nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 190), &frame, 1);
    EXPECT_TRUE(target.Register(&chart));
    testing_support::PumpUntilIdle();
  }
  CSourceView source;
  CWnd frame;
  CWnd chart;
  CSymbolDropTarget target;
};

TEST_F(DragDropTest, ASymbolDraggedOntoTheChartIsDroppedThere) {
  // Looking up the name in lower case gives the same number.
  EXPECT_EQ(g_cfSymbol, RegisterClipboardFormat("cf_symbol")) << "one number per name";
  EXPECT_GE(g_cfSymbol, 0xC000u);
  // A second registration on the same window fails.
  EXPECT_FALSE(COleDropTarget().Register(&chart)) << "one target per window";

  testing_support::Drag(source, POINT{20, 20}, chart, POINT{50, 60});
  EXPECT_EQ(source.drags, 1);
  EXPECT_EQ(source.result, DROPEFFECT_COPY);
  EXPECT_EQ(target.events.front(), "enter");
  EXPECT_EQ(target.events.back(), "drop");
  EXPECT_EQ(target.dropWindow, &chart);
  EXPECT_EQ(target.dropEffect, DROPEFFECT_COPY);
  EXPECT_EQ(target.dropPoint, CPoint(50, 60));
  EXPECT_EQ(target.symbol, "IF2412");
  EXPECT_TRUE(target.keyState & MK_LBUTTON);
  EXPECT_EQ(source.buttonUps, 0) << "the drag took the button's release";
}

TEST_F(DragDropTest, NothingIsDroppedWhereNoTargetTakesIt) {
  // Onto the frame around the chart: no target there.
  testing_support::Drag(source, POINT{20, 20}, frame, POINT{3, 3});
  // The frame has no target, so the drag is refused and the chart's target hears nothing.
  EXPECT_EQ(source.result, DROPEFFECT_NONE);
  EXPECT_TRUE(target.events.empty());

  // Onto the chart with data it does not take: told, refused, left.
  source.drags = 0;
  // A drag offering only text reaches the target, which refuses it.
  source.formats = {"text"};
  testing_support::Drag(source, POINT{20, 20}, chart, POINT{50, 60});
  EXPECT_EQ(source.result, DROPEFFECT_NONE);
  EXPECT_EQ(target.events.front(), "enter");
  EXPECT_EQ(target.events.back(), "leave");

  // After the target is revoked the chart takes nothing.
  target.events.clear();
  // Revoke unregisters the chart, so the next drag finds no target there.
  target.Revoke();
  // Reset so that the next mouse move starts a new drag.
  source.drags = 0;
  source.formats = {"CF_SYMBOL"};
  testing_support::Drag(source, POINT{20, 20}, chart, POINT{50, 60});
  EXPECT_EQ(source.result, DROPEFFECT_NONE);
  EXPECT_TRUE(target.events.empty());
}

}  // namespace
