// The returns view as the host shows it: its page, the forwarding of TradeCore's messages, the
// quote registration of the listed instruments, the "刷新" query, the clean-up after a login and
// the selection link.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ReturnsFixture.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/ModuleEntry.h"

namespace returns_test {
namespace {

using ReturnsViewTest = ReturnsTest;

const void* Owner(COrderRtnView& view) { return static_cast<const VQDBaseView*>(&view); }

TEST_F(ReturnsViewTest, ItIsCreatedByNameAndShowsItsPage) {
  CRuntimeClass* runtime = CRuntimeClass::FromName("COrderRtnView");
  ASSERT_NE(runtime, nullptr);
  std::unique_ptr<CObject> made(runtime->CreateObject());
  auto* created = dynamic_cast<COrderRtnView*>(made.get());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(std::string(created->m_strViewName.GetString()), "委托回报");

  COrderRtnView& view = ShowView(1000, 300);
  ASSERT_NE(view.GetOrderRtnDlg(), nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(Page()));
  // The page fills the view below the name band; the list fills the page below its buttons.
  CRect viewRect, pageRect, listRect;
  view.GetClientRect(&viewRect);
  Page().GetWindowRect(&pageRect);
  view.ScreenToClient(&pageRect);
  // The page's top edge sits exactly at the name band's height, so nothing is drawn between the
  // band and the page.
  EXPECT_EQ(pageRect.top, view.m_nViewNameHeight);
  EXPECT_EQ(pageRect.Width(), viewRect.Width());
  List().GetWindowRect(&listRect);
  Page().ScreenToClient(&listRect);
  // The list starts 25 pixels down the page, which leaves the band for the buttons and radios
  // checked below.
  EXPECT_EQ(listRect.top, 25);
  EXPECT_EQ(listRect.Width(), pageRect.Width());
  // Visible controls and hidden ones as the template has them.
  for (UINT id : {IDC_BTN_RTN_CANCELALL, IDC_BTN_RTN_REFRESH, IDC_RDO_RTN_ALL, IDC_RDO_RTN_CANCELLED}) {
    // Each id is streamed into the failure message so a failing control can be named.
    EXPECT_TRUE(testing_support::IsDrawn(*Page().GetDlgItem(static_cast<int>(id)))) << id;
  }
  for (UINT id : {IDC_CMB_RTN_FILTER, IDC_BTN_RTN_EXPORT}) {
    EXPECT_FALSE(testing_support::IsDrawn(*Page().GetDlgItem(static_cast<int>(id)))) << id;
  }
  EXPECT_EQ(List().GetColumnWidth(columns::kOffset), 50);
  EXPECT_EQ(List().GetColumnWidth(columns::kTrigger), 150);
  // The alignment text is compared whole, so adding, removing or reordering a column changes this
  // string.
  EXPECT_EQ(std::string(List().GetCellAlignText().GetString()), "LLLLLLRRRRLLLLLLR");
  // Esc does not close the page.
  testing_support::PressKey(List(), 0x01000000 /* Qt::Key_Escape */);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(testing_support::IsDrawn(Page()));
}

// Every record-carrying message is freed once, with the page and after FreeDlg.
TEST_F(ReturnsViewTest, EveryForwardedRecordIsFreedOnce) {
  UseCounter(1);
  ShowView();
  const CThostFtdcInputOrderFieldEx input = MakeInputOrder("L1");
  const CThostFtdcOrderFieldEx order = MakeOrder({});
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.OrderLocalID, "L1");
  trade.Volume = 1;
  CThostFtdcInputOrderActionFieldEx action{};
  fixed_text::SetText(action.OrderLocalID, "L1");
  CThostFtdcAmericaOptionsExecuteFieldEx exec{};
  fixed_text::SetText(exec.OrderLocalID, "E1");
  CThostFtdcRspInfoFieldEx rsp{};
  struct Message {
    UINT number;
    const void* w;
    const void* l;
  };
  // Responses carry the response info in w; requests and returns pass null there. Each l points at
  // the record that message type carries.
  const Message messages[] = {
      {WM_ORDERINSERTREQ, nullptr, &input},        {WM_ORDERINSERTRSP, &rsp, &input},
      {WM_CATCHPRICEORDERINSERTRSP, &rsp, &input}, {WM_AMERICAOPTEXECINSERTREQ, nullptr, &exec},
      {WM_AMERICAOPTEXECINSERTRSP, &rsp, &exec},   {WM_AMERICAOPTEXECCANCELREQ, nullptr, &exec},
      {WM_AMERICAOPTEXECCANCELRSP, &rsp, &exec},   {WM_ORDERACTIONREQ, nullptr, &action},
      {WM_ORDERACTIONRSP, &rsp, &action},          {WM_ORDERRTN, nullptr, &order},
      {WM_TRADERTN, nullptr, &trade},
  };
  // The first pass posts while the page exists to take the records; the second pass posts after
  // FreeDlg, when no page is there, and still nothing may stay alive.
  for (bool withPage : {true, false}) {
    SCOPED_TRACE(withPage ? "with its page" : "after FreeDlg");
    if (!withPage) View().FreeDlg();
    EXPECT_EQ(View().GetOrderRtnDlg() != nullptr, withPage);
    for (const Message& m : messages) {
      // The live count is read before each post and must match afterwards, so whatever a single
      // message allocated is released, whichever pass it is in.
      const long before = testing_support::LiveNothrowObjects();
      PostFromTradeCore(m.number, m.w, m.l);
      EXPECT_EQ(testing_support::LiveNothrowObjects(), before) << m.number;
    }
  }
}

TEST_F(ReturnsViewTest, FreeDlgDestroysThePageSoItWithdrawsItsInstruments) {
  // The return is added before the view is shown, so the page lists it as soon as it is created.
  tradecore::AddOrderReturn(MakeOrder({.localID = "A", .instrument = "rb2001"}));
  COrderRtnView& view = ShowView();
  EXPECT_EQ(CSymbolRegistry::Instance().SymbolsOf(Owner(view)), (std::vector<std::string>{"9:rb2001"}));
  // Reset clears the journal, so the journal below holds only what FreeDlg caused.
  CSymbolRegistry::Instance().Reset();
  view.FreeDlg();
  EXPECT_EQ(CSymbolRegistry::Instance().Journal(), (std::vector<std::string>{"unregister 9:rb2001"}));
}

// Closing the frame withdraws every symbol and leaks nothing.
TEST_F(ReturnsViewTest, ClosingTheFrameUnregistersEverySymbol) {
  const long before = testing_support::LiveNothrowObjects();
  tradecore::AddOrderReturn(MakeOrder({.localID = "A", .instrument = "cu1912"}));
  tradecore::AddOrderReturn(MakeOrder({.localID = "B", .instrument = "600000", .exchange = "SSE"}));
  tradecore::AddOrderReturn(MakeOrder({.localID = "C", .instrument = "10001234", .exchange = "SSE"}));
  // Order D has no volume left, so it stays out of the registered symbols below.
  tradecore::AddOrderReturn(MakeOrder({.localID = "D", .instrument = "rb2001", .left = 0}));  // not registered
  COrderRtnView& view = ShowView();
  const void* owner = Owner(view);
  // The symbols are compared as a whole vector, so their order in SymbolsOf matters as well as
  // their set.
  EXPECT_EQ(CSymbolRegistry::Instance().SymbolsOf(owner),
            (std::vector<std::string>{"9:600000", "9:cu1912", "109:5;10001234"}));
  // CloseView goes through the whole frame teardown rather than FreeDlg, and the owner pointer was
  // saved beforehand because the view is gone afterwards.
  CloseView();
  EXPECT_TRUE(CSymbolRegistry::Instance().SymbolsOf(owner).empty());
  // The live count taken before any return was added must be reached again once the frame is
  // closed.
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
}

TEST_F(ReturnsViewTest, RegistrationBatchesOnceEachSymbolWhateverItsCase) {
  COrderRtnView& view = ShowView();
  // The journal is cleared after the page has registered its own instruments, so each case's
  // expected entries start from empty.
  CSymbolRegistry::Instance().Reset();
  struct Case {
    std::vector<CString> instruments;
    std::vector<std::string> journal;  // what reached the quote side, in addition
  };
  const Case cases[] = {
      {{"ag2106"}, {"register 9:ag2106"}},
      {{"AG2106", "ag2106"}, {}},                       // the same symbol in another case
      {{"10001234", "semi0", "abc3"}, {"register 109:5;10001234,9:;semi0,109:abc;3"}},  // ";" at 1, 0, 3
      {{"nosym", "unknown"}, {}},                       // no symbol id
      {{}, {}},                                         // empty batch
      {{"cu1912", "cu1912"}, {"register 9:cu1912"}},    // a name sent twice
  };
  // The expected journal accumulates across cases because the registry journal is never reset
  // between them.
  std::vector<std::string> journal;
  for (const Case& c : cases) {
    // The message passes a pointer to a non-const vector, so each case hands over its own copy
    // rather than the constant table entry.
    std::vector<CString> instruments = c.instruments;
    view.SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&instruments));
    journal.insert(journal.end(), c.journal.begin(), c.journal.end());
    EXPECT_EQ(CSymbolRegistry::Instance().Journal(), journal);
  }
  // A null LPARAM is accepted and answered with 0.
  EXPECT_EQ(view.SendMessage(WM_REGISTERINSTRUMENTS, 0, 0), 0);
  // Five distinct symbols remain from the cases above: ag2106, the three from the batch with ";",
  // and cu1912. The upper-case duplicate, the unknown names and the repeated name add none.
  EXPECT_EQ(view.GetRegisteredSymbols().size(), 5u);
}

