/*
 * Applies the common list look. SetUpList sets styles, font, colours and columns on any list
 * control, and SetUpGridList lays TradeCore's owner-drawn grid look over it. The other helpers
 * fill column tables, add rows, widen columns and show the column-settings menu.
 */
#include "ListSetup.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace tradedesk {
namespace {

// What a cell keeps free around its text, both sides together, with the grid line.
constexpr int kCellMargins = 12;

// Maps a table's alignment code to the header flag; any value other than 1 or 2 falls back to
// left.
int HeaderFormat(int format) {
  if (format == 1) return LVCFMT_RIGHT;
  if (format == 2) return LVCFMT_CENTER;
  return LVCFMT_LEFT;
}

}  // namespace

int SetUpList(CListCtrl& list, CFont& font, const ListColumnDef* columns, std::size_t count, const ListLook& look) {
  list.ModifyStyle(0, look.addedStyle);
  list.SetExtendedStyle(list.GetExtendedStyle() | look.addedExtendedStyle);
  // The font is created only while it has no handle, so setting up the same list again reuses it.
  if (font.GetSafeHandle() == nullptr) font.CreatePointFont(look.fontPoints * 10, look.fontFace);
  list.SetFont(&font);
  list.SetBkColor(look.background);
  list.SetTextBkColor(look.background);
  list.SetTextColor(look.text);
  int inserted = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    // A column counts only when it lands at its table position; InsertColumn returns -1 on
    // failure.
    if (list.InsertColumn(index, columns[i].szTitle, HeaderFormat(columns[i].nFormat), columns[i].nWidth) == index) {
      ++inserted;
    }
  }
  return inserted;
}

void ShowColumnMenu(CWnd& owner, UINT menuItem, WPARAM wParam, LPARAM lParam) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, menuItem, "表格列设置");
  ::SetForegroundWindow(owner.GetSafeHwnd());
  // Coordinates pass through short so that negative positions keep their sign.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  owner.ClientToScreen(&point);
  menu.TrackPopupMenu(static_cast<UINT>(wParam), point.x, point.y, &owner);
  menu.DestroyMenu();
}

void FillColumns(ListColumnDef* columns, const ColumnHead* heads, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    columns[i].nColumnID = static_cast<int>(i);
    fixed_text::SetText(columns[i].szTitle, heads[i].title);
    columns[i].nWidth = heads[i].width;
    columns[i].nFormat = heads[i].format;
  }
}

void SetUpGridList(CListCtrlEx& list, CFont& font, const ListColumnDef* columns, std::size_t count) {
  // The list draws its cells the plain way while its styles change.
  list.m_bOwnDraw = 0;
  ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = kListPageBackground;
  SetUpList(list, font, columns, count, look);
  list.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  list.m_bOwnDraw = 1;
  list.m_bFullRowSelect = 1;
  list.m_bCellEdit = 0;
}

void SetUpAccountList(CListCtrlEx& list, CFont& font, const ListColumnDef* columns, std::size_t count,
                      const char* cellAlignment) {
  // Plain drawing while the rows and columns go.
  list.m_bOwnDraw = 0;
  list.DeleteAllItems();
  while (list.DeleteColumn(0)) {
  }
  list.SetCellAlignText(cellAlignment);
  SetUpGridList(list, font, columns, count);
}

void InsertListRow(CListCtrlEx& list, int row, const CString* cells, std::size_t count) {
  if (count == 0) return;
  const int item = list.InsertItem(row, cells[0]);
  for (std::size_t column = 1; column < count; ++column) list.SetItemText(item, static_cast<int>(column), cells[column]);
}

void WidenToShow(CListCtrl& list, int column, const CString& text) {
  const int width = list.GetColumnWidth(column);
  if (width <= 0 || text.IsEmpty()) return;
  // For example, a column 80 pixels wide and text 90 pixels wide give a new width of 102: the text
  // plus the margins.
  const int needed = list.GetStringWidth(text) + kCellMargins;
  if (needed > width) list.SetColumnWidth(column, needed);
}

}  // namespace tradedesk
