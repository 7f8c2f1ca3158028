// The futures sender through the panel: the record the trader gets, the automatic offset's parts
// and cancel, input refused before anything reaches TradeCore, a lost session and a refused
// request.
#include <algorithm>
#include <set>

#include "OrderSenderFixture.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

// Drives the panel's futures order sender against a TradeCore fixture and a fake trader that
// records inserted orders and cancel actions. Each case shows the panel on a counter, fills
// instrument, price and volume, then calls Place or SendFuturesOrder and inspects
// trader->insertedOrders, trader->actions, TradeCore's call journal and the messages queued to
// registered client windows. The tests cover the byte layout of the sent record, input parsing
// that refuses before any TradeCore call, the automatic offset splitting a volume into close and
// open parts and cancelling a resting close, missing or overlong session data, and a refused
// insert request. Looping tests close the view and reset TradeCore and the instrument tables
// between cases.
class FuturesSenderTest : public OrderSenderTest {
 protected:
  // Exchange index 3 is the one the split tests also pass to PickInstrument.
  COrderDlg& ShowFutures() {
    COrderDlg& panel = ShowPanel(kCounterCtp);
    Ui(panel).exchange().SetCurSel(3);  // SHFE
    return panel;
  }
  // A resting close order of the account, as the counter's return left it in TradeCore's list.
  static CThostFtdcOrderFieldEx RestingClose(int volume) {
    // The system id, local id and price 47120 given here are what the cancel test expects to see
    // echoed in the action record.
    CThostFtdcOrderFieldEx order = MakeRestingClose({"00000000000000C7", "      9007", "SHFE", "cu1912", '0', volume, 47120});
    // The tag is checked later as the first 11 bytes of the cancel's szText218.
    std::memcpy(order.Reserved368, "TAG-368-ABC", sizeof order.Reserved368);
    return order;
  }
};

