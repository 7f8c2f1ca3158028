// The transfer dialog driven as a user drives it, over a test trader object: the bank list, the
// radios and their queries, the request records of each counter, the serial list and the ma
// answers.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "TestSupport/LiveRecords.h"
#include "TransferFixture.h"

namespace {

CThostFtdcTransferSerialFieldEx Serial(int plate, const char* code, const char* bankId, char flag, double amount) {
  CThostFtdcTransferSerialFieldEx serial{};
  serial.PlateSerial = plate;
  fixed_text::SetText(serial.TradingDay, "20191216");
  fixed_text::SetText(serial.TradeTime, "10:01:02");
  fixed_text::SetText(serial.TradeCode, code);
  fixed_text::SetText(serial.BankID, bankId);
  fixed_text::SetText(serial.BankAccount, "6222");
  fixed_text::SetText(serial.CurrencyID, "CNY");
  serial.TradeAmount = amount;
  serial.AvailabilityFlag = flag;
  serial.CustFee = 1.5;
  serial.BrokerFee = 0.25;
  return serial;
}

// An ma transfer serial out of the account, as the answer's serial look-up finds it.
CThostFtdcTransferSerialFieldEx MaSerial(long long serialNo, long long amount) {
  CThostFtdcTransferSerialFieldEx serial{};
  serial.llSerialNo = serialNo;
  serial.chFlag938 = '2';
  serial.llValue944 = amount;
  return serial;
}

// The counter's answer to the transfer out of the account sent under `requestId`: on the ma form
// its serial, on the CTP form its return with the amount.
FakeTrader::Callback TransferAnswer(bool ma, int requestId, long long serialNo, double amount) {
  return [=](CThostFtdcTraderSpiEx& spi) {
    if (ma) {
      CRspOptBankDeriTransFieldEx answer{};
      answer.llSerialNo = serialNo;
      spi.OnRspBankDeriTrans(&answer, nullptr, requestId, true);
    } else {
      CThostFtdcRspTransferFieldEx answer{};
      answer.RequestID = requestId;
      answer.TradeAmount = amount;
      spi.OnRtnFromFutureToBankByFuture(&answer);
    }
  };
}

TEST_F(TransferDlgTest, TheBankListFillsAtOpeningAndAClickTakesOnlyARowTradeCoreStillHas) {
  FakeTrader& trader = AttachFake(kCounterCtp);
  trader.contractBanks = {ContractBank("1", "工商银行"), ContractBank("3", "建设银行")};
  CAccountTransferDlg& dialog = Show();
  ASSERT_EQ(dialog.m_listBank.GetItemCount(), 2);
  EXPECT_EQ(dialog.m_listBank.GetItemText(1, 3), "建设银行");
  EXPECT_EQ(dialog.m_listBank.GetItemText(0, 0), "9999");

  ASSERT_TRUE(testing_support::ClickListCell(dialog.m_listBank, 1, 0));
  EXPECT_EQ(Text(IDC_EDT_BANK_ID), "3");
  EXPECT_EQ(Text(IDC_EDT_BANK_NAME), "建设银行");
  EXPECT_EQ(dialog.m_strBankBrchID, "0000");
  EXPECT_FALSE(testing_support::IsDrawn(*dialog.GetDlgItem(IDC_EDT_BANK_ACCOUNT))) << "the account edit stays hidden";

  // TradeCore's list shrank under the rows: a click on a row it no longer has changes nothing.
  Order_ClearContractBankList();
  ASSERT_TRUE(testing_support::ClickListCell(dialog.m_listBank, 0, 0));
  EXPECT_EQ(dialog.m_strBankID, "3");
  EXPECT_EQ(Text(IDC_EDT_BANK_NAME), "建设银行");
}

TEST_F(TransferDlgTest, ATransferNeedsADirectionAndAFailedRadioQueryKeepsTheLastOne) {
  FakeTrader& trader = AttachFake(kCounterCtp);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  Show();
  ChooseBankAndType();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  Press(IDC_BTN_TRANSFER);
  ASSERT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"请选择转账方向! "});
  EXPECT_EQ(script.Shown()[0].caption, "提示");
  EXPECT_TRUE(trader.transfers.empty()) << "nothing is sent without a direction";

  Press(IDC_RDO_FUTURE2BANK);
  EXPECT_EQ(Dialog().m_nTransferDirection, -1);
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "0.00");
  EXPECT_EQ(Text(IDC_EDT_TRANSFER_AMOUNT), "0");

  trader.requestResults["ReqQueryBankAccountMoneyByFuture"] = -1;
  script.AnswerMessageBox(IDOK);
  Press(IDC_RDO_BANK2FUTURE);
  ASSERT_EQ(script.MessageBoxTexts().back(), "查询银行资金失败! \r\n调用查询接口失败! ");
  EXPECT_EQ(script.Shown().back().caption, "错误提示");
  EXPECT_EQ(Dialog().m_nTransferDirection, -1) << "a failed query keeps the direction";
  EXPECT_EQ(Dialog().IsDlgButtonChecked(IDC_RDO_FUTURE2BANK), static_cast<UINT>(BST_CHECKED))
      << "the radios show the direction kept";
  EXPECT_EQ(Dialog().IsDlgButtonChecked(IDC_RDO_BANK2FUTURE), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(Order_IsQuerying(), 0);

  Type(IDC_EDT_TRANSFER_AMOUNT, "250.5");
  Press(IDC_BTN_TRANSFER);
  ASSERT_EQ(trader.transfers.size(), 1u);
  EXPECT_EQ(fixed_text::Text(trader.transfers[0].TradeCode), "202002");
  EXPECT_EQ(trader.requests.back(), "ReqFromFutureToBankByFuture");
  EXPECT_DOUBLE_EQ(trader.transfers[0].TradeAmount, 250.5);
}

