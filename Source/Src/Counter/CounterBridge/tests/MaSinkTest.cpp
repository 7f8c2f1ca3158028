// The option counter sink's answers, driven directly with the counter's records: what the client
// hears (calls, records, response records, last flags), the session the login answer keys, the
// option-code split and the settlement statement's text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "CounterBridge/Ma/OptionCodeSplit.h"
#include "CounterBridge/Ma/SettlementStatement.h"
#include "MaSinkFixture.h"
#include "TestSupport/ConsoleLocale.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"

namespace {

using ma_client::ClientCall;
using ma_client::RecordingSpi;
using ma_client::Set;
using ma_client::Shapes;
using ma_client::Text;

// Fixture over the option counter's adapter. It adds a login helper and an order record builder,
// so each test can start from a logged-in sink or a known order.
class MaSinkTest : public ma_client::MaSinkTest<CJZ_TradeApi> {
 protected:
  // A successful login: it sets the trading day the built returns carry.
  void LogIn() {
    // A login answer with one row and no error. The day it leaves behind shows up later as
    // InsertDate and GTDDate "20191216" in the built returns.
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    std::vector<macli::CRspOptUserLoginField> rows(1);
    rows[0].llCustCode = 10001;
    // The login answer prints a count line to stdout, as the session test below checks. Capturing
    // it keeps the test output quiet. The capture has to be read back before the next capture can
    // start.
    testing::internal::CaptureStdout();
    ASSERT_EQ(sink().OnRspUserLogin(&first, rows, 1), 0);
    testing::internal::GetCapturedStdout();
    // Clearing here means the login answer never appears in what the test itself looks at.
    client_.Clear();
  }

  // An order answer record in the counter's shape. The id is "77", the price text is "0.2500" and
  // the quantity is 3. Only the code and the order number vary. Example: orderBsn 7 comes back as
  // OrderLocalID "000000007", zero-padded to nine digits, and the price reads back as LimitPrice
  // 0.25.
  static macli::CRspOptOrderField OrderRecord(std::string_view code, int orderBsn) {
    macli::CRspOptOrderField record{};
    record.iOrderBsn = orderBsn;
    Set(record.szOrderId, "77");
    Set(record.szOrderPrice, "0.2500");
    record.llOrderQty = 3;
    Set(record.szStkbd, "10");
    Set(record.szTrdacct, "A000000001");
    Set(record.szOptCode, code);
    record.iStkBiz = 400;
    record.iStkBizAction = 100;
    return record;
  }

};

// ---------------------------------------------------------------------------------------------
// The option-code split

TEST(OptionCodeSplitTest, ReadsTheFieldsFromFixedPositions) {
  // One row per input: the instrument text and code handed to the split, then what the split must
  // report. That is whether it wrote anything, the product id, the expiry month, the strike and
  // the type character.
  struct Case {
    const char* instrument;
    const char* code;
    bool written;
    const char* productId;
    const char* expireMonth;
    double strike;
    char type;
  };
  const Case cases[] = {
      // A single 'C' at 6 and a letter at 11: W the first 11 characters, U the first 5, S the
      // last 6 (a letter first: 0); the month digits come from positions 6-7 and 9-10.
      {"510050C2403M02750", "510050C2403M02750", true, "51005", "200003", 0, 'C'},
      {"510050P2403" "02750", "510050P240302750", true, "51005", "200003", 2750, 'P'},
      // A 'P' at position 5 is used and splits nothing, even with a 'C' after it.
      {"10001P1234", "10001P1234", true, "1000", "200034", 0, 'N'},
      {"10001P12C45", "10001P12C45", true, "10001", "201245", 0, 'N'},
      // No put or call: the whole code, not split.
      {"10000001", "10000001", true, "10", "200001", 0, 'N'},
      // Five characters or fewer: nothing written.
      {"10C01", "10C01", false, "", "", 0, '\0'},
      {"", "", false, "", "", 0, '\0'},
      // A cancel's long name with an empty code: characters that do not exist read as non-digits.
      {"510050C2403M02750", "", true, "", "200000", 0, '\0'},
      {"ABCDEFGH", "7", true, "", "200000", 0, 'N'},
  };
  // SCOPED_TRACE names each case by its instrument and code, so a failing row points to its own
  // input.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instrument + std::string(" / ") + c.code);
    // The split takes both texts. Every case with written false expects empty ids, a zero strike
    // and a '\0' type.
    const OptionCodeParts parts = SplitOptionCode(c.instrument, c.code);
    EXPECT_EQ(parts.written, c.written);
    EXPECT_STREQ(parts.productId, c.productId);
    EXPECT_STREQ(parts.expireMonth, c.expireMonth);
    EXPECT_DOUBLE_EQ(parts.strikePrice, c.strike);
    EXPECT_EQ(parts.optionsType, c.type);
  }
}

// ---------------------------------------------------------------------------------------------
// Order and cancel answers

