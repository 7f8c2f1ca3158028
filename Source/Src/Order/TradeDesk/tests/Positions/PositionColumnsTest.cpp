// The page's columns and their settings file: what each list shows from the file, what the
// chooser saves, and where nothing may change.
#include <gtest/gtest.h>

#include <filesystem>

#include "PositionPageFixture.h"
#include "TestSupport/FileSizeLimit.h"

namespace position_tests {
namespace {

using namespace positions_ids;
using namespace column_set_ids;

std::vector<int> Hidden(std::size_t count) { return std::vector<int>(count, 0); }

// Summary columns: 合约 0, 买卖 2, 总持仓 3, 昨仓 4, 持仓均价 13, Delta 16.
constexpr const char kFixture[] =
    "[CheckColumn_HZ]\r\nCheckCount=3\r\n1=合约\r\n2=买卖\r\n3=Delta\r\n"
    "[CheckedColumn_HZ]\r\nCheckedCount=2000000000\r\n1=合约\r\n2=\r\n4=买卖\r\n7=合约\r\n9=Delta\r\n"
    "x=总持仓\r\n01=昨仓\r\n"
    "[CheckedColumn_MX]\r\nCheckedCount=2\r\n1=成交编号\r\n3=手数\r\n"
    "[CheckedColumn_ZH]\r\nCheckedCount=3\r\n1=合约\r\n2=持仓均价\r\n3=Delta\r\n";

class PositionColumnsTest : public PositionPageTest {};

TEST_F(PositionColumnsTest, EachListShowsTheChosenColumnsAtTheirWidths) {
  WriteSettings(kFixture);
  ShowPage();
  // Gaps and empty values skipped, a title twice is one column, keys that are no "%d" number and
  // keys beyond the count are not read, a huge count costs nothing.
  std::vector<int> summary = Hidden(21);
  summary[0] = 90;
  summary[2] = 60;
  summary[16] = 80;
  EXPECT_EQ(Widths(), summary);
  Press(kDetailRadio);
  std::vector<int> detail = Hidden(14);
  detail[0] = 70;
  EXPECT_EQ(Widths(), detail);
  Press(kCombinationRadio);
  std::vector<int> combination = Hidden(21);
  combination[0] = 90;  // 持仓均价 and Delta never show in the combination list
  EXPECT_EQ(Widths(), combination);
  Press(kSummaryRadio);
  EXPECT_EQ(Widths(), summary);
  EXPECT_EQ(List().GetCellAlignText(), "LLLRRRRRRRRRLRLLRRRRR");
}

TEST_F(PositionColumnsTest, AMissingFileShowsNoColumnButTheStrategyListKeepsItsTable) {
  ShowPage();
  EXPECT_EQ(Widths(), Hidden(21));
  Page().SetupColumns(PLK_STRATEGY);
  EXPECT_EQ(Widths(), (std::vector<int>{90, 90, 60, 60, 60, 80, 80, 70, 60, 80, 80, 60, 60}));
  EXPECT_EQ(List().GetCellAlignText(), "LLLRRLRLLRRLL");
  Page().SetupColumns(PLK_DETAIL);
  EXPECT_EQ(Widths(), Hidden(14));
  EXPECT_EQ(List().GetCellAlignText(), "LLLRRRLLRRLLR");
}

// The user's right click on the page, the menu item and the chooser, with what the script does
// in the chooser.
void ChooseColumns(testing_support::ModalScript& script, CPositionInfoDlg& page, std::function<void(CDialog&)> act) {
  script.ChooseMenuItem(kColumnMenuItem).OnDialog(std::move(act));
  testing_support::RightClick(page, POINT{700, 8});
  testing_support::PumpUntilIdle();
}

TEST_F(PositionColumnsTest, ChooserOkSavesTheCountAndKeysAndRebuilds) {
  WriteSettings(kFixture);
  ShowPage();
  testing_support::ModalScript script;
  ChooseColumns(script, Page(), [](CDialog& dialog) {
    auto& chooser = static_cast<CColumnSetDlg&>(dialog);
    static_cast<CButton*>(dialog.GetDlgItem(kDeleteAllButton))->Click();
    chooser.m_lstCheck.SetCurSel(2);  // Delta
    static_cast<CButton*>(dialog.GetDlgItem(kAddButton))->Click();
    static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
  });
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].kind, testing_support::ShownModal::Kind::Menu);
  ASSERT_EQ(script.Shown()[0].menu.size(), 1u);
  EXPECT_EQ(script.Shown()[0].menu[0].text, "表格列设置");
  std::vector<int> summary = Hidden(21);
  summary[16] = 80;
  EXPECT_EQ(Widths(), summary);
  const std::string saved = Settings();
  EXPECT_NE(saved.find("CheckedCount=1\r\n1=Delta"), std::string::npos) << saved;
  // Keys above the count stay; the available columns are never written.
  EXPECT_NE(saved.find("4=买卖"), std::string::npos);
  EXPECT_NE(saved.find("[CheckColumn_HZ]\r\nCheckCount=3\r\n1=合约\r\n2=买卖\r\n3=Delta"), std::string::npos);
  // A new page reads the same choice.
  ClosePage();
  ShowPage();
  EXPECT_EQ(Widths(), summary);
}

