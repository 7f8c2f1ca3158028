// The confirmation dialog: heading, two lines, and the box that stops further confirmations.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ModalScript.h"
#include "TradeCore/DlgConfirm.h"

namespace {

// One answer to the dialog: whether the box is ticked, which button ends the dialog, and the
// m_bNotAgain value expected afterwards.
struct ConfirmCase {
  const char* name;
  bool tick;
  int button;
  int notAgain;
};

class DlgConfirmTest : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(DlgConfirmTest, ShowsItsTextsAndReportsTheBox) {
  const ConfirmCase& c = GetParam();
  CDlgConfirm dialog;
  dialog.SetTitle("确认下单");
  dialog.m_strLine1 = "下单：开仓 cu2001 买入 2手 于价格 47000";
  dialog.m_strLine2 = "下单2：平仓 cu2002 卖出 2手 于价格 47100";
  testing_support::ModalScript script;
  // The script runs while the dialog is modal: it checks both lines and that the box starts
  // unticked, then ticks the box if the case asks and presses the button.
  script.OnDialog([&](CDialog& running) {
    CString text;
    running.GetDlgItemText(CDlgConfirm::IDC_LINE1, text);
    EXPECT_EQ(text, dialog.m_strLine1);
    running.GetDlgItemText(CDlgConfirm::IDC_LINE2, text);
    EXPECT_EQ(text, dialog.m_strLine2);
    EXPECT_EQ(running.IsDlgButtonChecked(CDlgConfirm::IDC_NOTAGAIN), 0u);
    if (c.tick) running.GetDlgItem(CDlgConfirm::IDC_NOTAGAIN)->SendMessage(BM_CLICK);
    running.GetDlgItem(c.button)->SendMessage(BM_CLICK);
  });
  // DoModal returns the id of the pressed button.
  EXPECT_EQ(dialog.DoModal(), c.button);
  // In the cancel case the box is ticked, yet the flag stays 0, so the tick is taken only when the
  // dialog is confirmed.
  EXPECT_EQ(dialog.m_bNotAgain, c.notAgain);
  ASSERT_EQ(script.Shown().size(), 1u);
  // Exactly one dialog was shown, with the caption given by SetTitle.
  EXPECT_EQ(script.Shown()[0].caption, "确认下单");
}

INSTANTIATE_TEST_SUITE_P(Answers, DlgConfirmTest,
                         ::testing::Values(ConfirmCase{"ok", false, IDOK, 0},
                                           ConfirmCase{"ok_and_not_again", true, IDOK, 1},
                                           ConfirmCase{"cancel_keeps_the_flag", true, IDCANCEL, 0}),
                         testing_support::CaseName());

}  // namespace
