#pragma once
// The returns list over a simulated counter, worked as a user works it: the list shown in a frame,
// orders sent as the order panel sends them, its buttons pressed, and the road let come to rest after
// each step (the counter's answers, and TradeCore's own order queries with theirs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "SimCounterFixture.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"

template <auto kControl>
class ReturnsRoad {
 protected:
  static constexpr const char* kChaseTitle = "改价追单";

  // The returns list's page, shown in the frame.
  COrderRtnDlg& ShowReturns() {
    auto* view = DYNAMIC_DOWNCAST(COrderRtnView, frame.Show(RUNTIME_CLASS(COrderRtnView), "returns", 1100, 260));
    EXPECT_NE(view, nullptr);
    return *view->GetOrderRtnDlg();
  }
  // Closes the chase dialogs still shown and the frame.
  void CloseWindows() {
    for (CWnd* chase : ChaseWindows()) chase->SendMessage(WM_CLOSE);
    testing_support::PumpUntilIdle();
    frame.Close();
  }

  static void Settle() { SettleRoad<kControl>(); }
  // An order as the order panel sends it: listed, then sent.
  static void SendAsThePanelDoes(CThostFtdcInputOrderFieldEx order) {
    Order_AddToOrderList(order);
    Order_AddToListCtrl(order);
    EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
  }
  // Presses a control of the returns page as the user does, and lets what it brings arrive.
  static void Press(COrderRtnDlg& page, UINT id) {
    ASSERT_TRUE(testing_support::ClickDialogItem(page, static_cast<int>(id)));
    Settle();
  }
  static std::string Cell(CListCtrl& list, int row, int column) { return list.GetItemText(row, column).GetString(); }
  // A chase dialog still open, or null.
  static CWnd* OpenChase() { return CWnd::FindWindow(nullptr, kChaseTitle); }
  // The chase dialogs shown now.
  static std::vector<CWnd*> ChaseWindows() {
    std::vector<CWnd*> shown;
    for (HWND window : afx::TopLevelWindows()) {
      CWnd* dialog = CWnd::FromHandle(window);
      CString title;
      dialog->GetWindowText(title);
      if (title == kChaseTitle && dialog->IsWindowVisible()) shown.push_back(dialog);
    }
    return shown;
  }
  static std::string ChaseStatus(CWnd& chase) {
    CString status;
    chase.GetDlgItemText(2078, status);
    return status.GetString();
  }
  // TradeCore's records of the orders.
  static std::vector<CThostFtdcOrderFieldEx> KeptOrders() {
    std::vector<CThostFtdcOrderFieldEx> orders;
    Order_GetOrderList(orders);
    return orders;
  }

  testing_support::ViewFrame frame;
};