// The built returns name an option by its code (order) or its name (cancel), split into its parts
// (both ma sinks answer alike by result: MaSinkSharedTest).
TEST_F(MaSinkTest, TheBuiltReturnsNameTheOptionByItsCodeOrItsName) {
  // The login comes first because the built return's InsertDate takes the trading day that the
  // login sets.
  LogIn();
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "order");
    client_.Clear();
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    // The order names its option by szOptCode "510050C2403M02750". The cancel below carries no
    // code, only a name.
    macli::CRspOptOrderField order = OrderRecord("510050C2403M02750", 42);
    macli::CRspOptCancelOrderField cancelled{};
    cancelled.iOrderBsn = 42;
    Set(cancelled.szOrderId, "77");
    // The board decides the exchange: board "20" on the cancel gives "SZE", while the order
    // record's board "10" gives "SSE".
    Set(cancelled.szStkbd, "20");
    Set(cancelled.szStkName, "510050P2403M02750");
    const int result =
        cancel ? sink().OnRspCancelOrder(&first, &cancelled, 9, 1, 1) : sink().OnRspOrder(&first, &order, 9, 1, 1);
    ASSERT_EQ(result, 0);
    // at(0) fails the test with an exception when no OnRtnOrder was heard, rather than reading
    // past the end.
    const auto built = client_.CallsOf("OnRtnOrder").at(0).As<CThostFtdcOrderFieldEx>();
    EXPECT_EQ(Text(built.InsertDate), "20191216");
    EXPECT_EQ(Text(built.ExchangeID), cancel ? "SZE" : "SSE");
    // Both returns here carry kind '1'. The unsplit code "10000001" in the next test gives '7'.
    EXPECT_EQ(built.InstrumentKind, '1');
    // The cancel names the instrument by szStkName and splits its empty szStkCode.
    EXPECT_EQ(Text(built.InstrumentID), cancel ? "510050P2403M02750" : "510050C2403M02750");
    // The cancel's empty code gives an empty product id. This agrees with the split case
    // "510050C2403M02750" with code "" in the table above.
    EXPECT_EQ(Text(built.ProductID), cancel ? "" : "51005");
  }
}

TEST_F(MaSinkTest, TheOrderEchoCarriesTheCounterIdsAndTheStrippedCode) {
  LogIn();
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  // The code is padded with spaces on both sides. The echo and the built return both carry it
  // stripped, as "10000001".
  macli::CRspOptOrderField order = OrderRecord("  10000001 ", 7);
  // Only the low 32 bits of the request id reach the client. (1LL << 33) + 5 comes back as request
  // id 5, both on the call and in the echo's RequestID.
  ASSERT_EQ(sink().OnRspOrder(&first, &order, (1LL << 33) + 5, 1, 1), 0);
  const auto echo = client_.CallsOf("OnRspOrderInsert").at(0).As<CThostFtdcInputOrderFieldEx>();
  EXPECT_EQ(client_.Calls()[0].requestId, 5);
  EXPECT_EQ(echo.RequestID, 5);
  EXPECT_EQ(Text(echo.InstrumentID), "10000001");
  EXPECT_EQ(Text(echo.InvestorID), "A000000001");
  EXPECT_EQ(Text(echo.OrderLocalID), "000000007");
  EXPECT_EQ(Text(echo.szOrderId), "77");
  // GTDDate is the trading day from the login, not a field of the order record.
  EXPECT_EQ(Text(echo.GTDDate), "20191216");
  EXPECT_DOUBLE_EQ(echo.LimitPrice, 0.25);
  EXPECT_EQ(echo.VolumeTotalOriginal, 3);
  const auto built = client_.CallsOf("OnRtnOrder").at(0).As<CThostFtdcOrderFieldEx>();
  EXPECT_EQ(Text(built.InstrumentID), "10000001");
  EXPECT_EQ(built.InstrumentKind, '7');
  EXPECT_EQ(built.VolumeTotal, 3);
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST_F(MaSinkTest, LoginKeysTheSessionByTheLastRecord) {
  // The account type chooses the session key. With "0" the key is the customer code; with "Z" it
  // is the fund account.
  struct Case {
    const char* acctType;
    const char* account;  // the key: customer code, or fund account for 'Z'
  };
  for (const Case& c : {Case{"0", "10002"}, Case{"Z", "20002"}}) {
    SCOPED_TRACE(c.acctType);
    client_.Clear();
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    std::vector<macli::CRspOptUserLoginField> rows(2);
    for (int i = 0; i < 2; ++i) {
      // Two rows: customer codes 10001 and 10002, and fund accounts 20001 and 20002. The second
      // row, the last one, must win. That gives customer 10002 and session "S1", and the key
      // "10002" or "20002" depending on the type.
      rows[i].llCustCode = 10001 + i;
      rows[i].llCuacctCode = 20001 + i;
      Set(rows[i].szAcctType, c.acctType);
      Set(rows[i].szSubacctCode, "SUB");
      Set(rows[i].szSession, "S" + std::to_string(i));
    }
    {
      // A console of code page 936 reads the count's line as the module wrote it.
      const testing_support::ConsoleLocale gbkConsole(nullptr, nullptr, "zh_CN.GBK");
      // The line printed here counts the rows that were received, [2]. The client still hears only
      // one login call.
      testing::internal::CaptureStdout();
      ASSERT_EQ(sink().OnRspUserLogin(&first, rows, 3), 0);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "OnRspUserLogin返回内容总计[2]:\n");
    }
    ASSERT_EQ(client_.Shapes(), (std::vector<std::string>{"OnRspUserLogin rec 0 last"}));
    const ClientCall call = client_.Calls()[0];
    EXPECT_EQ(call.errorMsg, "正确");
    const auto login = call.As<CThostFtdcRspUserLoginFieldEx>();
    EXPECT_EQ(login.llCustCode, 10002);
    EXPECT_EQ(Text(login.szSession), "S1");
    // The subaccount code travels in szText199.
    EXPECT_EQ(Text(login.szText199), "SUB");
    EXPECT_EQ(std::string(api_->GetAccount()), c.account);
    EXPECT_EQ(int{api_->m_nLoginStatus}, 1);
    // The session is looked up under the same key the adapter reports. The ASSERT stops the test
    // before a null session would be read.
    CInvestor* session = g_mapInvestor.Find(c.account);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetAcctType(), c.acctType);
    // The sink's trading day is the manual clock's day, the same one the log file name carries.
    EXPECT_EQ(std::string(sink().GetTradingDay()), "20191216");
  }

  // A refusal clears the status and leaves the account text.
  client_.Clear();
  // A refused login: code -101 and an empty row list. The client still hears one call, marked
  // last, with the error.
  macli::CFirstSetField refused = ma::MakeFirstSet(-101, "密码错误");
  std::vector<macli::CRspOptUserLoginField> none;
  ASSERT_EQ(sink().OnRspUserLogin(&refused, none, 4), 0);
  EXPECT_EQ(int{api_->m_nLoginStatus}, 0);
  // The account text stays "20002", left by the "Z" case before it. This holds only because the
  // refusal runs after the loop.
  EXPECT_EQ(std::string(api_->GetAccount()), "20002");
  EXPECT_EQ(client_.Shapes(), (std::vector<std::string>{"OnRspUserLogin rec -101 last"}));
}

