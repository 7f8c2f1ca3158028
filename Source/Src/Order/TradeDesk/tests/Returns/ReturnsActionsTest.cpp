// The returns list's actions as a user works them: "撤" and "追" in a row, a double click,
// "全部撤单" and the export; what goes to the counter byte for byte and what the lists are told.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ReturnsActionsFixture.h"
#include "TradeCore/OrderSenderData.h"
#include "Win32/Files.h"

namespace returns_test {
namespace {

using Msgs = std::vector<std::string>;

TEST_F(ReturnsActionsTest, TheCancelRecordCarriesTheOrderAndTheSession) {
  struct Case {
    const char* name;
    int counter;
    const char* sysID;
    const char* localID;
    bool maFields;
    const char* exchange;
    const char* board;  // the ma counters' board of the order's exchange
  };
  const Case cases[] = {
      {"ctp", kCounterCtp, "        9001", "0000000000000001", false, "SHFE", ""},
      {"ma option", kCounterJz, "9001", "123456789", true, "SHFE", "15"},
      {"ma stock, Shanghai", kCounterJzStk, "9002", "123456789", true, "SSE", "10"},
      {"ma stock, Shenzhen", kCounterJzStk, "9003", "123456789", true, "SZE", "00"},
  };
  tradecore::SetMaAccountValues(
      {.custCode = 7, .cuacctCode = 880011, .intOrg = 42, .stkbd = "15", .trdacct = "A1", .stkpbu = ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTrader(c.counter);
    tradecore::SetSessionState(true, true);
    CThostFtdcOrderFieldEx resting = RestingOrder(c.localID, c.sysID);
    fixed_text::SetText(resting.ExchangeID, c.exchange);
    tradecore::AddOrderReturn(resting);
    ShowView();
    ClickCancel(0);
    trader->Drain();
    ASSERT_EQ(trader->actions.size(), 1u);
    const CThostFtdcInputOrderActionFieldEx& a = trader->actions[0];
    const char* raw = reinterpret_cast<const char*>(&a);
    EXPECT_STREQ(raw + 0, "9999");
    EXPECT_STREQ(raw + 11, "00012345");
    EXPECT_EQ(a.RequestID, 1);
    EXPECT_STREQ(raw + 80, "20191216");
    EXPECT_STREQ(raw + 89, "09:31:07");
    EXPECT_STREQ(raw + 115, c.exchange);
    EXPECT_STREQ(raw + 124, c.sysID);
    EXPECT_EQ(raw[145], '0');
    EXPECT_EQ(a.LimitPrice, 47000.0);
    EXPECT_STREQ(raw + 164, "cu1912");
    EXPECT_STREQ(raw + 199, c.localID);
    EXPECT_EQ(std::memcmp(raw + 218, "001\0tagged", 11), 0);
    EXPECT_EQ(a.llCuacctCode, c.maFields ? 880011 : 0);
    EXPECT_EQ(a.iIntOrg, c.maFields ? 42 : 0);
    EXPECT_STREQ(raw + 244, c.board);
    EXPECT_STREQ(raw + 247, c.maFields ? c.sysID : "");
    EXPECT_EQ(a.iOrderBsn, c.maFields ? 123456789 : 0);
    // The returns lists were told before the request; their copy carries no password.
    const std::vector<TestWindows::Message> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].number, WM_ORDERACTIONREQ);
    EXPECT_STREQ(reinterpret_cast<const CThostFtdcInputOrderActionFieldEx*>(posted[0].lParam)->Password, "");
    TestWindows::Receive(posted[0]);
    CloseView();
    Order_ClearOrderList();
  }
}

// The ma counter knows an order by a number of 10 characters and an int: one that does not fit is
// not cancelled under a cut id.
TEST_F(ReturnsActionsTest, AnOrderTheMaCounterCannotBeToldWholeIsNotCancelled) {
  for (const auto& ids : {std::pair{"12345678901", "1"}, std::pair{"9001", "99999999999"}, std::pair{"9001", "L1"}}) {
    SCOPED_TRACE(ids.first + std::string(" ") + ids.second);
    UseTrader(kCounterJz);
    const CThostFtdcOrderFieldEx order = RestingOrder(ids.second, ids.first);
    ShowView();
    EXPECT_FALSE(Page().ReqCancelOrder(&order));
    trader->Drain();
    EXPECT_TRUE(trader->actions.empty());
    EXPECT_EQ(PostedTexts(), (Msgs{"WM_ORDERACTIONRSP 调用撤单接口失败"}));
    CloseView();
  }
}

TEST_F(ReturnsActionsTest, TheSessionDecidesWhatACancelPostsAndReturns) {
  struct Case {
    const char* name;
    bool trader;
    bool connected;
    bool loggedIn;
    int result;
    bool returned;
    Msgs posted;
  };
  const Case cases[] = {
      {"sent", true, true, true, 0, true, {"WM_ORDERACTIONREQ"}},
      {"refused", true, true, true, -2, false, {"WM_ORDERACTIONREQ", "WM_ORDERACTIONRSP 调用撤单接口失败"}},
      {"disconnected", true, false, false, 0, false, {"WM_ORDERACTIONRSP 撤单失败, 连接断开"}},
      {"not logged in", true, true, false, 0, false, {"WM_ORDERACTIONRSP 撤单失败, 没有登录"}},
      {"no trader object", false, true, true, 0, false, {}},
  };
  const CThostFtdcOrderFieldEx order = RestingOrder("L1", "  7");
  ShowView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.trader) tradecore::AttachTrader(nullptr);
    tradecore::SetSessionState(c.connected, c.loggedIn);
    if (c.trader) trader->requestResults["ReqOrderAction"] = c.result;
    EXPECT_EQ(Page().ReqCancelOrder(&order), c.returned);
    EXPECT_EQ(PostedTexts(), c.posted);
  }
}

