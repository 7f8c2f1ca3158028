// The option senders through the panel's two rows: contract ids, the records each counter gets,
// the strategy legs registered in TradeCore's combination list, a second leg after the session
// dropped or the request was refused, and the automatic offset's parts.
#include <set>

#include "OrderSenderFixture.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/ModuleEntry.h"

namespace {

// One row of the panel as the user leaves it.
struct Row {
  const char* product;
  const char* action;  // row 2: the action's text; row 1: its position in the list (below)
  const char* month;
  const char* strike;
  const char* price;
};
// Row 1's option actions, by position.
const char* const kRowOneActions[] = {"买入看涨期权", "卖出看涨期权", "买入看跌期权", "卖出看跌期权"};

void Choose(CComboBox& combo, const char* text) {
  combo.ResetContent();
  combo.AddString(text);
  combo.SetCurSel(0);
}

class OptionSenderTest : public OrderSenderTest {
 protected:
  // The panel in option mode: `exchange` is the position in the exchange list.
  COrderDlg& ShowOptions(int counter, int exchange) {
    COrderDlg& panel = ShowPanel(counter);
    if (Ui(panel).optionBox().GetCheck() == 0) Ui(panel).optionBox().Click();
    testing_support::PumpUntilIdle();
    Ui(panel).exchange().SetCurSel(exchange);
    Ui(panel).offset().ResetContent();
    for (const char* offset : {"开仓", "平仓", "平今"}) Ui(panel).offset().AddString(offset);
    Ui(panel).offset().SetCurSel(0);
    tradecore::SetMaAccountValues({0, 880012345678LL, 17, "S1", "A123456789B", "PBU001"});
    return panel;
  }
  // Fills row 2 and, when given, row 1 (as a combination) and the shared volume.
  static void Fill(COrderDlg& panel, const Row& leg1, const Row* leg2, const char* volume) {
    Ui(panel).instrument().SetWindowText(leg1.product);
    testing_support::PumpUntilIdle();
    Choose(Ui(panel).direction(), leg1.action);
    Choose(Ui(panel).yearMonth(), leg1.month);
    Choose(Ui(panel).strike(), leg1.strike);
    Ui(panel).price().SetWindowText(leg1.price);
    Ui(panel).strategy().SetCurSel(leg2 != nullptr ? 1 : 0);
    if (leg2 != nullptr) {
      Ui(panel).instrument1().SetWindowText(leg2->product);
      testing_support::PumpUntilIdle();
      Ui(panel).direction1().ResetContent();
      for (const char* action : kRowOneActions) Ui(panel).direction1().AddString(action);
      Ui(panel).direction1().SetCurSel(std::atoi(leg2->action));
      Choose(Ui(panel).yearMonth1(), leg2->month);
      Choose(Ui(panel).strike1(), leg2->strike);
      Ui(panel).price1().SetWindowText(leg2->price);
    }
    Ui(panel).volume().SetWindowText(volume);
    testing_support::PumpUntilIdle();
  }
  void Restart() {
    windows.FreeAll();
    CloseView();
    tradecore::Reset();
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
    FillInstrumentTables();
  }
  // The texts of the order windows' insert responses, freeing what was posted.
  std::vector<std::string> InsertResponses() {
    std::vector<std::string> texts;
    for (const auto& message : windows.Take(0)) {
      if (message.number == WM_ORDERINSERTRSP) {
        texts.emplace_back(reinterpret_cast<const CThostFtdcRspInfoFieldEx*>(message.wParam)->ErrorMsg);
      }
      TestWindows::Receive(message);
    }
    return texts;
  }
  void AddOrderWindow() { Order_iAddClientOrderWnd(windows.Make(), nullptr); }
  // The strategy view hands the panel a strategy's key: an option proposal that names no leg yet.
  void ProposeStrategy(const char* key) {
    std::vector<COrderPriceAgent> proposal(1);
    proposal[0].m_strKey = key;
    proposal[0].m_cMarket = 'm';
    View().SendMessage(g_uMsgOptionStrategyOrder, reinterpret_cast<WPARAM>(&proposal), 0);
    testing_support::PumpUntilIdle();
  }
  // The counter lists `records` as the exchange's contracts and the user picks the exchange at
  // `exchange`: the panel learns the contracts and their strikes from the list.
  static void ListContracts(COrderDlg& panel, int exchange, const std::vector<CThostFtdcInstrumentFieldEx>& records) {
    tradecore::SetInstrumentRecords(records);
    ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).exchange(), exchange));
    testing_support::PumpUntilIdle();
  }
  // The user picks row 2's product (as typed) from its list: the panel takes the row's contract
  // as the one it shows.
  static void PickProduct(COrderDlg& panel) {
    CString product;
    Ui(panel).instrument().GetWindowText(product);
    ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).instrument(), Ui(panel).instrument().FindStringExact(-1, product)));
    testing_support::PumpUntilIdle();
  }
};