TEST_F(MaSinkTest, ASkippedLastRecordStillEndsTheList) {
  // Three orders with order numbers 1 to 3, all on the same code. Only the third is made foreign.
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  std::vector<macli::CRspOptCurrDayOrderField> orders(3);
  for (int i = 0; i < 3; ++i) {
    orders[i].iOrderBsn = i + 1;
    Set(orders[i].szOptCode, "10000001");
    // The order time holds a date and a time. InsertTime keeps the eight characters after the
    // date, "09:30:00".
    Set(orders[i].szOrderTime, "2026-01-05 09:30:00.000");
  }
  Set(orders[2].szRawOrderId, "123456");  // not the client's: skipped
  // Two rows reach the client. Since the skipped third row was the last, a null record marked last
  // still ends the query.
  ASSERT_EQ(sink().OnRspQryCurrDayOrder(&first, orders, 8), 0);
  EXPECT_EQ(client_.Shapes(), (std::vector<std::string>{"OnRspQryOrder rec 0", "OnRspQryOrder rec 0",
                                                        "OnRspQryOrder null 0 last"}));
  const auto order = client_.Calls()[0].As<CThostFtdcOrderFieldEx>();
  EXPECT_EQ(Text(order.InsertTime), "09:30:00");

  client_.Clear();
  std::vector<macli::CRspOptCurrDayFillField> fills(3);
  // A fill is skipped only when both hold: its quantity is negative and its match serial contains
  // ':'. Rows 0 and 1 each fail one of the two tests and pass. Row 2 passes both tests and is
  // dropped.
  Set(fills[0].szMatchedSn, "1:2");
  fills[0].llMatchedQty = 0;  // delivered: not negative
  Set(fills[1].szMatchedSn, "7");
  fills[1].llMatchedQty = -100;  // delivered: no ':'
  Set(fills[2].szMatchedSn, "1:3");
  fills[2].llMatchedQty = -100;  // a reversal: skipped
  // As with the orders, the dropped last fill leaves a null record that ends the list.
  ASSERT_EQ(sink().OnRspQryCurrDayFill(&first, fills, 8), 0);
  EXPECT_EQ(client_.Shapes(), (std::vector<std::string>{"OnRspQryTrade rec 0", "OnRspQryTrade rec 0",
                                                        "OnRspQryTrade null 0 last"}));

  // An empty list, and a short order time whose missing characters are not read.
  client_.Clear();
  orders.resize(1);
  // The time is cut short after the date. Only the characters that exist are read, so InsertTime
  // is "9".
  Set(orders[0].szOrderTime, "2026-01-05 9");
  ASSERT_EQ(sink().OnRspQryCurrDayOrder(&first, orders, 8), 0);
  EXPECT_EQ(Text(client_.Calls()[0].As<CThostFtdcOrderFieldEx>().InsertTime), "9");
  orders.clear();
  // An empty list still gives the client one null record marked last.
  ASSERT_EQ(sink().OnRspQryCurrDayOrder(&first, orders, 8), 0);
  EXPECT_EQ(client_.Shapes().back(), "OnRspQryOrder null 0 last");
  const std::size_t heard = client_.Calls().size();
  // A missing header returns -1, and the client hears nothing more.
  EXPECT_EQ(sink().OnRspQryCurrDayOrder(nullptr, orders, 8), -1);
  EXPECT_EQ(client_.Calls().size(), heard);
}

TEST_F(MaSinkTest, AThreeRecordStatementNumbersItsPieces) {
  // Code 3 with a message: only the first piece carries the text. All three pieces carry the
  // code's record.
  macli::CFirstSetField first = ma::MakeFirstSet(3, "提示");
  macli::CRspOptSettListField record{};
  record.iTrdDate = 20260105;
  // Only the low 32 bits of the account become InvestorID. (1LL << 32) + 20001 reads as "20001".
  record.llCuacctCode = (1LL << 32) + 20001;
  // The counter's count of 3 and the index 1 to 3 become SequenceNo 1 to 3. Only index 3 is marked
  // last.
  for (int index = 1; index <= 3; ++index) ASSERT_EQ(sink().OnRspQrySettList(&first, &record, 11, 3, index), 0);
  const std::vector<ClientCall> calls = client_.CallsOf("OnRspQrySettlementInfo");
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto info = calls[i].As<CThostFtdcSettlementInfoFieldEx>();
    EXPECT_EQ(info.SequenceNo, i + 1);
    EXPECT_EQ(Text(info.TradingDay), "20260105");
    EXPECT_EQ(Text(info.InvestorID), "20001");
    EXPECT_EQ(calls[i].errorMsg, i == 0 ? "提示" : "");
    EXPECT_EQ(calls[i].last, i == 2);
  }
}

