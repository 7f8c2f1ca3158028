// The order panel driven as a user drives it: exchanges, instruments, months and strikes; prices
// from quotes; proposals from other views; the toggles; what can be closed; trial margin and the
// request for quote.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "OrderViewFixture.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderMessages.h"

namespace {

using Entries = std::vector<CString>;
using QuoteItems = std::vector<std::pair<WORD, double>>;

// A trader object that keeps the requests for quote it was given.
class QuoteRequestTrader : public NullTraderApi {
 public:
  // Keeps a copy of each request and returns 0; the second argument is ignored.
  int ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote, int) override {
    requests.push_back(*pInputForQuote);
    return 0;
  }
  // The registered callback object is kept so a test can feed it replies, as the open-estimate
  // test does with an account query.
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi = pSpi; }
  std::vector<CThostFtdcInputForQuoteFieldEx> requests;
  CThostFtdcTraderSpiEx* spi = nullptr;  // TradeCore's, to answer its queries
};

// An option record is an InstrumentRecord with the fixed 10 and an optional strike text; the SSE
// options pass theirs as text such as "2.010".
CThostFtdcInstrumentFieldEx Option(const char* id, const char* exchange, char productClass, const char* strike = "") {
  return InstrumentRecord(id, exchange, productClass, 10, strike);
}

class OrderPanelTest : public OrderViewTest {
 protected:
  // The broker "9999" and user "u1" set here reappear in the trial-margin arguments and in the
  // request-for-quote fields.
  void SetUp() override {
    OrderViewTest::SetUp();
    FillPanelTables();
    tradecore::SetSession("9999", "u1", "secret", "20200101");
  }

  // The first table's columns, as the tests read them: id, quote symbol, exchange, decimals shown
  // and tick (cu1912: no decimals, tick 10; rb2001: one decimal, tick 0.2). The second gives the
  // records from which the option selectors build their underlyings and strikes. Cases that reset
  // the core call this again.
  static void FillPanelTables() {
    tradecore::SetInstrumentTable({{"rb2001", "rb2001", "SHFE", 1, 0.2},
                                   {"cu1912", "cu1912", "SHFE", 0, 10.0},
                                   {"IF1912", "IF1912", "CFFEX", 1, 0.2},
                                   {"SR005", "SR005", "CZCE", 0, 1.0},
                                   {"SR005C5400", "m;SR005C5400", "CZCE", 1, 0.5},
                                   {"SR005P5400", "m;SR005P5400", "CZCE", 1, 0.5},
                                   {"SR005C5800", "m;SR005C5800", "CZCE", 1, 0.5},
                                   {"m1707", "m1707", "DCE", 0, 1.0},
                                   {"m1707-C-2500", "m;m1707-C-2500", "DCE", 1, 0.5},
                                   {"510050", "510050", "SSE", 3, 0.001}});
    tradecore::SetInstrumentRecords({
        InstrumentRecord("cu1912", "SHFE", '0'), InstrumentRecord("rb2001", "SHFE", '0', 10),
        InstrumentRecord("IF1912", "CFFEX", '0'), InstrumentRecord("600000", "SSE", '7'),
        InstrumentRecord("600036", "SSE", '7'),
        Option("SR005C5000", "CZCE", '1'), Option("SR005P5000", "CZCE", '1'), Option("SR005C5400", "CZCE", '1'),
        Option("SR005P5400", "CZCE", '1'), Option("SR005C5800", "CZCE", '1'), Option("SR005P5800", "CZCE", '1'),
        Option("AP010C8000", "CZCE", '1'), Option("AP010P8000", "CZCE", '1'),
        // Underlyings interleaved, as a counter may list them.
        Option("m1707-C-2500", "DCE", '1'), Option("c2001-C-1900", "DCE", '1'), Option("m1707-P-2500", "DCE", '1'),
        Option("m1707-C-2600", "DCE", '1'), Option("c2001-P-1900", "DCE", '1'),
        Option("510050C1906M02010", "SSE", '5', "2.010"), Option("510050P1906M02010", "SSE", '5', "2.010"),
        Option("510050C1906M02500", "SSE", '5', "2.500")});
  }

  // The panel of a counter after the login reset, in option mode where the counter allows it.
  COrderDlg& ShowPanel(int counterType) {
    // The counter type must be set on the trader before it is attached and before the login reset
    // is sent.
    trader_.m_nCounterType = counterType;
    tradecore::AttachTrader(&trader_);
    COrderView& view = ShowView();
    view.SendMessage(WM_SENDGUITAIEXCHANGE);
    testing_support::PumpUntilIdle();
    return Panel();
  }

  // The futures panel in one row with `instrument` of SHFE chosen.
  COrderDlg& ShowFuturesInstrument(const char* instrument, int direction = 0) {
    // The option box is clicked to leave option mode; the exchange is picked first because the
    // instrument list depends on it (3 is SHFE in the futures list), and the direction before the
    // instrument so the price the instrument brings is taken for that side.
    COrderDlg& panel = ShowPanel(kCounterCtp);
    Ui(panel).optionBox().Click();
    Pick(Ui(panel).exchange(), 3);
    Pick(Ui(panel).direction(), direction);
    Pick(Ui(panel).instrument(), Ui(panel).instrument().FindStringExact(-1, instrument));
    return panel;
  }

