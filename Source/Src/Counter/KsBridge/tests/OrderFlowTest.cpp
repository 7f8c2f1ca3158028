// The sink's order flow against the Kingstar stand-in driven by hand: what each order return
// becomes for the client, the cancel map's single find, the rebuild of the order-key map from an
// order query, the insert answers' session keys and the instrument fields of the records.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KsBridge/Kingstar/InstrumentParse.h"
#include "OrderFlowClient.h"
#include "TestSupport/ManualClock.h"

namespace ks_test {
namespace {

using KingstarAPI::CThostFtdcOrderField;

// A rejection whose StatusMsg equals this text is heard with error 31 and the text itself; any
// other text gives -1, as the case table below checks.
constexpr const char* kListedText = "资金不足";  // err_msg.ini lists it as 31
// SetUp's login answer carries these, so an Order() built with the defaults belongs to the
// session's own orders; the rebuild tests use front 1 with sessions 5 and 6 for orders of other
// sessions.
constexpr int kFront = 3;
constexpr int kSession = 77;

// An OrderSysID no other case of the process uses: the session's maps live as long as the module.
std::string FreshSysId() {
  // The counter is static, so it keeps climbing across every test in the process: the first call
  // gives "S1", the next "S2", and no OrderSysID, nor the cancel key built from it, is met twice.
  static std::atomic<int> next{1};
  return "S" + std::to_string(next++);
}

// Each test starts with the adapter started, logged in and the client's record of callbacks
// emptied; Place and Cancel go through the adapter, while Order and Deliver feed vendor callbacks
// as if from the counter.
class KsOrderFlowTest : public KsAdapterTest {
 protected:
  void SetUp() override {
    KsAdapterTest::SetUp();
    // One code=text line ending in CRLF, written before the adapter is started.
    WriteFile("err_msg.ini", std::string("31=") + kListedText + "\r\n");
    // Turns the adapter's log on; the tests that read it after Join rely on this.
    WriteFile("config_ctp.ini", "[FdtcSettings]\r\nENABLE_LOG=1\r\n");
    adapter_ = Started(&client_);
    // The first argument seeds the session's order-reference sequence (here at 1), error 0 marks
    // success, and kFront and kSession become the session's ids shared by Place's orders and
    // Order's defaults; without a login, inserts and cancels are refused.
    AnswerLogin("1", 0, "u1", kFront, kSession);
    // Drops the login callback so each test's slot list starts empty.
    client_.Clear();
  }

  // Sends a limit order under `localId`; the OrderRef it went out with.
  std::string Place(const char* localId, const char* instrument = "cu1912") {
    CThostFtdcInputOrderFieldEx order{};
    SetText(order.BrokerID, "9999");
    SetText(order.InvestorID, "u1");
    SetText(order.InstrumentID, instrument);
    SetText(order.ExchangeID, "SHFE");
    SetText(order.OrderLocalID, localId);
    order.OrderPriceType = '2';
    order.LimitPrice = 48000;
    order.VolumeTotalOriginal = 1;
    // Request id 5 is the one the vendor's insert answers are later posted with.
    EXPECT_EQ(adapter_->ReqOrderInsert(&order, 5), 0);
    // The adapter fills in OrderRef from the session sequence, so it is read back from the last
    // vendor call rather than from `order`.
    const auto sent = Sent(CallKind::ReqOrderInsert).back().GetRecord<KingstarAPI::CThostFtdcInputOrderField>();
    return std::string(Text(sent.OrderRef));
  }

  KingstarAPI::CThostFtdcInputOrderActionField Cancel(const char* localId, const std::string& sysId) {
    CThostFtdcInputOrderActionFieldEx action{};
    SetText(action.BrokerID, "9999");
    SetText(action.InvestorID, "u1");
    SetText(action.ExchangeID, "SHFE");
    SetText(action.OrderSysID, sysId);
    SetText(action.OrderLocalID, localId);
    action.ActionFlag = '0';
    // Request id 6 is the one the vendor's cancel answer is posted with in the cancel-map test.
    EXPECT_EQ(adapter_->ReqOrderAction(&action, 6), 0);
    // The returned copy is the vendor record, holding the FrontID, SessionID and OrderRef the
    // adapter found for the local id.
    return Sent(CallKind::ReqOrderAction).back().GetRecord<KingstarAPI::CThostFtdcInputOrderActionField>();
  }