// ---------------------------------------------------------------------------------------------
// Settlement statement text

macli::CRspOptSettListField Statement(const char* used, const char* frozen, const char* premium,
                                      const char* available) {
  // A statement with every text fixed except the four fund values. Those four decide the fund
  // row's format.
  macli::CRspOptSettListField r{};
  r.iTrdDate = 20260105;
  r.iIntOrg = 1;
  r.llCustCode = 10001;
  Set(r.szCustName, "张三");
  Set(r.szFundPrebln, "100.00");
  Set(r.szFundBln, "1000");
  Set(r.szFundAvl, available);
  Set(r.szFundUsedMargin, used);
  Set(r.szFundExeFrz, frozen);
  Set(r.szPremiumPay, premium);
  Set(r.szDailyInAmt, "1");
  Set(r.szDailyOutAmt, "2");
  Set(r.szRightMktVal, "3");
  Set(r.szDutyMktVal, "4");
  Set(r.szAddMargin, "0");
  Set(r.szPaylater, "0");
  Set(r.szExpPenInt, "0");
  Set(r.szCommission, "5");
  Set(r.szExchFee, "6");
  r.llBuyQuotaUsed = 7;
  r.llBuyQuota = 8;
  r.llBuyQuotaLeft = -3;
  return r;
}

// The buffer holds the longest statement plus its terminator. The returned length must equal
// strlen, so the text ends exactly at the length it reports.
std::string TextOf(const macli::CRspOptSettListField& record) {
  char text[kSettlementTextMax + 1];
  const std::size_t length = BuildSettlementText(record, text);
  EXPECT_EQ(length, std::strlen(text));
  return std::string(text, length);
}

TEST(SettlementStatementTest, AWholeStatementByteForByte) {
  // Each section of the statement is framed by a rule of 194 dashes.
  const std::string line(194, '-');
  // The ratio 0.00500000 matches used margin 5 over cash 1000. In the test with no cash, a cash of
  // 0 prints 0 instead.
  const std::string expected =
      "\t\t\t\t\t\t账户总体信息\r\n\r\n" + line + "\r\n" +
      "交易日期 \t 营业部 \t 客户代码 \t 客户姓名 \t 总资产 \t  保证金风险率 \t 应追加保证金 \t 透支金额 \t 预计罚息 \r\n\r\n"
      "20260105 \t 1 \t 10001 \t 张三 \t   1007.000 \t 0.00500000   \t 0   \t 0   \t 0 \r\n\r\n" +
      line + "\r\n\t\t\t\t\t\t追加保证金通知\r\n\r\n" + line + "\r\n\t\t\t\t\t\t账户资金信息\r\n\r\n" + line + "\r\n" +
      "期初结存 \t 入金 \t 出金 \t 现金资产 \t 可用资金 \t 已占用保证金 \t 行权冻结资金 \t 权利金 \t 行权交收资金 \r\n\r\n"
      "100.00 \t 1 \t 2 \t 1000.000 \t 500.000 \t\t 5.000 \t\t 0.000 \t\t 0.000 \t 0.000 \r\n\r\n" +
      line + "\r\n\t\t\t\t\t\t账户持仓信息\r\n\r\n" + line + "\r\n" +
      "权利仓市值 \t 义务仓市值 \t 浮动盈亏 \t 已占用买入额度 \t 买入额度 \t 佣金 \t 交易所费用\r\n\r\n"
      "3   \t   4   \t  7 \t\t  8 \t\t -3 \t\t 5 \t 6 \r\n\r\n";
  EXPECT_EQ(TextOf(Statement("5", "0", "0", "500")), expected);  // F1; Q648 of -3: the double tab
}

