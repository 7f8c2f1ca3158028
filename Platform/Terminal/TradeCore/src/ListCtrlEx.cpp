/*
 * Extends a list control with per-cell attributes kept in rows_, one map from column to Cell per
 * row: a text colour, a special type (edit box or row of buttons) with its captions and an extra
 * number. WindowProc keeps rows_ in step with row inserts and deletes. CustomDraw applies the
 * colours and, when m_bOwnDraw is set, paints buttons and aligned text itself. Clicked turns a
 * click into a cell edit or a button press. Ended edits reach the parent as LVN_ENDLABELEDIT;
 * double clicks, selection changes and button presses reach it as WM_LISTCTRL_ messages through
 * SendToParent.
 */
#include "TradeCore/ListCtrlEx.h"

#include <algorithm>

#include "Afx/AfxWin.h"
#include "TradeDesk/OrderMessages.h"

namespace {

// Pixels kept clear at each side of a cell's text.
constexpr int kTextIndent = 3;
// Control id of the cell edit box; EndCellEdit destroys one box before the next is made.
constexpr UINT kCellEditId = 1;
// Colours of the drawn buttons: face, raised edge and shadow edge; a pressed button swaps the two
// edge colours.
constexpr COLORREF kButtonFace = RGB(236, 236, 236);
constexpr COLORREF kButtonLight = RGB(255, 255, 255);
constexpr COLORREF kButtonShadow = RGB(128, 128, 128);

}  // namespace

// The edit box over an editable cell: Enter keeps what was typed, Escape drops it, and leaving
// the box keeps it, as a list's label edit does.
class CListCtrlEx::CellEdit : public CEdit {
 public:
  explicit CellEdit(CListCtrlEx& owner) : owner_(owner) {}

 protected:
  // Catches Enter and Escape before they reach the dialog, where they would press its default or
  // cancel button; returning TRUE stops any further translation.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
      owner_.EndCellEdit(pMsg->wParam == VK_RETURN);
      return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
  }
  // The focus loss is acted on after the edit control has processed it; EndCellEdit clears
  // editRow_ before destroying the box, so the WM_KILLFOCUS the destruction may send returns at
  // once.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS) owner_.EndCellEdit(true);
    return result;
  }

 private:
  CListCtrlEx& owner_;
};

CListCtrlEx::CListCtrlEx() = default;
CListCtrlEx::~CListCtrlEx() = default;

// A cell is valid for a non-negative row below the larger of rows_ and the list's item count, and
// a column below the cached column count; a list with no columns still accepts column 0.
// columnCount_ is -1 after a column change and is fetched again here.
bool CListCtrlEx::ValidCell(int nItem, int nSubItem) const {
  if (nItem < 0 || nSubItem < 0) return false;
  // The attributes never hold more rows than the list: a row among them is one of the list's.
  if (nItem >= static_cast<int>(rows_.size()) && nItem >= GetItemCount()) return false;
  if (columnCount_ < 0) columnCount_ = GetColumnCount();
  return nSubItem < std::max(columnCount_, 1);
}

// An empty run is valid at any place; otherwise its first and last cells must both be valid, e.g.
// rows 3 to 7 for nFirstItem 3 and nCount 5. A negative count is refused.
bool CListCtrlEx::ValidRun(int nFirstItem, int nCount, int nSubItem) const {
  return nCount >= 0 && (nCount == 0 || (ValidCell(nFirstItem, nSubItem) && ValidCell(nFirstItem + nCount - 1, nSubItem)));
}

// Cells that are not buttons hold no captions; a static empty list lets callers iterate without
// checking.
const std::vector<CString>& CListCtrlEx::Cell::Captions() const {
  static const std::vector<CString> kNone;
  return captions ? *captions : kNone;
}

// Returns null for a row beyond rows_ or a column never set, so reading a cell never creates
// attributes.
const CListCtrlEx::Cell* CListCtrlEx::FindCell(int nItem, int nSubItem) const {
  if (nItem < 0 || nItem >= static_cast<int>(rows_.size())) return nullptr;
  const auto found = rows_[static_cast<std::size_t>(nItem)].find(nSubItem);
  return found == rows_[static_cast<std::size_t>(nItem)].end() ? nullptr : &found->second;
}

