// What TradeCore keeps and answers for the account money bar: rates held and queried in the
// background, the detail list's margins, instrument facts read from counter texts and the margin
// calculators.
#include <cstring>

#include "Afx/CWnd.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TestSupport/TradeCoreFixture.h"

namespace {

template <std::size_t N>
void Put(char (&field)[N], const char* text) {
  // strncpy pads shorter texts with zeros and writes no terminator when the text is N bytes or
  // longer, so a field can be filled to its full width.
  std::strncpy(field, text, N);  // a counter may fill a field to its last byte
}

CThostFtdcInstrumentFieldEx Instrument(const char* id, const char* product, char productClass, int multiple) {
  CThostFtdcInstrumentFieldEx record{};
  Put(record.InstrumentID, id);
  Put(record.ProductID, product);
  Put(record.ExchangeID, "SHFE");
  record.ProductClass = productClass;
  record.VolumeMultiple = multiple;
  return record;
}

CThostFtdcInvestorPositionDetailFieldEx Detail(const char* tradeID, const char* instrument, char direction,
                                               const char* openDate, int volume) {
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  Put(detail.TradeID, tradeID);
  Put(detail.InstrumentID, instrument);
  Put(detail.OpenDate, openDate);
  detail.Direction = direction;
  detail.Volume = volume;
  return detail;
}

class AccountQueriesTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "0001", "pw", "20191217");
    tradecore::SetSessionState(true, true);
    // The session starts with one futures record, cu1912 with multiplier 5, for the rate queries
    // to refer to.
    tradecore::SetInstrumentRecords({Instrument("cu1912", "cu", '1' - 1, 5)});
    page.m_hWnd = windows.Make();
    Order_RegisterPositionWnd(&page);
  }
  void TearDown() override {
    Order_UnRegisterPositionWnd(&page);
    TradeCoreTest::TearDown();
  }

  // Counts how many times the fake counter received the named request.
  int Requests(const std::string& name) const {
    return static_cast<int>(std::count(trader->requests.begin(), trader->requests.end(), name));
  }
  // Waits for the answer's announcement to the position windows, moving the clock on a tenth of a
  // second at a time: the background queries go out at the counter's pace.
  UINT TakeAnnouncement() {
    // Tries 50 times, for at most five seconds on the manual clock, and returns the newest message
    // number, or 0 if nothing was posted.
    for (int step = 0; step < 50; ++step) {
      trader->Drain();
      const auto messages = windows.Take(0);
      if (!messages.empty()) return messages.back().number;
      clock.Advance(100);
    }
    return 0;
  }

  testing_support::ManualClock clock;
  CWnd page;
  FakeTrader* trader = nullptr;  // owned by TradeCore
};

// A commission or margin query goes out once per instrument and kind, even if it is still pending
// or was answered without a rate. Kind 109 uses the option commission query, and an empty
// instrument is ignored. Only a new login clears these records.
TEST_F(AccountQueriesTest, ACounterWithoutARateIsAskedOncePerInstrumentAndKindUntilTheNextLogin) {
  Order_AddQueryCommissionRateInfo("cu1912", 9);
  Order_AddQueryCommissionRateInfo("cu1912", 9);  // still pending
  EXPECT_EQ(TakeAnnouncement(), RegisterWindowMessageA("MSG_POSTCOMMISSIONRATERSP_"));
  Order_AddQueryCommissionRateInfo("cu1912", 9);  // answered without a rate
  Order_AddQueryMarginRateInfo("cu1912", 9);
  EXPECT_EQ(TakeAnnouncement(), RegisterWindowMessageA("MSG_POSTMARGINRATERSP_"));
  Order_AddQueryMarginRateInfo("cu1912", 9);
  Order_AddQueryCommissionRateInfo("cu1912", 109);
  EXPECT_NE(TakeAnnouncement(), 0u);
  Order_AddQueryCommissionRateInfo("", 9);

  // Of the seven requests made, only three reached the counter: one per distinct kind and query.
  EXPECT_EQ(Requests("ReqQryInstrumentCommissionRate"), 1);
  EXPECT_EQ(Requests("ReqQryInstrumentMarginRate"), 1);
  EXPECT_EQ(Requests("ReqQryOptionInstrCommRate"), 1);
  // The queue log keeps each query that went out, as "kind instrument", including the margin query
  // that shares kind 9 with the commission query.
  EXPECT_EQ(tradecore::QueuedRateQueries(),
            (std::vector<std::string>{"9 cu1912", "9 cu1912", "109 cu1912"}));

  // A login again after the front came back: the counter accepts it.
  tradecore::SetSessionState(true, false);
  ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  Order_AddQueryCommissionRateInfo("cu1912", 9);
  // Behind the login's own queries, at the counter's pace.
  for (int turn = 0; turn < 10 && Requests("ReqQryInstrumentCommissionRate") < 2; ++turn) TakeAnnouncement();
  EXPECT_EQ(Requests("ReqQryInstrumentCommissionRate"), 2) << "a new login asks again";
}

