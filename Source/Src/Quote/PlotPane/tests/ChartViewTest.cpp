// The chart view in a frame over the simulated market: layout and studies, loading symbols and
// appending ticks, the gates of a symbol change, market statuses and the day's bounds.
#include "ChartFixture.h"

#include <functional>

#include "TestSupport/UiTest.h"

namespace {

using plotpane_testing::ChartFixture;
using plotpane_testing::FuturesDay;
using plotpane_testing::IndexDay;

class ChartLayoutTest : public ChartFixture {};

TEST_F(ChartLayoutTest, LaysPanesOutByTheIntegerRuleUnderThe22PixelTitle) {
  const struct {
    const char* name;
    CSymbolInfo symbol;
    std::vector<CRect> rects;
  } cases[] = {
      {"with volume: two panes", CSymbolInfo(9, "cu1912"), {CRect(0, 20, 301, 140), CRect(0, 140, 301, 200)}},
      {"without volume: one pane", CSymbolInfo(27, "000001"), {CRect(0, 20, 301, 201)}},
  };
  for (const auto& c : cases) {
    JWChartView& view = Open(c.symbol);
    view.m_nViewNameHeight = 22;
    view.MoveWindow(0, 0, 300, 200);
    testing_support::PumpUntilIdle();
    EXPECT_EQ(view.PaneRects(), c.rects) << c.name;
    for (std::size_t i = 0; i < view.Panes().size(); ++i) {
      EXPECT_EQ(testing_support::IsDrawn(*view.Panes()[i]), i < c.rects.size()) << c.name << " pane " << i;
    }
    view.changeLayout(0);
    EXPECT_EQ(view.PaneCount(), static_cast<int>(c.rects.size())) << c.name << ": changeLayout(0) keeps the count";
    frame_.Close();
  }
}

TEST_F(ChartLayoutTest, ChoosesTheVolumeStudyByTheSymbolsItems) {
  const struct {
    const char* name;
    std::vector<WORD> tickItems;
    int secondStudy;
    int panes;
  } cases[] = {
      {"neither", {143, 125}, -1, 1},
      {"413", {143, 125, 413}, 16, 2},
      {"483", {143, 125, 483}, 17, 2},
      {"both", {143, 125, 413, 483}, 17, 2},
  };
  for (const auto& c : cases) {
    backend().SetService(9, c.tickItems, 125);
    JWChartView& view = Open(CSymbolInfo(9, "cu1912"));
    ASSERT_EQ(view.StudyTypes().size(), 2u) << c.name;
    EXPECT_EQ(view.StudyTypes()[0], std::vector<int>{113}) << c.name;
    EXPECT_EQ(view.StudyTypes()[1], std::vector<int>{c.secondStudy}) << c.name;
    EXPECT_EQ(view.PaneCount(), c.panes) << c.name;
    ASSERT_NE(view.Panes()[0]->Study(), nullptr);
    EXPECT_EQ(view.Panes()[0]->Study()->StudyType(), 113) << c.name;
    if (c.panes == 2) {
      ASSERT_NE(view.Panes()[1]->Study(), nullptr);
      EXPECT_EQ(view.Panes()[1]->Study()->StudyType(), c.secondStudy) << c.name;
    }
    frame_.Close();
  }
}

class ChartFeedTest : public ChartFixture {};

TEST_F(ChartFeedTest, FallsBackFromTheTickPriceItemTo101AndThen505) {
  JWChartView& view = Open();
  const struct {
    const char* name;
    std::vector<WORD> tickItems;
    int tickPriceItem;
    bool found;
    int priceItem;
    int priceIndex;
  } cases[] = {
      {"the back end's item", {143, 125, 101}, 125, true, 125, 1},
      {"none named: 101", {143, 101, 505}, -1, true, 101, 1},
      {"named but absent: 101", {143, 101}, 125, true, 101, 1},
      {"no 101: 505", {505, 143}, 125, true, 505, 0},
      {"no price at all", {143, 413}, 125, false, 0, -1},
      {"no time item", {125, 413}, 125, false, 0, 0},
  };
  for (const auto& c : cases) {
    backend().SetService(40, c.tickItems, c.tickPriceItem);
    std::vector<WORD> items;
    int priceItem = 0, priceIndex = -1, index143 = -1, index413 = -1, index483 = -1;
    EXPECT_EQ(view.bGetItemNoIndexBySymbol(items, priceItem, priceIndex, index143, index413, index483, 40, "x"),
              c.found)
        << c.name;
    if (c.found) {
      EXPECT_EQ(priceItem, c.priceItem) << c.name;
    }
    EXPECT_EQ(priceIndex, c.priceIndex) << c.name;
  }
}

TEST_F(ChartFeedTest, GetDecimalPointCountsAfterThePoint) {
  const struct {
    const char* text;
    int decimals;
  } cases[] = {{"5", 0}, {"1.2300", 2}, {"5.000", 0}, {"0.125", 3}};
  for (const auto& c : cases) EXPECT_EQ(JWChartView::getDecimalPoint(c.text), c.decimals) << c.text;
}

TEST_F(ChartFeedTest, AppendsNewTicksOnlyWhenTheCountGrows) {
  const auto day = FuturesDay();
  History(day, 0, 10);
  JWChartView& view = Open();
  ASSERT_EQ(view.Repository()->iGetRawDataSize(), 10);

  // Up by 3: the three are fetched and appended.
  History(day, 10, 2);
  backend().AppendTick(9, "cu1912", simulated_day::TickRow(day, 12));
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 13);
  EXPECT_EQ(view.CurrentData().tickCount, 13);

