/*
 * Sets up the account pages' shared list look on TradeCore's list control and fills its rows. A
 * page turns its column table into ListColumnDef entries with FillColumns, passes them to
 * SetUpAccountList, which empties the list and calls SetUpGridList, and then adds rows with
 * InsertListRow.
 */
#include "AccountLists.h"

#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace tradedesk {

// `columns` must have room for `count` entries; each title is written into the fixed szTitle
// field.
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
  // The look starts from ListLook's defaults, so only the grid lines and the page background are
  // changed here.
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
  // DeleteColumn returns false once no column is left, which ends the loop.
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

}  // namespace tradedesk
