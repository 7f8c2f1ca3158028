// The CFFEX give-up view as the host shows it: its sizing, the asynchronous query and the list
// rebuilt from TradeCore's answer, the give-up of checked or all rows from the cells' texts.
#include <gtest/gtest.h>

#include <QtCore/Qt>

#include <memory>
#include <string>
#include <vector>

#include "TradeDesk/src/OptionServices/OptionServicesResource.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/CFFEXOptionNotExecuteView.h"
#include "Win32/FixedText.h"

namespace {

using testing_support::ModalScript;
using GiveUpDlg = CCFFEXOptionNotExecuteDlg;

// Volume is set 100 above the position quantity, so a list showing 103 instead of 3 would fail.
// The money fields are offset by 1 to 4 so that each column reads differently; for money 10.5,
// FinalExecProfit is 14.5.
CThostFtdcExecuteOptionsFieldEx GiveUpLine(const char* product, char type, double strike, int volume, double money) {
  CThostFtdcExecuteOptionsFieldEx line{};
  fixed_text::SetText(line.InvestorID, "8001");
  fixed_text::SetText(line.ExchangeID, "CFFEX");
  fixed_text::SetText(line.ProductID, product);
  fixed_text::SetText(line.DeliveryMonth, "2001");
  line.OptionsType = type;
  line.StrikePrice = strike;
  line.Volume = volume + 100;  // the list shows the position quantity, not this one
  line.PositionVolume = volume;
  line.MarkToMarketProfit = money;
  line.ExchangeExecFee = money + 1;
  line.ExchangeExecProfit = money + 2;
  line.BrokerExecFee = money + 3;
  line.FinalExecProfit = money + 4;
  return line;
}

class GiveUpViewTest : public testing_support::TempDirTest {
 protected:
  // Four lines go into the give-up table, but the one for investor 7002 differs from the session's
  // 8001, so queries list three rows.
  void SetUp() override {
    TempDirTest::SetUp();
    tradecore::Reset();
    tradecore::SetLogFolder(".");
    tradecore::SetSession("9999", "8001", "pw-8001", "20191216");
    trader_.m_nCounterType = kCounterCtp;
    tradecore::AttachTrader(&trader_);
    tradecore::SetSessionState(true, true);
    CThostFtdcExecuteOptionsFieldEx other = GiveUpLine("IO", 'C', 3900, 9, 0);
    fixed_text::SetText(other.InvestorID, "7002");  // another investor's line is not listed
    tradecore::SetGiveUpTable({GiveUpLine("IO", 'P', 4000, 3, 10.5), other, GiveUpLine("IO", 'C', 4100, 2, -1.25),
                               GiveUpLine("HO", 'P', 2500.126, 1, 0)});
  }
  // The frame closes first while the trader is still attached, then the trader is detached and
  // TradeCore is emptied.
  void TearDown() override {
    frame_.Close();
    tradecore::AttachTrader(nullptr);
    EmptyTradeCore();
    TempDirTest::TearDown();
  }

  CCFFEXOptionNotExecuteView& ShowView(int width, int height) {
    // DYNAMIC_DOWNCAST yields null if the frame shows another class, and the EXPECT below catches
    // that.
    view_ = DYNAMIC_DOWNCAST(CCFFEXOptionNotExecuteView,
                             frame_.Show(RUNTIME_CLASS(CCFFEXOptionNotExecuteView), "give-up", width, height));
    EXPECT_NE(view_, nullptr);
    return *view_;
  }

  CCFFEXOptionNotExecuteView& View() { return *view_; }
  // The view hosts the dialog that holds the list and buttons; every control access goes through
  // it.
  GiveUpDlg& Page() { return *view_->GetDlg(); }
  CListCtrlEx& List() { return Page().m_listExecOptions; }
  // Each click is followed by pumping, so handlers and queued answers run before the test reads
  // the list.
  void Press(UINT id) {
    static_cast<CButton*>(Page().GetDlgItem(static_cast<int>(id)))->Click();
    testing_support::PumpUntilIdle();
  }
  // Queries and answers the notice box.
  void Query() {
    // The script must exist before the click, because the notice box is modal.
    ModalScript script;
    script.AnswerMessageBox(IDOK);
    Press(option_ids::kGiveUpQuery);
  }
  // Reads one column of every row, top to bottom.
  std::vector<std::string> Column(int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < List().GetItemCount(); ++row) cells.emplace_back(List().GetItemText(row, column).GetString());
    return cells;
  }

  NullTraderApi trader_;
  testing_support::ViewFrame frame_;
  CCFFEXOptionNotExecuteView* view_ = nullptr;
};