  // Builds a vendor order return for `orderRef`; RequestID 42 is what slots 6 and 7 are expected
  // to carry, and NotifySequence 1 is overwritten per case in the table test.
  static CThostFtdcOrderField Order(const std::string& orderRef, const std::string& sysId, char status,
                                    int front = kFront, int session = kSession) {
    CThostFtdcOrderField order{};
    SetText(order.BrokerID, "9999");
    SetText(order.InvestorID, "u1");
    SetText(order.InstrumentID, "cu1912");
    SetText(order.ExchangeID, "SHFE");
    SetText(order.OrderRef, orderRef);
    SetText(order.OrderSysID, sysId);
    order.OrderStatus = status;
    order.NotifySequence = 1;
    order.FrontID = front;
    order.SessionID = session;
    order.RequestID = 42;
    order.VolumeTotalOriginal = 1;
    return order;
  }

  static void Deliver(const CThostFtdcOrderField& order) {
    // The callback runs on the vendor's thread; waiting until the queue is drained makes the
    // client's records readable here. A failed ASSERT ends only this helper, not the calling test.
    ASSERT_TRUE(Control().Post(&VendorSpi::OnRtnOrder, order));
    ASSERT_TRUE(Control().WaitUntilDrained());
  }

  // Records each callback heard (slot, local id, ids and flags) and keeps the last record of each
  // kind, such as order, insertAnswer and queried.
  OrderFlowClient client_;
};

TEST_F(KsOrderFlowTest, EachOrderReturnReachesTheClientAsItsSlots) {
  struct Case {
    const char* name;
    bool hasSysId;
    int notifySequence;
    const char* exchangeId;
    char status;
    const char* statusMsg;
    // Callback slots in the order heard; slot 6 fills insertAnswer and slot 14 fills order.
    std::vector<int> slots;
    int errorId;  // of the first slot heard
  };
  // With no OrderSysID, NotifySequence 0 is dropped and a later one becomes a slot 6 rejection;
  // with one, the queueing statuses add slot 6 before 14, status '5' after this adapter's cancel
  // adds 7, and the rest, even with no exchange, give 14 alone.
  const std::vector<Case> cases = {
      {"front's own reply", false, 0, "SHFE", 'a', "", {}, 0},
      {"rejection with a listed text", false, 7, "SHFE", 'a', kListedText, {6}, 31},
      {"rejection with an unknown text", false, 7, "", '5', "unknown text", {6}, -1},
      {"queueing", true, 1, "SHFE", '3', "", {6, 14}, 0},
      {"part traded queueing", true, 1, "SHFE", '1', "", {6, 14}, 0},
      // Out of the queue with nothing traded: done with, so no acceptance is made up for it.
      {"not queueing, not traded", true, 1, "SHFE", '4', "", {14}, 0},
      {"cancelled through this adapter", true, 1, "SHFE", '5', "", {7, 14}, 0},
      {"all traded", true, 1, "SHFE", '0', "", {14}, 0},
      {"part traded, not queueing", true, 1, "SHFE", '2', "", {14}, 0},
      {"no exchange", true, 1, "", '3', "", {14}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sysId = c.hasSysId ? FreshSysId() : "";
    // Every case reuses LOCAL-1, but each Place takes the next OrderRef of the sequence, so the
    // return matches this case's order only.
    const std::string ref = Place("LOCAL-1");
    // Only the cancelled case sends a cancel first, leaving a cancel-map entry for the return to
    // find; without it the return gives 14 alone, as the never-sent test shows.
    if (c.status == '5' && c.hasSysId) Cancel("LOCAL-1", sysId);
    // Clears whatever Place and Cancel left, so only the return's slots are compared.
    client_.Clear();
    CThostFtdcOrderField order = Order(ref, sysId, c.status);
    order.NotifySequence = c.notifySequence;
    SetText(order.ExchangeID, c.exchangeId);
    SetText(order.StatusMsg, c.statusMsg);
    Deliver(order);

    EXPECT_EQ(client_.Slots(), c.slots);
    // Each heard callback, not just the first, must carry the local id found through the return's
    // OrderRef.
    for (const Heard& heard : client_.Heards()) {
      EXPECT_EQ(heard.localId, "LOCAL-1") << "slot " << heard.slot;
      if (heard.slot == 6 || heard.slot == 7) {
        EXPECT_EQ(heard.requestId, 42);
        EXPECT_TRUE(heard.last);
      }
    }
    // Guards front(): the front's own reply leaves Heards() empty.
    if (!c.slots.empty()) {
      const Heard first = client_.Heards().front();
      EXPECT_EQ(first.errorId, c.errorId);
      // Text is compared only on errors: 31 with the listed text, -1 with the unknown text passed
      // as it came.
      if (c.errorId != 0) {
        EXPECT_EQ(first.errorMsg, c.statusMsg);
      }
    }
  }
}

TEST_F(KsOrderFlowTest, AnOrderReturnCarriesTheClientIdAndTheInstrumentFields) {
  // Place gives the order its OrderRef, so the return below finds LOCAL-2.
  const std::string ref = Place("LOCAL-2", "IO1306-C-2300");
  CThostFtdcOrderField order = Order(ref, FreshSysId(), '3');
  SetText(order.InstrumentID, "IO1306-C-2300");
  SetText(order.ExchangeID, "CFFEX");
  SetText(order.CombOffsetFlag, "1");
  SetText(order.CombHedgeFlag, "3");
  order.OrderType = '0';
  Deliver(order);
  ASSERT_EQ(client_.Slots(), (std::vector<int>{6, 14}));
  const CThostFtdcOrderFieldEx& out = client_.order;
  EXPECT_EQ(Text(out.OrderLocalID), "LOCAL-2");
  // Parsed from "IO1306-C-2300": product IO, month 201306, option type C and strike 2300, with
  // OptionFlag '1' for an option.
  EXPECT_EQ(Text(out.ProductID), "IO");
  EXPECT_EQ(Text(out.ContractMonth), "201306");
  EXPECT_EQ(+out.StrikePrice, 2300);  // by value: the record is packed
  EXPECT_EQ(out.OptionsType, 'C');
  EXPECT_EQ(out.OptionFlag, '1');
  // The one-character combined flags and the order type come through unchanged.
  EXPECT_EQ(out.CombOffsetFlag, '1');
  EXPECT_EQ(out.CombHedgeFlag, '3');
  EXPECT_EQ(out.OrderType, '0');
  // The acceptance built from the return carries its OrderRef and ExchangeID.
  EXPECT_EQ(Text(client_.insertAnswer.OrderRef), ref);
  EXPECT_EQ(Text(client_.insertAnswer.ExchangeID), "CFFEX");
}

// Of the three lookups one cancel can meet, whichever comes first finds the entry.
TEST_F(KsOrderFlowTest, TheCancelMapIsFoundOnlyByTheFirstLookup) {
  // Three callbacks that look up the cancel map by ExchangeID and OrderSysID; each Find removes
  // the entry, so only the first to run gets the local id.
  enum Lookup { kVendorAnswer, kCancelledReturn, kErrorReturn };
  // Rotations, so each kind of lookup runs first once.
  const std::vector<std::vector<Lookup>> orders = {
      {kVendorAnswer, kCancelledReturn, kErrorReturn},
      {kCancelledReturn, kErrorReturn, kVendorAnswer},
      {kErrorReturn, kVendorAnswer, kCancelledReturn},
  };
  for (const auto& order : orders) {
    // A fresh OrderSysID keeps each rotation's cancel key apart from earlier ones.
    const std::string sysId = FreshSysId();
    const std::string ref = Place("LOCAL-3");
    const auto sent = Cancel("LOCAL-3", sysId);
    bool first = true;
    for (Lookup lookup : order) {
      SCOPED_TRACE("lookup " + std::to_string(lookup) + (first ? " first" : " later"));
      client_.Clear();
      if (lookup == kVendorAnswer) {
        KingstarAPI::CThostFtdcInputOrderActionField answer = sent;
        // Error 108 on request 6: as the first lookup it reaches the client with LOCAL-3; as a
        // later one nothing is heard and only the miss is logged.
        ASSERT_TRUE(Control().Post(&VendorSpi::OnRspOrderAction, answer, VendorInfo(108, "no such order"), 6, true));
      } else if (lookup == kCancelledReturn) {
        // As the first lookup a cancelled return gives 7 then 14; later the 7 is dropped, while 14
        // still finds LOCAL-3 through the order reference.
        ASSERT_TRUE(Control().Post(&VendorSpi::OnRtnOrder, Order(ref, sysId, '5')));
      } else {
        KingstarAPI::CThostFtdcOrderActionField failed{};
        SetText(failed.ExchangeID, "SHFE");
        SetText(failed.OrderSysID, sysId);
        // An action error return is always heard as slot 17 with error 109, carrying LOCAL-3 only
        // when it finds the entry.
        ASSERT_TRUE(Control().Post(&VendorSpi::OnErrRtnOrderAction, failed, VendorInfo(109, "finished")));
      }
      ASSERT_TRUE(Control().WaitUntilDrained());
      const std::vector<Heard> heards = client_.Heards();
      if (lookup == kVendorAnswer) {
        // Checked by ASSERT so heards[0] is read only when it exists.
        ASSERT_EQ(heards.size(), first ? 1u : 0u);
        if (first) {
          EXPECT_EQ(heards[0].localId, "LOCAL-3");
        }
      } else if (lookup == kCancelledReturn) {
        ASSERT_EQ(client_.Slots(), first ? (std::vector<int>{7, 14}) : (std::vector<int>{14}));
        EXPECT_EQ(heards[0].localId, "LOCAL-3");
      } else {
        ASSERT_EQ(client_.Slots(), std::vector<int>{17});
        EXPECT_EQ(heards[0].localId, first ? "LOCAL-3" : "");
        EXPECT_EQ(heards[0].errorId, 109);
      }
      first = false;
    }
  }
  ASSERT_EQ(adapter_->Join(), 0);  // closes the log
  const std::string log = ReadLog();
  // The log must hold the miss line of a later vendor answer and a GetOrderID miss line; the
  // second is searched without the part naming the callback.
  EXPECT_NE(log.find("OnRspOrderAction, RequestID=6 : 没有发现 OrderLocalID!"), std::string::npos);
  EXPECT_NE(log.find(": 映射 GetOrderID error"), std::string::npos);
}

TEST_F(KsOrderFlowTest, ACancelNeverSentLogsTheMissAndStillPassesTheReturn) {
  const std::string sysId = FreshSysId();
  const std::string ref = Place("LOCAL-4");
  // No cancel was sent, so the cancel map has no entry for this OrderSysID.
  Deliver(Order(ref, sysId, '5'));
  // Still heard as slot 14 with the local id found through the order reference; no slot 7 is made.
  EXPECT_EQ(client_.Slots(), std::vector<int>{14});
  EXPECT_EQ(Text(client_.order.OrderLocalID), "LOCAL-4");
  ASSERT_EQ(adapter_->Join(), 0);
  // The miss line names the OrderSysID that was not found.
  EXPECT_NE(ReadLog().find("OnRspOrderAction, OrderSysID=" + sysId + " : 映射 GetOrderID error"), std::string::npos);
}

// The insert answers look up with the session's identifiers: another session's order is dropped,
// and the error return passes on without the local id.
TEST_F(KsOrderFlowTest, InsertAnswersUseTheSessionKey) {
  const std::string ref = Place("LOCAL-5");
  // The adapter's own outgoing record, so its OrderRef is one the session issued.
  KingstarAPI::CThostFtdcInputOrderField answer =
      Sent(CallKind::ReqOrderInsert).back().GetRecord<KingstarAPI::CThostFtdcInputOrderField>();
  SetText(answer.CombOffsetFlag, "0");
  // Found by this session's FrontID, SessionID and OrderRef: heard as slot 6 with LOCAL-5 and
  // error 104.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspOrderInsert, answer, VendorInfo(104, "bad field"), 5, true));
  KingstarAPI::CThostFtdcInputOrderField unknown = answer;
  SetText(unknown.OrderRef, "999999");
  // The answer for a reference this session never issued is dropped: no slot follows it.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspOrderInsert, unknown, VendorInfo(104, "bad field"), 5, true));
  // The error return for the same unknown reference still reaches the client as slot 16, with an
  // empty local id.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnErrRtnOrderInsert, unknown, VendorInfo(104, "bad field")));
  ASSERT_TRUE(Control().WaitUntilDrained());
  ASSERT_EQ(client_.Slots(), (std::vector<int>{6, 16}));
  const std::vector<Heard> heards = client_.Heards();
  EXPECT_EQ(heards[0].localId, "LOCAL-5");
  EXPECT_EQ(heards[0].errorId, 104);
  EXPECT_EQ(heards[1].localId, "");
  EXPECT_EQ(heards[1].errorId, 104);
}

// The rebuild keys each queried working order by its own identifiers: a later return of it finds
// the vendor's local id, and a cancel by that id names the order's own session.
TEST_F(KsOrderFlowTest, TheOrderQueryRebuildsTheMapUnderEachOrdersOwnKey) {
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "flag on" : "flag off");
    // With the flag off the query leaves the map as it was; with it on, working rows are added
    // under their own keys.
    adapter_->SetOrderRefMapFlag(flag);
    const std::string sysId = FreshSysId();
    const std::string localId = "V" + sysId;
    // A working order of another session (front 1, session 5) with its own OrderRef "31".
    CThostFtdcOrderField old = Order("31", sysId, '3', 1, 5);
    SetText(old.OrderLocalID, localId);
    ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryOrder, old, nullptr, 8, true));
    ASSERT_TRUE(Control().WaitUntilDrained());
    // The queried row passes the vendor's local id on either way; OrderType is zero because Order
    // never sets it.
    EXPECT_EQ(Text(client_.queried.OrderLocalID), localId);
    EXPECT_EQ(client_.queried.OrderType, '\0');

