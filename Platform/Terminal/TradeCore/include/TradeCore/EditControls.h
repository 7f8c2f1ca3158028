#pragma once
// TradeCore's edit controls for the order panel: a button with the panel's look, an edit that
// offers a list of presets, a combo box that completes what is typed from a word list, and the
// word list itself.
#include <vector>

#include "Afx/AfxWin.h"
#include "Afx/CToolTipCtrl.h"

// A push button (the panel's buttons and the money bar's refresh button).
class CButtonEx : public CButton {};

// The edit of an amount of money (the transfer dialog's); the counter judges what is typed.
class CDoubleEdit : public CEdit {};

// An edit with a drop list of preset texts: a double click (or, with m_bDropOnClick, a single
// click) shows the presets, and the one chosen becomes the edit's text (EN_CHANGE follows).
class CEditList : public CEdit {
 public:
  // Replaces the presets whole.
  void SetDropList(const std::vector<CString>& presets) { presets_ = presets; }
  const std::vector<CString>& GetDropList() const { return presets_; }
  // Shows the presets below the edit; true when one was chosen.
  bool ShowDropList();

  BYTE m_bDropOnClick = 0;  // a single click shows the presets

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<CString> presets_;
};

class CAutoComplete;

// A combo box whose typed text a CAutoComplete completes, with a tip shown while the mouse
// rests on it (the order panel shows the instrument's name there).
class CXTipComboBox : public CComboBox {
 public:
  ~CXTipComboBox() override;
  // Sets the tip of the created combo box; an empty text removes it.
  void SetToolTip(const CString& text);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CAutoComplete;
  CAutoComplete* completer_ = nullptr;
  CToolTipCtrl tip_;  // created on the first tip set
  bool typed_ = false;  // a printable character went in since the last key came up
};

// The words a combo box completes from: after each character typed, the combo's text becomes
// the first word that begins with it (without regard to case), the added part selected so the
// next character replaces it. Deleting completes nothing.
class CAutoComplete {
 public:
  CAutoComplete() = default;
  ~CAutoComplete();
  CAutoComplete(const CAutoComplete&) = delete;
  CAutoComplete& operator=(const CAutoComplete&) = delete;

  // Completes the combo box `nComboId` of `pParent`, which must be a CXTipComboBox; FALSE when it
  // is not there or is another kind of control.
  BOOL Attach(CWnd* pParent, UINT nComboId);
  void ClearWords() { words_.clear(); }
  void AddWord(const CString& word) { words_.push_back(word); }
  const std::vector<CString>& GetWords() const { return words_; }

  // Completes the combo's text now; true when it changed it.
  bool Complete(CComboBox& combo) const;

 private:
  friend class CXTipComboBox;
  std::vector<CString> words_;
  CXTipComboBox* combo_ = nullptr;
};