// An unregistered symbol stays listed: the view withdraws it again when it goes.
TEST_F(ReturnsViewTest, AnUnregisteredSymbolIsWithdrawnAgainAtTheEnd) {
  COrderRtnView& view = ShowView();
  std::vector<CString> instruments = {"cu1912"};
  view.SendMessage(WM_REGISTERINSTRUMENTS, 0, reinterpret_cast<LPARAM>(&instruments));
  CString one = "cu1912";
  view.SendMessage(WM_UNREGISTERINSTRUMENT, 0, reinterpret_cast<LPARAM>(&one));
  CString empty = "nosym";
  view.SendMessage(WM_UNREGISTERINSTRUMENT, 0, reinterpret_cast<LPARAM>(&empty));
  // Unregistering does not drop cu1912 from the view's own list, and "nosym" has no symbol id, so
  // the count stays at 1.
  EXPECT_EQ(view.GetRegisteredSymbols().size(), 1u);
  // The journal is cleared so that only the unregister caused by closing is seen.
  CSymbolRegistry::Instance().Reset();
  CloseView();
  EXPECT_EQ(CSymbolRegistry::Instance().Journal(), (std::vector<std::string>{"unregister 9:cu1912"}));
}

// The page names each listed instrument with open volume, twice when listed twice, and names an
// option without instrument id "%s%s-%c-%d" whatever its type.
TEST_F(ReturnsViewTest, ThePageNamesItsInstrumentsAsListed) {
  tradecore::AddOrderReturn(MakeOrder({.localID = "A", .sysID = "3", .instrument = "cu1912"}));
  tradecore::AddOrderReturn(MakeOrder({.localID = "B", .sysID = "2", .instrument = "cu1912"}));
  // Order C has an empty instrument, so its name is built from the product, the expiry month, the
  // option type and the strike.
  CThostFtdcOrderFieldEx option = MakeOrder({.localID = "C", .sysID = "1", .instrument = ""});
  fixed_text::SetText(option.ProductID, "IO");
  fixed_text::SetText(option.ExpireMonth, "202001");
  option.OptionsType = 'N';
  option.StrikePrice = 3000.7;
  tradecore::AddOrderReturn(option);
  ShowView();
  std::vector<std::string> names;
  for (const CString& name : Page().GetInstruments()) names.emplace_back(name.GetString());
  // Worked example: product IO plus the last four characters of the expiry month, then type N,
  // then the strike truncated to 3000, gives "IO2001-N-3000". cu1912 appears twice because two
  // orders list it.
  EXPECT_EQ(names, (std::vector<std::string>{"cu1912", "cu1912", "IO2001-N-3000"}));
}

