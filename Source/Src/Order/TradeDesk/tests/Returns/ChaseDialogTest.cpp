// "改价追单" as a user works it: opened from a row's "追", the price stepped with the scroll bar
// and typed, "确认" with and without the question, and what the chased order's returns bring: one
// replacement for what the dialog's own cancel left, byte for byte on both counter families.
#include <limits>

#include "ReturnsActionsFixture.h"
#include "HubClient/QuoteRecords.h"
#include "TradeDesk/src/Returns/CatchPriceOrderDlg.h"
#include "TradeCore/OrderSenderData.h"

namespace returns_test {
namespace {

namespace ids = catch_price_ids;
using Msgs = std::vector<std::string>;

constexpr double kEmptyMarker = std::numeric_limits<double>::max();

class ChaseDialogTest : public ReturnsActionsTest {
 protected:
  void SetUp() override {
    ReturnsActionsTest::SetUp();
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
    auto& quotes = BKOrderInterface::GetBKInterface();
    for (const auto& [item, value] : std::vector<std::pair<WORD, double>>{
             {101, 46990}, {102, 47010}, {113, 3}, {114, 8}, {132, 49000}, {133, 45000}}) {
      quotes.SetQuoteValue(9, "cu1912", item, value);
    }
  }
  void TearDown() override {
    // A dialog a case left open goes with its window.
    if (CWnd* open = CWnd::FindWindow(nullptr, "改价追单")) open->DestroyWindow();
    testing_support::PumpUntilIdle();
    ReturnsActionsTest::TearDown();
  }

  // Puts `order` in TradeCore's book as the only one, lists it and presses its "追". Each case
  // starts as after a login: an order a case before cancelled works again here.
  CCatchPriceOrderDlg* Open(const CThostFtdcOrderFieldEx& order) {
    Order_ClearOrderList();
    tradecore::ForgetOrderEnds();
    tradecore::AddOrderReturn(order);
    if (!ViewShown()) ShowView();
    Page().OnCleanOrderUIData();
    ClickChase(0);
    return Dialog();
  }
  static CCatchPriceOrderDlg* Dialog() {
    return dynamic_cast<CCatchPriceOrderDlg*>(CWnd::FindWindow(nullptr, "改价追单"));
  }

  static std::string Text(CCatchPriceOrderDlg& dialog, UINT id) {
    CString text;
    dialog.GetDlgItemText(static_cast<int>(id), text);
    return text.GetString();
  }
  static void Press(CCatchPriceOrderDlg& dialog, UINT id) {
    CWnd* button = dialog.GetDlgItem(static_cast<int>(id));
    CRect rect;
    button->GetClientRect(&rect);
    testing_support::Click(*button, CPoint(rect.Width() / 2, rect.Height() / 2));
    testing_support::PumpUntilIdle();
  }
  // A click on the spin's upper or lower arrow.
  static void Spin(CCatchPriceOrderDlg& dialog, bool up) {
    CWnd* spin = dialog.GetDlgItem(static_cast<int>(ids::kPriceSpin));
    CRect rect;
    spin->GetClientRect(&rect);
    testing_support::Click(*spin, CPoint(rect.Width() / 2, up ? 2 : rect.Height() - 3));
    testing_support::PumpUntilIdle();
  }
  static void TypePrice(CCatchPriceOrderDlg& dialog, const char* text) {
    CWnd* edit = dialog.GetDlgItem(static_cast<int>(ids::kNewPrice));
    edit->SetWindowText("");
    testing_support::TypeInto(*edit, text);
  }
  // Lets the trader's callbacks arrive, and what they bring: a new order's answer among them.
  void Settle() {
    for (int round = 0; round < 2; ++round) {
      trader->Drain();
      testing_support::PumpUntilIdle();
    }
  }
  // A return of the counter's for the chased order, through TradeCore.
  void Return(CThostFtdcOrderFieldEx order, char status, int left) {
    order.OrderStatus = status;
    order.VolumeTotal = left;
    trader->Deliver([order](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&order); });
    Settle();
  }
  // The counter takes the dialog's cancel, leaving `left` untraded.
  void CancelTaken(CThostFtdcOrderFieldEx order, int left) {
    order.OrderStatus = '5';
    order.VolumeTotal = left;
    const int counter = trader->m_nCounterType;  // a packed member: read by value
    trader->DeliverCancelTaken(order, counter != kCounterCtp);
    Settle();
  }
  // "刷新" on the list: the counter's own record of the order tells `status`, `left` untraded.
  void Refresh(CThostFtdcOrderFieldEx order, char status, int left) {
    order.OrderStatus = status;
    order.VolumeTotal = left;
    trader->queriedOrders = {order};
    ClickControl(IDC_BTN_RTN_REFRESH);
    Settle();
  }
  // A quote snapshot of the instrument with new limits.
  static void NewLimits(CCatchPriceOrderDlg& dialog, double upper, double lower) {
    CMemoryInfo memory;
    memory.m_cMarket = 9;
    memory.m_strSymbol = "cu1912";
    memory.m_vecData.Add(K9Format(132, upper));
    memory.m_vecData.Add(K9Format(133, lower));
    dialog.SendMessage(WM_MEMORYRECOVERY, 0, reinterpret_cast<LPARAM>(&memory));
  }

