// The positions page's list control: cells, look and the row index by instrument.
#include "PositionList.h"

#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace positions {

// InsertItem returns -1 when the row can't be added; only a real row widens column 0, and the -1
// is handed back for the caller to check.
int PositionList::Append(const CString& text) {
  const int row = list_.InsertItem(list_.GetItemCount(), text);
  if (row >= 0) tradedesk::WidenToShow(list_, 0, text);
  return row;
}

void PositionList::SetCell(int row, int column, const CString& text) { list_.SetItemText(row, column, text); }

// Unlike SetCell, which leaves the column width as it is, this also widens the column so the text
// is not clipped.
void PositionList::SetWholeCell(int row, int column, const CString& text) {
  SetCell(row, column, text);
  tradedesk::WidenToShow(list_, column, text);
}

CString PositionList::CellText(int row, int column) const { return list_.GetItemText(row, column); }

void PositionList::SetColour(int row, int column, COLORREF colour) { list_.SetCellTextColor(row, column, colour); }

// Rows only accumulate per instrument; the index is emptied only by ForgetRows, so a rebuild that
// skips it keeps the old rows' indexes.
void PositionList::IndexRow(const CString& instrument, int row) { rowsByInstrument_[instrument.str()].push_back(row); }

// An unknown instrument gets a shared empty vector, so callers can loop over the result without
// checking it first.
const std::vector<int>& PositionList::RowsOf(const CString& instrument) const {
  static const std::vector<int> kNone;
  const auto found = rowsByInstrument_.find(instrument.str());
  return found == rowsByInstrument_.end() ? kNone : found->second;
}

void PositionList::SetUp() {
  // The list draws its cells itself again once its styles are set.
  list_.m_bOwnDraw = 0;
  tradedesk::ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  tradedesk::SetUpList(list_, font_, nullptr, 0, look);
  list_.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  list_.m_bOwnDraw = 1;
  list_.m_bFullRowSelect = 1;
  list_.m_bCellEdit = 0;
}

}  // namespace positions
