// The stock counter sink's answers, driven directly with the counter's rows: what the client
// hears (calls, records, response records, last flags) and what the login answer keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "MaSinkFixture.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"

namespace {

using ma_client::ClientCall;
using ma_client::RecordingSpi;
using ma_client::Set;
using ma_client::Shapes;
using ma_client::Text;

// Drives the CJZ_STK_TradeApi sink straight from counter rows through the MaSinkTest base. Heard()
// reads what the recording client received.
class MaStkSinkTest : public ma_client::MaSinkTest<CJZ_STK_TradeApi> {
 protected:
  // Feeds a login answer for customer custCode. A msgCode of 0 gives an empty header message; any
  // other code gives a refusal text. The fund account is custCode + 1 (1002 for 1001), while the
  // account the adapter keeps is the customer code (see 192). With withRecord false, only the
  // header is sent. Returns the sink's own result.
  int LogIn(long long custCode, int msgCode = 0, bool withRecord = true) {
    macli::CFirstSetField first = ma::MakeFirstSet(msgCode, msgCode == 0 ? "" : "密码错误");
    macli::CRspStkUserLoginField row{};
    row.llCustCode = custCode;
    row.llCuacctCode = custCode + 1;
    Set(row.szStkTrdacct, "A000000001");
    Set(row.szSessionId, "S1");
    return sink().OnRspUserLogin(&first, withRecord ? &row : nullptr, 1, 1, 1);
  }

  // An order answer row with iOrderBsn 41 and order id "77" for 300 shares at 10.50. Only the
  // board and the code vary per case.
  static macli::CRspStkOrderField OrderRecord(std::string_view board, std::string_view code) {
    macli::CRspStkOrderField record{};
    record.iOrderBsn = 41;
    Set(record.szOrderId, "77");
    Set(record.szOrderPrice, "10.50");
    record.llOrderQty = 300;
    Set(record.szStkbd, board);
    Set(record.szTrdacct, "A000000001");
    Set(record.szOptCode, code);
    record.iStkBiz = 100;
    record.iStkBizAction = 100;
    return record;
  }

};

// ---------------------------------------------------------------------------------------------
// Login and connection

TEST_F(MaStkSinkTest, LoginKeysTheSessionByCustomerCodeAndARefusalClearsTheAccount) {
  // A successful login gives one record marked last. The session is keyed on the customer code as
  // text, "1001", and the trading day reads 20191216.
  ASSERT_EQ(LogIn(1001), 0);
  std::vector<ClientCall> heard = Heard();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspUserLogin rec 0 last"});
  EXPECT_EQ(heard[0].errorMsg, "正确");
  const auto login = heard[0].As<CThostFtdcRspUserLoginFieldEx>();
  EXPECT_EQ(login.llCustCode, 1001);
  EXPECT_EQ(Text(login.szTrdacct), "A000000001");
  EXPECT_EQ(Text(login.szSession), "S1");
  EXPECT_EQ(int{api_->m_nLoginStatus}, 1);
  EXPECT_EQ(std::string(api_->GetAccount()), "1001");
  EXPECT_EQ(std::string(sink().TradingDay()), "20191216");
  CInvestor* session = g_mapInvestor.Find("1001");
  ASSERT_NE(session, nullptr);

  // A repeated login of the same customer must reuse the CInvestor found in g_mapInvestor. It
  // keeps the order reference raised to 70, so no reference can be handed out twice.
  api_->UpdateOrderRef(70);
  ASSERT_EQ(LogIn(1001), 0);  // the same customer finds its session, order references and all
  EXPECT_EQ(g_mapInvestor.Find("1001"), session);
  EXPECT_GE(api_->GetOrderRef(), 70);

  // Heard() is not called after the login at 198, so the refused login's answer is the second call
  // heard. After the refusal, the login status is 0 and both the account and the broker id set
  // just before are empty.
  api_->SetBrokerID("B1");
  ASSERT_EQ(LogIn(1001, 1004), 0);
  heard = Heard();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].errorId, 1004);
  EXPECT_EQ(heard[1].errorMsg, "密码错误");
  EXPECT_EQ(int{api_->m_nLoginStatus}, 0);
  EXPECT_EQ(std::string(api_->GetAccount()), "");
  EXPECT_EQ(std::string(api_->GetBrokerID()), "");
}