// The views ask for many rates at once: the queries go to the counter one a second, none meets its
// flow limit, and one the counter refuses is asked again after the short pause.
TEST_F(AccountQueriesTest, BackgroundRateQueriesGoOutAtTheCountersPaceAndARefusedOneIsAskedAgain) {
  tradecore::SetInstrumentRecords({Instrument("cu1912", "cu", '1' - 1, 5), Instrument("al1912", "al", '1' - 1, 5),
                                   Instrument("zn1912", "zn", '1' - 1, 5)});
  const auto rateQueries = [this] {
    return Requests("ReqQryInstrumentCommissionRate") + Requests("ReqQryInstrumentMarginRate");
  };
  // The fake returns -3 for margin rate requests until the entry is erased.
  trader->requestResults["ReqQryInstrumentMarginRate"] = -3;  // refused once, as a flow limit does
  Order_AddQueryCommissionRateInfo("cu1912", 9);
  Order_AddQueryMarginRateInfo("cu1912", 9);
  Order_AddQueryCommissionRateInfo("al1912", 9);
  Order_AddQueryCommissionRateInfo("zn1912", 9);
  trader->Drain();
  windows.Take(0);
  // Four queries are queued, but only the first goes out before the clock moves.
  ASSERT_EQ(rateQueries(), 1) << "the rest wait for the counter's pace";
  // The first entry is not checked. After 1 s the margin query goes out and is refused; at 2 s
  // nothing goes out (the pause); at 3 s the margin query is accepted; at 4 s and 5 s the al and
  // zn commission queries go out.
  const std::vector<int> expected{1, 2, 2, 3, 4, 5};  // each second; the refused one again after two
  for (std::size_t second = 1; second < expected.size(); ++second) {
    // The refusal is cleared before the retry, so the second margin request succeeds.
    if (second == 2) trader->requestResults.erase("ReqQryInstrumentMarginRate");
    for (int step = 0; step < 10; ++step) {
      clock.Advance(100);
      trader->Drain();
      windows.Take(0);
    }
    EXPECT_EQ(rateQueries(), expected[second]) << "after " << second << " s";
  }
  EXPECT_EQ(Requests("ReqQryInstrumentMarginRate"), 2);
  // The log lists each query once, even though the refused margin query went out twice.
  EXPECT_EQ(tradecore::QueuedRateQueries(), (std::vector<std::string>{"9 cu1912", "9 cu1912", "9 al1912", "9 zn1912"}));
}

TEST_F(AccountQueriesTest, AnAnsweredRateIsHeldByProductAndMarginRateByInstrument) {
  CThostFtdcInstrumentCommissionRateFieldEx commission{};
  Put(commission.InstrumentID, "cu1912");
  commission.OpenRatioByMoney = 0.00005;
  trader->commissionRates["cu1912"] = commission;
  CThostFtdcInstrumentMarginRateFieldEx margin{};
  margin.LongMarginRatioByMoney = 0.1;
  trader->marginRates["cu1912"] = margin;

  Order_AddQueryCommissionRateInfo("cu1912", 9);
  TakeAnnouncement();
  Order_AddQueryMarginRateInfo("cu1912", 9);
  TakeAnnouncement();
  // Asked again (the asker looked the rate up under a key it is not held by): no second query,
  // so an answer cannot set off the next question for good.
  Order_AddQueryCommissionRateInfo("cu1912", 9);
  EXPECT_EQ(Requests("ReqQryInstrumentCommissionRate"), 1);

  CThostFtdcInstrumentCommissionRateFieldEx held{};
  // The commission rate is stored under the product cu, while the margin rate is stored under the
  // instrument cu1912; this is why an asker looking up the commission by instrument misses it.
  ASSERT_EQ(Order_GetInstrumentCommissionRate("cu", held), 1);
  EXPECT_DOUBLE_EQ(held.OpenRatioByMoney, 0.00005);
  EXPECT_EQ(Order_IsExistFutMarginRateInfo("cu1912"), 1);
  EXPECT_EQ(Order_IsExistFutMarginRateInfo("cu2001"), 0);
  EXPECT_EQ(Order_IsExistOptMarginRateInfo("cu1912"), 0);
  CThostFtdcOptionInstrCommRateFieldEx option{};
  // No option commission rate was asked for, so none is held for the product.
  EXPECT_EQ(Order_GetOptionInstrCommRate("cu", option), 0);
}