  // Part filled: 2 of 5 traded.
  const CThostFtdcOrderFieldEx chased = RestingOrder("L1", "  7", {.status = '1', .volume = 5, .left = 3});
};

TEST_F(ChaseDialogTest, ItShowsTheOrderAndItsQuoteAndListensToTradeCore) {
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(*dialog));
  const std::pair<UINT, const char*> shown[] = {
      {ids::kOffset, "开仓"},   {ids::kDirection, "买入"}, {ids::kInstrument, "cu1912"}, {ids::kPrice, "47000"},
      {ids::kVolume, "3"},      {ids::kBidPrice, "46990"}, {ids::kAskPrice, "47010"},  {ids::kBidVolume, "3"},
      {ids::kAskVolume, "8"},   {ids::kUpperLimit, "49000"}, {ids::kLowerLimit, "45000"}, {ids::kNewPrice, "47000"},
      {ids::kStatus, ""},
  };
  for (const auto& [id, text] : shown) EXPECT_EQ(Text(*dialog, id), text) << id;
  EXPECT_FALSE(testing_support::SaveWindowPicture(*dialog, "chase-dialog").empty());
  // Registered: TradeCore's returns of other orders reach it and change nothing.
  Return(RestingOrder("OTHER", "  9"), '5', 0);
  EXPECT_EQ(Text(*dialog, ids::kStatus), "");
  // Closing unregisters and deletes it.
  Press(*dialog, IDCANCEL);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ChaseDialogTest, TheSpinStepsByTheTickWithinTheKnownLimits) {
  struct Case {
    const char* name;
    const char* start;
    bool up;
    double upper;
    double lower;
    const char* expected;
  };
  const Case cases[] = {
      {"up", "47000", true, 49000, 45000, "47010"},
      {"down", "47000", false, 49000, 45000, "46990"},
      {"up at the upper limit", "49000", true, 49000, 45000, "49000"},
      {"below the lower limit", "44000", true, 49000, 45000, "45000"},
      {"empty", "", true, 49000, 45000, "45000"},
      {"limits not known", "", true, 0, 0, "10"},
      {"no lower limit known", "10", false, 49000, 0, "0"},
      {"limits the feed has not sent yet (its empty marker)", "", true, kEmptyMarker, kEmptyMarker, "10"},
      {"a lower limit the feed has not sent", "10", false, 49000, kEmptyMarker, "0"},
  };
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLimits(*dialog, c.upper, c.lower);
    dialog->GetDlgItem(static_cast<int>(ids::kNewPrice))->SetWindowText(c.start);
    Spin(*dialog, c.up);
    EXPECT_EQ(Text(*dialog, ids::kNewPrice), c.expected);
    EXPECT_EQ(CWnd::GetFocus(), dialog->GetDlgItem(static_cast<int>(ids::kNewPrice)));
  }
}

