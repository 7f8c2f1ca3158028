#pragma once
// The columns of the positions page's lists: the three tables, and per settings group the titles
// the user may choose and those chosen, kept in the settings file and changed in the chooser.
#include "Afx/AfxWin.h"
#include "PositionColumns.h"
#include "PositionList.h"

namespace positions {

class ColumnChoice {
 public:
  ColumnChoice();

  // Reads both title lists of every group from the settings file.
  void Load();
  // Writes `titles` as the chosen titles of a group; the stock counters keep theirs unwritten.
  // False when the settings file refused them (the reason for GetLastError).
  bool Save(int group, const CStringArray& titles) const;
  // Empties the list and puts up the columns of a kind: a chosen one at its default width, any
  // other hidden; without a choice (the strategy list) every column keeps its table width.
  void Apply(PositionList& list, int kind);
  // The chooser over the group of the kind, modal on `page`; true when the user chose and the
  // choice was saved.
  bool Choose(CWnd& page, int kind);

 private:
  SummaryTable summary_;
  DetailTable detail_;
  StrategyTable strategy_;
  CStringArray offered_[kGroupCount];
  CStringArray chosen_[kGroupCount];
};

}  // namespace positions
