// The transfer dialog on the road to the simulated CTP counter through TradeCore and the adapter:
// money moved both ways shows in the account's funds, each transfer leaves a serial, and a wrong
// bank password reaches the user as TradeCore's error notice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "CtpRoadFixture.h"
#include "RefusalWatcher.h"
#include "TestSupport/Eventually.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountTransferDlg.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/MessageLoop.h"

namespace {

class TransferRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    Order_SetBrokerID("9999");
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw", kCounterCtp, "", 0));
    ASSERT_TRUE(watcher.CreateEx(0, nullptr, "orders", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    Order_iAddClientOrderWnd(watcher.m_hWnd, nullptr);
    dialog = new CAccountTransferDlg(nullptr);  // deletes itself with its window
    dialog->m_bModeless = true;
    ASSERT_TRUE(dialog->CreateByID());
    dialog->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
  }
  void TearDown() override {
    if (dialog != nullptr) dialog->DestroyWindow();
    watcher.DestroyWindow();
    testing_support::PumpUntilIdle();
    CtpRoadTest::TearDown();
  }
  void Press(UINT id) { static_cast<CButton*>(dialog->GetDlgItem(static_cast<int>(id)))->Click(); }
  CString Text(UINT id) {
    CString text;
    dialog->GetDlgItem(static_cast<int>(id))->GetWindowText(text);
    return text;
  }
  void Type(UINT id, const char* text) {
    CWnd& edit = *dialog->GetDlgItem(static_cast<int>(id));
    edit.SetWindowText("");
    testing_support::TypeInto(edit, text);
  }
  // A transfer of `amount` in the direction of the radio `radio`, asked with a double-click on
  // "转账" once the button is back from the transfer before; the box that tells its outcome.
  std::string Transfer(UINT radio, const char* amount) {
    EXPECT_TRUE(testing_support::Eventually([&] {
      testing_support::PumpUntilIdle();
      return dialog->GetDlgItem(IDC_BTN_TRANSFER)->IsWindowEnabled() != FALSE;
    }, "the transfer button back"));
    Press(radio);
    Type(IDC_EDT_TRANSFER_AMOUNT, amount);
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    EXPECT_TRUE(testing_support::DoubleClickDialogItem(*dialog, IDC_BTN_TRANSFER));
    testing_support::Eventually([&] {
      testing_support::PumpUntilIdle();
      return !script.Shown().empty();
    }, "the transfer's box");
    testing_support::PumpUntilIdle();
    return script.Shown().empty() ? std::string() : script.Shown()[0].text;
  }

  // TradeCore's waits for its turn at the query pace cost no time.
  testing_support::ManualClock paceClock;
  RefusalWatcher watcher;
  CAccountTransferDlg* dialog = nullptr;
};

TEST_F(TransferRoadTest, MoneyMovesBothWaysAndEachTransferLeavesASerial) {
  ASSERT_EQ(dialog->m_listBank.GetItemCount(), 1);
  EXPECT_EQ(dialog->m_listBank.GetItemText(0, 3), "模拟银行");
  ASSERT_TRUE(testing_support::ClickListCell(dialog->m_listBank, 0, 1));
  EXPECT_EQ(Text(IDC_EDT_BANK_NAME), "模拟银行");
  Type(IDC_EDT_FUTURES_PASSWORD, "road-pw");
  Type(IDC_EDT_BANK_PASSWORD, "bank-pw");

  Press(IDC_RDO_BANK2FUTURE);
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "500000.00") << "the bank's balance";
  EXPECT_EQ(Transfer(IDC_RDO_BANK2FUTURE, "2500"), "银行资金转期货 2500.00 元\r\n状态: 正常");
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "497500.00") << "the return reran the bank query";
  Press(IDC_RDO_FUTURE2BANK);
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "1002500.00") << "the account's available funds";

  EXPECT_EQ(Transfer(IDC_RDO_FUTURE2BANK, "1000"), "期货资金转银行 1000.00 元\r\n状态: 正常");
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "1001500.00");
  EXPECT_DOUBLE_EQ(Order_stGetTradingAccount().Available, 1001500.0);
  // Each double-click reached the counter once.
  EXPECT_EQ(ctp::Control().CallsOf(ctp::CallKind::ReqFromBankToFutureByFuture).size(), 1u);
  EXPECT_EQ(ctp::Control().CallsOf(ctp::CallKind::ReqFromFutureToBankByFuture).size(), 1u);

  Press(IDC_BTN_QUERY_SERIALS);
  ASSERT_EQ(dialog->m_listTransfer.GetItemCount(), 2);
  EXPECT_EQ(dialog->m_listTransfer.GetItemText(0, 3), "期货发起银行资金转期货");
  EXPECT_EQ(dialog->m_listTransfer.GetItemText(0, 4), "模拟银行");
  EXPECT_EQ(dialog->m_listTransfer.GetItemText(0, 6), "2500.00");
  EXPECT_EQ(dialog->m_listTransfer.GetItemText(1, 3), "期货发起期货资金转银行");
  EXPECT_EQ(dialog->m_listTransfer.GetItemText(1, 8), "有效");
  EXPECT_TRUE(watcher.texts.empty());
  testing_support::SaveWindowPicture(*dialog, "transfer-after-transfers");
}

