// The notice list: the notice text as plain text, the kinds, the query and the refill when
// TradeCore's list grows.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "NoticeTextReference.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeDesk/DlgNotice.h"
#include "TradeDesk/OrderMessages.h"
#include "TransferFixture.h"

namespace {

// Each case is traced by the reference's two steps: replace the two entities, then cut from the
// first "<" to the first ">" after it, until either is missing. "<<a>b>" cuts 0..3 and leaves
// "b>"; "x<i>y<z" keeps the trailing "<z" because no ">" follows; "&nb<i>sp;" joins into "&nbsp;"
// only after the entity step, so it stays; "&amp;" is not one of the two entities.
TEST(StripHtmlEntitiesTest, TagsEntitiesAndUnclosedTags) {
  struct Case {
    const char* html;
    const char* text;
  };
  for (const Case& c : {Case{"a<b>c", "ac"}, Case{"&nbsp; x", "  x"}, Case{"a<b", "a<b"}, Case{"x<i>y<z", "xy<z"},
                        Case{"<<a>b>", "b>"}, Case{"&mdash;", "\xA1\xAA"}, Case{"1&amp;2", "1&amp;2"},
                        Case{"&nb<i>sp;", "&nbsp;"}, Case{"<p>交割</p>&mdash;结算部", "交割—结算部"}, Case{"", ""},
                        Case{">a<", ">a<"}}) {
    EXPECT_EQ(CDlgNotice::StripHtmlEntities(c.html), c.text) << c.html;
    // Running the reference on the same table makes sure the expected texts are what the repeated
    // search gives, not only what the one-pass form gives.
    EXPECT_EQ(StripHtmlEntitiesByRepeatedSearch(c.html), c.text) << "the first form: " << c.html;
  }
}

// The pieces include entity halves ("&md" with "ash;", "&" with "nbsp;") and stray brackets, so
// entities and tags are often formed across piece boundaries, which the fixed table cannot cover.
TEST(StripHtmlEntitiesTest, RandomTextsStripAsTheRepeatedSearchDoes) {
  const char* pieces[] = {"<", ">", "&", "a", " ", "&nbsp;", "&mdash;", "中", "<b>", "nbsp;", "&md", "ash;"};
  // A fixed seed draws the same 2000 texts on every run, so any mismatch repeats; ASSERT stops at
  // the first one, whose text is printed.
  std::mt19937 random(20191216);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 2000; ++i) {
    CString html;
    for (int n = length(random); n > 0; --n) html += pieces[pick(random)];
    ASSERT_EQ(CDlgNotice::StripHtmlEntities(html), StripHtmlEntitiesByRepeatedSearch(html)) << html.GetString();
  }
}

// The dialog, counting the times its list is emptied.
class CountingNoticeDlg : public CDlgNotice {
 public:
  // Counts LVN_DELETEALLITEMS notifications, which the list sends when it is emptied before a
  // refill.
  int emptied = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Short-circuit order matters: the header is read only for WM_NOTIFY with a non-null lParam,
    // since other messages carry unrelated lParam values.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && header != nullptr && header->code == LVN_DELETEALLITEMS) ++emptied;
    // Every message still reaches the dialog, so counting changes none of its behaviour.
    return CDlgNotice::WindowProc(message, wParam, lParam);
  }
};

class NoticeDlgTest : public ServicesDialogTest {
 protected:
  // The dialog is destroyed only if Show created it, and pumping lets its destroy messages run
  // before the base fixture's teardown.
  void TearDown() override {
    if (dialog.GetSafeHwnd() != nullptr) dialog.DestroyWindow();
    testing_support::PumpUntilIdle();
    ServicesDialogTest::TearDown();
  }
  void Show() {
    // A fatal assertion here returns from Show only; the calling test keeps running, against a
    // dialog with no window.
    ASSERT_TRUE(dialog.Create(IDD_DLG_NOTICE, nullptr));
    dialog.ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
  }
  std::vector<std::string> Column(int column) { return ColumnOf(dialog, column); }
  // Static and taking the dialog as a parameter, so the same reading works for the fresh dialogs
  // built inside a test.
  static std::vector<std::string> ColumnOf(CDlgNotice& shown, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < shown.m_listNotice.GetItemCount(); ++row) {
      cells.emplace_back(shown.m_listNotice.GetItemText(row, column).GetString());
    }
    return cells;
  }
  void Click(UINT id) { static_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(id)))->Click(); }

  // The counting subclass, so tests can read how often the list was emptied.
  CountingNoticeDlg dialog;
};