struct RecordFormCase {
  const char* name;
  int counter;
  bool maBalanceQuery;  // the balance query's counter block, else its CTP fields
  bool maTransfer;      // the ma transfer record, else the CTP one
  int passwordLimit;
  const char* transferable;  // after the bank radio: the balance, or what the ma answer leaves
};

class TransferRecordFormTest : public TransferDlgTest, public testing::WithParamInterface<RecordFormCase> {};

TEST_P(TransferRecordFormTest, RecordsCarryTheCountersFieldsAndPasswordsStopAtTheFieldWidth) {
  const RecordFormCase& c = GetParam();
  FakeTrader& trader = AttachFake(c.counter);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  trader.bankBalance = 8000;
  tradecore::SetEncryption("2", "key-42");
  Show();
  ChooseBankAndType("1000");
  // Typed past the width, the password edits stop there: what is kept is what the record holds.
  const std::string longPassword(45, 'p');
  Type(IDC_EDT_BANK_PASSWORD, longPassword.c_str());
  EXPECT_EQ(Text(IDC_EDT_BANK_PASSWORD).GetLength(), c.passwordLimit);
  const std::string keptPassword(static_cast<std::size_t>(c.passwordLimit), 'p');

  const int lastRequestId = Order_iGetRequestID(false);
  Press(IDC_RDO_BANK2FUTURE);
  Settle(trader);
  ASSERT_EQ(trader.bankQueries.size(), 1u);
  const CThostFtdcReqQueryAccountFieldEx& query = trader.bankQueries[0];
  if (c.maBalanceQuery) {
    EXPECT_EQ(fixed_text::Text(query.TradeCode), "");
    EXPECT_EQ(query.chFlag557, '0');
    EXPECT_EQ(query.iNumber568, 1);
    EXPECT_EQ(fixed_text::Text(query.szText572), "fund-pw");
    EXPECT_EQ(fixed_text::Text(query.szText605), keptPassword);
    EXPECT_EQ(query.chFlag638, '2');
    EXPECT_EQ(fixed_text::Text(query.szText639), "key-42");
  } else {
    EXPECT_EQ(fixed_text::Text(query.TradeCode), "204002");
    EXPECT_EQ(fixed_text::Text(query.BankID), "1");
    EXPECT_EQ(fixed_text::Text(query.BankBranchID), "0000");
    EXPECT_EQ(fixed_text::Text(query.BrokerID), "9999");
    EXPECT_EQ(fixed_text::Text(query.BankPassWord), keptPassword);
    EXPECT_EQ(fixed_text::Text(query.AccountID), "00012345");
    EXPECT_EQ(fixed_text::Text(query.Password), "fund-pw");
    EXPECT_EQ(query.VerifyCertNoFlag, '1');
    EXPECT_EQ(fixed_text::Text(query.CurrencyID), "CNY");
    EXPECT_EQ(query.BankPwdFlag, '0');
    EXPECT_EQ(query.SecuPwdFlag, '1');
    EXPECT_EQ(query.RequestID, lastRequestId + 1);
  }
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), c.transferable);
  EXPECT_EQ(Dialog().m_nTransferDirection, 1);

  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
  Press(IDC_BTN_TRANSFER);
  if (c.maTransfer) {
    ASSERT_EQ(trader.deriTransfers.size(), 1u);
    const CReqOptBankDeriTransFieldEx& record = trader.deriTransfers[0];
    EXPECT_EQ(record.chCurrency, '0');
    EXPECT_EQ(fixed_text::Text(record.szFundPwd), "fund-pw");
    EXPECT_EQ(fixed_text::Text(record.szBankCode), "1");
    EXPECT_EQ(fixed_text::Text(record.szBankPwd), keptPassword);
    EXPECT_EQ(record.chTransType, '1');
    EXPECT_EQ(fixed_text::Text(record.szTransAmt), "1000");
    EXPECT_EQ(record.chTransDirection, '1');
    EXPECT_TRUE(trader.transfers.empty());
  } else {
    ASSERT_EQ(trader.transfers.size(), 1u);
    const CThostFtdcReqTransferFieldEx& record = trader.transfers[0];
    EXPECT_EQ(fixed_text::Text(record.TradeCode), "202001");
    EXPECT_EQ(trader.requests.back(), "ReqFromBankToFutureByFuture");
    EXPECT_EQ(fixed_text::Text(record.BankID), "1");
    EXPECT_EQ(fixed_text::Text(record.BankBranchID), "0000");
    EXPECT_EQ(fixed_text::Text(record.BankPassWord), keptPassword);
    EXPECT_EQ(fixed_text::Text(record.AccountID), "00012345");
    EXPECT_EQ(fixed_text::Text(record.Password), "fund-pw");
    EXPECT_EQ(record.VerifyCertNoFlag, '1');
    EXPECT_EQ(fixed_text::Text(record.CurrencyID), "CNY");
    EXPECT_DOUBLE_EQ(record.TradeAmount, 1000.0);
    EXPECT_EQ(record.BankPwdFlag, '0');
    EXPECT_EQ(record.SecuPwdFlag, '1');
    EXPECT_TRUE(trader.deriTransfers.empty());
  }

  // No password in TradeCore's log or journal.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("fund-pw"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("ppppppppppppp"), std::string::npos) << entry.path();
  }
  for (const std::string& call : tradecore::CallJournal()) EXPECT_EQ(call.find("pw"), std::string::npos) << call;
}