TEST_F(TransferRoadTest, AWrongBankPasswordReachesTheUserAndMovesNothing) {
  ASSERT_TRUE(testing_support::ClickListCell(dialog->m_listBank, 0, 1));
  Type(IDC_EDT_FUTURES_PASSWORD, "road-pw");
  Type(IDC_EDT_BANK_PASSWORD, "bank-pw");
  Press(IDC_RDO_FUTURE2BANK);
  Type(IDC_EDT_BANK_PASSWORD, "wrong-pw");
  Type(IDC_EDT_TRANSFER_AMOUNT, "1000");
  testing_support::ModalScript script;  // no box of the dialog's own
  Press(IDC_BTN_TRANSFER);
  ASSERT_TRUE(testing_support::Eventually([&] {
    testing_support::PumpUntilIdle();
    return !watcher.texts.empty();
  }, "the refusal"));
  // The counter answers the refusal twice; the user hears of it once.
  Press(IDC_RDO_FUTURE2BANK);  // a query round trip: the second answer has come by its end
  testing_support::PumpUntilIdle();
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts[0], "银期转账 银行密码错误");
  // No password in any file TradeCore or the adapter wrote.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* secret : {"bank-pw", "wrong-pw", "road-pw"}) {
      EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " in " << entry.path();
    }
  }
  EXPECT_EQ(Text(IDC_EDT_TRANSFERABLE), "1000000.00") << "nothing moved";
}

// The ma form on the option counter's adapter and its stand-in: the transfer's answer brings its
// serial, which the dialog looks up to tell the amount.
class MaTransferRoadTest : public SimCounterTest<&ma::OptControl> {
 protected:
  void SetUp() override {
    SimCounterTest::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
  }
};

