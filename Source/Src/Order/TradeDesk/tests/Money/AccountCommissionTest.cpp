// The day's premium and the commission of a trade.
#include <algorithm>

#include <atomic>

#include "AccountFixture.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/HeldAfterDrop.h"
#include "Win32/Clock.h"

using tradedesk::money::GetPremium;

namespace account_test {
namespace {

// Builds a commission rate record in which only the six ratio fields are set and every other field
// is zero.
CThostFtdcInstrumentCommissionRateFieldEx Rates(double openMoney, double openVolume, double closeMoney,
                                                double closeVolume, double todayMoney, double todayVolume) {
  CThostFtdcInstrumentCommissionRateFieldEx rate{};
  rate.OpenRatioByMoney = openMoney;
  rate.OpenRatioByVolume = openVolume;
  rate.CloseRatioByMoney = closeMoney;
  rate.CloseRatioByVolume = closeVolume;
  rate.CloseTodayRatioByMoney = todayMoney;
  rate.CloseTodayRatioByVolume = todayVolume;
  return rate;
}

TEST_F(AccountCoreTest, PremiumPaidAndReceivedOfTheDaysOptionTrades) {
  SetInstruments({{"o1", "o", '1', 10000}, {"f1", "f", '0', 10}});
  tradecore::SetTradeList({Trade("o1", '0', '0', 2, 0.5, "09:00:00", "1"), Trade("o1", '1', '1', 1, 0.8, "09:00:01", "2"),
                           Trade("f1", '0', '0', 5, 3000, "09:00:02", "3"), Trade("o1", '0', '0', 0, 0.9, "09:00:03", "4")});
  // Both outputs start at -1 so the test shows GetPremium overwrites them.
  double paid = -1;
  double received = -1;
  EXPECT_NEAR(GetPremium(core.Trades(), paid, received), -2000, 1e-9);
  EXPECT_NEAR(paid, 10000, 1e-9);
  EXPECT_NEAR(received, 8000, 1e-9);
  EXPECT_NEAR(GetPremium(core.Trades()), -2000, 1e-9);
}

struct CommissionCase {
  const char* name;
  CThostFtdcInstrumentCommissionRateFieldEx rate;
  CThostFtdcTradeFieldEx trade;
  std::vector<OpenClosePositionDetailField> details;
  bool cffexRule;
  double commission;
};

TEST_F(AccountCoreTest, CommissionOfATrade) {
  SetInstruments({{"f1", "f", '0', 10}, {"IF1912", "IF", '0', 300, "CFFEX"}});
  auto cffexSell = Trade("IF1912", '1', '1', 5, 4000, "09:00:00", "9");
  // The CFFEX sell's exchange is written in lower case; the two rule rows expect the CFFEX close
  // rule to apply to it all the same.
  Put(cffexSell.ExchangeID, "cffex");
  const std::vector<CommissionCase> rows = {
      {"open by money", Rates(0.0001, 0, 0, 0, 0, 0), Trade("f1", '0', '0', 3, 4000, "09:00:00", "1"), {}, false, 12},
      {"open by volume", Rates(0, 2.5, 0, 0, 0, 0), Trade("f1", '0', '0', 3, 4000, "09:00:00", "1"), {}, false, 7.5},
      {"money ratio at 1e-6 is absent", Rates(0.000001, 2, 0, 0, 0, 0), Trade("f1", '0', '0', 3, 4000, "", "1"), {}, false,
       6},
      {"2 yesterday, 3 today",
       Rates(0, 0, 0, 1, 0, 10),
       Trade("f1", '1', '1', 5, 4000, "", "1"),
       {Detail("f1", '0', "20191216", 2, 1), Detail("f1", '0', "20191217", 9, 1), Detail("f1", '1', "20191216", 9, 1),
        Detail("f2", '0', "20191216", 9, 1)},
       false,
       2 * 1 + 3 * 10},
      {"no matching detail: close today", Rates(0, 0, 0, 1, 0, 10), Trade("f1", '0', '1', 5, 4000, "", "1"), {}, false, 50},
      {"cffex rule, nothing today: all close today", Rates(0, 0, 0, 1, 0, 10), cffexSell, {}, true, 50},
      {"cffex rule, 2 of today's", Rates(0, 0, 0, 1, 0, 10), cffexSell, {}, true, 2 * 10 + 3 * 1},
  };
  for (const CommissionCase& row : rows) {
    tradecore::SetCommissionRate("f", row.rate);
    tradecore::SetCommissionRate("IF", row.rate);
    tradecore::SetClosePositionFlagCffex(row.cffexRule);
    // Today's 2 lots are added only for the last row, so earlier rows see no IF1912 details; the
    // CFFEX rule closes today's first: 2 x 10 + 3 x 1 = 23.
    if (std::string(row.name) == "cffex rule, 2 of today's") {
      tradecore::AddPositionDetail(Detail("IF1912", '0', "20191217", 2, 3900));
      tradecore::AddPositionDetail(Detail("IF1912", '0', "20191216", 8, 3900));
    }
    EXPECT_NEAR(tradedesk::money::GetCommission(&row.trade, row.details), row.commission, 1e-9) << row.name;
  }
  // A null trade gives 0 without needing any detail.
  EXPECT_EQ(tradedesk::money::GetCommission(nullptr, {}), 0.0);
}

// A missing rate is asked at once: a second's pause on the clock, one query without a busy test,
// and 0 when the answer brings none.
TEST_F(AccountCoreTest, AMissingRateIsQueriedOnceAfterASecond) {
  SetInstruments({{"f1", "f", '0', 10}});
  tradecore::SetWaitTimes(3000, 3000);
  tradecore::ClearCallJournal();
  // GetTickCount measures the whole call, so the pause of at least 1000 ms must happen inside
  // GetCommission.
  const DWORD before = GetTickCount();
  const auto trade = Trade("f1", '0', '0', 1, 100, "", "1");
  EXPECT_EQ(tradedesk::money::GetCommission(&trade, {}), 0.0);
  EXPECT_GE(GetTickCount() - before, 1000u);
  const auto journal = tradecore::CallJournal();
  // The journal must show no busy check before the query and exactly one start, request and stop
  // for the single missing rate.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_IsQuerying"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_StartQuery"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_ReqQryInstrumentCommissionRate"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_StopQuery"), 1);
}

// The front drops as the rate query goes out: the wait for its answer ends at once, and the trade
// is charged nothing, as when no rate comes.
TEST_F(AccountCoreTest, ADropEndsTheRateQuerysWaitAtOnce) {
  SetInstruments({{"f1", "f", '0', 10}});
  tradecore::SetWaitTimes(3000, 3000);
  auto* trader = new FakeTrader();  // owned by TradeCore
  trader->answerQueries = false;
  tradecore::AttachTrader(trader);
  tradecore::SetSessionState(true, true);
  std::atomic<bool> dropped{false};
  // The hook fires only for the rate request: it delivers a front disconnect and drains it before
  // setting dropped, so the held time counts from the drop's delivery.
  trader->onRequest = [&](const std::string& name) {
    if (name != "ReqQryInstrumentCommissionRate") return;
    trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
    trader->Drain();
    dropped = true;
  };
  testing_support::HeldAfterDrop held(clock, [&] { return dropped.load(); });
  const auto trade = Trade("f1", '0', '0', 1, 100, "", "1");
  EXPECT_EQ(tradedesk::money::GetCommission(&trade, {}), 0.0);
  // A nonzero result means GetCommission kept waiting after the drop instead of ending the 3000 ms
  // wait at once.
  EXPECT_EQ(held.HeldMs(), 0) << "ms the UI thread stayed held after the drop, of a 3000 ms wait";
}

}  // namespace
}  // namespace account_test