// The selected row's instrument becomes the view's symbol and is announced to its link group.
TEST_F(ReturnsViewTest, AClickedRowSetsTheViewsSymbol) {
  // The local view records the last market and symbol it was told about, so the test can see what
  // the link group announced.
  class LinkedView : public VQDBaseView {
   public:
    void ChangeSymbol(const CView*, unsigned char, unsigned char market, const CString& symbol,
                      const CString&) override {
      heard = std::to_string(market) + ":" + symbol.GetString();
    }
    std::string heard;
  };
  LinkedView linked;
  // The linked view and the returns view are given the same sync type, 3, which puts them in one
  // link group.
  linked.SetSyncType(3);
  struct Case {
    const char* instrument;
    const char* exchange;
    unsigned char market;
    const char* symbol;
  };
  const Case cases[] = {
      {"600000", "SSE", 27, "600000"},
      {"000001", "SZE", 26, "000001"},
      {"cu1912", "SHFE", 9, "cu1912"},
      {"10001234", "SSE", 'm', "5;10001234"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string id = "S" + std::to_string(i);
    // The sysIDs count down from "  4" to "  1", so row i is expected to hold case i; the test
    // relies on the highest sysID being listed first.
    const std::string sys = "  " + std::to_string(4 - i);
    tradecore::AddOrderReturn(MakeOrder({.localID = id.c_str(), .sysID = sys.c_str(), .instrument = cases[i].instrument,
                                         .exchange = cases[i].exchange}));
  }
  COrderRtnView& view = ShowView();
  view.SetSyncType(3);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].instrument);
    // The click lands on the instrument column of row i, and the event queue is then drained so
    // the selection is handled before anything is read.
    ASSERT_TRUE(testing_support::ClickListCell(List(), static_cast<int>(i), columns::kInstrument));
    testing_support::PumpUntilIdle();
    unsigned char market = 0;
    CString code;
    view.GetCurrSymbolInfo(market, code);
    EXPECT_EQ(market, cases[i].market);
    EXPECT_EQ(std::string(code.GetString()), cases[i].symbol);
    // The linked view hears the same market and code that the returns view reports through
    // GetCurrSymbolInfo.
    EXPECT_EQ(linked.heard, std::to_string(cases[i].market) + ":" + cases[i].symbol);
  }
}