TEST_F(ReturnsActionsTest, AConfirmedCancelFromTheRowShowsItAndReachesTheCounter) {
  tradecore::AddOrderReturn(RestingOrder("L1", "  7", {.volume = 3, .left = 3}));
  Order_bSetCancelOrderBeforeStatus(1);
  ShowView();
  struct Case {
    const char* name;
    int button;
    bool notAgain;
    std::size_t actions;
    int settingAfter;
  };
  const Case cases[] = {
      {"cancelled", IDCANCEL, false, 0, 1},
      {"ok", IDOK, false, 1, 1},
      {"ok, not again", IDOK, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ModalScript script;
    script.OnDialog([&](CDialog& confirm) {
      CString line;
      confirm.GetDlgItemText(CDlgConfirm::IDC_LINE1, line);
      EXPECT_EQ(std::string(line.GetString()), "撤单  7： 开仓 cu1912 买 3手 于价格 47000.0000 , 投机");
      if (c.notAgain) confirm.GetDlgItem(CDlgConfirm::IDC_NOTAGAIN)->SendMessage(BM_CLICK);
      confirm.GetDlgItem(c.button)->SendMessage(BM_CLICK);
    });
    ClickCancel(0);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].caption, "确认撤单");
    trader->Drain();
    EXPECT_EQ(trader->actions.size(), c.actions);
    EXPECT_EQ(Order_bIsCancelOrderBefore(), c.settingAfter);
  }
  // The row says so while the counter works on it.
  EXPECT_EQ(Cell(0, columns::kStatusMsg), "正在撤单");
}

