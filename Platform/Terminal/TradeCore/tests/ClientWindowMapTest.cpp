// A client window gets copies only of the record-carrying messages its message map handles:
// a copy for a window without a handler would never be freed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderMessages.h"

namespace {

// Handles order returns only, as the order view does (no WM_ORDERINSERTREQ, no cancel messages).
class ReturnsOnlyWindow : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, nullptr, "returns", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 50), nullptr, 0); }
  std::vector<std::string> received;

 protected:
  afx_msg LRESULT OnOrderRtn(WPARAM, LPARAM lParam) {
    const auto* order = reinterpret_cast<CThostFtdcOrderFieldEx*>(lParam);
    received.emplace_back(order->OrderLocalID);
    delete order;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReturnsOnlyWindow, CWnd)
  ON_MESSAGE(WM_ORDERRTN, &ReturnsOnlyWindow::OnOrderRtn)
END_MESSAGE_MAP()

class ClientWindowMapTest : public ::testing::Test {
 protected:
  void SetUp() override { tradecore::Reset(); }
  void TearDown() override { tradecore::Reset(); }
};

TEST_F(ClientWindowMapTest, CopiesGoOnlyToWindowsThatHandleTheNumber) {
  const long liveBefore = testing_support::LiveNothrowObjects();
  ReturnsOnlyWindow window;
  ASSERT_TRUE(window.Make());
  ASSERT_EQ(Order_iAddClientOrderWnd(window.GetSafeHwnd(), nullptr), 1);

  CThostFtdcInputOrderFieldEx request{};
  std::snprintf(request.OrderLocalID, sizeof request.OrderLocalID, "%s", "L1");
  Order_AddToListCtrl(request);  // WM_ORDERINSERTREQ: not handled, not copied
  EXPECT_EQ(testing_support::LiveNothrowObjects(), liveBefore);

  CThostFtdcOrderFieldEx order{};
  std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "%s", "L1");
  EXPECT_EQ(tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0,
                                    reinterpret_cast<LPARAM>(&order)),
            1);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(window.received, std::vector<std::string>{"L1"});
  EXPECT_EQ(testing_support::LiveNothrowObjects(), liveBefore);
  window.DestroyWindow();
}

}  // namespace
