// What a dialog draws agrees with its controls' WS_VISIBLE: a control made hidden is not drawn
// with its dialog, and showing or hiding it changes the widget and the pixels together.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

constexpr UINT IDD_HIDDEN_ITEMS = 9310;
constexpr UINT IDC_SHOWN_CAPTION = 1001;
constexpr UINT IDC_HIDDEN_CAPTION = 1002;
constexpr UINT IDC_HIDDEN_BAR = 1003;
constexpr UINT IDC_HIDDEN_COMBO = 1004;
constexpr UINT IDC_SHOWN_BUTTON = 1005;
constexpr UINT IDC_HIDDEN_BUTTON = 1006;

// Built before any test runs, so SetUp can create IDD_HIDDEN_ITEMS. Only the first caption and the
// first button carry WS_VISIBLE; the bar, the combo box and the second button check hidden items
// of other control classes.
const afx::DialogTemplateRegistration g_hiddenItems({IDD_HIDDEN_ITEMS,
                                                     "可见",
                                                     WS_POPUP | WS_CAPTION,
                                                     0,
                                                     0,
                                                     200,
                                                     120,
                                                     "宋体",
                                                     9,
                                                     {
                                                         {IDC_SHOWN_CAPTION, WC_STATIC, "试算", WS_VISIBLE, 10, 10, 40, 12},
                                                         {IDC_HIDDEN_CAPTION, WC_STATIC, "投保", 0, 60, 10, 40, 12},
                                                         {IDC_HIDDEN_BAR, PROGRESS_CLASS, "", 0, 10, 30, 180, 10},
                                                         {IDC_HIDDEN_COMBO, WC_COMBOBOX, "", CBS_DROPDOWNLIST, 10, 50, 80, 60},
                                                         {IDC_SHOWN_BUTTON, WC_BUTTON, "下单", WS_VISIBLE, 10, 80, 50, 14},
                                                         {IDC_HIDDEN_BUTTON, WC_BUTTON, "导出Excel", 0, 70, 80, 50, 14},
                                                     }});

class HiddenItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(IDD_HIDDEN_ITEMS));
    // The template style has no WS_VISIBLE, so the dialog is shown here, and pumping until idle
    // lets its first paint finish before any test looks at pixels.
    dialog.ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    // The progress bar shows its position, which draws even an empty one's frame.
    dialog.SendDlgItemMessage(IDC_HIDDEN_BAR, PBM_SETPOS, 40, 0);
  }
  // Each test gets a fresh dialog, so a show or hide in one test cannot carry over to the next.
  void TearDown() override { dialog.DestroyWindow(); }

  // The item's style, its widget and its pixels all say the same.
  void ExpectShown(UINT id, bool shown) {
    CWnd* item = dialog.GetDlgItem(id);
    // ASSERT_NE returns only from this helper, so the test goes on to its remaining items.
    ASSERT_NE(item, nullptr);
    // IsWindowVisible returns BOOL, so it is compared with FALSE to get a bool that can be matched
    // against shown.
    EXPECT_EQ(item->IsWindowVisible() != FALSE, shown) << "item " << id;
    EXPECT_EQ(testing_support::IsDrawn(*item), shown) << "item " << id;
    EXPECT_EQ(testing_support::LeavesPixels(*item), shown) << "item " << id;
  }

  CDialog dialog;
};

const UINT kItems[] = {IDC_SHOWN_CAPTION, IDC_HIDDEN_CAPTION, IDC_HIDDEN_BAR,
                       IDC_HIDDEN_COMBO,  IDC_SHOWN_BUTTON,   IDC_HIDDEN_BUTTON};

// This must match the template: only these two ids have WS_VISIBLE there.
bool ShownInTemplate(UINT id) { return id == IDC_SHOWN_CAPTION || id == IDC_SHOWN_BUTTON; }

TEST_F(HiddenItemsTest, ItemsWithoutWsVisibleAreNotDrawnWithTheirDialog) {
  for (UINT id : kItems) ExpectShown(id, ShownInTemplate(id));
}

// Each item is flipped and then flipped back, pumping after each ShowWindow so the repaint is done
// before the check; for example the bar is shown and checked as drawn, then hidden and checked as
// gone.
TEST_F(HiddenItemsTest, ShowingAndHidingAnItemChangesWhatIsDrawn) {
  for (UINT id : kItems) {
    const bool initially = ShownInTemplate(id);
    dialog.GetDlgItem(id)->ShowWindow(initially ? SW_HIDE : SW_SHOW);
    testing_support::PumpUntilIdle();
    ExpectShown(id, !initially);
    dialog.GetDlgItem(id)->ShowWindow(initially ? SW_SHOW : SW_HIDE);
    testing_support::PumpUntilIdle();
    ExpectShown(id, initially);
  }
}

// late has WS_CHILD without WS_VISIBLE, so it must stay undrawn inside a shown parent. After
// ShowWindow there is no pumping, so drawing has to follow the show at once.
TEST_F(HiddenItemsTest, AChildCreatedHiddenInAShownWindowStaysHiddenUntilShown) {
  CStatic late;
  ASSERT_TRUE(late.Create("投保", WS_CHILD, CRect(100, 100, 160, 120), &dialog, 1100));
  testing_support::PumpUntilIdle();
  EXPECT_FALSE(testing_support::IsDrawn(late));
  EXPECT_FALSE(testing_support::LeavesPixels(late));
  late.ShowWindow(SW_SHOW);
  EXPECT_TRUE(testing_support::IsDrawn(late));
  EXPECT_TRUE(testing_support::LeavesPixels(late));
}

// The caption keeps WS_VISIBLE, but IsWindowVisible also needs every parent to be visible, so it
// reads false once the dialog is hidden.
TEST_F(HiddenItemsTest, NothingIsDrawnWhileTheDialogItselfIsHidden) {
  dialog.ShowWindow(SW_HIDE);
  EXPECT_FALSE(testing_support::IsDrawn(*dialog.GetDlgItem(IDC_SHOWN_CAPTION)));
  EXPECT_FALSE(dialog.GetDlgItem(IDC_SHOWN_CAPTION)->IsWindowVisible());
}

}  // namespace