INSTANTIATE_TEST_SUITE_P(Counters, TransferRecordFormTest,
                         testing::Values(RecordFormCase{"Ctp", kCounterCtp, false, false, 40, "8000.00"},
                                         RecordFormCase{"CtpOptions", kCounterCtpOpt, false, false, 40, "8000.00"},
                                         RecordFormCase{"MaOption", kCounterJz, true, true, 32, "0.00"},
                                         RecordFormCase{"MaStock", kCounterJzStk, false, true, 32, "0.00"}),
                         [](const testing::TestParamInfo<RecordFormCase>& info) { return info.param.name; });

TEST_F(TransferDlgTest, TheSerialListShowsTradeCodesBankNamesFlagsAndAmounts) {
  FakeTrader& trader = AttachFake(kCounterCtp);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  trader.transferSerials = {Serial(7001, "202001", "1", '1', 1000), Serial(7002, "102002", "9", '2', 20.005),
                            Serial(7003, "999999", "1", '0', 0), Serial(7004, "202002", "1", 'x', 3)};
  fixed_text::SetText(trader.transferSerials[1].ErrorMsg, "银行拒绝");
  CAccountTransferDlg& dialog = Show();
  Press(IDC_BTN_QUERY_SERIALS);
  ASSERT_EQ(dialog.m_listTransfer.GetItemCount(), 4);
  const auto row = [&](int index) {
    std::vector<std::string> cells;
    for (int column = 0; column < 12; ++column) cells.emplace_back(dialog.m_listTransfer.GetItemText(index, column).GetString());
    return cells;
  };
  EXPECT_EQ(row(0), (std::vector<std::string>{"7001", "20191216", "10:01:02", "期货发起银行资金转期货", "工商银行", "6222",
                                              "1000.00", "CNY", "有效", "1.50", "0.25", ""}));
  EXPECT_EQ(row(1)[3], "银行发起期货资金转银行");
  EXPECT_EQ(row(1)[4], "") << "no contract bank has code 9";
  EXPECT_EQ(row(1)[6], "20.00");
  EXPECT_EQ(row(1)[8], "冲正");
  EXPECT_EQ(row(1)[11], "银行拒绝");
  EXPECT_EQ(row(2)[3], "999999") << "a code outside the table shows as it is";
  EXPECT_EQ(row(2)[8], "未确认");
  EXPECT_EQ(row(3)[8], "x");
  EXPECT_EQ(Order_IsQuerying(), 0);

  // Refused: the box, the list as it was.
  trader.requestResults["ReqQryTransferSerial"] = -1;
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  Press(IDC_BTN_QUERY_SERIALS);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"查询转帐流水失败! \r\n调用查询接口失败! "});
  EXPECT_EQ(dialog.m_listTransfer.GetItemCount(), 4);
}

TEST_F(TransferDlgTest, MaAnswersLookTheirSerialUpAndAnUnknownOneShowsNothing) {
  struct Case {
    int counter;
    const char* expectedBox;
    const char* expectedBalance;
  };
  for (const Case& c : {Case{kCounterJz, "银行资金转期权 1000 元\r\n状态: 正常", "2500.00"},
                        Case{kCounterJzStk, "银行资金转期权 300.00 元\r\n状态: 正常", "2600"}}) {
    SCOPED_TRACE(c.counter);
    tradecore::Reset();
    FakeTrader& trader = AttachFake(c.counter);
    CThostFtdcTransferSerialFieldEx serial{};
    serial.llSerialNo = 88;
    serial.chFlag938 = '1';
    serial.llValue944 = 1000;
    fixed_text::SetText(serial.szCubsbTrdId, "11");
    fixed_text::SetText(serial.szText827, "300.00");
    CThostFtdcTransferSerialFieldEx balance{};
    balance.llSerialNo = -5;
    fixed_text::SetText(balance.szText849, "2500.00");
    balance.llValue952 = 2600;
    trader.transferSerials = {serial, balance};
    CAccountTransferDlg& dialog = Show();
    testing_support::ModalScript script;

    long long unknown = 77;
    dialog.SendMessage(WM_TRANSFERBANKRSP, 0, reinterpret_cast<LPARAM>(&unknown));
    EXPECT_TRUE(script.Shown().empty()) << "a serial not in the list shows nothing";
    EXPECT_EQ(trader.serialQueries.back().llSerialNo, 77);

    long long known = 88;
    script.AnswerMessageBox(IDOK);
    dialog.SendMessage(WM_TRANSFERBANKRSP, 0, reinterpret_cast<LPARAM>(&known));
    EXPECT_EQ(dialog.m_llSerialNo, 88);
    ASSERT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.expectedBox});
    EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, 0u) << "no icon";

    // The balance answer's serial is a signed 32-bit value, widened.
    trader.bankBalanceSerial = -5;
    Press(IDC_RDO_BANK2FUTURE);
    Settle(trader);
    EXPECT_EQ(trader.serialQueries.back().llSerialNo, -5);
    EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), c.expectedBalance);
    EXPECT_EQ(Order_IsQuerying(), 0);
    Close();
  }
}