// Notices that arrive are added to the rows, which then are the rows a dialog opened afresh shows
// (of the kind chosen); the rows shown are not made again unless another kind is chosen.
TEST_F(NoticeDlgTest, ArrivingNoticesAreAddedAsAFreshDialogShowsThem) {
  // One notice of each kind exists before opening, so both kinds start with rows.
  tradecore::AddNotice({"客户通知", "09:00:00", "<b>甲</b>"});
  tradecore::AddNotice({"交易通知", "09:01:00", "乙"});
  Show();
  struct Step {
    const char* name;
    std::vector<st_LocalNoticeField> arrived;
  };
  // Expected rows are never written out: each step compares against a dialog opened afresh, which
  // fills from TradeCore's whole list.
  const Step steps[] = {
      {"one of the kind", {{"客户通知", "09:02:00", "丙&nbsp;<i>丁</i>"}}},
      {"one of the other kind", {{"交易通知", "09:03:00", "戊"}}},
      {"several, one of no kind", {{"通知", "09:04:00", "never"}, {"客户通知", "", "己"}, {"客户通知", "09:05:00", "庚"}}},
  };
  for (UINT radio : {IDC_RDO_CUSTOMER_NOTICE, IDC_RDO_TRADING_NOTICE}) {
    Click(radio);
    // The baseline is taken after the radio click, since choosing a kind may empty and refill the
    // list; only the arrivals that follow must not.
    const int emptied = dialog.emptied;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      for (const st_LocalNoticeField& notice : step.arrived) tradecore::AddNotice(notice);
      testing_support::PumpUntilIdle();
      EXPECT_EQ(dialog.emptied, emptied) << "no row made again";
      CDlgNotice fresh;
      ASSERT_TRUE(fresh.Create(IDD_DLG_NOTICE, nullptr));
      // A fresh dialog opens on the customer kind (kind 0, checked, as the next test shows), so
      // only the trading kind needs a click.
      if (radio == IDC_RDO_TRADING_NOTICE) static_cast<CButton*>(fresh.GetDlgItem(static_cast<int>(radio)))->Click();
      testing_support::PumpUntilIdle();
      // Columns 0 to 2 hold kind, time and stripped text.
      for (int column = 0; column < 3; ++column) EXPECT_EQ(Column(column), ColumnOf(fresh, column)) << column;
      fresh.DestroyWindow();
      testing_support::PumpUntilIdle();
    }
  }
}

TEST_F(NoticeDlgTest, EachKindShowsItsOwnNoticesAndGrowthRefillsTheList) {
  tradecore::AddNotice({"客户通知", "09:00:00", "<b>甲</b>"});
  tradecore::AddNotice({"交易通知", "09:01:00", "乙&nbsp;丙"});
  // A notice of neither kind, which no list shows.
  tradecore::AddNotice({"通知", "09:02:00", "never"});
  Show();
  EXPECT_EQ(dialog.m_nNoticeKind, 0);
  EXPECT_EQ(static_cast<CButton*>(dialog.GetDlgItem(IDC_RDO_CUSTOMER_NOTICE))->GetCheck(), BST_CHECKED);
  EXPECT_EQ(Column(2), std::vector<std::string>{"甲"});
  EXPECT_EQ(Column(1), std::vector<std::string>{"09:00:00"});

  Click(IDC_RDO_TRADING_NOTICE);
  EXPECT_EQ(dialog.m_nNoticeKind, 1);
  // "&nbsp;" becomes one space in the shown text.
  EXPECT_EQ(Column(2), std::vector<std::string>{"乙 丙"});
  EXPECT_EQ(Column(0), std::vector<std::string>{"交易通知"});

  tradecore::AddNotice({"交易通知", "09:03:00", "<p>丁</p>"});
  testing_support::PumpUntilIdle();
  // A notice arriving while the trading kind is shown is appended after the existing row.
  EXPECT_EQ(Column(2), (std::vector<std::string>{"乙 丙", "丁"}));
  EXPECT_EQ(CDlgNotice::CategoryOf(7), "通知");
}

TEST_F(NoticeDlgTest, TheQueryOverEachSessionState) {
  struct Case {
    const char* name;
    bool session;
    int result;
    std::vector<std::string> boxes;
    std::vector<std::string> calls;
  };
  // On a connected session the four calls come in this order whether the request succeeds or
  // fails; StopQuery is among them in both cases, which is why the querying flag reads 0 below.
  const std::vector<std::string> sent = {"Order_StartQuery", "Order_ReqQryTradingNotice", "Order_SetNoticeRequestID",
                                         "Order_StopQuery"};
  for (const Case& c : {Case{"Disconnected", false, 0, {}, {}},
                        Case{"Failed", true, -1, {"查询通知失败! \r\n调用查询接口失败! "}, sent},
                        Case{"Sent", true, 0, {"发送查询通知成功! \r\n请等待查询结果!"}, sent}}) {
    SCOPED_TRACE(c.name);
    // Each case resets TradeCore so the session state and forced answer of the previous case do
    // not carry over.
    tradecore::Reset();
    FakeTrader& trader = AttachFake(kCounterCtp);
    if (!c.session) tradecore::SetSessionState(false, false);
    (void)trader;
    if (c.result != 0) tradecore::SetAnswer("Order_ReqQryTradingNotice", c.result);
    Show();
    Click(IDC_RDO_TRADING_NOTICE);
    testing_support::ModalScript script;
    // One scripted OK for each box the case expects; the disconnected case expects none.
    for (std::size_t i = 0; i < c.boxes.size(); ++i) script.AnswerMessageBox(IDOK);
    // Cleared after Show and the radio click, so only the query button's calls are compared.
    tradecore::ClearCallJournal();
    Click(IDC_BTN_NOTICE_QUERY);
    EXPECT_EQ(script.MessageBoxTexts(), c.boxes);
    if (!c.boxes.empty()) {
      EXPECT_EQ(script.Shown()[0].caption, c.result != 0 ? "错误提示" : "提示");
    }
    std::vector<std::string> calls;
    // rfind(x, 0) == 0 is a prefix test; connection and login checks are dropped because how often
    // they are polled is not part of the expectation.
    for (const std::string& call : tradecore::CallJournal()) {
      if (call.rfind("Order_IsConnect", 0) != 0 && call.rfind("Order_IsLogin", 0) != 0) calls.push_back(call);
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Order_IsQuerying(), 0);
    dialog.DestroyWindow();
  }
}

