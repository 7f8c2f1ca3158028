// The Kingstar stand-in: its callback slots at the library's numbers, and the shared simulated
// counter answering through this library's records and thread.
#include "Vendors/Kingstar/KsControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport/VtableSlot.h"
#include "Win32/Mutex.h"

namespace {

using namespace KingstarAPI;
using fixed_text::SetText;
using fixed_text::Text;
using kingstar::CallKind;
using kingstar::Control;
using test_support::VtableSlot;

// Compares each callback's slot number, as VtableSlot reports it, with the number the library
// dispatches by. A callback declared out of order would make the library reach the wrong function.
TEST(KsStandInSlots, CallbacksSitAtTheLibrarysNumbers) {
  struct Case {
    const char* name;
    // slot is the expected number and actual is the measured one; the name only labels a failure.
    std::ptrdiff_t slot;
    std::ptrdiff_t actual;
  };
  using S = CThostFtdcTraderSpi;
  const Case cases[] = {
      {"OnFrontConnected", 0, VtableSlot(&S::OnFrontConnected)},
      {"OnFrontDisconnected", 1, VtableSlot(&S::OnFrontDisconnected)},
      {"OnRspUserLogin", 4, VtableSlot(&S::OnRspUserLogin)},
      {"OnRspUserLogout", 5, VtableSlot(&S::OnRspUserLogout)},
      {"OnRspOrderInsert", 8, VtableSlot(&S::OnRspOrderInsert)},
      {"OnRspOrderAction", 11, VtableSlot(&S::OnRspOrderAction)},
      {"OnRspSettlementInfoConfirm", 13, VtableSlot(&S::OnRspSettlementInfoConfirm)},
      {"OnRspExecOrderInsert", 16, VtableSlot(&S::OnRspExecOrderInsert)},
      {"OnRspExecOrderAction", 17, VtableSlot(&S::OnRspExecOrderAction)},
      {"OnRspQryOrder", 18, VtableSlot(&S::OnRspQryOrder)},
      {"OnRspQryTrade", 19, VtableSlot(&S::OnRspQryTrade)},
      {"OnRspQryInvestorPosition", 20, VtableSlot(&S::OnRspQryInvestorPosition)},
      {"OnRspQryTradingAccount", 21, VtableSlot(&S::OnRspQryTradingAccount)},
      {"OnRspQryInstrument", 27, VtableSlot(&S::OnRspQryInstrument)},
      {"OnRspQrySettlementInfo", 29, VtableSlot(&S::OnRspQrySettlementInfo)},
      {"OnRspQryTransferBank", 30, VtableSlot(&S::OnRspQryTransferBank)},
      {"OnRspQryInvestorPositionDetail", 31, VtableSlot(&S::OnRspQryInvestorPositionDetail)},
      {"OnRspQrySettlementInfoConfirm", 33, VtableSlot(&S::OnRspQrySettlementInfoConfirm)},
      {"OnRspQryExecOrder", 39, VtableSlot(&S::OnRspQryExecOrder)},
      {"OnRspQryTransferSerial", 40, VtableSlot(&S::OnRspQryTransferSerial)},
      {"OnRspError", 42, VtableSlot(&S::OnRspError)},
      {"OnRtnOrder", 43, VtableSlot(&S::OnRtnOrder)},
      {"OnRtnTrade", 44, VtableSlot(&S::OnRtnTrade)},
      {"OnErrRtnOrderInsert", 45, VtableSlot(&S::OnErrRtnOrderInsert)},
      {"OnErrRtnOrderAction", 46, VtableSlot(&S::OnErrRtnOrderAction)},
      {"OnRtnInstrumentStatus", 47, VtableSlot(&S::OnRtnInstrumentStatus)},
      {"OnRtnExecOrder", 50, VtableSlot(&S::OnRtnExecOrder)},
      {"OnErrRtnExecOrderInsert", 51, VtableSlot(&S::OnErrRtnExecOrderInsert)},
      {"OnErrRtnExecOrderAction", 52, VtableSlot(&S::OnErrRtnExecOrderAction)},
      {"OnRspQryContractBank", 53, VtableSlot(&S::OnRspQryContractBank)},
      {"OnRtnFromBankToFutureByFuture", 63, VtableSlot(&S::OnRtnFromBankToFutureByFuture)},
      {"OnRtnFromFutureToBankByFuture", 64, VtableSlot(&S::OnRtnFromFutureToBankByFuture)},
      {"OnRtnQueryBankBalanceByFuture", 67, VtableSlot(&S::OnRtnQueryBankBalanceByFuture)},
      {"OnErrRtnBankToFutureByFuture", 68, VtableSlot(&S::OnErrRtnBankToFutureByFuture)},
      {"OnErrRtnFutureToBankByFuture", 69, VtableSlot(&S::OnErrRtnFutureToBankByFuture)},
      {"OnErrRtnQueryBankBalanceByFuture", 72, VtableSlot(&S::OnErrRtnQueryBankBalanceByFuture)},
      {"OnRspFromBankToFutureByFuture", 75, VtableSlot(&S::OnRspFromBankToFutureByFuture)},
      {"OnRspFromFutureToBankByFuture", 76, VtableSlot(&S::OnRspFromFutureToBankByFuture)},
      {"OnRspQueryBankAccountMoneyByFuture", 77, VtableSlot(&S::OnRspQueryBankAccountMoneyByFuture)},
      // The last of the 84: a sink's own virtual destructor comes after it, as slot 84.
      {"OnUnusedSlot83", 83, VtableSlot(&S::OnUnusedSlot83)},
  };
  // EXPECT rather than ASSERT, so one run reports every misplaced callback and not just the first.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.slot) << c.name;
}

// What reached the callback object, in order, on the library's thread.
class RecordingSpi : public CThostFtdcTraderSpi {
 public:
  // Returns a copy taken under the lock, so the test thread can read while the library thread is
  // still appending.
  std::vector<std::string> Events() {
    win32::MutexLock lock(mutex_);
    return events_;
  }
  // These are written by the callbacks on the library thread and read by the tests only after
  // WaitUntilDrained has returned.
  CThostFtdcRspUserLoginField login{};
  CThostFtdcOrderField lastOrder{};
  CThostFtdcTradingAccountField account{};