// A page hosted by a window that is no trading view links nothing.
TEST_F(ReturnsViewTest, APageOutsideATradingViewLinksNothing) {
  tradecore::AddOrderReturn(MakeOrder({.localID = "A"}));
  CWnd host;
  // The host is a plain window with no trading view around it.
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 300), nullptr, 0));
  COrderRtnDlg page(&host);
  ASSERT_TRUE(page.CreateDlg());
  testing_support::PumpUntilIdle();
  ASSERT_EQ(page.GetList().GetItemCount(), 1);
  // Clicking a row here must complete and do nothing more; nothing is asserted after the click.
  EXPECT_TRUE(testing_support::ClickListCell(page.GetList(), 0, columns::kInstrument));
  testing_support::PumpUntilIdle();
  // The page is destroyed before its host.
  page.DestroyWindow();
  host.DestroyWindow();
}

// The hidden filter combo refreshes the rows without being read: the radios still decide.
TEST_F(ReturnsViewTest, TheHiddenComboRefreshesWithoutBeingRead) {
  tradecore::AddOrderReturn(MakeOrder({.localID = "A", .status = '3'}));
  ShowView();
  // With the pending radio chosen, the filter comes from the radio.
  ClickControl(IDC_RDO_RTN_PENDING);
  tradecore::AddOrderReturn(MakeOrder({.localID = "B", .status = '3'}));
  // B has the same status as A and C does not, so only A and B are expected whatever the combo
  // says.
  tradecore::AddOrderReturn(MakeOrder({.localID = "C", .status = '0'}));
  CWnd* combo = Page().GetDlgItem(static_cast<int>(IDC_CMB_RTN_FILTER));
  ASSERT_NE(combo, nullptr);
  static_cast<CComboBox*>(combo)->SetCurSel(2);  // "已完全成交": not what the rows follow
  Page().SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDC_CMB_RTN_FILTER), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  testing_support::PumpUntilIdle();
  std::vector<std::string> shown = Column(columns::kOrderLocalID);
  // The ids are sorted because only which rows are shown is checked, not their order.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
}