// The settings file is a link the user made: the writer refuses it, the user is told so in the
// chooser, which stays up, and the choice is not taken; the file the link leads to is as it was.
TEST_F(PositionColumnsTest, AChoiceTheSettingsFileRefusesIsToldAndNotTaken) {
  std::filesystem::create_directories("elsewhere");
  WriteFile("elsewhere/columns.ini", kFixture);
  std::filesystem::create_symlink(dir() / "elsewhere/columns.ini", "O_PosiInfoColumn.ini");
  ShowPage();
  const std::vector<int> before = Widths();
  testing_support::ModalScript script;
  bool stayedUp = false;
  ChooseColumns(script, Page(), [&script, &stayedUp](CDialog& dialog) {
    static_cast<CButton*>(dialog.GetDlgItem(kDeleteAllButton))->Click();
    script.AnswerMessageBox(IDOK);
    static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    stayedUp = dialog.IsModalRunning();
    static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(script.MessageBoxTexts(),
            std::vector<std::string>{"设置未保存! \r\n设置文件是链接或不是普通文件, 不能写入. "});
  EXPECT_TRUE(stayedUp) << "the chooser closed as if its choice were saved";
  EXPECT_EQ(Widths(), before);
  EXPECT_TRUE(std::filesystem::is_symlink("O_PosiInfoColumn.ini"));
  EXPECT_EQ(ReadFile("elsewhere/columns.ini"), kFixture);
}

// The user's choice 合约,买卖 becomes Delta,合约,买卖 in the chooser, by its buttons: Delta added,
// then moved up to the top.
void ChooseDeltaFirst(CDialog& chooser) {
  ASSERT_TRUE(testing_support::ClickListBoxEntry(*chooser.GetDlgItem(kAvailableList), 2));  // Delta
  ASSERT_TRUE(testing_support::ClickDialogItem(chooser, kAddButton));
  ASSERT_TRUE(testing_support::ClickListBoxEntry(*chooser.GetDlgItem(kChosenList), 2));
  ASSERT_TRUE(testing_support::ClickDialogItem(chooser, kMoveUpButton));
  ASSERT_TRUE(testing_support::ClickDialogItem(chooser, kMoveUpButton));
}

// The disk holds the file's size and a few bytes more, less than the new choice needs: the file
// keeps the old choice whole, the user is told and the chooser stays up with the choice not
// taken. With room the whole new choice is saved.
TEST_F(PositionColumnsTest, AChoiceTheDiskCannotHoldWholeLeavesTheOldOneWhole) {
  namespace fs = std::filesystem;
  const std::string before =
      "[CheckColumn_HZ]\r\nCheckCount=3\r\n1=合约\r\n2=买卖\r\n3=Delta\r\n"
      "[CheckedColumn_HZ]\r\nCheckedCount=2\r\n1=合约\r\n2=买卖\r\n";
  WriteSettings(before);
  ShowPage();
  const std::vector<int> widths = Widths();
  for (const rlim_t room : {0, 1, 5, 8}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes more");
    WriteSettings(before);
    testing_support::ModalScript script;
    bool stayedUp = false;
    ChooseColumns(script, Page(), [&](CDialog& chooser) {
      ChooseDeltaFirst(chooser);
      script.AnswerMessageBox(IDOK);
      {
        const testing_support::FileSizeLimit limit(fs::file_size("O_PosiInfoColumn.ini") + room);
        testing_support::ClickDialogItem(chooser, IDOK);
      }
      stayedUp = chooser.IsModalRunning();
      testing_support::ClickDialogItem(chooser, IDCANCEL);
    });
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"设置未保存! \r\n设置文件无法写入. "});
    EXPECT_TRUE(stayedUp) << "the chooser closed as if its choice were saved";
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(Widths(), widths);
  }
  testing_support::ModalScript script;
  ChooseColumns(script, Page(), [](CDialog& chooser) {
    ChooseDeltaFirst(chooser);
    testing_support::ClickDialogItem(chooser, IDOK);
  });
  EXPECT_TRUE(script.MessageBoxTexts().empty());
  EXPECT_EQ(Settings(), "[CheckColumn_HZ]\r\nCheckCount=3\r\n1=合约\r\n2=买卖\r\n3=Delta\r\n"
                        "[CheckedColumn_HZ]\r\nCheckedCount=3\r\n1=Delta\r\n2=合约\r\n3=买卖\r\n");
}

TEST_F(PositionColumnsTest, OnStockCountersTheChoiceHoldsButIsNotSaved) {
  UseCounter(kCounterCtpStk);
  WriteSettings(kFixture);
  ShowPage();
  testing_support::ModalScript script;
  ChooseColumns(script, Page(), [](CDialog& dialog) {
    static_cast<CButton*>(dialog.GetDlgItem(kDeleteAllButton))->Click();
    static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
  });
  EXPECT_EQ(Widths(), Hidden(21));
  EXPECT_EQ(Settings(), kFixture);
}

TEST_F(PositionColumnsTest, CancelAndTheStrategyListChangeNothing) {
  WriteSettings(kFixture);
  ShowPage();
  const std::vector<int> before = Widths();
  testing_support::ModalScript script;
  ChooseColumns(script, Page(), [](CDialog& dialog) {
    static_cast<CButton*>(dialog.GetDlgItem(kDeleteAllButton))->Click();
    static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
  });
  EXPECT_EQ(Widths(), before);
  // The strategy list: the chooser opens empty and its OK changes nothing.
  CPositionInfoDlg::SetLastListKind(PLK_STRATEGY);
  ClosePage();
  ShowPage();
  const std::vector<int> strategy = Widths();
  ChooseColumns(script, Page(), [](CDialog& dialog) {
    auto& chooser = static_cast<CColumnSetDlg&>(dialog);
    EXPECT_EQ(chooser.m_lstCheck.GetCount(), 0);
    EXPECT_EQ(chooser.m_lstChecked.GetCount(), 0);
    static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
  });
  EXPECT_EQ(Widths(), strategy);
  EXPECT_EQ(Settings(), kFixture);
}

}  // namespace
}  // namespace position_tests
