// The order road through KsBridge against the simulated Kingstar counter, driven as the data
// layer drives it: factory, registration, Init, login after the connected callback, a filled
// order, a cancelled one, and an order of another terminal that the order query makes known and
// that is then cancelled by the id the query gave it. Callbacks run on the library's thread,
// requests on the test's (also run under ThreadSanitizer).
#include <gtest/gtest.h>

#include "OrderFlowClient.h"

namespace ks_test {
namespace {

using KingstarAPI::CThostFtdcTraderApi;

constexpr const char* kBroker = "9999";
constexpr const char* kUser = "road";

// Another terminal of the same user, speaking to the counter directly.
class OtherTerminal : public VendorSpi {
 public:
  OtherTerminal() : api_(CThostFtdcTraderApi::CreateFtdcTraderApi("", false)) {
    api_->RegisterSpi(this);
    api_->RegisterFront(const_cast<char*>("tcp://127.0.0.1:17001"));
    api_->Init();
  }
  ~OtherTerminal() { api_->Release(); }
  OtherTerminal(const OtherTerminal&) = delete;
  OtherTerminal& operator=(const OtherTerminal&) = delete;

  void Login() {
    KingstarAPI::CThostFtdcReqUserLoginField login{};
    SetText(login.BrokerID, kBroker);
    SetText(login.UserID, kUser);
    SetText(login.Password, "other-pw");
    api_->ReqUserLogin(&login, 1);
  }
  void Place(double price) {
    KingstarAPI::CThostFtdcInputOrderField order{};
    SetText(order.BrokerID, kBroker);
    SetText(order.InvestorID, kUser);
    SetText(order.InstrumentID, "cu1912");
    SetText(order.CombOffsetFlag, "0");
    SetText(order.CombHedgeFlag, "1");
    order.OrderPriceType = '2';
    order.Direction = '0';
    order.TimeCondition = '3';
    order.VolumeCondition = '1';
    order.LimitPrice = price;
    order.VolumeTotalOriginal = 1;
    api_->ReqOrderInsert(&order, 2);
  }

 private:
  CThostFtdcTraderApi* api_;
};

class KsOrderRoadTest : public KsAdapterTest {
 protected:
  std::string NewLocalId() {
    char localId[19] = {};
    CThostFtdcTraderApiEx::GetOrderLocalID(localId, sizeof localId);
    return localId;
  }

  // A good-for-day limit buy of one cu1912.
  int Place(const std::string& localId, double price, int requestId) {
    CThostFtdcInputOrderFieldEx order{};
    SetText(order.BrokerID, kBroker);
    SetText(order.InvestorID, kUser);
    SetText(order.InstrumentID, "cu1912");
    SetText(order.ExchangeID, "SHFE");
    SetText(order.OrderLocalID, localId);
    order.CombOffsetFlag = '0';
    order.CombHedgeFlag = '1';
    order.OrderPriceType = '2';
    order.Direction = '0';
    order.TimeCondition = '3';
    order.VolumeCondition = '1';
    order.ContingentCondition = '1';
    order.ForceCloseReason = '0';
    order.LimitPrice = price;
    order.VolumeTotalOriginal = 1;
    order.MinVolume = 1;
    order.RequestID = requestId;
    return adapter_->ReqOrderInsert(&order, requestId);
  }

  int CancelOrder(const std::string& localId, const std::string& sysId, int requestId) {
    CThostFtdcInputOrderActionFieldEx cancel{};
    SetText(cancel.BrokerID, kBroker);
    SetText(cancel.InvestorID, kUser);
    SetText(cancel.ExchangeID, "SHFE");
    SetText(cancel.OrderSysID, sysId);
    SetText(cancel.OrderLocalID, localId);
    cancel.ActionFlag = '0';
    cancel.RequestID = requestId;
    return adapter_->ReqOrderAction(&cancel, requestId);
  }

  // The slots heard since the last call, and the local id each carried.
  std::vector<std::pair<int, std::string>> Take() {
    std::vector<std::pair<int, std::string>> heard;
    for (const Heard& h : client_.Heards()) heard.emplace_back(h.slot, h.localId);
    client_.Clear();
    return heard;
  }