// Counter texts go into the log as text: a local id that looks like a format is written as it is.
TEST_F(ReturnsViewTest, LogLinesCarryCounterTextAsText) {
  // The settings file is written in the working directory and then reloaded, so the log flag is on
  // before the view starts logging.
  std::ofstream("O_TradeCoreSetting.ini") << "[OrderSetting]\r\nEnableOrderLibLog=1\r\n";
  tradecore::ReloadSettings();
  ASSERT_TRUE(Order_GetEnableOrderLibLogFlag());
  ShowView();
  // The local id contains format directives; the log must carry these characters as plain text.
  const CThostFtdcInputOrderFieldEx request = MakeInputOrder("%s%n%s");
  Page().OnOrderInsertReq(&request);
  const CThostFtdcOrderFieldEx order = MakeOrder({.localID = "%s%n%s"});
  Page().OnOrderRtn(&order);
  std::string log;
  // Every file in the working directory whose name starts with "TradeCore_" is read and joined, so
  // the assertions do not depend on the log file's exact name.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename().string().rfind("TradeCore_", 0) == 0) log += ReadFile(entry.path().filename().string());
  }
  EXPECT_NE(log.find("COrderRtnDlg::OnOrderRtn into"), std::string::npos) << log;
  EXPECT_NE(log.find("COrderRtnDlg::OnOrderRtn(%s%n%s) : nIndex = 0"), std::string::npos) << log;
}

TEST_F(ReturnsViewTest, TheOffsetColumnFollowsTheCounterOfTheLogin) {
  ShowView();
  struct Case {
    int counter;
    int width;
  };
  // Counters 3 and 4 hide the offset column (width 0), while 1, 2 and 5 show it at 50. The order
  // alternates, so each switch is checked in both directions.
  const Case cases[] = {{3, 0}, {1, 50}, {4, 0}, {2, 50}, {5, 50}};
  for (const Case& c : cases) {
    UseCounter(c.counter);
    // The message is posted rather than sent, so it is handled when the queue drains.
    View().PostMessage(g_uMsgOrderLoginOkUiClean, 0, 0);
    testing_support::PumpUntilIdle();
    EXPECT_EQ(List().GetColumnWidth(columns::kOffset), c.width) << c.counter;
  }
}

// "刷新": the synchronous order query, its boxes byte for byte, and its end after every start.
class ReturnsQueryTest : public ReturnsTest {
 protected:
  void SetUp() override {
    ReturnsTest::SetUp();
    trader = new FakeTrader();  // TradeCore ends it
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    tradecore::SetSessionState(true, true);
    // Both waits are 3000; the time-out test advances the manual clock by exactly that amount.
    tradecore::SetWaitTimes(3000, 3000);
  }

  // Only query-related calls and the two list and ref-map calls are kept, so other TradeCore
  // traffic does not disturb the sequence checks.
  std::vector<std::string> QueryCalls() {
    std::vector<std::string> calls;
    for (const std::string& call : tradecore::CallJournal()) {
      if (call.find("Query") != std::string::npos || call.find("Qry") != std::string::npos ||
          call == "Order_ClearOrderList" || call == "Order_SetOrderRefMapFlag") {
        calls.push_back(call);
      }
    }
    return calls;
  }

  FakeTrader* trader = nullptr;
};