enum class Sender { Combo, Czce, Auto };

void Send(COrderDlg& panel, Sender sender) {
  switch (sender) {
    case Sender::Combo: panel.SendOptionComboOrder(); break;
    case Sender::Czce: panel.SendOptionOrder("STD"); break;
    case Sender::Auto: panel.SendStockOptionOrder(); break;
  }
}

// Each sender names the contract the way its counter knows it; a stock-option strike goes in
// thousandths, rounded (2.01 is M02010, not M02009).
TEST_F(OptionSenderTest, EachSenderNamesTheContractAsItsCounterKnowsIt) {
  struct Case {
    const char* name;
    int counter;
    int exchange;
    Sender sender;
    Row leg1;
    bool twoLegs;
    const char* instrument;
  };
  const Row sr805Put{"SR805", "3", "", "6000", "90"};
  const Case cases[] = {
      {"DCE", kCounterCtp, 1, Sender::Combo, {"m1805", "买入看涨期权", "", "2800", "2750"}, false, "m1805-C-2800"},
      {"CZCE", kCounterCtp, 2, Sender::Combo, {"SR805", "卖出看跌期权", "", "6000", "90"}, false, "SR805P6000"},
      {"CZCE straddle", kCounterCtp, 2, Sender::Czce, {"SR805", "买入看涨期权", "", "6000", "90"}, true,
       "STD SR805C6000&SR805P6000"},
      {"SHFE automatic", kCounterCtp, 3, Sender::Auto, {"cu1912", "买入看涨期权", "", "47000", "900"}, false,
       "cu1912C47000"},
      {"CTP options automatic", kCounterCtpOpt, 0, Sender::Auto, {"510050", "买入认购期权", "1906", "2.01", "0.2"},
       false, "510050C1906M02010"},
      {"ma options automatic", kCounterJz, 0, Sender::Auto, {"510050", "卖出认沽期权", "1906", "2.01", "0.2"}, false,
       "510050P1906M02010"},
      {"CTP options combination", kCounterCtpOpt, 0, Sender::Czce, {"5", "买入认购期权", "1906", "2.01", "0.2"}, true,
       "STD 5C1906M02010&5P1906M02010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowOptions(c.counter, c.exchange);
    Row leg2 = sr805Put;
    leg2.product = c.leg1.product;
    leg2.month = c.leg1.month;
    leg2.strike = c.leg1.strike;
    Fill(panel, c.leg1, c.twoLegs ? &leg2 : nullptr, "2");
    Send(panel, c.sender);
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    EXPECT_STREQ(trader->insertedOrders[0].InstrumentID, c.instrument);
    Restart();
  }
}

TEST_F(OptionSenderTest, TheCombinationsFuturesRecordsTakeEachLegsOwnPrice) {
  COrderDlg& panel = ShowOptions(kCounterCtp, 1);  // DCE
  Ui(panel).hedgeBox().SetCheck(1);
  const Row leg2{"m1805", "1", "", "2900", "101"};
  Fill(panel, {"m1805", "买入看涨期权", "", "2800", "市价"}, &leg2, "2");
  panel.SendOptionComboOrder();
  ASSERT_EQ(trader->insertedOrders.size(), 2u);
  const std::vector<FieldBytes> common{Text(0, 11, "9999", "BrokerID"), Text(115, 5, "0", "CombOffsetFlag"),
                                       Text(120, 5, "3", "CombHedgeFlag"), Value(136, 2, "VolumeTotalOriginal"),
                                       Value(185, '1', "ReserveFlag"), Text(104, 9, "DCE", "ExchangeID")};
  ExpectFields(trader->insertedOrders[0], common);
  ExpectFields(trader->insertedOrders[0],
               {Text(69, 35, "m1805-C-2800", "InstrumentID"), Value(114, '0', "Direction"),
                Value(113, '1', "OrderPriceType"), Value(140, '1', "TimeCondition"), Value(128, 0.0, "LimitPrice")});
  ExpectFields(trader->insertedOrders[1], common);
  ExpectFields(trader->insertedOrders[1],
               {Text(69, 35, "m1805-C-2900", "InstrumentID"), Value(114, '1', "Direction"),
                Value(113, '2', "OrderPriceType"), Value(140, '3', "TimeCondition"), Value(128, 101.0, "LimitPrice")});
  EXPECT_NE(std::string(trader->insertedOrders[0].OrderLocalID), trader->insertedOrders[1].OrderLocalID);
  EXPECT_EQ(trader->insertedOrders[1].RequestID, trader->insertedOrders[0].RequestID + 1);
}

// On the CTP option counter TradeCore keeps the contract code while the request carries the
// exchange's id of it; the registered leg keeps the code too.
TEST_F(OptionSenderTest, TheCtpOptionCounterSendsTheExchangesIdButKeepsTheCode) {
  CThostFtdcInstrumentFieldEx record = InstrumentRecord("510050C1906M02500", "SSE", '5', 10, "2.5");
  fixed_text::SetText(record.ExchangeInstID, "10001234");
  COrderDlg& panel = ShowOptions(kCounterCtpOpt, 0);
  ListContracts(panel, 0, {record});
  ProposeStrategy("STRATEGY-0001-XYZ");
  Fill(panel, {"510050", "买入认购期权", "1906", "2.5", "0.1"}, nullptr, "1");
  // What TradeCore keeps as the request goes, before the counter's return names the order.
  std::vector<CThostFtdcOrderFieldEx> kept;
  trader->onRequest = [&kept](const std::string& name) {
    if (name == "ReqOrderInsert") Order_GetOrderList(kept);
  };
  panel.SendOptionComboOrder();
  trader->onRequest = nullptr;
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  EXPECT_STREQ(trader->insertedOrders[0].InstrumentID, "10001234");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_STREQ(kept[0].InstrumentID, "510050C1906M02500");
  std::vector<CombineContract> legs;
  Order_GetCombineContractList(legs);
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_STREQ(legs[0].InstrumentID, "510050C1906M02500");
  EXPECT_STREQ(legs[0].StrategyID, "STRATEGY-0001-");
  EXPECT_STREQ(legs[0].StrategyType, "BC");
}

TEST_F(OptionSenderTest, TheMaCombinationsRecordsCarryTheCountersFields) {
  tradecore::SetOptionNumber("510050C1906M02500", "10001234");
  COrderDlg& panel = ShowOptions(kCounterJz, 0);  // SSE
  ListContracts(panel, 0, {InstrumentRecord("510050C1906M02500", "SSE", '5', 10, "2.5")});
  const Row leg2{"510050", "3", "1906", "2.5", "市价"};
  Fill(panel, {"510050", "买入认购期权", "1906", "2.5", "0.215"}, &leg2, "3");
  panel.SendOptionComboOrder();
  ASSERT_EQ(trader->insertedOrders.size(), 2u);
  const CThostFtdcInputOrderFieldEx& first = trader->insertedOrders[0];
  const CThostFtdcInputOrderFieldEx& second = trader->insertedOrders[1];
  ExpectFields(first, {Text(0, 11, "", "BrokerID"), Text(69, 35, "510050C1906M02500", "InstrumentID"),
                       Text(120, 5, "", "CombHedgeFlag"), Value(185, '1', "ReserveFlag"),
                       Value(552, 0LL, "llCustCode"), Value(560, 880012345678LL, "llCuacctCode"),
                       Value(568, 17, "iIntOrg"), Text(572, 3, "S1", "szStkbd"),
                       Text(575, 11, "A123456789B", "szTrdacct"), Text(586, 17, "10001234", "szOptNum"),
                       Text(603, 13, "0.2150", "szOrderPrice"), Value(616, 3LL, "llOrderQty"),
                       Value(624, 400, "iStkBiz"), Value(628, 130, "iStkBizAction"), Text(632, 12, "PBU001", "szStkpbu")});
  // The key the table lacks gives an empty id, and the table keeps the key.
  ExpectFields(second, {Text(0, 11, "9999", "BrokerID"), Text(69, 35, "", "InstrumentID"), Text(572, 3, "15", "szStkbd"),
                        Text(603, 13, "0.0000", "szOrderPrice"), Value(624, 402, "iStkBiz"),
                        Value(628, 134, "iStkBizAction"), Value(113, '1', "OrderPriceType"),
                        Text(632, 12, "", "szStkpbu")});
  EXPECT_EQ(panel.OptionContracts().count("510050P19062.5"), 1u);
  const auto handed = tradecore::OrderLocalIDsSet();
  ASSERT_EQ(handed.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const CThostFtdcInputOrderFieldEx& sent = trader->insertedOrders[i];
    EXPECT_EQ(std::strlen(sent.OrderLocalID), 10u) << "the whole id";
    EXPECT_EQ(sent.iOrderBsn, std::atoi(sent.OrderLocalID));
    EXPECT_EQ(handed[i].first, CString(sent.OrderLocalID));
    EXPECT_EQ(handed[i].second, sent.iOrderBsn);
  }
}

// The trading account one character longer than its field: each ma option sender stops before
// the record is kept or sent, and says why once.
TEST_F(OptionSenderTest, AnAccountThatDoesNotFitItsFieldStopsTheMaOptionSenders) {
  for (const Sender sender : {Sender::Combo, Sender::Auto}) {
    SCOPED_TRACE(sender == Sender::Combo ? "combination" : "automatic offset");
    tradecore::SetOptionNumber("510050C1906M02500", "10001234");
    COrderDlg& panel = ShowOptions(kCounterJz, 0);  // SSE
    tradecore::SetMaAccountValues({0, 880012345678LL, 17, "S1", "A123456789BC", "PBU001"});
    ListContracts(panel, 0, {InstrumentRecord("510050C1906M02500", "SSE", '5', 10, "2.5")});
    Fill(panel, {"510050", "买入认购期权", "1906", "2.5", "0.215"}, nullptr, "3");
    ExpectStoppedBeforeKept([&] { Send(panel, sender); }, "下单失败, 委托信息过长");
    Restart();
  }
}

// The business code by direction and offset; "备兑" makes leg 1 a covered order, never leg 2.
TEST_F(OptionSenderTest, TheBusinessCodeFollowsDirectionOffsetAndCoveredForLegOneOnly) {
  struct Case {
    const char* action;
    const char* leg2Action;
    int offset;
    bool covered;
    int leg1;
    int leg2;
  };
  const Case cases[] = {
      {"买入认购期权", "0", 0, false, 400, 400}, {"卖出认购期权", "1", 0, false, 402, 402},
      {"卖出认购期权", "1", 0, true, 404, 402},  {"买入认购期权", "0", 1, true, 405, 403},
      {"买入认购期权", "0", 1, false, 403, 403}, {"卖出认沽期权", "3", 1, true, 401, 401},
      {"卖出认购期权", "1", 2, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " offset " << c.offset << " covered " << c.covered);
    COrderDlg& panel = ShowOptions(kCounterJz, 1);
    const Row leg2{"510050", c.leg2Action, "1906", "2.5", "0.1"};
    Fill(panel, {"510050", c.action, "1906", "2.5", "0.1"}, &leg2, "1");
    Ui(panel).offset().SetCurSel(c.offset);
    Ui(panel).coveredBox().SetCheck(c.covered ? 1 : 0);
    panel.SendOptionComboOrder();
    ASSERT_EQ(trader->insertedOrders.size(), 2u);
    EXPECT_EQ(trader->insertedOrders[0].iStkBiz, c.leg1);
    EXPECT_EQ(trader->insertedOrders[1].iStkBiz, c.leg2);
    EXPECT_STREQ(trader->insertedOrders[1].szStkbd, "05");
    Restart();
  }
}

// A new strategy is named by the date and its first leg's order reference, in 14 characters
// whatever the reference; an existing one keeps the first 14 characters of its key.
TEST_F(OptionSenderTest, BothLegsOfAStrategyAreRegisteredUnderOneId) {
  struct Case {
    const char* key;
    std::deque<int> refs;  // GetOrderRef's answers; none: the references the requests take
    const char* strategyID;
    int ref1;
    int ref2;
  };
  const Case cases[] = {
      {"99999999999999", {27, 28}, "20180305000027", 27, 28},
      {"99999999999999", {1234567, 1234568}, "20180305234567", 1234567, 1234568},
      {"99999999999999", {}, "20180305000001", 1, 2},
      {"20170101000042XYZ", {5, 6}, "20170101000042", 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    clock.SetLocalTime(2018, 3, 5, 10, 0, 0);
    COrderDlg& panel = ShowOptions(kCounterCtp, 2);  // CZCE
    ProposeStrategy(c.key);
    trader->scriptedOrderRefs = c.refs;
    const Row leg2{"SR805", "1", "", "6400", "40"};
    Fill(panel, {"SR805", "买入看涨期权", "", "6000", "90"}, &leg2, "1");
    panel.SendOptionComboOrder();
    ASSERT_EQ(trader->insertedOrders.size(), 2u);
    std::vector<CombineContract> legs;
    Order_GetCombineContractList(legs);
    ASSERT_EQ(legs.size(), 2u);
    for (const CombineContract& leg : legs) {
      EXPECT_EQ(std::string(leg.StrategyID, strnlen(leg.StrategyID, sizeof leg.StrategyID)), c.strategyID);
      EXPECT_STREQ(leg.StrategyType, "BCSC");
      EXPECT_STREQ(leg.TradingDay, "20180305");
      EXPECT_STREQ(leg.ExchangeID, "CZCE");
      EXPECT_EQ(leg.OrderStatus, 'a');
      EXPECT_EQ(leg.OffsetFlag, '0');
      EXPECT_EQ(leg.HedgeFlag, '1');
    }
    const int ref1 = legs[0].OrderRef;  // a packed field: read by value
    const int ref2 = legs[1].OrderRef;
    EXPECT_EQ(ref1, c.ref1);
    EXPECT_EQ(ref2, c.ref2);
    EXPECT_STREQ(legs[0].InstrumentID, "SR805C6000");
    EXPECT_STREQ(legs[1].InstrumentID, "SR805C6400");
    EXPECT_EQ(legs[1].Direction, '1');
    Restart();
  }
}

// Leg 1 stays sent whatever becomes of leg 2: nothing cancels it. A first leg that is not sent
// takes the second with it.
TEST_F(OptionSenderTest, ASecondLegThatFailsLeavesTheFirstAlone) {
  struct Case {
    const char* name;
    int counter;
    int failingRequest;  // which insert is refused (0: none)
    bool dropAfterFirst;
    std::vector<std::string> boxes;
    std::vector<std::string> responses;
    std::size_t sent;
  };
  const Case cases[] = {
      {"futures, dropped after leg 1", kCounterCtp, 0, true, {"第二笔下单失败, 连接断开"}, {}, 1},
      {"ma, dropped after leg 1", kCounterJz, 0, true, {"第二笔下单失败, 连接断开"}, {}, 1},
      {"futures, leg 2 refused", kCounterCtp, 2, false, {}, {"第二笔调用下单接口失败"}, 1},
      {"ma, leg 2 refused", kCounterJz, 2, false, {}, {"第二笔调用下单接口失败"}, 1},
      {"futures, leg 1 refused", kCounterCtp, 1, false, {}, {"第一笔调用下单接口失败"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowOptions(c.counter, c.counter == kCounterCtp ? 1 : 0);
    AddOrderWindow();
    const Row leg2{"m1805", "1", "1906", "2900", "101"};
    Fill(panel, {"m1805", "买入看涨期权", "1906", "2800", "100"}, &leg2, "1");
    int inserts = 0;
    trader->onRequest = [&](const std::string& name) {
      if (name != "ReqOrderInsert") return;
      if (++inserts == c.failingRequest) trader->requestResults["ReqOrderInsert"] = -1;
      if (c.dropAfterFirst) tradecore::SetSessionState(false, true);
    };
    testing_support::ModalScript script;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) script.AnswerMessageBox(IDOK);
    panel.SendOptionComboOrder();
    trader->onRequest = nullptr;
    EXPECT_EQ(script.MessageBoxTexts(), c.boxes);
    EXPECT_EQ(InsertResponses(), c.responses);
    EXPECT_EQ(trader->insertedOrders.size(), c.sent);
    EXPECT_TRUE(trader->actions.empty()) << "nothing cancels leg 1";
    EXPECT_EQ(Journal("Order_AddToOrderList").size(), c.dropAfterFirst ? 1u : static_cast<std::size_t>(inserts));
    Restart();
  }
}

// Input that does not read wholly stops the order before TradeCore hears of it.
TEST_F(OptionSenderTest, InputThatDoesNotReadWhollyIsRefusedBeforeAnythingIsSent) {
  const std::string longProduct(40, 'm');
  const std::string longForRegistration(24, 'm');  // "-C-2800" makes 31 characters
  struct Case {
    const char* name;
    int counter;
    Sender sender;
    Row leg1;
    Row leg2;  // product null: one leg
    const char* volume;
    const char* agentKey;
    const char* message;
    const char* focus;
  };
  const Row oneLeg{nullptr, "0", "", "", ""};
  const Row leg2{"m1805", "1", "1906", "2900", "101"};
  const Row good{"m1805", "买入看涨期权", "1906", "2800", "100"};
  const Case cases[] = {
      {"volume 00", kCounterCtp, Sender::Combo, good, oneLeg, "00", "", "数量错误", "volume"},
      {"volume beyond the spin", kCounterCtp, Sender::Combo, good, oneLeg, "1000001", "", "数量错误", "volume"},
      {"price 35OO", kCounterCtp, Sender::Combo, {"m1805", "买入看涨期权", "", "2800", "35OO"}, oneLeg, "1", "",
       "价格错误", "price"},
      {"price 3500,5", kCounterCtp, Sender::Auto, {"m1805", "买入看涨期权", "", "2800", "3500,5"}, oneLeg, "1", "",
       "价格错误", "price"},
      {"leg 2 price 1O1", kCounterCtp, Sender::Combo, good, {"m1805", "1", "", "2900", "1O1"}, "1", "", "价格2错误",
       "price1"},
      {"leg 2 price 0", kCounterCtp, Sender::Combo, good, {"m1805", "1", "", "2900", "0"}, "1", "", "价格2错误",
       "price1"},
      {"price that szOrderPrice cannot hold", kCounterJz, Sender::Combo,
       {"510050", "买入认购期权", "1906", "2.5", "12345678"}, oneLeg, "1", "", "价格错误", "price"},
      {"40-character product", kCounterCtp, Sender::Combo, {longProduct.c_str(), "买入看涨期权", "", "2800", "1"},
       oneLeg, "1", "", "合约代码过长", "instrument"},
      {"registered leg longer than the list holds", kCounterCtp, Sender::Combo,
       {longForRegistration.c_str(), "买入看涨期权", "", "2800", "1"}, oneLeg, "1", "99999999999999", "合约代码过长",
       "instrument"},
      {"combined id too long", kCounterCtp, Sender::Czce, {longForRegistration.c_str(), "买入看涨期权", "", "2800", "1"},
       leg2, "1", "", "合约代码过长", "instrument"},
      {"leg 2 without product", kCounterCtp, Sender::Combo, good, {"", "1", "", "2900", "1"}, "1", "", "合约2不能为空",
       "instrument1"},
      {"STG with a market leg 2", kCounterCtp, Sender::Czce, good, {"m1805", "1", "", "2900", "市价"}, "1", "",
       "期权复式单不支持市价委托！", "price1"},
      {"STD with a market leg 1", kCounterCtp, Sender::Czce, {"m1805", "买入看涨期权", "", "2800", "市价"}, leg2, "1",
       "", "期权复式单不支持市价委托！", "price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowOptions(c.counter, 1);
    ProposeStrategy(c.agentKey);
    Fill(panel, c.leg1, c.leg2.product != nullptr ? &c.leg2 : nullptr, c.volume);
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    Send(panel, c.sender);
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.message});
    const std::map<std::string, CWnd*> controls{{"volume", &Ui(panel).volume()},
                                                {"price", &Ui(panel).price()},
                                                {"price1", &Ui(panel).price1()},
                                                {"instrument", &Ui(panel).instrument()},
                                                {"instrument1", &Ui(panel).instrument1()}};
    CWnd* focus = CWnd::GetFocus();
    CWnd* expected = controls.at(c.focus);
    EXPECT_TRUE(focus == expected || (focus != nullptr && focus->GetParent() == expected)) << c.focus;
    EXPECT_TRUE(tradecore::CallJournal().empty()) << "TradeCore heard of a refused input";
    EXPECT_TRUE(trader->insertedOrders.empty());
    Restart();
  }
}

// A resting close order of the contract, as the counter's return left it in TradeCore's list.
CThostFtdcOrderFieldEx RestingClose(const char* instrument, char direction, int volume) {
  return MakeRestingClose({"0000004321", "9007", "SSE", instrument, direction, volume, 0.3});
}

struct Part {
  char offset;
  int volume;
  int stkBiz;  // on the ma counter
};

// The automatic offset's parts on each counter: a sell on an SSE contract, the panel's own offset
// on "开仓" and ignored.
TEST_F(OptionSenderTest, TheAutomaticOffsetClosesWhatItCanAndOpensTheRest) {
  struct Case {
    int closeable;
    int pending;
    int volume;
    bool cancels;
    std::vector<Part> parts;
  };
  const Case cases[] = {
      {2, 0, 5, false, {{'1', 2, 401}, {'0', 3, 402}}}, {2, 3, 4, true, {{'1', 4, 401}}},
      {2, 3, 7, true, {{'1', 5, 401}}},                 {0, 0, 3, false, {{'0', 3, 402}}},
      {3, 0, 3, false, {{'1', 3, 401}}},                {-1, 0, 3, false, {{'0', 3, 402}}},
      {4, 0, 2, false, {{'1', 2, 401}}},
  };
  for (const int counter : {kCounterCtp, kCounterJz, kCounterCtpOpt}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "counter " << counter << " C=" << c.closeable << " P=" << c.pending
                                      << " V=" << c.volume);
      const bool ma = counter == kCounterJz;
      COrderDlg& panel = ShowOptions(counter, counter == kCounterCtp ? 2 : 0);
      const char* contract = counter == kCounterCtp ? "SR805P6000" : "510050P1906M02500";
      ListContracts(panel, counter == kCounterCtp ? 2 : 0,
                    {counter == kCounterCtp ? InstrumentRecord(contract, "CZCE", '1')
                                            : InstrumentRecord(contract, "SSE", '5', 10, "2.5")});
      tradecore::AddOrderReturn(RestingClose(contract, '1', c.pending));
      // What the long position can close beyond the resting close orders (the SSE contracts'
      // positions carry hedge flag '5'), or what TradeCore answers when it is below nothing.
      if (c.closeable < 0) tradecore::SetAnswer("Order_GetPositionCloseVol", c.closeable);
      HoldPosition(contract, '2', counter == kCounterCtp ? '1' : '5', c.closeable + c.pending);
      AddOrderWindow();
      Fill(panel, {counter == kCounterCtp ? "SR805" : "510050", "卖出看跌期权", "1906",
                   counter == kCounterCtp ? "6000" : "2.5", "0.25"},
           nullptr, std::to_string(c.volume).c_str());
      PickProduct(panel);
      ChooseAutomaticOffset(panel);
      tradecore::ClearCallJournal();
      panel.SendStockOptionOrder();
      ASSERT_EQ(trader->insertedOrders.size(), c.parts.size());
      std::set<std::string> ids;
      for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const CThostFtdcInputOrderFieldEx& sent = trader->insertedOrders[i];
        EXPECT_STREQ(sent.InstrumentID, contract);
        EXPECT_EQ(sent.CombOffsetFlag[0], c.parts[i].offset) << i;
        EXPECT_EQ(sent.VolumeTotalOriginal, c.parts[i].volume) << i;
        EXPECT_EQ(sent.chFlag185, '1');
        EXPECT_EQ(sent.RequestID, static_cast<int>(i) + 1 + (c.cancels ? 1 : 0)) << "one above the last";
        EXPECT_EQ(sent.llOrderQty, ma ? c.parts[i].volume : 0) << i;
        EXPECT_EQ(sent.iStkBiz, ma ? c.parts[i].stkBiz : 0) << i;
        EXPECT_STREQ(sent.BrokerID, ma ? "" : "9999");
        EXPECT_STREQ(sent.szStkbd, ma ? "15" : "");
        ids.insert(sent.OrderLocalID);
      }
      EXPECT_EQ(ids.size(), c.parts.size()) << "each part its own local id";
      ASSERT_EQ(trader->actions.size(), c.cancels ? 1u : 0u);
      if (c.cancels) {
        EXPECT_STREQ(trader->actions[0].OrderLocalID, "0000004321");
      }
      // The ma counter lists a close part after a cancel itself; every other part is posted.
      const bool listed = ma && c.cancels;
      EXPECT_EQ(Journal("Order_AddToListCtrl").size(), listed ? c.parts.size() : 0u);
      int posted = 0;
      for (const auto& message : windows.Take(0)) {
        if (message.number == WM_ORDERINSERTREQ) {
          ++posted;
          EXPECT_STREQ(reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(message.lParam)->Password, "")
              << "a posted copy carries no password";
        }
        TestWindows::Receive(message);
      }
      // Listed through TradeCore or posted by the sender, every part reaches the windows once.
      EXPECT_EQ(posted, static_cast<int>(c.parts.size()));
      Restart();
    }
  }
}

