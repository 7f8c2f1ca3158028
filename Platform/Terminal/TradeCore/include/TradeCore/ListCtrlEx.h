#pragma once
// TradeCore's report list: text colours per cell, per-column alignment, cells that hold push
// buttons, cells the user types into, and three messages to the parent in place of the list's
// own notifications:
//  - WM_LISTCTRL_DBLCLK on a double click on a row,
//  - WM_LISTCTRL_SELCHANGE when a row becomes selected,
//  - WM_LISTCTRL_CELLBTN when a button in a cell is pressed (lParam: the button's caption).
// Each is sent; wParam points to the row index and, like the caption, stays the list's.
// An edited cell ends with WM_NOTIFY LVN_ENDLABELEDIT (NMLVDISPINFO: row, column and the text
// typed, null when the user cancelled). The parent still gets the list's own notifications.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "Afx/CListCtrl.h"

enum CELL_SPECIAL_TYPE {
  CELL_SPECIAL_NONE = 0,
  CELL_SPECIAL_EDIT = 1,     // a cell the user types a number into: a click opens an edit box on it
  CELL_SPECIAL_BUTTONS = 4,  // a row of push buttons with the given captions
};

class CListCtrlEx : public CListCtrl {
 public:
  CListCtrlEx();
  ~CListCtrlEx() override;

  // The text colour of one cell (CLR_DEFAULT: the list's).
  void SetCellTextColor(int nItem, int nSubItem, COLORREF color);
  COLORREF GetCellTextColor(int nItem, int nSubItem) const;

  // Makes a cell special. A button cell shows its captions as push buttons side by side, each
  // taking an equal share of the cell's width; the cell's text stays as it was. FALSE for a cell
  // that does not exist.
  BOOL SetCellSpecialType(int nItem, int nSubItem, CELL_SPECIAL_TYPE type, const std::vector<CString>& captions = {},
                          int nExtra = 0);
  // The same for one column's cells in a run of `nCount` rows from `nFirstItem` on, drawn again
  // once: a fill of many rows makes them alike. FALSE, and nothing changed, when a row of the run
  // does not exist.
  BOOL SetCellsSpecialType(int nFirstItem, int nCount, int nSubItem, CELL_SPECIAL_TYPE type,
                           const std::vector<CString>& captions = {}, int nExtra = 0);
  // The text colours of one column's cells in a run of rows from `nFirstItem` on, one per row,
  // drawn again once; nothing changed when a row of the run does not exist.
  void SetCellTextColors(int nFirstItem, int nSubItem, const std::vector<COLORREF>& colors);
  // Makes the cell an ordinary one again, its buttons removed.
  BOOL bCancelSpecialType(int nItem, int nSubItem, bool bRedraw);
  CELL_SPECIAL_TYPE GetCellSpecialType(int nItem, int nSubItem) const;

  // One letter per column: 'L' left, 'R' right, 'C' centred; a column beyond the text aligns its
  // cells as its header.
  void SetCellAlignText(const CString& letters);
  const CString& GetCellAlignText() const { return m_strCellAlign; }

  // Whether the list draws its cells itself (alignment, button faces, selection); while it is
  // off, cells are drawn the plain way, with their colours. Set-up code switches it off while it
  // changes the list's styles.
  BYTE m_bOwnDraw = 1;
  // Whether a selected row shows the selection colour across all its cells.
  BYTE m_bFullRowSelect = 1;
  // Whether editable cells open their edit box when clicked.
  BYTE m_bCellEdit = 1;

 protected:
  // Keeps the cells' attributes with their rows as rows come and go.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct Cell {
    COLORREF textColor = CLR_DEFAULT;
    CELL_SPECIAL_TYPE type = CELL_SPECIAL_NONE;
    int extra = 0;
    // Shared by the cells given the same captions at once.
    std::shared_ptr<const std::vector<CString>> captions;
    const std::vector<CString>& Captions() const;
  };
  using RowCells = std::map<int, Cell>;
  struct PressedButton {
    int row = -1;
    int column = -1;
    int index = -1;
  };
  class CellEdit;
  friend class CellEdit;

  bool ValidCell(int nItem, int nSubItem) const;
  // Whether the rows from `nFirstItem` on, `nCount` of them, and the column exist.
  bool ValidRun(int nFirstItem, int nCount, int nSubItem) const;
  static void MakeSpecial(Cell& cell, CELL_SPECIAL_TYPE type,
                          const std::shared_ptr<const std::vector<CString>>& captions, int nExtra);
  const Cell* FindCell(int nItem, int nSubItem) const;
  Cell& CellAt(int nItem, int nSubItem);
  LRESULT CustomDraw(NMHDR* header);
  void DrawButtons(CDC& dc, const CRect& cell, int row, int column, const Cell& attributes) const;
  void DrawCellText(CDC& dc, const CRect& cell, int row, int column, COLORREF text, bool selected) const;
  void Clicked(const NMHDR* header);
  void ReleaseButton();
  void BeginCellEdit(int row, int column);
  // Ends the edit: with `commit` the typed text becomes the cell's; the parent is told either way.
  void EndCellEdit(bool commit);
  void SendToParent(UINT message, int row, const char* caption);

  // A deque: rows inserted near the top (a list kept newest first) move few others.
  std::deque<RowCells> rows_;
  CString m_strCellAlign;
  PressedButton pressed_;
  std::unique_ptr<CellEdit> edit_;
  int editRow_ = -1;
  int editColumn_ = -1;
  mutable int columnCount_ = -1;  // the list's, once asked; -1 after a column came or went
  int notifiedRow_ = -1;     // what wParam of a message to the parent points to
  CString notifiedCaption_;  // what lParam of WM_LISTCTRL_CELLBTN points to
};
