// Order references of the CTP futures adapter: the session's sequence gives each order its
// reference, the cancel finds it again by the local id, and nothing works without the session.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CtpAdapterFixture.h"

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;
using ctp::Control;

class CtpOrderRefTest : public CtpAdapterTest {
 protected:
  // Builds an insert record in which only the local id changes between calls, so each test tells
  // its orders apart by that id alone; the price, volume and flag fields stay fixed.
  static CThostFtdcInputOrderFieldEx Order(const char* localId) {
    CThostFtdcInputOrderFieldEx order{};
    std::strcpy(order.BrokerID, "9999");
    std::strcpy(order.InvestorID, "inv");
    std::strcpy(order.InstrumentID, "rb2405");
    std::strcpy(order.ExchangeID, "SHFE");
    std::strcpy(order.OrderLocalID, localId);
    std::strcpy(order.OrderRef, "555");  // the client's own reference is never read
    order.OrderPriceType = '2';
    order.Direction = '0';
    order.CombOffsetFlag[0] = '0';
    order.CombHedgeFlag[0] = '1';
    order.LimitPrice = 3500;
    order.VolumeTotalOriginal = 2;
    return order;
  }

  // Builds a cancel whose system id has leading spaces; the adapter passes it on byte for byte and
  // keeps the action under ExchangeID followed by it, "SHFE   12345".
  static CThostFtdcInputOrderActionFieldEx Cancel(const char* localId) {
    CThostFtdcInputOrderActionFieldEx cancel{};
    std::strcpy(cancel.BrokerID, "9999");
    std::strcpy(cancel.InvestorID, "inv");
    std::strcpy(cancel.ExchangeID, "SHFE");
    std::strcpy(cancel.OrderSysID, "   12345");
    std::strcpy(cancel.OrderLocalID, localId);
    cancel.ActionFlag = '0';
    return cancel;
  }

  // Inserts an order and returns the OrderRef the adapter wrote into the last recorded vendor
  // insert, which is the reference it drew and not the client's "555".
  std::string SendOrder(const char* localId) {
    const CThostFtdcInputOrderFieldEx order = Order(localId);
    EXPECT_EQ(adapter_->ReqOrderInsert(&order, kRequestId), 0);
    return Sent(CallKind::ReqOrderInsert).back().GetRecord<CThostFtdcInputOrderField>().OrderRef;
  }

  // Sends a cancel and returns the action record as the vendor received it, after the adapter
  // filled in what it knows of the order.
  CThostFtdcInputOrderActionField SendCancel(const char* localId) {
    const CThostFtdcInputOrderActionFieldEx cancel = Cancel(localId);
    EXPECT_EQ(adapter_->ReqOrderAction(&cancel, kRequestId), 0);
    return Sent(CallKind::ReqOrderAction).back().GetRecord<CThostFtdcInputOrderActionField>();
  }
};

// The login's MaxOrderRef "100" seeds the sequence, and each order takes the current value and
// moves it on by one: L1 gets 100, L2 gets 101, and 102 is left as the next.
TEST_F(CtpOrderRefTest, OrdersTakeTheSequenceSeededByTheLogin) {
  StartLoggedIn("refs100", "100");
  EXPECT_EQ(adapter_->GetOrderRef(), 100);
  EXPECT_EQ(SendOrder("L1"), "100");
  EXPECT_EQ(SendOrder("L2"), "101");
  EXPECT_EQ(adapter_->GetOrderRef(), 102);
  EXPECT_EQ(adapter_->GetOrderRef(), 102) << "reading does not draw";
}

TEST_F(CtpOrderRefTest, RefusedOrderStillUsesItsReference) {
  StartLoggedIn("refsRefused", "5");
  // The fake vendor refuses the next insert with -2, and the adapter returns that unchanged;
  // reference 5 is still spent, so R2 gets 6.
  Control().SetNextResult(CallKind::ReqOrderInsert, -2);
  const CThostFtdcInputOrderFieldEx order = Order("R1");
  EXPECT_EQ(adapter_->ReqOrderInsert(&order, kRequestId), -2);
  EXPECT_EQ(SendOrder("R2"), "6");
}

// UpdateOrderRef(n) draws one value and then sets the sequence to n only when n is above the drawn
// value.
TEST_F(CtpOrderRefTest, UpdateOrderRefDrawsOneAndRaisesToALargerValue) {
  StartLoggedIn("refsUpdate", "100");
  adapter_->UpdateOrderRef(50);  // below: the draw alone moves the sequence on
  EXPECT_EQ(adapter_->GetOrderRef(), 101);
  adapter_->UpdateOrderRef(101);  // equal to the drawn value: still only the draw
  EXPECT_EQ(adapter_->GetOrderRef(), 102);
  // The call draws 102, and 500 is larger, so the sequence becomes 500 and the next order takes
  // 500 itself.
  adapter_->UpdateOrderRef(500);
  EXPECT_EQ(adapter_->GetOrderRef(), 500);
  EXPECT_EQ(SendOrder("U1"), "500");
}

