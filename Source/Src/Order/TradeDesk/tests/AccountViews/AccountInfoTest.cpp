// The complete-account view and its tab dialog: the trade list's cells, the two queries over
// their ends, the fifth tab after logins on each counter, the pages shown per tab, the records the
// view frees and what the dialog leaves behind when it goes.
#include <gtest/gtest.h>

#include "TestSupport/LiveRecords.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/AccountInfoView.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/src/AccountViews/AccountInfoDlg.h"
#include "TradeDesk/src/AccountViews/AccountResource.h"
#include "TradeDesk/src/AccountViews/TradeRows.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "TradeDesk/src/Statements/OptStatementDlg.h"
#include "TradeDesk/tests/Shared/ServiceFixture.h"

// The view as a base view that reads WM_UNREGISTERINSTRUMENT would see it: one text per message.
class CSpyAccountInfoView : public CAccountInfoView {
  DECLARE_DYNCREATE(CSpyAccountInfoView)

 public:
  // Text of each WM_UNREGISTERINSTRUMENT in arrival order, one entry per message; the last test
  // compares it after the dialog is destroyed.
  std::vector<std::string> withdrawn;

 protected:
  // MFC searches this map before the base view's, so this handler takes the message. The CString
  // behind lParam is copied at once, so it only has to live for the send.
  LRESULT OnUnregisterInstrument(WPARAM, LPARAM lParam) {
    withdrawn.emplace_back(reinterpret_cast<const CString*>(lParam)->GetString());
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
// CAccountInfoView is named as the base, so DYNAMIC_DOWNCAST to CAccountInfoView in ShowView
// succeeds on this spy.
IMPLEMENT_DYNCREATE(CSpyAccountInfoView, CAccountInfoView)
BEGIN_MESSAGE_MAP(CSpyAccountInfoView, CAccountInfoView)
  ON_MESSAGE(WM_UNREGISTERINSTRUMENT, &CSpyAccountInfoView::OnUnregisterInstrument)
END_MESSAGE_MAP()

namespace account_tests {
namespace {

using namespace account_ids;

// tradeID and time have no defaults. The other fields are filled positionally in declaration
// order, so {"t2", "10:00:00", "cu1912", '1', '3', '6'} sets direction '1', offset '3' and hedge
// '6'. Fields left out keep the cu1912, '0', '0', '1', 0, 47010 defaults.
struct TradeFields {
  const char* tradeID;
  const char* time;
  const char* instrument = "cu1912";
  char direction = '0';
  char offset = '0';
  char hedge = '1';
  int business = 0;
  double price = 47010;
  const char* product = "";
  const char* month = "";
  char optionType = 'N';
  double strike = 0;
};

// Starts from a zeroed record and fixes the values every test shares: date 20191216, exchange
// SHFE, investor 00012345, local order L7 and volume 3. These reappear in columns 0, 10, 11, 8 and
// 6 of every expected row.
CThostFtdcTradeFieldEx MakeTrade(const TradeFields& f) {
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.TradeDate, "20191216");
  fixed_text::SetText(trade.TradeID, f.tradeID);
  fixed_text::SetText(trade.TradeTime, f.time);
  fixed_text::SetText(trade.InstrumentID, f.instrument);
  fixed_text::SetText(trade.ExchangeID, "SHFE");
  fixed_text::SetText(trade.InvestorID, "00012345");
  fixed_text::SetText(trade.OrderLocalID, "L7");
  fixed_text::SetText(trade.ProductID, f.product);
  fixed_text::SetText(trade.ExpireMonth, f.month);
  trade.OptionsType = f.optionType;
  trade.StrikePrice = f.strike;
  trade.Direction = f.direction;
  trade.OffsetFlag = f.offset;
  trade.HedgeFlag = f.hedge;
  trade.StkBiz = f.business;
  trade.Price = f.price;
  trade.Volume = 3;
  return trade;
}

// Six trades go in and four rows come out. StkBiz 408 and 409 are dropped, and rows run newest
// first: t2 at 10:00:00, then t1, t4 and t3. Six-digit "093015" gains colons, " 9:5:1 " is trimmed
// and "09015" stays as given.
TEST(TradeRows, CellsNewestFirstWithoutLockTrades) {
  tradecore::Reset();
  // Only cu1912 is in the table; t3 and t4 have no instrument and get their names from product and
  // month, e.g. "IO" and "202003" with 'C' and 3500.4 become "IO2003-C-3500".
  tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 1, 10.0}});
  const std::vector<tradedesk::TradeRow> rows = tradedesk::TradeRows({
      MakeTrade({"t1", "093015"}),
      MakeTrade({"t2", "10:00:00", "cu1912", '1', '3', '6'}),
      MakeTrade({"lock", "11:00:00", "cu1912", '0', '0', '1', 408}),
      MakeTrade({"unlock", "11:00:01", "cu1912", '0', '0', '1', 409}),
      MakeTrade({"t3", " 9:5:1 ", "", '9', '1', '4', 0, 12.5, "m", "202001"}),
      MakeTrade({"t4", "09015", "", '0', '0', '5', 0, 100, "IO", "202003", 'C', 3500.4}),
  });
  // Two of the six trades are lock business and must not produce a row.
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::vector<std::string>> expected = {
      {"20191216", "t2", "cu1912", "卖", "平今", "47010.0", "3", "10:00:00", "L7", "", "上期所", "00012345"},
      {"20191216", "t1", "cu1912", "买", "开仓", "47010.0", "3", "09:30:15", "L7", "投机", "上期所", "00012345"},
      {"20191216", "t4", "IO2003-C-3500", "买", "开仓", "100", "3", "09015", "L7", "非备兑", "上期所", "00012345"},
      {"20191216", "t3", "m2001", "", "平仓", "12", "3", "9:5:1", "L7", "备兑", "上期所", "00012345"},
  };
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < tradedesk::kTradeColumns; ++column) {
      EXPECT_EQ(rows[row].cells[column].GetString(), expected[row][column]) << "row " << row << " column " << column;
    }
  }
  // Direction '1' (t2) takes green, direction '0' takes red, and the unknown direction '9' on t3
  // falls back to CLR_DEFAULT with an empty direction cell.
  EXPECT_EQ(rows[0].directionColor, RGB(30, 155, 30));
  EXPECT_EQ(rows[1].directionColor, RGB(255, 20, 20));
  EXPECT_EQ(rows[3].directionColor, static_cast<COLORREF>(CLR_DEFAULT));
  // A list holding nothing but a 408 trade yields no rows at all, whatever its time text.
  EXPECT_TRUE(tradedesk::TradeRows({MakeTrade({"lock", "1", "cu1912", '0', '0', '1', 408})}).empty());
  // Clears the instrument table again so it does not carry into later tests.
  tradecore::Reset();
}