// On the ma counters a cancel's answer tells only that the counter took the cancel request: their
// adapters turn it into a return that says cancelled ('5'), which is not the order's end. A resting
// order of 10 whose cancel is answered accepted reads working and says the cancel was sent; told
// working ('3') by a "刷新", by a pushed return, or not told anything (the answer of an order query
// nobody awaits any more), it stays working: the working filter lists it, "撤" sends a cancel, and a
// trade of 4 reads part traded, 6 left. On the CTP counter the '5' is the counter's own return: a
// working record after it is older, and the row stays cancelled.
TEST_F(ReturnsActionsTest, ACancelsAnswerIsNotTheOrdersEndOnTheMaCounters) {
  testing_support::ManualClock clock;  // TradeCore asks again only when the test moves it
  // How the working record comes after the cancel.
  enum class Later { Refresh, PushedReturn, LateAnswer };
  struct Case {
    const char* name;
    int counter;
    Later later;
    const char* statusAfterTheAnswer;  // columns 3 and 10 after the cancel's answer
    const char* detailAfterTheAnswer;
    const char* status;
    int workingRows;  // listed by the working filter
    std::size_t cancelsSent;
    const char* statusAfterTrade;
  };
  const Case cases[] = {
      {"ma option, 刷新", kCounterJz, Later::Refresh, "委托成功", "撤单已报", "委托成功", 1, 1, "部分成交"},
      {"ma option, pushed return", kCounterJz, Later::PushedReturn, "委托成功", "撤单已报", "委托成功", 1, 1, "部分成交"},
      {"ma option, late answer", kCounterJz, Later::LateAnswer, "委托成功", "撤单已报", "委托成功", 1, 1, "部分成交"},
      {"ma stock, 刷新", kCounterJzStk, Later::Refresh, "委托成功", "撤单已报", "委托成功", 1, 1, "部分成交"},
      {"ma stock, pushed return", kCounterJzStk, Later::PushedReturn, "委托成功", "撤单已报", "委托成功", 1, 1, "部分成交"},
      {"ma stock, late answer", kCounterJzStk, Later::LateAnswer, "委托成功", "撤单已报", "委托成功", 1, 1, "部分成交"},
      {"ctp, 刷新", kCounterCtp, Later::Refresh, "已撤单", "", "已撤单", 0, 0, "已撤单"},
      {"ctp, pushed return", kCounterCtp, Later::PushedReturn, "已撤单", "", "已撤单", 0, 0, "已撤单"},
      {"ctp, late answer", kCounterCtp, Later::LateAnswer, "已撤单", "", "已撤单", 0, 0, "已撤单"},
  };
  const auto deliver = [this](std::function<void(CThostFtdcTraderSpiEx&)> callback) {
    trader->Deliver(std::move(callback));
    trader->Drain();
    testing_support::PumpUntilIdle();
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTrader(c.counter);
    tradecore::SetSessionState(true, true);
    if (!ViewShown()) ShowView();
    Page().OnCleanOrderUIData();  // each case its own login
    // An order of its own each case: TradeCore keeps the trades of the cases before.
    const std::string localID = std::to_string(123456780 + ++number);
    const std::string sysID = std::to_string(9000 + number);
    const CThostFtdcOrderFieldEx resting = RestingOrder(localID.c_str(), sysID.c_str());
    deliver([resting](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&resting); });
    ASSERT_EQ(Rows(), 1);
    ASSERT_EQ(Cell(0, columns::kStatus), "委托成功");
    if (c.later == Later::LateAnswer) {
      // An order query answered while the order works, the answer held past the query's wait.
      trader->queriedOrders = {resting};
      trader->holdAnswers = true;
      Order_StartTodayQuery();
      const CThostFtdcQryOrderFieldEx query{};
      ASSERT_EQ(Order_ReqQryOrder(&query), 0);
      Order_StopTodayQuery();
      trader->holdAnswers = false;
    }

    // The cancel answered accepted. On the ma counters TradeCore asks for the order's record after
    // it; that answer comes after every step here.
    CThostFtdcOrderFieldEx cancelled = resting;
    cancelled.OrderStatus = '5';
    trader->answerQueries = false;
    trader->DeliverCancelTaken(cancelled, c.counter != kCounterCtp);
    trader->Drain();
    testing_support::PumpUntilIdle();
    trader->answerQueries = true;
    ASSERT_EQ(Cell(0, columns::kStatus), c.statusAfterTheAnswer);
    if (c.counter != kCounterCtp) {
      EXPECT_EQ(Cell(0, columns::kStatusMsg), c.detailAfterTheAnswer);
    }

    // A record after it that tells the order working.
    switch (c.later) {
      case Later::Refresh:
        trader->queriedOrders = {resting};
        ClickControl(IDC_BTN_RTN_REFRESH);
        trader->Drain();
        testing_support::PumpUntilIdle();
        break;
      case Later::PushedReturn:
        deliver([resting](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&resting); });
        break;
      case Later::LateAnswer:
        trader->DeliverHeld(0);
        trader->Drain();
        testing_support::PumpUntilIdle();
        break;
    }
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, columns::kStatus), c.status);
    ClickControl(IDC_RDO_RTN_PENDING);
    EXPECT_EQ(Rows(), c.workingRows) << "rows the working filter lists";
    ClickControl(IDC_RDO_RTN_ALL);
    {
      testing_support::ModalScript script;
      if (c.cancelsSent == 0) script.AnswerMessageBox(IDOK);  // the refusal's box
      ClickCancel(0);
      trader->Drain();
      EXPECT_EQ(trader->actions.size(), c.cancelsSent) << "cancels sent";
    }

    CThostFtdcTradeFieldEx trade{};
    fixed_text::SetText(trade.OrderLocalID, localID);
    fixed_text::SetText(trade.OrderSysID, sysID);
    fixed_text::SetText(trade.TradeID, sysID);
    fixed_text::SetText(trade.ExchangeID, "SHFE");
    trade.Volume = 4;
    deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
    EXPECT_EQ(Cell(0, columns::kStatus), c.statusAfterTrade);
    EXPECT_EQ(Cell(0, columns::kVolumeTraded), "4");
    EXPECT_EQ(Cell(0, columns::kVolumeTotal), "6");
    Order_ClearOrderList();
  }
}

