// The settlement statement dialog: the query record, the query's ends (each failure now told),
// the save beside the old file, of the statement shown under its own date whatever query failed
// since, with a hostile user id or no DAT folder writing nothing, and the list control whose
// double-click is the list view's own.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <QDateTimeEdit>

#include "Afx/AfxUi.h"
#include "TradeDesk/AccountDialogIds.h"
#include "TradeDesk/src/Statements/StatementFile.h"
#include "TradeDesk/tests/Shared/ServiceFixture.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/HisSettleInfoDlg.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Files.h"

// The query record at the counter's offsets.
static_assert(sizeof(CThostFtdcQrySettlementInfoFieldEx) == 72);
// These offsets fix the query record's layout, so a change of field order, size or packing fails
// the build instead of sending a misplaced field.
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, BrokerID) == 0);
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, InvestorID) == 11);
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, TradingDay) == 28);
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, iTrdDate) == 40);
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, llCuacctCode) == 48);
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, llCustCode) == 56);
static_assert(offsetof(CThostFtdcQrySettlementInfoFieldEx, chCurrency) == 64);

namespace account_tests {
namespace {

using namespace account_ids;

// The file is read as raw bytes, so CRLF and the stored code page are compared as written. A
// missing file yields an empty string because the failed stream gives an empty iterator range.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every .log file in the working directory is concatenated, so the checks find a message whichever
// log file received it.
std::string LogText() {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() == ".log") all += ReadFile(entry.path().string());
  }
  return all;
}

class SettlementTest : public AccountServiceTest {
 protected:
  // The DAT folder is created under the main path so saves have a target. The clock is set to 16
  // June so the picker starts on 15 June.
  void SetUp() override {
    AccountServiceTest::SetUp();
    BKOrderInterface::GetBKInterface().SetMainPath("main");
    std::filesystem::create_directories("main/DAT");
    clock_.SetLocalTime(2024, 6, 16, 10, 0, 0);  // the picker starts on 15 June
  }
  // The window is destroyed before the object is freed and before the base teardown runs.
  void TearDown() override {
    if (dialog_ != nullptr && dialog_->GetSafeHwnd() != nullptr) dialog_->DestroyWindow();
    dialog_.reset();
    AccountServiceTest::TearDown();
  }
  // The dialog takes the host both as its owner at construction and as its parent at Create.
  CHisSettleInfoDlg& ShowDialog() {
    dialog_ = std::make_unique<CHisSettleInfoDlg>(&Host());
    EXPECT_TRUE(dialog_->Create(kSettleTemplate, &Host()));
    dialog_->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *dialog_;
  }
  std::string Shown() {
    CString text;
    dialog_->m_editText.GetWindowText(text);
    return text.GetString();
  }
  // The name is built from the picker's date, the user id (by default the session's investor id)
  // and a fixed suffix. NativePath turns the backslash path into one the standard streams here can
  // open.
  static std::string SavedPath(const char* user = "00012345") {
    return win32::NativePath((std::string("main\\DAT\\20240615_") + user + "_交易结算单.txt").c_str());
  }

  std::unique_ptr<CHisSettleInfoDlg> dialog_;
};

TEST_F(SettlementTest, DailyAndMonthlyQueriesNameTheDateAndShowTheJoinedAnswer) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  SetMaCodes(10001, 20001);
  // The answer comes in two pieces split inside a line. The shown text is their plain
  // concatenation, with no separator added.
  trader.settlementPieces = {"交易结算单\r\n第一", "段\r\n第二段\r\n"};
  CHisSettleInfoDlg& dialog = ShowDialog();
  testing_support::ModalScript script;

  // The filter also lists Order_IsQuerying and Order_StartQuery, so the expected sequence proves
  // the daily query calls neither and brackets itself with the today-query start and stop.
  tradecore::ClearCallJournal();
  ClickControl(dialog, kSettleDaily);
  EXPECT_EQ(JournalOf({"Order_IsQuerying", "Order_ClearSettlementInfo", "Order_StartTodayQuery",
                       "Order_ReqQrySettlementInfo", "Order_StopTodayQuery", "Order_StartQuery"}),
            (std::vector<std::string>{"Order_ClearSettlementInfo", "Order_StartTodayQuery",
                                      "Order_ReqQrySettlementInfo", "Order_StopTodayQuery"}));
  EXPECT_EQ(Shown(), "交易结算单\r\n第一段\r\n第二段\r\n");

  ClickControl(dialog, kSettleMonthly);
  ASSERT_EQ(trader.settlementQueries.size(), 2u);
  const auto& daily = trader.settlementQueries[0];
  // Broker and investor come from the session. The date is sent both as text and as an integer,
  // and so are the codes the fixture set.
  EXPECT_STREQ(daily.BrokerID, "9999");
  EXPECT_STREQ(daily.InvestorID, "00012345");
  EXPECT_STREQ(daily.TradingDay, "20240615");
  EXPECT_EQ(daily.iTrdDate, 20240615);
  EXPECT_EQ(daily.llCuacctCode, 20001);
  EXPECT_EQ(daily.llCustCode, 10001);
  EXPECT_EQ(daily.chCurrency, '0');
  // The monthly query sends only the year and month, six digits, in both date fields.
  EXPECT_STREQ(trader.settlementQueries[1].TradingDay, "202406");
  EXPECT_EQ(trader.settlementQueries[1].iTrdDate, 202406);
}