class AccountInfoTest : public AccountServiceTest {
 protected:
  // Builds the frame around the spy class and keeps the base-class pointer; every other helper
  // below reads view_, so ShowView must run first.
  CAccountInfoView& ShowView(int width = 1000, int height = 400) {
    view_ = DYNAMIC_DOWNCAST(CAccountInfoView, ShowFrameView(RUNTIME_CLASS(CSpyAccountInfoView), "account", width, height));
    EXPECT_NE(view_, nullptr);
    return *view_;
  }
  // Goes through view_, so it needs a prior ShowView, and after the dialog is destroyed it still
  // returns the view's pointer.
  CAccountInfoDlg& Dlg() { return *view_->GetAccountInfoDlg(); }

  // Clicks the tab's caption as a user does.
  void ClickTab(int index) { ClickTabOf(Dlg().Tabs(), index); }
  // Reads each caption through TCM_GETITEM into a 64-byte buffer, so at most 63 characters of a
  // caption come back.
  std::vector<std::string> TabTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < Dlg().Tabs().GetItemCount(); ++i) {
      char text[64] = {};
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      Dlg().Tabs().GetItem(i, &item);
      texts.emplace_back(text);
    }
    return texts;
  }
  // Switches the counter, then sends the login-done message and pumps, so anything the view posts
  // in reply is handled before the caller asserts.
  void Login(int counterType) {
    UseCounter(counterType);
    view_->SendMessage(g_uMsgOrderLoginOkUiClean, 0, 0);
    testing_support::PumpUntilIdle();
  }
  // Hands the trade to the counter's callback as a query reply with no error, request 0 and not
  // the last, which is how TradeCore's trade list grows in these tests.
  static void AddTrade(ServiceTrader& trader, const CThostFtdcTradeFieldEx& trade) {
    trader.spi->OnRspQryTrade(&trade, nullptr, 0, false);
  }
  std::string TradeCell(int row, int column) { return Dlg().TradeList().GetItemText(row, column).GetString(); }

  // Set by ShowView; a pointer to the spy viewed as its base class.
  CAccountInfoView* view_ = nullptr;
};

