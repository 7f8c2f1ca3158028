// The report list: cell colours and buttons that follow their rows, and its messages to the
// parent.
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeCore/ListCtrlEx.h"

namespace {

// The parent's ON_NOTIFY entries match only this id, so notifications from the second list created
// at kListId + 1 do not reach OnClick or OnEndEdit.
constexpr UINT kListId = 2034;

// A parent that notes the list's messages, reading their parameters while it handles them.
class ListParent : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, nullptr, "委托", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0); }
  std::vector<std::string> events;

 protected:
  // The row arrives only as an address in wParam, so it is read while the message is handled and
  // stored as text.
  afx_msg LRESULT OnDblClk(WPARAM wParam, LPARAM) {
    events.push_back("DBLCLK " + std::to_string(*reinterpret_cast<const int*>(wParam)));
    return 0;
  }
  afx_msg LRESULT OnSelChange(WPARAM wParam, LPARAM) {
    events.push_back("SELCHANGE " + std::to_string(*reinterpret_cast<const int*>(wParam)));
    return 0;
  }
  // wParam points to the row and lParam to the pressed button's caption; the event becomes
  // "CELLBTN row caption".
  afx_msg LRESULT OnCellButton(WPARAM wParam, LPARAM lParam) {
    events.push_back("CELLBTN " + std::to_string(*reinterpret_cast<const int*>(wParam)) + " " +
                     reinterpret_cast<const char*>(lParam));
    return 0;
  }
  afx_msg void OnClick(NMHDR*, LRESULT*) { events.push_back("NM_CLICK"); }
  // A null pszText marks an edit that ended without a new text; it is recorded as "(cancelled)".
  afx_msg void OnEndEdit(NMHDR* header, LRESULT*) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    events.push_back("ENDEDIT " + std::to_string(info->item.iItem) + "," + std::to_string(info->item.iSubItem) + " " +
                     (info->item.pszText ? info->item.pszText : "(cancelled)"));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListParent, CWnd)
  ON_MESSAGE(WM_LISTCTRL_DBLCLK, &ListParent::OnDblClk)
  ON_MESSAGE(WM_LISTCTRL_SELCHANGE, &ListParent::OnSelChange)
  ON_MESSAGE(WM_LISTCTRL_CELLBTN, &ListParent::OnCellButton)
  ON_NOTIFY(NM_CLICK, kListId, &ListParent::OnClick)
  ON_NOTIFY(LVN_ENDLABELEDIT, kListId, &ListParent::OnEndEdit)
END_MESSAGE_MAP()

class ListCtrlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    // The list is a report-style child of the parent window and carries kListId, so the parent's
    // notify entries apply to it.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 380, 200), &parent, kListId));
    // Three columns 100 wide: column 2 spans x 200 to 300, which the button-click coordinates rely
    // on.
    for (int column = 0; column < 3; ++column) list.InsertColumn(column, "列", LVCFMT_LEFT, 100);
    for (int row = 0; row < 3; ++row) list.InsertItem(row, "");
    parent.ShowWindow(SW_SHOW);
    // Whatever an earlier window of this process left pending (its activation, its focus) is
    // delivered now, before the case clicks and types.
    testing_support::PumpUntilIdle();
  }

  // The colour of the list's picture at a point of a cell's rectangle.
  COLORREF PixelOfCell(int row, int column, int dx, int dy) {
    // Each call takes a fresh picture of the list, so the colour seen is the one drawn at the
    // moment of the call.
    const std::string path = (pictures.path() / "list.png").string();
    // CLR_NONE from any failed step makes the caller's comparison with a real colour fail instead
    // of reading a missing picture.
    if (!afx::SaveWindowImage(list.GetSafeHwnd(), path)) return CLR_NONE;
    const QImage picture(QString::fromStdString(path));
    CRect cell;
    if (picture.isNull() || !list.GetSubItemRect(row, column, LVIR_BOUNDS, cell)) return CLR_NONE;
    // dx and dy are offsets from the cell's top-left corner within the list's picture.
    const QRgb pixel = picture.pixel(cell.left + dx, cell.top + dy);
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)), static_cast<BYTE>(qBlue(pixel)));
  }

  // What the list tells its parent when the user clicks at x in a cell.
  LRESULT Notify(UINT code, int row, int column, int x = 0) {
    NMITEMACTIVATE activate{};
    activate.hdr.hwndFrom = list.GetSafeHwnd();
    activate.hdr.idFrom = kListId;
    activate.hdr.code = code;
    activate.iItem = row;
    activate.iSubItem = column;
    // The point is in list coordinates; only x decides which button of a cell was hit, while y is
    // a fixed point inside the row.
    activate.ptAction = POINT{x, 5};
    // Sent as the list would send it; the events show the list acting on it, for a button cell by
    // posting CELLBTN first, and the parent's own NM_CLICK handler then running too.
    return parent.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&activate));
  }

  COLORREF DrawnTextColour(int row, int column) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = list.GetSafeHwnd();
    draw.nmcd.hdr.idFrom = kListId;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    // A sub-item prepaint stage is where the list may set a cell's own text colour.
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    draw.iSubItem = column;
    // A distinctive value: if it comes back unchanged, the list left the cell with the list's
    // colour.
    draw.clrText = RGB(1, 2, 3);
    parent.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&draw));
    return draw.clrText;
  }

  // The list is a child of this window and is declared after it, so it is destroyed before its
  // parent.
  ListParent parent;
  CListCtrlEx list;
  testing_support::TempDir pictures;
};

TEST_F(ListCtrlExTest, CellColoursAndButtonsFollowTheirRows) {
  list.SetCellTextColor(0, 1, RGB(255, 20, 20));
  ASSERT_TRUE(list.SetCellSpecialType(0, 0, CELL_SPECIAL_BUTTONS, {"撤", "追"}));
  // The list has only three rows, so row 7 is refused.
  EXPECT_FALSE(list.SetCellSpecialType(7, 0, CELL_SPECIAL_BUTTONS, {"撤"})) << "no such row";
  EXPECT_EQ(DrawnTextColour(0, 1), RGB(255, 20, 20));
  EXPECT_EQ(DrawnTextColour(0, 2), RGB(1, 2, 3)) << "an uncoloured cell keeps the list's colour";

  // Inserting at the top moves row 0's colour and buttons to row 1 along with the row.
  list.InsertItem(0, "");  // a new first row: the attributes move down with theirs
  EXPECT_EQ(list.GetCellTextColor(1, 1), RGB(255, 20, 20));
  EXPECT_EQ(list.GetCellSpecialType(1, 0), CELL_SPECIAL_BUTTONS);
  EXPECT_EQ(list.GetCellSpecialType(0, 0), CELL_SPECIAL_NONE);
  EXPECT_EQ(DrawnTextColour(0, 1), RGB(1, 2, 3));
  // Deleting the new row brings the buttons back to row 0.
  list.DeleteItem(0);
  EXPECT_EQ(list.GetCellSpecialType(0, 0), CELL_SPECIAL_BUTTONS);

  // After the cancel the cell reports no special type and its text is empty.
  EXPECT_TRUE(list.bCancelSpecialType(0, 0, true));
  EXPECT_EQ(list.GetCellSpecialType(0, 0), CELL_SPECIAL_NONE);
  EXPECT_EQ(list.GetItemText(0, 0), CString(""));
  // Deleting every row also drops the colours, so a new row 0 reports CLR_DEFAULT.
  list.DeleteAllItems();
  list.InsertItem(0, "");
  EXPECT_EQ(list.GetCellTextColor(0, 1), CLR_DEFAULT);
}

