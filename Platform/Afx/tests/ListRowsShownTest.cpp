// A long report list shows what its rows hold: texts written while a row was out of sight are
// drawn once it scrolls into view, and column sizing measures them.
#include <QAbstractItemView>
#include <QFont>
#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

constexpr int kRows = 200;
constexpr int kFar = 150;  // far below the rows in sight

// A shown frame with a three-column list of `kRows` rows, scrolled to the top.
struct LongList {
  CWnd frame;
  CListCtrl list;
  LongList() {
    frame.CreateEx(0, nullptr, "委托", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 360, 200), nullptr, 0);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 360, 200), &frame, 1);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < 3; ++c) list.InsertColumn(c, "价格", LVCFMT_RIGHT, 100);
    for (int r = 0; r < kRows; ++r) {
      list.InsertItem(r, ("IF" + std::to_string(2400 + r)).c_str());
      list.SetItemText(r, 1, "3500.2");
      list.SetItemText(r, 2, "已报");
    }
    testing_support::PumpUntilIdle();
  }
  QTreeWidget* View() const { return static_cast<QTreeWidget*>(afx::WidgetOf(list.m_hWnd)); }
  // The list scrolled from the top down to row `row`, drawn as a user sees it.
  QImage ShownAt(int row) {
    list.EnsureVisible(0, FALSE);
    list.EnsureVisible(row, FALSE);
    testing_support::PumpUntilIdle();
    return View()->viewport()->grab().toImage();
  }
};

// Each change is made while the far row is out of sight on one list, and in sight on its twin:
// both must then draw the same picture.
TEST(ListRowsShownTest, ChangesMadeOutOfSightAreDrawnWhenTheRowComesIntoView) {
  struct Case {
    const char* name;
    std::function<void(CListCtrl&)> change;
  };
  const Case cases[] = {
      {"one cell", [](CListCtrl& l) { l.SetItemText(kFar, 2, "全部成交"); }},
      {"every cell", [](CListCtrl& l) { for (int c = 0; c < 3; ++c) l.SetItemText(kFar, c, "撤单"); }},
      {"a cell written twice", [](CListCtrl& l) { l.SetItemText(kFar, 1, "1.0"); l.SetItemText(kFar, 1, "3600.8"); }},
      {"a cell, then a row inserted above",
       [](CListCtrl& l) { l.SetItemText(kFar, 1, "3333.3"); l.InsertItem(0, "IF2999"); }},
      {"a cell, then a column width", [](CListCtrl& l) { l.SetItemText(kFar, 1, "3333.3"); l.SetColumnWidth(1, 60); }},
      {"a cell, then the text colour", [](CListCtrl& l) { l.SetItemText(kFar, 1, "3333.3"); l.SetTextColor(RGB(200, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList outOfSight;
    outOfSight.ShownAt(0);
    c.change(outOfSight.list);
    LongList inSight;
    inSight.ShownAt(kFar);
    c.change(inSight.list);
    const QImage expected = inSight.ShownAt(kFar);
    EXPECT_EQ(outOfSight.ShownAt(kFar), expected);
    EXPECT_EQ(outOfSight.list.GetItemText(kFar, 1), inSight.list.GetItemText(kFar, 1));
  }
}

// A list drawn once, then changed, draws what a list made with the change from the start draws:
// nothing measured for the first picture (a shortened text, a font) is kept after the change.
TEST(ListRowsShownTest, ADrawnListDrawsAfterAChangeWhatAFreshListDraws) {
  constexpr const char* kLong = "部分成交部分撤单";
  struct Case {
    const char* name;
    std::function<void(LongList&)> change;
  };
  const Case cases[] = {
      {"a shortened cell widened", [](LongList& l) { l.list.SetColumnWidth(2, 220); }},
      {"a shortened cell rewritten", [](LongList& l) { l.list.SetItemText(1, 2, "已撤"); }},
      {"another font", [](LongList& l) {
         QFont bigger = l.View()->font();
         bigger.setPointSize(bigger.pointSize() + 4);
         l.View()->setFont(bigger);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList drawn;
    drawn.list.SetItemText(1, 2, kLong);
    drawn.ShownAt(0);
    c.change(drawn);
    LongList fresh;
    fresh.list.SetItemText(1, 2, kLong);
    c.change(fresh);
    EXPECT_EQ(drawn.ShownAt(0), fresh.ShownAt(0));
  }
}

TEST(ListRowsShownTest, ColumnSizingMeasuresTextsWrittenOutOfSight) {
  LongList shown;
  shown.ShownAt(0);
  const int before = [&] {
    shown.list.SetColumnWidth(2, LVSCW_AUTOSIZE);
    return shown.list.GetColumnWidth(2);
  }();
  shown.list.SetItemText(kFar, 2, "部分成交部分撤单部分成交部分撤单");
  shown.list.SetColumnWidth(2, LVSCW_AUTOSIZE);
  EXPECT_GT(shown.list.GetColumnWidth(2), before + 100) << "the long text far below is measured";
}

}  // namespace