TEST_F(ReturnsActionsTest, AnExerciseRowSendsTheExerciseCancel) {
  // An exercise waits for the day's end: "尚未触发".
  OrderFields fields{.instrument = "m1707-C-2500", .exchange = "DCE", .status = 'b', .offset = '7', .volume = 4, .left = 4};
  tradecore::AddOrderReturn(RestingOrder("E1", "", fields));
  ShowView();
  ASSERT_EQ(Cell(0, columns::kStatus), "尚未触发");
  tradecore::ClearCallJournal();
  ClickCancel(0);
  trader->Drain();
  EXPECT_TRUE(trader->actions.empty());
  const std::vector<std::string> journal = tradecore::CallJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Order_ReqCancelAmericaExecuteOptions"), journal.end());
  const std::vector<TestWindows::Message> posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  ASSERT_EQ(posted[0].number, WM_AMERICAOPTEXECCANCELREQ);
  const auto& record = *reinterpret_cast<const CThostFtdcAmericaOptionsExecuteFieldEx*>(posted[0].lParam);
  EXPECT_STREQ(record.BrokerID, "9999");
  EXPECT_STREQ(record.InvestorID, "00012345");
  EXPECT_STREQ(record.ExchangeID, "DCE");
  EXPECT_STREQ(record.ProductID, "m");
  EXPECT_STREQ(record.ExpireMonth, "201707");
  EXPECT_EQ(record.OptionsType, 'C');
  EXPECT_EQ(record.StrikePrice, 2500.0);
  EXPECT_EQ(record.HedgeFlag, '1');
  EXPECT_EQ(record.Direction, '0');
  EXPECT_EQ(record.Volume, 4);
  EXPECT_STREQ(record.OrderLocalID, "E1");
  EXPECT_EQ(std::memcmp(record.szText143, "001\0tagged", 11), 0);
  TestWindows::Receive(posted[0]);

  // Refused, or with the session gone: the refusal goes to the lists.
  tradecore::SetAnswer("Order_ReqCancelAmericaExecuteOptions", 3);
  ClickCancel(0);
  tradecore::SetAnswer("Order_ReqCancelAmericaExecuteOptions", std::nullopt);
  tradecore::SetSessionState(true, false);
  ClickCancel(0);
  EXPECT_EQ(PostedTexts(), (Msgs{"WM_AMERICAOPTEXECCANCELREQ",
                                 "WM_AMERICAOPTEXECCANCELRSP 调用美式期权撤销执行接口失败",
                                 "WM_AMERICAOPTEXECCANCELRSP 美式期权撤销执行失败, 没有登录"}));
}

