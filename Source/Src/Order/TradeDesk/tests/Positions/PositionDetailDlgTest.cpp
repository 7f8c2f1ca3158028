// The position-detail dialog hosted in a trading view: its rows from the detail query, the prices
// from TradeCore's quote cache, its size from its parent, and the query's failure texts.
#include <gtest/gtest.h>

#include <QImage>
#include <thread>

#include "PositionPageFixture.h"
#include "TradeDesk/src/Positions/PositionDetailDlg.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/TradeCoreFixture.h"

namespace position_tests {
namespace {

CThostFtdcInvestorPositionDetailFieldEx HeldTrade(const char* tradeID, const char* instrument, const char* product,
                                                  const char* month, char direction, double open, double profit) {
  CThostFtdcInvestorPositionDetailFieldEx detail = MakeDetail({tradeID, instrument, direction, 2, open});
  fixed_text::SetText(detail.ProductID, product);
  fixed_text::SetText(detail.ContractMonth, month);
  fixed_text::SetText(detail.ExchangeID, "CFFEX");
  detail.OptionsType = 'N';
  detail.PositionProfitByTrade = profit;
  detail.Margin = 12345.678;
  return detail;
}

class PositionDetailDlgTest : public PositionPageTest {
 protected:
  void SetUp() override {
    PositionPageTest::SetUp();
    FillInstruments({{"IF1912", "IF1912", "CFFEX", '0', 300, "20191220", ""},
                     {"TF2003", "TF2003", "CFFEX", '0', 10000, "20200313", ""},
                     {"IO1912-C-3800", "m;IO1912-C-3800", "CFFEX", '1', 100, "20191220", ""}});
    trader = new FakeTrader();  // owned by TradeCore
    tradecore::AttachTrader(trader);
    tradecore::SetSessionState(true, true);
    tradecore::SetWaitTimes(3000, 3000);
  }
  void TearDown() override {
    if (dialog && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    PositionPageTest::TearDown();
  }
  CPositionDetailDlg& Open(int width = 900, int height = 300) {
    CPositionHostView& view = ShowView(width, height);
    dialog = std::make_unique<CPositionDetailDlg>(&view);
    EXPECT_TRUE(dialog->Create());
    testing_support::PumpUntilIdle();
    return *dialog;
  }
  // Quotes in TradeCore's cache, as the quote side pushed them.
  static void Quote(unsigned char market, const char* symbol, double last) {
    CMemoryInfo info;
    info.m_cMarket = market;
    info.m_strSymbol = symbol;
    info.m_vecData.Add(K9Format(125, last));
    tradecore::PublishQuote(info);
    testing_support::PumpUntilIdle();
  }
  // Answers the next detail query with `details`.
  void AnswerWith(std::vector<CThostFtdcInvestorPositionDetailFieldEx> details) {
    trader->positionDetails = std::move(details);
  }
  std::vector<std::string> DetailRow(int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < CPositionDetailDlg::kColumns; ++column) {
      cells.push_back(dialog->m_listDetail.GetItemText(row, column).str());
    }
    return cells;
  }

