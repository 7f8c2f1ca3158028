#pragma once
// The list look every account page shares: TradeCore's list, owner-drawn fixed rows with grid
// lines, "Tahoma" 9, the pale blue background, the columns of a table and their cell alignment.
#include <cstddef>

#include "ListSetup.h"
#include "TradeCore/ListCtrlEx.h"

namespace tradedesk {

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

}  // namespace tradedesk