// Which side of a cell its text is drawn on: 'L' or 'R' by where the dark pixels lie.
char InkSide(const QImage& picture, const CRect& cell) {
  // The mean x offset of pixels darker than grey 100, with the cell's one-pixel border skipped.
  // Example: in a cell 100 wide with ink at offsets 70 to 90, the mean is 80, which is at least
  // 50, so the result is 'R'.
  long long sum = 0;
  long long count = 0;
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
    for (int x = cell.left + 1; x < cell.right - 1; ++x) {
      if (qGray(picture.pixel(x, y)) < 100) {
        sum += x - cell.left;
        ++count;
      }
    }
  }
  // A cell with no dark pixels gives '?', which matches neither expected side.
  if (count == 0) return '?';
  return sum / count < cell.Width() / 2 ? 'L' : 'R';
}

TEST_F(ListCtrlExTest, ColumnsBeyondTheAlignmentLettersAlignAsTheirHeaders) {
  // Column 2 is rebuilt right-aligned and column 1 left-aligned, so the two header formats differ.
  list.DeleteColumn(2);
  list.InsertColumn(2, "列", LVCFMT_RIGHT, 100);
  list.DeleteColumn(1);
  list.InsertColumn(1, "列", LVCFMT_LEFT, 100);
  // One letter covers column 0 only; columns 1 and 2 lie beyond the letters and must align as
  // their headers do.
  list.SetCellAlignText("R");
  for (int column = 0; column < 3; ++column) list.SetItemText(0, column, "88");
  const std::string path = (pictures.path() / "align.png").string();
  ASSERT_TRUE(afx::SaveWindowImage(list.GetSafeHwnd(), path));
  const QImage picture(QString::fromStdString(path));
  ASSERT_FALSE(picture.isNull());
  const struct {
    int column;
    char side;
  } cases[] = {{0, 'R'}, {1, 'L'}, {2, 'R'}};
  for (const auto& c : cases) {
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, c.column, LVIR_BOUNDS, cell));
    EXPECT_EQ(InkSide(picture, cell), c.side) << "column " << c.column;
  }
}

// How wide the dark pixels of a cell's text spread; 0 for none.
int InkWidth(const QImage& picture, const CRect& cell) {
  // The starting values make right < left when no pixel is dark, which gives 0. Ink from x 10 to
  // 40 gives 31.
  int left = cell.right;
  int right = cell.left - 1;
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
    for (int x = cell.left + 1; x < cell.right - 1; ++x) {
      if (qGray(picture.pixel(x, y)) >= 100) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right < left ? 0 : right - left + 1;
}

// A combination's id holds '&': a cell draws it as it is, not as a mnemonic prefix.
TEST_F(ListCtrlExTest, AnAmpersandInACellIsDrawn) {
  // The column is widened so that neither text is cut off and the widths can be compared.
  list.SetColumnWidth(0, 200);
  list.SetItemText(0, 0, "cu1912&rb2001");
  list.SetItemText(1, 0, "cu1912rb2001");
  const std::string path = (pictures.path() / "ampersand.png").string();
  ASSERT_TRUE(afx::SaveWindowImage(list.GetSafeHwnd(), path));
  const QImage picture(QString::fromStdString(path));
  ASSERT_FALSE(picture.isNull());
  CRect withAmpersand;
  CRect without;
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, withAmpersand));
  ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, without));
  // The drawn '&' must add more than 3 pixels of ink; as a mnemonic prefix it would not be drawn
  // as a glyph of its own.
  EXPECT_GT(InkWidth(picture, withAmpersand), InkWidth(picture, without) + 3);
}

