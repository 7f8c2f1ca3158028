#pragma once
// The chase as the user opens it from the returns list, on either counter family's road.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderRtnDlg.h"

// The chase dialog's price stepped one tick up with its spin.
inline void StepChaseUp(CWnd& chase) {
  CWnd* spin = chase.GetDlgItem(2075);
  CRect spinRect;
  spin->GetClientRect(&spinRect);
  testing_support::Click(*spin, CPoint(spinRect.Width() / 2, 2));
  testing_support::PumpUntilIdle();
}

// "追" on the returns list's row, and the chase dialog's price stepped one tick up.
inline void OpenChaseOneTickUp(CListCtrl& list, int row, CWnd*& chase) {
  ASSERT_TRUE(testing_support::ClickListCellButton(list, row, order_rtn_columns::kAction, 1, 2));
  testing_support::PumpUntilIdle();
  chase = CWnd::FindWindow(nullptr, "改价追单");
  ASSERT_NE(chase, nullptr);
  StepChaseUp(*chase);
}