// MaxOrderRef 4294967295 is 2^32 - 1, so its low 32 bits read as a signed int give -1, and the
// sequence then counts on from -1 to 0.
TEST_F(CtpOrderRefTest, ReferenceIsTheLowHalfReadAsSignedInt) {
  StartLoggedIn("refsWide", "4294967295");
  EXPECT_EQ(adapter_->GetOrderRef(), -1);
  EXPECT_EQ(SendOrder("W1"), "-1");
  EXPECT_EQ(SendOrder("W2"), "0");
}

TEST_F(CtpOrderRefTest, CancelFindsTheOrderByItsLocalId) {
  ASSERT_EQ(Start(), 0);
  // Logs in with front 3 and session -77 so the cancel below can be checked to carry exactly these
  // values.
  AnswerLogin("refsCancel", "100", /*frontId=*/3, /*sessionId=*/-77);
  SendOrder("FIRST");
  SendOrder("SECOND");

  // A local id mapped at insert gives the cancel the login's front and session and that order's
  // reference "100"; the exchange and system id come from the cancel record, and UserID stays
  // empty.
  const CThostFtdcInputOrderActionField known = SendCancel("FIRST");
  EXPECT_EQ(known.FrontID, 3);
  EXPECT_EQ(known.SessionID, -77);
  EXPECT_STREQ(known.OrderRef, "100");
  EXPECT_STREQ(known.ExchangeID, "SHFE");
  EXPECT_STREQ(known.OrderSysID, "   12345");
  EXPECT_STREQ(known.UserID, "");

  // An unknown local id still sends the cancel, with front, session and reference left zero and
  // empty.
  const CThostFtdcInputOrderActionField unknown = SendCancel("NEVER-SENT");
  EXPECT_EQ(unknown.FrontID, 0);
  EXPECT_EQ(unknown.SessionID, 0);
  EXPECT_STREQ(unknown.OrderRef, "");
  EXPECT_STREQ(unknown.OrderSysID, "   12345") << "the counter finds it by exchange and system id";

  // Both actions are kept for their answers, oldest first, under ExchangeID and OrderSysID.
  ST_OrderID action{};
  ASSERT_TRUE(g_mapInvestor.Find("refsCancel")->GetOrderActionIDMap().Find("SHFE   12345", action));
  EXPECT_STREQ(action.m_szTEKey, "FIRST");
}

TEST_F(CtpOrderRefTest, OrderWithoutLocalIdIsSentButNotMapped) {
  // An empty local id still draws reference 1 and sends the order, but nothing is mapped under
  // front 7, session 9 and reference 1, the keys StartLoggedIn's login gives, as the next test
  // shows.
  StartLoggedIn("refsNoLocalId", "1");
  EXPECT_EQ(SendOrder(""), "1");
  CTHKey key{};
  key.FrontID = 7;
  key.SessionID = 9;
  std::strcpy(key.OrderRef, "1");
  CTEKey identity{};
  EXPECT_FALSE(g_mapInvestor.Find("refsNoLocalId")->GetIDMap().Find(key, identity));
}

TEST_F(CtpOrderRefTest, OrderIsMappedUnderTheLoginsKeys) {
  // The entry maps front 7, session 9 and the drawn reference "40" to the local id and exchange;
  // the system id is empty because the insert record carried none.
  StartLoggedIn("refsMapped", "40");
  SendOrder("MAPPED");
  CTHKey key{};
  key.FrontID = 7;
  key.SessionID = 9;
  std::strcpy(key.OrderRef, "40");
  CTEKey identity{};
  ASSERT_TRUE(g_mapInvestor.Find("refsMapped")->GetIDMap().Find(key, identity));
  EXPECT_STREQ(identity.m_szTEKey, "MAPPED");
  EXPECT_STREQ(identity.ExchangeID, "SHFE");
  EXPECT_STREQ(identity.OrderSysID, "");
}

