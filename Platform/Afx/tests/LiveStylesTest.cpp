// Styles changed on a live list take effect, and notifications reflected to the controls' own
// objects, ranges of controls and owner-drawn controls.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

// Control ids: the two lists have neighbouring ids, so the range entries from IDC_ORDERS to
// IDC_TRADES serve both, while IDC_PLACE lies outside that range and has its own button entry.
constexpr UINT IDC_ORDERS = 100;
constexpr UINT IDC_TRADES = 101;
constexpr UINT IDC_PLACE = 102;

// A list that draws its rows itself once it is owner-drawn, and keeps its own clicks.
class COwnList : public CListCtrl {
 public:
  // Counts DrawItem calls; the owner-draw test expects at least one per row of its three rows.
  int drawn = 0;
  int ownClicks = 0;
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    ++drawn;
    // Fills the item rectangle with magenta, the colour the owner-draw test samples inside row 0.
    CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, RGB(255, 0, 255));
  }

 protected:
  // Reached through ON_NOTIFY_REFLECT for NM_DBLCLK; the reflection test expects this double-click
  // to be counted here and never recorded by the panel.
  afx_msg void OnOwnClick(NMHDR*, LRESULT* pResult) {
    ++ownClicks;
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnList, CListCtrl)
  ON_NOTIFY_REFLECT(NM_DBLCLK, &COwnList::OnOwnClick)
END_MESSAGE_MAP()

// A button that handles its own click; with `shareClicks` its parent gets the click as well.
class CSelfButton : public CButton {
 public:
  int ownClicks = 0;
  bool shareClicks = false;
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, RGB(0, 200, 200));
  }

 protected:
  afx_msg BOOL OnOwnClick() {
    ++ownClicks;
    // With ON_CONTROL_REFLECT_EX, TRUE keeps the click in the button and FALSE lets the parent's
    // ON_BN_CLICKED entry run as well.
    return shareClicks ? FALSE : TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfButton, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CSelfButton::OnOwnClick)
END_MESSAGE_MAP()

class CListPanel : public CWnd {
 public:
  // Notifications in arrival order; the tests compare the whole vector, so order and count both
  // matter.
  std::vector<std::string> seen;

 protected:
  afx_msg void OnClickList(UINT id, NMHDR* pNMHDR, LRESULT*) {
    seen.push_back("NM_CLICK " + std::to_string(id) + " row " +
                   std::to_string(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem));
  }
  afx_msg void OnDblClickList(UINT id, NMHDR*, LRESULT*) { seen.push_back("NM_DBLCLK " + std::to_string(id)); }
  afx_msg void OnChanged(UINT id, NMHDR* pNMHDR, LRESULT*) {
    const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The XOR keeps only bits that changed, masked to the state image (the check box): a change of
    // selection alone records nothing. For example, clicking row 2 records only NM_CLICK, and
    // Space then adds "check 101 row 2".
    if ((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK) {
      seen.push_back("check " + std::to_string(id) + " row " + std::to_string(change->iItem));
    }
  }
  afx_msg void OnPlace() { seen.push_back("BN_CLICKED place"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListPanel, CWnd)
  ON_NOTIFY_RANGE(NM_CLICK, IDC_ORDERS, IDC_TRADES, &CListPanel::OnClickList)
  ON_NOTIFY_RANGE(NM_DBLCLK, IDC_ORDERS, IDC_TRADES, &CListPanel::OnDblClickList)
  ON_NOTIFY_RANGE(LVN_ITEMCHANGED, IDC_ORDERS, IDC_TRADES, &CListPanel::OnChanged)
  ON_BN_CLICKED(IDC_PLACE, &CListPanel::OnPlace)
END_MESSAGE_MAP()

class LiveStylesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "委托", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 420, 240), nullptr, 0));
    // As the views make them: a plain list first, its styles added afterwards.
    ASSERT_TRUE(orders.Create(WS_CHILD | WS_VISIBLE | LVS_LIST, CRect(0, 0, 200, 200), &panel, IDC_ORDERS));
    ASSERT_TRUE(trades.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(210, 0, 410, 200), &panel, IDC_TRADES));
    // The cast gives the initializer list a single element type, CListCtrl*, so both lists get the
    // same columns and rows.
    for (CListCtrl* list : {static_cast<CListCtrl*>(&orders), &trades}) {
      list->InsertColumn(0, "合约", LVCFMT_LEFT, 80);
      list->InsertColumn(1, "价格", LVCFMT_RIGHT, 80);
      // Rows are IF2001, IF2002 and IF2003.
      for (int row = 0; row < 3; ++row) list->InsertItem(row, ("IF200" + std::to_string(row + 1)).c_str());
    }
    testing_support::PumpUntilIdle();
  }

  // Ctrl-clicks the centre of the row's column-1 cell, which adds to a multiple selection rather
  // than replacing it.
  static void CtrlClick(CListCtrl& list, int row) {
    auto* view = static_cast<QTreeWidget*>(afx::WidgetOf(list.m_hWnd));
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  }

  CListPanel panel;
  COwnList orders;
  CListCtrl trades;
};