// A price that could not replace the order cancels nothing.
TEST_F(ChaseDialogTest, ABadPriceIsToldBeforeAnythingIsCancelled) {
  struct Case {
    const char* typed;
    const char* status;
  };
  const Case cases[] = {
      {"", "价格不能为空"},         {"abc", "价格错误"},          {"4.7e4", "价格错误"}, {"0", "价格错误"},
      {"-47000", "价格错误"},       {"47000.0.0", "价格错误"},   {"49010", "价格超出涨停板"},
      {"44990", "价格跌破跌停板"},
  };
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypePrice(*dialog, c.typed);
    Press(*dialog, IDOK);
    EXPECT_EQ(Text(*dialog, ids::kStatus), c.status);
  }
  trader->Drain();
  EXPECT_TRUE(trader->actions.empty());
  EXPECT_TRUE(PostedTexts().empty());
  // A limit not known, or not sent yet (the feed's empty marker), bounds nothing and is not shown
  // as a price.
  NewLimits(*dialog, kEmptyMarker, kEmptyMarker);
  EXPECT_EQ(Text(*dialog, ids::kUpperLimit), "0");
  NewLimits(*dialog, 0, kEmptyMarker);
  TypePrice(*dialog, "99990");
  Press(*dialog, IDOK);
  trader->Drain();
  EXPECT_EQ(trader->actions.size(), 1u);
  EXPECT_EQ(Text(*dialog, ids::kStatus), "正在撤单");
}