// Against the simulated counter: the login seeds the references, the counter accepts the orders
// under them, and a cancel by local id alone reaches the right order.
TEST_F(CtpOrderRefTest, SimulatedCounterKnowsTheOrdersByTheirReferences) {
  // The simulated counter answers as front 3 and hands out sessions from 11, so the orders it
  // keeps show which login they came under.
  ctp::SimCounterSettings settings;
  settings.frontId = 3;
  settings.firstSessionId = 11;
  const auto sim = Control().StartSimCounter(settings);
  ASSERT_EQ(Start(), 0);
  // The connect answer arrives through the queued callbacks, so they are drained before the
  // client's connected flag is read.
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(client_.connected, 1);

  ASSERT_NO_FATAL_FAILURE(LogInToSimCounter("simuser", "simpw"));
  EXPECT_STREQ(adapter_->GetAccount(), "simuser");

  // Both orders fill the condition fields that Order leaves zero and use instrument rb2001; the
  // login with the simulated counter seeds their references, which come out as 1 and 2.
  for (const char* localId : {"SIM-A", "SIM-B"}) {
    CThostFtdcInputOrderFieldEx order = Order(localId);
    std::strcpy(order.InstrumentID, "rb2001");
    order.TimeCondition = '3';
    order.VolumeCondition = '1';
    order.ContingentCondition = '1';
    order.ForceCloseReason = '0';
    order.MinVolume = 1;
    ASSERT_EQ(adapter_->ReqOrderInsert(&order, 2), 0);
  }
  ASSERT_TRUE(Control().WaitUntilDrained());
  std::vector<CThostFtdcOrderField> orders = sim->Orders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_STREQ(orders[0].OrderRef, "1");
  EXPECT_STREQ(orders[1].OrderRef, "2");
  EXPECT_EQ(orders[0].FrontID, 3);
  EXPECT_EQ(orders[0].SessionID, 11);

  CThostFtdcInputOrderActionFieldEx cancel = Cancel("SIM-B");
  // With the system id cleared, the cancel can reach its order only through the front, session and
  // reference that the adapter looks up from local id SIM-B.
  std::memset(cancel.OrderSysID, 0, sizeof cancel.OrderSysID);
  ASSERT_EQ(adapter_->ReqOrderAction(&cancel, 3), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  orders = sim->Orders();
  // Only SIM-B's order changes to status '5'; SIM-A's order keeps its status.
  EXPECT_NE(orders[0].OrderStatus, '5');
  EXPECT_EQ(orders[1].OrderStatus, '5');
}

// A logout or failed login answer on the vendor's thread can empty the account right after a
// request has seen the login: the orders are refused rather than sent without a session, and the
// reference operations neither create a session nor fail.
TEST_F(CtpOrderRefTest, WithoutTheAccountsSessionOrdersAreRefusedAndNothingIsCreated) {
  StartLoggedIn("refsGone", "100");
  // Switching the account keeps the login status at 1, so only the missing session can refuse the
  // requests below.
  adapter_->SetAccount("never-logged-in");
  ASSERT_EQ(LoginStatus(), 1);
  // Clearing the recorded calls leaves only what the refused requests might send, which must be
  // nothing.
  Control().ClearCalls();

  const CThostFtdcInputOrderFieldEx order = Order("G1");
  EXPECT_EQ(adapter_->ReqOrderInsert(&order, kRequestId), -13);
  const CThostFtdcInputOrderActionFieldEx cancel = Cancel("G1");
  EXPECT_EQ(adapter_->ReqOrderAction(&cancel, kRequestId), -13);
  EXPECT_TRUE(Control().Calls().empty());

  // Without a session, GetOrderRef answers 0 and UpdateOrderRef does nothing, and neither leaves
  // an investor entry behind.
  EXPECT_EQ(adapter_->GetOrderRef(), 0);
  adapter_->UpdateOrderRef(900);
  EXPECT_EQ(adapter_->GetOrderRef(), 0);
  EXPECT_EQ(g_mapInvestor.Find("never-logged-in"), nullptr);

  // An empty account behaves the same way, and no entry appears under the empty name.
  adapter_->SetAccount("");
  EXPECT_EQ(adapter_->ReqOrderInsert(&order, kRequestId), -13);
  EXPECT_EQ(adapter_->GetOrderRef(), 0);
  EXPECT_EQ(g_mapInvestor.Find(""), nullptr);
  EXPECT_EQ(g_mapInvestor.Find("refsGone")->GetOrderRef(), 100) << "the real session is untouched";
}

TEST_F(CtpOrderRefTest, FailedLoginAnswerEndsTheLoginAndEmptiesTheAccount) {
  StartLoggedIn("refsFailed", "100");
  CThostFtdcRspUserLoginField login{};
  std::strcpy(login.UserID, "refsFailed");
  // A login answer with error 3 for the same user ends the login: the status drops to 0 and the
  // account and broker id are emptied, so the adapter no longer reaches the session and reads 0.
  Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, login, ctp::MakeRspInfo(3, "bad password"), 2, true);
  EXPECT_EQ(LoginStatus(), 0);
  EXPECT_STREQ(adapter_->GetAccount(), "");
  EXPECT_STREQ(adapter_->GetBrokerID(), "");
  EXPECT_EQ(adapter_->GetOrderRef(), 0);
  EXPECT_EQ(g_mapInvestor.Find("refsFailed")->GetOrderRef(), 100) << "the session stays";
}

TEST_F(CtpOrderRefTest, SecondLoginReusesTheSessionAndSeedsItAgain) {
  StartLoggedIn("refsAgain", "100");
  SendOrder("A1");
  CInvestor* session = g_mapInvestor.Find("refsAgain");
  // The second login answer finds the same investor entry and reseeds it from "  12" with the
  // leading spaces skipped; the sequence drops from 101 to 12, so seeding sets the value rather
  // than raising it.
  AnswerLogin("refsAgain", "  12");
  EXPECT_EQ(g_mapInvestor.Find("refsAgain"), session);
  EXPECT_EQ(SendOrder("A2"), "12");
  AnswerLogin("refsAgain", "x9");
  EXPECT_EQ(adapter_->GetOrderRef(), 0) << "a MaxOrderRef without leading digits seeds 0";
}

}  // namespace
}  // namespace ctp_adapter_test