  FakeTrader* trader = nullptr;
  std::unique_ptr<CPositionDetailDlg> dialog;
};

TEST_F(PositionDetailDlgTest, RowsShowContractsExchangesAndPricesAtTheInstrumentsPrecision) {
  Quote(9, "IF1912", 3510.0);
  CPositionDetailDlg& shown = Open();
  EXPECT_TRUE(testing_support::IsDrawn(shown.m_listDetail));
  EXPECT_EQ(shown.m_mapPrecision.at("IF1912"), CPositionDetailDlg::kPrecisionUnknown);
  EXPECT_EQ(shown.m_mapMultiplier.size(), 2u) << "IF and TF only";
  auto option = HeldTrade("o1", "IO1912-C-3800", "IO", "201912", '0', 51.2, 0);
  option.OptionsType = 'C';
  option.StrikePrice = 3800;
  // The counter's profit is a loss; the row shows its profit at the quote, coloured by that.
  auto buy = HeldTrade("b1", "IF1912", "IF", "201912", '0', 3500.0, -1.0);
  fixed_text::SetText(buy.OpenDate, "20191216");
  auto unknown = HeldTrade("u1", "IC1912", "IC", "201912", '1', 5000.0, -3.5);
  fixed_text::SetText(unknown.ExchangeID, "dce");
  fixed_text::SetText(unknown.OpenDate, "20191213");
  auto closed = HeldTrade("c1", "IF1912", "IF", "201912", '0', 3500.0, 0);
  closed.Volume = 0;
  // A side the dialog does not name: no text, the list's colour.
  auto odd = HeldTrade("x1", "IC1912", "IC", "201912", '9', 5000.0, 0);
  fixed_text::SetText(odd.OpenDate, "20191213");
  AnswerWith({buy, option, unknown, closed, odd});
  testing_support::ModalScript script;  // nothing may ask the user
  shown.QueryAndFill();
  // Every row is its own trade, its colours beside it. Long 2 IF from 3500 at 3510, ×300.
  struct Row {
    std::vector<std::string> cells;
    COLORREF direction, profit;
  };
  const Row expected[] = {
      {{"u1", "IC1912", "卖", "2", "5000", "12345.68", "昨仓", "投机", "-3.50", "0.00", "大商所", "20191213"}, kGreen,
       kGreen},
      {{"x1", "IC1912", "", "2", "5000", "12345.68", "昨仓", "投机", "0.00", "0.00", "中金所", "20191213"}, CLR_DEFAULT,
       RGB(0, 0, 0)},
      {{"b1", "IF1912", "买", "2", "3500.00", "12345.68", "今仓", "投机", "6000.00", "0.00", "中金所", "20191216"}, kRed,
       kRed},
      {{"o1", "IO1912-C-3800", "买", "2", "51.20", "12345.68", "今仓", "投机", "0.00", "0.00", "中金所", "20191216"}, kRed,
       RGB(0, 0, 0)},
  };
  // Twice: a second fill shows the same rows, none left over from the first.
  for (int fill = 0; fill < 2; ++fill) {
    if (fill == 1) shown.QueryAndFill();
    ASSERT_EQ(shown.m_listDetail.GetItemCount(), 4) << fill;
    for (int row = 0; row < 4; ++row) {
      const Row& want = expected[row];
      EXPECT_EQ(DetailRow(row), want.cells) << row << " (an id TradeCore did not know has precision 0)";
      EXPECT_EQ(shown.m_listDetail.GetCellTextColor(row, 2), want.direction) << row;
      EXPECT_EQ(shown.m_listDetail.GetCellTextColor(row, 8), want.profit) << row;
    }
  }
  EXPECT_EQ(shown.m_mapPrecision.at("IF1912"), 2) << "asked once, then kept";
  // What is drawn is what those rows show put in one by one.
  CPositionDetailDlg plain(&View());
  ASSERT_TRUE(plain.Create());
  for (int row = 0; row < 4; ++row) {
    plain.m_listDetail.InsertItem(row, expected[row].cells[0].c_str());
    for (int column = 1; column < CPositionDetailDlg::kColumns; ++column) {
      plain.m_listDetail.SetItemText(row, column, expected[row].cells[static_cast<std::size_t>(column)].c_str());
    }
    plain.m_listDetail.SetCellTextColor(row, 2, expected[row].direction);
    plain.m_listDetail.SetCellTextColor(row, 8, expected[row].profit);
  }
  testing_support::PumpUntilIdle();
  const auto drawn = [this](CListCtrlEx& list, const char* name) {
    const std::string path = (dir() / name).string();
    return afx::SaveWindowImage(list.GetSafeHwnd(), path) ? QImage(QString::fromStdString(path)) : QImage();
  };
  const QImage picture = drawn(plain.m_listDetail, "plain.png");
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(drawn(shown.m_listDetail, "filled.png") == picture);
  plain.DestroyWindow();
  EXPECT_TRUE(script.Shown().empty());
}

TEST_F(PositionDetailDlgTest, ProfitFollowsTheLastPriceWithTheMultiplierKnown) {
  Quote(9, "IF1912", 3510.0);
  Quote(9, "rb2001", 3600.0);
  Quote(9, "cu1912", 47100.0);
  Quote(9, "TF2003", 98.5);
  FillInstruments({{"IF1912", "IF1912", "CFFEX", '0', 300, "20191220", ""},
                   {"TF2003", "TF2003", "CFFEX", '0', 10000, "20200313", ""}});
  CPositionDetailDlg& shown = Open();
  // The counter's profit is a loss; the row shows its profit at the quote, coloured by that.
  auto buy = HeldTrade("b1", "IF1912", "IF", "201912", '0', 3500.0, -1.0);
  auto sell = HeldTrade("s1", "IF1912", "IF", "201912", '1', 3500.0, 1.0);
  // A commodity TradeCore knows the multiplier of, and one it does not.
  auto known = HeldTrade("k1", "rb2001", "rb", "202001", '0', 3590.0, 77.0);
  auto unknown = HeldTrade("n1", "zz2001", "zz", "202001", '0', 3590.0, 88.0);
  auto bond = HeldTrade("t1", "TF2003", "TF", "202003", '1', 98.0, 0.0);
  AnswerWith({buy, sell, known, unknown, bond});
  shown.QueryAndFill();
  ASSERT_EQ(shown.m_listDetail.GetItemCount(), 5);
  std::map<std::string, std::string> profit;
  for (int row = 0; row < 5; ++row) profit[DetailRow(row)[0]] = DetailRow(row)[8];
  // Short 2 TF from 98 at 98.5, ×10000.
  EXPECT_EQ(profit["t1"], "-10000.00");
  EXPECT_EQ(profit["b1"], "6000.00");
  EXPECT_EQ(profit["s1"], "-6000.00");
  EXPECT_EQ(profit["k1"], "200.00") << "TradeCore's multiplier where the dialog's table has none";
  EXPECT_EQ(profit["n1"], "88.00") << "no multiplier known: TradeCore's profit stays";
  EXPECT_DOUBLE_EQ(shown.m_mapContractPrice.at("IF1912"), 3510.0);
}

TEST_F(PositionDetailDlgTest, TheDialogTakesItsParentsSizeButNeverLessThan500By300) {
  struct Case {
    int width, height;
    CSize size;
  };
  for (const Case& c : {Case{400, 200, CSize(500, 300)}, Case{900, 500, CSize(0, 0)}}) {
    CPositionDetailDlg& shown = Open(c.width, c.height);
    CRect parent;
    View().GetClientRect(&parent);
    CRect rect;
    shown.GetWindowRect(&rect);
    View().ScreenToClient(&rect);
    const CSize expected = c.size.cx != 0 ? c.size : CSize(parent.Width(), parent.Height() - 20);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.Width(), expected.cx) << c.width;
    EXPECT_EQ(rect.Height(), expected.cy) << c.height;
    // The list is laid out from the start over the dialog's client area, its border just
    // outside: nothing of it (the bottom rows and scroll bar) lies beyond the dialog.
    CRect client;
    shown.GetClientRect(&client);
    shown.ClientToScreen(&client);
    CRect list;
    shown.m_listDetail.GetWindowRect(&list);
    client.InflateRect(1, 1);
    EXPECT_EQ(list, client) << c.width;
    EXPECT_TRUE(testing_support::IsDrawn(shown.m_listDetail));
    shown.DestroyWindow();
    ClosePage();
  }
}

// The ma stock counter gives no details and never answers their query: the dialog lists at once
// what TradeCore holds and asks nothing.
TEST_F(PositionDetailDlgTest, OnACounterWithoutDetailsTheHeldOnesAreListedUnasked) {
  trader = new FakeTrader(kCounterJzStk);  // owned by TradeCore, in place of the futures one
  tradecore::AttachTrader(trader);
  tradecore::SetSessionState(true, true);
  tradecore::AddPositionDetail(HeldTrade("h1", "IF1912", "IF", "201912", '0', 3800.2, 0));
  CPositionDetailDlg& shown = Open();
  testing_support::ModalScript script;  // nothing may ask the user
  tradecore::ClearCallJournal();
  shown.QueryAndFill();
  EXPECT_EQ(JournalCount("Order_ReqQryInvestorPositionDetail"), 0);
  ASSERT_EQ(shown.m_listDetail.GetItemCount(), 1) << "the held detail is not listed";
  EXPECT_EQ(DetailRow(0)[0], "h1");
  EXPECT_EQ(DetailRow(0)[1], "IF1912");
  EXPECT_TRUE(script.Shown().empty());
}

TEST_F(PositionDetailDlgTest, QueryFailuresAreToldAndEndTheQuery) {
  CPositionDetailDlg& shown = Open();
  testing_support::ModalScript script;
  Order_StartQuery();
  script.AnswerMessageBox(IDOK);
  shown.QueryAndFill();
  Order_StopQuery();
  trader->requestResults["ReqQryInvestorPositionDetail"] = -1;
  script.AnswerMessageBox(IDOK);
  shown.QueryAndFill();
  trader->requestResults.clear();
  trader->answerQueries = false;
  script.AnswerMessageBox(IDOK);
  std::thread counter([this] {
    clock_.AwaitWaiters(1);
    clock_.Advance(3000);
  });
  shown.QueryAndFill();
  counter.join();
  tradecore::SetSessionState(false, false);
  shown.QueryAndFill();  // offline: nothing
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"一个查询操作未完成, 请稍后再试! ", "查询持仓明细失败! \r\n调用查询接口失败! ",
                                      "查询持仓明细失败! \r\n等待查询应答超时! "}));
  ASSERT_EQ(script.Shown().size(), 3u);
  EXPECT_EQ(script.Shown()[0].caption, "提示信息");
  EXPECT_EQ(script.Shown()[2].caption, "错误提示");
  EXPECT_EQ(Order_IsQuerying(), 0);
}

}  // namespace
}  // namespace position_tests