TEST_F(ChaseDialogTest, TheChangeIsConfirmedAsTheSettingAsks) {
  struct Case {
    const char* name;
    int setting;
    int button;  // of the question; 0: none asked
    bool notAgain;
    std::size_t actions;
    int settingAfter;
  };
  const Case cases[] = {
      {"setting off: at once", 0, 0, false, 1, 0},
      {"cancelled", 1, IDCANCEL, false, 0, 1},
      {"ok", 1, IDOK, false, 1, 1},
      {"ok, not again", 1, IDOK, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCatchPriceOrderDlg* dialog = Open(chased);
    ASSERT_NE(dialog, nullptr);
    Order_bSetChangeOrderBeforeStatus(c.setting);
    trader->actions.clear();
    TypePrice(*dialog, "47020");
    testing_support::ModalScript script;
    if (c.button != 0) {
      script.OnDialog([&](CDialog& confirm) {
        CString line1, line2;
        confirm.GetDlgItemText(CDlgConfirm::IDC_LINE1, line1);
        confirm.GetDlgItemText(CDlgConfirm::IDC_LINE2, line2);
        EXPECT_EQ(std::string(line1.GetString()), "撤单  7： 开仓 cu1912 买 5手 于价格 47000.000 , 投机");
        EXPECT_EQ(std::string(line2.GetString()), "改单： 开仓 cu1912 买 3手 于价格 47020 , 投机");
        if (c.notAgain) confirm.GetDlgItem(CDlgConfirm::IDC_NOTAGAIN)->SendMessage(BM_CLICK);
        confirm.GetDlgItem(c.button)->SendMessage(BM_CLICK);
      });
    }
    Press(*dialog, IDOK);
    EXPECT_EQ(script.Shown().size(), c.button != 0 ? 1u : 0u);
    if (!script.Shown().empty()) {
      EXPECT_EQ(script.Shown()[0].caption, "确认改单");
    }
    trader->Drain();
    EXPECT_EQ(trader->actions.size(), c.actions);
    EXPECT_EQ(Text(*dialog, ids::kStatus), c.actions != 0 ? "正在撤单" : "");
    EXPECT_EQ(Order_bIsChangeOrderBefore(), c.settingAfter);
    Press(*dialog, IDCANCEL);
    PostedTexts();
  }
}

struct ReturnStep {
  const char* localID;
  const char* sysID;
  char status;
  int left;
};

TEST_F(ChaseDialogTest, OnlyTheCancelOfTheDialogsOwnBringsOneReplacement) {
  struct Case {
    const char* name;
    bool confirm;  // "确认" pressed: the dialog's own cancel went out
    std::vector<ReturnStep> returns;
    const char* status;
    std::vector<int> inserted;  // volumes of the replacements sent
    bool open;
  };
  const Case cases[] = {
      {"another order", true, {{"L2", "  8", '5', 3}}, "正在撤单", {}, true},
      {"still queued", true, {{"L1", "  7", '3', 3}}, "委托成功", {}, true},
      {"traded before the cancel", true, {{"L1", "  7", '0', 0}}, "全部成交", {}, true},
      {"cancelled", true, {{"L1", "  7", '5', 3}}, nullptr, {3}, false},
      {"matched by its number", true, {{"", "  7", '5', 3}}, nullptr, {3}, false},
      {"filled meanwhile, then cancelled", true, {{"L1", "  7", '1', 1}, {"l1", "  7", '5', 1}}, nullptr, {1}, false},
      {"cancelled twice", true, {{"L1", "  7", '5', 3}, {"L1", "  7", '5', 3}}, nullptr, {3}, false},
      {"cancelled by someone else", false, {{"L1", "  7", '5', 3}}, "已撤单", {}, true},
      {"nothing left at the cancel", true, {{"L1", "  7", '2', 0}}, "部成部撤", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trader->insertedOrders.clear();
    CCatchPriceOrderDlg* dialog = Open(chased);
    ASSERT_NE(dialog, nullptr);
    TypePrice(*dialog, "47020");
    if (c.confirm) Press(*dialog, IDOK);
    for (const ReturnStep& step : c.returns) {
      CThostFtdcOrderFieldEx order = chased;
      fixed_text::SetText(order.OrderLocalID, step.localID);
      fixed_text::SetText(order.OrderSysID, step.sysID);
      Return(order, step.status, step.left);
    }
    std::vector<int> inserted;
    for (const auto& record : trader->insertedOrders) {
      inserted.push_back(record.VolumeTotalOriginal);
      EXPECT_EQ(record.LimitPrice, 47020.0);
    }
    EXPECT_EQ(inserted, c.inserted);
    ASSERT_EQ(Dialog() != nullptr, c.open);
    if (c.open) {
      EXPECT_EQ(Text(*Dialog(), ids::kStatus), c.status);
      Press(*Dialog(), IDCANCEL);
    }
    PostedTexts();
  }
}

// On the ma counters the cancelled return built from the cancel's answer says only that the
// counter took the cancel: the order may still work (the exchange has not carried the cancel out).
// The chase sends its replacement only on the counter's own record that the order ended, which a
// "刷新" brings; when none comes within TradeCore's wait it stops and says so in a box, and a later end
// sends nothing. On CTP the counter's cancelled return is that record.
TEST_F(ChaseDialogTest, OnlyTheCountersOwnEndOfTheOrderBringsTheReplacement) {
  struct Case {
    const char* name;
    int counter;
    char refreshed;  // what a "刷新" during the wait tells; 0: no "刷新"
    std::vector<int> inserted;
    const char* status;  // the status line once the wait ran out, beside kNoEndBox; null: the dialog closed before
  };
  static constexpr const char* kNoEndBox = "柜台未回报原委托已撤单, 追单已停止, 未发送新委托";
  const Case cases[] = {
      {"ma option, a refresh tells it cancelled", kCounterJz, '5', {3}, nullptr},
      {"ma option, a refresh tells it working", kCounterJz, '3', {}, "撤单未确认, 追单已停止"},
      {"ma stock, a refresh tells it cancelled", kCounterJzStk, '5', {3}, nullptr},
      {"ma stock, no record within the wait", kCounterJzStk, 0, {}, "撤单未确认, 追单已停止"},
      {"ctp, the counter's cancelled return", kCounterCtp, 0, {3}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTrader(c.counter);
    tradecore::SetSessionState(true, true);
    const CThostFtdcOrderFieldEx order = RestingOrder("123", "777", {.status = '1', .volume = 5, .left = 3});
    CCatchPriceOrderDlg* dialog = Open(order);
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, IDOK);
    CancelTaken(order, 3);
    if (c.counter != kCounterCtp) {
      EXPECT_TRUE(trader->insertedOrders.empty()) << "on the cancel's answer";
      EXPECT_NE(Dialog(), nullptr);
      if (Dialog() != nullptr) {
        EXPECT_EQ(Text(*Dialog(), ids::kStatus), "撤单请求已接受");
      }
    }
    if (c.refreshed != 0 && Dialog() != nullptr) Refresh(order, c.refreshed, 3);
    EXPECT_EQ(Dialog() != nullptr, c.status != nullptr);
    if (c.status != nullptr && Dialog() != nullptr) {
      testing_support::ModalScript script;
      script.AnswerMessageBox(IDOK);
      // TradeCore asks the counter at its pace until its wait has run out.
      for (DWORD waited = 0; waited <= Order_GetSyncWaitTime() + 1000; waited += 500) {
        clock.Advance(500);
        Settle();
      }
      EXPECT_EQ(Text(*Dialog(), ids::kStatus), c.status);
      EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{kNoEndBox});
      Refresh(order, '5', 3);  // the order's end after the chase stopped
      ASSERT_NE(Dialog(), nullptr);
      Press(*Dialog(), IDCANCEL);
    }
    std::vector<int> inserted;
    for (const auto& record : trader->insertedOrders) inserted.push_back(record.VolumeTotalOriginal);
    EXPECT_EQ(inserted, c.inserted);
    PostedTexts();
  }
}

// An order not yet numbered by the counter ("尚未触发") has no OrderSysID: another such order's
// return is not the chased one.
TEST_F(ChaseDialogTest, EmptyIdsMatchNothing) {
  CCatchPriceOrderDlg* dialog = Open(RestingOrder("L1", "", {.status = 'b'}));
  ASSERT_NE(dialog, nullptr);
  Press(*dialog, IDOK);
  Return(RestingOrder("L9", ""), '5', 10);
  Return(RestingOrder("", "  5"), '5', 10);
  EXPECT_TRUE(trader->insertedOrders.empty());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Text(*Dialog(), ids::kStatus), "正在撤单");
}

