#pragma once
// The positions page's list control: its cells, its look and the rows of each instrument of the
// list shown, indexed as the list is built.
#include <string>
#include <unordered_map>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"

namespace positions {

class PositionList {
 public:
  CListCtrlEx& Control() { return list_; }
  int Rows() const { return list_.GetItemCount(); }
  // Appends a row whose first cell is `text` (the contract, or a detail's trade id), its column
  // widened to show it whole; its index.
  int Append(const CString& text);
  void SetCell(int row, int column, const CString& text);
  // A cell that shows its text whole, as a contract code must: its column widens to it.
  void SetWholeCell(int row, int column, const CString& text);
  CString CellText(int row, int column) const;
  void SetColour(int row, int column, COLORREF colour);

  // The rows of an instrument, from the index built with the list.
  const std::vector<int>& RowsOf(const CString& instrument) const;
  void IndexRow(const CString& instrument, int row);
  void ForgetRows() { rowsByInstrument_.clear(); }

  // The page's look: grid lines on the page's background, cells drawn by the list, whole rows
  // selected, no cell editing.
  void SetUp();

 private:
  CListCtrlEx list_;
  CFont font_;
  std::unordered_map<std::string, std::vector<int>> rowsByInstrument_;
};

}  // namespace positions