  // Equal, for a symbol without "#": nothing is fetched.
  backend().ClearJournal();
  view.vRecvNewTick(9, "cu1912");
  EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerByStartPosWithItem"), 0);
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 13);

  // Down: the count is taken, the chart stays.
  backend().TruncateTicks(9, "cu1912", 11);
  view.vRecvNewTick(9, "cu1912");
  EXPECT_EQ(view.CurrentData().tickCount, 11);
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 13);
}

TEST_F(ChartFeedTest, ReplacesTheLastPointOfHashSymbolsOnly) {
  simulated_day::DayPlan hash = FuturesDay();
  hash.symbol = "#cu";
  simulated_day::OpenDay(backend(), hash);
  History(hash, 0, 5);
  JWChartView& view = Open(CSymbolInfo(9, "#cu"));
  ASSERT_EQ(view.Repository()->iGetRawDataSize(), 5);
  std::vector<double> changed = simulated_day::TickRow(hash, 4);
  changed[1] += 30;
  backend().ReplaceLastTick(9, "#cu", changed);
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 5);
  EXPECT_DOUBLE_EQ(view.Repository()->RawData().back().price, changed[1]);
}

TEST_F(ChartFeedTest, MoreDecimalsReloadOnceAndThenAppendingResumes) {
  const auto day = FuturesDay();
  History(day, 0, 5);
  JWChartView& view = Open();
  std::vector<double> finer = simulated_day::TickRow(day, 5);
  finer[1] += 0.5;
  backend().ClearJournal();
  backend().AppendTick(9, "cu1912", finer);
  EXPECT_EQ(view.CurrentData().decimals, 1);
  EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerByStartPosWithItem 9:cu1912 0+6"), 1) << "one full reload";
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 6);

  backend().ClearJournal();
  std::vector<double> next = simulated_day::TickRow(day, 6);
  next[1] += 1.5;
  backend().AppendTick(9, "cu1912", next);
  EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerByStartPosWithItem 9:cu1912 6+1"), 1) << "appended";
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 7);
}

TEST_F(ChartFeedTest, ChangeSymbolPassesOnlyItsGates) {
  History(FuturesDay(), 0, 5);
  JWChartView& view = Open();
  JWChartView other;  // a sender that is not the view

  const auto loads = []() { return CountOf(backend().Journal(), "lGetTickerCount"); };
  backend().ClearJournal();
  view.ChangeSymbol(&view, 0, 9, "cu1912", "");
  EXPECT_EQ(loads(), 0) << "the same symbol does nothing";

  view.ForceReChangeSymbol();
  view.ChangeSymbol(&view, 0, 9, "cu1912", "");
  EXPECT_EQ(loads(), 1) << "a forced reload loads the same symbol";
  EXPECT_FALSE(view.ForceReloadSet());

  view.ChangeSymbol(&other, 0, 27, "000001", "");
  EXPECT_EQ(view.ShownSymbol().m_strSymbol, "cu1912") << "group 0 takes only the view's own changes";

  view.ChangeSymbol(&view, 0, 27, "000001", "");
  EXPECT_EQ(view.ShownSymbol().m_strSymbol, "000001");
  EXPECT_EQ(CSymbolRegistry::Instance().SymbolsOf(&view), std::vector<std::string>{"27:000001"});

  view.ChangeSymbol(&view, 0, 0, "", "");
  EXPECT_EQ(view.DrawStateNow(), JWChartView::kDrawUnsupported) << "an empty symbol cannot be shown";
}

