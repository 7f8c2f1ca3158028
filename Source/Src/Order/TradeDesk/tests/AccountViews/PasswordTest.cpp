// The password change: the order of the checks, the request records by counter type and kind,
// the protocol around TradeCore's success flag, and that no password reaches a box, TradeCore's
// log or journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TradeDesk/AccountDialogIds.h"
#include "TradeDesk/src/AccountViews/PasswordForms.h"
#include "TradeDesk/tests/Shared/LoggedInFake.h"
#include "TradeDesk/tests/Shared/ServiceFixture.h"
#include "TradeDesk/tests/Support/PasswordChange.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeDesk/ChangePwdDlg.h"

namespace account_tests {
namespace {

using namespace account_ids;

// The records of every counter type and kind.
struct FormCase {
  int counterType;
  bool fund;
  const char* name;
};

class PasswordFormTest : public AccountServiceTest, public testing::WithParamInterface<FormCase> {};

// For fund records, the CTP fields fill for all three CTP kinds, the option fields only for
// kCounterJz and the stock fields only for kCounterJzStk. For trading records, non-CTP kinds use
// the option form with scope '4' instead of the fund record's '5'.
TEST_P(PasswordFormTest, RecordHoldsTheCounterFormOnly) {
  const FormCase& c = GetParam();
  UseCounter(c.counterType);
  // The first code is expected in llUserCode and the second in llCuacctCode.
  SetMaCodes(10001, 20001);
  tradecore::SetPasswordAuthType('2');
  tradecore::SetEncryption("1", "0123456789abcdef0123456789abcdef-too-long");
  const bool ctp = c.counterType == kCounterCtp || c.counterType == kCounterCtpStk || c.counterType == kCounterCtpOpt;
  if (c.fund) {
    const auto r = tradedesk::MakeFundPasswordUpdate(c.counterType, "old1", "new2");
    EXPECT_STREQ(r.BrokerID, ctp ? "9999" : "");
    EXPECT_STREQ(r.AccountID, ctp ? "00012345" : "");
    EXPECT_STREQ(r.OldPassword, ctp ? "old1" : "");
    EXPECT_STREQ(r.NewPassword, ctp ? "new2" : "");
    EXPECT_STREQ(r.CurrencyID, ctp ? "CNY" : "");
    const bool option = c.counterType == kCounterJz;
    EXPECT_EQ(r.llUserCode, option ? 10001 : 0);
    EXPECT_EQ(r.chUseScope, option ? '5' : '\0');
    EXPECT_EQ(r.chAuthType, option ? '2' : '\0');
    EXPECT_STREQ(r.szOldAuthData, option ? "old1" : "");
    EXPECT_STREQ(r.szNewAuthData, option ? "new2" : "");
    EXPECT_EQ(r.chEncryptType, option ? '1' : '\0');
    EXPECT_STREQ(r.szEncryptKey, option ? "0123456789abcdef0123456789abcdef" : "");  // at most the field
    const bool stock = c.counterType == kCounterJzStk;
    EXPECT_EQ(r.llCuacctCode, stock ? 20001 : 0);
    EXPECT_STREQ(r.szOldFundPwd, stock ? "old1" : "");
    EXPECT_STREQ(r.szNewFundPwd, stock ? "new2" : "");
  } else {
    const auto r = tradedesk::MakeTradingPasswordUpdate(c.counterType, "old1", "new2");
    EXPECT_STREQ(r.BrokerID, ctp ? "9999" : "");
    EXPECT_STREQ(r.UserID, ctp ? "00012345" : "");
    EXPECT_STREQ(r.OldPassword, ctp ? "old1" : "");
    EXPECT_STREQ(r.NewPassword, ctp ? "new2" : "");
    EXPECT_EQ(r.llUserCode, ctp ? 0 : 10001);
    EXPECT_EQ(r.chUseScope, ctp ? '\0' : '4');
    EXPECT_EQ(r.chAuthType, ctp ? '\0' : '2');
    EXPECT_STREQ(r.szOldAuthData, ctp ? "" : "old1");
    EXPECT_STREQ(r.szNewAuthData, ctp ? "" : "new2");
    EXPECT_EQ(r.chEncryptType, ctp ? '\0' : '1');
  }
}

// Each of the five counter types is tried with both the trading and the fund record.
INSTANTIATE_TEST_SUITE_P(
    Counters, PasswordFormTest,
    testing::Values(FormCase{1, false, "CtpTrading"}, FormCase{1, true, "CtpFund"}, FormCase{2, false, "MaOptionTrading"},
                    FormCase{2, true, "MaOptionFund"}, FormCase{3, false, "MaStockTrading"},
                    FormCase{3, true, "MaStockFund"}, FormCase{4, false, "CtpStockTrading"},
                    FormCase{4, true, "CtpStockFund"}, FormCase{5, false, "CtpOptionTrading"},
                    FormCase{5, true, "CtpOptionFund"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

class PasswordDialogTest : public AccountServiceTest {
 protected:
  // The window is destroyed only if it still exists, and before the object is freed.
  void TearDown() override {
    if (dialog_ != nullptr && dialog_->GetSafeHwnd() != nullptr) dialog_->DestroyWindow();
    dialog_.reset();
    AccountServiceTest::TearDown();
  }
  CChangePwdDlg& ShowDialog() {
    // Created modeless with Host() as parent, so the test keeps pumping and can press buttons.
    dialog_ = std::make_unique<CChangePwdDlg>(&Host());
    EXPECT_TRUE(dialog_->CreateByID());
    dialog_->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *dialog_;
  }
  // Picks the fund or trading radio button first, so that the typed change goes to that record.
  void Type(const char* oldPassword, const char* newPassword, const char* confirmation, bool fund = false) {
    ClickControl(*dialog_, fund ? kPwdFund : kPwdTrading);
    tradedesk_testing::TypePasswordChange(*dialog_, oldPassword, newPassword, confirmation);
  }
  void PressOk() { ClickControl(*dialog_, kPwdOk); }
  // Either a destroyed window or a hidden one counts as closed.
  bool Closed() const { return dialog_->GetSafeHwnd() == nullptr || !testing_support::IsDrawn(*dialog_); }

  std::unique_ptr<CChangePwdDlg> dialog_;
};

// The first press has a mismatched confirmation, and the second has old equal to new. Each press
// gives one box in that order, no request, and the dialog stays.
TEST_F(PasswordDialogTest, MismatchIsToldBeforeEqualityAndNothingIsSent) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  ShowDialog();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  Type("same", "same", "other");
  PressOk();
  Type("same", "same", "same");
  PressOk();
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"新密码不一致，请确认！", "新旧密码一致，请修改！"}));
  EXPECT_TRUE(trader.requests.empty());
  EXPECT_FALSE(Closed());
}

// Four presses: fund with no answer (time-out), fund with error 15 (failure), trading refused with
// -3 (time-out), trading answered (success and close). Presses after the first two reuse the typed
// fields. Only the two fund requests land in accountPasswordUpdates.
TEST_F(PasswordDialogTest, AnswersTimeOutFailAndSucceed) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  ShowDialog();
  testing_support::ModalScript script;