TEST_F(ReturnsQueryTest, ASuccessfulQueryListsTheCountersOrders) {
  tradecore::AddOrderReturn(MakeOrder({.localID = "OLD"}));
  ShowView();
  ASSERT_EQ(Rows(), 1);
  // The queried orders replace OLD. Q1 has the higher sysID and is listed first.
  trader->queriedOrders = {MakeOrder({.localID = "Q1", .sysID = "  2"}), MakeOrder({.localID = "Q2", .sysID = "  1"})};
  tradecore::ClearCallJournal();
  ClickControl(IDC_BTN_RTN_REFRESH);
  EXPECT_EQ(Column(columns::kOrderLocalID), (std::vector<std::string>{"Q1", "Q2"}));
  EXPECT_EQ(QueryCalls(), (std::vector<std::string>{"Order_IsQuerying", "Order_StartTodayQuery",
                                                    "Order_SetOrderRefMapFlag", "Order_ClearOrderList",
                                                    "Order_ReqQryOrder", "Order_StopTodayQuery",
                                                    "Order_SetOrderRefMapFlag"}));
  EXPECT_FALSE(trader->GetOrderRefMapFlag());
  EXPECT_STREQ(trader->lastOrderQuery.BrokerID, "9999");
  EXPECT_STREQ(trader->lastOrderQuery.InvestorID, "00012345");
  EXPECT_EQ(trader->lastOrderQuery.chQueryFlag, 'a');
  // The reserved block byte for byte: the trading day at 112 and at 121, "0" at 130, each
  // zero-filled to its width, and nothing else written.
  const char* block = trader->lastOrderQuery.Reserved93;
  // The block starts at offset 93, so offsets 112, 121 and 130 become indices 19, 28 and 37. Each
  // trading-day copy is 8 bytes wide and the "0" is 1 byte; every other byte must stay zero.
  std::string expected(sizeof trader->lastOrderQuery.Reserved93, '\0');
  expected.replace(112 - 93, 8, "20191216");
  expected.replace(121 - 93, 8, "20191216");
  expected.replace(130 - 93, 1, "0");
  EXPECT_EQ(std::string(block, sizeof trader->lastOrderQuery.Reserved93), expected);
}

// "刷新" a moment after another query went out (TradeCore's positions query after a trade): the
// order query waits for its turn at the counter's pace, on the clock, and lists the answer; no box.
TEST_F(ReturnsQueryTest, ARefreshJustAfterAnotherQueryWaitsItsTurnAndLists) {
  testing_support::ManualClock clock;
  ShowView();
  trader->queriedOrders = {MakeOrder({.localID = "Q1", .sysID = "  2"})};
  // A positions query goes out first, and Drain delivers its answer, so the order query that
  // follows is the second one in a short span.
  Order_SendReqQryInvestorPosition();
  trader->Drain();
  testing_support::PumpUntilIdle();
  // The manual clock drives GetTickCount64, so the elapsed time measured below is the time the
  // refresh spent waiting.
  const ULONGLONG asked = GetTickCount64();
  testing_support::ModalScript script;
  ClickControl(IDC_BTN_RTN_REFRESH);
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_EQ(Column(columns::kOrderLocalID), std::vector<std::string>{"Q1"});
  EXPECT_GE(GetTickCount64() - asked, 1000u) << "it went out a second after the positions query";
}