// A failed or late answer is logged as ever and now told too: the edit would otherwise keep
// another day's statement under the new date.
TEST_F(SettlementTest, FailuresAreLoggedAndTold) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  // The first daily query puts this text in the edit; every failure below must leave it there.
  trader.settlementPieces = {"old statement"};
  CHisSettleInfoDlg& dialog = ShowDialog();
  testing_support::ModalScript script;
  ClickControl(dialog, kSettleDaily);

  // The refused call comes first, then a monthly query that times out. Each is answered through
  // the script.
  trader.result = -1;
  script.AnswerMessageBox(IDOK);
  ClickControl(dialog, kSettleDaily);
  trader.result = 0;
  trader.answer = false;
  script.AnswerMessageBox(IDOK);
  TimeOut([&] { ClickControl(dialog, kSettleMonthly); });

  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"查询结算单失败! \r\n调用查询接口失败! ", "查询结算单失败! \r\n等待查询应答超时! "}));
  EXPECT_EQ(script.Shown()[0].caption, "错误提示");
  const std::string log = LogText();
  // Each failure is also written to a log file, under a text that names the failed call.
  EXPECT_NE(log.find("OrderQB_InitialOrder(), g_pTradeApi->ReqQrySettlementInfo(), error"), std::string::npos);
  EXPECT_NE(log.find("OrderQB_InitialOrder(), g_pTradeApi->ReqQrySettlementInfo(), timeout"), std::string::npos);
  EXPECT_EQ(Shown(), "old statement");
  EXPECT_EQ(Order_IsQuerying(), 0);

  // Without a login nothing is asked.
  tradecore::SetSessionState(true, false);
  script.AnswerMessageBox(IDOK);
  ClickControl(dialog, kSettleDaily);
  EXPECT_EQ(script.MessageBoxTexts().back(), "查询失败!\r\n没有交易连接或登录! ");
  EXPECT_EQ(trader.settlementQueries.size(), 3u);
}

// The daily query timed out and its answer comes during the monthly query: each statement shows
// and saves only its own answer.
TEST_F(SettlementTest, ALateDailyAnswerIsNotMergedIntoTheMonthlyStatement) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  CHisSettleInfoDlg& dialog = ShowDialog();
  testing_support::ModalScript script;
  trader.answer = false;
  script.AnswerMessageBox(IDOK);
  TimeOut([&] { ClickControl(dialog, kSettleDaily); });
  // This id is taken after the timed-out daily query, so it names that query.
  const int daily = Order_iGetRequestID(false);

  trader.answer = true;
  trader.settlementPieces = {"月结算单\r\n", "期末结存: 2000.00\r\n"};
  // While the monthly query runs, the counter first sends a daily piece under the old id. The
  // check below shows only the monthly pieces were joined.
  trader.lateAnswer = [&] {
    CThostFtdcSettlementInfoFieldEx piece{};
    fixed_text::SetText(piece.Content, "日结算单\r\n");
    trader.spi->OnRspQrySettlementInfo(&piece, nullptr, daily, true);
  };
  ClickControl(dialog, kSettleMonthly);
  EXPECT_EQ(Shown(), "月结算单\r\n期末结存: 2000.00\r\n");
  // Daily and monthly saves both use the picker's full date, so both land in the same file, the
  // second replacing the first.
  ClickControl(dialog, kSettleSave);
  EXPECT_EQ(ReadFile(SavedPath()), "月结算单\r\n期末结存: 2000.00\r\n");

  // With the late answer gone, a new daily query shows and saves only its own answer.
  trader.lateAnswer = {};
  trader.settlementPieces = {"日结算单\r\n"};
  ClickControl(dialog, kSettleDaily);
  EXPECT_EQ(Shown(), "日结算单\r\n");
  ClickControl(dialog, kSettleSave);
  EXPECT_EQ(ReadFile(SavedPath()), "日结算单\r\n");
  // The late answer raised no box; the time-out's box is the only one.
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"查询结算单失败! \r\n等待查询应答超时! "}));
}