// A 300×200 frame still gets a 500×300 dialog, while 1000×700 follows the view. The list sits 40
// pixels down, spans the dialog's width and fills the remaining height. Closing the frame clears
// TradeCore's give-up window.
TEST_F(GiveUpViewTest, TheDialogFillsTheViewButNeverBelow500By300) {
  struct Case {
    int frameWidth, frameHeight;
  };
  for (const Case& c : {Case{300, 200}, Case{1000, 700}}) {
    CCFFEXOptionNotExecuteView& view = ShowView(c.frameWidth, c.frameHeight);
    EXPECT_EQ(std::string(view.m_strViewName.GetString()), "欧式期权放弃执行");
    ASSERT_NE(view.GetDlg(), nullptr);
    EXPECT_EQ(tradecore::GiveUpWindow(), Page().GetSafeHwnd());
    CRect viewRect, dialogRect, listRect;
    view.GetClientRect(&viewRect);
    Page().GetWindowRect(&dialogRect);
    view.ScreenToClient(&dialogRect);
    EXPECT_EQ(dialogRect.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(dialogRect.Width(), std::max(500, static_cast<int>(viewRect.Width()))) << c.frameWidth;
    EXPECT_EQ(dialogRect.Height(), std::max(300, static_cast<int>(viewRect.Height()))) << c.frameHeight;
    List().GetWindowRect(&listRect);
    Page().ScreenToClient(&listRect);
    EXPECT_EQ(listRect.TopLeft(), CPoint(0, 40));
    EXPECT_EQ(listRect.Width(), dialogRect.Width());
    EXPECT_EQ(listRect.Height(), dialogRect.Height() - 40);
    EXPECT_EQ(List().GetHeaderCtrl()->GetItemCount(), 13);
    frame_.Close();
    EXPECT_EQ(tradecore::GiveUpWindow(), nullptr);
  }
}

// The query opens and closes one session, and its answer arrives by the time pumping ends. Strikes
// show two decimals, so 2500.126 reads 2500.13. Column 7 shows mark-to-market and column 11 the
// final profit: 10.5 + 4 = 14.50.
TEST_F(GiveUpViewTest, TheQueryIsAnsweredLaterAndEachAnswerRebuildsTheList) {
  ShowView(900, 500);
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  Press(option_ids::kGiveUpQuery);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "发送查询期权执行成功! \r\n请等待查询结果!");
  EXPECT_EQ(script.Shown()[0].caption, "提示");
  EXPECT_EQ(script.Shown()[0].type, 0x80u);
  EXPECT_EQ(JournalCount("Order_StartQuery"), 1);
  EXPECT_EQ(JournalCount("Order_StopQuery"), 1);
  ASSERT_EQ(List().GetItemCount(), 3);
  EXPECT_EQ(Column(GiveUpDlg::kColProduct), (std::vector<std::string>{"IO", "IO", "HO"}));
  EXPECT_EQ(Column(GiveUpDlg::kColCallPut), (std::vector<std::string>{"P", "C", "P"}));
  EXPECT_EQ(Column(GiveUpDlg::kColStrike), (std::vector<std::string>{"4000.00", "4100.00", "2500.13"}));
  EXPECT_EQ(Column(GiveUpDlg::kColVolume), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(Column(7), (std::vector<std::string>{"10.50", "-1.25", "0.00"}));
  EXPECT_EQ(Column(11), (std::vector<std::string>{"14.50", "2.75", "4.00"}));
  EXPECT_EQ(Column(GiveUpDlg::kColResult), std::vector<std::string>(3, ""));

  // A give-up result stays until the next answer rebuilds the list.
  Press(option_ids::kGiveUpAll);
  EXPECT_EQ(Column(GiveUpDlg::kColResult), std::vector<std::string>(3, "请求成功，等待回应"));
  // A one-line table and a new query leave a single row, and its result cell is empty again.
  tradecore::SetGiveUpTable({GiveUpLine("IO", 'C', 4200, 5, 0)});
  Query();
  EXPECT_EQ(Column(GiveUpDlg::kColStrike), std::vector<std::string>{"4200.00"});
  EXPECT_EQ(Column(GiveUpDlg::kColResult), std::vector<std::string>{""});
}

// A failed query call shows an error box and keeps sessions balanced. After the answer override is
// removed and the session marked down, a query shows nothing and sends nothing, yet it still
// empties TradeCore's list.
TEST_F(GiveUpViewTest, QueryFailuresAndALostSession) {
  ShowView(900, 500);
  Query();
  ASSERT_EQ(List().GetItemCount(), 3);
  tradecore::SetAnswer("Order_ReqQryExecuteOptions", -1);
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  Press(option_ids::kGiveUpQuery);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "查询期权执行失败! \r\n调用查询接口失败! ");
  EXPECT_EQ(script.Shown()[0].caption, "错误提示");
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));

  tradecore::SetAnswer("Order_ReqQryExecuteOptions", std::nullopt);
  tradecore::SetSessionState(true, false);
  ModalScript silent;
  const int sent = JournalCount("Order_ReqQryExecuteOptions");
  Press(option_ids::kGiveUpQuery);
  EXPECT_TRUE(silent.Shown().empty());
  EXPECT_EQ(JournalCount("Order_ReqQryExecuteOptions"), sent);
  std::vector<CThostFtdcExecuteOptionsFieldEx> held;
  Order_GetExecuteOptionList(held);
  EXPECT_TRUE(held.empty()) << "TradeCore's list was cleared all the same";
}

