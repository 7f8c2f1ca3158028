// The funds page: its row per counter kind, its columns, and the "查询" button as a user clicks it.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <cstring>
#include <thread>

#include "AccountUiFixture.h"

namespace account_ui {
namespace {

using funds_page::Fill;

// N is deduced from the array, so callers must pass the field itself, not a pointer to it.
template <std::size_t N>
void Put(char (&field)[N], const char* text) {
  fixed_text::SetText(field, text);
}

// Only the status and the frozen amount text are set; every other field stays zero.
CThostFtdcOrderFieldEx FrozenOrder(char status, const char* amount) {
  CThostFtdcOrderFieldEx order{};
  order.OrderStatus = status;
  Put(order.OrderFrzAmt, amount);
  return order;
}

// All values but balance and margin are fixed. The expected rows follow from them: profit "250.00"
// is FloatProfit 300 plus FloatLoss -50, Available 80000.126 shows as "80000.13", and the risk
// "12.35%" is 12345.678 / 100000.
CThostFtdcTradingAccountFieldEx FuturesAccount(double balance, double margin) {
  CThostFtdcTradingAccountFieldEx account{};
  Put(account.AccountID, "8001");
  account.PreBalance = 100000;
  account.CloseProfit = 120;
  account.FloatProfit = 300;
  account.FloatLoss = -50;
  account.NetDeposit = 5000;
  account.Commission = 12.5;
  account.Balance = balance;
  account.Available = 80000.126;
  account.CurrMargin = margin;
  account.CashIn = -230;
  account.FrozenMargin = 3000;
  account.FrozenCommission = 6;
  account.DeliveryMargin = 7;
  return account;
}

// name names the test as well; profit and margin are passed as RowTexts' last two arguments; row
// holds the expected texts in column order.
struct RowCase {
  const char* name;
  Fill fill;
  CThostFtdcTradingAccountFieldEx account;
  std::vector<CThostFtdcOrderFieldEx> orders;
  double profit;
  double margin;
  std::vector<std::string> row;
};

// The option counter's amounts are texts, so cases can pass "-" or "" to test values that are not
// numbers.
CThostFtdcTradingAccountFieldEx MaOptionAccount(const char* used, const char* available) {
  CThostFtdcTradingAccountFieldEx account{};
  Put(account.AccountID, "8001");
  Put(account.szFundPrebln, "90000.00");
  Put(account.szFundAvl, available);
  Put(account.szMarginUsed, used);
  account.CashIn = 150;
  return account;
}

CThostFtdcTradingAccountFieldEx StockAccount() {
  CThostFtdcTradingAccountFieldEx account{};
  Put(account.AccountID, "8001");
  Put(account.szFundBln, "50000.00");
  Put(account.szFundAvl, "42000.50");
  Put(account.szFundFrz, "7999.50");
  Put(account.szStkValue, "12000.00");
  Put(account.szMarketValue, "62000.00");
  return account;
}

// In MaOptions, the orders still holding margin are 1500.5 + 499.5 = 2000; "abc" counts 0. The
// total 10000.00 is 6000 used + 2000 available + 2000 held, and the risk 25.00% is margin 2500 /
// 10000. With a total of 0, as in FuturesNoEquity and MaOptionsNothingHeld, the risk shows as
// "0.0%", not as a division. The texts "-" and "" show unchanged.
const RowCase kRows[] = {
    {"FuturesRisk", Fill::Futures, FuturesAccount(100000, 12345.678), {}, 0, 0,
     {"100000.00", "120.00", "250.00", "5000.00", "12.50", "100000.00", "80000.13", "12.35%", "12345.68", "-230.00",
      "3000.00", "6.00", "7.00", "", "8001"}},
    {"FuturesNoEquity", Fill::Futures, FuturesAccount(0, 12345.678), {}, 0, 0,
     {"100000.00", "120.00", "250.00", "5000.00", "12.50", "0.00", "80000.13", "0.0%", "12345.68", "-230.00", "3000.00",
      "6.00", "7.00", "", "8001"}},
    // Working orders hold margin back, as the insert's answer ('c') or a later query ('3') tells
    // them; filled and cancelled ones hold nothing; a text that is no number counts 0.
    {"MaOptions", Fill::JzOptions, MaOptionAccount("6000.00", "2000.00"),
     {FrozenOrder('c', "1500.5"), FrozenOrder('3', "499.5"), FrozenOrder('0', "800"), FrozenOrder('5', "300"),
      FrozenOrder('c', "abc")},
     321.5,
     2500,
     {"90000.00", "150.00", "321.50", "2000.00", "6000.00", "10000.00", "25.00%", "2000.00", "8001"}},
    {"MaOptionsNothingHeld", Fill::JzOptions, MaOptionAccount("", "-"), {}, 0, 2500,
     {"90000.00", "150.00", "0.00", "-", "", "0.00", "0.0%", "0.00", "8001"}},
    {"Stock", Fill::Stock, StockAccount(), {}, 0, 0,
     {"50000.00", "42000.50", "42000.50", "7999.50", "12000.00", "62000.00", "8001"}},
    // The CTP option counter: the option headings over the CTP fields of the same names.
    {"CtpOptions", Fill::CtpOptions, FuturesAccount(200000, 50000), {}, 0, 0,
     {"100000.00", "-230.00", "250.00", "80000.13", "50000.00", "200000.00", "25.00%", "3000.00", "8001"}},
};

// These cases call funds_page::RowTexts directly, with no window.
class FundsRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(FundsRowTest, RowTextsOfTheCounterKind) {
  const RowCase& c = GetParam();
  std::vector<std::string> row;
  for (const CString& text : funds_page::RowTexts(c.fill, c.account, c.orders, c.profit, c.margin)) {
    row.push_back(text.str());
  }
  EXPECT_EQ(row, c.row);
}

INSTANTIATE_TEST_SUITE_P(Counters, FundsRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills szFundAvl wholly with '0' after a leading '5' and with no terminator, and fills szFundFrz
// with '7'. Column 3 must be exactly the field's chars. Column 5 is the total with used "0" and
// nothing held, so it is the same number with ".00".
TEST(FundsRowTest, AnAmountTextFillingItsWholeFieldIsReadWithinIt) {
  CThostFtdcTradingAccountFieldEx account = MaOptionAccount("0", "");
  // No terminator in the field: the digits of the next field must not join the number.
  std::memset(account.szFundAvl, '0', sizeof account.szFundAvl);
  account.szFundAvl[0] = '5';
  std::memset(account.szFundFrz, '7', sizeof account.szFundFrz);
  const auto row = funds_page::RowTexts(Fill::JzOptions, account, {}, 0, 0);
  EXPECT_EQ(row[3].str(), "5" + std::string(sizeof account.szFundAvl - 1, '0'));
  EXPECT_EQ(row[5].str(), "5" + std::string(sizeof account.szFundAvl - 1, '0') + ".00");
}

struct LayoutCase {
  int counter;
  std::size_t columns;
  const char* first;
  const char* last;
};

// Each case runs on the full page fixture with its own trader.
class FundsLayoutTest : public FundsPageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FundsLayoutTest, ColumnsFollowTheCounterKind) {
  const LayoutCase& c = GetParam();
  AttachTrader(c.counter);
  // The account is held in TradeCore before the page exists, so the first fill already has a row.
  tradecore::SetTradingAccount(FuturesAccount(100000, 12345.678));
  ShowPage();
  // The host fills the page when its tab becomes current.
  Page().InitListColumns();
  Page().FillListCtrl();
  const auto headings = Headings();
  ASSERT_EQ(headings.size(), c.columns);
  EXPECT_EQ(headings.front(), c.first);
  EXPECT_EQ(headings.back(), c.last);
  ASSERT_EQ(Row().size(), c.columns) << "the row came with the page";
  // Asks for the format only. LVCFMT_LEFT is 0, so masking off the right and center bits must
  // leave 0 for a left-aligned account column.
  LVCOLUMN column{};
  column.mask = LVCF_FMT;
  ASSERT_TRUE(Page().m_listAccount.GetColumn(static_cast<int>(c.columns) - 1, &column));
  EXPECT_EQ(column.fmt & (LVCFMT_RIGHT | LVCFMT_CENTER), LVCFMT_LEFT) << "the account column";
}

// Futures have 15 columns, both option counters 9, and both stock counters 7. Every layout ends
// with the account column.
INSTANTIATE_TEST_SUITE_P(Counters, FundsLayoutTest,
                         ::testing::Values(LayoutCase{kCounterCtp, 15, "静态权益", "投资者帐号"},
                                           LayoutCase{kCounterJz, 9, "静态权益", "投资者帐号"},
                                           LayoutCase{kCounterCtpOpt, 9, "静态权益", "投资者帐号"},
                                           LayoutCase{kCounterJzStk, 7, "资金余额", "投资者帐号"},
                                           LayoutCase{kCounterCtpStk, 7, "资金余额", "投资者帐号"}));

// The default counter is kCounterCtp. Widths are read with no explicit fill, so the columns
// already exist after ShowPage. Index 13 is the column whose futures text is empty.
TEST_F(FundsPageTest, TheFuturesLayoutHidesItsFourteenthColumnAndEscapeKeepsThePage) {
  AttachTrader();
  ShowPage();
  const std::vector<int> widths = Widths();
  ASSERT_EQ(widths.size(), 15u);
  EXPECT_EQ(widths[13], 0);
  EXPECT_EQ(widths[12], 81);
  // Escape goes to the list; the page must stay a live, drawn window afterwards.
  testing_support::PressKey(Page().m_listAccount, Qt::Key_Escape);
  EXPECT_TRUE(::IsWindow(Page().GetSafeHwnd()));
  EXPECT_TRUE(testing_support::IsDrawn(Page()));
}

// What the query button did, as the journal and the boxes show it.
struct QueryCase {
  const char* name;
  bool busy;
  bool connected;
  int requestResult;
  bool answered;
  std::vector<std::string> boxes;
  bool rowRefilled;
};

// Disconnected expects neither a box nor a change to the row.
const QueryCase kQueries[] = {
    {"Busy", true, true, 0, true, {"一个查询操作未完成, 请稍后再试! "}, false},
    {"Disconnected", false, false, 0, true, {}, false},
    {"CallFails", false, true, -1, true, {"查询资金失败! \r\n调用查询接口失败! "}, false},
    {"TimesOut", false, true, 0, false, {"查询资金失败! \r\n等待查询应答超时! "}, false},
    {"Answered", false, true, 0, true, {}, true},
};

class FundsQueryTest : public FundsPageTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(FundsQueryTest, QueryOutcomes) {
  const QueryCase& c = GetParam();
  FakeTrader& trader = AttachTrader();
  tradecore::SetTradingAccount(FuturesAccount(100000, 0));
  ShowPage();
  Page().FillListCtrl();
  // The row before the query, which every case but Answered must still show afterwards.
  const std::vector<std::string> before = Row();
  ASSERT_EQ(before.size(), 15u);
  tradecore::SetSessionState(c.connected, c.connected);
  trader.requestResults["ReqQryTradingAccount"] = c.requestResult;
  trader.answerQueries = c.answered;
  // The counter's answer: a new balance, held by TradeCore when the request arrives.
  trader.onRequest = [](const std::string& name) {
    if (name == "ReqQryTradingAccount") tradecore::SetTradingAccount(FuturesAccount(200000, 50000));
  };
  if (c.busy) Order_StartQuery();
  testing_support::ModalScript script;
  // One IDOK per expected box, so that each modal box closes and PressQuery can return.
  for (std::size_t i = 0; i < c.boxes.size(); ++i) script.AnswerMessageBox(IDOK);
  std::thread counter;
  if (!c.answered) {
    // The page waits on the manual clock on the UI thread. This thread waits for that one waiter,
    // then advances the clock by 3000, which the case expects to end the wait with a time-out.
    counter = std::thread([this] {
      clock_.AwaitWaiters(1);
      clock_.Advance(3000);
    });
  }
  PressQuery();
  // Joined before any check, so the clock thread never outlives the case.
  if (counter.joinable()) counter.join();
  EXPECT_EQ(script.MessageBoxTexts(), c.boxes);
  for (const testing_support::ShownModal& shown : script.Shown()) {
    // Only the busy box is informational; every other box is an error.
    const bool busyBox = c.busy;
    EXPECT_EQ(shown.caption, busyBox ? "提示信息" : "错误提示");
    EXPECT_EQ(shown.type & MB_ICONMASK, static_cast<UINT>(busyBox ? MB_ICONINFORMATION : MB_ICONERROR));
  }
  if (c.busy) {
    // The query opened by Order_StartQuery is closed here, so the check below that nothing is
    // querying holds for every case.
    EXPECT_EQ(Order_IsQuerying(), 1) << "the other query stays open";
    Order_StopQuery();
  }
  EXPECT_EQ(Order_IsQuerying(), 0);
  const std::vector<std::string> after = Row();
  if (c.rowRefilled) {
    ASSERT_EQ(after.size(), 15u);
    EXPECT_EQ(after[5], "200000.00");
    EXPECT_EQ(after[7], "25.00%");
  } else {
    EXPECT_EQ(after, before) << "the row changed without an answer";
  }
  // Cleared so that the fake, which TradeCore owns, calls no handler after this test.
  trader.onRequest = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FundsQueryTest, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace account_ui