// The CTP counter gives four tabs; tab 0 draws the positions page, and the trade list appears only
// once tab 2 is clicked.
TEST_F(AccountInfoTest, TabsShowTheirPagesAndTheTradeTabListsToday) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}});
  ShowView();
  EXPECT_STREQ(view_->m_strViewName.GetString(), "完整账务");
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"持仓", "资金账户", "当日成交", "询价"}));
  ASSERT_NE(Dlg().PositionPage(), nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(*Dlg().PositionPage()));
  EXPECT_FALSE(testing_support::IsDrawn(Dlg().TradeList()));

  // Both trades arrive before tab 2 is clicked, so showing the tab is what lists them.
  AddTrade(trader, MakeTrade({"t1", "093015"}));
  AddTrade(trader, MakeTrade({"t2", "093016", "cu1912", '1'}));
  ClickTab(2);
  EXPECT_FALSE(testing_support::IsDrawn(*Dlg().PositionPage()));
  EXPECT_TRUE(testing_support::IsDrawn(Dlg().TradeList()));
  EXPECT_TRUE(testing_support::IsDrawn(*Dlg().GetDlgItem(kTradeQuery)));
  // On tab 2 only the trade query button is drawn; the pickers, their labels and the order list
  // and query stay hidden.
  for (UINT hidden : {kStartPicker, kEndPicker, kStartLabel, kEndLabel, kOrderList, kOrderQuery}) {
    EXPECT_FALSE(testing_support::IsDrawn(*Dlg().GetDlgItem(hidden))) << hidden;
  }
  ASSERT_EQ(Dlg().TradeList().GetItemCount(), 2);
  // t2 (093016) is one second later than t1, so it is row 0, and its direction '1' gives green in
  // column 3.
  EXPECT_EQ(TradeCell(0, 1), "t2");
  EXPECT_EQ(TradeCell(1, 7), "09:30:15");
  EXPECT_EQ(Dlg().TradeList().GetCellTextColor(0, 3), RGB(30, 155, 30));
  // The header count matches the twelve cells each row carries.
  EXPECT_EQ(Dlg().TradeList().GetHeaderCtrl()->GetItemCount(), 12);

  ClickTab(1);
  ASSERT_NE(Dlg().FundsPage(), nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(Dlg().FundsPage()->Window()));
  EXPECT_FALSE(testing_support::IsDrawn(Dlg().TradeList()));
  ClickTab(3);
  EXPECT_FALSE(testing_support::IsDrawn(Dlg().FundsPage()->Window()));
  EXPECT_TRUE(testing_support::IsDrawn(Dlg().ForQuoteList()));
  EXPECT_FALSE(testing_support::IsDrawn(Dlg().TradeList()));
  // The quote list has seventeen columns; the quote test reads columns 11, 12, 14 and 16.
  EXPECT_EQ(Dlg().ForQuoteList().GetHeaderCtrl()->GetItemCount(), 17);
  ClickTab(0);
  EXPECT_TRUE(testing_support::IsDrawn(*Dlg().PositionPage()));
}

// A trade list that counts the rows it is given and the times it is emptied.
class CountingTradeList : public CListCtrlEx {
 public:
  // Each LVM_INSERTITEM seen, which CListCtrl::InsertItem sends, so every row the code adds is
  // counted.
  int inserted = 0;
  // Each LVM_DELETEALLITEMS, i.e. each time the list is cleared for a full refill.
  int emptied = 0;