// Each case is checked twice: the format chosen from the four amounts, and the fund row that the
// built text actually carries.
TEST(SettlementStatementTest, TheFundRowFormatFollowsTheThresholds) {
  struct Case {
    const char* used;
    const char* frozen;
    const char* premium;
    const char* available;
    FundRowFormat format;
    const char* row;  // from the cash column on
  };
  // Tab counts separate the formats. For example, F1 puts a double tab after the available funds,
  // while F2 puts a single one there.
  const Case cases[] = {
      {"5", "0", "0", "500", FundRowFormat::F1, "1000.000 \t 500.000 \t\t 5.000 \t\t 0.000 \t\t 0.000 \t 0.000 \r\n"},
      {"5", "0", "0", "5000", FundRowFormat::F2, "1000.000 \t 5000.000 \t 5.000 \t\t 0.000 \t\t 0.000 \t 0.000 \r\n"},
      {"0", "20", "30", "5000", FundRowFormat::F3, "1000.000 \t 5000.000 \t\t 0.000 \t 20.000 \t 30.000 \t 0.000 \r\n"},
      {"50", "20", "30", "500", FundRowFormat::F4, "1000.000 \t 500.000 \t 50.000 \t 20.000 \t 30.000 \t 0.000 \r\n"},
      {"50", "20", "0", "500", FundRowFormat::F5, "1000.000 \t 500.000 \t 50.000 \t 20.000 \t\t 0.000 \t 0.000 \r\n"},
      {"0", "0", "10", "500", FundRowFormat::F5, "1000.000 \t 500.000 \t 0.000 \t 0.000 \t\t 10.000 \t 0.000 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // atof parses the same texts that the statement builder is given, so the chooser and the text
    // see the same values.
    EXPECT_EQ(ChooseFundRowFormat(atof(c.used), atof(c.frozen), atof(c.premium), atof(c.available)), c.format);
    EXPECT_NE(TextOf(Statement(c.used, c.frozen, c.premium, c.available)).find(c.row), std::string::npos);
  }
}

TEST(SettlementStatementTest, NoCashGivesARatioOfZeroAndAPositiveQuotaASingleTab) {
  // Every fund value is zero, and the cash is zero as well.
  macli::CRspOptSettListField r = Statement("0", "0", "0", "0");
  Set(r.szFundBln, "0");
  r.llBuyQuotaLeft = 10;
  const std::string text = TextOf(r);
  // With zero cash the ratio prints as zeros. The next check makes sure no "nan" appears anywhere.
  EXPECT_NE(text.find("\t 0.00000000   \t"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  // The quota left is 10, a positive number, so only one tab follows it. The -3 in the whole
  // statement is followed by two.
  EXPECT_NE(text.find("\t\t 10 \t 5 \t 6 \r\n"), std::string::npos);
}

TEST(SettlementStatementTest, ALongStatementIsCutOnAWholeCharacter) {
  // Huge amounts run the statement past its limit; the padding moves the cut over the text, so
  // that it falls both between and inside double-byte characters.
  int cutInside = 0;
  // Each pad lengthens the opening balance by one character. That moves the point where the limit
  // cuts through the text by one byte, across twenty-one positions.
  for (std::size_t pad = 1; pad <= 21; ++pad) {
    SCOPED_TRACE(pad);
    macli::CRspOptSettListField r = Statement("0", "0", "0", "0");
    // Very large amounts print as long numbers, which push the statement past kSettlementTextMax.
    Set(r.szFundBln, "1e300");
    Set(r.szFundAvl, "1e70");
    Set(r.szFundPrebln, std::string(pad, '9'));
    std::string fee;
    while (fee.size() + 2 < sizeof r.szExchFee) fee += "中";
    Set(r.szExchFee, fee);
    Set(r.szCommission, "佣金佣金佣金佣金佣金");
    const std::string text = TextOf(r);
    // A cut on a whole character leaves either the full limit or one byte less. One byte less
    // means the cut point fell inside a character.
    ASSERT_GE(text.size(), kSettlementTextMax - 1);
    ASSERT_LE(text.size(), kSettlementTextMax);
    // Counts the pads where a byte was given up to keep a double-byte character whole.
    cutInside += text.size() == kSettlementTextMax - 1 ? 1 : 0;
    std::size_t at = 0;
    while (at < text.size()) at += static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
    EXPECT_EQ(at, text.size());
  }
  // At least one pad must have landed the cut inside a character, or the test would prove nothing
  // about that case.
  EXPECT_GT(cutInside, 0);
}

// ---------------------------------------------------------------------------------------------
// The query and counter-only answers

TEST_F(MaSinkTest, FundsAndPositionsTranslateTheCounterCodes) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  // A list of funds rows, each with its own last flag (the currency: MaSinkSharedTest).
  std::vector<macli::CRspOptExpendableFundField> rows(3);
  // Every row has the same account and funds. A zero currency byte reads as "RMB".
  for (auto& row : rows) {
    row.llCuacctCode = 20001;
    Set(row.szFundAvl, "12.5");
  }
  // One call per row, and only the third is marked last.
  ASSERT_EQ(sink().OnRspQryExpendableFund(&first, rows, 1), 0);
  const std::vector<ClientCall> accounts = client_.CallsOf("OnRspQryTradingAccount");
  ASSERT_EQ(accounts.size(), rows.size());
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const auto account = accounts[i].As<CThostFtdcTradingAccountFieldEx>();
    EXPECT_EQ(Text(account.CurrencyID), "RMB");
    EXPECT_EQ(Text(account.AccountID), "20001");
    EXPECT_DOUBLE_EQ(account.Available, 12.5);
    EXPECT_EQ(accounts[i].last, i + 1 == accounts.size());
  }

  struct PositionCase {
    char side;
    char covered;
    char direction;
    char hedge;
  };
  // The side and the covered flag choose the direction and the hedge flag. 'L' gives '2' and '5'.
  // 'S' covered gives '3' and '4'. 'S' uncovered gives '3' and '5'.
  const PositionCase positions[] = {{'L', '0', '2', '5'}, {'S', '1', '3', '4'}, {'S', '0', '3', '5'}};
  std::vector<macli::CRspOptExpendableCuField> cu(std::size(positions));
  for (std::size_t i = 0; i < cu.size(); ++i) {
    cu[i].chOptSide = positions[i].side;
    cu[i].chOptCvdFlag = positions[i].covered;
    // Exchange byte '1' gives "SSE" here. The instrument test below shows '0' giving "SZE".
    cu[i].chStkex = '1';
    Set(cu[i].szOptCode, " 10000001  ");
    // The position keeps only the low 32 bits. (1LL << 32) + 6 becomes Position 6.
    cu[i].llOptRealPosi = (1LL << 32) + 6;
  }
  ASSERT_EQ(sink().OnRspQryExpendableCu(&first, cu, 2), 0);
  const std::vector<ClientCall> held = client_.CallsOf("OnRspQryInvestorPosition");
  ASSERT_EQ(held.size(), std::size(positions));
  for (std::size_t i = 0; i < held.size(); ++i) {
    const auto position = held[i].As<CThostFtdcInvestorPositionFieldEx>();
    EXPECT_EQ(position.PosiDirection, positions[i].direction) << i;
    EXPECT_EQ(position.HedgeFlag, positions[i].hedge) << i;
    EXPECT_EQ(Text(position.InstrumentID), "10000001");
    EXPECT_EQ(Text(position.szOptCode), "10000001");
    EXPECT_EQ(Text(position.ExchangeID), "SSE");
    EXPECT_EQ(position.Position, 6);
  }
}

TEST_F(MaSinkTest, InstrumentsFollowTheirOwnDetailSwitch) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  std::vector<macli::CRspOptBaseInfoField> rows(2);
  for (auto& row : rows) {
    row.chStkex = '0';
    Set(row.szOptCode, "10000001 ");
    Set(row.szOptName, "购3月");
    // The first row is a European put. The second row is changed into an American call below, so
    // the test covers both translations.
    row.chOptType = 'P';
    row.chOptExeType = 'E';
    row.iOptExtra3 = 20260325;
    row.llOptUnit = 10000;
    Set(row.szExepcisePrice, "2.75");
    row.iStartDate = 20251201;
    row.iExeRciseDate = 20260325;
  }
  rows[1].chOptType = 'C';
  rows[1].chOptExeType = 'A';
  for (int enableInstrument : {0, 1}) {
    SCOPED_TRACE(enableInstrument);
    client_.Clear();
    // The log is reopened for each switch value. ENABLE_LOG is 1 both times, and only
    // ENABLE_Instrument changes.
    OpenLog(1, enableInstrument);
    ASSERT_EQ(sink().OnRspQryBaseInfo(&first, rows, 6), 0);
    EXPECT_EQ(client_.Shapes(), (std::vector<std::string>{"OnRspQryInstrument rec 0", "OnRspQryInstrument rec 0 last"}));
    const std::string log = LogText();
    // Both runs write the result line. No per-row request line appears, because that line belongs
    // to ENABLE_LOG -1 only, as in MaSinkSharedTest.
    EXPECT_NE(log.find("CJZ_TradeSpi, ErrorID=[0], ErrorMsg=[]"), std::string::npos);
    EXPECT_EQ(log.find("OnRspQryBaseInfo, nRequestID"), std::string::npos);
    EXPECT_EQ(log.find("OnRspQryBaseInfo, chStkex=0") != std::string::npos, enableInstrument == 1) << log;
    // LogText has already closed the log. Removing the file means the next run finds only its own
    // lines.
    std::filesystem::remove(kLogFile);
  }
  // The client was cleared at the start of each run, so these calls come from the last run.
  const auto instrument = client_.Calls()[0].As<CThostFtdcInstrumentFieldEx>();
  EXPECT_EQ(Text(instrument.InstrumentID), "10000001");
  EXPECT_EQ(Text(instrument.ExchangeID), "SZE");
  EXPECT_EQ(Text(instrument.ExchangeInstID), "0");
  EXPECT_EQ(instrument.DeliveryYear, 2026);
  EXPECT_EQ(instrument.DeliveryMonth, 3);
  EXPECT_EQ(Text(instrument.StartDelivDate), "20260325");
  EXPECT_EQ(Text(instrument.CreateDate), "20251201");
  // Put 'P' becomes '2' and exercise type 'E' becomes '0'. The second row shows 'C' becoming '1'
  // and 'A' becoming '1'.
  EXPECT_EQ(instrument.OptionsType, '2');
  EXPECT_EQ(instrument.ExerciseStyle, '0');
  EXPECT_DOUBLE_EQ(instrument.StrikePrice, 2.75);
  EXPECT_EQ(instrument.VolumeMultiple, 10000);
  EXPECT_EQ(instrument.iOptExtra3, 20260325);
  // Call or put, European or not.
  const auto second = client_.Calls()[1].As<CThostFtdcInstrumentFieldEx>();
  EXPECT_EQ(second.OptionsType, '1');
  EXPECT_EQ(second.ExerciseStyle, '1');
}