TEST_F(MaTransferRoadTest, AnOptionAccountTransferIsToldByItsSerial) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", kCounterJz, "0", 0));
  auto* dialog = new CAccountTransferDlg(nullptr);  // deletes itself with its window
  dialog->m_bModeless = true;
  ASSERT_TRUE(dialog->CreateByID());
  dialog->ShowWindow(SW_SHOW);
  testing_support::PumpUntilIdle();
  ASSERT_EQ(dialog->m_listBank.GetItemCount(), 1);
  EXPECT_EQ(dialog->m_listBank.GetItemText(0, 3), "工商银行");
  ASSERT_TRUE(testing_support::ClickListCell(dialog->m_listBank, 0, 1));
  testing_support::TypeInto(*dialog->GetDlgItem(IDC_EDT_FUTURES_PASSWORD), "111111");
  testing_support::TypeInto(*dialog->GetDlgItem(IDC_EDT_BANK_PASSWORD), "bank-pw");
  static_cast<CButton*>(dialog->GetDlgItem(IDC_RDO_FUTURE2BANK))->Click();
  ASSERT_EQ(dialog->m_nTransferDirection, -1);
  dialog->GetDlgItem(IDC_EDT_TRANSFER_AMOUNT)->SetWindowText("");
  testing_support::TypeInto(*dialog->GetDlgItem(IDC_EDT_TRANSFER_AMOUNT), "100000");
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  ASSERT_TRUE(testing_support::DoubleClickDialogItem(*dialog, IDC_BTN_TRANSFER));
  ASSERT_TRUE(testing_support::Eventually([&] {
    testing_support::PumpUntilIdle();
    return !script.Shown().empty();
  }, "the transfer's box"));
  testing_support::PumpUntilIdle();
  ASSERT_EQ(ma::OptControl().CallsOf("ReqBankDeriTrans").size(), 1u) << "one transfer per double-click";
  const auto request = ma::OptControl().CallsOf("ReqBankDeriTrans")[0].GetRecord<macli::CReqOptBankDeriTransField>();
  EXPECT_EQ(request.chTransType, '2');
  EXPECT_EQ(std::string(request.szTransAmt), "100000");
  EXPECT_EQ(dialog->m_llSerialNo, 5000);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"期权资金转银行 100000 元\r\n状态: 正常"});
  dialog->DestroyWindow();
  testing_support::PumpUntilIdle();
}

// The option counter gives its transfer history a row per callback, each with the number of rows
// and its index: the serial list ends at the answer's last row however far apart the rows come.
// Three transfers, then "查询转账明细" while the counter's rows are released one by one, back to
// back or 30 ms apart on the clock: all three are listed.
TEST_F(MaTransferRoadTest, TheSerialListEndsAtTheAnswersLastRowHoweverFarApartItsRowsCome) {
  testing_support::ManualClock clock;
  ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "9001", "10001", "111111", kCounterJz, "0", 0));
  for (const char* amount : {"100", "200", "300"}) {
    CReqOptBankDeriTransFieldEx transfer{};
    fixed_text::SetText(transfer.szFundPwd, "111111");
    fixed_text::SetText(transfer.szTransAmt, amount);
    transfer.chTransType = '2';
    ASSERT_EQ(Order_ReqBankDeriTrans(&transfer), 0);
  }
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  sim->HoldAnswers("OnRspBankDeriTransHis");
  auto* dialog = new CAccountTransferDlg(nullptr);  // deletes itself with its window
  dialog->m_bModeless = true;
  ASSERT_TRUE(dialog->CreateByID());
  dialog->ShowWindow(SW_SHOW);
  testing_support::PumpUntilIdle();
  testing_support::ModalScript script;  // no box may come
  for (const int apartMs : {0, 30}) {
    SCOPED_TRACE(std::to_string(apartMs) + " ms apart");
    // The counter's side: once the dialog waits and the rows are kept, they come one by one; rows
    // after the one that ended the wait come after the dialog read the list.
    std::thread counter([&] {
      clock.AwaitWaiters(1);
      EXPECT_TRUE(testing_support::Eventually([&] { return sim->HeldCount() == 3; }, "the three rows kept"));
      while (sim->ReleaseHeld()) {
        if (apartMs == 0) continue;
        EXPECT_TRUE(ma::OptControl().WaitUntilDrained());
        if (!clock.WaiterStillHeld(std::chrono::steady_clock::now() + std::chrono::seconds(10))) return;
        clock.Advance(apartMs);
      }
    });
    static_cast<CButton*>(dialog->GetDlgItem(IDC_BTN_QUERY_SERIALS))->Click();
    counter.join();
    while (sim->ReleaseHeld()) {
    }
    ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
    testing_support::PumpUntilIdle();
    EXPECT_EQ(dialog->m_listTransfer.GetItemCount(), 3) << "rows shown";
    EXPECT_EQ(Order_IsQuerying(), 0);
  }
  EXPECT_TRUE(script.Shown().empty());
  dialog->DestroyWindow();
  testing_support::PumpUntilIdle();
}

}  // namespace