 protected:
  // Counts before forwarding, so the list still behaves as a normal CListCtrlEx.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == LVM_INSERTITEM) ++inserted;
    if (message == LVM_DELETEALLITEMS) ++emptied;
    return CListCtrlEx::WindowProc(message, wParam, lParam);
  }
};

// Every cell of every row, with the direction cell's colour.
std::vector<std::string> TradeListShown(CListCtrlEx& list) {
  // Joins the cells with '|' and appends column 3's colour in decimal. Two lists compare equal
  // only when every row's text and direction colour match, in the same order.
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string shown;
    for (int column = 0; column < tradedesk::kTradeColumns; ++column) shown += std::string(list.GetItemText(row, column)) + "|";
    rows.push_back(shown + std::to_string(list.GetCellTextColor(row, 3)));
  }
  return rows;
}

// Trades that came since the last fill are added, each where a fill of the whole list puts it
// (newest first, of one time the later first), without a row made again; a list TradeCore
// replaced since is filled anew.
TEST_F(AccountInfoTest, TheTradeListAddsWhatCameAsARefillPlacesIt) {
  // Also checks a list TradeCore replaced is refilled from scratch.
  ServiceTrader& trader = UseCounter(kCounterCtp);
  tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}});
  // ASSERT_TRUE in a lambda returns only from the lambda, so a failed Create still lets the test
  // run on.
  const auto makeList = [this](CListCtrlEx& list, UINT id) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 900, 300), &Host(), id));
    for (int column = 0; column < tradedesk::kTradeColumns; ++column) list.InsertColumn(column, "成交", LVCFMT_LEFT, 70);
  };
  CountingTradeList list;
  makeList(list, 1);
  // The row keeper stays bound to this list across every Fill below, so it can tell what it
  // already shows.
  tradedesk::TradeListRows rows(list);
  AddTrade(trader, MakeTrade({"t1", "093015"}));
  AddTrade(trader, MakeTrade({"t2", "10:00:00", "cu1912", '1'}));
  // The lock trade is skipped, so the first Fill inserts two rows.
  AddTrade(trader, MakeTrade({"lock", "10:30:00", "cu1912", '0', '0', '1', 408}));
  rows.Fill();
  ASSERT_EQ(list.inserted, 2);
  struct Step {
    const char* name;
    std::vector<CThostFtdcTradeFieldEx> arrived;
    // Rows they add.
    int shown;  // rows they add
  };
  // t3 at 09:45 falls between t1 and t2, and t4 at 10:00 sits above the equal t2. t5 at 08:00 goes
  // last while the 409 trade adds nothing. t6 and t7 both at 11:00 put t7 first.
  const Step steps[] = {
      {"between two rows and level with one", {MakeTrade({"t3", "09:45:00"}), MakeTrade({"t4", "10:00:00"})}, 2},
      {"oldest, and a lock trade", {MakeTrade({"t5", "080000"}), MakeTrade({"unlock", "11:00:00", "cu1912", '0', '0', '1', 409})}, 1},
      {"newest, then level with it", {MakeTrade({"t6", "11:00:00", "cu1912", '1'}), MakeTrade({"t7", "11:00:00"})}, 2},
      {"nothing", {}, 0},
  };
  // Running total of expected inserts; each step adds only its own new rows to it.
  int inserted = list.inserted;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (const CThostFtdcTradeFieldEx& trade : step.arrived) AddTrade(trader, trade);
    rows.Fill();
    inserted += step.shown;
    EXPECT_EQ(list.inserted, inserted);
    // Only the first Fill cleared the list; later ones place rows in place.
    EXPECT_EQ(list.emptied, 1) << "no row made again";
    // A second list filled in one pass is the reference order for the kept list.
    CListCtrlEx fresh;
    makeList(fresh, 2);
    tradedesk::TradeListRows(fresh).Fill();
    EXPECT_EQ(TradeListShown(list), TradeListShown(fresh));
    fresh.DestroyWindow();
  }
  // Replacing TradeCore's list makes the next Fill clear once more and show only q1.
  tradecore::SetTradeList({MakeTrade({"q1", "13:00:00"})});
  rows.Fill();
  EXPECT_EQ(list.emptied, 2);
  EXPECT_EQ(TradeListShown(list).size(), 1u);
  list.DestroyWindow();
}

