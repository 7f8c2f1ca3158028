// The stock sender on the two stock counters and the American exercise sender, against the
// recording trader and TradeCore's journal.
#include <algorithm>

#include "OrderSenderFixture.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

// Adds stock-panel setup and a full restart between loop cases to the sender fixture.
class StockSenderTest : public OrderSenderTest {
 protected:
  // Exchange index 0 gives SSE and index 1 gives SZE in the cases below. Direction index 0 buys
  // ('0') and index 1 sells ('1').
  COrderDlg& ShowStock(int counter, int exchange, int direction) {
    COrderDlg& panel = ShowPanel(counter);
    // These account values come back in the ma record as llCustCode 1001, llCuacctCode
    // 880012345678, szTrdacct and szStkpbu.
    tradecore::SetMaAccountValues({1001, 880012345678LL, 17, "", "A123456789B", "PBU001"});
    Ui(panel).exchange().SetCurSel(exchange);
    Ui(panel).direction().SetCurSel(direction);
    return panel;
  }
  // Without closing, resetting and refilling, a second case would find two inserted orders and two
  // handed ids, failing its size asserts.
  void Restart() {
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
};

TEST_F(StockSenderTest, TheMaStockRecordCarriesTheCountersOwnFields) {
  struct Case {
    const char* name;
    int exchange;
    int direction;
    const char* price;
    std::vector<FieldBytes> fields;
  };
  // Each FieldBytes names an offset in the record, the expected value or text, and a label. The
  // SZE sell at 10.5 expects board "00", iStkBiz 101 and action 100. The SSE market buy expects
  // price type '1', LimitPrice 0, the text "0.000", board "10", iStkBiz 100 and action 120.
  const Case cases[] = {
      {"sell 300 at 10.5 on SZE", 1, 1, "10.5",
       {Value(114, '1', "Direction"), Value(113, '2', "OrderPriceType"), Value(140, '3', "TimeCondition"),
        Value(128, 10.5, "LimitPrice"), Text(104, 9, "SZE", "ExchangeID"), Text(572, 3, "00", "szStkbd"),
        Text(603, 13, "10.500", "szOrderPrice"), Value(624, 101, "iStkBiz"), Value(628, 100, "iStkBizAction")}},
      {"market buy on SSE", 0, 0, "市价",
       {Value(114, '0', "Direction"), Value(113, '1', "OrderPriceType"), Value(140, '1', "TimeCondition"),
        Value(128, 0.0, "LimitPrice"), Text(104, 9, "SSE", "ExchangeID"), Text(572, 3, "10", "szStkbd"),
        Text(603, 13, "0.000", "szOrderPrice"), Value(624, 100, "iStkBiz"), Value(628, 120, "iStkBizAction")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowStock(kCounterJzStk, c.exchange, c.direction);
    Fill(panel, "000001", c.price, "300");
    Place(panel);
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    const CThostFtdcInputOrderFieldEx& sent = trader->insertedOrders[0];
    ExpectFields(sent, c.fields);
    // These fields are the same in both cases. The volume 300 appears both as VolumeTotalOriginal
    // and as llOrderQty, and MinVolume is 100.
    ExpectFields(sent, {Text(0, 11, "", "BrokerID"), Text(11, 17, "00012345", "InvestorID"),
                        Text(115, 5, "0", "CombOffsetFlag"), Text(120, 5, "1", "CombHedgeFlag"),
                        Value(185, '\0', "ReserveFlag"), Value(188, 100, "MinVolume"),
                        Value(136, 300, "VolumeTotalOriginal"), Value(552, 1001LL, "llCustCode"),
                        Value(560, 880012345678LL, "llCuacctCode"), Text(575, 11, "A123456789B", "szTrdacct"),
                        Value(616, 300LL, "llOrderQty"), Text(632, 12, "PBU001", "szStkpbu")});
    // The number must come from the whole ten-digit id, not from a cut prefix.
    EXPECT_EQ(sent.iOrderBsn, std::atoi(sent.OrderLocalID)) << "numbered by the whole id";
    EXPECT_EQ(std::strlen(sent.OrderLocalID), 10u) << "all ten digits of the id";
    // TradeCore must receive exactly one id-and-number pair per ma order, matching what was sent.
    const auto handed = tradecore::OrderLocalIDsSet();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, CString(sent.OrderLocalID));
    EXPECT_EQ(handed[0].second, sent.iOrderBsn);
    Restart();
  }
}

// The trading account one character longer than its field: the ma stock sender stops before the
// record is kept or sent, and says why once.
TEST_F(StockSenderTest, AnAccountThatDoesNotFitItsFieldStopsTheMaStockOrder) {
  COrderDlg& panel = ShowStock(kCounterJzStk, 0, 0);
  // This is set after ShowStock, so it replaces the account value that fits.
  tradecore::SetMaAccountValues({1001, 880012345678LL, 17, "", "A123456789BC", "PBU001"});
  Fill(panel, "600000", "10.5", "200");
  ExpectStoppedBeforeKept([&] { panel.SendStockOrder(); }, "下单失败, 委托信息过长");
}

// On the CTP stock counter, BrokerID is "9999", the local id has 16 characters, and no id pair is
// handed to TradeCore.
TEST_F(StockSenderTest, TheCtpStockRecordLeavesTheMaFieldsZero) {
  COrderDlg& panel = ShowStock(kCounterCtpStk, 0, 0);
  Fill(panel, "600000", "10.5", "200");
  Place(panel);
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  const CThostFtdcInputOrderFieldEx& sent = trader->insertedOrders[0];
  ExpectFields(sent, {Text(0, 11, "9999", "BrokerID"), Value(188, 100, "MinVolume"), Text(104, 9, "SSE", "ExchangeID")});
  EXPECT_EQ(std::strlen(sent.OrderLocalID), 16u);
  // Every byte from offset 552, where llCustCode starts, to the end of the record must stay zero.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&sent);
  EXPECT_TRUE(std::all_of(bytes + 552, bytes + sizeof sent, [](unsigned char b) { return b == 0; }));
  EXPECT_TRUE(tradecore::OrderLocalIDsSet().empty());
}

// An id that the ma counter could not number within int is drawn again; a price text that does
// not fit the record ("123456789.000" is 13 characters), or a session that is gone, stops the
// order with its own message.
TEST_F(StockSenderTest, TheMaCounterNumbersOrdersOnlyByIdsThatFitAndRefusesWhatWouldBeCut) {
  // The first draw, 4294967296, exceeds int. The second, 2147483647, is the largest int, so the
  // sender must draw again and keep the second.
  int draws = 0;
  tradecore::SetOrderLocalIdMaker([&draws](int, char* buffer, int size) {
    // snprintf is bounded by the buffer size the sender passes in.
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", ++draws == 1 ? "4294967296" : "2147483647");
  });
  COrderDlg& panel = ShowStock(kCounterJzStk, 1, 0);
  Fill(panel, "000001", "10.5", "300");
  Place(panel);
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  // The kept id is the second draw, whole, and it is numbered by its full value.
  EXPECT_STREQ(trader->insertedOrders[0].OrderLocalID, "2147483647");
  EXPECT_EQ(trader->insertedOrders[0].iOrderBsn, 2147483647);

  struct Case {
    const char* price;
    bool connected;
    const char* message;
  };
  // "123456789" formats as "123456789.000", 13 characters, which does not fit. The second case
  // drops the session. Each case must show exactly its own message and list nothing.
  for (const Case& c : {Case{"123456789", true, "价格错误"}, Case{"10.5", false, "第下单失败, 连接断开"}}) {
    SCOPED_TRACE(c.price);
    // The first flag is the connection. Passing it for both flags keeps the price case connected
    // and logged in.
    tradecore::SetSessionState(c.connected, c.connected);
    Fill(panel, "000001", c.price, "300");
    // Only calls made by this send are counted.
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    // Answering the box with IDOK lets the modal message return instead of blocking the send.
    script.AnswerMessageBox(IDOK);
    panel.SendStockOrder();
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Journal("Order_AddToOrderList").empty());
  }
  // Both refusals leave the single order from the first send as the only one inserted.
  EXPECT_EQ(trader->insertedOrders.size(), 1u);
}

class ExerciseSenderTest : public OrderSenderTest {
 protected:
  // The option selectors as the exercise reads them.
  COrderDlg& ShowExercise(int counter, const char* instrument, const char* action) {
    COrderDlg& panel = ShowPanel(counter);
    Ui(panel).exchange().SetCurSel(1);
    // Each selector holds one entry, so the exercise reads exactly this action and strike 2700.
    Ui(panel).direction().ResetContent();
    Ui(panel).direction().AddString(action);
    Ui(panel).direction().SetCurSel(0);
    Ui(panel).strike().ResetContent();
    Ui(panel).strike().AddString("2700");
    Ui(panel).strike().SetCurSel(0);
    Ui(panel).instrument().SetWindowText(instrument);
    Ui(panel).volume().SetWindowText("2");
    // Lets the panel handle the text changes before the send reads them.
    testing_support::PumpUntilIdle();
    return panel;
  }
  // Makes windows that collect posted messages; Take(n) returns the messages received.
  TestWindows windows;
};

TEST_F(ExerciseSenderTest, TheExerciseRecordSplitsTheInstrumentOnEveryCounter) {
  // Every counter, stock ones included, must build the same record layout. Only kCounterCtp maps
  // exchange index 1 to DCE; the others give SZE.
  for (const int counter : {kCounterCtp, kCounterJz, kCounterJzStk, kCounterCtpStk, kCounterCtpOpt}) {
    SCOPED_TRACE(counter);
    COrderDlg& panel = ShowExercise(counter, "m1709", "买入看涨期权");
    const HWND extra = windows.Make();
    // Registering the extra window makes the send post WM_AMERICAOPTEXECINSERTREQ to it.
    Order_iAddClientOrderWnd(extra, nullptr);
    int localIdKind = 0;
    // The maker records the kind it is asked for and delegates to MakeFakeOrderLocalId.
    tradecore::SetOrderLocalIdMaker([&localIdKind](int kind, char* buffer, int size) {
      localIdKind = kind;
      MakeFakeOrderLocalId(kind, buffer, size);
    });
    tradecore::ClearCallJournal();
    panel.SendAmericaExecute();
    EXPECT_EQ(localIdKind, 1) << "always the futures counter's kind of id";
    EXPECT_EQ(Journal("Order_ReqAmericaExecuteOptions").size(), 1u);
    const auto messages = windows.Take(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, WM_AMERICAOPTEXECINSERTREQ);
    // lParam carries a pointer to the posted record.
    const auto& sent = *reinterpret_cast<const CThostFtdcAmericaOptionsExecuteFieldEx*>(messages[0].lParam);
    const std::string exchange = counter == kCounterCtp ? "DCE" : "SZE";
    // "m1709" splits into product "m" and month "201709". The call action gives 'C' and Direction
    // '0', the strike selector gives 2700.0, and the volume text gives 2.
    ExpectFields(sent, {Text(0, 20, "9999", "BrokerID"), Text(20, 17, "00012345", "InvestorID"),
                        Text(37, 9, exchange.c_str(), "ExchangeID"), Text(46, 35, "m", "product"),
                        Text(81, 9, "201709", "month"), Value(90, 'C', "option type"), Value(96, 2700.0, "strike"),
                        Value(104, '1', "HedgeFlag"), Value(105, '0', "Direction"), Value(108, 2, "Volume"),
                        Text(143, 17, "001", "text")});
    EXPECT_EQ(std::strlen(sent.OrderLocalID), 16u);
    TestWindows::Receive(messages[0]);
    windows.FreeAll();
    CloseView();
    tradecore::Reset();
    // Reinstalls the plain maker so no later draw calls this iteration's lambda, whose captured
    // localIdKind ends with the loop body.
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
    FillInstrumentTables();
  }
}

TEST_F(ExerciseSenderTest, AShortInstrumentHasNoProductAndARefusalPostsRequestThenResponse) {
  // A digits-only instrument leaves the product empty but still yields month "201709". The put
  // sell gives 'P' and Direction '1'.
  COrderDlg& panel = ShowExercise(kCounterCtp, "1709", "卖出看跌期权");
  const HWND extra = windows.Make();
  Order_iAddClientOrderWnd(extra, nullptr);
  // The exercise call returns -1, so a response must follow the request.
  tradecore::SetAnswer("Order_ReqAmericaExecuteOptions", -1);
  panel.SendAmericaExecute();
  const auto messages = windows.Take(2);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].number, WM_AMERICAOPTEXECINSERTREQ);
  EXPECT_EQ(messages[1].number, WM_AMERICAOPTEXECINSERTRSP);
  const auto& request = *reinterpret_cast<const CThostFtdcAmericaOptionsExecuteFieldEx*>(messages[0].lParam);
  const auto& answered = *reinterpret_cast<const CThostFtdcAmericaOptionsExecuteFieldEx*>(messages[1].lParam);
  // The response must carry the same record bytes as the request.
  EXPECT_EQ(std::memcmp(&request, &answered, sizeof request), 0) << "the same record contents";
  ExpectFields(request, {Text(46, 35, "", "product"), Text(81, 9, "201709", "month"), Value(90, 'P', "option type"),
                         Value(105, '1', "Direction")});
  // wParam carries the response info with the error id and text.
  const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(messages[1].wParam);
  EXPECT_EQ(rsp->ErrorID, -1);
  EXPECT_STREQ(rsp->ErrorMsg, "调用美式期权执行接口失败");
  for (const auto& message : messages) TestWindows::Receive(message);
  // Receiving both messages updates the order list once.
  EXPECT_EQ(Journal("Order_UpdateFromOrderList").size(), 1u);
}

TEST_F(ExerciseSenderTest, WithoutASessionNothingIsListedOrPosted) {
  struct Case {
    bool connected;
    const char* message;
  };
  for (const Case& c : {Case{false, "美式期权执行失败, 连接断开"}, Case{true, "美式期权执行失败, 没有登录"}}) {
    SCOPED_TRACE(c.message);
    COrderDlg& panel = ShowExercise(kCounterCtp, "m1709", "买入看涨期权");
    // An unconnected session expects one message; a connected session without login expects the
    // other. Neither case lists the order or calls the exercise interface.
    tradecore::SetSessionState(c.connected, false);
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    panel.SendAmericaExecute();
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Journal("Order_AddToOrderList").empty());
    EXPECT_TRUE(Journal("Order_ReqAmericaExecuteOptions").empty());
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

}  // namespace