TEST_F(ChaseDialogTest, TheReplacementOnTheFuturesCounter) {
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  Spin(*dialog, true);
  Spin(*dialog, true);
  Press(*dialog, IDOK);
  PostedTexts();
  Return(chased, '5', 3);
  trader->Drain();
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  const CThostFtdcInputOrderFieldEx& r = trader->insertedOrders[0];
  EXPECT_STREQ(r.BrokerID, "9999");
  EXPECT_STREQ(r.InvestorID, "00012345");
  EXPECT_STREQ(r.InstrumentID, "cu1912");
  EXPECT_STREQ(r.ExchangeID, "SHFE");
  EXPECT_EQ(r.OrderPriceType, '2');
  EXPECT_EQ(r.Direction, '0');
  EXPECT_STREQ(r.CombOffsetFlag, "0");
  EXPECT_STREQ(r.CombHedgeFlag, "1");
  EXPECT_EQ(r.LimitPrice, 47020.0);
  EXPECT_EQ(r.VolumeTotalOriginal, 3);
  EXPECT_EQ(r.TimeCondition, '3');
  EXPECT_STREQ(r.InsertDate, "20191216");
  EXPECT_STREQ(r.InsertTime, "09:31:07");
  EXPECT_EQ(r.VolumeCondition, '1');
  EXPECT_EQ(r.MinVolume, 1);
  EXPECT_EQ(r.ContingentCondition, '1');
  EXPECT_EQ(r.StopPrice, 0.0);
  EXPECT_EQ(r.ForceCloseReason, '0');
  EXPECT_EQ(r.IsAutoSuspend, 0);
  EXPECT_EQ(r.UserForceClose, 0);
  EXPECT_EQ(r.RequestID, 1);
  EXPECT_EQ(std::strlen(r.OrderLocalID), 16u);
  EXPECT_EQ(std::memcmp(r.szText243, "001\0tagged", 11), 0);
  EXPECT_EQ(r.llOrderQty, 0);
  EXPECT_STREQ(r.szOptNum, "");
  // The lists were told; their copy has no password.
  const std::vector<TestWindows::Message> posted = Posted();
  const auto listing = std::find_if(posted.begin(), posted.end(), [](const auto& m) { return m.number == WM_ORDERINSERTREQ; });
  ASSERT_NE(listing, posted.end());
  const auto* listed = reinterpret_cast<const CThostFtdcInputOrderFieldEx*>(listing->lParam);
  EXPECT_STREQ(listed->OrderLocalID, r.OrderLocalID);
  EXPECT_STREQ(listed->Password, "");
  for (const auto& message : posted) TestWindows::Receive(message);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ChaseDialogTest, TheReplacementOnTheMaOptionCounter) {
  UseTrader(kCounterJz);
  tradecore::SetSessionState(true, true);
  tradecore::SetMaAccountValues(
      {.custCode = 7, .cuacctCode = 880011, .intOrg = 42, .stkbd = "15", .trdacct = "ABCDEFGHIJK", .stkpbu = ""});
  tradecore::SetOptionNumber("10001234", "90001234");
  // The business code tells the side: a wrong one sends the opposite order.
  struct Side {
    char direction;
    char offset;
    int stkBiz;
  };
  for (const Side side : {Side{'1', '0', 402}, Side{'0', '1', 403}, Side{'0', '0', 400}, Side{'1', '1', 401}}) {
    SCOPED_TRACE(side.stkBiz);
    // Each chase a second after the last: TradeCore asks the counter at most once a second.
    clock.Advance(1000);
    trader->insertedOrders.clear();
    const CThostFtdcOrderFieldEx option = RestingOrder("123", "777",
                                                       {.instrument = "10001234",
                                                        .exchange = "SSE",
                                                        .status = '1',
                                                        .direction = side.direction,
                                                        .offset = side.offset,
                                                        .volume = 5,
                                                        .left = 3});
    CCatchPriceOrderDlg* dialog = Open(option);
    ASSERT_NE(dialog, nullptr);
    TypePrice(*dialog, "0.1234");
    Press(*dialog, IDOK);
    PostedTexts();
    // The counter's own record of the order, which TradeCore asks for after the cancel's answer,
    // tells it cancelled with 2 left.
    CThostFtdcOrderFieldEx ended = option;
    ended.OrderStatus = '5';
    ended.VolumeTotal = 2;
    trader->queriedOrders = {ended};
    const int followRequest = Order_iGetRequestID(false) + 1;
    CancelTaken(option, 2);
    // TradeCore's order query goes out at the counter's pace: up to a second after its last
    // query (the funds query the chase before brought), then its answer comes.
    clock.Advance(1000);
    testing_support::PumpUntilIdle();
    trader->Drain();
    testing_support::PumpUntilIdle();
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    const CThostFtdcInputOrderFieldEx& r = trader->insertedOrders[0];
    const char* raw = reinterpret_cast<const char*>(&r);
    EXPECT_STREQ(r.BrokerID, "");
    EXPECT_STREQ(r.InstrumentID, "10001234");
    EXPECT_STREQ(r.ExchangeID, "SSE");
    EXPECT_EQ(r.Direction, side.direction);
    EXPECT_EQ(r.CombOffsetFlag[0], side.offset);
    EXPECT_EQ(r.VolumeTotalOriginal, 2);
    EXPECT_EQ(r.LimitPrice, 0.1234);
    // TradeCore's funds query, at most one a second, may go before it or after.
    EXPECT_GT(r.RequestID, followRequest) << "after TradeCore's order query";
    EXPECT_EQ(r.llCuacctCode, 880011);
    EXPECT_EQ(r.iIntOrg, 42);
    EXPECT_STREQ(r.szStkbd, "15");
    EXPECT_EQ(std::string(raw + 575, 11), "ABCDEFGHIJK") << "the account fills its field";
    EXPECT_STREQ(r.szOptNum, "90001234");
    EXPECT_STREQ(r.szOrderPrice, "0.1234");
    EXPECT_EQ(r.llOrderQty, 2);
    EXPECT_EQ(r.iStkBiz, side.stkBiz);
    EXPECT_EQ(r.iStkBizAction, 130);
    EXPECT_EQ(r.iOrderBsn, std::stoi(r.OrderLocalID)) << r.OrderLocalID;
    const auto noted = tradecore::OrderLocalIDsSet();
    ASSERT_FALSE(noted.empty());
    EXPECT_EQ(std::string(noted.back().first.GetString()), r.OrderLocalID);
    EXPECT_EQ(noted.back().second, r.iOrderBsn);
    EXPECT_EQ(Dialog(), nullptr);
    PostedTexts();
  }
}

