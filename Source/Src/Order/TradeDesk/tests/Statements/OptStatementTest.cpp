// The option exercise and delivery statement page: the start date a month back, the cells of a
// record read at the page's offsets within their widths, and the query over its three ends.
#include <gtest/gtest.h>

#include <Qt>

#include <cstring>

#include "TradeDesk/src/Statements/StatementsResource.h"
#include "TradeDesk/src/Statements/OptStatementDlg.h"
#include "TradeDesk/src/Statements/OptStatementRows.h"
#include "TradeDesk/tests/Shared/ServiceFixture.h"
#include "TradeCore/OrderSenderData.h"

namespace account_tests {
namespace {

using tradedesk::OptStatementRecord;

// A record as the counter's bytes come, written through the page's layout.
CRspOptStateDeliHisFieldEx MakeRecord(const OptStatementRecord& view) {
  // The record is zero-filled, then overwritten byte for byte from the view, so each counter field
  // holds whatever the page's layout put at that offset.
  CRspOptStateDeliHisFieldEx record{};
  std::memcpy(&record, &view, sizeof record);
  return record;
}

// Several values pass 2^32 (4294967297 is 2^32 + 1), so a cell formatted through a 32-bit integer
// would show a wrapped number instead of these digits.
TEST(OptStatementCells, NumbersAboveFourBillionAndMoneyTextsAsTheyCome) {
  OptStatementRecord view{};
  view.llSerialNo = 5000000000LL;
  view.iSettDate = 20240315;
  fixed_text::SetText(view.szOccurTime, "09:31:02");
  fixed_text::SetText(view.szOptTrdacct, "OPT0001");
  view.chStkex = '0';
  view.llCustCode = 4294967297LL;
  fixed_text::SetText(view.szCustName, "张三");
  view.llCuacctCode = 123456789012LL;
  view.chCurrency = '0';
  // The money fields are filled with text despite their names, and the expected cells show that
  // text unchanged, sign and decimals included.
  fixed_text::SetText(view.llBizAmt, "-1234.56");
  view.llOptUndlQty = 10000000000LL;
  fixed_text::SetText(view.szOptUndlCode, "510050");
  fixed_text::SetText(view.llFeeAmt, "5.00");
  fixed_text::SetText(view.szBizName, "行权交收");
  fixed_text::SetText(view.szRemark, "备注");
  // Money texts that fill their 22 bytes with no terminator are read within that width.
  std::memset(view.llFundBln, '7', sizeof view.llFundBln);
  // Like the fund balance, this field is 22 bytes of '9' with no terminator; expected cell 24 is
  // exactly 22 nines, so the read stops at the field's width instead of running on into the next
  // field.
  std::memset(view.llPaidinCom, '9', sizeof view.llPaidinCom);

  // Built from the counter record, not the view, so the page's reading of the counter's bytes is
  // what is checked.
  const std::vector<CString> cells = tradedesk::OptStatementCells(MakeRecord(view));
  ASSERT_EQ(cells.size(), 29u);
  // Fields left zero read as empty cells (11 to 13 and 16 to 23). The character fields set to '0'
  // read as the text "0", not as the code of that character.
  const std::vector<std::string> expected = {
      "5000000000", "20240315", "09:31:02", "OPT0001", "0", "4294967297", "张三", "123456789012", "0",
      "-1234.56", std::string(22, '7'), "", "", "", "10000000000", "510050", "", "", "", "", "", "", "", "",
      std::string(22, '9'), "5.00", "行权交收", "备注", ""};
  // The streamed index names the differing column when a cell mismatches.
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].GetString(), expected[i]) << "column " << i;
}

// The page is owned by page_ and rebuilt by each ShowPage call.
class OptStatementPageTest : public AccountServiceTest {
 protected:
  // The window is destroyed before the object is freed, and both happen before the service
  // fixture's own teardown.
  void TearDown() override {
    if (page_ != nullptr && page_->GetSafeHwnd() != nullptr) page_->DestroyWindow();
    page_.reset();
    AccountServiceTest::TearDown();
  }
  // The pump lets the page's start-up messages run before a test reads its pickers or list. The
  // returned reference stays valid until the next ShowPage call or TearDown.
  COptStatementDlg& ShowPage() {
    page_ = std::make_unique<COptStatementDlg>(nullptr);
    EXPECT_TRUE(page_->Create(account_ids::kOptStatementTemplate, &Host()));
    page_->MoveWindow(0, 0, 900, 300);
    page_->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *page_;
  }
  int Rows() { return page_->m_listStatement.GetItemCount(); }
  std::string Cell(int row, int column) { return page_->m_listStatement.GetItemText(row, column).GetString(); }

  std::unique_ptr<COptStatementDlg> page_;
};

