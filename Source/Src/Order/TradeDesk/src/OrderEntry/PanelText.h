#pragma once
// Small helpers the panel's handlers and senders share for reading and selecting in controls and
// refusing input.
#include "Afx/Controls.h"
#include "Afx/CWnd.h"
#include "Afx/CString.h"

namespace tradedesk {

inline CString TextOf(const CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text;
}

// The selected entry's text; empty with nothing selected.
inline CString SelectedText(const CComboBox& combo) {
  CString text;
  const int selected = combo.GetCurSel();
  if (selected >= 0) combo.GetLBText(selected, text);
  return text;
}

// True when an entry is selected and its text names `word`.
inline bool SelectionNames(const CComboBox& combo, const char* word) {
  return combo.GetCurSel() >= 0 && SelectedText(combo).Find(word) >= 0;
}

// Selects the entry reading exactly `text`; without one, the first entry when asked, else
// the selection stays.
inline void SelectExact(CComboBox& combo, const CString& text, bool firstWhenAbsent) {
  const int found = combo.FindStringExact(-1, text);
  if (found >= 0) {
    combo.SetCurSel(found);
  } else if (firstWhenAbsent) {
    combo.SetCurSel(0);
  }
}

// Tells the user why the order stays unsent and moves the focus to the control at fault.
inline bool Refuse(const char* message, CWnd& focus) {
  AfxMessageBox(message);
  focus.SetFocus();
  return false;
}

}  // namespace tradedesk