TEST_F(TransferDlgTest, AnMaTransferTheCallRefusesIsToldByDirection) {
  FakeTrader& trader = AttachFake(kCounterJz);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  Show();
  ChooseBankAndType();
  trader.requestResults["ReqBankDeriTrans"] = -1;
  testing_support::ModalScript script;
  Press(IDC_RDO_FUTURE2BANK);
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");  // the radio's query cleared it
  script.AnswerMessageBox(IDOK);
  Press(IDC_BTN_TRANSFER);
  LetTheButtonBack();
  Press(IDC_RDO_BANK2FUTURE);
  Settle(trader);
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
  script.AnswerMessageBox(IDOK);
  Press(IDC_BTN_TRANSFER);
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"期权资金转银行请求失败! \r\n调用转账接口失败! ",
                                                                "银行资金转期权请求失败! \r\n调用转账接口失败! "}));
  EXPECT_EQ(script.Shown()[0].caption, "错误提示");
}

// A CTP transfer return asks the transferable amount of the direction the radios show again,
// whichever direction it answers, then tells the amount; the record is freed.
TEST_F(TransferDlgTest, ACtpTransferReturnRerunsTheCheckedRadiosQueryShowsTheAmountAndFreesTheRecord) {
  FakeTrader& trader = AttachFake(kCounterCtp);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  trader.bankBalance = 8000;
  CAccountTransferDlg& dialog = Show();
  ChooseBankAndType();
  struct Case {
    UINT radio;
    UINT message;
    char status;
    const char* text;
    const char* query;
    const char* transferable;
  };
  const char* const outBox = "期货资金转银行 1000.00 元\r\n状态: 正常";
  const char* const inBox = "银行资金转期货 1000.00 元\r\n状态: 被冲正";
  for (const Case& c : {Case{IDC_RDO_FUTURE2BANK, WM_TRANSFERFUTURE2BANKRTN, '0', outBox, "ReqQryTradingAccount", "0.00"},
                        Case{IDC_RDO_FUTURE2BANK, WM_TRANSFERBANK2FUTURERTN, '1', inBox, "ReqQryTradingAccount", "0.00"},
                        Case{IDC_RDO_BANK2FUTURE, WM_TRANSFERFUTURE2BANKRTN, '0', outBox,
                             "ReqQueryBankAccountMoneyByFuture", "8000.00"},
                        Case{IDC_RDO_BANK2FUTURE, WM_TRANSFERBANK2FUTURERTN, '1', inBox,
                             "ReqQueryBankAccountMoneyByFuture", "8000.00"}}) {
    SCOPED_TRACE(c.text);
    Press(c.radio);
    Settle(trader);
    Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
    auto* answer = new (std::nothrow) CThostFtdcRspTransferFieldEx{};
    answer->TradeAmount = 1000;
    answer->TransferStatus = c.status;
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    trader.requests.clear();
    const long live = testing_support::LiveNothrowObjects();
    dialog.SendMessage(c.message, 0, reinterpret_cast<LPARAM>(answer));
    Settle(trader);
    EXPECT_EQ(testing_support::LiveNothrowObjects(), live - 1) << "the record was not freed";
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.text});
    EXPECT_EQ(trader.requests, std::vector<std::string>{c.query}) << "the checked radio's query runs first";
    EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), c.transferable);
    EXPECT_EQ(Text(IDC_EDT_TRANSFER_AMOUNT), "0");
    EXPECT_EQ(dialog.IsDlgButtonChecked(c.radio), static_cast<UINT>(BST_CHECKED));
  }
}

// The user turns the radios while a transfer is awaited: its answer, on time or after its wait
// ended, refreshes the amount of the direction now checked, and the next press sends money the
// way the checked radio shows, on both forms.
struct TurnedRadioCase {
  const char* name;
  int counter;
  bool late;  // the answer comes after the wait ended
};

class TransferTurnedRadioTest : public TransferDlgTest, public testing::WithParamInterface<TurnedRadioCase> {};

TEST_P(TransferTurnedRadioTest, TheNextTransferGoesTheWayTheCheckedRadioShows) {
  const TurnedRadioCase& c = GetParam();
  const bool ma = c.counter == kCounterJz || c.counter == kCounterJzStk;
  FakeTrader& trader = AttachFake(c.counter);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  trader.bankBalance = 8000;
  trader.transferSerials = {MaSerial(88, 1000)};
  CAccountTransferDlg& dialog = Show();
  ChooseBankAndType();
  // Into the account: the CTP trade code, or the ma transfer type.
  const auto lastIntoAccount = [&] {
    return ma ? trader.deriTransfers.back().chTransType == '1'
              : fixed_text::Text(trader.transfers.back().TradeCode) == "202001";
  };
  const auto sent = [&] { return ma ? trader.deriTransfers.size() : trader.transfers.size(); };
  testing_support::ModalScript script;

  Press(IDC_RDO_FUTURE2BANK);
  Settle(trader);
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, IDC_BTN_TRANSFER));
  ASSERT_EQ(sent(), 1u);
  EXPECT_FALSE(lastIntoAccount());
  const int firstId = trader.transferRequestIds.back();

  Press(IDC_RDO_BANK2FUTURE);
  Settle(trader);
  const CString bankBalance = Text(IDC_EDT_TRANSFERABLE);
  if (c.late) {
    script.AnswerMessageBox(IDOK);
    Pass(static_cast<int>(Order_GetSyncWaitTime()));
  }
  script.AnswerMessageBox(IDOK);
  trader.Deliver(TransferAnswer(ma, firstId, 88, 1000));
  Settle(trader);
  LetTheButtonBack();
  ASSERT_TRUE(TransferEnabled());
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RDO_BANK2FUTURE), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RDO_FUTURE2BANK), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), bankBalance) << "the amount shown is the checked direction's";

  Type(IDC_EDT_TRANSFER_AMOUNT, "700");
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, IDC_BTN_TRANSFER));
  ASSERT_EQ(sent(), 2u);
  EXPECT_TRUE(lastIntoAccount()) << "the 700 went out of the account while 银行资金转期货 is checked";
  if (!ma) {
    EXPECT_EQ(trader.requests.back(), "ReqFromBankToFutureByFuture");
  }
  script.AnswerMessageBox(IDOK);
  Pass(static_cast<int>(Order_GetSyncWaitTime()));  // ends the second wait
}