  static void Pick(CComboBox& combo, int index) {
    // Pumping lets the panel's selection handlers run before the test looks at the result.
    ASSERT_TRUE(testing_support::PickComboEntry(combo, index)) << index;
    testing_support::PumpUntilIdle();
  }

  static void ClickButton(CWnd& button) {
    // The click lands at client point 3,3, inside the button.
    testing_support::Click(button, POINT{3, 3});
    testing_support::PumpUntilIdle();
  }

  static void SetQuote(unsigned char market, const char* symbol, const QuoteItems& items) {
    // The four items are removed first so values from an earlier case do not linger; only the
    // given items are then set.
    for (WORD item : {101, 102, 125, 129}) BKOrderInterface::GetBKInterface().RemoveQuoteValue(market, symbol, item);
    for (const auto& [item, value] : items) BKOrderInterface::GetBKInterface().SetQuoteValue(market, symbol, item, value);
  }

  static void Push(const char* symbol, double ask, bool recovery) {
    // A live or recovered quote for market 9 carrying only item 102, the price the cases below use
    // as the ask.
    CMemoryInfo quote;
    quote.m_cMarket = 9;
    quote.m_strSymbol = symbol;
    quote.m_vecData.Add(K9Format(102, ask));
    tradecore::PublishQuote(quote, recovery);
    testing_support::PumpUntilIdle();
  }

  QuoteRequestTrader trader_;
};

struct PresetCase {
  const char* name;
  QuoteItems items;
  int direction;      // 0 买入, 1 卖出
  int directionType;  // Order_iGetDirection
  const char* price;
  Entries presets;
  double preSettle;
};

TEST_F(OrderPanelTest, ThePriceAndItsPresetsFollowTheChosenInstrumentsQuote) {
  // rb2001 at 3500 with two ticks of 0.2 a step: four steps of 0.4 each side, 3500 − 1.6 = 3498.4
  // up to 3500 + 1.6 = 3501.6, with 市价 in the middle.
  const Entries around{"3498.4", "3498.8", "3499.2", "3499.6", "市价", "3500.4", "3500.8", "3501.2", "3501.6"};
  // Without any price the list starts with 市价 and then fixed amounts.
  const Entries start{"市价", "1.0", "5.0", "10.0", "20.0", "30.0", "50.0", "100.0", "500.0"};
  const PresetCase cases[] = {
      {"ask of a buy", {{101, 3400}, {102, 3500}, {125, 3450}}, 0, 1, "3500.0", around, 0},
      {"last when the ask is 0", {{102, 0}, {125, 3500}}, 0, 1, "3500.0", around, 0},
      {"bid of a sell clicked on the other side", {{101, 3500}, {102, 3600}}, 1, 0, "3500.0", around, 0},
      {"ask of a sell clicked on the same side", {{101, 3400}, {102, 3500}}, 1, 1, "3500.0", around, 0},
      {"nothing to show", {{102, 0}, {125, 0}}, 0, 1, "0.0",
       {"市价", "0.4", "0.8", "1.2", "1.6", "2.0", "2.4", "2.8", "3.2"}, 0},
      {"no price items: only the pre-settlement", {{129, 3333}}, 0, 1, "", start, 3333},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two ticks per preset step.
    Order_nSetQuickOrderPriceUnit(2);
    // The direction type picks the side: a sell takes the bid (3500) with type 0 and the ask
    // (3500) with type 1, as the third and fourth cases show.
    Order_iSetDirectionType(c.directionType);
    SetQuote(9, "rb2001", c.items);
    COrderDlg& panel = ShowFuturesInstrument("rb2001", c.direction);
    EXPECT_EQ(panel.InstrumentID(), "rb2001");
    EXPECT_EQ(TextOf(Ui(panel).price()), c.price);
    EXPECT_EQ(Ui(panel).price().GetDropList(), c.presets);
    EXPECT_DOUBLE_EQ(panel.PreSettlePrice(), c.preSettle);
    // The same quote again gives the same presets.
    tradecore::PublishQuote(BKOrderInterface::GetBKInterface().QuoteSnapshot(9, "rb2001"), true);
    testing_support::PumpUntilIdle();
    EXPECT_EQ(Ui(panel).price().GetDropList(), c.presets);
    CloseView();
  }
}

