#pragma once
// The column chooser "表格列设定": the caller hands it the titles a list can show and the titles
// it shows now, and after OK reads back the new choice in order. It knows only titles; the caller
// may hand it the step that stores a choice, which OK takes before the chooser closes.
#include <functional>

#include "Afx/AfxWin.h"

namespace column_set_ids {

inline constexpr UINT kColumnSetTemplate = 2027;
inline constexpr UINT kChosenList = 2151;
inline constexpr UINT kAvailableList = 2148;
inline constexpr UINT kAddButton = 3;
inline constexpr UINT kAddAllButton = 4;
inline constexpr UINT kMoveUpButton = 5;
inline constexpr UINT kMoveDownButton = 6;
inline constexpr UINT kDeleteButton = 7;
inline constexpr UINT kDeleteAllButton = 8;

}  // namespace column_set_ids

class CColumnSetDlg : public CDialog {
 public:
  explicit CColumnSetDlg(CWnd* pParent);
  ~CColumnSetDlg() override;

  CListBox m_lstChecked;  // the chosen titles, in order
  CListBox m_lstCheck;    // the titles that can be chosen
  CStringArray m_arrCheckColumn;    // in: the available titles
  CStringArray m_arrCheckedColumn;  // in: the chosen titles; out after OK: the new choice
  CMapStringToString m_mapChecked;  // the titles now in m_lstChecked

  // Stores the new choice at OK; false (with the writer's reason for GetLastError) keeps the
  // chooser up, the user told that the choice was not saved.
  void SaveChoiceWith(std::function<bool(const CStringArray&)> save);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void FillLists();
  void OnAdd();
  void OnAddAll();
  void OnDelete();
  void OnDeleteAll();
  void OnMoveUp();
  void OnMoveDown();

  DECLARE_MESSAGE_MAP()

 private:
  // The selected title of a list box and its index; false with no selection or an empty title.
  static bool SelectedTitle(const CListBox& list, int& index, CString& title);

  std::function<bool(const CStringArray&)> save_;
};