TEST_F(MaSinkTest, WithdrawableOrdersLandAtTheirOwnOffsets) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  std::vector<macli::CRspOptCanWithdrawOrderField> rows(1);
  macli::CRspOptCanWithdrawOrderField& row = rows[0];
  // Each numbered counter field lands in a client field with a different number: 164 to 148, 168
  // to 152, 172 to 156 and 530 to 514.
  row.iNumber164 = 164;
  row.iNumber168 = 168;
  Set(row.szText172, "abc");
  Set(row.szOptCode, " 10000001 ");
  row.chCurrency = '0';
  row.llOfferQty = 352;
  row.llUndlWthQty = 456;
  // 27 characters are sent, and only 11 survive in the client's narrower field.
  Set(row.szSubacctCode, std::string(27, 's'));  // wider than the client's field
  Set(row.szText530, "t530");
  ASSERT_EQ(sink().OnRspQryCanWithdrawOrder(&first, rows, 1), 0);
  const auto out = client_.Calls().at(0).As<CRspQryCanWithdrawOrderFieldEx>();
  EXPECT_EQ(out.iNumber148, 164);
  EXPECT_EQ(out.iNumber152, 168);
  EXPECT_EQ(Text(out.szText156), "abc");
  // The code is stripped of the spaces it had on both sides.
  EXPECT_EQ(Text(out.szOptCode), "10000001");
  EXPECT_EQ(out.chCurrency, '0');
  EXPECT_EQ(out.llOfferQty, 352);
  EXPECT_EQ(out.llUndlWthQty, 456);
  EXPECT_EQ(Text(out.szSubacctCode), std::string(11, 's'));
  EXPECT_EQ(Text(out.szText514), "t530");
}