TEST_F(ReturnsActionsTest, CancelAllAsksPerWorkingOrderAndStopsAtTheFirstNo) {
  tradecore::AddOrderReturn(RestingOrder("A", "  1", {.status = '3'}));
  tradecore::AddOrderReturn(RestingOrder("B", "  2", {.status = '1', .left = 4}));
  tradecore::AddOrderReturn(RestingOrder("C", "  3", {.status = '0', .left = 0}));  // traded: not asked
  tradecore::AddOrderReturn(RestingOrder("D", "  4", {.status = 'b'}));             // not yet triggered
  tradecore::AddOrderReturn(RestingOrder("E", "  5", {.status = '3'}));
  tradecore::AddOrderReturn(RestingOrder("F", "  6", {.status = 'c'}));  // sent on to the exchange
  tradecore::AddOrderReturn(RestingOrder("G", "  7", {.status = 'a'}));  // not answered: no number to cancel by
  tradecore::AddOrderReturn(RestingOrder("H", "  8", {.status = '2', .left = 2}));  // no longer queueing
  ShowView();
  struct Case {
    const char* name;
    std::vector<int> answers;  // per question; the box ticked with -IDOK
    std::vector<std::string> cancelled;
    int settingAfter;
  };
  const Case cases[] = {
      {"ok then cancel", {IDOK, IDCANCEL}, {"A"}, 1},
      {"not again at the first", {-IDOK}, {"A", "B", "D", "E", "F"}, 0},
      {"setting off: no question", {}, {"A", "B", "D", "E", "F"}, 0},
  };
  Order_bSetCancelOrderBeforeStatus(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trader->actions.clear();
    testing_support::ModalScript script;
    for (int answer : c.answers) {
      script.OnDialog([answer](CDialog& confirm) {
        if (answer < 0) confirm.GetDlgItem(CDlgConfirm::IDC_NOTAGAIN)->SendMessage(BM_CLICK);
        confirm.GetDlgItem(answer < 0 ? -answer : answer)->SendMessage(BM_CLICK);
      });
    }
    ClickControl(IDC_BTN_RTN_CANCELALL);
    trader->Drain();
    std::vector<std::string> cancelled;
    for (const auto& action : trader->actions) cancelled.emplace_back(action.OrderLocalID);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(script.Shown().size(), c.answers.size());
    if (!script.Shown().empty()) {
      EXPECT_EQ(script.Shown()[0].caption, "确认撤单全部单");
    }
    EXPECT_EQ(Order_bIsCancelOrderBefore(), c.settingAfter);
  }
}