// At the limits the feed marks the empty side of the book with its largest double: the panel
// offers the last price and steps from it, as for an empty side; a side beyond the quote's own
// limit prices is no price either. In "跟盘价" a pushed marker leaves the price shown. cu1912:
// tick 10, no decimals, one tick a step.
TEST_F(OrderPanelTest, AtTheLimitsThePanelOffersTheLastPriceAndStepsFromIt) {
  constexpr double kMarker = std::numeric_limits<double>::max();
  // cu1912: one tick of 10 a step around 47000.
  const Entries around{"46960", "46970", "46980", "46990", "市价", "47010", "47020", "47030", "47040"};
  const PresetCase cases[] = {
      {"a buy at limit-up", {{101, 46990}, {102, kMarker}, {125, 47000}}, 0, 1, "47000", around, 0},
      {"a sell at limit-down", {{101, kMarker}, {102, 47010}, {125, 47000}}, 1, 0, "47000", around, 0},
      {"an ask beyond the upper limit", {{102, 480000}, {125, 47000}, {132, 47500}, {133, 46500}}, 0, 1, "47000",
       around, 0},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Order_nSetQuickOrderPriceUnit(1);
    Order_iSetDirectionType(c.directionType);
    SetQuote(9, "cu1912", c.items);
    COrderDlg& panel = ShowFuturesInstrument("cu1912", c.direction);
    EXPECT_EQ(TextOf(Ui(panel).price()), c.price);
    EXPECT_EQ(Ui(panel).price().GetDropList(), c.presets);
    CloseView();
  }

  // In 跟盘价 the price starts from the snapshot's ask, 47010; the pushed marker leaves it there,
  // while a real push of 47020 replaces it.
  Order_iSetDirectionType(1);
  SetQuote(9, "cu1912", {{102, 47010}, {125, 47000}});
  COrderDlg& panel = ShowFuturesInstrument("cu1912");
  ClickButton(*panel.GetPriceTypeButton());
  ASSERT_EQ(TextOf(*panel.GetPriceTypeButton()), "跟盘价");
  Push("cu1912", kMarker, false);
  EXPECT_EQ(TextOf(Ui(panel).price()), "47010");
  Push("cu1912", 47020, false);
  EXPECT_EQ(TextOf(Ui(panel).price()), "47020");
}

// The box upper-cases a typed id while SHFE's are lower case: the panel still finds the
// instrument and goes on with its own id, for the quote, the tick and the closeable volume.
TEST_F(OrderPanelTest, ATypedInstrumentIsFoundWhateverItsCase) {
  SetQuote(9, "cu1912", {{102, 47000}});
  COrderDlg& panel = ShowPanel(kCounterCtp);
  Ui(panel).optionBox().Click();
  Pick(Ui(panel).exchange(), 3);
  // The box is cleared first so the typed text replaces, rather than extends, what the exchange
  // pick put there.
  Ui(panel).instrument().SetWindowText("");  // the user clears the box, then types
  testing_support::TypeInto(Ui(panel).instrument(), "cu1912");
  testing_support::PumpUntilIdle();
  EXPECT_EQ(panel.InstrumentID(), "cu1912");
  EXPECT_EQ(TextOf(Ui(panel).price()), "47000");
  Ui(panel).price().SetFocus();  // the user goes on to the price
  testing_support::PumpUntilIdle();
  CWnd* spin = panel.GetDlgItem(IDC_SPIN_PRICE);
  // A line-up scroll from the price spin raises the price by cu1912's tick: 47000 + 10 = 47010.
  panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(spin->GetSafeHwnd()));
  EXPECT_EQ(TextOf(Ui(panel).price()), "47010") << "the instrument's tick, not 1";
}

TEST_F(OrderPanelTest, PushesMoveThePriceOnlyWhenItFollowsTheQuote) {
  SetQuote(9, "rb2001", {{102, 3500}});
  // cu1912 is chosen first and rb2001 after, so cu1912 stays registered for quotes while no longer
  // shown.
  COrderDlg& panel = ShowFuturesInstrument("cu1912");
  Pick(Ui(panel).instrument(), Ui(panel).instrument().FindStringExact(-1, "rb2001"));
  ASSERT_EQ(TextOf(Ui(panel).price()), "3500.0");

  Push("cu1912", 9999, false);  // registered before, not shown now: only cached
  EXPECT_EQ(TextOf(Ui(panel).price()), "3500.0");
  CMemoryInfo cached;
  // The push for cu1912 reached the quote cache, which returns 1 for a cached symbol.
  EXPECT_EQ(Order_GetMemoryInfoFromMemoryInfoMap("cu1912", cached), 1);

  // The default 指定价 mode ignores live pushes; only a recovery (the last argument) refreshes the
  // price.
  Push("rb2001", 3600, false);  // "指定价": a push leaves the price alone
  EXPECT_EQ(TextOf(Ui(panel).price()), "3500.0");
  Push("rb2001", 3610, true);  // a recovery still refreshes it
  EXPECT_EQ(TextOf(Ui(panel).price()), "3610.0");

  ClickButton(*panel.GetPriceTypeButton());
  EXPECT_EQ(TextOf(*panel.GetPriceTypeButton()), "跟盘价");
  EXPECT_FALSE(panel.IsFixedPrice());
  Push("rb2001", 3700, false);
  EXPECT_EQ(TextOf(Ui(panel).price()), "3700.0");

  // After closing, the cache still holds 3700, so the 3800 push reached neither the panel nor the
  // cached record.
  CloseView();  // the panel leaves the observers with its window
  Push("rb2001", 3800, false);
  ASSERT_EQ(Order_GetMemoryInfoFromMemoryInfoMap("rb2001", cached), 1);
  EXPECT_DOUBLE_EQ(cached.m_vecData.GetK9DataVec().at(0).GetDouble(), 3700.0);
}

