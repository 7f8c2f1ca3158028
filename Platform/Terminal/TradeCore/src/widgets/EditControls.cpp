/*
 * Gives edit controls a menu of preset texts and gives combo boxes a tooltip and prefix
 * completion. When a combo box gets a printable character, it waits for the key-up and then asks
 * its linked completer to finish the text. Each combo box and completer hold pointers to each
 * other, set by CAutoComplete::Attach. Each destructor clears the other side's pointer, so neither
 * is left pointing at a destroyed object.
 */
#include "TradeCore/EditControls.h"

#include "Afx/CMenu.h"

// Builds a popup menu of the presets under the control and puts the chosen one into the edit.
// Returns false if there are no presets, the menu can't be created, or the user cancels.
bool CEditList::ShowDropList() {
  if (presets_.empty()) return false;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return false;
  for (std::size_t i = 0; i < presets_.size(); ++i) {
    // Command ids start at 1 because TPM_RETURNCMD returns 0 when the menu is dismissed; preset i
    // is command i + 1.
    menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), presets_[i]);
  }
  CRect below;
  GetClientRect(&below);
  ClientToScreen(&below);
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, below.left, below.bottom, this));
  // Rejects a cancel (0) and any id outside the preset range before the id is used as index + 1.
  if (chosen == 0 || chosen > presets_.size()) return false;
  const CString text = presets_[chosen - 1];
  SetWindowText(text);
  // Puts the caret at the end with nothing selected, so the next keystroke appends to the preset.
  SetSel(text.GetLength(), text.GetLength());
  return true;
}

LRESULT CEditList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
  // The base edit handles the click first; a double-click always opens the list, a plain button
  // release opens it only when m_bDropOnClick is set.
  if ((message == WM_LBUTTONDBLCLK) || (message == WM_LBUTTONUP && m_bDropOnClick)) ShowDropList();
  return result;
}

CXTipComboBox::~CXTipComboBox() {
  if (completer_ != nullptr) completer_->combo_ = nullptr;
}

void CXTipComboBox::SetToolTip(const CString& text) {
  if (GetSafeHwnd() == nullptr) return;
  // The tooltip window is created on first use and only once the combo has its own window.
  if (tip_.GetSafeHwnd() == nullptr && !tip_.Create(this)) return;
  // Empty text removes the tool, the first non-empty text adds it, and later texts only change
  // what it shows.
  if (text.IsEmpty()) {
    tip_.DelTool(this);
  } else if (tip_.GetToolCount() == 0) {
    tip_.AddTool(this, text);
  } else {
    tip_.UpdateTipText(text, this);
  }
}

LRESULT CXTipComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
  // The widget takes a typed character after its WM_CHAR: complete when the key comes up.
  if (message == WM_CHAR) typed_ = static_cast<unsigned char>(wParam) >= 0x20;
  if (message == WM_KEYUP && typed_) {
    typed_ = false;
    if (completer_ != nullptr) completer_->Complete(*this);
  }
  return result;
}

CAutoComplete::~CAutoComplete() {
  if (combo_ != nullptr) combo_->completer_ = nullptr;
}

// Links the dialog's combo with id nComboId to this completer; returns FALSE if the parent is
// null, the id is missing, or the control is not a subclassed CXTipComboBox.
BOOL CAutoComplete::Attach(CWnd* pParent, UINT nComboId) {
  CWnd* item = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nComboId)) : nullptr;
  // FromHandlePermanent yields only a permanently attached MFC object, so a temporary CWnd wrapper
  // fails the dynamic_cast.
  auto* combo = item != nullptr ? dynamic_cast<CXTipComboBox*>(CWnd::FromHandlePermanent(item->GetSafeHwnd())) : nullptr;
  if (combo == nullptr) return FALSE;
  // Unlinks this completer's previous combo and the new combo's previous completer, so each side
  // points to at most one partner.
  if (combo_ != nullptr) combo_->completer_ = nullptr;
  if (combo->completer_ != nullptr) combo->completer_->combo_ = nullptr;
  combo_ = combo;
  combo->completer_ = this;
  return TRUE;
}

// Completes with the first word that is longer than the typed text and starts with it, ignoring
// case; returns false on empty text or no match.
bool CAutoComplete::Complete(CComboBox& combo) const {
  CString typed;
  combo.GetWindowText(typed);
  const int length = typed.GetLength();
  if (length == 0) return false;
  for (const CString& word : words_) {
    if (word.GetLength() <= length || word.Left(length).CompareNoCase(typed) != 0) continue;
    combo.SetWindowText(word);
    // Selects only the added tail, so typing more replaces it: for "ab" and word "Abcd" the text
    // becomes "Abcd" with characters 2 to 4 selected.
    combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(length), static_cast<WORD>(word.GetLength())));
    return true;
  }
  return false;
}