// Callers check the cell with ValidCell first: a row past rows_ is then below GetItemCount, so the
// resize reaches it. The map's operator[] creates a default cell for a column not yet set.
CListCtrlEx::Cell& CListCtrlEx::CellAt(int nItem, int nSubItem) {
  // Rows made before this object was attached to the list have no attributes yet.
  if (static_cast<std::size_t>(nItem) >= rows_.size()) rows_.resize(static_cast<std::size_t>(GetItemCount()));
  return rows_[static_cast<std::size_t>(nItem)][nSubItem];
}

// Invalidate(FALSE) repaints without erasing the background.
void CListCtrlEx::SetCellTextColor(int nItem, int nSubItem, COLORREF color) {
  if (!ValidCell(nItem, nSubItem)) return;
  CellAt(nItem, nSubItem).textColor = color;
  Invalidate(FALSE);
}

// Colours consecutive rows of one column, colors[i] going to row nFirstItem + i; an empty vector
// or a run off the list changes nothing.
void CListCtrlEx::SetCellTextColors(int nFirstItem, int nSubItem, const std::vector<COLORREF>& colors) {
  const int count = static_cast<int>(colors.size());
  if (count == 0 || !ValidRun(nFirstItem, count, nSubItem)) return;
  for (int i = 0; i < count; ++i) CellAt(nFirstItem + i, nSubItem).textColor = colors[static_cast<std::size_t>(i)];
  Invalidate(FALSE);
}

COLORREF CListCtrlEx::GetCellTextColor(int nItem, int nSubItem) const {
  const Cell* cell = FindCell(nItem, nSubItem);
  return cell ? cell->textColor : CLR_DEFAULT;
}

// Only a buttons cell keeps captions, each call making its own copy; other types drop any captions
// the cell had.
BOOL CListCtrlEx::SetCellSpecialType(int nItem, int nSubItem, CELL_SPECIAL_TYPE type,
                                     const std::vector<CString>& captions, int nExtra) {
  if (!ValidCell(nItem, nSubItem)) return FALSE;
  MakeSpecial(CellAt(nItem, nSubItem), type,
              type == CELL_SPECIAL_BUTTONS ? std::make_shared<const std::vector<CString>>(captions) : nullptr, nExtra);
  Invalidate(FALSE);
  return TRUE;
}

// The whole run shares one captions vector rather than a copy per row; an empty run returns TRUE
// without repainting.
BOOL CListCtrlEx::SetCellsSpecialType(int nFirstItem, int nCount, int nSubItem, CELL_SPECIAL_TYPE type,
                                      const std::vector<CString>& captions, int nExtra) {
  if (!ValidRun(nFirstItem, nCount, nSubItem)) return FALSE;
  const auto shared = type == CELL_SPECIAL_BUTTONS ? std::make_shared<const std::vector<CString>>(captions) : nullptr;
  for (int i = 0; i < nCount; ++i) MakeSpecial(CellAt(nFirstItem + i, nSubItem), type, shared, nExtra);
  if (nCount > 0) Invalidate(FALSE);
  return TRUE;
}

void CListCtrlEx::MakeSpecial(Cell& cell, CELL_SPECIAL_TYPE type,
                              const std::shared_ptr<const std::vector<CString>>& captions, int nExtra) {
  cell.type = type;
  cell.extra = nExtra;
  if (type == CELL_SPECIAL_BUTTONS) {
    cell.captions = captions;
  } else {
    cell.captions.reset();
  }
}

// Returns the cell to plain text: an edit open on it is dropped uncommitted and a button shown
// pressed in it is released before its attributes go.
BOOL CListCtrlEx::bCancelSpecialType(int nItem, int nSubItem, bool bRedraw) {
  if (!ValidCell(nItem, nSubItem)) return FALSE;
  if (editRow_ == nItem && editColumn_ == nSubItem) EndCellEdit(false);
  Cell& cell = CellAt(nItem, nSubItem);
  cell.type = CELL_SPECIAL_NONE;
  cell.extra = 0;
  cell.captions.reset();
  if (pressed_.row == nItem && pressed_.column == nSubItem) pressed_ = PressedButton{};
  if (bRedraw) Invalidate(FALSE);
  return TRUE;
}