TEST_F(OrderPanelTest, OptionSelectorsListUnderlyingsStrikesAndCzceCombinations) {
  COrderDlg& panel = ShowPanel(kCounterCtp);
  // CZCE lists its underlyings once each, in the order of the records, and offers nine strategies.
  Pick(Ui(panel).exchange(), 2);  // CZCE
  EXPECT_EQ(EntriesOf(Ui(panel).instrument()), (Entries{"SR005", "AP010"}));
  EXPECT_EQ(EntriesOf(Ui(panel).instrument1()), (Entries{"SR005", "AP010"}));
  EXPECT_EQ(Ui(panel).strategy().GetCount(), 9);
  Pick(Ui(panel).instrument(), 0);
  // The strikes of SR005's calls and puts, each once and rising; picking the third names the call
  // SR005C5800 and its quote symbol from the first table.
  EXPECT_EQ(EntriesOf(Ui(panel).strike()), (Entries{"5000", "5400", "5800"}));
  Pick(Ui(panel).strike(), 2);
  EXPECT_EQ(panel.InstrumentID(), "SR005C5800");
  EXPECT_EQ(panel.QuoteSymbol(), "m;SR005C5800");

  // The straddle fills row 2 with the put of the same underlying and strike, and its direction is
  // set for the user and locked.
  Pick(Ui(panel).strategy(), 7);  // straddle: the put of the same side and strike
  EXPECT_EQ(TextOf(Ui(panel).instrument1()), "SR005");
  EXPECT_EQ(TextOf(Ui(panel).direction1()), "买入看跌期权");
  EXPECT_EQ(EntriesOf(Ui(panel).strike1()), (Entries{"5800"}));
  EXPECT_EQ(TextOf(Ui(panel).strike1()), "5800");
  EXPECT_FALSE(Ui(panel).direction1().IsWindowEnabled());
  // The row-2 leg's quote arrives as the quote side recovers it.
  CMemoryInfo quote;
  quote.m_cMarket = 'm';
  quote.m_strSymbol = "m;SR005C5800";
  for (const auto& [item, value] : QuoteItems{{101, 211.5}, {102, 212.0}, {125, 211.5}, {129, 209.0}}) {
    quote.m_vecData.Add(K9Format(item, value));
  }
  // Published as a recovery, so the price takes the item-102 value 212.0 even in fixed-price mode.
  tradecore::PublishQuote(quote, true);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(TextOf(Ui(panel).price()), "212.0");
  EXPECT_FALSE(testing_support::SaveWindowPicture(Frame(), "order_panel_czce_straddle").empty());
  // The strangle lists only strikes below 5800 and preselects the largest of them, 5400.
  Pick(Ui(panel).strategy(), 8);  // strangle: the largest strike below
  EXPECT_EQ(EntriesOf(Ui(panel).strike1()), (Entries{"5000", "5400"}));
  EXPECT_EQ(TextOf(Ui(panel).strike1()), "5400");
  Pick(Ui(panel).direction(), 1);  // the second leg follows the side
  EXPECT_EQ(TextOf(Ui(panel).direction1()), "卖出看跌期权");

  // DCE offers seven strategies, lacking the two CZCE combinations at indices 7 and 8, and lists
  // m1707 and c2001 once each despite the interleaved records; m1707's strikes are 2500 and 2600.
  Pick(Ui(panel).exchange(), 1);  // DCE: no CZCE combinations, "-" ids
  EXPECT_EQ(Ui(panel).strategy().GetCount(), 7);
  EXPECT_EQ(EntriesOf(Ui(panel).instrument()), (Entries{"m1707", "c2001"}));
  Pick(Ui(panel).instrument(), 0);
  EXPECT_EQ(EntriesOf(Ui(panel).strike()), (Entries{"2500", "2600"}));
  Pick(Ui(panel).strike(), 0);
  EXPECT_EQ(panel.InstrumentID(), "m1707-C-2500");
}