TEST_F(FuturesSenderTest, TheRecordHoldsThePanelsOrderAndTheSession) {
  struct Case {
    const char* price;
    std::vector<FieldBytes> priceFields;
  };
  // A number gives price type '2' with that limit price and time condition '3'; 市价 gives price
  // type '1', price 0 and time condition '1'.
  const Case cases[] = {
      {"47010.5", {Value(113, '2', "OrderPriceType"), Value(128, 47010.5, "LimitPrice"), Value(140, '3', "TimeCondition")}},
      {"市价", {Value(113, '1', "OrderPriceType"), Value(128, 0.0, "LimitPrice"), Value(140, '1', "TimeCondition")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    COrderDlg& panel = ShowFutures();
    // With the hedge box checked, CombHedgeFlag is expected to be "3".
    Ui(panel).hedgeBox().SetCheck(1);
    Fill(panel, "cu1912", c.price, "2");
    // The journal is cleared so it holds only the calls made by this Place.
    tradecore::ClearCallJournal();
    Place(panel);
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    const CThostFtdcInputOrderFieldEx& sent = trader->insertedOrders[0];
    // Each Text or Value gives a byte offset, a width and the expected content; the broker,
    // investor, password and insert date and time come from the fixture's session, the rest from
    // the panel.
    ExpectFields(sent, {Text(0, 11, "9999", "BrokerID"), Text(11, 17, "00012345", "InvestorID"),
                        Text(28, 41, "secret-1", "Password"), Text(69, 35, "cu1912", "InstrumentID"),
                        Text(104, 9, "SHFE", "ExchangeID"), Value(114, '0', "Direction"),
                        Text(115, 5, "0", "CombOffsetFlag"), Text(120, 5, "3", "CombHedgeFlag"),
                        Value(136, 2, "VolumeTotalOriginal"), Text(141, 9, "", "GTDDate"),
                        Text(150, 9, "20191216", "InsertDate"), Text(159, 9, "09:30:00", "InsertTime"),
                        Value(185, '0', "ReserveFlag"), Value(186, '1', "VolumeCondition"), Value(188, 1, "MinVolume"),
                        Value(192, '1', "ContingentCondition"), Value(200, 0.0, "StopPrice"),
                        Value(208, '0', "ForceCloseReason"), Value(212, 0, "IsAutoSuspend"),
                        Value(216, 1, "RequestID"), Value(220, 0, "UserForceClose"), Text(243, 4, "001", "OrderTag")});
    ExpectFields(sent, c.priceFields);
    // The local id fills exactly 16 characters.
    EXPECT_EQ(std::strlen(sent.OrderLocalID), 16u);
    // Bytes the sender does not name stay 0 (the ma fields from 552 on).
    const auto* bytes = reinterpret_cast<const unsigned char*>(&sent);
    // Bytes 552 to 647 are checked as all zero.
    EXPECT_TRUE(std::all_of(bytes + 552, bytes + 648, [](unsigned char b) { return b == 0; }));
    const std::vector<std::string> journal = tradecore::CallJournal();
    const std::vector<std::string> expected{"Order_GetExpireDateAndDays", "Order_IsConnect",     "Order_IsLogin",
                                            "Order_AddToOrderList",       "Order_AddToListCtrl", "Order_ReqOrderInsert"};
    ASSERT_GE(journal.size(), expected.size());
    // Only the first six calls are pinned; calls after them are not checked.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 6), expected)
        << "the expiry question, the checks, the lists, then the request";
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// Volumes and prices are read strictly; a refused input stops before TradeCore hears of it.
TEST_F(FuturesSenderTest, InputThatDoesNotReadWhollyIsRefusedBeforeAnythingIsSent) {
  // 40 characters exceed the 35-byte InstrumentID field, which gives 合约代码过长.
  const std::string longInstrument(40, 'a');
  struct Case {
    const char* instrument;
    const char* price;
    const char* volume;
    const char* message;
  };
  // A volume must be a whole positive integer of at most 1000000, so 00, 1.5, -2 and an 11-digit
  // number are refused. A price must read wholly as a number above zero, so letters, a comma, two
  // points, a lone point and zeros are refused.
  const Case cases[] = {
      {"", "47000", "1", "合约不能为空"},
      {longInstrument.c_str(), "47000", "1", "合约代码过长"},
      {"cu1912", "47000", "", "数量错误"},
      {"cu1912", "47000", "0", "数量错误"},
      {"cu1912", "47000", "00", "数量错误"},
      {"cu1912", "47000", "1.5", "数量错误"},
      {"cu1912", "47000", "-2", "数量错误"},
      {"cu1912", "47000", "99999999999", "数量错误"},
      {"cu1912", "47000", "1000001", "数量错误"},  // beyond what the volume spin reaches
      {"cu1912", "", "1", "价格错误"},
      {"cu1912", "35OO", "1", "价格错误"},
      {"cu1912", "3500,5", "1", "价格错误"},
      {"cu1912", "35.0.1", "1", "价格错误"},
      {"cu1912", ".", "1", "价格错误"},
      {"cu1912", "0", "1", "价格错误"},
      {"cu1912", "0.000", "1", "价格错误"},
  };
  // The panel is shown once; each case refills its fields.
  COrderDlg& panel = ShowFutures();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.instrument) + "|" + c.price + "|" + c.volume);
    Fill(panel, c.instrument, c.price, c.volume);
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    // Each message box is answered with IDOK and its text recorded, so exactly one box per refused
    // input is expected.
    script.AnswerMessageBox(IDOK);
    panel.SendFuturesOrder();
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.message});
    // Focus goes to the field at fault: volume, price, or the instrument for both instrument
    // messages.
    CWnd* expectedFocus = std::string(c.message) == "数量错误"   ? static_cast<CWnd*>(&Ui(panel).volume())
                          : std::string(c.message) == "价格错误" ? static_cast<CWnd*>(&Ui(panel).price())
                                                                 : static_cast<CWnd*>(&Ui(panel).instrument());
    CWnd* focus = CWnd::GetFocus();
    // The parent check also accepts focus held by a child of the expected control.
    EXPECT_TRUE(focus == expectedFocus || (focus != nullptr && focus->GetParent() == expectedFocus));
    EXPECT_TRUE(tradecore::CallJournal().empty()) << "TradeCore heard of a refused input";
  }
  EXPECT_TRUE(trader->insertedOrders.empty());
}

// closeable is what the position can close beyond the resting close, pending is that resting
// close's volume, and parts lists the expected (CombOffsetFlag, volume) of each inserted order.
struct SplitCase {
  int closeable;
  int pending;
  int volume;
  bool cancels;
  std::vector<std::pair<char, int>> parts;  // offset, volume
};

