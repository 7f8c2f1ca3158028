// The positions page's columns: the tables, the choice kept in the settings file, the chooser.
#include "ColumnChoice.h"

#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace positions {

// The members start as copies of the default tables, and Apply later writes the chosen widths into
// them.
ColumnChoice::ColumnChoice()
    : summary_(DefaultSummaryColumns()), detail_(DefaultDetailColumns()), strategy_(DefaultStrategyColumns()) {}

void ColumnChoice::Apply(PositionList& list, int kind) {
  CListCtrlEx& control = list.Control();
  // Redraw is off while items and columns are rebuilt, then turned back on at the end.
  control.SetRedraw(FALSE);
  control.DeleteAllItems();
  list.ForgetRows();
  if (CHeaderCtrl* header = control.GetHeaderCtrl()) {
    // Column 0 is deleted once for each column there was, which removes every column.
    for (int count = header->GetItemCount(); count > 0; --count) control.DeleteColumn(0);
  }
  control.SetCellAlignText(AlignmentText(kind));
  // A chosen column shows at its default width, any other is hidden; without a choice (the
  // strategy list) every column keeps its table width.
  auto insert = [&control](auto& table, const auto& defaults, const CStringArray* chosen, bool combination) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      ListColumnDef& column = table[i];
      if (chosen != nullptr) {
        // summary_ is shared by the summary and combination lists, and every width is rewritten on
        // each Apply, so the hidden widths of one list do not carry over into the other.
        column.nWidth = IsColumnChosen(*chosen, column.szTitle) ? defaults[i].nWidth : 0;
        // These summary columns stay hidden in the combination list even when they are chosen.
        if (combination && IsHiddenInCombination(static_cast<int>(i))) column.nWidth = 0;
      }
      control.InsertColumn(static_cast<int>(i), column.szTitle, column.nFormat == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                           column.nWidth);
    }
  };
  switch (kind) {
    case PLK_SUMMARY:
      insert(summary_, DefaultSummaryColumns(), &chosen_[0], false);
      break;
    case PLK_DETAIL:
      insert(detail_, DefaultDetailColumns(), &chosen_[1], false);
      break;
    case PLK_STRATEGY:
      // The strategy list has no settings group, so its table widths are used as they stand.
      insert(strategy_, DefaultStrategyColumns(), nullptr, false);
      break;
    case PLK_COMBINATION:
      // The combination list uses the summary table with the choice of group 2.
      insert(summary_, DefaultSummaryColumns(), &chosen_[2], true);
      break;
    default:
      break;
  }
  control.SetRedraw(TRUE);
}

void ColumnChoice::Load() {
  const CString path = ColumnSettingsPath();
  // Both arrays are emptied first, because ReadTitles appends and a reload would otherwise double
  // the titles.
  for (int g = 0; g < kGroupCount; ++g) {
    offered_[g].RemoveAll();
    chosen_[g].RemoveAll();
  }
  for (int g = 0; g < kGroupCount; ++g) {
    CString section;
    section.Format("CheckColumn_%s", GroupName(g));
    // For group 0 the sections read are "CheckColumn_HZ" with count key "CheckCount", and
    // "CheckedColumn_HZ" with "CheckedCount".
    ReadTitles(path, section, "CheckCount", offered_[g]);
    section.Format("CheckedColumn_%s", GroupName(g));
    ReadTitles(path, section, "CheckedCount", chosen_[g]);
  }
}

bool ColumnChoice::Save(int group, const CStringArray& titles) const {
  // Stock counters and groups out of range report success without writing, so the chooser accepts
  // their choice.
  if (tradecore::IsStockCounter()) return true;
  if (group < 0 || group >= kGroupCount) return true;
  CString section;
  section.Format("CheckedColumn_%s", GroupName(group));
  return WriteTitles(ColumnSettingsPath(), section, "CheckedCount", titles);
}

bool ColumnChoice::Choose(CWnd& page, int kind) {
  CColumnSetDlg chooser(&page);
  // The strategy kind gives -1: the chooser opens with no titles and whatever it returns is
  // discarded.
  const int group = GroupOfKind(kind);
  if (group >= 0) {
    chooser.m_arrCheckColumn.Copy(offered_[group]);
    chooser.m_arrCheckedColumn.Copy(chosen_[group]);
    // Stored before the chooser closes: a choice the file refused is not taken.
    chooser.SaveChoiceWith([this, group](const CStringArray& titles) { return Save(group, titles); });
  }
  // After a cancel, or for a kind with no group, the chosen titles stay as they were.
  if (chooser.DoModal() != IDOK || group < 0) return false;
  chosen_[group].Copy(chooser.m_arrCheckedColumn);
  return true;
}

}  // namespace positions