    client_.Clear();
    // A later return of the same order finds the vendor's local id only when the rebuild added it.
    Deliver(Order("31", sysId, '1', 1, 5));
    EXPECT_EQ(Text(client_.order.OrderLocalID), flag ? localId : "");

    CTHKey key{};
    const bool known = g_ksInvestor.GetIDMap().FindByOrderLocalID(localId.c_str(), key);
    EXPECT_EQ(known, flag);
    if (flag) {
      // Cancelling by the vendor's id fills in front 1, session 5 and ref "31" from the rebuilt
      // entry, not this session's 3 and 77.
      const auto sent = Cancel(localId.c_str(), sysId);
      EXPECT_EQ(sent.FrontID, 1);
      EXPECT_EQ(sent.SessionID, 5);
      EXPECT_EQ(Text(sent.OrderRef), "31");
    }
  }
}

TEST_F(KsOrderFlowTest, TheRebuildLeavesTheClientsOwnOrderAndFinishedOrdersAlone) {
  adapter_->SetOrderRefMapFlag(true);
  const std::string ref = Place("LOCAL-6");
  const std::string sysId = FreshSysId();
  // This session's own order, reported by the query under a different vendor local id.
  CThostFtdcOrderField mine = Order(ref, sysId, '3');
  SetText(mine.OrderLocalID, "VENDOR-6");
  const std::string finishedSysId = FreshSysId();
  // Status '4', out of the queue with nothing traded: finished, so the rebuild adds no entry for
  // it.
  CThostFtdcOrderField finished = Order("77", finishedSysId, '4', 1, 6);
  SetText(finished.OrderLocalID, "VENDOR-" + finishedSysId);
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryOrder, mine, nullptr, 8, false));
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryOrder, finished, nullptr, 8, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  client_.Clear();
  Deliver(Order(ref, sysId, '1'));
  // The return still gives the client's LOCAL-6, so the query did not rekey the client's own order
  // to VENDOR-6.
  EXPECT_EQ(Text(client_.order.OrderLocalID), "LOCAL-6");
  CTHKey key{};
  EXPECT_FALSE(g_ksInvestor.GetIDMap().FindByOrderLocalID(("VENDOR-" + finishedSysId).c_str(), key));
}

