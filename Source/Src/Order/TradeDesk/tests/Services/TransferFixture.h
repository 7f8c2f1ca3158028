#pragma once
// The transfer and notice dialogs' tests: a clean TradeCore with a test trader object of the
// counter a case chooses, logged in, and the dialog shown modeless as a host shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "TradeDesk/tests/Shared/LoggedInFake.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/AccountTransferDlg.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"

inline CThostFtdcContractBankFieldEx ContractBank(const char* id, const char* name) {
  CThostFtdcContractBankFieldEx bank{};
  fixed_text::SetText(bank.BrokerID, "9999");
  fixed_text::SetText(bank.BankID, id);
  fixed_text::SetText(bank.BankBrchID, "0000");
  fixed_text::SetText(bank.BankName, name);
  return bank;
}

class ServicesDialogTest : public TradeCoreTest {
 protected:
  FakeTrader& AttachFake(int counter) {
    FakeTrader& trader = test_traders::AttachLoggedInFake(counter);
    tradecore::SetSession("9999", "00012345", "login-pw", "20191216");
    return trader;
  }
};

class TransferDlgTest : public ServicesDialogTest {
 protected:
  void TearDown() override {
    Close();
    ServicesDialogTest::TearDown();
  }
  // Closes the dialog as its close button does; the object deletes itself.
  void Close() {
    if (dialog_ != nullptr) dialog_->DestroyWindow();
    dialog_ = nullptr;
    testing_support::PumpUntilIdle();
  }
  CAccountTransferDlg& Show() {
    dialog_ = new CAccountTransferDlg(nullptr);  // deletes itself with its window
    dialog_->m_bModeless = true;
    EXPECT_TRUE(dialog_->CreateByID());
    dialog_->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *dialog_;
  }
  CAccountTransferDlg& Dialog() { return *dialog_; }
  void Press(UINT id) { static_cast<CButton*>(dialog_->GetDlgItem(static_cast<int>(id)))->Click(); }
  CString Text(UINT id) {
    CString text;
    dialog_->GetDlgItem(static_cast<int>(id))->GetWindowText(text);
    return text;
  }
  void Type(UINT id, const char* text) {
    CWnd& edit = *dialog_->GetDlgItem(static_cast<int>(id));
    edit.SetWindowText("");
    testing_support::TypeInto(edit, text);
  }
  // Clicks the first bank row, then types the passwords and the amount.
  void ChooseBankAndType(const char* amount = "1000") {
    ASSERT_TRUE(testing_support::ClickListCell(dialog_->m_listBank, 0, 1));
    Type(IDC_EDT_FUTURES_PASSWORD, "fund-pw");
    Type(IDC_EDT_BANK_PASSWORD, "bank-pw");
    Type(IDC_EDT_TRANSFER_AMOUNT, amount);
  }
  // Waits for the answers the test trader object queued and delivers what they posted.
  void Settle(FakeTrader& trader) {
    trader.Drain();
    testing_support::PumpUntilIdle();
  }
  void Pass(int milliseconds) {
    clock_.Advance(milliseconds);
    testing_support::PumpUntilIdle();
  }
  // After a transfer's wait the button comes back one double-click time later.
  void LetTheButtonBack() { Pass(static_cast<int>(GetDoubleClickTime())); }
  bool TransferEnabled() { return dialog_->GetDlgItem(IDC_BTN_TRANSFER)->IsWindowEnabled() != FALSE; }

  // Runs `act`, which waits for an answer, while another thread, once the wait began, runs
  // `counter` (delivers held answers, moves the clock past the wait).
  void WhileItWaits(const std::function<void()>& act, const std::function<void()>& counter) {
    std::thread other([this, &counter] {
      clock_.AwaitWaiters(1);
      counter();
    });
    act();
    other.join();
  }
  // Moves the clock past a wait for an answer: as long as TradeCore's wait time.
  void RunOutTheWait() { clock_.Advance(Order_GetSyncWaitTime()); }

 private:
  testing_support::ManualClock clock_;
  CAccountTransferDlg* dialog_ = nullptr;
};