// A conditional order that has not triggered is chased with its trigger: a replacement at a
// trigger price of 0 would trigger at once (or never, for a "<" condition).
TEST_F(ChaseDialogTest, AConditionalOrderKeepsItsTriggerPrice) {
  CThostFtdcOrderFieldEx conditional = RestingOrder("L2", "  8", {.status = 'b', .volume = 5, .left = 5});
  conditional.ContingentCondition = '6';
  conditional.StopPrice = 47500;
  CCatchPriceOrderDlg* dialog = Open(conditional);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Cell(0, columns::kStatus), "尚未触发");
  EXPECT_EQ(Cell(0, columns::kTrigger), "当最新价>=47500时触发");
  Press(*dialog, IDOK);
  PostedTexts();
  Return(conditional, '5', 5);
  trader->Drain();
  ASSERT_EQ(trader->insertedOrders.size(), 1u);
  EXPECT_EQ(trader->insertedOrders[0].ContingentCondition, '6');
  EXPECT_EQ(trader->insertedOrders[0].StopPrice, 47500.0);
  PostedTexts();
  const int replacement = Page().FindRowByLocalID(trader->insertedOrders[0].OrderLocalID);
  ASSERT_GE(replacement, 0);
  EXPECT_EQ(Cell(replacement, columns::kTrigger), "当最新价>=47500时触发");
}