TEST_F(MaSinkTest, SingleRecordAnswersFillTheirResponseAsTheyShould) {
  // The lock: the first record carries the message, the second an empty response.
  macli::CFirstSetField note = ma::MakeFirstSet(7, "锁定");
  macli::CRspOptUndlStkLockField lock{};
  lock.iOrderBsn = 5;
  Set(lock.szOrderIdEx, "EX");
  // The first row carries code 7. The second row of the same answer has a response with code 0,
  // and both rows are marked last.
  ASSERT_EQ(sink().OnRspUndlStkLock(&note, &lock, 1, 2, 1), 0);
  ASSERT_EQ(sink().OnRspUndlStkLock(&note, &lock, 1, 2, 2), 0);
  EXPECT_EQ(client_.Shapes(), (std::vector<std::string>{"OnRspUndlStkLock rec 7 last", "OnRspUndlStkLock rec 0 last"}));
  // The client receives the counter's lock record itself, byte for byte.
  EXPECT_EQ(std::memcmp(client_.Calls()[1].bytes.data(), &lock, sizeof lock), 0);

  struct Case {
    const char* name;
    int msgCode;
    std::function<int(CJZ_TradeSpi&, macli::CFirstSetField*)> answer;
    std::string shape;
  };
  macli::CRspOptStateDeliHisField history{};
  history.llSerialNo = 9;
  macli::CRspOptUserBankField bank{};
  bank.iExtOrg = 7;
  Set(bank.szExtOrgName, "银行");
  macli::CRspOptBankDeriTransField transfer{};
  transfer.llSerialNo = 31;
  macli::CRspOptChangePwdField password{};
  // Each case pairs an answer with the single shape it must produce. A row count of 2 with index 1
  // is not marked last.
  const Case cases[] = {
      {"history ok", 0, [&](auto& s, auto* f) { return s.OnRspStateDeliHis(f, &history, 1, 1, 1); },
       "OnRspStateDeliHis rec 0 last"},
      {"history error", 12, [&](auto& s, auto* f) { return s.OnRspStateDeliHis(f, &history, 1, 1, 1); },
       "OnRspStateDeliHis rec 12 last"},
      {"bank", 0, [&](auto& s, auto* f) { return s.OnRspUserBank(f, &bank, 1, 1, 1); }, "OnRspQryContractBank rec 0 last"},
      {"transfer 1 of 2", 0, [&](auto& s, auto* f) { return s.OnRspBankDeriTrans(f, &transfer, 1, 2, 1); },
       "OnRspBankDeriTrans rec 0"},
      {"transfer 2 of 2", 0, [&](auto& s, auto* f) { return s.OnRspBankDeriTrans(f, &transfer, 1, 2, 2); },
       "OnRspBankDeriTrans rec 0 last"},
      // Both password requests are answered on the user password slot.
      {"password", 0, [&](auto& s, auto* f) { return s.OnRspChangePwd(f, &password, 1, 1, 1); },
       "OnRspUserPasswordUpdate rec 0 last"},
      {"password without record", 0, [&](auto& s, auto* f) { return s.OnRspChangePwd(f, nullptr, 1, 1, 1); },
       "OnRspUserPasswordUpdate null 0 last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client_.Clear();
    macli::CFirstSetField first = ma::MakeFirstSet(c.msgCode, c.msgCode ? "错" : "");
    EXPECT_EQ(c.answer(sink(), &first), 0);
    EXPECT_EQ(client_.Shapes(), std::vector<std::string>{c.shape});
    // Without a header the answer returns -1 and adds no call. The count stays at the one call
    // heard from the first answer.
    EXPECT_EQ(c.answer(sink(), nullptr), -1);
    EXPECT_EQ(client_.Calls().size(), 1u);
  }
  client_.Clear();
  macli::CFirstSetField ok = ma::MakeFirstSet(0, "");
  sink().OnRspUserBank(&ok, &bank, 1, 1, 1);
  const auto contract = client_.Calls().at(0).As<CThostFtdcContractBankFieldEx>();
  // The bank id is iExtOrg 7 written as text. The number itself is also copied into iExtOrg.
  EXPECT_EQ(Text(contract.BankID), "7");
  EXPECT_EQ(Text(contract.BankName), "银行");
  EXPECT_EQ(contract.iExtOrg, 7);
  client_.Clear();
  sink().OnRspChangePwd(&ok, &password, 1, 1, 1);
  const auto answer = client_.Calls().at(0).As<CThostFtdcUserPasswordUpdateFieldEx>();
  EXPECT_STREQ(reinterpret_cast<const char*>(&answer) + 703, "null ok");
  client_.Clear();
  sink().OnRspBankDeriTrans(&ok, &transfer, 1, 1, 1);
  // The transfer record reaches the client with its serial 31 unchanged.
  EXPECT_EQ(client_.Calls().at(0).As<CRspOptBankDeriTransFieldEx>().llSerialNo, 31);
}

// The answers the counter gives a row per callback, with the number of rows and the row's index:
// only the last row is marked last, so a list the client fills ends there and not at the first.
TEST_F(MaSinkTest, ARowPerCallbackAnswerIsMarkedLastAtItsLastRow) {
  macli::CRspOptStateDeliHisField history{};
  macli::CRspOptUserBankField bank{};
  macli::CRspOptBankDeriTransHisField serial{};
  struct Case {
    const char* name;
    std::function<int(CJZ_TradeSpi&, macli::CFirstSetField*, int number, int index)> answer;
    const char* slot;
  };
  const Case cases[] = {
      {"delivery history", [&](auto& s, auto* f, int n, int i) { return s.OnRspStateDeliHis(f, &history, 4, n, i); },
       "OnRspStateDeliHis"},
      {"contracted banks", [&](auto& s, auto* f, int n, int i) { return s.OnRspUserBank(f, &bank, 4, n, i); },
       "OnRspQryContractBank"},
      {"transfer serials", [&](auto& s, auto* f, int n, int i) { return s.OnRspBankDeriTransHis(f, &serial, 4, n, i); },
       "OnRspQryTransferSerial"},
  };
  macli::CFirstSetField ok = ma::MakeFirstSet(0, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client_.Clear();
    // Three rows, each with a count of 3 and indexes 1 to 3, sent under request id 4.
    for (int index = 1; index <= 3; ++index) ASSERT_EQ(c.answer(sink(), &ok, 3, index), 0);
    const std::vector<ClientCall> calls = client_.CallsOf(c.slot);
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      // Only the row whose index equals the count is marked last.
      EXPECT_EQ(calls[i].last, i == 2) << "row " << i + 1 << " of 3";
      EXPECT_EQ(calls[i].requestId, 4);
    }
  }
}