TEST_F(SettlementTest, SaveWritesTheStatementBytesUnderThePickedFullDate) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  const std::string statement = "结算单\r\n期末结存: 1000.00\r\n";
  trader.settlementPieces = {statement};
  CHisSettleInfoDlg& dialog = ShowDialog();
  ClickControl(dialog, kSettleMonthly);
  {
    // A longer file of the same name exists beforehand. An exact match after the save shows it was
    // replaced whole rather than overwritten in place, which would leave its tail.
    std::ofstream old(SavedPath(), std::ios::binary);
    old << "an older and longer statement of the same name";
  }
  ClickControl(dialog, kSettleSave);
  EXPECT_EQ(ReadFile(SavedPath()), statement);  // CRLF and code page 936, as TradeCore holds it
  // Only one entry is left in DAT, so the save keeps no temporary or backup file beside the
  // statement.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(win32::NativePath("main\\DAT"))) ++files;
  EXPECT_EQ(files, 1u) << "nothing left beside the file";
}

// What the DAT folder holds: each file's name and bytes.
std::map<std::string, std::string> SavedFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(win32::NativePath("main\\DAT"))) {
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  return files;
}

// The user steps the picker back one day, with the keyboard on its day field.
void PickDayBefore(CHisSettleInfoDlg& dialog) {
  auto* picker = testing_support::DialogItem<CDateTimeCtrl>(dialog, kSettlePicker);
  ASSERT_NE(picker, nullptr);
  auto* edit = qobject_cast<QDateTimeEdit*>(afx::WidgetOf(picker->GetSafeHwnd()));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->setSelectedSection(QDateTimeEdit::DaySection);
  testing_support::PressKey(*picker, Qt::Key_Down);
  testing_support::PumpUntilIdle();
}

// In the Unanswered case the counter replies in time, but with no statement.
enum class Failure { TimedOut, CallFailed, Unanswered };

struct FailedQueryCase {
  const char* name;
  Failure failure;
  UINT button;
  bool dayBefore;   // the user picks 14 June before asking
  bool emptyAnswer;  // the counter answers in time with no statement
};

// A query that brings no statement leaves the shown one, and the save writes that one under its
// own date: never an empty file over it, nor an empty file under the date picked since.
TEST_F(SettlementTest, ASaveAfterAFailedQueryWritesTheStatementShownUnderItsDate) {
  // Each case first saves a good statement, then runs one failed query, optionally after stepping
  // the picker back a day, and saves again.
  const FailedQueryCase cases[] = {
      {"daily query timed out", Failure::TimedOut, kSettleDaily, false, false},
      {"daily call failed", Failure::CallFailed, kSettleDaily, false, false},
      {"another date timed out", Failure::TimedOut, kSettleDaily, true, false},
      {"another date's call failed", Failure::CallFailed, kSettleDaily, true, false},
      {"monthly query timed out", Failure::TimedOut, kSettleMonthly, false, false},
      {"monthly call failed", Failure::CallFailed, kSettleMonthly, false, false},
      {"an answer without a statement", Failure::Unanswered, kSettleDaily, false, true},
  };
  const std::string statement = "交易结算单 2024-06-15\r\n期末结存: 1000.00\r\n";
  const std::string saved = "20240615_00012345_交易结算单.txt";
  for (const FailedQueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // DAT is emptied per case, so SavedFiles sees only this case's writes.
    std::filesystem::remove_all(win32::NativePath("main\\DAT"));
    std::filesystem::create_directories(win32::NativePath("main\\DAT"));
    ServiceTrader& trader = UseCounter(kCounterCtp);
    trader.settlementPieces = {statement};
    CHisSettleInfoDlg& dialog = ShowDialog();
    testing_support::ModalScript script;
    ClickControl(dialog, kSettleDaily);
    ClickControl(dialog, kSettleSave);
    ASSERT_EQ(SavedFiles(), (std::map<std::string, std::string>{{saved, statement}}));

    if (c.dayBefore) PickDayBefore(dialog);
    // With no pieces, whatever the counter answers brings no statement.
    trader.settlementPieces.clear();
    if (c.failure == Failure::CallFailed) {
      trader.result = -1;
      script.AnswerMessageBox(IDOK);
      ClickControl(dialog, c.button);
    } else if (c.failure == Failure::TimedOut) {
      trader.answer = false;
      script.AnswerMessageBox(IDOK);
      TimeOut([&] { ClickControl(dialog, c.button); });
    } else {
      ClickControl(dialog, c.button);
    }
    // The picked day reached the query, so the save's staying on 15 June is not because the query
    // was left unchanged.
    if (c.dayBefore) {
      EXPECT_STREQ(trader.settlementQueries.back().TradingDay, "20240614");
    }
    // Every scripted box answer was used. The empty-answer case scripts none.
    EXPECT_EQ(script.StepsLeft(), 0u);
    // The empty answer's effect on the edit is left unchecked; only its save is checked below.
    if (!c.emptyAnswer) {
      EXPECT_EQ(Shown(), statement);
    }

    // After the failure, DAT still holds only the 15 June file with the first statement's bytes:
    // not emptied, and no file under 14 June.
    ClickControl(dialog, kSettleSave);
    EXPECT_EQ(SavedFiles(), (std::map<std::string, std::string>{{saved, statement}}));
    // The dialog is destroyed and freed each round, so the next case starts from a fresh one.
    dialog.DestroyWindow();
    dialog_.reset();
  }
}

