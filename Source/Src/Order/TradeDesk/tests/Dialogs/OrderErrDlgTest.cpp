// The order-error dialog: the newest text first, paging with its two buttons, closing empties it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderErrDlg.h"
#include "TradeDesk/TradeDeskResource.h"

namespace {

// Tests the order-error dialog. SetUp creates one dialog per test and TearDown destroys it. Each
// case adds numbered texts, clicks the paging buttons, then checks the caption's position and
// count, the text shown, and which buttons are drawn. Closing with OK or Cancel must hide the
// dialog and empty its list but keep the window, so that a new error opens again at (1/1).
struct PagingCase {
  const char* name;
  int errors;                // texts added, "错误1" ...
  std::vector<UINT> clicks;  // buttons clicked afterwards
  const char* caption;
  const char* text;
  bool prevShown;
  bool nextShown;
};

class OrderErrDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dialog.Create(IDD_ORDER_ERR, nullptr)); }
  void TearDown() override { dialog.DestroyWindow(); }

  void Add(int count) {
    // Texts are numbered from 1, so with a count of 3 the newest is "错误3", and the caption shows
    // it as (3/3).
    for (int i = 1; i <= count; ++i) dialog.AddError("错误" + std::to_string(i));
  }
  void ClickButton(UINT id) { static_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(id)))->Click(); }
  CString Text(UINT id) const {
    CString text;
    dialog.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
    return text;
  }
  bool Shown(UINT id) const { return testing_support::IsDrawn(*dialog.GetDlgItem(static_cast<int>(id))); }

  COrderErrDlg dialog;
};

TEST_F(OrderErrDlgTest, PagesThroughTheTextsNewestFirst) {
  const PagingCase cases[] = {
      {"one error", 1, {}, "(1/1) 下单失败", "错误1", false, false},
      {"three errors", 3, {}, "(3/3) 下单失败", "错误3", true, false},
      {"one back", 3, {IDC_BTN_PREV_ERR}, "(2/3) 下单失败", "错误2", true, true},
      {"two back", 3, {IDC_BTN_PREV_ERR, IDC_BTN_PREV_ERR}, "(1/3) 下单失败", "错误1", false, true},
      {"back at the first stays", 2, {IDC_BTN_PREV_ERR, IDC_BTN_PREV_ERR}, "(1/2) 下单失败", "错误1", false, true},
      {"back and forth", 3, {IDC_BTN_PREV_ERR, IDC_BTN_PREV_ERR, IDC_BTN_NEXT_ERR}, "(2/3) 下单失败", "错误2", true, true},
      {"forward to the last", 3, {IDC_BTN_PREV_ERR, IDC_BTN_NEXT_ERR}, "(3/3) 下单失败", "错误3", true, false},
  };
  // All cases share one dialog. Each case ends by clicking OK, which empties it, so the next case
  // starts from zero texts.
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.ShowWindow(SW_SHOW);
    Add(c.errors);
    for (const UINT id : c.clicks) {
      // A hidden button cannot be clicked by a user: the dialog is asked directly then.
      if (Shown(id)) {
        ClickButton(id);
      } else {
        // In "back at the first stays", the first Prev reaches (1/2) and hides Prev. The second
        // Prev goes in as a message and must leave the page at (1/2).
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
      }
    }
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(Text(IDC_STC_ERR_TEXT), c.text);
    EXPECT_EQ(Shown(IDC_BTN_PREV_ERR), c.prevShown);
    EXPECT_EQ(Shown(IDC_BTN_NEXT_ERR), c.nextShown);
    ClickButton(IDOK);
  }
}

TEST_F(OrderErrDlgTest, ClosingEmptiesAndHidesIt) {
  for (const UINT close : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
    dialog.ShowWindow(SW_SHOW);
    Add(2);
    if (close == IDOK) {
      ClickButton(IDOK);
    } else {
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // Escape or the close box
    }
    EXPECT_FALSE(testing_support::IsDrawn(dialog));
    EXPECT_EQ(dialog.GetCount(), 0);
    // ASSERT stops the loop here, because the steps that follow need a live window.
    ASSERT_NE(dialog.GetSafeHwnd(), nullptr) << "the view keeps the window";
    dialog.AddError("新错误");
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "(1/1) 下单失败");
    EXPECT_EQ(Text(IDC_STC_ERR_TEXT), "新错误");
    ClickButton(IDOK);
  }
}

}  // namespace