TEST_F(OrderPanelTest, ATwoLegChoiceEndsTheAutomaticOffsetAndLocksItsToggle) {
  COrderDlg& panel = ShowFuturesInstrument("rb2001");
  // The toggle turns the automatic offset on; entering option mode turns it off and locks it, so a
  // second click changes nothing.
  ClickButton(*panel.GetOpenCloseButton());
  EXPECT_TRUE(panel.IsAutoOpenClose());
  EXPECT_EQ(TextOf(*panel.GetOpenCloseButton()), "自动");
  Ui(panel).optionBox().Click();  // option mode: "自选组合", a two-leg order
  testing_support::PumpUntilIdle();
  EXPECT_FALSE(panel.IsAutoOpenClose());
  EXPECT_EQ(TextOf(*panel.GetOpenCloseButton()), "开平");
  ClickButton(*panel.GetOpenCloseButton());
  EXPECT_FALSE(panel.IsAutoOpenClose());

  // The arbitrage and hedge boxes exclude each other and set the panel's hedge flag: arbitrage
  // '2', hedge '3', and '1' once neither is checked.
  Ui(panel).arbitrageBox().Click();
  EXPECT_EQ(Order_GetOrderDlgHedge(), '2');
  Ui(panel).hedgeBox().Click();
  EXPECT_EQ(Ui(panel).arbitrageBox().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(Order_GetOrderDlgHedge(), '3');
  Ui(panel).hedgeBox().Click();
  EXPECT_EQ(Ui(panel).hedgeBox().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(Order_GetOrderDlgHedge(), '1');
}

CThostFtdcOrderFieldEx RestingClose(const char* sysID, int volume) {
  // A resting rb2001 order with first offset flag '1' and VolumeTotal lots left, which the split
  // preview treats as a close to cancel.
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderSysID, sysID);
  fixed_text::SetText(order.ExchangeID, "SHFE");
  fixed_text::SetText(order.InstrumentID, "rb2001");
  order.Direction = '0';
  order.CombOffsetFlag[0] = '1';
  order.OrderStatus = '3';
  order.VolumeTotal = volume;
  return order;
}

struct SplitPreviewCase {
  int shortPosition;
  int resting;
  const char* volume;
  const char* preview;
  bool sseOption = false;  // an SSE call on the ma option counter, whose positions hold hedge flag '5'
};

TEST_F(OrderPanelTest, TheAutomaticOffsetPreviewsHowAnOrderSplits) {
  // A short position of 3: 5 lots close 3 then open 2, and 2 lots only close. With 2 lots resting,
  // 5 lots cancel the resting close and close 3, while 1 lot shows nothing; without a position
  // nothing is shown. The last case repeats the first on an SSE call of the ma option counter.
  const SplitPreviewCase cases[] = {
      {3, 0, "5", "先平仓3手, 再开仓2手"}, {3, 0, "2", "平仓2手"},
      {3, 2, "5", "撤原平仓单2手，平仓3手"}, {3, 2, "1", ""},
      {0, 0, "5", ""},
      {3, 0, "5", "先平仓3手, 再开仓2手", true},
  };
  for (const SplitPreviewCase& c : cases) {
    SCOPED_TRACE(std::string(c.volume) + " of " + std::to_string(c.shortPosition) + (c.sseOption ? " SSE" : ""));
    if (c.shortPosition > 0) {
      CThostFtdcInvestorPositionFieldEx position{};
      fixed_text::SetText(position.InstrumentID, c.sseOption ? "510050C1906M02010" : "rb2001");
      position.PosiDirection = '3';
      position.HedgeFlag = c.sseOption ? '5' : '1';
      position.Position = c.shortPosition;
      tradecore::AddPosition(position);
    }
    if (c.resting > 0) tradecore::AddOrderReturn(RestingClose("1", c.resting));
    // The SSE case needs the option counter's panel and picks its exchange, a one-leg strategy,
    // the underlying and the strike.
    COrderDlg& panel = c.sseOption ? ShowPanel(kCounterJz) : ShowFuturesInstrument("rb2001");
    if (c.sseOption) {
      Pick(Ui(panel).exchange(), 0);  // SSE
      Pick(Ui(panel).strategy(), 0);  // one leg: the automatic offset is open to it
      Pick(Ui(panel).instrument(), 0);
      Pick(Ui(panel).strike(), 0);
      ASSERT_EQ(panel.InstrumentID(), "510050C1906M02010");
    }
    // With the manual offset the split label stays empty; the volume is typed again after the
    // toggle so the preview is recomputed in automatic mode.
    Ui(panel).volume().SetWindowText(c.volume);
    EXPECT_EQ(TextOf(Ui(panel).split()), "") << "manual offset";
    ClickButton(*panel.GetOpenCloseButton());
    Ui(panel).volume().SetWindowText(c.volume);
    EXPECT_EQ(TextOf(Ui(panel).split()), c.preview);
    // The closeable volume is the position less the resting close: 3 − 2 = 1.
    EXPECT_EQ(panel.CloseableVolume(), c.shortPosition - c.resting);
    CloseView();
    // The reset clears the positions, the orders and the tables, so both tables are refilled for
    // the next case.
    tradecore::Reset();
    FillInstrumentTables();
    FillPanelTables();
  }
}

TEST_F(OrderPanelTest, TheLotsHintShowsTheClosableVolumeOrNothingToOpenWithoutAPrice) {
  CThostFtdcInvestorPositionFieldEx position{};
  fixed_text::SetText(position.InstrumentID, "rb2001");
  position.PosiDirection = '3';
  position.HedgeFlag = '1';
  position.Position = 4;
  tradecore::AddPosition(position);
  COrderDlg& panel = ShowFuturesInstrument("rb2001");
  // With 平仓 the hint shows the 4 closable lots; the unit is rb2001's record value of 10.
  Pick(Ui(panel).offset(), 1);
  Ui(panel).price().SetWindowText("3500");
  EXPECT_EQ(TextOf(Ui(panel).lots()), "4 手");
  EXPECT_EQ(TextOf(Ui(panel).unitValue()), "10");
  Pick(Ui(panel).offset(), 0);
  Ui(panel).price().SetWindowText("0");
  // Back on 开仓 with price 0 the estimate is 0 lots.
  EXPECT_EQ(TextOf(Ui(panel).lots()), "0 手") << "no price to divide by";
}

// What can be opened: the available money over the unit and the price, in whole lots within int.
TEST_F(OrderPanelTest, TheOpenEstimateStaysWithinInt) {
  struct Case {
    double available;
    const char* price;
    const char* lots;
  };
  const Case cases[] = {
      {100000, "3500", "2 手"},                 // 100000 / 10 / 3500
      {1e9, "0.0001", "2147483647 手"},         // 1e12 lots: as many as int holds
      {-1e9, "0.0001", "-2147483648 手"},
  };
  COrderDlg& panel = ShowFuturesInstrument("rb2001");
  Pick(Ui(panel).offset(), 0);  // 开仓
  ASSERT_NE(trader_.spi, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    CThostFtdcTradingAccountFieldEx account{};
    account.Available = c.available;
    // The account reaches the panel as the last reply to an account query, through the callback
    // the trader kept.
    trader_.spi->OnRspQryTradingAccount(&account, nullptr, 0, true);
    Ui(panel).price().SetWindowText(c.price);
    EXPECT_EQ(TextOf(Ui(panel).lots()), c.lots);
  }
}

struct CoveredOpenCase {
  int unit;
  int coveredShares;
  const char* lots;
};

TEST_F(OrderPanelTest, ACoveredOpenCountsTheCallsTheCoveredStockCovers) {
  COrderDlg& panel = ShowPanel(kCounterJz);
  Pick(Ui(panel).offset(), 0);  // 开仓
  // Checking the covered box leaves only the sell-call direction.
  Ui(panel).coveredBox().Click();
  ASSERT_EQ(EntriesOf(Ui(panel).direction()), (Entries{"卖出认购期权"}));
  const CoveredOpenCase cases[] = {
      {10000, 25000, "2 手"},  // whole contracts only
      {10000, 9999, "0 手"},
      {0, 25000, "0 手"},      // no unit to divide by
  };
  for (const CoveredOpenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " per contract, " + std::to_string(c.coveredShares) + " shares");
    CThostFtdcInstrumentFieldEx call = Option("510050C1906M02010", "SSE", '5', "2.010");
    call.VolumeMultiple = c.unit;
    fixed_text::SetText(call.szOptUndlCode, "510050");
    // Each case replaces the records with the single call, its unit and underlying set, before it
    // is chosen again.
    tradecore::SetInstrumentRecords({call});
    tradecore::SetCoveredStock("510050", c.coveredShares);
    Pick(Ui(panel).exchange(), 0);  // SSE
    Pick(Ui(panel).instrument(), 0);
    Pick(Ui(panel).strike(), 0);
    ASSERT_EQ(panel.InstrumentID(), "510050C1906M02010");
    EXPECT_EQ(TextOf(Ui(panel).lots()), c.lots);
    EXPECT_EQ(TextOf(Ui(panel).unitValue()), std::to_string(c.unit).c_str());
  }
}