CELL_SPECIAL_TYPE CListCtrlEx::GetCellSpecialType(int nItem, int nSubItem) const {
  const Cell* cell = FindCell(nItem, nSubItem);
  return cell ? cell->type : CELL_SPECIAL_NONE;
}

// Per-column alignment letters: R or r right, C or c centre, any other letter left; e.g. "LRC"
// aligns column 1 right and column 2 centred, and columns beyond the string follow their headers.
void CListCtrlEx::SetCellAlignText(const CString& letters) {
  m_strCellAlign = letters;
  Invalidate(FALSE);
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Rows that move take an open edit box and a pressed button out of place: end both first.
  if (message == LVM_INSERTITEM || message == LVM_INSERTROWS || message == LVM_DELETEITEM ||
      message == LVM_DELETEALLITEMS) {
    EndCellEdit(false);
    pressed_ = PressedButton{};
  }
  // The list handles the message first, so the index it returns places the new rows in rows_.
  const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
  // A cached column count goes stale with a column change; -1 makes ValidCell fetch it again.
  if (message == LVM_INSERTCOLUMN || message == LVM_DELETECOLUMN) columnCount_ = -1;
  switch (message) {
    case LVM_INSERTITEM:
      // LVM_INSERTITEM returns the new row's index or -1; an index past rows_ appends, since rows_
      // may be shorter than the list.
      if (result >= 0) {
        const auto at = std::min(static_cast<std::size_t>(result), rows_.size());
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), RowCells{});
      }
      break;
    case LVM_INSERTROWS:
      if (result >= 0) {
        const auto at = std::min(static_cast<std::size_t>(result), rows_.size());
        // Inserts cRows empty rows at the returned index, e.g. three rows at index 2 move the old
        // row 2 to row 5.
        const auto count = static_cast<std::size_t>(reinterpret_cast<const LVROWS*>(lParam)->cRows);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), count, RowCells{});
      }
      break;
    case LVM_DELETEITEM:
      // Only a successful delete of a row that has attributes shifts the later rows up.
      if (result && static_cast<std::size_t>(wParam) < rows_.size()) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(wParam));
      }
      break;
    case LVM_DELETEALLITEMS:
      rows_.clear();
      break;
    // The button drawn pressed since the click is drawn raised again.
    case WM_LBUTTONUP:
      ReleaseButton();
      break;
    case WM_DESTROY:
      // A window being destroyed drops an open edit uncommitted, still telling the parent.
      EndCellEdit(false);
      break;
    default:
      break;
  }
  return result;
}