TEST_F(ChartFeedTest, FewerThanThreePointsReloadOnANewTick) {
  JWChartView& view = Open();
  ASSERT_EQ(view.Repository()->iGetRawDataSize(), 0);
  simulated_day::FeedDay(backend(), FuturesDay(4));
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 4);
  EXPECT_EQ(view.CurrentData().tickCount, 4);
}

TEST_F(ChartFeedTest, RecoveriesAndCorrectionsOfTheShownSymbolReload) {
  History(FuturesDay(), 0, 5);
  JWChartView& view = Open();
  CMultiMarketStatusInfo recovery;
  CMarketStatus status;
  status.m_cMarket = 9;
  status.m_strCommodity = "cu";
  status.m_lTradeDate = 20241015;
  recovery.Add(status);
  CMultiMarketStatusInfo otherRecovery;
  status.m_strCommodity = "al";
  otherRecovery.Add(status);
  const struct {
    const char* name;
    std::function<void()> notify;
    long reloads;
  } cases[] = {
      {"tick recovery", [] { backend().NotifyTickRecovery(9, "cu1912"); }, 1},
      {"tick recovery of another symbol", [] { backend().NotifyTickRecovery(27, "000001"); }, 0},
      {"memory recovery", [] { backend().NotifyMemory(9, "cu1912", true); }, 1},
      {"new memory", [] { backend().NotifyMemory(9, "cu1912", false); }, 0},
      {"correction T", [] { backend().NotifyDataCorrect(9, "cu1912", 'T'); }, 1},
      {"correction E", [] { backend().NotifyDataCorrect(9, "cu1912", 'E'); }, 0},
      {"correction of another kind", [] { backend().NotifyDataCorrect(9, "cu1912", 'X'); }, 0},
      {"status recovery", [&] { backend().RecoverMarketStatus(recovery); }, 1},
      {"status recovery of another commodity", [&] { backend().RecoverMarketStatus(otherRecovery); }, 0},
  };
  for (const auto& c : cases) {
    backend().ClearJournal();
    c.notify();
    EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerCount 9:cu1912"), c.reloads) << c.name;
    EXPECT_EQ(view.Repository()->iGetRawDataSize(), 5) << c.name;
  }
}

TEST_F(ChartFeedTest, StartsWithTheSyncSymbolOrTheGroupsFirstSupportedOne) {
  const struct {
    const char* name;
    CSymbolInfo sync;
    bool authorised;
    const char* shown;
    int drawState;
  } cases[] = {
      {"the sync symbol", CSymbolInfo(27, "000001"), true, "000001", JWChartView::kDrawNormal},
      {"an unknown one: the group's first", CSymbolInfo(9, "zz9999"), true, "cu1912", JWChartView::kDrawNormal},
      {"service not authorised", CSymbolInfo(27, "000001"), false, "cu1912", JWChartView::kDrawNormal},
  };
  for (const auto& c : cases) {
    VQDQuoteBaseView::SetServiceAuthorised(27, c.authorised);
    JWChartView& view = Open(c.sync);
    EXPECT_EQ(view.ShownSymbol().m_strSymbol, c.shown) << c.name;
    EXPECT_EQ(view.DrawStateNow(), c.drawState) << c.name;
    frame_.Close();
  }
  Client_SetSymbolGroup("自选", {CSymbolInfo(27, "000001")});
  JWChartView& view = Open(CSymbolInfo(9, "zz9999"));
  EXPECT_EQ(view.DrawStateNow(), JWChartView::kDrawNothing) << "no supported symbol in the group";
}