INSTANTIATE_TEST_SUITE_P(Answers, TransferTurnedRadioTest,
                         testing::Values(TurnedRadioCase{"CtpOnTime", kCounterCtp, false},
                                         TurnedRadioCase{"CtpLate", kCounterCtp, true},
                                         TurnedRadioCase{"CtpOptionsOnTime", kCounterCtpOpt, false},
                                         TurnedRadioCase{"MaOptionOnTime", kCounterJz, false},
                                         TurnedRadioCase{"MaOptionLate", kCounterJz, true}),
                         [](const testing::TestParamInfo<TurnedRadioCase>& info) { return info.param.name; });

// A double-click on 转账 is one intent: one transfer goes out, and the button stays disabled until
// the answer, a refusal (of the call, or of the counter, which the order windows tell) or the end of
// the wait, each told to the user, and one double-click time after that.
enum class TransferEnding { Answer, Refusal, CounterRefusal, WaitEnd };

struct OnceCase {
  const char* name;
  int counter;
  TransferEnding ending;
  const char* box;  // what the user is told
};

class TransferOncePerIntentTest : public TransferDlgTest, public testing::WithParamInterface<OnceCase> {};

TEST_P(TransferOncePerIntentTest, ADoubleClickSendsOneTransferAndTheButtonWaitsForItsEnd) {
  const OnceCase& c = GetParam();
  FakeTrader& trader = AttachFake(c.counter);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  const bool ma = c.counter == kCounterJz;
  trader.transferSerials = {MaSerial(88, 1000)};
  if (c.ending == TransferEnding::Refusal) trader.requestResults[ma ? "ReqBankDeriTrans" : "ReqFromFutureToBankByFuture"] = -1;
  CAccountTransferDlg& dialog = Show();
  ChooseBankAndType();
  Press(IDC_RDO_FUTURE2BANK);
  Settle(trader);
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
  const auto sent = [&] { return ma ? trader.deriTransfers.size() : trader.transfers.size(); };

  testing_support::ModalScript script;
  if (c.ending == TransferEnding::Refusal) script.AnswerMessageBox(IDOK);
  ASSERT_TRUE(testing_support::DoubleClickDialogItem(dialog, IDC_BTN_TRANSFER));
  EXPECT_EQ(sent(), 1u) << "the second click sent a transfer too";
  EXPECT_FALSE(TransferEnabled());
  if (c.ending == TransferEnding::Answer) {
    EXPECT_TRUE(script.Shown().empty());
    Pass(1000);
    EXPECT_FALSE(TransferEnabled()) << "the answer is still awaited";
    if (!ma) {
      EXPECT_FALSE(testing_support::SaveWindowPicture(dialog, "transfer-dialog-waiting").empty());
    }
    script.AnswerMessageBox(IDOK);
    ASSERT_EQ(trader.transferRequestIds.size(), 1u);
    trader.Deliver(TransferAnswer(ma, trader.transferRequestIds.back(), 88, 1000));
    Settle(trader);
  } else if (c.ending == TransferEnding::CounterRefusal) {
    Pass(1000);
    EXPECT_FALSE(TransferEnabled()) << "the answer is still awaited";
    ASSERT_EQ(trader.transferRequestIds.size(), 1u);
    const int requestId = trader.transferRequestIds.back();
    trader.Deliver([ma, requestId](CThostFtdcTraderSpiEx& spi) {
      CThostFtdcRspInfoFieldEx refusal{};
      refusal.ErrorID = 7;
      fixed_text::SetText(refusal.ErrorMsg, "银行账户余额不足");
      if (ma) {
        spi.OnRspBankDeriTrans(nullptr, &refusal, requestId, true);
      } else {
        spi.OnRspFromFutureToBankByFuture(nullptr, &refusal, requestId, true);
      }
    });
    Settle(trader);
  } else if (c.ending == TransferEnding::WaitEnd) {
    script.AnswerMessageBox(IDOK);
    Pass(static_cast<int>(Order_GetSyncWaitTime()));
  }
  const std::vector<std::string> told = c.box == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.box};
  EXPECT_EQ(script.MessageBoxTexts(), told);
  EXPECT_FALSE(TransferEnabled()) << "back one double-click time after the end of the wait";
  LetTheButtonBack();
  EXPECT_TRUE(TransferEnabled());

  // A press now is a new intent.
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");  // a CTP answer reran the radio's query, which cleared it
  if (c.ending == TransferEnding::Refusal) script.AnswerMessageBox(IDOK);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, IDC_BTN_TRANSFER));
  EXPECT_EQ(sent(), 2u);
  if (c.ending != TransferEnding::Refusal) {
    script.AnswerMessageBox(IDOK);
    Pass(static_cast<int>(Order_GetSyncWaitTime()));  // ends the second wait
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TransferOncePerIntentTest,
    testing::Values(
        OnceCase{"CtpAnswer", kCounterCtp, TransferEnding::Answer, "期货资金转银行 1000.00 元\r\n状态: 正常"},
        OnceCase{"MaOptionAnswer", kCounterJz, TransferEnding::Answer, "期权资金转银行 1000 元\r\n状态: 正常"},
        OnceCase{"CtpRefusal", kCounterCtp, TransferEnding::Refusal, "期货发起期货资金转银行请求失败! \r\n调用转账接口失败! "},
        OnceCase{"MaOptionRefusal", kCounterJz, TransferEnding::Refusal, "期权资金转银行请求失败! \r\n调用转账接口失败! "},
        OnceCase{"CtpCounterRefusal", kCounterCtp, TransferEnding::CounterRefusal, nullptr},
        OnceCase{"MaOptionCounterRefusal", kCounterJz, TransferEnding::CounterRefusal, nullptr},
        OnceCase{"CtpWaitEnd", kCounterCtp, TransferEnding::WaitEnd, "等待转账应答超时! \r\n请查询转账明细确认转账结果后再转账. "},
        OnceCase{"MaOptionWaitEnd", kCounterJz, TransferEnding::WaitEnd, "等待转账应答超时! \r\n请查询转账明细确认转账结果后再转账. "}),
    [](const testing::TestParamInfo<OnceCase>& info) { return info.param.name; });