TEST_F(FuturesSenderTest, TheAutomaticOffsetClosesWhatItCanAndOpensTheRest) {
  // With 2 closeable and none pending, volume 5 closes 2 and opens 3. With 3 pending, volume 4
  // closes 4 and volume 7 closes 5, both after cancelling the resting close, while volume 2 fits
  // the free 2 and cancels nothing. Zero or negative closeable opens the whole volume.
  const SplitCase cases[] = {
      {2, 0, 5, false, {{'1', 2}, {'0', 3}}},
      {2, 0, 2, false, {{'1', 2}}},
      {2, 3, 4, true, {{'1', 4}}},
      {2, 3, 7, true, {{'1', 5}}},
      {2, 3, 2, false, {{'1', 2}}},
      {0, 0, 3, false, {{'0', 3}}},
      {-1, 0, 3, false, {{'0', 3}}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "C=" << c.closeable << " P=" << c.pending << " V=" << c.volume);
    COrderDlg& panel = ShowFutures();
    tradecore::AddOrderReturn(RestingClose(c.pending));
    // What the position can close: the short position beyond the resting close orders, or what
    // TradeCore answers when it is below nothing.
    if (c.closeable < 0) tradecore::SetAnswer("Order_GetPositionCloseVol", c.closeable);
    // The held quantity is closeable plus pending, e.g. 2+3=5 for the cancel cases.
    HoldPosition("cu1912", '3', '1', c.closeable + c.pending);
    // A second client window, so the cancel broadcast can be seen outside the panel.
    const HWND extra = windows.Make();
    Order_iAddClientOrderWnd(extra, nullptr);
    PickInstrument(panel, 3, "cu1912");
    Fill(panel, "cu1912", "47000", std::to_string(c.volume).c_str());
    ChooseAutomaticOffset(panel);
    bool broadcastBeforeCancel = false;
    // Runs on each fake-trader request; only the cancel is examined, and PM_NOREMOVE leaves the
    // message for the later Take.
    trader->onRequest = [&](const std::string& name) {
      if (name != "ReqOrderAction") return;
      // The broadcast is in the windows' queues before the request goes.
      MSG msg{};
      broadcastBeforeCancel = PeekMessageA(&msg, extra, WM_ORDERACTIONRSP, WM_ORDERACTIONRSP, PM_NOREMOVE) != 0;
    };
    panel.SendFuturesOrder();
    trader->onRequest = nullptr;
    ASSERT_EQ(trader->insertedOrders.size(), c.parts.size());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      const CThostFtdcInputOrderFieldEx& sent = trader->insertedOrders[i];
      EXPECT_EQ(sent.CombOffsetFlag[0], c.parts[i].first) << i;
      EXPECT_EQ(sent.VolumeTotalOriginal, c.parts[i].second) << i;
      // Request ids count up from 1 within the send; a cancel shifts each part's id up by one.
      EXPECT_EQ(sent.RequestID, static_cast<int>(i) + 1 + (c.cancels ? 1 : 0)) << "one above the last";
      ids.insert(sent.OrderLocalID);
    }
    // A duplicate local id would shrink the set below the number of parts.
    EXPECT_EQ(ids.size(), c.parts.size()) << "each part its own local id";
    ASSERT_EQ(trader->actions.size(), c.cancels ? 1u : 0u);
    if (c.cancels) {
      EXPECT_TRUE(broadcastBeforeCancel);
      const CThostFtdcInputOrderActionFieldEx& cancel = trader->actions[0];
      EXPECT_STREQ(cancel.OrderSysID, "      9007");
      EXPECT_STREQ(cancel.OrderLocalID, "00000000000000C7");
      EXPECT_EQ(std::string(cancel.szText218, 11), "TAG-368-ABC");
      EXPECT_EQ(cancel.ActionFlag, '0');
      EXPECT_DOUBLE_EQ(cancel.LimitPrice, 47120);
      int zeroResponses = 0;
      // Each queued message is counted and then handed to Receive; exactly one action response
      // with ErrorID 0 is expected.
      for (const auto& message : windows.Take(0)) {
        if (message.number == WM_ORDERACTIONRSP &&
            reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam)->ErrorID == 0) {
          ++zeroResponses;
        }
        TestWindows::Receive(message);
      }
      EXPECT_EQ(zeroResponses, 1);
    }
    windows.FreeAll();
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// Disconnected gives 连接断开 and connected without a login gives 没有登录; the automatic offset with 2
// closeable and volume 5 makes two records, each told in its own box.
TEST_F(FuturesSenderTest, WithoutASessionEachRecordIsToldAndNothingIsListed) {
  struct Case {
    bool connected;
    const char* message;
  };
  for (const Case& c : {Case{false, "下单失败, 连接断开"}, Case{true, "下单失败, 没有登录"}}) {
    SCOPED_TRACE(c.message);
    COrderDlg& panel = ShowFutures();
    tradecore::SetSessionState(c.connected, false);
    HoldPosition("cu1912", '3', '1', 2);
    PickInstrument(panel, 3, "cu1912");
    Fill(panel, "cu1912", "47000", "5");
    ChooseAutomaticOffset(panel);
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    // Two answers, one for each record's box.
    script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    panel.SendFuturesOrder();
    EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{c.message, c.message})) << "one box per record";
    EXPECT_TRUE(Journal("Order_AddToOrderList").empty());
    EXPECT_TRUE(trader->insertedOrders.empty());
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// A session text longer than its field is not cut: the order stays unsent.
TEST_F(FuturesSenderTest, ASessionTextThatDoesNotFitStopsTheOrder) {
  COrderDlg& panel = ShowFutures();
  // The 20-character investor id is longer than the 17-byte InvestorID field.
  tradecore::SetSession("9999", "00012345678901234567", "secret-1", "20191216");
  Fill(panel, "cu1912", "47000", "1");
  ExpectStoppedBeforeKept([&] { panel.SendFuturesOrder(); }, "下单失败, 委托信息过长");
}

