// The detail lines of the order and trade query answers, whole, for both sinks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CtpAdapterFixture.h"
#include "TestSupport/CaseName.h"

namespace ctp_adapter_test {
namespace {

// Every field of the vendor order set, apart from OrderSubmitStatus (an unset flag) and
// CancelTime.
CThostFtdcOrderField QueriedOrder() {
  // Gives every field a distinct value so each one can be found by name in the logged line;
  // strings go through CopyText and the rest are plain assignments.
  CThostFtdcOrderField o{};
  reqfields::CopyText(o.BrokerID, std::string_view("9999"));
  reqfields::CopyText(o.InvestorID, std::string_view("inv"));
  reqfields::CopyText(o.InstrumentID, std::string_view("cu1912"));
  reqfields::CopyText(o.OrderRef, std::string_view("12"));
  reqfields::CopyText(o.UserID, std::string_view("usr"));
  o.OrderPriceType = '2';
  o.Direction = '0';
  reqfields::CopyText(o.CombOffsetFlag, std::string_view("0"));
  reqfields::CopyText(o.CombHedgeFlag, std::string_view("1"));
  // The logger prints doubles with four decimals, so 50000.125 appears as 50000.1250 and the
  // StopPrice 0.5 as 0.5000.
  o.LimitPrice = 50000.125;
  o.VolumeTotalOriginal = 3;
  o.TimeCondition = '3';
  reqfields::CopyText(o.GTDDate, std::string_view("20191231"));
  o.VolumeCondition = '1';
  o.MinVolume = 1;
  o.ContingentCondition = '1';
  o.StopPrice = 0.5;
  o.ForceCloseReason = '0';
  o.IsAutoSuspend = 0;
  reqfields::CopyText(o.BusinessUnit, std::string_view("bu"));
  o.RequestID = 7;
  reqfields::CopyText(o.OrderLocalID, std::string_view("OL"));
  reqfields::CopyText(o.ExchangeID, std::string_view("SHFE"));
  reqfields::CopyText(o.ClientID, std::string_view("cl"));
  reqfields::CopyText(o.ExchangeInstID, std::string_view("cu1912x"));
  o.InstallID = 2;
  o.NotifySequence = 4;
  reqfields::CopyText(o.TradingDay, std::string_view("20191216"));
  o.SettlementID = 1;
  reqfields::CopyText(o.OrderSysID, std::string_view("S1"));
  o.OrderStatus = '3';
  o.OrderType = '0';
  o.VolumeTraded = 1;
  o.VolumeTotal = 2;
  reqfields::CopyText(o.InsertDate, std::string_view("20191216"));
  reqfields::CopyText(o.InsertTime, std::string_view("09:30:00"));
  reqfields::CopyText(o.UpdateTime, std::string_view("09:31:00"));
  o.SequenceNo = 5;
  o.FrontID = 6;
  o.SessionID = 8;
  reqfields::CopyText(o.UserProductInfo, std::string_view("QVT"));
  // The non-ASCII status text checks that the logged line keeps these bytes as they are.
  reqfields::CopyText(o.StatusMsg, std::string_view("未成交"));
  o.UserForceClose = 0;
  o.BrokerOrderSeq = 9;
  reqfields::CopyText(o.RelativeOrderSysID, std::string_view("R1"));
  o.ZCETotalTradedVolume = 10;
  o.IsSwapOrder = 1;
  return o;
}

// Every field of the vendor trade set, apart from TradeSource (an unset flag).
CThostFtdcTradeField QueriedTrade() {
  // Shares its values with QueriedOrder wherever both records have the same field, including the
  // price 50000.125.
  CThostFtdcTradeField t{};
  reqfields::CopyText(t.BrokerID, std::string_view("9999"));
  reqfields::CopyText(t.InvestorID, std::string_view("inv"));
  reqfields::CopyText(t.InstrumentID, std::string_view("cu1912"));
  reqfields::CopyText(t.OrderRef, std::string_view("12"));
  reqfields::CopyText(t.UserID, std::string_view("usr"));
  reqfields::CopyText(t.ExchangeID, std::string_view("SHFE"));
  reqfields::CopyText(t.TradeID, std::string_view("T1"));
  t.Direction = '0';
  reqfields::CopyText(t.OrderSysID, std::string_view("S1"));
  reqfields::CopyText(t.ClientID, std::string_view("cl"));
  t.OffsetFlag = '0';
  t.HedgeFlag = '1';
  t.Price = 50000.125;
  t.Volume = 1;
  reqfields::CopyText(t.TradeDate, std::string_view("20191216"));
  reqfields::CopyText(t.TradeTime, std::string_view("09:31:00"));
  t.TradeType = '0';
  reqfields::CopyText(t.OrderLocalID, std::string_view("OL"));
  t.SequenceNo = 5;
  reqfields::CopyText(t.TradingDay, std::string_view("20191216"));
  t.SettlementID = 1;
  t.BrokerOrderSeq = 9;
  return t;
}

// Separators that follow every third field: the order line uses five tabs and joins fields inside
// a group with a bare comma, and the trade line uses four tabs and comma-space throughout.
const std::string kTabs5 = ", \t\t\t\t\t";
const std::string kTabs4 = ", \t\t\t\t";

struct DetailLineCase {
  const char* name;
  // The adapter kind handed to the factory and set on the adapter: 1 for the futures sink, 4 for
  // the stock sink.
  int counterType;
  bool order;            // the order query, else the trade query
  std::string expected;  // the line after its millisecond stamp
};

// The futures sinks name every field in record order, and the two unset flags print nothing after
// '='; the stock sinks print one line prefixed with their class name and list only some fields, in
// their own order.
const DetailLineCase kDetailLines[] = {
    {"FuturesOrder", 1, true,
     "OnRspQryOrder, BrokerID=9999,InvestorID=inv,InstrumentID=cu1912" + kTabs5 +
         "OrderRef=12,UserID=usr,OrderPriceType=2" + kTabs5 + "Direction=0,CombOffsetFlag=0,CombHedgeFlag=1" + kTabs5 +
         "LimitPrice=50000.1250,VolumeTotalOriginal=3,TimeCondition=3" + kTabs5 +
         "GTDDate=20191231,VolumeCondition=1,MinVolume=1" + kTabs5 +
         "ContingentCondition=1,StopPrice=0.5000,ForceCloseReason=0" + kTabs5 +
         "IsAutoSuspend=0,BusinessUnit=bu,RequestID=7" + kTabs5 + "OrderLocalID=OL,ExchangeID=SHFE,ClientID=cl" + kTabs5 +
         "ExchangeInstID=cu1912x,InstallID=2,OrderSubmitStatus=" + kTabs5 +
         "NotifySequence=4,TradingDay=20191216,SettlementID=1" + kTabs5 + "OrderSysID=S1,OrderStatus=3,OrderType=0" +
         kTabs5 + "VolumeTraded=1,VolumeTotal=2,InsertDate=20191216" + kTabs5 +
         "InsertTime=09:30:00,UpdateTime=09:31:00,CancelTime=" + kTabs5 + "SequenceNo=5,FrontID=6,SessionID=8" + kTabs5 +
         "UserProductInfo=QVT,StatusMsg=未成交,UserForceClose=0" + kTabs5 +
         "BrokerOrderSeq=9,RelativeOrderSysID=R1,ZCETotalTradedVolume=10" + kTabs5 + "IsSwapOrder=1"},
    {"FuturesTrade", 1, false,
     "OnRspQryTrade, BrokerID=9999, InvestorID=inv, InstrumentID=cu1912" + kTabs4 +
         "OrderRef=12, UserID=usr, ExchangeID=SHFE" + kTabs4 + "TradeID=T1, Direction=0, OrderSysID=S1" + kTabs4 +
         "ClientID=cl, OffsetFlag=0, HedgeFlag=1" + kTabs4 + "Price=50000.1250, Volume=1, TradeDate=20191216" + kTabs4 +
         "TradeTime=09:31:00, TradeType=0, OrderLocalID=OL" + kTabs4 + "SequenceNo=5, TradingDay=20191216, SettlementID=1" +
         kTabs4 + "BrokerOrderSeq=9, TradeSource="},
    {"StockOrder", 4, true,
     "CstkMyDFITCSpi::OnRspQryOrder, RequestID=7, OrderRef=12, OrderLocalID=OL, OrderSysID=S1, ClientID=cl, "
     "ExchangeID=SHFE, OrderPriceType=2, BrokerID=9999, InvestorID=inv, InstrumentID=cu1912, InstallID=2, "
     "NotifySequence=4, SequenceNo=5, FrontID=6, SessionID=8, BrokerOrderSeq=9, RelativeOrderSysID=R1"},
    {"StockTrade", 4, false, "CstkMyDFITCSpi::OnRspQryTrade, BrokerID=9999, OrderSysID=S1, InstrumentID=cu1912"},
};

class CtpQueryDetailLineTest : public CtpAdapterTest, public ::testing::WithParamInterface<DetailLineCase> {
 protected:
  // Runs the base setup first, then sets the counter type on the adapter and writes a config with
  // ENABLE_LOG=1 so the callbacks write their detail lines.
  void SetUp() override {
    CtpAdapterTest::SetUp();
    adapter_->m_nCounterType = GetParam().counterType;
    WriteConfig("ENABLE_LOG=1\r\n");
  }
  // Builds the adapter through the factory for the case's counter type, so each case exercises
  // that type's sink.
  CThostFtdcTraderApiEx* MakeAdapter() override {
    return CThostFtdcTraderApiEx::CreateFtdcTraderApi(GetParam().counterType);
  }
};

TEST_P(CtpQueryDetailLineTest, NamesTheFieldsOfItsSink) {
  const DetailLineCase& c = GetParam();
  ASSERT_EQ(Start(), 0);
  // A typed null, so Deliver passes no response info with the pointer type the callback expects.
  const auto noInfo = static_cast<CThostFtdcRspInfoField*>(nullptr);
  if (c.order) {
    // Delivered with request id 3 and the last-answer flag set.
    Deliver(&CThostFtdcTraderSpi::OnRspQryOrder, QueriedOrder(), noInfo, 3, true);
  } else {
    Deliver(&CThostFtdcTraderSpi::OnRspQryTrade, QueriedTrade(), noInfo, 3, true);
  }
  // The callback name with its trailing comma and space picks out the query's lines; lines that
  // also mention nRequestID are dropped, which leaves the detail line.
  const std::string query = c.order ? "OnRspQryOrder, " : "OnRspQryTrade, ";
  std::vector<std::string> details;
  for (const std::string& line : LogLines()) {
    if (line.find(query) != std::string::npos && line.find("nRequestID") == std::string::npos) details.push_back(line);
  }
  // ElementsAre demands exactly one detail line, and that line must equal the expected text in
  // whole.
  EXPECT_THAT(details, ::testing::ElementsAre(c.expected));
}

// CaseName names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(Sinks, CtpQueryDetailLineTest, ::testing::ValuesIn(kDetailLines), testing_support::CaseName());

}  // namespace
}  // namespace ctp_adapter_test
