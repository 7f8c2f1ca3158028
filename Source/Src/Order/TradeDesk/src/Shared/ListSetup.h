#pragma once
// What every list page of the views does to its list control once: report view styles, the
// extended style, its own font, its colours and the columns from its table; and the list look the
// account and query pages share: TradeCore's list, owner-drawn fixed rows with grid lines,
// "Tahoma" 9, the pale blue background, the columns of a table and their cell alignment.
#include <cstddef>

#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"

namespace tradedesk {

// One column of a list page; the position in the table is the column index.
struct ListColumnDef {
  int nColumnID;
  char szTitle[260];
  int nWidth;   // pixels
  int nFormat;  // header alignment: 0 left, 1 right, 2 centre
};

// The light blue the trading windows' lists are drawn on.
inline constexpr COLORREF kListPageBackground = RGB(219, 230, 253);

struct ListLook {
  DWORD addedStyle = LVS_REPORT | LVS_SINGLESEL;  // added to the window style
  DWORD addedExtendedStyle = LVS_EX_FULLROWSELECT;  // added to the current extended style
  const char* fontFace = "Tahoma";
  int fontPoints = 9;
  COLORREF background = RGB(255, 255, 255);  // also the text background
  COLORREF text = RGB(0, 0, 0);
};

// Sets the list up; `font` is created here and must outlive the list's use of it. Returns the
// number of columns inserted.
int SetUpList(CListCtrl& list, CFont& font, const ListColumnDef* columns, std::size_t count, const ListLook& look);

// The right-click menu of a page with column settings: its one item "表格列设置" (`menuItem`), at the
// point a WM_RBUTTONDOWN's lParam gives, with that message's wParam as the menu's flags.
void ShowColumnMenu(CWnd& owner, UINT menuItem, WPARAM wParam, LPARAM lParam);

// A column as a page's table writes it: heading, width in pixels, header alignment (0 left,
// 1 right, 2 centre).
struct ColumnHead {
  const char* title;
  int width;
  int format;
};

// The first `count` of `columns` from `heads`, numbered by their place.
void FillColumns(ListColumnDef* columns, const ColumnHead* heads, std::size_t count);

// The look alone: TradeCore's owner-drawn fixed rows with grid lines, "Tahoma" 9 and the pale
// blue background, with `columns` added (none by default); `font` must outlive the list's use of it.
void SetUpGridList(CListCtrlEx& list, CFont& font, const ListColumnDef* columns = nullptr, std::size_t count = 0);

// Empties the list (rows and columns) and sets it up with `columns`; `font` must outlive it.
void SetUpAccountList(CListCtrlEx& list, CFont& font, const ListColumnDef* columns, std::size_t count,
                      const char* cellAlignment);

// Cells beyond the row's width stay empty: a row of texts, column 0 inserted as row `row`.
void InsertListRow(CListCtrlEx& list, int row, const CString* cells, std::size_t count);

// Widens `column` so that `text` shows whole in its cells, as a contract code must (two strikes
// of one month differ only in their last characters). Never narrows it; a hidden column (width 0)
// stays hidden.
void WidenToShow(CListCtrl& list, int column, const CString& text);

}  // namespace tradedesk