// Only these calls are kept when the journal is compared, so unrelated TradeCore calls do not
// break the expected sequence.
const std::set<std::string> kTradeQueryCalls = {"Order_IsQuerying",   "Order_StartTodayQuery", "Order_StartQuery",
                                                "Order_ClearHistoryTradeList", "Order_ReqQryTrade",
                                                "Order_StopTodayQuery", "Order_StopQuery"};

// Walks the trade query through busy, logged out, refused, timed out and answered, checking the
// notice texts and what the request carries.
TEST_F(AccountInfoTest, TradeQueryOverItsEnds) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  // These two codes reappear in llCustCode and llCuacctCode of the sent request.
  SetMaCodes(10001, 20001);
  ShowView();
  ClickTab(2);
  testing_support::ModalScript script;

  // Busy: the notice and nothing else.
  Order_StartQuery();
  script.AnswerMessageBox(IDOK);
  ClickControl(Dlg(), kTradeQuery);
  Order_StopQuery();
  // Not logged in: silent.
  tradecore::SetSessionState(true, false);
  ClickControl(Dlg(), kTradeQuery);
  tradecore::SetSessionState(true, true);
  // Neither the busy click nor the logged-out click reached the counter.
  EXPECT_TRUE(trader.tradeQueries.empty());
  // Refused, then no answer.
  trader.result = -1;
  script.AnswerMessageBox(IDOK);
  ClickControl(Dlg(), kTradeQuery);
  trader.result = 0;
  trader.answer = false;
  script.AnswerMessageBox(IDOK);
  // No answer comes, so the click must run inside TimeOut to reach the timeout notice.
  TimeOut([&] { ClickControl(Dlg(), kTradeQuery); });
  trader.answer = true;
  // Answered: the trades come into the list, with the today pair of calls.
  trader.trades = {MakeTrade({"q1", "091500"})};
  // Cleared so the journal below holds only the answered click.
  tradecore::ClearCallJournal();
  ClickControl(Dlg(), kTradeQuery);
  EXPECT_EQ(JournalOf(kTradeQueryCalls),
            (std::vector<std::string>{"Order_IsQuerying", "Order_IsQuerying", "Order_StartTodayQuery",
                                      "Order_ReqQryTrade", "Order_StopTodayQuery"}));
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"一个查询操作未完成, 请稍后再试! ", "查询成交失败! \r\n调用查询接口失败! ",
                                      "查询成交失败! \r\n等待查询应答超时! "}));
  EXPECT_EQ(script.Shown()[0].caption, "提示信息");
  ASSERT_EQ(Dlg().TradeList().GetItemCount(), 1);
  EXPECT_EQ(TradeCell(0, 1), "q1");
  // Three requests: the refused one, the timed-out one and the answered one.
  ASSERT_EQ(trader.tradeQueries.size(), 3u);
  const CThostFtdcQryTradeFieldEx& query = trader.tradeQueries.back();
  EXPECT_STREQ(query.BrokerID, "9999");
  EXPECT_STREQ(query.InvestorID, "00012345");
  // Reserved93 holds three NUL-terminated texts at 9-byte steps (an 8-digit date plus its
  // terminator): start date, end date and "0".
  EXPECT_STREQ(query.Reserved93, "20191216");
  EXPECT_STREQ(query.Reserved93 + 9, "20191216");
  EXPECT_STREQ(query.Reserved93 + 18, "0");
  EXPECT_EQ(query.chQueryFlag, 'a');
  EXPECT_EQ(query.llCustCode, 10001);
  EXPECT_EQ(query.llCuacctCode, 20001);
  // The answered query leaves no query marked as running.
  EXPECT_EQ(Order_IsQuerying(), 0);
}