  OrderFlowClient client_;
};

using Slots = std::vector<std::pair<int, std::string>>;

TEST_F(KsOrderRoadTest, OrdersFillsCancelsAndARebuiltOrderReachTheClientUnderTheirLocalIds) {
  const auto sim = Control().StartSimCounter();
  sim->SetMarketPrice("cu1912", 48000);
  adapter_ = Started(&client_);
  ASSERT_TRUE(Control().WaitUntilDrained());
  ASSERT_EQ(client_.Events(), std::vector<std::string>{"connected"});

  CThostFtdcReqUserLoginFieldEx login{};
  SetText(login.BrokerID, kBroker);
  SetText(login.UserID, kUser);
  SetText(login.Password, "road-pw");
  ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  ASSERT_EQ(client_.Events().back(), "login 0 正确");
  EXPECT_EQ(Text(client_.login.TradingDay), "20191216");

  // A limit order that crosses the market: accepted, then filled whole.
  const std::string filled = NewLocalId();
  ASSERT_EQ(Place(filled, 48010, 2), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(Take(), (Slots{{6, filled}, {14, filled}, {14, filled}, {15, ""}}));
  EXPECT_EQ(client_.insertAnswer.RequestID, 2);
  EXPECT_EQ(client_.order.OrderStatus, '0');
  EXPECT_EQ(Text(client_.trade.ProductID), "cu");
  EXPECT_EQ(Text(client_.trade.ContractMonth), "201912");
  EXPECT_EQ(client_.trade.OptionsType, 'N');
  EXPECT_EQ(+client_.trade.Price, 48000);

  // A resting order, cancelled.
  const std::string resting = NewLocalId();
  ASSERT_EQ(Place(resting, 47000, 3), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(Take(), (Slots{{6, resting}, {14, resting}}));
  const std::string restingSysId(Text(client_.order.OrderSysID));
  ASSERT_EQ(CancelOrder(resting, restingSysId, 4), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(Take(), (Slots{{7, resting}, {14, resting}}));
  EXPECT_EQ(client_.order.OrderStatus, '5');
  EXPECT_EQ(Text(client_.actionAnswer.OrderSysID), restingSysId);

  // Another terminal's order: its returns reach this client without a local id.
  OtherTerminal other;
  ASSERT_TRUE(Control().WaitUntilDrained());
  other.Login();
  ASSERT_TRUE(Control().WaitUntilDrained());
  other.Place(47500);
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(Take(), (Slots{{6, ""}, {14, ""}}));
  const CThostFtdcOrderFieldEx foreign = client_.order;

  // The order query with the flag set keys it by its own session.
  adapter_->SetOrderRefMapFlag(true);
  CThostFtdcQryOrderFieldEx query{};
  ASSERT_EQ(adapter_->ReqQryOrder(&query, 5), 0);
  ASSERT_TRUE(Control().WaitUntilDrained());
  const std::vector<Heard> rows = client_.Heards();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows.back().last);
  const std::string rebuiltId = rows.back().localId;  // the counter's own id of the foreign order
  ASSERT_FALSE(rebuiltId.empty());
  client_.Clear();

  // Cancelled by that id: the cancel names the order's own session, and its return finds the id.
  ASSERT_EQ(CancelOrder(rebuiltId, std::string(Text(foreign.OrderSysID)), 6), 0);
  const auto sent =
      Control().CallsOf(CallKind::ReqOrderAction).back().GetRecord<KingstarAPI::CThostFtdcInputOrderActionField>();
  const auto placed = sim->Orders().back();
  EXPECT_EQ(sent.SessionID, placed.SessionID);
  EXPECT_EQ(sent.FrontID, placed.FrontID);
  EXPECT_EQ(Text(sent.OrderRef), Text(placed.OrderRef));
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(Take(), (Slots{{7, rebuiltId}, {14, rebuiltId}}));
  EXPECT_EQ(client_.order.OrderStatus, '5');

  adapter_.reset();
  for (const auto& order : sim->Orders()) {
    EXPECT_TRUE(order.OrderStatus == '0' || order.OrderStatus == '5') << Text(order.OrderSysID);
  }
}

}  // namespace
}  // namespace ks_test