TEST_F(AccountQueriesTest, TheSynchronousQueryWakesItsCallerWithTheRateHeld) {
  CThostFtdcInstrumentCommissionRateFieldEx commission{};
  Put(commission.InstrumentID, "cu1912");
  commission.CloseRatioByVolume = 3;
  trader->commissionRates["cu1912"] = commission;
  CThostFtdcQryInstrumentCommissionRateFieldEx query{};
  Put(query.InstrumentID, "cu1912");
  Order_StartQuery();
  // Order_StartQuery before the request marks a foreground query; its answer signals the sync
  // event the test waits on.
  ASSERT_EQ(Order_ReqQryInstrumentCommissionRate(&query), 0);
  EXPECT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 5000), WAIT_OBJECT_0);
  Order_StopQuery();
  CThostFtdcInstrumentCommissionRateFieldEx held{};
  ASSERT_EQ(Order_GetInstrumentCommissionRate("cu", held), 1);
  EXPECT_DOUBLE_EQ(held.CloseRatioByVolume, 3);
}

TEST_F(AccountQueriesTest, TodaysMarginCompletesItsDetailAndCountsAsAChange) {
  tradecore::AddPositionDetail(Detail("T1", "cu1912", '0', "20191217", 2));
  tradecore::AddPositionDetail(Detail("T2", "cu1912", '1', "20191216", 1));
  const auto before = Order_GetOpenClosePositionDetailChangeCount();
  // Only detail T1 gets the margin; T2 keeps 0, and the change count goes up so views redraw.
  Order_UpdateTodayPositionMargin("T1", 1234.5);
  EXPECT_GT(Order_GetOpenClosePositionDetailChangeCount(), before);
  std::vector<OpenClosePositionDetailField> details;
  Order_GetOpenClosePositionDetailFieldList(details);
  ASSERT_EQ(details.size(), 2u);
  EXPECT_DOUBLE_EQ(details[0].Margin, 1234.5);
  EXPECT_DOUBLE_EQ(details[1].Margin, 0);
  EXPECT_EQ(Order_IsPositionSymbol("cu1912"), TRUE);
  EXPECT_EQ(Order_IsPositionSymbol("rb2001"), FALSE);
}

TEST_F(AccountQueriesTest, CounterTextsAreReadWithinTheirWidth) {
  CThostFtdcInstrumentFieldEx option = Instrument("10001234", "510050", '5', 0);
  option.llOptUnit = 10000;
  option.chOptType = 'C';
  Put(option.szPreSettPrice, "0.0500000000");  // 12 bytes: no terminator
  Put(option.szUndlClsPrice, "3.0000000000");
  // The answer is expected to be exactly 3.0, which shows the price is read only within the
  // field's width and the stray byte is not included.
  option.chPriceLmtType = '9';  // the byte after szUndlClsPrice's width
  Put(option.szExepcisePrice, "3.200");
  option.MaxMarginSideAlgorithm = '1';
  tradecore::SetInstrumentRecords({option});

  EXPECT_DOUBLE_EQ(Order_GetContractPreSettPrice("10001234"), 0.05);
  EXPECT_DOUBLE_EQ(Order_GetUndlClsPrice("10001234"), 3.0);
  CString product;
  EXPECT_EQ(Order_GetProductIDByInstrumentID("10001234", product), TRUE);
  EXPECT_EQ(product, "510050");
  char algorithm = '0';
  EXPECT_EQ(Order_GetMaxMarginSideAlgorithmType("510050", algorithm), TRUE);
  EXPECT_EQ(algorithm, '1');
  EXPECT_EQ(Order_GetMaxMarginSideAlgorithmType("zz", algorithm), FALSE);
  // Call: out of the money by 0.2, so 0.07 x 3.0 stands: (0.05 + 0.21) x 10000.
  EXPECT_NEAR(Order_lCalcMargin_ETForSpotOption("10001234"), 2600, 1e-9);
  EXPECT_NEAR(Order_CalcMargin_JZ("10001234", 0.05, 2), 5200, 1e-9);
}