  trader.answer = false;
  script.AnswerMessageBox(IDOK);
  Type("secret-old", "secret-new", "secret-new", true);
  TimeOut([&] { PressOk(); });
  EXPECT_EQ(script.Shown().back().caption, "错误提示");
  trader.answer = true;
  trader.answerErrorID = 15;
  script.AnswerMessageBox(IDOK);
  PressOk();
  EXPECT_FALSE(Closed());
  // A refused request gets no answer: the same time-out.
  trader.answerErrorID = 0;
  trader.result = -3;
  script.AnswerMessageBox(IDOK);
  Type("secret-old", "secret-new", "secret-new", false);
  TimeOut([&] { PressOk(); });
  trader.result = 0;
  script.AnswerMessageBox(IDOK);
  PressOk();
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"资金账户口令更新失败! \r\n等待更新应答超时!", "资金密码修改失败！",
                                      "交易账户口令更新失败! \r\n等待更新应答超时!", "交易密码修改成功！"}));
  EXPECT_TRUE(Closed());
  ASSERT_EQ(trader.accountPasswordUpdates.size(), 2u);
  EXPECT_STREQ(trader.accountPasswordUpdates[0].OldPassword, "secret-old");
  EXPECT_STREQ(trader.accountPasswordUpdates[0].NewPassword, "secret-new");
  // No query flag is left set after the time-outs or the success.
  EXPECT_EQ(Order_IsQuerying(), 0);

  // Only in the record: not in a box, the journal or TradeCore's log.
  for (const auto& shown : script.Shown()) EXPECT_EQ(shown.text.find("secret"), std::string::npos);
  for (const std::string& call : tradecore::CallJournal()) EXPECT_EQ(call.find("secret"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() != ".log") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
  }
}