// An order window as the notice box reaches it: keeps the kinds and texts it was sent.
class NoticeWatcher : public CWnd {
 public:
  // Each message's wParam kind and a std::string copy of its lParam text, taken when the message
  // arrives.
  std::vector<std::pair<WPARAM, std::string>> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Registering by name yields the same message id the sender uses; the static registers it
    // once.
    static const UINT shown = RegisterWindowMessageA(order_messages::kMsgShowNoticeInfo);
    // lParam is read as NUL-terminated text only for that message.
    if (message == shown) notices.emplace_back(wParam, reinterpret_cast<const char*>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(NoticeDlgTest, ANoticeNoDialogAskedForAlsoGoesToTheOrderWindows) {
  FakeTrader& trader = AttachFake(kCounterCtp);
  NoticeWatcher watcher;
  // A popup without WS_VISIBLE, registered below as an order window so the notice message reaches
  // it.
  ASSERT_TRUE(watcher.CreateEx(0, nullptr, "orders", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  Order_iAddClientOrderWnd(watcher.m_hWnd, nullptr);
  Show();
  // Every answer is delivered, drained and pumped, so both the order window's message and the
  // dialog's list update are handled before the checks.
  const auto answer = [&](int requestId, const char* text) {
    trader.Deliver([requestId, text](CThostFtdcTraderSpiEx& spi) {
      CThostFtdcNoticeFieldEx notice{};
      fixed_text::SetText(notice.Content, text);
      spi.OnRspQryNotice(&notice, nullptr, requestId, true);
    });
    trader.Drain();
    testing_support::PumpUntilIdle();
  };
  // The login's notice: listed, and shown by the order windows as a customer notice.
  answer(0, "<b>开户须知</b>");
  // Request id 0 is taken as the login's query: the order window gets the raw HTML with the client
  // kind, while the list shows it stripped.
  ASSERT_EQ(watcher.notices.size(), 1u);
  EXPECT_EQ(watcher.notices[0].first, order_messages::kNoticeKindClient);
  EXPECT_EQ(watcher.notices[0].second, "<b>开户须知</b>");
  EXPECT_EQ(Column(2), std::vector<std::string>{"开户须知"});

  // The dialog's own query: listed only.
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  Click(IDC_BTN_NOTICE_QUERY);
  // The current request id is the one the dialog's query used, so this answer matches it and
  // reaches the list without a second order-window message.
  answer(Order_iGetRequestID(false), "<i>新通知</i>");
  EXPECT_EQ(watcher.notices.size(), 1u);
  EXPECT_EQ(Column(2), (std::vector<std::string>{"开户须知", "新通知"}));
  watcher.DestroyWindow();
}

TEST_F(NoticeDlgTest, OpeningWritesTheFuturesExchangesInstrumentsToTheLog) {
  CThostFtdcInstrumentFieldEx record{};
  fixed_text::SetText(record.InstrumentID, "IF1912");
  fixed_text::SetText(record.ExchangeID, "CFFEX");
  fixed_text::SetText(record.InstrumentName, "沪深300指数1912");
  // Both records share product class '1'; the copy differs only in exchange and id, so its absence
  // from the log rests on the exchange alone.
  record.ProductClass = '1';
  CThostFtdcInstrumentFieldEx stock = record;
  fixed_text::SetText(stock.InstrumentID, "600000");
  fixed_text::SetText(stock.ExchangeID, "SSE");
  tradecore::SetInstrumentRecords({record, stock});
  Show();
  std::string log;
  // Every regular file under the fixture's directory is read, so the check does not depend on the
  // log's file name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    log.append((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  // The record is expected as one text line of exchange, instrument id and name, joined by commas.
  EXPECT_NE(log.find("CFFEX,IF1912,沪深300指数1912"), std::string::npos) << log;
  EXPECT_EQ(log.find("600000"), std::string::npos) << "only the four futures exchanges";
}

}  // namespace