TEST_F(SettlementTest, HostileUserIdsAndAMissingFolderWriteNothing) {
  // Ids with "..", a slash or backslash, a drive colon, or nothing at all give an empty path. A
  // plain id gives the DAT path with the date, the id and the suffix.
  for (const char* user : {"../x", "a/b", "a\\b", "c:d", "..", ""}) {
    EXPECT_TRUE(tradedesk::SettlementFilePath("main", "20240615", user).IsEmpty()) << user;
  }
  EXPECT_STREQ(tradedesk::SettlementFilePath("main", "20240615", "u1").GetString(), "main\\DAT\\20240615_u1_交易结算单.txt");

  UseCounter(kCounterCtp).settlementPieces = {"结算单\r\n"};
  // The session's investor id climbs out of the folder. After the save, no .txt file exists
  // anywhere below the working directory.
  tradecore::SetSession("9999", "..\\..\\evil", "pw", "20240615");
  CHisSettleInfoDlg& dialog = ShowDialog();
  ClickControl(dialog, kSettleDaily);
  ASSERT_EQ(Shown(), "结算单\r\n");
  ClickControl(dialog, kSettleSave);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    if (entry.path().extension() == ".txt") ++files;
  }
  EXPECT_EQ(files, 0u);

  // With DAT gone, a save under a valid id does not recreate the folder.
  std::filesystem::remove_all(win32::NativePath("main\\DAT"));
  tradecore::SetSession("9999", "00012345", "pw", "20240615");
  ClickControl(dialog, kSettleSave);
  EXPECT_FALSE(std::filesystem::exists(win32::NativePath("main\\DAT")));
}

// The picker starts on yesterday at this time; the edit is laid out under the buttons.
TEST_F(SettlementTest, PickerStartsYesterdayAndTheEditFollowsTheSize) {
  CHisSettleInfoDlg& dialog = ShowDialog();
  CTime picked;
  dialog.m_dtDate.GetTime(picked);
  // The picker keeps the clock's time of day (10:00) on the day before.
  EXPECT_STREQ(picked.Format("%Y%m%d %H%M").GetString(), "20240615 1000");
  dialog.MoveWindow(0, 0, 700, 500);
  testing_support::PumpUntilIdle();
  CRect client;
  dialog.GetClientRect(&client);
  CRect edit;
  dialog.m_editText.GetWindowRect(&edit);
  dialog.ScreenToClient(&edit);
  // After a resize the edit spans the client width less 10 on each side, from 50 down to 5 above
  // the bottom.
  EXPECT_EQ(edit, CRect(10, 50, client.Width() - 10, client.Height() - 5));
}

// Counts the row double-click messages its child list sends, and passes every message on to the
// default handling.
class DoubleClickParent : public CWnd {
 public:
  int rowMessages = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages reach this override only if a list control sends them to the parent window.
    if (message == WM_LISTCTRL_DBLCLK) ++rowMessages;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(SettlementTest, MyListCtrlDoubleClickIsOnlyTheListViews) {
  DoubleClickParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  // Round 0 uses the base list, round 1 its subclass. The same double-click on row 0 must raise
  // one parent message from the base list and none from CMyListCtrl.
  for (int mine = 0; mine < 2; ++mine) {
    std::unique_ptr<CListCtrlEx> list = mine ? std::make_unique<CMyListCtrl>() : std::make_unique<CListCtrlEx>();
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 280), &parent, 7));
    list->InsertColumn(0, "c", LVCFMT_LEFT, 100);
    list->InsertItem(0, "row");
    parent.rowMessages = 0;
    ASSERT_TRUE(testing_support::ClickListCell(*list, 0, 0, true));
    testing_support::PumpUntilIdle();
    EXPECT_EQ(parent.rowMessages, mine ? 0 : 1) << (mine ? "CMyListCtrl" : "CListCtrlEx");
    list->DestroyWindow();
  }
  parent.DestroyWindow();
}

}  // namespace
}  // namespace account_tests