// A transfer whose wait ran out may still be answered, after the next one went out: its box is
// shown, but only the awaited transfer's own answer, or its own wait's end, brings 转账 back.
enum class SecondEnding { OwnAnswer, OwnWaitEnd };

struct LateAnswerCase {
  const char* name;
  int counter;
  SecondEnding ending;
};

class TransferLateAnswerTest : public TransferDlgTest, public testing::WithParamInterface<LateAnswerCase> {};

TEST_P(TransferLateAnswerTest, AnEarlierTransfersLateAnswerIsShownButLeavesTheButtonToTheAwaitedOne) {
  const LateAnswerCase& c = GetParam();
  const bool ma = c.counter == kCounterJz;
  FakeTrader& trader = AttachFake(c.counter);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  trader.transferSerials = {MaSerial(88, 1000), MaSerial(89, 2000)};
  CAccountTransferDlg& dialog = Show();
  ChooseBankAndType();
  Press(IDC_RDO_FUTURE2BANK);
  Settle(trader);
  const auto sent = [&] { return ma ? trader.deriTransfers.size() : trader.transfers.size(); };
  const int waitMs = static_cast<int>(Order_GetSyncWaitTime());
  const int doubleClickMs = static_cast<int>(GetDoubleClickTime());
  const char* const waitEndBox = "等待转账应答超时! \r\n请查询转账明细确认转账结果后再转账. ";
  const char* const firstBox = ma ? "期权资金转银行 1000 元\r\n状态: 正常" : "期货资金转银行 1000.00 元\r\n状态: 正常";
  const char* const secondBox = ma ? "期权资金转银行 2000 元\r\n状态: 正常" : "期货资金转银行 2000.00 元\r\n状态: 正常";
  testing_support::ModalScript script;

  // 1000 goes out and is not answered: its wait ends and the button comes back.
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, IDC_BTN_TRANSFER));
  ASSERT_EQ(sent(), 1u);
  const int firstId = trader.transferRequestIds.back();
  script.AnswerMessageBox(IDOK);
  Pass(waitMs);
  LetTheButtonBack();
  ASSERT_TRUE(TransferEnabled());

  // 2000 goes out; then the first transfer's answer comes.
  Type(IDC_EDT_TRANSFER_AMOUNT, "2000");
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, IDC_BTN_TRANSFER));
  ASSERT_EQ(sent(), 2u);
  const int secondId = trader.transferRequestIds.back();
  ASSERT_NE(secondId, firstId);
  EXPECT_FALSE(TransferEnabled());
  script.AnswerMessageBox(IDOK);
  trader.Deliver(TransferAnswer(ma, firstId, 88, 1000));
  Settle(trader);
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{waitEndBox, firstBox})) << "the late answer is shown";
  LetTheButtonBack();
  EXPECT_FALSE(TransferEnabled()) << "the second transfer is still unanswered";

  // A press now sends nothing.
  Type(IDC_EDT_TRANSFER_AMOUNT, "3000");  // a CTP answer reran the radio's query, which cleared it
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, IDC_BTN_TRANSFER));
  EXPECT_EQ(sent(), 2u) << "a third transfer went out while the second was awaited";

  script.AnswerMessageBox(IDOK);
  if (c.ending == SecondEnding::OwnAnswer) {
    // Answered a second later: the query the answer brings goes out at once, the counter's pace
    // met, and the button's delay is all that passes.
    Pass(static_cast<int>(trader.queryPaceMs));
    trader.Deliver(TransferAnswer(ma, secondId, 89, 2000));
    Settle(trader);
    EXPECT_EQ(script.MessageBoxTexts().back(), secondBox);
  } else {
    Pass(waitMs - doubleClickMs - 1);
    EXPECT_EQ(script.MessageBoxTexts().size(), 2u) << "the second wait has not ended yet";
    EXPECT_FALSE(TransferEnabled());
    Pass(1);
    EXPECT_EQ(script.MessageBoxTexts().back(), waitEndBox);
  }
  EXPECT_FALSE(TransferEnabled()) << "back one double-click time after the end of the wait";
  LetTheButtonBack();
  EXPECT_TRUE(TransferEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Counters, TransferLateAnswerTest,
    testing::Values(LateAnswerCase{"CtpOwnAnswer", kCounterCtp, SecondEnding::OwnAnswer},
                    LateAnswerCase{"CtpOwnWaitEnd", kCounterCtp, SecondEnding::OwnWaitEnd},
                    LateAnswerCase{"MaOptionOwnAnswer", kCounterJz, SecondEnding::OwnAnswer},
                    LateAnswerCase{"MaOptionOwnWaitEnd", kCounterJz, SecondEnding::OwnWaitEnd}),
    [](const testing::TestParamInfo<LateAnswerCase>& info) { return info.param.name; });