TEST_F(ReturnsQueryTest, FailuresAreToldAndLeaveTheRowsAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(FakeTrader&)> arrange;
    const char* box;  // null: no box
    UINT icon;
    bool started;
  };
  // The busy case never starts a query and shows an information box. The disconnected case stops
  // silently. The refused request starts a query and shows an error box.
  const Case cases[] = {
      {"busy", [](FakeTrader&) { tradecore::SetAnswer("Order_IsQuerying", 1); },
       "前一个查询操作未完成，请稍后再试！", MB_ICONINFORMATION, false},
      {"disconnected", [](FakeTrader&) { tradecore::SetSessionState(false, false); }, nullptr, 0, false},
      {"request refused", [](FakeTrader& t) { t.requestResults["ReqQryOrder"] = -1; },
       "查询委托失败!\r\n调用查询接口失败!", MB_ICONSTOP, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tradecore::AddOrderReturn(MakeOrder({.localID = "OLD"}));
    ShowView();
    c.arrange(*trader);
    tradecore::ClearCallJournal();
    testing_support::ModalScript script;
    // A box is answered only when one is expected, so an unexpected box is recorded without an
    // answer.
    if (c.box != nullptr) script.AnswerMessageBox(IDOK);
    ClickControl(IDC_BTN_RTN_REFRESH);
    if (c.box != nullptr) {
      ASSERT_EQ(script.Shown().size(), 1u);
      EXPECT_EQ(script.Shown()[0].text, c.box);
      // The caption follows the icon: the error caption goes with MB_ICONSTOP, and the information
      // caption goes with everything else.
      EXPECT_EQ(script.Shown()[0].caption, c.icon == MB_ICONSTOP ? "错误提示" : "信息提示");
      EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, c.icon);
    } else {
      EXPECT_TRUE(script.Shown().empty());
    }
    EXPECT_EQ(Column(columns::kOrderLocalID), std::vector<std::string>{"OLD"});
    const std::vector<std::string> calls = tradecore::CallJournal();
    const bool started = std::find(calls.begin(), calls.end(), "Order_StartTodayQuery") != calls.end();
    EXPECT_EQ(started, c.started);
    // The stop call appears exactly when the start call does, so every started query is ended.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "Order_StopTodayQuery") != calls.end(), c.started);
    EXPECT_FALSE(trader->GetOrderRefMapFlag()) << "no later order query keys the orders again";
    CloseView();
    // The answer override, the session state and the request results are reset, so each case
    // starts from the same trader state.
    tradecore::SetAnswer("Order_IsQuerying", std::nullopt);
    tradecore::SetSessionState(true, true);
    trader->requestResults.clear();
  }
}

TEST_F(ReturnsQueryTest, ATimeOutOnTheClockIsToldAndLeavesTradeCoresListCleared) {
  testing_support::ManualClock clock;
  // The fake trader sends no answers, so the refresh can end only when the wait times out.
  trader->answerQueries = false;
  tradecore::AddOrderReturn(MakeOrder({.localID = "OLD"}));
  ShowView();
  // The click blocks in the synchronous wait, so the clock must be advanced from another thread.
  // It waits until one waiter is on the clock, then advances by the full 3000.
  std::thread timer([&clock] {
    clock.AwaitWaiters(1);
    clock.Advance(3000);
  });
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  ClickControl(IDC_BTN_RTN_REFRESH);
  timer.join();
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "查询委托失败!\r\n等待查询应答超时!");
  EXPECT_EQ(Column(columns::kOrderLocalID), std::vector<std::string>{"OLD"});
  std::vector<CThostFtdcOrderFieldEx> kept;
  // The order list was cleared before the request, and the time-out leaves it empty rather than
  // restoring the old orders.
  Order_GetOrderList(kept);
  EXPECT_TRUE(kept.empty());
  EXPECT_FALSE(trader->GetOrderRefMapFlag()) << "no later order query keys the orders again";
  const std::vector<std::string> calls = tradecore::CallJournal();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Order_StopTodayQuery"), calls.end());
}

// The front drops as the query goes out: the drop is told, the rows stay, and the adapter keys no
// later order query's answer as this one's.
TEST_F(ReturnsQueryTest, ADropIsToldAndKeysNoLaterAnswer) {
  trader->answerQueries = false;
  tradecore::AddOrderReturn(MakeOrder({.localID = "OLD"}));
  ShowView();
  // The front drops inside the ReqQryOrder call itself, and the drop is delivered at once, so the
  // query is still in progress when the view hears of it.
  trader->onRequest = [this](const std::string& name) {
    if (name != "ReqQryOrder") return;
    trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
    trader->Drain();
  };
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  ClickControl(IDC_BTN_RTN_REFRESH);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"与交易服务器的连接已断开! \r\n未收到应答。"});
  EXPECT_EQ(Column(columns::kOrderLocalID), std::vector<std::string>{"OLD"});
  EXPECT_FALSE(trader->GetOrderRefMapFlag());
  // The drop ends the query, so a later refresh is not turned away as busy.
  EXPECT_EQ(Order_IsQuerying(), 0);
}

}  // namespace
}  // namespace returns_test