// Handles notifications reflected back to the list. Custom draw is answered and consumed here;
// clicks, double clicks and selection changes return FALSE so the parent still receives them.
BOOL CListCtrlEx::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (message != WM_NOTIFY || header == nullptr) return FALSE;
  switch (header->code) {
    case NM_CUSTOMDRAW:
      *pResult = CustomDraw(header);
      return TRUE;  // the drawing is the list's own business
    case NM_CLICK:
      Clicked(header);
      return FALSE;
    case NM_DBLCLK: {
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
      // A double click on empty space has iItem -1 and is not passed on.
      if (row >= 0) SendToParent(WM_LISTCTRL_DBLCLK, row, nullptr);
      return FALSE;
    }
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      // Only a row becoming selected is told, not one losing the selection or other state changes.
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
        SendToParent(WM_LISTCTRL_SELCHANGE, change->iItem, nullptr);
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// Asks for item and then subitem notifications so each cell is drawn on its own. The cell's colour
// is applied in every case; with m_bOwnDraw the cell is painted here entirely and default drawing
// is skipped.
LRESULT CListCtrlEx::CustomDraw(NMHDR* header) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  if (draw->nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;
  const int row = static_cast<int>(draw->nmcd.dwItemSpec);
  const int column = draw->iSubItem;
  const Cell* cell = FindCell(row, column);
  if (cell != nullptr && cell->textColor != CLR_DEFAULT) draw->clrText = cell->textColor;
  CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
  if (!m_bOwnDraw || dc == nullptr) return CDRF_DODEFAULT;

  const CRect area(draw->nmcd.rc);
  // The highlight applies only with full row select; otherwise cells keep their normal background.
  const bool selected = m_bFullRowSelect && (draw->nmcd.uItemState & CDIS_SELECTED);
  COLORREF background = draw->clrTextBk;
  // The background falls back from the draw's colour to the list's, then to white.
  if (background == CLR_DEFAULT || background == CLR_NONE) background = GetBkColor();
  if (background == CLR_DEFAULT || background == CLR_NONE) background = RGB(255, 255, 255);
  dc->FillSolidRect(&area, selected ? GetSysColor(COLOR_HIGHLIGHT) : background);
  // A buttons cell without captions draws as text.
  if (cell != nullptr && cell->type == CELL_SPECIAL_BUTTONS && !cell->Captions().empty()) {
    DrawButtons(*dc, area, row, column, *cell);
  } else {
    DrawCellText(*dc, area, row, column, draw->clrText, selected);
  }
  return CDRF_SKIPDEFAULT;
}

// Splits the cell into equal faces, one per caption, by integer division: a 100-pixel cell with
// three captions gives faces 0-33, 33-66 and 66-100, each shrunk a pixel a side. The pressed face
// swaps its edges and moves its text a pixel down and right.
void CListCtrlEx::DrawButtons(CDC& dc, const CRect& cell, int row, int column, const Cell& attributes) const {
  CFont* previous = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  const int count = static_cast<int>(attributes.Captions().size());
  for (int index = 0; index < count; ++index) {
    CRect face(cell.left + cell.Width() * index / count, cell.top, cell.left + cell.Width() * (index + 1) / count,
               cell.bottom);
    face.left += 1;
    face.top += 1;
    face.right -= 1;
    face.bottom -= 1;
    const bool down = pressed_.row == row && pressed_.column == column && pressed_.index == index;
    dc.FillSolidRect(&face, kButtonFace);
    dc.Draw3dRect(&face, down ? kButtonShadow : kButtonLight, down ? kButtonLight : kButtonShadow);
    CRect text = face;
    if (down) {
      text.left += 1;
      text.top += 1;
      text.right += 1;
      text.bottom += 1;
    }
    dc.DrawText(attributes.Captions()[static_cast<std::size_t>(index)], &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (previous != nullptr) dc.SelectObject(previous);
}

void CListCtrlEx::DrawCellText(CDC& dc, const CRect& cell, int row, int column, COLORREF text, bool selected) const {
  UINT align = DT_LEFT;
  if (column < m_strCellAlign.GetLength()) {
    const char letter = m_strCellAlign[column];
    align = letter == 'R' || letter == 'r' ? DT_RIGHT : letter == 'C' || letter == 'c' ? DT_CENTER : DT_LEFT;
  } else {
    // A column beyond the letters aligns its cells as its header.
    LVCOLUMN header{};
    header.mask = LVCF_FMT;
    if (GetColumn(column, &header)) {
      const int format = header.fmt & (LVCFMT_RIGHT | LVCFMT_CENTER);
      align = format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    }
  }
  // The text colour falls back to the list's, then to black; a selected cell uses the highlight
  // text colour instead.
  if (text == CLR_DEFAULT || text == CLR_NONE) text = GetTextColor();
  if (text == CLR_DEFAULT || text == CLR_NONE) text = RGB(0, 0, 0);
  CFont* previous = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  CRect inside = cell;
  inside.left += kTextIndent;
  inside.right -= kTextIndent;
  // A cell shows its text as it is: the "&" of a combination id is no mnemonic prefix.
  dc.DrawText(GetItemText(row, column), &inside, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (previous != nullptr) dc.SelectObject(previous);
}

// A click on a cell without attributes does nothing; an edit cell opens its box only when
// m_bCellEdit is set.
void CListCtrlEx::Clicked(const NMHDR* header) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  const Cell* cell = FindCell(click->iItem, click->iSubItem);
  if (cell == nullptr) return;
  if (cell->type == CELL_SPECIAL_EDIT) {
    if (m_bCellEdit) BeginCellEdit(click->iItem, click->iSubItem);
    return;
  }
  if (cell->type != CELL_SPECIAL_BUTTONS || cell->Captions().empty()) return;
  int left = 0;
  // The button index is the click's offset into the column scaled by the caption count: with three
  // captions in a 90-pixel column starting at 100, a click at x 170 gives 70 * 3 / 90 = 2, the
  // last button; the clamp keeps clicks at the edges in range.
  for (int column = 0; column < click->iSubItem; ++column) left += GetColumnWidth(column);
  const int width = std::max(GetColumnWidth(click->iSubItem), 1);
  const int count = static_cast<int>(cell->Captions().size());
  const int index = std::clamp((click->ptAction.x - left) * count / width, 0, count - 1);
  const CString caption = cell->Captions()[static_cast<std::size_t>(index)];
  // The button shows pressed until the mouse button comes up; the parent hears of it once.
  pressed_ = PressedButton{click->iItem, click->iSubItem, index};
  Invalidate(FALSE);
  SendToParent(WM_LISTCTRL_CELLBTN, click->iItem, caption);
}

// Does nothing when no button is pressed, so a mouse-up elsewhere causes no repaint.
void CListCtrlEx::ReleaseButton() {
  if (pressed_.row < 0) return;
  pressed_ = PressedButton{};
  Invalidate(FALSE);
}

// Commits any edit open elsewhere first, then places the box over the cell's bounds with its
// trimmed text all selected. editRow_ is set only once the box exists, so a failed create leaves
// no edit recorded.
void CListCtrlEx::BeginCellEdit(int row, int column) {
  EndCellEdit(true);
  CRect area;
  if (!GetSubItemRect(row, column, LVIR_BOUNDS, area)) return;
  auto edit = std::make_unique<CellEdit>(*this);
  if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, area, this, kCellEditId)) return;
  edit->SetFont(GetFont());
  CString text = GetItemText(row, column);
  text.Trim();
  edit->SetWindowText(text);
  edit->SetSel(0, -1);
  // Replacing edit_ frees the object of the last edit, whose window is already gone.
  edit_ = std::move(edit);
  editRow_ = row;
  editColumn_ = column;
  edit_->SetFocus();
}

// Commit writes the typed text into the cell; either way the parent is sent LVN_ENDLABELEDIT, with
// pszText null when the edit was dropped, as a list's own label edit reports a cancel.
void CListCtrlEx::EndCellEdit(bool commit) {
  if (editRow_ < 0 || !edit_) return;
  const int row = editRow_;
  const int column = editColumn_;
  editRow_ = -1;  // before the box goes: losing the focus then ends nothing more
  editColumn_ = -1;
  CString typed;
  edit_->GetWindowText(typed);
  // The object stays until the next edit: this may run inside one of its own handlers.
  edit_->DestroyWindow();
  if (commit) SetItemText(row, column, typed);
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = GetSafeHwnd();
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  info.item.pszText = commit ? const_cast<char*>(typed.GetString()) : nullptr;
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Sends synchronously: wParam points to notifiedRow_ and lParam to notifiedCaption_'s text, or is
// 0 with no caption; both are members, so the parent must read them during the call, before the
// next notification overwrites them.
void CListCtrlEx::SendToParent(UINT message, int row, const char* caption) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  notifiedRow_ = row;
  notifiedCaption_ = caption != nullptr ? caption : "";
  parent->SendMessage(message, reinterpret_cast<WPARAM>(&notifiedRow_),
                      caption != nullptr ? reinterpret_cast<LPARAM>(notifiedCaption_.GetString()) : 0);
}