// An amount is money: what is not a positive plain decimal with at most two decimals that fits
// the ma record is refused before anything is sent, on every counter, with the reason that fits
// it; a good amount goes out as typed.
TEST_F(TransferDlgTest, AnAmountThatIsNotPositiveMoneyIsRefusedAndNothingIsSent) {
  const char* const notPositive = "转账金额不正确, 请输入大于0的金额! ";
  const char* const tooFine = "转账金额最多两位小数, 请重新输入! ";
  const std::pair<const char*, const char*> refused[] = {
      {"-100", notPositive},   {"abc", notPositive},    {"12abc", notPositive},
      {"0", notPositive},      {"0.00", notPositive},   {"", notPositive},
      {"1e3", notPositive},    {" 100", notPositive},   {"1234567890123456789012", notPositive},
      {"0.000", notPositive},  {"0.001", tooFine},      {"100.129", tooFine},
      {"100.100", tooFine},    {"0.0000000000000000001", tooFine}};
  const char* const accepted[] = {"100", "100.5", "100.25", "123456789012345678.50"};  // the last: 21 characters
  for (int counter : {kCounterCtp, kCounterJz, kCounterJzStk}) {
    SCOPED_TRACE(counter);
    tradecore::Reset();
    FakeTrader& trader = AttachFake(counter);
    trader.contractBanks = {ContractBank("1", "工商银行")};
    Show();
    ChooseBankAndType();
    Press(IDC_RDO_FUTURE2BANK);
    Settle(trader);
    for (const auto& [amount, box] : refused) {
      Dialog().GetDlgItem(IDC_EDT_TRANSFER_AMOUNT)->SetWindowText(amount);  // pasted as it is
      testing_support::ModalScript script;
      script.AnswerMessageBox(IDOK);
      Press(IDC_BTN_TRANSFER);
      EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{box}) << amount;
      EXPECT_TRUE(TransferEnabled());
    }
    EXPECT_TRUE(trader.transfers.empty());
    EXPECT_TRUE(trader.deriTransfers.empty());

    for (const char* amount : accepted) {
      SCOPED_TRACE(amount);
      Type(IDC_EDT_TRANSFER_AMOUNT, amount);
      Press(IDC_BTN_TRANSFER);
      if (counter == kCounterCtp) {
        ASSERT_FALSE(trader.transfers.empty());
        EXPECT_DOUBLE_EQ(trader.transfers.back().TradeAmount, std::stod(amount));
      } else {
        ASSERT_FALSE(trader.deriTransfers.empty());
        EXPECT_EQ(fixed_text::Text(trader.deriTransfers.back().szTransAmt), amount);
      }
      testing_support::ModalScript script;  // the transfer is not answered: its wait ends
      script.AnswerMessageBox(IDOK);
      Pass(static_cast<int>(Order_GetSyncWaitTime()));
      LetTheButtonBack();
    }
    EXPECT_EQ(trader.transfers.size() + trader.deriTransfers.size(), std::size(accepted));
    Close();
  }
}

