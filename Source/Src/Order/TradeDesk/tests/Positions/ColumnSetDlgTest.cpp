// The column chooser driven as a user drives it: one table of action sequences, each with the
// chosen list it must show and what the caller reads back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"

namespace {

using namespace column_set_ids;

// Reads the list box entries in display order as std::string for comparison.
std::vector<std::string> Items(const CListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    items.push_back(text.str());
  }
  return items;
}

std::vector<std::string> Strings(const CStringArray& array) {
  std::vector<std::string> items;
  for (int i = 0; i < array.GetSize(); ++i) items.push_back(array[i].str());
  return items;
}

// One user step in the open chooser.
struct Step {
  // The kind picks which list gets a selection or which button is clicked. Each double click at
  // (10, 4) lands on the first row.
  enum Kind { PickAvailable, PickChosen, Press, DoubleClickFirstAvailable, DoubleClickFirstChosen } kind;
  int value;  // list index or button id
};

// One row per scenario, replayed inside the open chooser.
struct ChooserCase {
  const char* name;
  std::vector<Step> steps;
  UINT closeWith;                        // IDOK or IDCANCEL
  std::vector<std::string> shownChosen;  // the chosen list just before closing
  int selectedChosen;                    // its selection then (-1: none checked)
  std::vector<std::string> readBack;     // m_arrCheckedColumn after DoModal
};

// "旧栏" is not among the available titles, yet it starts chosen and stays until deleted or replaced
// by add-all.
const std::vector<std::string> kStart = {"买卖", "合约", "旧栏"};  // "旧栏" is not available

class ColumnSetDlgTest : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(ColumnSetDlgTest, UserActionsGiveTheChoice) {
  const ChooserCase& c = GetParam();
  testing_support::ModalScript script;
  CColumnSetDlg chooser(nullptr);
  // The available order differs from kStart, so add-all can be seen to take this order.
  for (const char* title : {"合约", "买卖", "总持仓", "昨仓"}) chooser.m_arrCheckColumn.Add(title);
  for (const auto& title : kStart) chooser.m_arrCheckedColumn.Add(title.c_str());
  // Runs once DoModal shows the chooser. It checks the initial lists, replays the steps, checks
  // the chosen list, then presses closeWith to end the modal loop.
  script.OnDialog([&c](CDialog& dialog) {
    auto& shown = static_cast<CColumnSetDlg&>(dialog);
    EXPECT_EQ(Items(shown.m_lstCheck), (std::vector<std::string>{"合约", "买卖", "总持仓", "昨仓"}));
    EXPECT_EQ(Items(shown.m_lstChecked), kStart);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::PickAvailable:
          shown.m_lstCheck.SetCurSel(step.value);
          break;
        case Step::PickChosen:
          shown.m_lstChecked.SetCurSel(step.value);
          break;
        case Step::Press:
          static_cast<CButton*>(dialog.GetDlgItem(step.value))->Click();
          break;
        case Step::DoubleClickFirstAvailable:
          testing_support::DoubleClick(shown.m_lstCheck, POINT{10, 4});
          break;
        case Step::DoubleClickFirstChosen:
          testing_support::DoubleClick(shown.m_lstChecked, POINT{10, 4});
          break;
      }
      // Each handler must finish before the next step reads or selects.
      testing_support::PumpUntilIdle();
    }
    EXPECT_EQ(Items(shown.m_lstChecked), c.shownChosen);
    // A negative selectedChosen skips the selection check.
    if (c.selectedChosen >= 0) {
      EXPECT_EQ(shown.m_lstChecked.GetCurSel(), c.selectedChosen);
    }
    static_cast<CButton*>(dialog.GetDlgItem(c.closeWith))->Click();
  });
  // DoModal returns the id of the button that closed it.
  EXPECT_EQ(chooser.DoModal(), static_cast<int>(c.closeWith));
  // After IDCANCEL the caller's array must still hold kStart, whatever the list showed.
  EXPECT_EQ(Strings(chooser.m_arrCheckedColumn), c.readBack);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, "表格列设定");
  EXPECT_EQ(script.Shown()[0].templateId, kColumnSetTemplate);
}

// Worked cases follow. Adding "总持仓" twice appends it once. Add-all after a reorder replaces the
// list with the available order and drops "旧栏". Double-clicking the first chosen entry removes
// "买卖", and double-clicking "合约", already chosen, adds nothing.
const ChooserCase kCases[] = {
    {"AddTwiceKeepsOne",
     {{Step::PickAvailable, 2}, {Step::Press, kAddButton}, {Step::PickAvailable, 2}, {Step::Press, kAddButton}},
     IDOK, {"买卖", "合约", "旧栏", "总持仓"}, -1, {"买卖", "合约", "旧栏", "总持仓"}},
    {"AddAlreadyChosenDoesNothing", {{Step::PickAvailable, 0}, {Step::Press, kAddButton}}, IDOK, kStart, -1, kStart},
    {"AddWithoutSelectionDoesNothing", {{Step::Press, kAddButton}, {Step::Press, kDeleteButton}}, IDOK, kStart, -1,
     kStart},
    {"AddAllAfterReorderTakesTheAvailableOrder",
     {{Step::PickChosen, 1}, {Step::Press, kMoveUpButton}, {Step::Press, kAddAllButton}},
     IDOK, {"合约", "买卖", "总持仓", "昨仓"}, -1, {"合约", "买卖", "总持仓", "昨仓"}},
    {"UpOnTheFirstStaysFirstAndSelected", {{Step::PickChosen, 0}, {Step::Press, kMoveUpButton}}, IDOK, kStart, 0,
     kStart},
    {"DownOnTheLastStaysLastAndSelected", {{Step::PickChosen, 2}, {Step::Press, kMoveDownButton}}, IDOK, kStart, 2,
     kStart},
    {"DownMovesOneFurther", {{Step::PickChosen, 0}, {Step::Press, kMoveDownButton}}, IDOK, {"合约", "买卖", "旧栏"}, 1,
     {"合约", "买卖", "旧栏"}},
    {"UpMovesOneBack", {{Step::PickChosen, 2}, {Step::Press, kMoveUpButton}}, IDOK, {"买卖", "旧栏", "合约"}, 1,
     {"买卖", "旧栏", "合约"}},
    {"DeleteThenAddAgain",
     {{Step::PickChosen, 1}, {Step::Press, kDeleteButton}, {Step::PickAvailable, 0}, {Step::Press, kAddButton}},
     IDOK, {"买卖", "旧栏", "合约"}, -1, {"买卖", "旧栏", "合约"}},
    {"DoubleClicksAddAndDelete",
     {{Step::DoubleClickFirstChosen, 0}, {Step::DoubleClickFirstAvailable, 0}},
     IDOK, {"合约", "旧栏"}, -1, {"合约", "旧栏"}},
    {"OkEmpty", {{Step::Press, kDeleteAllButton}}, IDOK, {}, -1, {}},
    {"CancelKeepsWhatTheCallerGave",
     {{Step::Press, kDeleteAllButton}, {Step::PickAvailable, 3}, {Step::Press, kAddButton}},
     IDCANCEL, {"昨仓"}, -1, kStart},
};

// Each instance is named after its case for readable test output.
INSTANTIATE_TEST_SUITE_P(Actions, ColumnSetDlgTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
