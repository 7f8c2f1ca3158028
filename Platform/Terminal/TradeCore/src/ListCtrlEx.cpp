#include "TradeCore/ListCtrlEx.h"

#include <algorithm>

#include "Afx/AfxWin.h"
#include "TradeDesk/OrderMessages.h"

bool CListCtrlEx::ValidCell(int nItem, int nSubItem) const {
  return nItem >= 0 && nItem < GetItemCount() && nSubItem >= 0 && nSubItem < std::max(GetColumnCount(), 1);
}

const CListCtrlEx::Cell* CListCtrlEx::FindCell(int nItem, int nSubItem) const {
  if (nItem < 0 || nItem >= static_cast<int>(rows_.size())) return nullptr;
  const auto found = rows_[static_cast<std::size_t>(nItem)].find(nSubItem);
  return found == rows_[static_cast<std::size_t>(nItem)].end() ? nullptr : &found->second;
}

CListCtrlEx::Cell& CListCtrlEx::CellAt(int nItem, int nSubItem) {
  // Rows made before this object was attached to the list have no attributes yet.
  if (rows_.size() < static_cast<std::size_t>(GetItemCount())) rows_.resize(static_cast<std::size_t>(GetItemCount()));
  return rows_[static_cast<std::size_t>(nItem)][nSubItem];
}

void CListCtrlEx::SetCellTextColor(int nItem, int nSubItem, COLORREF color) {
  if (!ValidCell(nItem, nSubItem)) return;
  CellAt(nItem, nSubItem).textColor = color;
  Invalidate(FALSE);
}

COLORREF CListCtrlEx::GetCellTextColor(int nItem, int nSubItem) const {
  const Cell* cell = FindCell(nItem, nSubItem);
  return cell ? cell->textColor : CLR_DEFAULT;
}

BOOL CListCtrlEx::SetCellSpecialType(int nItem, int nSubItem, CELL_SPECIAL_TYPE type,
                                     const std::vector<CString>& captions, int nExtra) {
  if (!ValidCell(nItem, nSubItem)) return FALSE;
  Cell& cell = CellAt(nItem, nSubItem);
  cell.type = type;
  cell.extra = nExtra;
  cell.captions = type == CELL_SPECIAL_BUTTONS ? captions : std::vector<CString>{};
  if (type == CELL_SPECIAL_BUTTONS) {
    CString shown;
    for (const CString& caption : captions) shown += (shown.IsEmpty() ? "[" : " [") + caption + "]";
    SetItemText(nItem, nSubItem, shown);
  }
  return TRUE;
}

BOOL CListCtrlEx::bCancelSpecialType(int nItem, int nSubItem, bool bRedraw) {
  if (!ValidCell(nItem, nSubItem)) return FALSE;
  Cell& cell = CellAt(nItem, nSubItem);
  const bool hadButtons = cell.type == CELL_SPECIAL_BUTTONS;
  cell.type = CELL_SPECIAL_NONE;
  cell.extra = 0;
  cell.captions.clear();
  if (hadButtons) SetItemText(nItem, nSubItem, "");
  if (bRedraw) Invalidate(FALSE);
  return TRUE;
}

CELL_SPECIAL_TYPE CListCtrlEx::GetCellSpecialType(int nItem, int nSubItem) const {
  const Cell* cell = FindCell(nItem, nSubItem);
  return cell ? cell->type : CELL_SPECIAL_NONE;
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
  switch (message) {
    case LVM_INSERTITEM:
      if (result >= 0) {
        const auto at = std::min(static_cast<std::size_t>(result), rows_.size());
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), RowCells{});
      }
      break;
    case LVM_DELETEITEM:
      if (result && static_cast<std::size_t>(wParam) < rows_.size()) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(wParam));
      }
      break;
    case LVM_DELETEALLITEMS:
      rows_.clear();
      break;
    default:
      break;
  }
  return result;
}

BOOL CListCtrlEx::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (message != WM_NOTIFY || header == nullptr) return FALSE;
  switch (header->code) {
    case NM_CUSTOMDRAW:
      *pResult = CustomDraw(header);
      return TRUE;  // the colours are the list's own business
    case NM_CLICK:
      Clicked(header);
      return FALSE;
    case NM_DBLCLK: {
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
      if (row >= 0) SendToParent(WM_LISTCTRL_DBLCLK, row, nullptr);
      return FALSE;
    }
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
        SendToParent(WM_LISTCTRL_SELCHANGE, change->iItem, nullptr);
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

LRESULT CListCtrlEx::CustomDraw(NMHDR* header) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
    const Cell* cell = FindCell(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
    if (cell != nullptr && cell->textColor != CLR_DEFAULT) draw->clrText = cell->textColor;
  }
  return CDRF_DODEFAULT;
}

void CListCtrlEx::Clicked(const NMHDR* header) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  const Cell* cell = FindCell(click->iItem, click->iSubItem);
  if (cell == nullptr || cell->type != CELL_SPECIAL_BUTTONS || cell->captions.empty()) return;
  int left = 0;
  for (int column = 0; column < click->iSubItem; ++column) left += GetColumnWidth(column);
  const int width = std::max(GetColumnWidth(click->iSubItem), 1);
  const int count = static_cast<int>(cell->captions.size());
  const int index = std::clamp((click->ptAction.x - left) * count / width, 0, count - 1);
  const CString caption = cell->captions[static_cast<std::size_t>(index)];
  SendToParent(WM_LISTCTRL_CELLBTN, click->iItem, caption);
}

void CListCtrlEx::SendToParent(UINT message, int row, const char* caption) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  notifiedRow_ = row;
  notifiedCaption_ = caption != nullptr ? caption : "";
  parent->SendMessage(message, reinterpret_cast<WPARAM>(&notifiedRow_),
                      caption != nullptr ? reinterpret_cast<LPARAM>(notifiedCaption_.GetString()) : 0);
}