struct CounterResetCase {
  const char* name;
  int counter;
  int exchange;  // position chosen on the futures counter
  int offset;
  Entries exchanges;
  const char* exchangeAfter;
  Entries offsets;
  int offsetAfter;  // -1: none
  bool futuresTools;  // the request for quote shown, the trial margin's estimate emptied
  const char* instrumentAfter;  // in one row, the exchange's second instrument; null: not looked at
};

TEST_F(OrderPanelTest, ALoginToAnotherCounterResetsTheListsKeepingWhatTheyStillHold) {
  const Entries stockExchanges{"SSE-上交所", "SZE-深交所"};
  const Entries futuresExchanges{"CFFEX-中金所", "DCE-大商所", "CZCE-郑商所", "SHFE-上期所"};
  // An exchange index still inside the new list is kept (SZE stays second); one beyond it falls to
  // the first entry (SHFE at 3 becomes SSE). An offset the new list lacks (平今 at 2) leaves no
  // selection; 平仓 keeps index 1.
  const CounterResetCase cases[] = {
      {"平今 has no place on an option counter", kCounterJz, 3, 2, stockExchanges, "SSE-上交所", {"开仓", "平仓"}, -1,
       false, nullptr},
      {"SHFE becomes SSE on a stock counter", kCounterCtpStk, 3, 1, stockExchanges, "SSE-上交所", {"开仓", "平仓"}, 1,
       false, "600036"},
      {"the second exchange stays the second", kCounterCtpOpt, 1, 1, stockExchanges, "SZE-深交所", {"开仓", "平仓"}, 1,
       false, nullptr},
      {"a new futures login keeps both", kCounterCtp, 3, 2, futuresExchanges, "SHFE-上期所", {"开仓", "平仓", "平今"}, 2,
       true, nullptr},
  };
  for (const CounterResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    COrderDlg& panel = ShowPanel(kCounterCtp);
    Pick(Ui(panel).exchange(), c.exchange);
    Pick(Ui(panel).offset(), c.offset);
    // An old estimate is written so the reset's clearing of it can be seen.
    Ui(panel).trialMargin().SetWindowText("12345.00");
    trader_.m_nCounterType = c.counter;
    // The same trader, now with another counter type, receives a second login reset on the same
    // view.
    View().SendMessage(WM_SENDGUITAIEXCHANGE);
    testing_support::PumpUntilIdle();
    EXPECT_EQ(EntriesOf(Ui(panel).exchange()), c.exchanges);
    EXPECT_EQ(TextOf(Ui(panel).exchange()), c.exchangeAfter);
    EXPECT_EQ(EntriesOf(Ui(panel).offset()), c.offsets);
    EXPECT_EQ(Ui(panel).offset().GetCurSel(), c.offsetAfter);
    EXPECT_EQ(testing_support::IsDrawn(Ui(panel).forQuoteButton()), c.futuresTools);
    if (c.futuresTools) {
      EXPECT_EQ(TextOf(Ui(panel).trialMargin()), "") << "a new login starts without an old estimate";
    }
    if (c.instrumentAfter != nullptr) {
      EXPECT_EQ(TextOf(Ui(panel).instrument()), c.instrumentAfter);
    }
    CloseView();
  }
}