// A close part that did not go out takes the open part with it, and "备兑" turns the ma
// counter's sell open into a covered one.
TEST_F(OptionSenderTest, TheAutomaticOffsetStopsAfterACloseThatDidNotGoOut) {
  struct Case {
    const char* name;
    bool connected;
    bool refused;
    std::vector<std::string> boxes;
    std::vector<std::string> responses;
  };
  const Case cases[] = {
      {"refused", true, true, {}, {"第一笔调用下单接口失败"}},
      {"disconnected", false, false, {"第一笔下单失败, 连接断开"}, {}},
  };
  for (const int counter : {kCounterCtp, kCounterJz}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " on counter " << counter);
      COrderDlg& panel = ShowOptions(counter, 0);
      AddOrderWindow();
      Fill(panel, {"510050", "卖出认购期权", "1906", "2.5", "0.25"}, nullptr, "5");
      // TradeCore says two lots can be closed, none held by resting orders.
      tradecore::SetAnswer("Order_GetPositionCloseVol", 2);
      ChooseAutomaticOffset(panel);
      tradecore::SetSessionState(c.connected, true);
      if (c.refused) tradecore::SetAnswer("Order_ReqOrderInsert", -1);
      tradecore::ClearCallJournal();
      testing_support::ModalScript script;
      for (std::size_t i = 0; i < c.boxes.size(); ++i) script.AnswerMessageBox(IDOK);
      panel.SendStockOptionOrder();
      EXPECT_EQ(script.MessageBoxTexts(), c.boxes);
      EXPECT_EQ(Journal("Order_ReqOrderInsert").size(), c.refused ? 1u : 0u) << "no open part";
      EXPECT_EQ(Journal("Order_AddToOrderList").size(), c.refused ? 1u : 0u);
      EXPECT_EQ(InsertResponses(), c.responses);
      Restart();
    }
  }
  COrderDlg& panel = ShowOptions(kCounterJz, 0);
  Fill(panel, {"510050", "卖出认购期权", "1906", "2.5", "0.25"}, nullptr, "5");
  Ui(panel).coveredBox().SetCheck(1);
  ChooseAutomaticOffset(panel);  // nothing to close
  panel.SendStockOptionOrder();
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  EXPECT_EQ(trader->insertedOrders[0].iStkBiz, 404);
}