// Rows handed over at once, their colours and buttons set at once, show and draw as the same rows
// made one by one: their texts (a null one empty, one past the columns left out), their places
// among rows there were or in an empty list, the rows in sight and those scrolled to later.
TEST_F(ListCtrlExTest, RowsInsertedAtOnceAreTheRowsInsertedOneByOne) {
  // The second list, under the same parent, receives the rows in one call, while list receives
  // them one by one as the reference.
  CListCtrlEx batched;
  ASSERT_TRUE(batched.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 380, 200), &parent,
                             kListId + 1));
  // The reference list's column 2 is made right-aligned to match the batched list's columns.
  list.DeleteColumn(2);
  list.InsertColumn(2, "列", LVCFMT_RIGHT, 100);
  for (int column = 0; column < 3; ++column) batched.InsertColumn(column, "列", column == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT, 100);
  for (int row = 0; row < 3; ++row) batched.InsertItem(row, "");
  constexpr int kRows = 60;
  constexpr int kGiven = 4;  // one text more than the list has columns
  std::vector<std::string> cells;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kGiven; ++column) {
      // Column 1 of every third row is an empty text.
      cells.push_back(column == 1 && row % 3 == 0 ? "" : "委" + std::to_string(row) + "c" + std::to_string(column));
    }
  }
  std::vector<const char*> texts;
  // Every seventh text, starting at index 5, is null. Example: index 5 is row 1, column 1, and
  // index 12 is row 3, column 0.
  for (std::size_t i = 0; i < cells.size(); ++i) texts.push_back(i % 7 == 5 ? nullptr : cells[i].c_str());
  // Pending painting is delivered before the picture is taken; a failed save yields a null image.
  const auto drawn = [this](CListCtrlEx& shown, const char* name) {
    testing_support::PumpUntilIdle();
    const std::string path = (pictures.path() / name).string();
    return afx::SaveWindowImage(shown.GetSafeHwnd(), path) ? QImage(QString::fromStdString(path)) : QImage();
  };
  // Among the three rows there are, after the second; then into the emptied lists.
  for (const int at : {2, 0}) {
    SCOPED_TRACE(at);
    if (at == 0) {
      list.DeleteAllItems();
      batched.DeleteAllItems();
    } else {
      for (CListCtrlEx* each : {&list, &batched}) {
        // Rows 0 and 2 are marked, and row 2 is coloured, so the test can check where the existing
        // rows end up after the insertion.
        each->SetItemText(0, 0, "上");
        each->SetItemText(2, 0, "下");
        each->SetCellTextColor(2, 1, RGB(0, 0, 150));
      }
    }
    for (int row = 0; row < kRows; ++row) {
      ASSERT_EQ(list.InsertItem(at + row, ""), at + row);
      for (int column = 0; column < 3; ++column) {
        // Rows are kGiven texts apart, so the fourth text of each row is never used.
        const char* text = texts[static_cast<std::size_t>(row * kGiven + column)];
        // Null and empty texts are skipped, leaving those cells as empty as InsertRows must leave
        // them.
        if (text != nullptr && *text != '\0') list.SetItemText(at + row, column, text);
      }
    }
    // InsertRows returns the index of the first inserted row.
    ASSERT_EQ(batched.InsertRows(at, kGiven, texts.data(), kRows), at);
    std::vector<COLORREF> colours;
    for (int row = at; row < at + kRows; ++row) {
      list.SetCellSpecialType(row, 0, CELL_SPECIAL_BUTTONS, {"撤", "追"});
      // The colours alternate by absolute row index, and SetCellTextColors must set one colour per
      // row from at onward.
      colours.push_back(row % 2 == 0 ? RGB(255, 20, 20) : RGB(30, 155, 30));
      list.SetCellTextColor(row, 2, colours.back());
    }
    // A run of kRows + 4 rows reaches past the last row, so the whole call is refused.
    EXPECT_FALSE(batched.SetCellsSpecialType(at, kRows + 4, 0, CELL_SPECIAL_BUTTONS, {"撤"})) << "past the last row";
    EXPECT_EQ(batched.GetCellSpecialType(at, 0), CELL_SPECIAL_NONE) << "a run not wholly there changes nothing";
    ASSERT_TRUE(batched.SetCellsSpecialType(at, kRows, 0, CELL_SPECIAL_BUTTONS, {"撤", "追"}));
    batched.SetCellTextColors(at, 2, colours);
    ASSERT_EQ(batched.GetItemCount(), list.GetItemCount());
    for (int row = 0; row < list.GetItemCount(); ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(batched.GetItemText(row, column), list.GetItemText(row, column)) << row << "," << column;
        EXPECT_EQ(batched.GetCellTextColor(row, column), list.GetCellTextColor(row, column)) << row << "," << column;
        EXPECT_EQ(batched.GetCellSpecialType(row, column), list.GetCellSpecialType(row, column)) << row << "," << column;
      }
    }
    if (at == 2) {
      // With at = 2, the original third row now sits at kRows + 2 = 62.
      EXPECT_EQ(batched.GetItemText(kRows + 2, 0), CString("下")) << "the row after the inserted ones";
    }
    // The last, middle and first rows are brought into view in turn, so that rows drawn only after
    // scrolling are compared too.
    for (const int shownRow : {kRows - 1, kRows / 2, 0}) {
      list.EnsureVisible(shownRow, FALSE);
      batched.EnsureVisible(shownRow, FALSE);
      const QImage plain = drawn(list, "plain.png");
      ASSERT_FALSE(plain.isNull());
      // The two pictures must match pixel for pixel.
      EXPECT_TRUE(drawn(batched, "batched.png") == plain) << "scrolled to row " << shownRow;
    }
  }
}