// Without a result header the sink returns -1 and tells the client nothing, for a query answer and
// for login alike.
TEST_F(MaStkSinkTest, AMissingResultHeaderReachesNobody) {
  EXPECT_EQ(sink().OnRspQryExpendableShares(nullptr, nullptr, 1, 1, 1), -1);
  EXPECT_EQ(sink().OnRspUserLogin(nullptr, nullptr, 1, 1, 1), -1);
  EXPECT_TRUE(Heard().empty());
}

// ---------------------------------------------------------------------------------------------
// Order flow

TEST_F(MaStkSinkTest, OrderAnswerEchoesAndReturnsAWorkingOrderUnlessRefused) {
  // Logs in first and discards that answer, so each case below hears only its own calls.
  ASSERT_EQ(LogIn(1001), 0);
  Heard();
  struct Case {
    const char* board;
    int msgCode;
    std::vector<std::string> shapes;
    const char* echoExchange;
  };
  // Board "10" gives SSE in both echo and return. Board "99" leaves the echo's exchange empty,
  // while the return still says SZE (see 251). Message code 2001 gives only the echo, which
  // carries the code.
  const Case cases[] = {
      {"10", 0, {"OnRspOrderInsert rec 0 last", "OnRtnOrder rec"}, "SSE"},
      {"99", 0, {"OnRspOrderInsert rec 0 last", "OnRtnOrder rec"}, ""},
      {"10", 2001, {"OnRspOrderInsert rec 2001 last"}, "SSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + " " + std::to_string(c.msgCode));
    macli::CFirstSetField first = ma::MakeFirstSet(c.msgCode, c.msgCode ? "资金不足" : "");
    macli::CRspStkOrderField record = OrderRecord(c.board, "600000");
    ASSERT_EQ(sink().OnRspOrder(&first, &record, 5, 1, 1), 0);
    const std::vector<ClientCall> heard = Heard();
    ASSERT_EQ(Shapes(heard), c.shapes);
    const auto echo = heard[0].As<CThostFtdcInputOrderFieldEx>();
    EXPECT_EQ(Text(echo.ExchangeID), c.echoExchange);
    EXPECT_EQ(Text(echo.OrderLocalID), "000000041");
    EXPECT_EQ(Text(echo.szOrderId), "77");
    EXPECT_EQ(echo.VolumeTotalOriginal, 300);
    EXPECT_EQ(echo.RequestID, 5);
    // A refused order has no order return, so the remaining checks apply only to accepted cases.
    if (heard.size() < 2) continue;
    const auto order = heard[1].As<CThostFtdcOrderFieldEx>();
    EXPECT_EQ(Text(order.ExchangeID), c.board[0] == '1' ? "SSE" : "SZE");
    EXPECT_EQ(order.OrderStatus, 'c');
    EXPECT_EQ(order.InstrumentKind, '7');
    // The return copies the stock code into both InstrumentID and ProductID and stamps the trading
    // day as both insert and GTD date.
    EXPECT_EQ(Text(order.InstrumentID), "600000");
    EXPECT_EQ(Text(order.ProductID), "600000");
    EXPECT_EQ(Text(order.ExpireMonth), "0");
    EXPECT_EQ(order.OptionsType, 'N');
    EXPECT_EQ(Text(order.InsertDate), "20191216");
    EXPECT_EQ(Text(order.GTDDate), "20191216");
  }
}

// A cancel answer on board "00": the echo's OrderSysID is the order id "78". The order return has
// status '5' and takes the stock name as InstrumentID and the code as ProductID, with exchange
// SZE.
TEST_F(MaStkSinkTest, CancelAnswerReturnsACancelledOrderNamedByItsStockName) {
  macli::CRspStkCancelOrderField record{};
  record.iOrderBsn = 42;
  Set(record.szOrderId, "78");
  Set(record.szStkbd, "00");
  Set(record.szStkCode, "000001");
  Set(record.szStkName, "PINGAN");
  Set(record.szMsgOk, "ok");
  record.llOrderQty = 100;
  macli::CFirstSetField ok = ma::MakeFirstSet(0, "");
  ASSERT_EQ(sink().OnRspCancelOrder(&ok, &record, 6, 1, 1), 0);
  std::vector<ClientCall> heard = Heard();
  ASSERT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspOrderAction rec 0 last", "OnRtnOrder rec"}));
  const auto echo = heard[0].As<CThostFtdcInputOrderActionFieldEx>();
  EXPECT_EQ(Text(echo.OrderSysID), "78");
  EXPECT_EQ(Text(echo.szMsgOk), "ok");
  const auto order = heard[1].As<CThostFtdcOrderFieldEx>();
  EXPECT_EQ(order.OrderStatus, '5');
  EXPECT_EQ(Text(order.InstrumentID), "PINGAN");
  EXPECT_EQ(order.InstrumentKind, '1');  // the name holds a 'P'
  EXPECT_EQ(Text(order.ProductID), "000001");
  EXPECT_EQ(Text(order.ExchangeID), "SZE");

}

TEST_F(MaStkSinkTest, FillPushSplitsLongCodesAndDropsReversals) {
  struct Case {
    const char* code;
    const char* matchSn;
    long long quantity;
    bool delivered;
    const char* productId;
    const char* expiry;
    char optionType;
  };
  // Cases: the six-digit code gets expiry "200000", option type 'N' and an empty ProductID. The
  // five-digit code leaves ProductID, expiry and option type empty. The eight-digit "12341206"
  // gives ProductID "12" and expiry "204106". A ':' match number with quantity -100 is dropped,
  // but with quantity 0 it is still delivered.
  const Case cases[] = {
      {"600000", "M1", 200, true, "", "200000", 'N'},
      {"12345", "M2", 200, true, "", "", '\0'},
      {"12341206", "M3", 200, true, "12", "204106", 'N'},
      {"600000", "M:4", -100, false, "", "", '\0'},
      {"600000", "M:5", 0, true, "", "200000", 'N'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.matchSn);
    macli::CRtnStkOrderFillField push{};
    push.iMatchedDate = 20191216;
    push.chStkex = '1';
    Set(push.szStkCode, c.code);
    Set(push.szMatchedSn, c.matchSn);
    Set(push.szMatchedPrice, "10.5");
    push.llMatchedQty = c.quantity;
    push.iOrderBsn = 41;
    // The sink returns 0 whether it delivers the push or drops it.
    ASSERT_EQ(sink().OnRtnOrderFill(&push), 0);
    const std::vector<ClientCall> heard = Heard();
    ASSERT_EQ(heard.size(), c.delivered ? 1u : 0u);
    if (!c.delivered) continue;
    const auto trade = heard[0].As<CThostFtdcTradeFieldEx>();
    EXPECT_EQ(Text(trade.InstrumentID), c.code);
    EXPECT_EQ(Text(trade.ProductID), c.productId);
    EXPECT_EQ(Text(trade.ExpireMonth), c.expiry);
    EXPECT_EQ(trade.StrikePrice, 0.0);
    EXPECT_EQ(trade.OptionsType, c.optionType);
    EXPECT_EQ(Text(trade.ExchangeID), "SSE");
    EXPECT_EQ(Text(trade.TradeDate), "20191216");
    EXPECT_EQ(Text(trade.OrderLocalID), "000000041");
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

// A reversed fill row (':' in the match number, no quantity) is dropped; as the last row it still
// ends the query (the order rows' filter: MaSinkSharedTest).
TEST_F(MaStkSinkTest, AFilteredLastFillRowStillEndsTheQuery) {
  // Both rows answer request 10 out of two. The real fill comes first and is delivered with volume
  // 100. The reversal is row 2 of 2: the sink returns 1 for it and sends a null record marked last
  // instead of the row.
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  macli::CRspStkCurrDayFillField reversal{};
  Set(reversal.szMatchedSn, "9:1");
  macli::CRspStkCurrDayFillField fill{};
  Set(fill.szMatchedSn, "9:2");
  Set(fill.szMatchedQty, "100");
  ASSERT_EQ(sink().OnRspQryCurrDayFill(&first, &fill, 10, 2, 1), 0);
  ASSERT_EQ(sink().OnRspQryCurrDayFill(&first, &reversal, 10, 2, 2), 1);
  const std::vector<ClientCall> heard = Heard();
  EXPECT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspQryTrade rec 0", "OnRspQryTrade null 0 last"}));
  EXPECT_EQ(heard[0].As<CThostFtdcTradeFieldEx>().Volume, 100);
  EXPECT_EQ(heard[1].requestId, 10);
}

TEST_F(MaStkSinkTest, OrderRowsCutNumbersToTheirFieldsAndReadOnlyTheTimeThatIsThere) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  struct Case {
    long long custCode;
    const char* orderTime;
    const char* clientId;
    const char* insertTime;
  };
  // Cases: a 19-digit customer code is cut to its first ten digits, "1234567890", for ClientID. A
  // full order time yields "09:30:01". A time cut short after the date keeps only what is there,
  // "09:3". A year alone yields an empty InsertTime.
  const Case cases[] = {
      {1234567890123456789LL, "2019-12-16 09:30:01.123", "1234567890", "09:30:01"},
      {1001, "2019-12-16 09:3", "1001", "09:3"},
      {1001, "2019", "1001", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderTime);
    macli::CRspStkCurrDayOrderField row{};
    row.llCustCode = c.custCode;
    Set(row.szOrderTime, c.orderTime);
    row.iTrdDate = 20191216;
    row.llOrderQty = 500;
    row.llMatchedQty = 200;
    row.llOfferQty = 500;
    row.chStkex = '0';
    // Each row gives VolumeTotal as order quantity less matched, 500 - 200 = 300, and chStkex '0'
    // maps to SZE.
    ASSERT_EQ(sink().OnRspQryCurrDayOrder(&first, &row, 1, 1, 1), 0);
    const std::vector<ClientCall> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    const auto order = heard[0].As<CThostFtdcOrderFieldEx>();
    EXPECT_EQ(Text(order.ClientID), c.clientId);
    EXPECT_EQ(Text(order.InsertTime), c.insertTime);
    EXPECT_EQ(Text(order.ExchangeID), "SZE");
    EXPECT_EQ(order.VolumeTotal, 300);
    EXPECT_EQ(order.VolumeTraded, 200);
    EXPECT_EQ(Text(order.GTDDate), "20191216");
  }
}

TEST_F(MaStkSinkTest, InstrumentRowsReachTheClientWhateverTheSwitches) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  struct Case {
    const char* board;
    double tick;
    const char* exchange;
  };
  // Board "12" gets a 0.001 tick, and "10" and "00" get 0.01. Boards starting with '1' are SSE and
  // "00" is SZE. In every case the deadline 20241231 gives year 2024, month 12 and the whole date
  // as ExpireDate.
  const Case cases[] = {{"12", 0.001, "SSE"}, {"10", 0.01, "SSE"}, {"00", 0.01, "SZE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    macli::CRspStkQryInfoExField row{};
    Set(row.szStkbd, c.board);
    Set(row.szStkCode, "600000");
    Set(row.szStkName, "PFYH");
    row.iStkDeadline = 20241231;
    row.llStkUplmtQty = 1000000;
    row.llStkLwlmtQty = 100;
    ASSERT_EQ(sink().OnRspQryStkInfoEx(&first, &row, 1, 1, 1), 0);
    const std::vector<ClientCall> heard = Heard();
    ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspQryInstrument rec 0 last"});
    const auto instrument = heard[0].As<CThostFtdcInstrumentFieldEx>();
    EXPECT_EQ(instrument.PriceTick, c.tick);
    EXPECT_EQ(Text(instrument.ExchangeID), c.exchange);
    EXPECT_EQ(Text(instrument.ProductID), "600000");
    EXPECT_EQ(Text(instrument.szStkCode), "600000");
    EXPECT_EQ(instrument.DeliveryYear, 2024);
    EXPECT_EQ(instrument.DeliveryMonth, 12);
    EXPECT_EQ(Text(instrument.ExpireDate), "20241231");
    EXPECT_EQ(instrument.MaxLimitOrderVolume, 1000000);
    EXPECT_EQ(instrument.MinMarketOrderVolume, 100);
  }
}

TEST_F(MaStkSinkTest, InstrumentDetailLinesFollowTheirOwnSwitch) {
  // Reopens the log with the instrument switch off, then on. The instrument detail line appears
  // only with the switch on, and no entry line ever does. The order answer's entry, request and
  // detail lines appear either way. The log file is removed after each read, so the next pass
  // starts empty.
  for (const int enableInstrument : {0, 1}) {
    SCOPED_TRACE(enableInstrument);
    OpenLog(1, enableInstrument);
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    macli::CRspStkQryInfoExField row{};
    Set(row.szStkCode, "600000");
    macli::CRspStkOrderField order = OrderRecord("10", "600000");
    ASSERT_EQ(sink().OnRspQryStkInfoEx(&first, &row, 1, 1, 1), 0);
    ASSERT_EQ(sink().OnRspOrder(&first, &order, 2, 1, 1), 0);
    const std::string log = LogText();
    std::filesystem::remove(kLogFile);
    EXPECT_EQ(log.find("OnRspQryStkInfoEx, szQryPos=, szStkbd=, szStkCode=600000") != std::string::npos,
              enableInstrument == 1)
        << log;
    EXPECT_EQ(log.find("OnRspQryStkInfoEx  p_iFieldNum"), std::string::npos);  // no entry line
    EXPECT_NE(log.find("CJZ_STK_TradeSpi::OnRspOrder  p_iFieldNum=1, p_pszErrInfo=1"), std::string::npos) << log;
    EXPECT_NE(log.find("CJZ_STK_TradeSpi::OnRspOrder, nRequestID=[2]"), std::string::npos) << log;
    EXPECT_NE(log.find("OnRspOrder, iOrderBsn=41, szOrderId=77"), std::string::npos) << log;
  }
}

TEST_F(MaStkSinkTest, CounterOnlyAnswersKeepTheirFieldsAndFlags) {
  macli::CFirstSetField first = ma::MakeFirstSet(0, "");
  // The max-quantity answer passes llOrderQty 9900 through unchanged, even though it is row 1 of
  // 2.
  macli::CRspStkMaxTradeQtyField maximum{};
  Set(maximum.szStkCode, "600000");
  maximum.llOrderQty = 9900;
  ASSERT_EQ(sink().OnRspMaxTradeQty(&first, &maximum, 3, 2, 1), 0);  // the last flag is always set
  std::vector<ClientCall> heard = Heard();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspMaxTradeQty rec 0 last"});
  EXPECT_EQ(heard[0].As<CRspMaxTradeQtyFieldEx>().llOrderQty, 9900);

  // A fund balance answer reaches the client as an OnRtnQueryBankBalanceByFuture notification,
  // with no error or last flag. iSNo fills both PlateSerial and iSNo, and llFundEffect becomes
  // BankFetchAmount.
  macli::CRspStkFundBalaField balance{};
  balance.iSNo = 12;
  balance.llFundEffect = 5000;
  Set(balance.szErrorMsg, "ok");
  ASSERT_EQ(sink().OnRspQryFundBala(&first, &balance, 4, 1, 1), 0);
  heard = Heard();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRtnQueryBankBalanceByFuture rec"});
  const auto notified = heard[0].As<CThostFtdcNotifyQueryAccountFieldEx>();
  EXPECT_EQ(notified.PlateSerial, 12);
  EXPECT_EQ(notified.BankFetchAmount, 5000.0);
  EXPECT_EQ(notified.iSNo, 12);

  // For a transfer serial, operation time 93001 is kept as written, with no padding to six digits.
  // The customer code becomes AccountID and the bank flag goes to chFlag2312.
  macli::CRspStkBankStkTransInfoField serial{};
  serial.iOperDate = 20191216;
  serial.iOperTime = 93001;
  serial.llCustCode = 1001;
  serial.chCurrency = '0';
  serial.chBankFlag = 'Y';
  ASSERT_EQ(sink().OnRspQryBankStkTrans(&first, &serial, 5, 1, 1), 0);
  const auto transfer = Heard().at(0).As<CThostFtdcTransferSerialFieldEx>();
  EXPECT_EQ(Text(transfer.TradeTime), "93001");  // as given
  EXPECT_EQ(Text(transfer.AccountID), "1001");
  EXPECT_EQ(transfer.chFlag2312, 'Y');

  // A statement row reaches the client byte for byte, so the whole struct compares equal with
  // memcmp.
  macli::CRspStkStatementField row{};
  Set(row.szStkName, "PFYH");
  row.llMatchedAmt = 123456;
  ASSERT_EQ(sink().OnRspQryStatement(&first, &row, 6, 1, 1), 0);
  const auto statement = Heard().at(0).As<CRspStkStatementFieldEx>();
  EXPECT_EQ(std::memcmp(&statement, &row, sizeof row), 0);

  // A missing answer record: a null record with the response, last.
  ASSERT_EQ(sink().OnRspChgFundPwd(&first, nullptr, 7, 0, 0), 0);
  EXPECT_EQ(Shapes(Heard()), std::vector<std::string>{"OnRspTradingAccountPasswordUpdate null 0 last"});
}

}  // namespace