// The pickers are never shown: after midnight both still hold the day the dialog was made, and the
// query goes out for that day as a history query.
TEST_F(AccountInfoTest, AfterMidnightTheTradeQueryAsksForTheDayTheDialogWasMade) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  ShowView();
  // The day moves on after the view was made, yet the start and end dates stay on 20191216.
  clock_.SetLocalTime(2019, 12, 17, 0, 5, 0);
  ClickTab(2);
  ClickControl(Dlg(), kTradeQuery);
  ASSERT_EQ(trader.tradeQueries.size(), 1u);
  EXPECT_STREQ(trader.tradeQueries[0].Reserved93, "20191216");
  EXPECT_STREQ(trader.tradeQueries[0].Reserved93 + 9, "20191216");
}

// Quotes come back unsorted and are listed earliest first; the Jz counters send no quote query.
TEST_F(AccountInfoTest, ForQuoteQueryListsEarliestFirstAndIsSilentOnMaCounters) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  ShowView();
  ClickTab(3);
  const auto quote = [](const char* time, char status) {
    CThostFtdcForQuoteFieldEx q{};
    fixed_text::SetText(q.InvestorID, "00012345");
    fixed_text::SetText(q.InstrumentID, "IO2003-C-3500");
    fixed_text::SetText(q.InsertDate, "20191216");
    fixed_text::SetText(q.InsertTime, time);
    q.ForQuoteStatus = status;
    q.FrontID = 1;
    q.SessionID = 7;
    q.BrokerForQutoSeq = 12;
    return q;
  };
  // Statuses 'b', 'a' and 'x' show how each status fills column 12; 'x' yields an empty cell.
  trader.quotes = {quote("10:00:00", 'b'), quote("09:30:00", 'a'), quote("09:45:00", 'x')};
  ClickControl(Dlg(), kQuoteQuery);
  ASSERT_EQ(trader.quoteQueries.size(), 1u);
  // The request always carries this fixed insert-time window.
  EXPECT_STREQ(trader.quoteQueries[0].InsertTimeStart, "09:09:09");
  EXPECT_STREQ(trader.quoteQueries[0].InsertTimeEnd, "15:15:15");
  CListCtrlEx& list = Dlg().ForQuoteList();
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_STREQ(list.GetItemText(0, 11).GetString(), "09:30:00");
  EXPECT_STREQ(list.GetItemText(1, 11).GetString(), "09:45:00");
  EXPECT_STREQ(list.GetItemText(2, 11).GetString(), "10:00:00");
  EXPECT_STREQ(list.GetItemText(0, 12).GetString(), "已经提交");
  EXPECT_STREQ(list.GetItemText(1, 12).GetString(), "");
  EXPECT_STREQ(list.GetItemText(2, 12).GetString(), "已经接受");
  // Column 14 shows SessionID 7 and column 16 shows BrokerForQutoSeq 12.
  EXPECT_STREQ(list.GetItemText(0, 14).GetString(), "7");
  EXPECT_STREQ(list.GetItemText(0, 16).GetString(), "12");

  testing_support::ModalScript script;
  Order_StartQuery();
  script.AnswerMessageBox(IDOK);
  ClickControl(Dlg(), kQuoteQuery);
  Order_StopQuery();
  trader.result = -1;
  script.AnswerMessageBox(IDOK);
  ClickControl(Dlg(), kQuoteQuery);
  trader.result = 0;
  trader.answer = false;
  script.AnswerMessageBox(IDOK);
  tradecore::ClearCallJournal();
  // The quote query uses the plain start/stop pair, unlike the trade query's today pair.
  TimeOut([&] { ClickControl(Dlg(), kQuoteQuery); });
  EXPECT_EQ(JournalOf({"Order_StartQuery", "Order_StopQuery", "Order_StartTodayQuery", "Order_StopTodayQuery"}),
            (std::vector<std::string>{"Order_StartQuery", "Order_StopQuery"}));
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"一个查询操作未完成, 请稍后再试! ", "查询询价失败! \r\n调用查询接口失败! ",
                                      "查询询价失败! \r\n等待查询应答超时!"}));
  // Failed queries leave the three rows already shown in place.
  EXPECT_EQ(list.GetItemCount(), 3);
  // The first query plus the refused and timed-out ones; the busy click sent nothing.
  EXPECT_EQ(trader.quoteQueries.size(), 3u);

  // No message box is scripted, so these clicks must also stay silent.
  for (int counter : {kCounterJz, kCounterJzStk}) {
    ServiceTrader& ma = UseCounter(counter);
    ClickControl(Dlg(), kQuoteQuery);
    EXPECT_TRUE(ma.quoteQueries.empty()) << counter;
  }
}