TEST_F(MaSinkTest, ABankBalanceErrorReachesTheClientInTheRecord) {
  // The counter reports an error with code -7 and a message.
  macli::CFirstSetField first = ma::MakeFirstSet(-7, "银行未响应");
  macli::CRspOptBankBalaField balance{};
  balance.llAnsSn = (1LL << 32) + 12;
  // There is no response slot for this answer. The error travels inside the notify record, in
  // ErrorID and ErrorMsg.
  ASSERT_EQ(sink().OnRspBankBala(&first, &balance, 1, 1, 1), 0);
  ASSERT_EQ(client_.Calls().size(), 1u);
  const ClientCall call = client_.Calls()[0];
  EXPECT_EQ(call.Shape(), "OnRtnQueryBankBalanceByFuture rec");
  const auto notify = call.As<CThostFtdcNotifyQueryAccountFieldEx>();
  // PlateSerial takes the low 32 bits of the answer serial, so (1LL << 32) + 12 gives 12. llAnsSn
  // keeps the full value.
  EXPECT_EQ(notify.PlateSerial, 12);
  EXPECT_EQ(notify.llAnsSn, (1LL << 32) + 12);
  EXPECT_EQ(notify.ErrorID, -7);
  EXPECT_EQ(Text(notify.ErrorMsg), "银行未响应");
}

// ---------------------------------------------------------------------------------------------
// Connection, heartbeat and the log

TEST_F(MaSinkTest, DetailLinesNameTheCounterFields) {
  OpenLog();
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  macli::CRspOptOrderField order = OrderRecord("10000001", 42);
  sink().OnRspOrder(&first, &order, 3, 1, 1);
  std::vector<macli::CRspOptCurrDayFillField> none;
  // A missing header still writes a line naming the NULL pointer.
  sink().OnRspQryCurrDayFill(nullptr, none, 4);
  macli::CRspOptBankBalaField balance{};
  balance.llAnsSn = 5;
  // The logged request id drops the high part. (1LL << 32) + 6 is written as 6.
  sink().OnRspBankBala(&first, &balance, (1LL << 32) + 6, 1, 1);
  macli::CRspOptStateDeliHisField history{};
  sink().OnRspStateDeliHis(&first, &history, 1, 1, 1);
  macli::CRspOptChangePwdField password{};
  sink().OnRspChangePwd(&first, &password, 1, 1, 1);
  const std::string log = LogText();
  for (const char* line : {
           "CJZ_TradeSpi::OnRspOrder, nRequestID=[3]",
           ", OnRspOrder, iOrderBsn=42, szOrderId=77, llCuacctCode=0, szOrderPrice=0.2500, llOrderQty=3,",
           "OnRspQryCurrDayFill p_pFirstResultSetField is NULL",
           "CJZ_TradeSpi::OnRspBankBala  p_llRequestId=6",
           "CJZ_TradeSpi::OnRspBankBala: iMsgCode=0, szMsgText=",
           ", CJZ_TradeSpi::OnRspBankBala, llAnsSn=5]",
           ", llFundClrUfz=, llOptUndlQty=0, szOptUndlCode=, llStampDuty=, ",
           ", CJZ_TradeSpi::OnRspChangePwd, null ok]",
       }) {
    // Each expected piece is checked on its own, and the whole log is printed when a piece is
    // missing.
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

}  // namespace