// The first change timed out; the second one's success comes, then the first one's late refusal,
// both before the dialog reads the result: the second's own answer decides.
TEST_F(PasswordDialogTest, AnEarlierChangesLateAnswerDoesNotDecideTheNext) {
  // Uses the fake directly with held answers, so the test decides when each answer arrives.
  FakeTrader& trader = test_traders::AttachLoggedInFake(kCounterCtp);
  tradecore::SetSession("9999", "00012345", "pw", "20191216");
  ShowDialog();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  trader.holdAnswers = true;
  trader.passwordErrorID = 13;  // the first change is refused, late
  Type("old-1", "new-1", "new-1");
  TimeOut([&] { PressOk(); });
  trader.passwordErrorID = 0;
  // When the second request goes out, the second change's success is delivered, then the first
  // one's refusal, then all held answers are drained. This all happens before PressOk reads the
  // result, and the expected boxes show that the success decides.
  trader.onRequest = [&trader](const std::string& name) {
    if (name != "ReqUserPasswordUpdate") return;
    trader.DeliverHeld(1);  // the second change's success
    trader.DeliverHeld(0);  // the first one's refusal, late
    trader.Drain();
  };
  PressOk();
  trader.onRequest = nullptr;
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"交易账户口令更新失败! \r\n等待更新应答超时!", "交易密码修改成功！"}));
  EXPECT_TRUE(Closed());
}

// Without a trader object nothing can change: the failure is told and the dialog stays.
TEST_F(PasswordDialogTest, NoTraderObjectKeepsTheDialogOpen) {
  // No counter is attached, so there is no trader to send to.
  ShowDialog();
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  Type("a1", "b2", "b2");
  PressOk();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"交易密码修改失败！"});
  EXPECT_FALSE(Closed());
}

TEST_F(PasswordDialogTest, ViewHostsTheDialogBelowItsNameBand) {
  // The view sits in a 700x450 frame. The dialog must start at the left edge just below the name
  // band, in client coordinates, at least 500x300 and drawn.
  auto* view = DYNAMIC_DOWNCAST(CChangePwdView, ShowFrameView(RUNTIME_CLASS(CChangePwdView), "pwd", 700, 450));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetDlg(), nullptr);
  CRect dialog;
  view->GetDlg()->GetWindowRect(&dialog);
  view->ScreenToClient(&dialog);
  EXPECT_EQ(dialog.left, 0);
  EXPECT_EQ(dialog.top, view->m_nViewNameHeight);
  EXPECT_GE(dialog.Width(), 500);
  EXPECT_GE(dialog.Height(), 300);
  EXPECT_TRUE(testing_support::IsDrawn(*view->GetDlg()));
  // Closes the frame here so the view and its dialog go before the fixture tears down.
  CloseFrame();
}

}  // namespace
}  // namespace account_tests