TEST_F(AccountInfoTest, FifthTabFollowsEachLogin) {
  UseCounter(kCounterCtp);
  ShowView();
  // A JzStk login adds a fifth tab holding the statement page.
  Login(kCounterJzStk);
  EXPECT_EQ(TabTexts().size(), 5u);
  EXPECT_EQ(TabTexts().back(), "资金流水");
  ASSERT_NE(Dlg().StatementPage(), nullptr);
  EXPECT_EQ(Dlg().FifthPage(), &Dlg().StatementPage()->Window());
  ClickTab(4);
  EXPECT_TRUE(testing_support::IsDrawn(Dlg().StatementPage()->Window()));
  Login(kCounterJz);
  // A second Jz login must not add a sixth tab, as the five-caption check shows.
  Login(kCounterJz);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"持仓", "资金账户", "当日成交", "询价", "行权历史交割流水明细"}));
  ASSERT_NE(Dlg().OptStatementPage(), nullptr);
  EXPECT_EQ(Dlg().FifthPage(), Dlg().OptStatementPage());
  // Once the option statement takes the fifth tab, the statement window is hidden.
  EXPECT_FALSE(testing_support::IsDrawn(Dlg().StatementPage()->Window()));
  ClickTab(4);
  EXPECT_TRUE(testing_support::IsDrawn(*Dlg().OptStatementPage()));
  EXPECT_FALSE(testing_support::IsDrawn(*Dlg().PositionPage()));
  ClickTab(0);
  EXPECT_FALSE(testing_support::IsDrawn(*Dlg().OptStatementPage()));
  // Back on CTP the fifth tab is removed.
  Login(kCounterCtp);
  EXPECT_EQ(TabTexts().size(), 4u);
}

// A login that takes the fifth tab away while it shows leaves a tab chosen whose page is drawn,
// and no other page; one that brings a fifth tab again keeps it chosen.
TEST_F(AccountInfoTest, AfterALoginTheChosenTabShowsItsPage) {
  // chosen is the tab expected selected after the second login.
  struct Case {
    const char* name;
    int from;
    int to;
    int chosen;
  };
  // Going to CTP drops the fifth tab, so tab 3 ends up chosen; going to Jz keeps tab 4.
  for (const Case& c : {Case{"ma stock to ctp", kCounterJzStk, kCounterCtp, 3}, Case{"ma option to ctp", kCounterJz, kCounterCtp, 3},
                        Case{"ma stock to ma option", kCounterJzStk, kCounterJz, 4},
                        Case{"ma option again", kCounterJz, kCounterJz, 4}}) {
    SCOPED_TRACE(c.name);
    UseCounter(kCounterCtp);
    ShowView();
    Login(c.from);
    ClickTab(4);
    Login(c.to);
    ASSERT_EQ(Dlg().Tabs().GetCurSel(), c.chosen);
    // Indexed by tab. FifthPage is null once CTP removes the tab, and such entries are skipped.
    const CWnd* pages[] = {Dlg().PositionPage(), &Dlg().FundsPage()->Window(), &Dlg().TradeList(), &Dlg().ForQuoteList(),
                           Dlg().FifthPage()};
    for (int tab = 0; tab < 5; ++tab) {
      if (pages[tab] == nullptr) continue;
      EXPECT_EQ(testing_support::IsDrawn(*pages[tab]), tab == c.chosen) << "page " << tab;
    }
    if (c.chosen == 4) {
      EXPECT_EQ(Dlg().FifthPage(), c.to == kCounterJz ? static_cast<CWnd*>(Dlg().OptStatementPage()) : nullptr);
    }
    // Clicking the chosen tab again keeps its page; another tab and back too.
    ClickTab(c.chosen);
    EXPECT_TRUE(testing_support::IsDrawn(*pages[c.chosen]));
    ClickTab(0);
    ClickTab(c.chosen);
    EXPECT_TRUE(testing_support::IsDrawn(*pages[c.chosen]));
    EXPECT_FALSE(testing_support::IsDrawn(*Dlg().PositionPage()));
    // Closes the frame and pumps so the next case starts on a fresh view.
    CloseFrame();
    testing_support::PumpUntilIdle();
  }
}