TEST_F(ListCtrlExTest, AClickOnACellButtonTellsTheParentWhichOne) {
  list.SetCellSpecialType(1, 2, CELL_SPECIAL_BUTTONS, {"放弃", "执行"});
  // Column 2 spans x 200 to 300: x 210 hits the first caption and x 290 the second. Each button
  // hit yields CELLBTN before the parent's NM_CLICK, while an ordinary cell yields only NM_CLICK.
  Notify(NM_CLICK, 1, 2, 200 + 10);  // column 2 starts at 200: the left half
  Notify(NM_CLICK, 1, 2, 200 + 90);  // the right half
  Notify(NM_CLICK, 1, 1, 150);       // an ordinary cell
  EXPECT_EQ(parent.events, (std::vector<std::string>{"CELLBTN 1 放弃", "NM_CLICK", "CELLBTN 1 执行", "NM_CLICK",
                                                     "NM_CLICK"}));
}

TEST_F(ListCtrlExTest, AUsersClicksOnTheListBecomeItsMessages) {
  list.SetCellSpecialType(1, 2, CELL_SPECIAL_BUTTONS, {"放弃", "执行"});
  auto* tree = qobject_cast<QTreeWidget*>(afx::WidgetOf(list.GetSafeHwnd()));
  ASSERT_NE(tree, nullptr);
  const QRect cell = tree->visualRect(tree->model()->index(1, 2));
  // Three quarters of the cell's width lies in the right half, so the second caption is reported;
  // the click also selects row 1.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + cell.width() * 3 / 4, cell.center().y()));
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(tree->model()->index(2, 0)).center());
  const auto has = [&](const std::string& event) {
    return std::find(parent.events.begin(), parent.events.end(), event) != parent.events.end();
  };
  EXPECT_TRUE(has("CELLBTN 1 执行"));
  EXPECT_TRUE(has("SELCHANGE 1"));
  EXPECT_TRUE(has("DBLCLK 2"));
}

TEST_F(ListCtrlExTest, DoubleClicksAndSelectionsReachTheParentAsItsMessages) {
  Notify(NM_DBLCLK, 2, 0);
  // A row of -1 gives no DBLCLK message.
  Notify(NM_DBLCLK, -1, 0);  // below the last row
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Setting a state the row already has produces no second SELCHANGE.
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);  // no change, no message
  EXPECT_EQ(parent.events, (std::vector<std::string>{"DBLCLK 2", "SELCHANGE 1"}));
}