TEST_F(ChaseDialogTest, AFailedReplacementIsToldAndTheDialogStays) {
  trader->requestResults["ReqOrderInsert"] = -1;
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  Press(*dialog, IDOK);
  PostedTexts();
  tradecore::ClearCallJournal();
  Return(chased, '5', 3);
  EXPECT_EQ(PostedTexts(), (Msgs{"WM_ORDERINSERTREQ", "WM_CATCHPRICEORDERINSERTRSP 调用下单接口失败"}));
  const std::vector<std::string> journal = tradecore::CallJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Order_UpdateFromOrderList"), journal.end());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Text(*Dialog(), ids::kStatus), "调用下单接口失败");
  // No further return tries again.
  Return(chased, '5', 3);
  EXPECT_TRUE(PostedTexts().empty());

  // Without a trader object nothing is sent and nothing claims it was (the order works again in
  // TradeCore's book, as after a login, so "确认" cancels it): neither the new order...
  Order_ClearOrderList();
  tradecore::ForgetOrderEnds();
  tradecore::AddOrderReturn(chased);
  Press(*Dialog(), IDOK);
  PostedTexts();
  tradecore::AttachTrader(nullptr);
  CThostFtdcOrderFieldEx cancelled = chased;
  cancelled.OrderStatus = '5';
  Dialog()->SendMessage(WM_CATCHPRICEORDERRTN, reinterpret_cast<WPARAM>(&cancelled), order_messages::kChaseOrderEnded);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Text(*Dialog(), ids::kStatus), "下单失败, 没有登录");
  // ...nor the cancel.
  Press(*Dialog(), IDOK);
  EXPECT_EQ(Text(*Dialog(), ids::kStatus), "撤单失败");
}

TEST_F(ChaseDialogTest, TheSessionLostBeforeTheReplacementIsTold) {
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  Press(*dialog, IDOK);
  tradecore::SetSessionState(true, false);
  Return(chased, '5', 3);
  trader->Drain();
  EXPECT_TRUE(trader->insertedOrders.empty());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Text(*Dialog(), ids::kStatus), "下单失败, 没有登录");
}

TEST_F(ChaseDialogTest, ARefusedCancelIsShown) {
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  Press(*dialog, IDOK);
  CThostFtdcInputOrderActionFieldEx action{};
  fixed_text::SetText(action.OrderLocalID, "L1");
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = 26;
  fixed_text::SetText(rsp.ErrorMsg, "报单已全部成交");
  trader->Deliver([action, rsp](CThostFtdcTraderSpiEx& spi) { spi.OnRspOrderAction(&action, &rsp, 1, true); });
  trader->Drain();
  testing_support::PumpUntilIdle();
  // The chase is disarmed and says so: "确认" works again.
  EXPECT_EQ(Text(*dialog, ids::kStatus), "撤单失败, ErrMsg=报单已全部成交, 追单已停止");
  EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
  // A refused request call is told at once.
  trader->requestResults["ReqOrderAction"] = -1;
  Press(*dialog, IDOK);
  EXPECT_EQ(Text(*dialog, ids::kStatus), "撤单失败");
}