// Nothing is sent on an empty list, and nothing after a query with no row checked. Rows 0 and 2
// are then checked by click and space bar.
TEST_F(GiveUpViewTest, GiveUpOfCheckedRowsIsRebuiltFromTheCells) {
  ShowView(900, 500);
  Press(option_ids::kGiveUpChecked);  // an empty list sends nothing
  Press(option_ids::kGiveUpAll);
  Query();
  Press(option_ids::kGiveUpChecked);  // nothing checked
  EXPECT_TRUE(tradecore::GiveUpRequests().empty());
  EXPECT_EQ(JournalCount("Order_ReqExecuteOptions"), 0);

  for (int row : {0, 2}) {  // the user picks the row and checks it with the space bar
    ASSERT_TRUE(testing_support::ClickListCell(List(), row, 1));
    testing_support::PressKey(List(), Qt::Key_Space);
    testing_support::PumpUntilIdle();
  }
  ASSERT_TRUE(List().GetCheck(0) && !List().GetCheck(1) && List().GetCheck(2));
  EXPECT_TRUE(testing_support::IsDrawn(List()));
  EXPECT_FALSE(testing_support::SaveWindowPicture(*View().GetParentFrame(), "give-up-view-checked").empty());
  const int queries = JournalCount("Order_StartQuery");
  Press(option_ids::kGiveUpChecked);
  const auto sent = tradecore::GiveUpRequests();
  // One request per checked row, in row order, built from the cell texts. Volume is 3 from the
  // position cell, not the record's 103, and the HO strike is the displayed 2500.13.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_STREQ(sent[0].InvestorID, "8001");
  EXPECT_STREQ(sent[0].ExchangeID, "CFFEX");
  EXPECT_STREQ(sent[0].ProductID, "IO");
  EXPECT_STREQ(sent[0].DeliveryMonth, "2001");
  EXPECT_EQ(sent[0].OptionsType, 'P');
  EXPECT_DOUBLE_EQ(sent[0].StrikePrice, 4000.0);
  EXPECT_EQ(sent[0].Volume, 3);
  EXPECT_EQ(sent[0].PositionVolume, 3);
  EXPECT_DOUBLE_EQ(sent[0].MarkToMarketProfit, 10.5);
  EXPECT_DOUBLE_EQ(sent[0].FinalExecProfit, 14.5);
  EXPECT_STREQ(sent[1].ProductID, "HO");
  EXPECT_DOUBLE_EQ(sent[1].StrikePrice, 2500.13) << "from the cell's text, not the answer";
  EXPECT_EQ(JournalCount("Order_StartQuery"), queries) << "no query session around the give-ups";
  EXPECT_EQ(Column(GiveUpDlg::kColResult), (std::vector<std::string>{"请求成功，等待回应", "", "请求成功，等待回应"}));

  // A refused call is shown on its row, and the next rows are still sent.
  tradecore::SetAnswer("Order_ReqExecuteOptions", -1);
  Press(option_ids::kGiveUpAll);
  EXPECT_EQ(JournalCount("Order_ReqExecuteOptions"), 5);
  EXPECT_EQ(Column(GiveUpDlg::kColResult), std::vector<std::string>(3, "调用接口失败"));
}

// An answer matches a row on product, regardless of case ("io" finds IO), and on strike. ErrorID 0
// marks the row as succeeded, and otherwise the row shows ErrorMsg. A strike of 4100.01 matches no
// row and changes nothing.
TEST_F(GiveUpViewTest, AGiveUpAnswerMarksTheRowItMatches) {
  ShowView(900, 500);
  Query();
  CThostFtdcExecuteOptionsFieldEx answer = GiveUpLine("io", 'C', 4100, 2, -1.25);
  // GiveUpLine puts 100 onto Volume, so it is set back to the quantity the row shows.
  answer.Volume = 2;
  CThostFtdcRspInfoFieldEx rsp{};
  Page().OnRspExecOpt(answer, rsp);
  EXPECT_EQ(Column(GiveUpDlg::kColResult), (std::vector<std::string>{"", "操作成功", ""}));
  answer.StrikePrice = 4100.01;  // no row has it
  rsp.ErrorID = 12;
  fixed_text::SetText(rsp.ErrorMsg, "已过放弃时间");
  Page().OnRspExecOpt(answer, rsp);
  EXPECT_EQ(Column(GiveUpDlg::kColResult), (std::vector<std::string>{"", "操作成功", ""}));
  answer = GiveUpLine("HO", 'P', 2500.13, 1, 0);
  answer.Volume = 1;
  // Matches on the displayed strike 2500.13, and its nonzero ErrorID writes the message into that
  // row.
  Page().OnRspExecOpt(answer, rsp);
  EXPECT_EQ(Column(GiveUpDlg::kColResult), (std::vector<std::string>{"", "操作成功", "已过放弃时间"}));
}

}  // namespace