// A "刷新" that failed leaves TradeCore's list empty while the rows still show working orders:
// "撤", a double click and "全部撤单" send nothing and say why.
TEST_F(ReturnsActionsTest, AfterAFailedRefreshTheCancelsSayWhyNothingWasSent) {
  tradecore::AddOrderReturn(RestingOrder("A", "  1", {.status = '3'}));
  tradecore::AddOrderReturn(RestingOrder("B", "  2", {.status = '1', .left = 4}));
  tradecore::AddOrderReturn(RestingOrder("C", "  3", {.status = '0', .left = 0}));
  ShowView();
  trader->requestResults["ReqQryOrder"] = -1;
  {
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    ClickControl(IDC_BTN_RTN_REFRESH);
    ASSERT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"查询委托失败!\r\n调用查询接口失败!"}));
  }
  ASSERT_EQ(Rows(), 3);
  Order_bSetDblClickCancelStatus(1);
  const std::string one = "获取该笔委托信息失败，未撤单，请刷新委托后再试";
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string box;
  };
  const Case cases[] = {
      {"撤", [&] { ClickCancel(Page().FindRowByLocalID("A")); }, one},
      {"double click",
       [&] {
         ASSERT_TRUE(testing_support::ClickListCell(List(), Page().FindRowByLocalID("B"), columns::kInstrument, true));
         testing_support::PumpUntilIdle();
       },
       one},
      {"全部撤单", [&] { ClickControl(IDC_BTN_RTN_CANCELALL); }, "有2笔委托未获取到委托信息，未撤单，请刷新委托后再试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    c.act();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, c.box);
    EXPECT_EQ(script.Shown()[0].caption, "提示信息");
  }
  trader->Drain();
  EXPECT_TRUE(trader->actions.empty());
}

TEST_F(ReturnsActionsTest, TheCellButtonsWorkOnlyOnWorkingOrdersAndSayWhyNot) {
  tradecore::AddOrderReturn(RestingOrder("T", "  1", {.status = '0', .left = 0}));
  tradecore::AddOrderReturn(RestingOrder("Z", "  2", {.status = '1', .left = 0}));
  tradecore::AddOrderReturn(RestingOrder("N", "  3", {.instrument = "nosym"}));
  tradecore::AddOrderReturn(RestingOrder("P", "  5", {.status = '2', .left = 2}));
  tradecore::AddOrderReturn(RestingOrder("U", "  6", {.status = 'a'}));
  ShowView();
  // A row TradeCore keeps no order for: told by a return that TradeCore never kept.
  const CThostFtdcOrderFieldEx stranger = RestingOrder("X", "  4");
  PostFromTradeCore(WM_ORDERRTN, nullptr, &stranger);
  const auto rowOf = [&](const char* localID) { return Page().FindRowByLocalID(localID); };
  struct Case {
    const char* name;
    const char* localID;
    int button;
    const char* box;
  };
  const Case cases[] = {
      {"traded: 撤", "T", 0, "非‘委托成功’或‘部分成交’或‘尚未触发’单，不支持撤单及追单"},
      {"traded: 追", "T", 1, "非‘委托成功’或‘部分成交’或‘尚未触发’单，不支持撤单及追单"},
      {"no longer queueing: 撤", "P", 0, "非‘委托成功’或‘部分成交’或‘尚未触发’单，不支持撤单及追单"},
      {"not answered yet: 撤", "U", 0, "非‘委托成功’或‘部分成交’或‘尚未触发’单，不支持撤单及追单"},
      {"unknown order", "X", 1, "获取该笔委托信息失败"},
      {"nothing left", "Z", 1, "该笔委托的待成交量为零，不支持追单"},
      {"no symbol id", "N", 1, "根据合约编号获取SymbolID失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    ClickButton(rowOf(c.localID), c.button);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, c.box);
    EXPECT_EQ(script.Shown()[0].caption, "提示信息");
    EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  trader->Drain();
  EXPECT_TRUE(trader->actions.empty());
  EXPECT_EQ(CWnd::FindWindow(nullptr, "改价追单"), nullptr);
}

// An order the counter sent on to the exchange ("已触发") works: its "撤" cancels it, as a queued
// one's does.
TEST_F(ReturnsActionsTest, TheCancelCellCancelsAnOrderSentOnToTheExchange) {
  tradecore::AddOrderReturn(RestingOrder("C", "  1", {.status = 'c'}));
  ShowView();
  ASSERT_EQ(Cell(0, columns::kStatus), "已触发");
  testing_support::ModalScript script;  // no box may come
  ClickCancel(0);
  trader->Drain();
  ASSERT_EQ(trader->actions.size(), 1u);
  EXPECT_STREQ(trader->actions[0].OrderLocalID, "C");
  EXPECT_TRUE(script.Shown().empty());
}

TEST_F(ReturnsActionsTest, ADoubleClickCancelsOnlyWithTheSettingOn) {
  tradecore::AddOrderReturn(RestingOrder("W", "  1"));
  tradecore::AddOrderReturn(RestingOrder("T", "  2", {.status = '0', .left = 0}));
  tradecore::AddOrderReturn(RestingOrder("B", "  3", {.status = 'b'}));
  ShowView();
  const int working = Page().FindRowByLocalID("W");
  const int traded = Page().FindRowByLocalID("T");
  const int waiting = Page().FindRowByLocalID("B");
  testing_support::ModalScript script;
  ASSERT_TRUE(testing_support::ClickListCell(List(), working, columns::kInstrument, true));
  testing_support::PumpUntilIdle();
  trader->Drain();
  EXPECT_TRUE(trader->actions.empty()) << "setting off";

  Order_bSetDblClickCancelStatus(1);
  script.AnswerMessageBox(IDOK);
  ASSERT_TRUE(testing_support::ClickListCell(List(), traded, columns::kInstrument, true));
  ASSERT_TRUE(testing_support::ClickListCell(List(), working, columns::kInstrument, true));
  // The box names two states, yet a conditional order not triggered yet is cancelled too.
  ASSERT_TRUE(testing_support::ClickListCell(List(), waiting, columns::kInstrument, true));
  testing_support::PumpUntilIdle();
  trader->Drain();
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"非‘委托成功’或‘部分成交’单，不支持撤单"}));
  ASSERT_EQ(trader->actions.size(), 2u);
  EXPECT_STREQ(trader->actions[0].OrderLocalID, "W");
  EXPECT_STREQ(trader->actions[1].OrderLocalID, "B");
}