  void OnFrontConnected() override { Add("connected"); }
  // A null info is logged as -1, so the expected "login 0" shows that an info with ErrorID 0
  // arrived.
  void OnRspUserLogin(CThostFtdcRspUserLoginField* answer, CThostFtdcRspInfoField* info, int, bool) override {
    if (answer) login = *answer;
    Add("login " + std::to_string(info ? info->ErrorID : -1));
  }
  // The status character is appended as it is; the test matches the exact sequence of these
  // characters.
  void OnRtnOrder(CThostFtdcOrderField* order) override {
    lastOrder = *order;
    Add(std::string("order ") + order->OrderStatus);
  }
  void OnRtnTrade(CThostFtdcTradeField* trade) override { Add("trade " + std::to_string(trade->Volume)); }
  void OnRspQryTradingAccount(CThostFtdcTradingAccountField* record, CThostFtdcRspInfoField*, int,
                              bool last) override {
    if (record) account = *record;
    // Marks the row flagged as last, so a one-row answer logs "account last".
    Add(last ? "account last" : "account");
  }
  void OnRspQryInstrumentMarginRate(CThostFtdcInstrumentMarginRateField* record, CThostFtdcRspInfoField* info, int,
                                    bool) override {
    // Logs whether a record came at all; a generic answer with no record shows up as "none".
    Add(std::string("margin rate ") + (record ? "record" : "none"));
  }