TEST_F(AccountQueriesTest, TheCalculatorAnswersFromHeldRatesUnlessAnAnswerIsSet) {
  CThostFtdcInstrumentMarginRateFieldEx rate{};
  rate.LongMarginRatioByMoney = 0.1;
  rate.ShortMarginRatioByMoney = 0.12;
  rate.ShortMarginRatioByVolume = 2;
  tradecore::SetFutMarginRate("cu1912", rate);
  const auto calc = [](const char* direction, double price, double preSettle) {
    return Order_lCalcMargin("N", "SHFE", "9999", "0001", "", "F", "cu1912", direction, "", "", 2, price, 0.0, "1",
                             "N", preSettle, 0.0);
  };
  // A buy uses the long money ratio on the order price: 2 lots x 100 x 5 x 0.1 = 100.
  EXPECT_NEAR(calc("B", 100, 0), 2 * 100 * 5 * 0.1, 1e-9);
  // A sell uses the pre-settlement price 90 with the short ratios: 2 x (90 x 5 x 0.12 + 2 per lot)
  // = 112.
  EXPECT_NEAR(calc("S", 100, 90), 2 * (90 * 5 * 0.12 + 2), 1e-9);
  // An instrument with no held rate and no record gives 0.
  EXPECT_EQ(Order_lCalcMargin("N", "SHFE", "9999", "0001", "", "F", "rb2001", "B", "", "", 2, 100, 0, "1", "N", 0, 0),
            0.0);
  // A set answer replaces the calculation completely, and every call's arguments are still
  // recorded as text.
  tradecore::SetMarginAnswer(7.5);
  EXPECT_EQ(calc("B", 100, 0), 7.5);
  const auto calls = tradecore::MarginCalls();
  ASSERT_EQ(calls.size(), 4u);
  // The second recorded call is the sell, with its numbers written as integers.
  EXPECT_EQ(calls[1], (std::vector<std::string>{"N", "SHFE", "9999", "0001", "", "F", "cu1912", "S", "", "", "2",
                                                "100", "0", "1", "N", "90", "0"}));
}

// A sell close takes long details only, today's first: T1 gives 2 lots and the older T2 gives the
// other 2 of the 4. T3 is on the sell side and does not count.
TEST_F(AccountQueriesTest, ACffexCloseTakesTodaysDetailsFirst) {
  tradecore::AddPositionDetail(Detail("T1", "IF1912", '0', "20191217", 2));
  tradecore::AddPositionDetail(Detail("T2", "IF1912", '0', "20191216", 5));
  tradecore::AddPositionDetail(Detail("T3", "IF1912", '1', "20191217", 9));  // same side as the close
  CThostFtdcTradeFieldEx sellClose{};
  Put(sellClose.InstrumentID, "IF1912");
  sellClose.Direction = '1';
  sellClose.Volume = 4;
  int today = -1;
  int yesterday = -1;
  EXPECT_EQ(Order_GetTodayClosePositionVol_CFFEX(&sellClose, today, yesterday), 1);
  EXPECT_EQ(today, 2);
  EXPECT_EQ(yesterday, 2);
  Put(sellClose.InstrumentID, "IF2001");
  // Returns 0 when nothing is held in the instrument.
  EXPECT_EQ(Order_GetTodayClosePositionVol_CFFEX(&sellClose, today, yesterday), 0);
  EXPECT_EQ(Order_GetClosePositionFlag_CFFEX(), 0);
  tradecore::SetClosePositionFlagCffex(true);
  EXPECT_EQ(Order_GetClosePositionFlag_CFFEX(), 1);
}

TEST_F(AccountQueriesTest, OwnRateMarginsAreKeptBySide) {
  double perContract = 0;
  // Per-contract margins are stored by instrument and side, so a buy entry does not answer a sell
  // lookup.
  EXPECT_EQ(Order_FindLUseMargin("cu1912", 'B', perContract), FALSE);
  Order_SetLUseMargin("cu1912", 'B', 1500.0);
  EXPECT_EQ(Order_FindLUseMargin("cu1912", 'B', perContract), TRUE);
  EXPECT_EQ(perContract, 1500.0);
  EXPECT_EQ(Order_FindLUseMargin("cu1912", 'S', perContract), FALSE);
  // The declaration fee flag is stored by product; a product with no entry reads 0.
  tradecore::SetDeclarationFee("cu", 1);
  EXPECT_EQ(Order_GetSBFLByInstrumentID("cu"), 1);
  EXPECT_EQ(Order_GetSBFLByInstrumentID("rb"), 0);
}

}  // namespace
