// The bridge: price clicks journaled and handed to the order window with the quote's price.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "PriceBridge/PriceBridge.h"
#include "PriceBridge/PriceBridgeControl.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderMessages.h"

namespace {

// An order window that notes each request it receives, reading it while it handles it.
class OrderWindow : public CWnd {
 public:
  // Creates a parentless overlapped window so the bridge can be handed a real handle to send to;
  // returns nonzero on success.
  BOOL Make() { return CreateEx(0, nullptr, "下单", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0); }
  std::vector<std::string> received;

 protected:
  // wParam points at a pricebridge::OrderRequest and lParam holds the item number; the handler
  // copies the fields into a text line at once instead of keeping the pointer, with the price cut
  // to a whole number, so 47010.0 reads "price=47010".
  afx_msg LRESULT OnSendOrderByItemNo(WPARAM wParam, LPARAM lParam) {
    const auto* request = reinterpret_cast<const pricebridge::OrderRequest*>(wParam);
    received.push_back(std::string(request->symbol.GetString()) + " item=" + std::to_string(lParam) +
                       " price=" + std::to_string(static_cast<int>(request->price)) +
                       " volume=" + std::to_string(request->volume));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OrderWindow, CWnd)
  ON_MESSAGE(WM_SENDORDERBYITEMNO, &OrderWindow::OnSendOrderByItemNo)
END_MESSAGE_MAP()

// A returns window: it reads and frees the order returns posted to it.
class ReturnsWindow : public CWnd {
 public:
  BOOL Make() { return CreateEx(0, nullptr, "回报", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0); }
  std::vector<std::string> orders;

 protected:
  // lParam is a heap-allocated order that this handler takes over: it copies OrderLocalID and then
  // deletes the order, so an order that is posted but never handled is never freed.
  afx_msg LRESULT OnOrderRtn(WPARAM, LPARAM lParam) {
    const auto* order = reinterpret_cast<CThostFtdcOrderFieldEx*>(lParam);
    orders.emplace_back(order->OrderLocalID);
    delete order;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReturnsWindow, CWnd)
  ON_MESSAGE(WM_ORDERRTN, &ReturnsWindow::OnOrderRtn)
END_MESSAGE_MAP()


class PriceBridgeTest : public ::testing::Test {
 protected:
  // Both the bridge and TradeCore keep process-wide state (order window, client windows, journal),
  // so each test starts and ends with both emptied.
  void SetUp() override {
    pricebridge::Reset();
    EmptyTradeCore();
  }
  void TearDown() override {
    pricebridge::Reset();
    EmptyTradeCore();
  }
};

// The first click comes before any order window is set, so it is journaled but not delivered. The
// second reaches the window with the bid quoted at 47010. The click on the unquoted ask arrives
// with price 0, which shows the price is read from the quote and not from the click. The journal
// expects all three lines, including the click that was not delivered.
TEST_F(PriceBridgeTest, PriceClicksReachTheOrderWindowWithTheQuotedPrice) {
  OrderWindow orders;
  ASSERT_TRUE(orders.Make());
  BKOrderInterface::GetBKInterface().SetQuoteValue(9, "cu2001", quote_items::kBidPrice1, 47010);

  OrderQB_QuotePrice_OnLButtonDown(nullptr, 9, "cu2001", quote_items::kBidPrice1, 3, '1', '1');  // no window yet
  pricebridge::SetOrderWindow(orders.GetSafeHwnd());
  OrderQB_QuotePrice_OnLButtonDown(nullptr, 9, "cu2001", quote_items::kBidPrice1, 3, '1', '1');
  OrderQB_vClickSendOrder(nullptr, 9, "cu2001", quote_items::kAskPrice1, 1, 2, 1, false);  // no ask quoted

  EXPECT_EQ(orders.received, (std::vector<std::string>{"cu2001 item=101 price=47010 volume=3",
                                                       "cu2001 item=102 price=0 volume=2"}));
  EXPECT_EQ(pricebridge::Journal(),
            (std::vector<std::string>{"OrderQB_QuotePrice_OnLButtonDown 9:cu2001 item=101 volume=3 offset=1 hedge=1",
                                      "OrderQB_QuotePrice_OnLButtonDown 9:cu2001 item=101 volume=3 offset=1 hedge=1",
                                      "OrderQB_vClickSendOrder 9:cu2001 item=102 volume=2 kind=1 order=1 fill"}));

  // Once the window is destroyed, the click that follows must not add a third entry, so received
  // stays at two.
  orders.DestroyWindow();
  OrderQB_vClickSendOrder(nullptr, 9, "cu2001", quote_items::kAskPrice1, 1, 2, 1, true);  // the window is gone
  EXPECT_EQ(orders.received.size(), 2u);
}

// Adding the same window a second time still returns 0 but does not add a second entry to the
// list; a null handle is refused with -1.
TEST_F(PriceBridgeTest, KeepsEachClientWindowOnce) {
  OrderWindow view;
  ASSERT_TRUE(view.Make());
  EXPECT_EQ(OrderQB_iAddClientOrderWnd(view.GetSafeHwnd(), nullptr), 0);
  EXPECT_EQ(OrderQB_iAddClientOrderWnd(view.GetSafeHwnd(), nullptr), 0);
  EXPECT_EQ(OrderQB_iAddClientOrderWnd(nullptr, nullptr), -1);
  EXPECT_EQ(pricebridge::ClientWindows(), (std::vector<HWND>{view.GetSafeHwnd()}));
}

// The bridge's clients are TradeCore's client windows: TradeCore's news reach a window registered
// here, and once the window is gone the copies made for it are freed, never leaked.
TEST_F(PriceBridgeTest, ClientWindowsAreTradeCoresAndOutliveTheirWindows) {
  // This baseline count lets the end of the test show that every copy made for a posted order was
  // freed.
  const long liveBefore = testing_support::LiveNothrowObjects();
  auto returns = std::make_unique<ReturnsWindow>();
  ASSERT_TRUE(returns->Make());
  const HWND window = returns->GetSafeHwnd();
  EXPECT_EQ(OrderQB_iAddClientOrderWnd(window, nullptr), 0);
  std::vector<HWND> windows;
  std::vector<HWND> frames;
  // The window registered through the bridge appears in TradeCore's own list of client windows.
  GetHwndClientWndVec(windows, frames);
  EXPECT_EQ(windows, std::vector<HWND>{window});

  CThostFtdcOrderFieldEx order{};
  std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "%s", "L1");
  // PostToFamily returns how many windows the message was posted to. Here that is the one live
  // window, which receives its own copy of the local order.
  EXPECT_EQ(tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0,
                                    reinterpret_cast<LPARAM>(&order)),
            1);
  // The message is only posted, so it has to be pumped before the handler runs and frees the copy.
  testing_support::PumpUntilIdle();
  EXPECT_EQ(returns->orders, std::vector<std::string>{"L1"});

  // After the window is destroyed its handle stays in the list, yet the post reaches no window
  // (0). The live count returning to the baseline shows that no copy was left behind for it.
  returns->DestroyWindow();
  returns.reset();
  GetHwndClientWndVec(windows, frames);
  EXPECT_EQ(windows, std::vector<HWND>{window});  // never removed
  EXPECT_EQ(tradecore::PostToFamily(order_messages::Family::ClientOrder, WM_ORDERRTN, 0,
                                    reinterpret_cast<LPARAM>(&order)),
            0);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(testing_support::LiveNothrowObjects(), liveBefore);
}

}  // namespace