// Ids with a single dash used to make the record, and with it a query's last flag, vanish.
TEST_F(KsOrderFlowTest, RecordsWithASingleDashStillReachTheClient) {
  CThostFtdcOrderField row = Order("1", FreshSysId(), '0');
  CThostFtdcOrderField last = row;
  // One dash: parsed as an option of type '1' with no strike, as in the parse table.
  SetText(last.InstrumentID, "AB-1");
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryOrder, row, nullptr, 8, false));
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryOrder, last, nullptr, 8, true));
  KingstarAPI::CThostFtdcInvestorPositionDetailField detail{};
  SetText(detail.InstrumentID, "AB-C2300");
  SetText(detail.ExchangeID, "SHFE");
  // A single dash followed by "C2300": type C and strike 2300.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryInvestorPositionDetail, detail, nullptr, 9, true));
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRtnOrder, last));
  ASSERT_TRUE(Control().WaitUntilDrained());

  // Two query rows (8), the detail (12) and the return (14), none dropped.
  ASSERT_EQ(client_.Slots(), (std::vector<int>{8, 8, 12, 14}));
  const std::vector<Heard> heards = client_.Heards();
  // The first row keeps last false and the second last true, so the query's end still reaches the
  // client.
  EXPECT_FALSE(heards[0].last);
  EXPECT_TRUE(heards[1].last);
  EXPECT_EQ(client_.queried.OptionFlag, '1');
  EXPECT_EQ(client_.queried.OptionsType, '1');
  EXPECT_EQ(+client_.queried.StrikePrice, 0);
  EXPECT_EQ(client_.detail.OptionsType, 'C');
  EXPECT_EQ(+client_.detail.StrikePrice, 2300);
  EXPECT_EQ(Text(client_.order.InstrumentID), "AB-1");
}