// The counter refuses the new order: the chase says why and stays, and sends nothing more; the new
// order's row reads the counter's text. The ma adapters pass the refusal on without the order's
// record, named only by the request id it went out with; CTP's counter gives the record.
TEST_F(ChaseDialogTest, ARefusedReplacementIsToldInTheChaseAndItsRow) {
  struct Case {
    const char* name;
    int counter;
    const char* rowStatus;
  };
  const Case cases[] = {
      {"ma option", kCounterJz, "下单失败"},
      {"ma stock", kCounterJzStk, "下单失败"},
      {"ctp", kCounterCtp, "已撤单"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseTrader(c.counter);
    tradecore::SetSessionState(true, true);
    tradecore::SetMaAccountValues({7, 880011, 42, "15", "A000000001", ""});
    tradecore::SetOptionNumber("cu1912", "90001234");
    trader->answerInserts = false;
    const CThostFtdcOrderFieldEx order = RestingOrder("123", "777", {.status = '3', .volume = 3, .left = 3});
    CCatchPriceOrderDlg* dialog = Open(order);
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, IDOK);
    CancelTaken(order, 3);
    if (c.counter != kCounterCtp) Refresh(order, '5', 3);
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    ASSERT_NE(Dialog(), nullptr) << "the dialog waits for the counter's word of the new order";
    EXPECT_EQ(Text(*Dialog(), ids::kStatus), "正在下单");
    if (c.counter == kCounterJzStk) {
      EXPECT_FALSE(testing_support::SaveWindowPicture(*Dialog(), "chase-awaiting-new-order").empty());
    }
    const CThostFtdcInputOrderFieldEx replacement = trader->insertedOrders[0];
    const int requestId = trader->insertRequestIds[0];
    CThostFtdcRspInfoFieldEx rsp{};
    rsp.ErrorID = -201;
    fixed_text::SetText(rsp.ErrorMsg, "委托数量或代码错误");
    const bool withRecord = c.counter == kCounterCtp;
    trader->Deliver([replacement, rsp, requestId, withRecord](CThostFtdcTraderSpiEx& spi) {
      spi.OnRspOrderInsert(withRecord ? &replacement : nullptr, &rsp, requestId, true);
    });
    Settle();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Text(*Dialog(), ids::kStatus), "下单失败, ErrMsg=委托数量或代码错误");
    EXPECT_FALSE(Dialog()->GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing more goes out";
    if (c.counter == kCounterJzStk) {
      EXPECT_FALSE(testing_support::SaveWindowPicture(*Dialog(), "chase-new-order-refused").empty());
    }
    const int row = Page().FindRowByLocalID(replacement.OrderLocalID);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, columns::kStatus), c.rowStatus);
    EXPECT_EQ(Cell(row, columns::kStatusMsg), "委托数量或代码错误");
    // The chased order's end told again brings nothing.
    Refresh(order, '5', 3);
    Return(order, '5', 3);
    EXPECT_EQ(trader->insertedOrders.size(), 1u);
    Press(*Dialog(), IDCANCEL);
    PostedTexts();
  }
}

// The counter's first word of the new order, by its status: an order the counter took (working,
// filled, part filled and ended, waiting for its trigger) closes the chase; one that ended with
// nothing traded was not taken, whatever ended it, and the chase says so and stays; before the
// counter's word (TradeCore's own record, or a status nobody knows) it waits.
TEST_F(ChaseDialogTest, TheNewOrdersFirstWordClosesTheChaseOnlyWhenTheCounterTookIt) {
  struct Case {
    char status;
    const char* shown;  // the status line; null: the dialog closed
  };
  const Case cases[] = {
      {'3', nullptr},
      {'0', nullptr},
      {'2', nullptr},
      {'b', nullptr},
      {'5', "下单失败, ErrMsg=柜台拒绝"},
      {'4', "下单失败, ErrMsg=柜台拒绝"},
      {'6', "下单失败, ErrMsg=柜台拒绝"},
      {'a', "正在下单"},
      {'x', "正在下单"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.status));
    trader->insertedOrders.clear();
    trader->answerInserts = false;
    CCatchPriceOrderDlg* dialog = Open(chased);
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, IDOK);
    Return(chased, '5', 3);
    ASSERT_EQ(trader->insertedOrders.size(), 1u);
    CThostFtdcOrderFieldEx word = RestingOrder(trader->insertedOrders[0].OrderLocalID, "  9", {.volume = 3, .left = 3});
    fixed_text::SetText(word.StatusMsg, "柜台拒绝");
    Return(word, c.status, 3);
    ASSERT_EQ(Dialog() != nullptr, c.shown != nullptr);
    if (c.shown != nullptr) {
      EXPECT_EQ(Text(*Dialog(), ids::kStatus), c.shown);
      EXPECT_FALSE(Dialog()->GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing more goes out";
      Press(*Dialog(), IDCANCEL);
    }
    EXPECT_EQ(trader->insertedOrders.size(), 1u);
    PostedTexts();
  }
}

TEST_F(ChaseDialogTest, TheListClosedWhileTheDialogIsOpen) {
  // Before "确认": the dialog then does nothing.
  CCatchPriceOrderDlg* dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  CloseView();
  Press(*dialog, IDOK);
  trader->Drain();
  EXPECT_TRUE(trader->actions.empty());
  EXPECT_EQ(Text(*dialog, ids::kStatus), "");
  Press(*dialog, IDCANCEL);
  ASSERT_EQ(Dialog(), nullptr);

  // After "确认": the replacement under way still goes out.
  dialog = Open(chased);
  ASSERT_NE(dialog, nullptr);
  Press(*dialog, IDOK);
  CloseView();
  Return(chased, '5', 3);
  trader->Drain();
  EXPECT_EQ(trader->insertedOrders.size(), 1u);
  EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
}  // namespace returns_test