TEST_F(OrderPanelTest, AProposalFillsThePanel) {
  SetQuote(9, "rb2001", {{102, 3500}});
  COrderDlg& panel = ShowPanel(kCounterCtp);
  COrderPriceAgent futures;
  futures.m_cMarket = 9;
  futures.m_strSymbol = "rb2001";
  futures.m_dPrice = 3456.2;
  futures.m_nVolume = 5;
  // In a proposal 0 is a sell and 1 a buy.
  futures.m_cDirection = 0;  // sell
  futures.m_nOffset = 1;
  panel.SendMessage(WM_ORDERPRICEAGENT, reinterpret_cast<WPARAM>(&futures));
  // The proposal's volume becomes the closeable volume, though no position was added.
  EXPECT_EQ(panel.CloseableVolume(), 5);
  EXPECT_EQ(TextOf(Ui(panel).exchange()), "SHFE-上期所");
  EXPECT_EQ(Ui(panel).optionBox().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(TextOf(Ui(panel).instrument()), "rb2001");
  EXPECT_EQ(TextOf(Ui(panel).direction()), "卖出");
  // The proposal's price wins over the snapshot's ask of 3500.
  EXPECT_EQ(TextOf(Ui(panel).price()), "3456.2") << "no snapshot for a futures proposal";
  EXPECT_EQ(TextOf(Ui(panel).offset()), "平仓");
  EXPECT_EQ(TextOf(Ui(panel).volume()), "5");
  EXPECT_TRUE(Ui(panel).volume().IsWindowEnabled());
  // A proposal locks the exchange list.
  EXPECT_FALSE(Ui(panel).exchange().IsWindowEnabled());

  // A proposal with a strategy key gets one lot at a time, with the volume edit and its spin
  // locked.
  futures.m_strKey = "STG0001";  // a strategy order: one lot at a time
  panel.SendMessage(WM_ORDERPRICEAGENT, reinterpret_cast<WPARAM>(&futures));
  EXPECT_EQ(TextOf(Ui(panel).volume()), "1");
  EXPECT_FALSE(Ui(panel).volume().IsWindowEnabled());
  EXPECT_FALSE(Ui(panel).volumeSpin().IsWindowEnabled());

  // STD and STG proposals select the combinations at strategy indices 7 and 8 on CZCE; the panel
  // writes the index and a second-leg direction of 1 back into the sender's record.
  for (const auto& [kind, index] : {std::pair{"STD", 7}, std::pair{"STG", 8}}) {
    COrderPriceAgent combination;
    combination.m_cMarket = 'm';
    combination.m_strSymbol = CString(kind) + " SR005C5400&SR005P5400";
    combination.m_cDirection = 1;
    combination.m_cDirection2 = 0;
    panel.SendMessage(WM_ORDERPRICEAGENT, reinterpret_cast<WPARAM>(&combination));
    testing_support::PumpUntilIdle();
    EXPECT_EQ(combination.m_nComboIndex, index) << "the sender's record learns the combination";
    EXPECT_EQ(combination.m_cDirection2, 1);
    EXPECT_EQ(TextOf(Ui(panel).exchange()), "CZCE-郑商所");
    EXPECT_EQ(Ui(panel).strategy().GetCurSel(), index);
    EXPECT_EQ(TextOf(Ui(panel).direction()), "买入看涨期权");
    EXPECT_EQ(TextOf(Ui(panel).direction1()), "买入看跌期权");
  }

  COrderPriceAgent click;  // a price click reads the offset flag the other way round
  click.m_strSymbol = "rb2001";
  click.m_nOffset = 1;
  click.m_dPrice = 12.345;
  // A price click's offset 1 means 开仓, where a proposal's 1 means 平仓; the price is shown as 12.35.
  panel.SendMessage(WM_SENDORDERBYPRICE, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(TextOf(Ui(panel).offset()), "开仓");
  EXPECT_EQ(TextOf(Ui(panel).price()), "12.35");
  // Without a record the message returns 0.
  EXPECT_EQ(panel.SendMessage(WM_ORDERPRICEAGENT, 0), 0) << "no record";
}

struct MarginCase {
  const char* name;
  int exchange;              // position in the futures exchange list
  int strike;                // position in the strike list
  const char* exchangeCode;  // as the trial margin names the exchange
  const char* instrument;
  int strategy;
  int direction;
  const char* price;
  const char* combinationCode;
  const char* combinationFlag;
  const char* priceArgument;
  const char* side;
};

TEST_F(OrderPanelTest, TrialMarginPassesTheOrderBeingPrepared) {
  const MarginCase cases[] = {
      {"straddle sell", 2, 1, "2", "SR005C5400", 3, 1, "12.5", "08", "Y", "12.5", "S"},
      {"strangle buy", 2, 1, "2", "SR005C5400", 4, 0, "12.5", "09", "Y", "12.5", "B"},
      {"single at market", 2, 1, "2", "SR005C5400", 0, 0, "市价", "", "N", "0", "B"},
      {"DCE single", 1, 0, "3", "m1707-C-2500", 0, 0, "12.5", "", "N", "12.5", "B"},
  };
  tradecore::SetMarginAnswer(1234.567);
  COrderDlg& panel = ShowPanel(kCounterCtp);
  for (const MarginCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pick(Ui(panel).exchange(), c.exchange);
    Pick(Ui(panel).instrument(), 0);
    Pick(Ui(panel).strike(), c.strike);
    Pick(Ui(panel).strategy(), c.strategy);
    Pick(Ui(panel).direction(), c.direction);
    Ui(panel).price().SetWindowText(c.price);
    Ui(panel).volume().SetWindowText("3");
    Ui(panel).trialCalcButton().Click();
    // Of the 17 arguments, positions 8, 9, 15 and 16 are copied from the call itself, so they are
    // not checked; a market price passes "0".
    const std::vector<std::string> arguments = tradecore::LastMarginArguments();
    ASSERT_EQ(arguments.size(), 17u);
    const std::vector<std::string> expected{"N", c.exchangeCode, "9999", "u1", c.combinationCode, "O", c.instrument, c.side,
                                            arguments[8], arguments[9], "3", c.priceArgument, "0", "1",
                                            c.combinationFlag, arguments[15], arguments[16]};
    EXPECT_EQ(arguments, expected);
    // The answer 1234.567 is shown with two decimals.
    EXPECT_EQ(TextOf(Ui(panel).trialMargin()), "1234.57");
  }
  // With volume 0 the button makes no call at all, so the earlier estimate stays even though the
  // answer is now 1.0.
  tradecore::SetMarginAnswer(1.0);
  Ui(panel).volume().SetWindowText("0");
  tradecore::ClearCallJournal();
  Ui(panel).trialCalcButton().Click();
  EXPECT_EQ(TextOf(Ui(panel).trialMargin()), "1234.57") << "volume 0 asks nothing";
  EXPECT_TRUE(tradecore::CallJournal().empty());
}

struct QuoteRequestCase {
  const char* name;
  int counter;
  int exchange;
  const char* strike;
  const char* sent;  // "" nothing
};

TEST_F(OrderPanelTest, TheRequestForQuoteNamesTheChosenOption) {
  const QuoteRequestCase cases[] = {
      {"CZCE runs the parts together", kCounterCtp, 2, "5000", "SR005C5000"},
      {"DCE separates them", kCounterCtp, 1, "2500", "m1707-C-2500"},
      {"stock options by month and thousandths", kCounterCtpOpt, 0, "2.010", "510050C1906M02010"},
      {"the ma counter sends nothing", kCounterJz, 0, "2.010", ""},
  };
  for (const QuoteRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    trader_.requests.clear();
    COrderDlg& panel = ShowPanel(c.counter);
    Pick(Ui(panel).exchange(), c.exchange);
    Pick(Ui(panel).instrument(), 0);
    // The strike is found by its text because the lists differ by exchange.
    Pick(Ui(panel).strike(), Ui(panel).strike().FindStringExact(-1, c.strike));
    Ui(panel).forQuoteButton().SendMessage(BM_CLICK);
    // An empty expected id means no request may be sent.
    if (*c.sent == '\0') {
      EXPECT_TRUE(trader_.requests.empty());
    } else {
      ASSERT_EQ(trader_.requests.size(), 1u);
      const CThostFtdcInputForQuoteFieldEx& request = trader_.requests[0];
      EXPECT_EQ(fixed_text::Text(request.InstrumentID), c.sent);
      // The broker and the user come from the session set in SetUp; the user also fills the
      // investor.
      EXPECT_EQ(fixed_text::Text(request.BrokerID), "9999");
      EXPECT_EQ(fixed_text::Text(request.InvestorID), "u1");
      EXPECT_EQ(fixed_text::Text(request.UserID), "u1");
    }
    CloseView();
  }
}

TEST_F(OrderPanelTest, ARefusedRequestForQuoteIsShownAndTheQueryStillEnds) {
  COrderDlg& panel = ShowPanel(kCounterCtp);
  testing_support::ModalScript script;
  // Both message boxes are answered with OK: the empty-instrument warning and the failure.
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  Ui(panel).optionBox().Click();
  Ui(panel).instrument().SetWindowText("");
  // With the instrument empty, the click only warns.
  Ui(panel).forQuoteButton().SendMessage(BM_CLICK);
  Ui(panel).instrument().SetWindowText("rb2001");
  // The request-for-quote call is made to return 1, a failure; the journal is cleared so only the
  // second click's calls are compared.
  tradecore::SetAnswer("Order_ReqForQuoteInsert", 1);
  tradecore::ClearCallJournal();
  Ui(panel).forQuoteButton().SendMessage(BM_CLICK);
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"合约不能为空", "询价请求失败! \r\n调用询价接口失败! "}));
  // Even after the failure the query that was started is stopped.
  EXPECT_EQ(tradecore::CallJournal(),
            (std::vector<std::string>{"Order_StartQuery",
                                      "Order_ReqForQuoteInsert", "Order_StopQuery"}));
}

}  // namespace