class ChartMarketTest : public ChartFixture {
 protected:
  static CMarketStatus Status(const char* commodity, long date, BYTE state) {
    CMarketStatus status;
    status.m_cMarket = 9;
    status.m_strCommodity = commodity;
    status.m_lTradeDate = date;
    status.m_cState = state;
    return status;
  }
};

TEST_F(ChartMarketTest, ReloadsByTheStateTableOnTheSameDay) {
  History(FuturesDay(), 0, 5);
  JWChartView& view = Open();
  const bool reloads[4][4] = {
      {false, true, true, true},
      {false, true, true, true},
      {false, true, false, false},
      {false, false, false, false},
  };
  for (BYTE stored = 0; stored < 4; ++stored) {
    for (BYTE next = 0; next < 4; ++next) {
      backend().SetMarketStatus(Status("cu", 20241015, stored));
      backend().ClearJournal();
      // The high bits of the state byte are not the state.
      backend().SetMarketStatus(Status("cu", 20241015, static_cast<BYTE>(next | 0xF0)));
      EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerCount") > 0, reloads[stored][next])
          << int(stored) << "->" << int(next);
      EXPECT_EQ(view.MarketState(), next);
    }
  }
}

TEST_F(ChartMarketTest, ANewerDayReloadsAndAnotherCommodityIsIgnored) {
  History(FuturesDay(), 0, 5);
  JWChartView& view = Open();
  backend().SetMarketStatus(Status("cu", 20241015, 3));
  ASSERT_EQ(view.MarketDay(), plotpane::DayNumber(20241015));

  backend().ClearJournal();
  backend().SetMarketStatus(Status("al", 20241016, 1));
  EXPECT_EQ(CountOf(backend().Journal(), "lGetTickerCount"), 0);
  EXPECT_EQ(view.MarketDay(), plotpane::DayNumber(20241015));

  backend().SetMarketStatus(Status("cu", 20241016, 3));
  EXPECT_GT(CountOf(backend().Journal(), "lGetTickerCount"), 0);
  EXPECT_EQ(view.MarketDay(), plotpane::DayNumber(20241016));
  EXPECT_EQ(view.Repository()->iGetRawDataSize(), 5) << "reloaded from the back end";
}

TEST_F(ChartMarketTest, GetMarketInfoTakesTheDayBoundsFromTheSections) {
  JWChartView& view = Open();
  const auto section = [](int sh, int sm, int eh, int em) {
    return CSectionTime{static_cast<BYTE>(sh), static_cast<BYTE>(sm), static_cast<BYTE>(eh), static_cast<BYTE>(em)};
  };
  CSectionTimes two{};
  two[0] = section(9, 0, 10, 15);
  two[1] = section(10, 30, 11, 30);
  CSectionTimes midnight{};
  midnight[0] = section(21, 0, 0, 0);
  CSectionTimes six{};
  for (int i = 0; i < 6; ++i) six[static_cast<std::size_t>(i)] = section(8 + i, 0, 8 + i, 45);
  const struct {
    const char* name;
    const char* symbol;
    bool withSections;
    CSectionTimes sections;
    long open, close;
  } cases[] = {
      {"no sections", "s0", false, {}, 32400, 48600},
      {"two sections", "s2", true, two, 32400, 41400},
      {"first ends at 00:00", "s1", true, midnight, 75600, 0},
      {"six sections", "s6", true, six, 28800, 49500},
  };
  for (const auto& c : cases) {
    backend().AddSymbol(9, c.symbol, "cu");
    if (c.withSections) backend().SetSectionTimes(9, c.symbol, c.sections);
    view.GetMarketInfo(9, c.symbol);
    EXPECT_EQ(view.CurrentData().tradeDay, plotpane::DayNumber(20241015)) << c.name;
    EXPECT_EQ(view.CurrentData().openSeconds, c.open) << c.name;
    EXPECT_EQ(view.CurrentData().closeSeconds, c.close) << c.name;
    EXPECT_EQ(view.Repository()->CurrentData().closeSeconds, c.close) << c.name;
  }
  view.GetMarketInfo(9, "unknown");
  EXPECT_EQ(view.CurrentData().tradeDay, 0);
  EXPECT_EQ(view.CurrentData().openSeconds, 32400);
  EXPECT_EQ(view.CurrentData().closeSeconds, 48600);
}

}  // namespace