// The export file in the D drive's folder, as its readers open it.
std::string ExportedText() {
  std::ifstream file(win32::NativePath("D:\\excel.csv"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(ReturnsActionsTest, TheExportWritesEveryCellOfEveryRow) {
  ShowView();
  // Empty list: an empty file, made anew.
  ClickControl(IDC_BTN_RTN_EXPORT);
  EXPECT_TRUE(std::filesystem::exists(win32::NativePath("D:\\excel.csv")));
  EXPECT_EQ(ExportedText(), "");

  tradecore::AddOrderReturn(RestingOrder("A", "  1"));
  tradecore::AddOrderReturn(RestingOrder("B", "  2", {.instrument = "rb2001", .direction = '1'}));
  Page().RefreshOrderList();
  List().SetItemText(1, columns::kStatusMsg, "two\tfields\r\nand a line");
  ClickControl(IDC_BTN_RTN_EXPORT);
  const std::string text = ExportedText();
  std::string expected;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < columns::kCount; ++column) {
      std::string cell = Cell(row, column);
      for (char& c : cell) c = (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
      expected += cell + "\t";
    }
    expected += "\r\n";
  }
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("two fields  and a line\t"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 2 * columns::kCount);
}

TEST_F(ReturnsActionsTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNothing) {
  // A folder where the file should be: it cannot be replaced.
  const std::filesystem::path target = win32::NativePath("D:\\excel.csv");
  std::filesystem::create_directories(target);
  ShowView();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  ClickControl(IDC_BTN_RTN_EXPORT);
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"导出失败: D:\\excel.csv"}));
  EXPECT_TRUE(std::filesystem::is_directory(target));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(target.parent_path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file left beside it";
}

}  // namespace
}  // namespace returns_test