// JournalOf keeps only these calls from the recorded journal, so the expected sequences below
// ignore any other TradeCore traffic.
const std::set<std::string> kQueryCalls = {"Order_IsQuerying", "Order_IsConnect",           "Order_IsLogin",
                                           "Order_StartQuery", "Order_ClearOptStatementList", "Order_ReqQryOptStatement",
                                           "Order_StopQuery",  "Order_GetOptStatementList"};

// 31 March less one month names 31 February, which in 2024 runs two days past 29 February to 2
// March. The expected start pins that roll-over.
TEST_F(OptStatementPageTest, StartPickerShowsAMonthBeforeTheEndPicker) {
  clock_.SetLocalTime(2024, 3, 31, 14, 0, 0);
  COptStatementDlg& page = ShowPage();
  CTime start;
  CTime end;
  page.m_dtStart.GetTime(start);
  page.m_dtEnd.GetTime(end);
  EXPECT_STREQ(start.Format("%Y%m%d").GetString(), "20240302");
  EXPECT_STREQ(end.Format("%Y%m%d").GetString(), "20240331");
  // The header's 29 columns match the 29 cells a record yields.
  ASSERT_EQ(page.m_listStatement.GetHeaderCtrl()->GetItemCount(), 29);
}

TEST_F(OptStatementPageTest, QueryFailsTimesOutAndAnswers) {
  // The codes set here are the ones the request below must carry as customer and account codes.
  ServiceTrader& trader = UseCounter(kCounterJz);
  SetMaCodes(10001, 20001);
  COptStatementDlg& page = ShowPage();
  testing_support::ModalScript script;

  OptStatementRecord first{};
  first.llSerialNo = 1;
  OptStatementRecord second{};
  second.llSerialNo = 2;
  // The counter answers the next query with these two rows, in this order.
  trader.statementRows = {MakeRecord(first), MakeRecord(second)};

  // Answered: stopped before the rows are read, the rows in TradeCore's order; no busy or
  // session test.
  tradecore::SetSessionState(false, false);
  // The journal is emptied so only this click's calls are compared.
  tradecore::ClearCallJournal();
  ClickControl(page, IDOK);
  EXPECT_EQ(JournalOf(kQueryCalls),
            (std::vector<std::string>{"Order_StartQuery", "Order_ClearOptStatementList", "Order_ReqQryOptStatement",
                                      "Order_StopQuery", "Order_GetOptStatementList"}));
  ASSERT_EQ(trader.statementQueries.size(), 1u);
  const CReqOptStateDeliHisFieldEx& request = trader.statementQueries[0];
  EXPECT_EQ(request.llCustCode, 10001);
  EXPECT_EQ(request.llCuacctCode, 20001);
  EXPECT_EQ(request.iBgnDate, 20191116);
  EXPECT_EQ(request.iEndDate, 20191216);
  EXPECT_EQ(request.iQryPos, 0);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(1, 0), "2");

  // The call refused: the box, then the stop; the rows stay.
  trader.result = -1;
  script.AnswerMessageBox(IDOK);
  ClickControl(page, IDOK);
  trader.result = 0;
  // No answer: the time-out box; the rows stay.
  trader.answer = false;
  script.AnswerMessageBox(IDOK);
  TimeOut([&] { ClickControl(page, IDOK); });
  // Both boxes appear in order, and the second one's caption is checked. The querying flag is down
  // again, so the next query can start.
  ASSERT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"查询对账单行权交割流水! \r\n调用查询接口失败! ",
                                                                "查询对账单行权交割流水! \r\n等待查询应答超时! "}));
  EXPECT_EQ(script.Shown()[1].caption, "错误提示");
  EXPECT_EQ(Order_IsQuerying(), 0);
  EXPECT_EQ(Rows(), 2);

  // The timed-out query's row comes late, during the next query: only the next one's rows show.
  const int timedOut = Order_iGetRequestID(false);
  trader.answer = true;
  // During the next query the counter first delivers the old record (serial 2) under the timed-out
  // id, marked last.
  trader.lateAnswer = [&] {
    const CRspOptStateDeliHisFieldEx late = MakeRecord(second);
    trader.spi->OnRspStateDeliHis(&late, nullptr, timedOut, true);
  };
  OptStatementRecord third{};
  third.llSerialNo = 3;
  trader.statementRows = {MakeRecord(third)};
  ClickControl(page, IDOK);
  // Only serial 3 shows: the late row under the old id was not added to this query's list.
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "3");
}

// Escape on the list leaves the page drawn, and Return there sends exactly one query.
TEST_F(OptStatementPageTest, EscapeKeepsThePageAndEnterQueries) {
  ServiceTrader& trader = UseCounter(kCounterJz);
  COptStatementDlg& page = ShowPage();
  testing_support::PressKey(page.m_listStatement, Qt::Key_Escape);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(testing_support::IsDrawn(page));
  testing_support::PressKey(page.m_listStatement, Qt::Key_Return);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(trader.statementQueries.size(), 1u);
}

}  // namespace
}  // namespace account_tests