TEST_F(ListCtrlExTest, AButtonCellIsAPushButtonThatNotifiesOncePerClick) {
  // The light background keeps the button's white edge and grey shadow distinct from the cell
  // around them.
  list.SetBkColor(RGB(219, 230, 253));
  list.SetTextBkColor(RGB(219, 230, 253));
  list.SetItemText(1, 0, "text under the button");
  ASSERT_TRUE(list.SetCellSpecialType(1, 0, CELL_SPECIAL_BUTTONS, {"撤单"}));
  testing_support::PumpUntilIdle();
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, cell));
  EXPECT_EQ(PixelOfCell(1, 0, cell.Width() / 2, 1), RGB(255, 255, 255)) << "the raised button's light edge";
  EXPECT_EQ(PixelOfCell(1, 0, cell.Width() / 2, cell.Height() - 2), RGB(128, 128, 128)) << "its shadow";

  // A real click on the button cell, then one on an ordinary cell; only the first may produce
  // CELLBTN, so the count must be exactly 1.
  ASSERT_TRUE(testing_support::ClickListCell(list, 1, 0));
  testing_support::PumpUntilIdle();
  ASSERT_TRUE(testing_support::ClickListCell(list, 0, 0));  // an ordinary cell
  testing_support::PumpUntilIdle();
  const auto buttons = std::count(parent.events.begin(), parent.events.end(), "CELLBTN 1 撤单");
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(list.GetItemText(1, 0), CString("text under the button")) << "the button leaves the cell's text";
  // The top edge is white again, so the button is drawn raised after the click.
  EXPECT_EQ(PixelOfCell(1, 0, cell.Width() / 2, 1), RGB(255, 255, 255)) << "released again after the click";
}

struct EditCase {
  const char* name;
  int qtKey;
  const char* shown;  // the cell's text afterwards
  const char* told;   // what the parent hears
};

// The edit cases reuse the list fixture and take their key from the parameter.
class CellEditTest : public ListCtrlExTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(CellEditTest, AnEditableCellTakesWhatIsTypedOnEnterAndDropsItOnEscape) {
  const EditCase& c = GetParam();
  // The leading spaces are not shown in the edit box, which holds "0", yet cancelling restores the
  // cell's full original text.
  list.SetItemText(1, 1, "        0");
  ASSERT_TRUE(list.SetCellSpecialType(1, 1, CELL_SPECIAL_EDIT, {}, 2));
  ASSERT_TRUE(testing_support::ClickListCell(list, 1, 1));
  testing_support::PumpUntilIdle();
  CWnd* edit = CWnd::GetFocus();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->GetSafeHwnd(), list.GetSafeHwnd()) << "an edit box has the focus";
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, CString("0"));
  testing_support::TypeText("12");  // replaces the selected text
  testing_support::PressKey(*edit, c.qtKey);
  testing_support::PumpUntilIdle();

  EXPECT_EQ(list.GetItemText(1, 1), CString(c.shown));
  // Enter or Escape must end the edit exactly once.
  const auto ends = std::count_if(parent.events.begin(), parent.events.end(),
                                  [](const std::string& event) { return event.rfind("ENDEDIT", 0) == 0; });
  EXPECT_EQ(ends, 1);
  EXPECT_NE(std::find(parent.events.begin(), parent.events.end(), c.told), parent.events.end());
  // No child with id 1 remains once the edit has ended.
  EXPECT_EQ(list.GetDlgItem(1), nullptr) << "the edit box is gone";
}

// Enter stores the typed text in the cell; Escape leaves the cell unchanged, and the parent's
// notification then carries a null text.
INSTANTIATE_TEST_SUITE_P(Keys, CellEditTest,
                         ::testing::Values(EditCase{"enter_commits", Qt::Key_Return, "12", "ENDEDIT 1,1 12"},
                                           EditCase{"escape_cancels", Qt::Key_Escape, "        0",
                                                    "ENDEDIT 1,1 (cancelled)"}),
                         testing_support::CaseName());

}  // namespace