TEST_F(AccountInfoTest, ViewFreesTheRecordsItPassesOnAndTheDialogLeavesOneMessagePerInstrument) {
  UseCounter(kCounterCtp);
  // Opens the positions page on its detail list, which the trade check below relies on.
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);  // the detail list waits for trades
  ShowView();
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  // Baseline of live nothrow allocations; the view must free each record passed to it.
  const long before = testing_support::LiveNothrowObjects();
  // Allocated with nothrow new so LiveNothrowObjects counts it until the view frees it.
  const auto* trade = new (std::nothrow) CThostFtdcTradeFieldEx(MakeTrade({"t1", "093000"}));
  const auto* order = new (std::nothrow) CThostFtdcOrderFieldEx{};
  view_->SendMessage(WM_TRADERTN, 0, reinterpret_cast<LPARAM>(trade));
  view_->SendMessage(WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(order));
  view_->SendMessage(WM_AMERICAOPTIONEXECRTN, 0, 0);
  view_->SendMessage(WM_POSITIONFINISHED, 0, 0);
  // Equal to the baseline, so the trade and order records were both freed.
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
  // The trade reached the positions page: its detail list shows what TradeCore holds once the
  // trades' quiet time is over.
  const auto* positions = testing_support::DialogItem<CListCtrlEx>(*Dlg().PositionPage(),
                                                                   static_cast<int>(positions_ids::kPositionList));
  ASSERT_NE(positions, nullptr);
  const int shown = positions->GetItemCount();
  // This detail is what the positions page shows after the quiet time.
  CThostFtdcInvestorPositionDetailFieldEx traded{};
  fixed_text::SetText(traded.InstrumentID, "cu1912");
  fixed_text::SetText(traded.TradeID, "t1");
  traded.Volume = 1;
  tradecore::AddPositionDetail(traded);
  // 2500 ms passes the quiet time, so pumping lets the detail list reload and gain one row.
  clock_.Advance(2500);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(positions->GetItemCount(), shown + 1) << "the trade reached the positions page";

  // The wait cursor message sleeps a second on the clock.
  const std::int64_t start = clock_.UnixMilliseconds();
  // The handler returns with the clock exactly 1000 ms later.
  Dlg().SendMessage(WM_SHOWWAITCURSOR, 0, 0);
  EXPECT_EQ(clock_.UnixMilliseconds() - start, 1000);

  // Going, the dialog withdraws each instrument of the position details from its view by text.
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  // cu1912 now has two details (t1 and this one), yet withdrawn expects it once: one message per
  // instrument, in detail order.
  for (const char* id : {"cu1912", "rb2001"}) {
    fixed_text::SetText(detail.InstrumentID, id);
    fixed_text::SetText(detail.TradeID, id);
    detail.Volume = 1;
    tradecore::AddPositionDetail(detail);
  }
  Dlg().DestroyWindow();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(static_cast<CSpyAccountInfoView*>(view_)->withdrawn, (std::vector<std::string>{"cu1912", "rb2001"}));
  // After destruction the dialog holds no position, option statement or strategy chart page.
  EXPECT_EQ(Dlg().PositionPage(), nullptr);
  EXPECT_EQ(Dlg().OptStatementPage(), nullptr);
  EXPECT_EQ(Dlg().StrategyChart(), nullptr);
  // Late news still free their records.
  view_->SendMessage(WM_TRADERTN, 0, reinterpret_cast<LPARAM>(new (std::nothrow) CThostFtdcTradeFieldEx{}));
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
}

}  // namespace
}  // namespace account_tests