TEST_F(KsOrderFlowTest, TradeReturnsCarryParsedFieldsAndTradeQueriesTheVendorsLocalId) {
  KingstarAPI::CThostFtdcTradeField trade{};
  SetText(trade.InstrumentID, "IO1306-C-2300");
  SetText(trade.ExchangeID, "CFFEX");
  SetText(trade.TradeID, "T1");
  SetText(trade.OrderLocalID, "VENDOR-T1");
  trade.Price = 12.5;
  trade.Volume = 2;
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRtnTrade, trade));
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryTrade, trade, nullptr, 9, true));
  // A last query answer with no record.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspQryTrade, nullptr, nullptr, 10, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  // 15 for the return, then 9 for each query answer.
  ASSERT_EQ(client_.Slots(), (std::vector<int>{15, 9, 9}));
  // The trade return carries the parsed instrument fields and leaves the vendor's local id out.
  EXPECT_EQ(Text(client_.trade.ProductID), "IO");
  EXPECT_EQ(Text(client_.trade.ContractMonth), "201306");
  EXPECT_EQ(client_.trade.OptionsType, 'C');
  EXPECT_EQ(Text(client_.trade.OrderLocalID), "");
  EXPECT_EQ(client_.trade.Volume, 2);
  // A queried trade is passed on without parsing, but keeps the vendor's local id.
  EXPECT_EQ(Text(client_.queriedTrade.ProductID), "");
  EXPECT_EQ(client_.queriedTrade.OptionsType, '\0');
  EXPECT_EQ(Text(client_.queriedTrade.OrderLocalID), "VENDOR-T1");
  // The third callback, the null answer, is heard with no record.
  EXPECT_FALSE(client_.Heards()[2].hasRecord);
}