TEST_F(LiveStylesTest, SingleSelectionAndReportViewTakeEffectOnTheLiveList) {
  auto* view = static_cast<QTreeWidget*>(afx::WidgetOf(orders.m_hWnd));
  EXPECT_TRUE(view->isHeaderHidden()) << "a list view shows no header";
  orders.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  EXPECT_FALSE(view->isHeaderHidden()) << "report view shows the header";

  // Two Ctrl-clicks select two rows while the list still allows several.
  CtrlClick(orders, 0);
  CtrlClick(orders, 1);
  EXPECT_EQ(orders.GetSelectedCount(), 2u) << "several rows before single selection";
  orders.ModifyStyle(0, LVS_SINGLESEL);
  // Under LVS_SINGLESEL the last Ctrl-click wins, so only row 0 stays selected.
  CtrlClick(orders, 2);
  CtrlClick(orders, 0);
  EXPECT_EQ(orders.GetSelectedCount(), 1u);
  EXPECT_EQ(orders.GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(LiveStylesTest, CheckBoxesAreSetByCallAndBySpaceAndToldToTheParent) {
  // Turning on check boxes must keep the existing extended styles, so the new bits are ORed in.
  trades.SetExtendedStyle(trades.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  EXPECT_FALSE(trades.GetCheck(1));
  trades.SetCheck(1);
  EXPECT_TRUE(trades.GetCheck(1));
  // Selects row 2 so that Space acts on it.
  ASSERT_TRUE(testing_support::ClickListCell(trades, 2, 1));
  testing_support::PressKey(trades, Qt::Key_Space);
  EXPECT_TRUE(trades.GetCheck(2)) << "Space checks the selected row, as a click on its box does";
  EXPECT_FALSE(trades.GetCheck(0));
  trades.InsertItem(3, "IF2004");
  EXPECT_FALSE(trades.GetCheck(3)) << "a new row comes unchecked";
  // SetCheck on row 1 sends the first entry; the click selects row 2 without a check change; Space
  // then checks it. The inserted unchecked row adds nothing.
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"check 101 row 1", "NM_CLICK 101 row 2", "check 101 row 2"}));
}

TEST_F(LiveStylesTest, FullRowSelectHighlightsTheWholeRowOtherwiseOnlyTheFirstCell) {
  auto* view = static_cast<QTreeWidget*>(afx::WidgetOf(trades.m_hWnd));
  trades.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  auto colourAt = [&](int row, int column) {
    const QImage shown = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(view->model()->index(row, column));
    // Four pixels in from the right edge, to sample the cell's background and not its text.
    return shown.pixelColor(cell.right() - 4, cell.center().y());  // clear of the left-aligned text
  };
  // Ending on false again checks that removing the style from the live list takes effect too.
  for (const bool fullRow : {false, true, false}) {  // the style changes on the live list
    SCOPED_TRACE(fullRow);
    const DWORD others = trades.GetExtendedStyle() & ~LVS_EX_FULLROWSELECT;
    trades.SetExtendedStyle(others | (fullRow ? LVS_EX_FULLROWSELECT : 0));
    const QColor plain = colourAt(1, 1);
    EXPECT_NE(colourAt(0, 0), plain) << "the first cell is highlighted";
    // With full-row select, cell (0,1) matches the highlighted first cell; without it, it matches
    // the unselected row's plain cell.
    EXPECT_EQ(colourAt(0, 1) == colourAt(0, 0), fullRow);
    EXPECT_EQ(colourAt(0, 1) == plain, !fullRow);
  }
}