 private:
  void Add(std::string event) {
    win32::MutexLock lock(mutex_);
    events_.push_back(std::move(event));
  }
  win32::Mutex mutex_;
  std::vector<std::string> events_ GUARDED_BY(mutex_);
};

// The deleter calls Release because TraderApi's destructor is private, so unique_ptr cannot delete
// the object.
struct ReleaseApi {
  void operator()(CThostFtdcTraderApi* api) const { api->Release(); }
};

class KsSimCounterTest : public ::testing::Test {
 protected:
  // The counter is started before the API object is created and Init'd, and the drain makes
  // "connected" the first event before any request.
  void SetUp() override {
    Control().Reset();
    sim_ = Control().StartSimCounter();
    // The flow path is empty, and CreateFtdcTraderApi ignores the second argument.
    api_.reset(CThostFtdcTraderApi::CreateFtdcTraderApi("", false));
    api_->RegisterSpi(&spi_);
    api_->Init();
    ASSERT_TRUE(Control().WaitUntilDrained());
  }
  // This is the reverse of SetUp: the API object is released before the control state is reset.
  void TearDown() override {
    api_.reset();
    Control().Reset();
  }

  // A zero return means the request was taken. Draining ensures the login answer is recorded
  // before the caller continues.
  void Login() {
    CThostFtdcReqUserLoginField login{};
    SetText(login.BrokerID, "9999");
    SetText(login.UserID, "u1");
    SetText(login.Password, "secret");
    ASSERT_EQ(api_->ReqUserLogin(&login, 1), 0);
    ASSERT_TRUE(Control().WaitUntilDrained());
  }

  // spi_ is declared before api_, so api_ is destroyed first and the registered callback object
  // outlives the API object.
  std::shared_ptr<kingstar::SimCounter> sim_;
  RecordingSpi spi_;
  std::unique_ptr<CThostFtdcTraderApi, ReleaseApi> api_;
};

// The steps are login, insert, a fill keyed by the OrderSysID from the latest order report, and an
// account query. The full event order is then checked.
TEST_F(KsSimCounterTest, LimitOrderIsReportedTwiceFillsAndShowsInTheAccount) {
  Login();
  // The login answer from the simulated counter carries MaxOrderRef "1".
  EXPECT_EQ(Text(spi_.login.MaxOrderRef), "1");
  CThostFtdcInputOrderField order{};
  SetText(order.BrokerID, "9999");
  SetText(order.InvestorID, "u1");
  SetText(order.InstrumentID, "cu1912");
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.CombOffsetFlag[0] = '0';
  order.CombHedgeFlag[0] = '1';
  order.LimitPrice = 50000;
  order.VolumeTotalOriginal = 2;
  order.TimeCondition = '3';
  ASSERT_EQ(api_->ReqOrderInsert(&order, 2), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  // Fills the whole VolumeTotalOriginal of 2 on "SHFE", finding the order by the OrderSysID that
  // the last OnRtnOrder reported.
  ASSERT_TRUE(sim_->Fill("SHFE", Text(spi_.lastOrder.OrderSysID), 2));
  CThostFtdcQryTradingAccountField query{};
  SetText(query.BrokerID, "9999");
  ASSERT_EQ(api_->ReqQryTradingAccount(&query, 3), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());

  // The expected sequence has three order reports, then one trade of volume 2, then the single
  // account row flagged last.
  EXPECT_EQ(spi_.Events(), (std::vector<std::string>{"connected", "login 0", "order a", "order 3", "order 0",
                                                     "trade 2", "account last"}));
  EXPECT_EQ(Text(spi_.account.AccountID), "u1");
  EXPECT_EQ(Text(spi_.account.TradingDay), "20191216");
  EXPECT_DOUBLE_EQ(spi_.account.Balance, 1000000.0);
  // Exactly one ReqOrderInsert is journaled, even though several reports answered it.
  ASSERT_EQ(Control().CallsOf(CallKind::ReqOrderInsert).size(), 1u);
}

// The margin rate query gets the AnswerGeneric path in KsLibrary.cpp, AnswerOnce for its answer
// callback, which here carries no record.
TEST_F(KsSimCounterTest, RequestsTheCounterLeavesAloneGetTheirOwnAnswer) {
  Login();
  CThostFtdcQryInstrumentMarginRateField query{};
  // The query record is left zeroed; the answer does not depend on its contents.
  ASSERT_EQ(api_->ReqQryInstrumentMarginRate(&query, 4), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(spi_.Events().back(), "margin rate none");
}

}  // namespace
