// What the order senders ask TradeCore: order local ids cut to the buffer, expiry days, resting
// close orders, and a refusal of the counter shown once in the order windows.
#include <cstring>

#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderSenderData.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

class SenderDataTest : public TradeCoreTest {
 protected:
  testing_support::ManualClock clock;
};

// Ids are made whole and cut to the buffer from the left: a caller that gives too small a size
// loses leading digits. The ma senders' "buffer 10, size 9" keeps 8 of the 9 digits it wants.
TEST_F(SenderDataTest, AnOrderLocalIdKeepsItsLastSizeLessOneCharacters) {
  tradecore::SetOrderLocalIdMaker([](int, char* buffer, int size) {
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "1234567890");
  });
  struct Case {
    int size;
    const char* kept;
  };
  for (const Case& c : {Case{9, "34567890"}, Case{10, "234567890"}, Case{11, "1234567890"},
                        Case{20, "1234567890"}, Case{1, ""}}) {
    char buffer[20] = {};
    Order_GetOrderLocalID(kCounterJz, buffer, c.size);
    EXPECT_STREQ(buffer, c.kept) << "size " << c.size;
  }
}

TEST_F(SenderDataTest, ExpiryDaysCountFromTheLocalDate) {
  clock.SetLocalTime(2018, 2, 26, 10, 0, 0);
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (const char* expiry : {"20180225", "20180226", "20180303", "20180304", "2018030", ""}) {
    CThostFtdcInstrumentFieldEx record{};
    std::snprintf(record.InstrumentID, sizeof record.InstrumentID, "x%s", expiry);
    std::snprintf(record.ExpireDate, sizeof record.ExpireDate, "%s", expiry);
    records.push_back(record);
  }
  tradecore::SetInstrumentRecords(records);
  struct Case {
    const char* instrument;
    int days;
    const char* date;
  };
  for (const Case& c : {Case{"x20180225", -1, "20180225"}, Case{"x20180226", 0, "20180226"},
                        Case{"x20180303", 5, "20180303"}, Case{"x20180304", 6, "20180304"},
                        Case{"x2018030", -1, ""}, Case{"x", -1, ""}, Case{"unknown", -1, ""}}) {
    CString date = "stale";
    EXPECT_EQ(Order_GetExpireDateAndDays(c.instrument, date), c.days) << c.instrument;
    EXPECT_STREQ(date, c.date) << c.instrument;
  }
}

TEST_F(SenderDataTest, ARestingOrderIsFoundByItsDetailsPreferringItsVolume) {
  auto resting = [](const char* localId, char status, char direction, char offset, int volume) {
    CThostFtdcOrderFieldEx order{};
    std::snprintf(order.OrderLocalID, sizeof order.OrderLocalID, "%s", localId);
    std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "%s", "cu2001");
    order.OrderStatus = status;
    order.Direction = direction;
    order.CombOffsetFlag[0] = offset;
    order.CombHedgeFlag[0] = '1';
    order.VolumeTotal = volume;
    order.LimitPrice = 47000 + volume;
    return order;
  };
  for (const auto& order : {resting("traded", '0', '1', '1', 3), resting("cancelled", '5', '1', '1', 3),
                            resting("open", '3', '1', '0', 3), resting("buy", '3', '0', '1', 3),
                            resting("two", '3', '1', '1', 2), resting("three", '1', '1', '1', 3)}) {
    tradecore::AddOrderReturn(order);
  }
  CThostFtdcOrderFieldEx found{};
  ASSERT_TRUE(Order_GetOrderInfoByDetail(found, "cu2001", '1', '1', '1', 3));
  EXPECT_STREQ(found.OrderLocalID, "three");
  ASSERT_TRUE(Order_GetOrderInfoByDetail(found, "cu2001", '1', '1', '1', 7));
  EXPECT_STREQ(found.OrderLocalID, "two") << "without the volume, the first resting one";
  found = {};
  EXPECT_FALSE(Order_GetOrderInfoByDetail(found, "cu2001", '1', '1', '3', 3));
  EXPECT_FALSE(Order_GetOrderInfoByDetail(found, "rb2001", '1', '1', '1', 3));
  EXPECT_STREQ(found.OrderLocalID, "") << "not found leaves the record as it was";
}

// The counter answers a refusal as a response and as an error return: the order windows get two
// WM_ORDERINSERTRSP but the text once, sent on the UI thread.
TEST_F(SenderDataTest, ARefusalReachesTheOrderWindowsOnceAsTheErrorText) {
  const HWND view = windows.Make();
  Order_iAddClientOrderWnd(view, nullptr);
  auto* trader = new FakeTrader();
  tradecore::AttachTrader(trader);
  const CThostFtdcInputOrderFieldEx order = MakeInputOrder("00000000000000B2");
  Order_AddToOrderList(order);
  trader->Deliver([order](CThostFtdcTraderSpiEx& spi) {
    CThostFtdcRspInfoFieldEx rsp{};
    rsp.ErrorID = 31;
    std::snprintf(rsp.ErrorMsg, sizeof rsp.ErrorMsg, "%s", "平仓量超过持仓量");
    spi.OnRspOrderInsert(&order, &rsp, 1, true);
    spi.OnErrRtnOrderInsert(&order, &rsp);
  });
  trader->Drain();
  const UINT showError = RegisterWindowMessageA(order_messages::kMsgShowRspErrInfo);
  int responses = 0;
  int texts = 0;
  // The text is sent while the relay's work runs: the window reads it during the call.
  for (const auto& message : windows.Take(3)) {
    if (message.number == WM_ORDERINSERTRSP) ++responses;
    if (message.number == showError) {
      ++texts;
      EXPECT_EQ(message.window, view);
    }
    TestWindows::Receive(message);
  }
  EXPECT_EQ(responses, 2);
  EXPECT_EQ(texts, 1);
}

}  // namespace