// The place-order flow sends a CZCE straddle as one immediate order naming both legs.
TEST_F(OptionSenderTest, ACzceStraddleFromTheOrderButtonGoesAsOneImmediateOrder) {
  COrderDlg& panel = ShowOptions(kCounterCtp, 2);
  const Row leg2{"SR805", "2", "", "6000", "80"};
  Fill(panel, {"SR805", "买入看涨期权", "", "6000", "90"}, &leg2, "2");
  // The list as a change to CZCE leaves it.
  if (Ui(panel).strategy().FindStringExact(-1, "组合(郑)STD 跨式") < 0) Ui(panel).strategy().AddString("组合(郑)STD 跨式");
  const int straddle = Ui(panel).strategy().FindStringExact(-1, "组合(郑)STD 跨式");
  ASSERT_GT(straddle, 0);
  Ui(panel).strategy().SetCurSel(straddle);
  Place(panel);
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  ExpectFields(trader->insertedOrders[0],
               {Text(69, 35, "STD SR805C6000&SR805P6000", "InstrumentID"), Value(114, '0', "Direction"),
                Value(113, '2', "OrderPriceType"), Value(140, '1', "TimeCondition"), Value(128, 90.0, "LimitPrice"),
                Value(136, 2, "VolumeTotalOriginal"), Value(185, '1', "ReserveFlag"), Text(0, 11, "9999", "BrokerID")});
}

// The option counters keep the hedge caption hidden: it is not drawn between the trial and the
// order buttons, whatever Qt would show with the panel.
TEST_F(OptionSenderTest, TheOptionCountersDrawNoHedgeCaption) {
  struct Case {
    const char* name;
    int counter;
  };
  for (const Case& c : {Case{"ctp-options", kCounterCtpOpt}, Case{"ma-options", kCounterJz}}) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowOptions(c.counter, 0);
    testing_support::PumpUntilIdle();
    EXPECT_FALSE(Ui(panel).hedgeCaption().IsWindowVisible());
    EXPECT_FALSE(testing_support::IsDrawn(Ui(panel).hedgeCaption()));
    EXPECT_FALSE(testing_support::LeavesPixels(Ui(panel).hedgeCaption()));
    EXPECT_FALSE(testing_support::SaveWindowPicture(Frame(), std::string("order-panel-") + c.name).empty());
    Restart();
  }
}

}  // namespace
