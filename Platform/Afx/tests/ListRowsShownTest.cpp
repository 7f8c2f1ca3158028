// A long report list shows what its rows hold: texts written while a row was out of sight are
// drawn once it scrolls into view, and column sizing measures them.
#include <QAbstractItemView>
#include <QScrollBar>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

constexpr int kRows = 200;
constexpr int kFar = 150;  // far below the rows in sight

// A parent that asks to be told of every cell of every row and leaves each to the list: the list
// then draws every cell of a page afresh, never a row from the picture it kept.
class CellByCellParent : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (message != WM_NOTIFY || header == nullptr || header->code != NM_CUSTOMDRAW) {
      return CWnd::WindowProc(message, wParam, lParam);
    }
    switch (reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam)->nmcd.dwDrawStage) {
      case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
      case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
      default:
        return CDRF_DODEFAULT;
    }
  }
};

// A shown frame with a three-column list of `kRows` rows, scrolled to the top.
struct LongList {
  std::unique_ptr<CWnd> owner;
  CWnd& frame;
  CListCtrl list;
  explicit LongList(bool cellByCell = false)
      : owner(cellByCell ? std::make_unique<CellByCellParent>() : std::make_unique<CWnd>()), frame(*owner) {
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
      {"a row inserted", [](CListCtrl& l) { l.InsertItem(kFar, "IF3000"); l.SetItemText(kFar, 2, "已撤"); }},
      {"the first row deleted", [](CListCtrl& l) { l.DeleteItem(0); l.SetItemText(kFar, 1, "1.5"); }},
      {"every row deleted, then rows made again", [](CListCtrl& l) {
         l.DeleteAllItems();
         for (int r = 0; r < kRows; ++r) {
           l.InsertItem(r, ("IO" + std::to_string(r)).c_str());
           if (r % 3 == 0) l.SetItemText(r, 2, "部成");
         }
       }},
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

// A page drawn again copies each row's kept picture: the same pixels as a twin list drawing every
// cell afresh, and after each change that alters a row, the row drawn anew.
TEST(ListRowsShownTest, ARowDrawnFromItsKeptPictureIsWhatItsCellsDraw) {
  struct Case {
    const char* name;
    std::function<void(LongList&)> change;
  };
  const Case cases[] = {
      {"nothing", [](LongList&) {}},
      {"a cell", [](LongList& l) { l.list.SetItemText(2, 1, "3333.3"); }},
      {"a column width", [](LongList& l) { l.list.SetColumnWidth(0, 60); }},
      {"a column's alignment", [](LongList& l) {
         LVCOLUMN column{};
         column.mask = LVCF_FMT;
         column.fmt = LVCFMT_LEFT;
         l.list.SendMessage(LVM_SETCOLUMN, 1, reinterpret_cast<LPARAM>(&column));
       }},
      {"the font", [](LongList& l) {
         QFont bigger = l.View()->font();
         bigger.setPointSize(bigger.pointSize() + 3);
         l.View()->setFont(bigger);
       }},
      {"the text colour", [](LongList& l) { l.list.SetTextColor(RGB(200, 0, 0)); }},
      {"the background", [](LongList& l) {
         l.list.SetBkColor(RGB(230, 240, 255));
         l.list.SetTextBkColor(RGB(255, 250, 200));
       }},
      {"a selection", [](LongList& l) { l.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); }},
      {"a selection moved", [](LongList& l) {
         l.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
         l.ShownAt(0);
         l.list.SetItemState(1, 0, LVIS_SELECTED);
         l.list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
       }},
      {"a row inserted at the top", [](LongList& l) { l.list.InsertItem(0, "IF2999"); }},
      {"a row deleted", [](LongList& l) { l.list.DeleteItem(1); }},
      {"scrolled down", [](LongList& l) { l.list.EnsureVisible(kFar, FALSE); }},
      {"scrolled across", [](LongList& l) {
         l.list.SetColumnWidth(2, 300);
         l.ShownAt(0);
         l.View()->horizontalScrollBar()->setValue(120);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList kept;
    kept.ShownAt(0);
    kept.ShownAt(0);  // the second picture comes from the rows' kept pictures
    c.change(kept);
    testing_support::PumpUntilIdle();
    const QImage shown = kept.View()->viewport()->grab().toImage();
    LongList fresh(true);
    fresh.ShownAt(0);
    c.change(fresh);
    testing_support::PumpUntilIdle();
    EXPECT_EQ(shown, fresh.View()->viewport()->grab().toImage());
    EXPECT_EQ(shown, kept.View()->viewport()->grab().toImage()) << "drawn again from the pictures";
  }
}

// What a widget is asked to paint while it is watched.
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget* watched) : watched_(watched) { watched_->installEventFilter(this); }
  ~PaintedRegion() override { watched_->removeEventFilter(this); }
  PaintedRegion(const PaintedRegion&) = delete;
  PaintedRegion& operator=(const PaintedRegion&) = delete;
  const QRegion& Region() const { return painted_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == watched_ && event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget* watched_;
  QRegion painted_;
};

// Cells changed in sight, then a pump: only the changed cells are painted again (nothing for a
// text written again unchanged), and what such a paint draws in a cell is what a paint of the
// whole list draws there, drawing every row afresh or from its kept picture.
TEST(ListRowsShownTest, OnlyTheChangedCellsArePaintedAgain) {
  using Cells = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    bool cellByCell;
    std::function<void(CListCtrl&)> before;  // shown before the change
    std::function<void(CListCtrl&)> change;
    Cells changed;  // row, column
  };
  const auto nothing = [](CListCtrl&) {};
  const Case cases[] = {
      {"one cell", false, nothing, [](CListCtrl& l) { l.SetItemText(2, 1, "3333.3"); }, {{2, 1}}},
      {"one cell, drawn cell by cell", true, nothing, [](CListCtrl& l) { l.SetItemText(2, 1, "3333.3"); }, {{2, 1}}},
      {"one cell of the selected row", false,
       [](CListCtrl& l) { l.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); },
       [](CListCtrl& l) { l.SetItemText(3, 2, "部分成交"); }, {{3, 2}}},
      {"cells of three rows", false, nothing,
       [](CListCtrl& l) {
         l.SetItemText(1, 0, "IF2999");
         l.SetItemText(4, 2, "已撤");
         l.SetItemText(6, 1, "3600.8");
       },
       {{1, 0}, {4, 2}, {6, 1}}},
      {"a text written again", false, nothing, [](CListCtrl& l) { l.SetItemText(2, 1, "3500.2"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongList shown(c.cellByCell);
    c.before(shown.list);
    shown.ShownAt(0);
    shown.ShownAt(0);  // the rows' pictures are kept
    QWidget* rows = shown.View()->viewport();
    QRegion cells;
    for (const auto& [row, column] : c.changed) cells += shown.View()->visualRect(shown.View()->model()->index(row, column));
    PaintedRegion painted(rows);
    c.change(shown.list);
    testing_support::PumpUntilIdle();
    EXPECT_TRUE((painted.Region() - cells).isEmpty()) << "painted beyond the changed cells";
    EXPECT_EQ(painted.Region().isEmpty(), cells.isEmpty());
    // The changed cells painted alone, against the whole list painted.
    const QImage whole = rows->grab().toImage();
    QImage alone = whole.copy();
    alone.fill(Qt::magenta);
    rows->render(&alone, cells.boundingRect().topLeft(), cells);
    for (const QRect& cell : cells) EXPECT_EQ(alone.copy(cell), whole.copy(cell));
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

// A text's width is measured in the font set on the list, as its cells draw it.
TEST(ListRowsShownTest, StringWidthIsMeasuredInTheListsFont) {
  CFont small;
  CFont large;
  LongList shown;
  small.CreatePointFont(90, "Tahoma");
  large.CreatePointFont(180, "Tahoma");
  shown.list.SetFont(&small);
  const int inSmall = shown.list.GetStringWidth("510050C2601M03000");
  shown.list.SetFont(&large);
  const int inLarge = shown.list.GetStringWidth("510050C2601M03000");
  EXPECT_GT(inSmall, 17 * 3);
  EXPECT_GT(inLarge, inSmall * 3 / 2) << "measured in another font than the list's";
  EXPECT_EQ(shown.list.GetStringWidth(""), 0);
}