// A query that timed out is answered late, while the next one waits: its rows stay out of the next
// list, which shows the next answer's rows alone.
TEST_F(TransferDlgTest, ATimedOutQuerysLateRowsStayOutOfTheNextBankOrSerialList) {
  struct Case {
    const char* name;
    int counter;
    bool banks;  // the bank list the dialog asks for as it opens, else the serials of its button
    const char* timedOutBox;
  };
  const Case cases[] = {
      {"ctp serials", kCounterCtp, false, "查询转帐流水失败!\r\n等待查询应答超时!"},
      {"ma option serials", kCounterJz, false, "查询转帐流水失败!\r\n等待查询应答超时!"},
      {"contract banks", kCounterCtp, true, "查询签约银行失败!\r\n等待查询应答超时!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTrader& trader = AttachFake(c.counter);
    const auto answerWith = [&](int first, int second) {
      trader.contractBanks = {ContractBank(std::to_string(first).c_str(), "甲"),
                              ContractBank(std::to_string(second).c_str(), "乙")};
      trader.transferSerials = {Serial(first, "202001", "1", '0', 1), Serial(second, "202001", "1", '0', 2)};
    };
    const auto ask = [&] {
      if (!c.banks) {
        Press(IDC_BTN_QUERY_SERIALS);
        return;
      }
      Close();
      Show();
    };
    answerWith(11, 12);
    if (!c.banks) Show();
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    trader.holdAnswers = true;
    WhileItWaits(ask, [&] { RunOutTheWait(); });
    answerWith(21, 22);
    WhileItWaits(ask, [&] {
      trader.DeliverHeld(0);
      trader.DeliverHeld(1);
    });
    Settle(trader);
    CListCtrl& list = c.banks ? Dialog().m_listBank : Dialog().m_listTransfer;
    std::vector<std::string> shown;
    for (int row = 0; row < list.GetItemCount(); ++row) shown.emplace_back(list.GetItemText(row, c.banks ? 1 : 0).GetString());
    EXPECT_EQ(shown, (std::vector<std::string>{"21", "22"}));
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.timedOutBox});
    EXPECT_EQ(Order_IsQuerying(), 0);
    // The second answer delivered again adds nothing to the list TradeCore keeps: its last row
    // closed it.
    trader.DeliverHeld(1);
    trader.Drain();
    std::vector<CThostFtdcContractBankFieldEx> banks;
    Order_GetContractBankList(banks);
    std::vector<CThostFtdcTransferSerialFieldEx> serials;
    Order_GetTransferSerialList(serials);
    EXPECT_EQ(c.banks ? banks.size() : serials.size(), 2u);
    Close();
  }
}

// On the ma counters the bank balance answer carries no request id: a late one ends no wait but a
// balance query's. The serial query it comes during still waits for its own answer, and says so
// when that does not come.
TEST_F(TransferDlgTest, AnMaBalanceAnswerEndsNoOtherWait) {
  FakeTrader& trader = AttachFake(kCounterJz);
  trader.contractBanks = {ContractBank("1", "工商银行")};
  trader.bankBalanceSerial = -5;
  Show();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  trader.holdAnswers = true;
  WhileItWaits([&] { Press(IDC_RDO_BANK2FUTURE); }, [&] { RunOutTheWait(); });
  ASSERT_EQ(trader.HeldAnswers().size(), 1u);
  EXPECT_EQ(trader.HeldAnswers()[0].name, "ReqQueryBankAccountMoneyByFuture");
  WhileItWaits([&] { Press(IDC_BTN_QUERY_SERIALS); },
               [&] {
                 trader.DeliverHeld(0);  // the balance, late
                 trader.Drain();
                 RunOutTheWait();
               });
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"查询银行资金失败!\r\n等待查询应答超时!",
                                                                "查询转帐流水失败!\r\n等待查询应答超时!"}));
  EXPECT_EQ(Order_IsQuerying(), 0);
}

// A bank balance answer shows only for the balance query still waited for, under the bank
// direction, once: on the ma counters (whose answer carries no request id and comes as a message
// of its own) one that comes after its query timed out and the user turned to the other direction,
// or one delivered again, leaves the amount and the radios as they are and sends nothing.
TEST_F(TransferDlgTest, ALateOrRepeatedBalanceAnswerChangesNothingAndSendsNothing) {
  struct Case {
    const char* name;
    int counter;
    const char* balance;  // as the dialog shows the transfer record of the balance
  };
  for (const Case& c : {Case{"ma option", kCounterJz, "50000.00"}, Case{"ma stock", kCounterJzStk, "50000"}}) {
    SCOPED_TRACE(c.name);
    tradecore::Reset();
    FakeTrader& trader = AttachFake(c.counter);
    trader.contractBanks = {ContractBank("1", "工商银行")};
    trader.bankBalanceSerial = -5;
    trader.transferSerials = {MaSerial(-5, 0)};
    fixed_text::SetText(trader.transferSerials[0].szText849, "50000.00");
    trader.transferSerials[0].llValue952 = 50000;
    Show();
    ChooseBankAndType();
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    trader.holdAnswers = true;
    WhileItWaits([&] { Press(IDC_RDO_BANK2FUTURE); }, [&] { RunOutTheWait(); });
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"查询银行资金失败!\r\n等待查询应答超时!"});
    trader.holdAnswers = false;
    Press(IDC_RDO_FUTURE2BANK);
    Settle(trader);
    ASSERT_EQ(Text(IDC_EDT_TRANSFERABLE), "0.00");

    // The timed-out query's answer comes now.
    const std::size_t sent = trader.requests.size();
    trader.DeliverHeld(0);
    Settle(trader);
    EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "0.00") << "the late balance";
    EXPECT_EQ(Dialog().m_nTransferDirection, -1);
    EXPECT_EQ(Dialog().IsDlgButtonChecked(IDC_RDO_FUTURE2BANK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(trader.requests.size(), sent) << "requests sent after the late balance";

    // The query waited for shows its answer once; the same answer again changes nothing.
    Press(IDC_RDO_BANK2FUTURE);
    Settle(trader);
    EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), c.balance);
    EXPECT_EQ(trader.serialQueries.size(), 1u);
    trader.DeliverHeld(0);
    Settle(trader);
    EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), c.balance);
    EXPECT_EQ(trader.serialQueries.size(), 1u) << "serial queries after the repeated balance";
    EXPECT_EQ(script.MessageBoxTexts().size(), 1u);
    Close();
  }
}

}  // namespace