// Order_ReqOrderInsert is made to return -1, so the send fails after the order was listed.
TEST_F(FuturesSenderTest, ARefusedRequestIsMarkedAndToldToEveryWindowOnce) {
  COrderDlg& panel = ShowFutures();
  const HWND extra = windows.Make();
  Order_iAddClientOrderWnd(extra, nullptr);
  tradecore::SetAnswer("Order_ReqOrderInsert", -1);
  Fill(panel, "cu1912", "47000", "1");
  Place(panel);
  // The listed order is updated exactly once after the failure.
  EXPECT_EQ(Journal("Order_UpdateFromOrderList").size(), 1u);
  int responses = 0;
  for (const auto& message : windows.Take(0)) {
    if (message.number == WM_ORDERINSERTRSP) {
      ++responses;
      const auto* rsp = reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam);
      EXPECT_EQ(rsp->ErrorID, -1);
      EXPECT_STREQ(rsp->ErrorMsg, "调用下单接口失败");
      // The record carried by the broadcast has an empty password.
      EXPECT_STREQ(reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam)->Password, "");
    }
    TestWindows::Receive(message);
  }
  EXPECT_EQ(responses, 1);
  std::vector<CThostFtdcOrderFieldEx> kept;
  Order_GetOrderList(kept);
  ASSERT_EQ(kept.size(), 1u);
  // The kept order ends with status '5' and the failure text.
  EXPECT_EQ(kept[0].OrderStatus, '5');
  EXPECT_STREQ(kept[0].StatusMsg, "调用下单接口失败");
}

// On the ma option counter the cancel carries the account code and org from the ma account values,
// board code "15" for SSE, the system id as szOrderId and the numeric local id as iOrderBsn.
TEST_F(FuturesSenderTest, ACancelOnTheMaOptionCounterCarriesItsAccountFields) {
  ShowPanel(kCounterJz);
  tradecore::SetMaAccountValues({0, 880012345678LL, 17, "", "", ""});
  CThostFtdcOrderFieldEx resting = RestingClose(2);
  fixed_text::SetText(resting.ExchangeID, "SSE");
  fixed_text::SetText(resting.OrderLocalID, "0000004321");
  // A return of 0 goes with the single action the trader records.
  EXPECT_EQ(Panel().CancelCloseOrders(resting), 0);
  ASSERT_EQ(trader->actions.size(), 1u);
  ExpectFields(trader->actions[0],
               {Text(0, 11, "9999", "BrokerID"), Text(28, 41, "secret-1", "Password"), Value(72, 0, "OrderActionRef"),
                Value(76, 1, "RequestID"), Text(80, 9, "20191216", "ActionDate"), Text(89, 9, "09:30:00", "ActionTime"),
                Text(115, 9, "SSE", "ExchangeID"), Value(145, '0', "ActionFlag"),
                Value(232, 880012345678LL, "llCuacctCode"), Value(240, 17, "iIntOrg"), Text(244, 3, "15", "szStkbd"),
                Text(247, 11, "      9007", "szOrderId"), Value(260, 4321, "iOrderBsn")});
}

// A cancel without a session is told through the windows only, and never requested.
TEST_F(FuturesSenderTest, ACancelWithoutASessionIsBroadcastAsFailed) {
  ShowPanel(kCounterCtp);
  const HWND extra = windows.Make();
  Order_iAddClientOrderWnd(extra, nullptr);
  // Neither connected nor logged in.
  tradecore::SetSessionState(false, false);
  CThostFtdcOrderFieldEx resting = RestingClose(2);
  // A nonzero return, and no request reaches the trader.
  EXPECT_NE(Panel().CancelCloseOrders(resting), 0);
  EXPECT_TRUE(trader->actions.empty());
  std::vector<std::string> texts;
  for (const auto& message : windows.Take(0)) {
    if (message.number == WM_ORDERACTIONRSP) {
      texts.emplace_back(reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam)->ErrorMsg);
    }
    TestWindows::Receive(message);
  }
  // Exactly one failure response goes out, carrying 撤单失败, 连接断开.
  EXPECT_EQ(texts, std::vector<std::string>{"撤单失败, 连接断开"});
}

}  // namespace