TEST_F(LiveStylesTest, AnOwnerDrawnListDrawsItsRowsItself) {
  // Replaces the LVS_LIST type with report view and adds owner-draw fixed in a single call.
  orders.ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
  testing_support::PumpUntilIdle();
  const QImage shown = afx::WidgetOf(panel.m_hWnd)->grab().toImage();
  EXPECT_GE(orders.drawn, 3);
  auto* view = static_cast<QTreeWidget*>(afx::WidgetOf(orders.m_hWnd));
  // The image is grabbed from the panel, so the cell centre is mapped from the list's viewport
  // into panel coordinates.
  const QPoint inRow = view->viewport()->mapTo(afx::WidgetOf(panel.m_hWnd), view->visualRect(view->model()->index(0, 1)).center());
  EXPECT_EQ(shown.pixelColor(inRow), QColor(255, 0, 255));

  // trades is a plain CListCtrl with no DrawItem of its own, so no magenta may appear.
  trades.ModifyStyle(0, LVS_OWNERDRAWFIXED);  // a plain list draws nothing itself: rows drawn as usual
  const QImage plain = afx::WidgetOf(trades.m_hWnd)->grab().toImage();
  EXPECT_NE(plain.pixelColor(40, 30), QColor(255, 0, 255));
}

TEST_F(LiveStylesTest, RedrawOffHoldsThePictureAndTheHeaderShowsTheColumns) {
  trades.SetRedraw(FALSE);
  EXPECT_FALSE(afx::WidgetOf(trades.m_hWnd)->updatesEnabled());
  trades.DeleteAllItems();
  trades.SetRedraw(TRUE);
  EXPECT_TRUE(afx::WidgetOf(trades.m_hWnd)->updatesEnabled());

  CHeaderCtrl* header = trades.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(trades.GetHeaderCtrl(), header) << "one header";
  EXPECT_EQ(header->GetItemCount(), 2);
  // A 16-byte buffer; cchTextMax gives the header that same size.
  char text[16] = {};
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_WIDTH;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(header->GetItem(1, &item));
  EXPECT_STREQ(text, "价格");
  EXPECT_EQ(item.cxy, 80);
  // Only the width is set, so the column text stays as it was.
  item.mask = HDI_WIDTH;
  item.cxy = 120;
  ASSERT_TRUE(header->SetItem(1, &item));
  EXPECT_EQ(trades.GetColumnWidth(1), 120);
  CRect second;
  ASSERT_TRUE(header->GetItemRect(1, &second));
  EXPECT_EQ(second.Width(), 120);
  // Column index 2 is past the two columns, so GetItem fails.
  EXPECT_FALSE(header->GetItem(2, &item));
}

TEST_F(LiveStylesTest, ReflectedNotificationsReachTheControlFirst) {
  // From the expected record, the calls passing true produce a click followed by a double-click on
  // the cell.
  ASSERT_TRUE(testing_support::ClickListCell(orders, 1, 0));
  ASSERT_TRUE(testing_support::ClickListCell(trades, 0, 0, true));
  ASSERT_TRUE(testing_support::ClickListCell(orders, 0, 0, true));
  EXPECT_EQ(orders.ownClicks, 1) << "the list's own double-click entry";
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"NM_CLICK 100 row 1", "NM_CLICK 101 row 0", "NM_DBLCLK 101",
                                                  "NM_CLICK 100 row 0"}))
      << "one range entry serves both lists; the reflected double-click does not reach the panel";

  CSelfButton place;
  ASSERT_TRUE(place.Create("下单", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 205, 90, 235), &panel, IDC_PLACE));
  panel.seen.clear();
  // The first click is kept by the button and the second is shared, so ownClicks reaches 2 while
  // the panel records one click.
  place.Click();
  place.shareClicks = true;
  place.Click();
  EXPECT_EQ(place.ownClicks, 2);
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"BN_CLICKED place"})) << "only the click the button shared";
  const QImage shown = afx::WidgetOf(place.m_hWnd)->grab().toImage();
  // (40,15) is the centre of the 80×30 button, inside the area DrawItem fills.
  EXPECT_EQ(shown.pixelColor(40, 15), QColor(0, 200, 200)) << "the owner-drawn button drew itself";
}

}  // namespace