// A CZCE contract takes its decade from the last login's trading day.
TEST_F(KsOrderFlowTest, ACzceReturnTakesItsDecadeFromTheLoginsTradingDay) {
  // SR305 has the one-digit year 3: a 2012 trading day gives 2013, while 2019 gives 2023 rather
  // than the earlier 2013.
  for (const auto& [day, expected] : {std::pair{"20121105", "201305"}, std::pair{"20191216", "202305"}}) {
    KingstarAPI::CThostFtdcRspUserLoginField login{};
    SetText(login.TradingDay, day);
    SetText(login.MaxOrderRef, "100");
    login.FrontID = kFront;
    login.SessionID = kSession;
    // Same front and session ids each time, so only the trading day changes; the latest login's
    // day is the one used.
    ASSERT_TRUE(Control().Post(&VendorSpi::OnRspUserLogin, login, nullptr, 1, true));
    CThostFtdcOrderField order = Order("1", FreshSysId(), '0');
    SetText(order.InstrumentID, "SR305");
    SetText(order.ExchangeID, "CZCE");
    Deliver(order);
    EXPECT_EQ(Text(client_.order.ContractMonth), expected) << day;
  }
}

TEST(KsInstrumentParse, ReadsTheOptionAndContractFields) {
  testing_support::ManualClock clock;  // the local date of a session without a login
  // With an empty tradingDay the year comes from this date, so SR305 gives 203305 below.
  clock.SetLocalTime(2031, 3, 1, 9, 0, 0);
  struct Case {
    const char* id;
    const char* exchange;
    const char* tradingDay;
    bool option;
    const char* product;
    const char* month;
    double strike;
    char type;
  };
  // With two dashes the middle part is the type and the last the strike ("X-C-1" gives C and 1);
  // with one, the first character after the dash is the type and the rest the strike, and nothing
  // after it gives 'N' and 0; such ids and "600000" get an empty product and month "200000".
  const Case cases[] = {
      {"IF1306", "CFFEX", "20130601", false, "IF", "201306", 0, 'N'},
      {"IO1306-C-2300", "CFFEX", "20130601", true, "IO", "201306", 2300, 'C'},
      {"cu1912", "SHFE", "", false, "cu", "201912", 0, 'N'},
      {"SR305", "CZCE", "20121105", false, "SR", "201305", 0, 'N'},
      {"SR305", "CZCE", "20191216", false, "SR", "202305", 0, 'N'},
      {"SR305", "CZCE", "", false, "SR", "203305", 0, 'N'},
      {"AB-1", "SHFE", "20130601", true, "", "200000", 0, '1'},
      {"AB-C2300", "DCE", "20130601", true, "", "200000", 2300, 'C'},
      {"-C-1", "CFFEX", "20130601", true, "", "200000", 1, 'C'},
      {"X-C-1", "CFFEX", "20130601", true, "", "200000", 1, 'C'},
      {"AB-", "SSE", "20130601", true, "", "200000", 0, 'N'},
      {"600000", "SSE", "20130601", false, "", "200000", 0, 'N'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " on " + c.exchange + " " + c.tradingDay);
    const KsInstrumentFields fields = ParseInstrument(c.id, c.exchange, c.tradingDay);
    EXPECT_EQ(fields.isOption, c.option);
    EXPECT_STREQ(fields.productId, c.product);
    EXPECT_STREQ(fields.contractMonth, c.month);
    // The strikes are whole numbers, so exact double equality holds.
    EXPECT_EQ(fields.strikePrice, c.strike);
    EXPECT_EQ(fields.optionsType, c.type);
  }
}

}  // namespace
}  // namespace ks_test
