#pragma once
// TradeCore's report list: text colours per cell, cells that hold buttons, and three messages to
// the parent in place of the list's own notifications:
//  - WM_LISTCTRL_DBLCLK on a double click on a row,
//  - WM_LISTCTRL_SELCHANGE when a row becomes selected,
//  - WM_LISTCTRL_CELLBTN when a button in a cell is clicked (lParam: the button's caption).
// Each is sent; wParam points to the row index and, like the caption, stays the list's.
// The parent still gets the list's own notifications as well.
#include <map>
#include <vector>

#include "Afx/CListCtrl.h"

enum CELL_SPECIAL_TYPE {
  CELL_SPECIAL_NONE = 0,
  CELL_SPECIAL_EDIT = 1,     // a cell the user types a number into (kept; editing is not offered yet)
  CELL_SPECIAL_BUTTONS = 4,  // a row of buttons with the given captions
};

class CListCtrlEx : public CListCtrl {
 public:
  // The text colour of one cell (CLR_DEFAULT: the list's).
  void SetCellTextColor(int nItem, int nSubItem, COLORREF color);
  COLORREF GetCellTextColor(int nItem, int nSubItem) const;

  // Makes a cell special. A button cell shows its captions side by side, each taking an equal
  // share of the cell's width. FALSE for a cell that does not exist.
  BOOL SetCellSpecialType(int nItem, int nSubItem, CELL_SPECIAL_TYPE type, const std::vector<CString>& captions = {},
                          int nExtra = 0);
  // Makes the cell an ordinary one again, its button captions removed.
  BOOL bCancelSpecialType(int nItem, int nSubItem, bool bRedraw);
  CELL_SPECIAL_TYPE GetCellSpecialType(int nItem, int nSubItem) const;

 protected:
  // Keeps the cells' attributes with their rows as rows come and go.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct Cell {
    COLORREF textColor = CLR_DEFAULT;
    CELL_SPECIAL_TYPE type = CELL_SPECIAL_NONE;
    int extra = 0;
    std::vector<CString> captions;
  };
  using RowCells = std::map<int, Cell>;

  bool ValidCell(int nItem, int nSubItem) const;
  const Cell* FindCell(int nItem, int nSubItem) const;
  Cell& CellAt(int nItem, int nSubItem);
  LRESULT CustomDraw(NMHDR* header);
  void Clicked(const NMHDR* header);
  void SendToParent(UINT message, int row, const char* caption);

  std::vector<RowCells> rows_;
  int notifiedRow_ = -1;     // what wParam of a message to the parent points to
  CString notifiedCaption_;  // what lParam of WM_LISTCTRL_CELLBTN points to
};
