// The panel's layout: one or two rows, by counter family.
#include <algorithm>
#include <utility>
#include <vector>

#include "OrderViewFixture.h"
#include "TradeDesk/OrderMessages.h"

namespace {

// Checks where the order panel puts its controls after a counter reset, in the one-row layout that
// clearing option mode gives and in the two-row layout otherwise. Each case shows the view for a
// counter, sends WM_SENDGUITAIEXCHANGE to the view and perhaps WM_CLEAROPTIONMODE to the panel,
// and pumps messages until idle. It then compares control rectangles that RectIn has turned from
// screen into panel client coordinates. LayoutRectangles pins exact offsets and which groups the
// reset shows, NoTwoShownControlsOverlap checks every pair of visible controls and saves a
// picture, and the last two tests cover repeated clearing and the panel's minimum size. Every loop
// closes the view, resets TradeCore and refills the instrument tables before the next counter is
// used.
CRect RectIn(const CWnd& panel, const CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  panel.ScreenToClient(&rect);
  return rect;
}

// One row of the LayoutRectangles table: the counter to log in with, whether option mode is kept
// (two rows) or cleared (one row), and which control groups must be visible afterwards.
struct LayoutCase {
  const char* name;
  // One of the kCounter* constants given to UseCounter; kNoCounter runs without a trader login,
  // which skips the offset and hedge-caption visibility checks.
  int counter;
  // False makes the loop send WM_CLEAROPTIONMODE after the reset, which collapses the panel to one
  // row.
  bool twoRows;
  // What the counter reset leaves to be seen; the layout changes none of it.
  bool trialSeen;   // 试算 and the trial margin
  bool hedgeSeen;   // 套利, 套保 and their caption
  bool offsetSeen;  // the offset list, its caption and the 开平 toggle
};

TEST_F(OrderViewTest, LayoutRectangles) {
  const LayoutCase cases[] = {
      {"futures, two rows", kCounterCtp, true, true, true, true},
      {"futures, one row", kCounterCtp, false, true, true, true},
      {"stock option, two rows", kCounterJz, true, false, false, true},
      {"CTP stock option, two rows", kCounterCtpOpt, true, false, false, true},
      {"ma stock, one row", kCounterJzStk, false, false, false, false},
      {"CTP stock, one row", kCounterCtpStk, false, false, false, false},
      {"no trader, two rows", kNoCounter, true, true, true, false},
      {"no trader, one row", kNoCounter, false, true, true, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseCounter(c.counter);
    COrderView& view = ShowView();
    COrderDlg& panel = Panel();
    // Taken before the reset, so the cases that must leave the arbitrage and covered boxes alone
    // can compare against their template position.
    const CRect arbitrageBefore = RectIn(panel, panel.m_chkArbitrage);
    const CRect coveredBefore = RectIn(panel, panel.m_chkCovered);
    view.SendMessage(WM_SENDGUITAIEXCHANGE);  // the reset lays the panel out for the current mode
    // Two-row cases skip this and keep whatever layout the reset chose.
    if (!c.twoRows) panel.SendMessage(WM_CLEAROPTIONMODE);
    // Rectangles are read only after pending messages have been processed.
    testing_support::PumpUntilIdle();

    const CRect order = RectIn(panel, panel.m_btnOrder);
    const CRect trial = RectIn(panel, panel.m_btnTrialCalc);
    // 试算 ends 5 pixels left of the order button and is top-aligned with it; the trial margin
    // starts 15 pixels above the button's bottom.
    EXPECT_EQ(trial.right, order.left - 5);
    EXPECT_EQ(trial.top, order.top);
    EXPECT_EQ(RectIn(panel, panel.m_stcTrialMargin).top, order.bottom - 15);

    const CRect exchange = RectIn(panel, panel.m_cmbExchange);
    const CRect instrument = RectIn(panel, panel.m_cmbInstrument);
    const CRect direction = RectIn(panel, panel.m_cmbDirection);
    const CRect price = RectIn(panel, panel.m_edtPrice);
    const CRect spinPrice = RectIn(panel, panel.m_spinPrice);
    const CRect volume = RectIn(panel, panel.m_edtVolume);
    const CRect offset = RectIn(panel, panel.m_cmbOffset);
    const CRect priceCaption = RectIn(panel, panel.m_stcPrice);
    const CRect priceType = RectIn(panel, *panel.GetPriceTypeButton());
    const CRect openClose = RectIn(panel, *panel.GetOpenCloseButton());
    const CRect offsetCaption = RectIn(panel, panel.m_stcOffset);
    // The row top is 50 in one row and for row 2; captions sit at y=2 in two rows and y=15 in one
    // row.
    const int row = 50;
    const int captionY = c.twoRows ? 2 : 15;
    // In two rows, row 2 sits at 50 unless the row-1 control above it reaches lower: then just under it.
    const CRect strategy = RectIn(panel, panel.m_cmbStrategy);
    const CRect price1 = RectIn(panel, panel.m_edtPrice1);
    // The exchange combo starts at x=2 in two rows and x=7 in one; if the strategy combo above
    // ended at 53, the two-row exchange top would be 53 instead of 50.
    EXPECT_EQ(exchange.TopLeft(), CPoint(c.twoRows ? 2 : 7, c.twoRows ? std::max(row, strategy.bottom) : row));
    EXPECT_EQ(RectIn(panel, panel.m_chkOption).TopLeft(), c.twoRows ? CPoint(2, 2) : CPoint(7, 13));
    EXPECT_EQ(RectIn(panel, panel.m_stcExchange).right, exchange.right);
    EXPECT_EQ(RectIn(panel, panel.m_stcExchange).top, captionY);
    // A 5-pixel gap after the exchange combo: its left edge (2 or 7) plus its width plus 5.
    EXPECT_EQ(instrument.left, exchange.Width() + (c.twoRows ? 7 : 12));
    EXPECT_EQ(price.top, c.twoRows ? std::max(row, price1.bottom) : row);
    EXPECT_EQ(priceCaption.right, price.right);
    EXPECT_EQ(priceCaption.top, captionY);
    EXPECT_EQ(spinPrice.left, price.right - 4 + 4) << "beside the edit's width before enlarging";
    EXPECT_EQ(volume.left, spinPrice.right + 5);
    EXPECT_EQ(offset.top, row);
    EXPECT_EQ(offsetCaption.right, offset.right);
    // The price-type toggle covers its caption, reaching 5 pixels further left and 5 (two rows) or
    // 3 (one row) pixels taller; the caption itself is expected hidden and the overlap test
    // exempts the pair.
    EXPECT_EQ(priceType.left, priceCaption.left - 5);
    EXPECT_EQ(priceType.right, priceCaption.right);
    EXPECT_EQ(priceType.top, c.twoRows ? 0 : 13);
    EXPECT_EQ(priceType.Height(), priceCaption.Height() + (c.twoRows ? 5 : 3));
    // The open/close toggle covers the offset caption the same way, and the split line sits just
    // under the toggle.
    EXPECT_EQ(openClose.left, offsetCaption.left - 5);
    EXPECT_EQ(RectIn(panel, panel.m_stcSplit).right, openClose.right);
    EXPECT_EQ(RectIn(panel, panel.m_stcSplit).top, openClose.bottom + (c.twoRows ? 1 : 2));
    // Visibility comes from the reset for the counter family, so one-row and two-row cases expect
    // the same.
    for (const CWnd* trial : std::initializer_list<const CWnd*>{&panel.m_btnTrialCalc, &panel.m_stcTrialMargin}) {
      EXPECT_EQ(trial->IsWindowVisible() != FALSE, c.trialSeen) << "trial " << trial->GetDlgCtrlID();
    }
    for (const CWnd* hedgeColumn : std::initializer_list<const CWnd*>{&panel.m_chkArbitrage, &panel.m_chkHedge}) {
      EXPECT_EQ(hedgeColumn->IsWindowVisible() != FALSE, c.hedgeSeen) << "hedge " << hedgeColumn->GetDlgCtrlID();
    }
    // Without a counter the hedge caption's visibility is not checked.
    if (c.counter != kNoCounter) {
      EXPECT_EQ(panel.m_stcHedge.IsWindowVisible() != FALSE, c.hedgeSeen);
    }
    for (const CWnd* offsetColumn :
         std::initializer_list<const CWnd*>{&panel.m_cmbOffset, &panel.m_stcOffset, panel.GetOpenCloseButton()}) {
      if (c.counter == kNoCounter) break;  // without a login the template's state stays
      EXPECT_EQ(offsetColumn->IsWindowVisible() != FALSE, c.offsetSeen) << "offset " << offsetColumn->GetDlgCtrlID();
    }
    EXPECT_FALSE(panel.m_stcPrice.IsWindowVisible()) << "under the price-type toggle, never shown";

    const CRect arbitrage = RectIn(panel, panel.m_chkArbitrage);
    const CRect hedge = RectIn(panel, panel.m_chkHedge);
    const CRect covered = RectIn(panel, panel.m_chkCovered);
    // The arbitrage/hedge column is placed in every one-row layout and, in two rows, only for the
    // CTP futures counter; other two-row cases keep the template position.
    const bool hedgeColumn = !c.twoRows || c.counter == kCounterCtp;
    if (hedgeColumn && c.twoRows) {
      // The column would lie under 试算 and the trial margin: each box moves down just clear of them.
      EXPECT_EQ(arbitrage.TopLeft(), CPoint(offset.right + 5, RectIn(panel, panel.m_stcTrialMargin).bottom));
      // The hedge box is stacked directly under the arbitrage box, 5 pixels right of the offset
      // combo.
      EXPECT_EQ(hedge.TopLeft(), CPoint(offset.right + 5, arbitrage.bottom));
      EXPECT_EQ(RectIn(panel, panel.m_stcHedge).right, hedge.right);
      EXPECT_EQ(RectIn(panel, panel.m_stcHedge).top, trial.bottom);
    } else if (hedgeColumn) {
      // One-row positions are fixed: arbitrage at y=44, hedge at y=59.
      EXPECT_EQ(arbitrage.TopLeft(), CPoint(offset.right + 5, 44));
      EXPECT_EQ(hedge.TopLeft(), CPoint(offset.right + 5, 59));
      EXPECT_EQ(RectIn(panel, panel.m_stcHedge).right, hedge.right);
      EXPECT_EQ(RectIn(panel, panel.m_stcHedge).top, captionY);
    } else {
      EXPECT_EQ(arbitrage, arbitrageBefore) << "not moved";
    }
    // Only the two option counters in two rows get the covered box, lots, unit value and
    // year-month combos placed; the covered box is indented 8 pixels past the column's x.
    const bool optionCounter = c.counter == kCounterJz || c.counter == kCounterCtpOpt;
    if (c.twoRows && optionCounter) {
      EXPECT_EQ(covered.TopLeft(), CPoint(offset.right + 5 + 8, 47));
      EXPECT_EQ(RectIn(panel, panel.m_stcLots).TopLeft(), CPoint(offset.right + 5, 61));
      EXPECT_EQ(RectIn(panel, panel.m_stcUnitValue).TopLeft(), CPoint(offset.right + 5, 34));
      const CRect yearMonth = RectIn(panel, panel.m_cmbYearMonth);
      EXPECT_EQ(yearMonth.left, instrument.right + 5);
      EXPECT_EQ(RectIn(panel, panel.m_cmbStrike).left, yearMonth.right + 5);
      // Row 1's year-month combo follows row 1's instrument combo by the same 5-pixel gap.
      EXPECT_EQ(RectIn(panel, panel.m_cmbYearMonth1).left, RectIn(panel, panel.m_cmbInstrument1).right + 5);
      EXPECT_TRUE(panel.m_cmbYearMonth.IsWindowVisible());
    } else {
      EXPECT_EQ(covered, coveredBefore) << "not moved";
    }
    if (c.twoRows) {
      // The two-row layout starts row 1 at y=25 with the strategy combo; the strike follows the
      // year-month combo on option counters and the instrument combo otherwise.
      EXPECT_EQ(strategy.TopLeft(), CPoint(2, 25));
      EXPECT_EQ(RectIn(panel, panel.m_cmbInstrument1).left, RectIn(panel, panel.m_cmbStrategy).Width() + 7);
      EXPECT_EQ(RectIn(panel, panel.m_cmbStrike).left,
                (optionCounter ? RectIn(panel, panel.m_cmbYearMonth) : instrument).right + 5);
      EXPECT_EQ(direction.left, RectIn(panel, panel.m_cmbStrike).right + 5);
      EXPECT_EQ(RectIn(panel, panel.m_edtPrice1).top, 25);
    } else {
      // In one row the direction combo follows the instrument directly and the strategy combo is
      // hidden.
      EXPECT_EQ(direction.left, instrument.right + 5);
      EXPECT_FALSE(panel.m_cmbStrategy.IsWindowVisible());
    }
    // Each case ends here so the next counter starts from fresh TradeCore state and refilled
    // instrument tables.
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// Every control of the panel, the toggle buttons included.
constexpr UINT kPanelControls[] = {
    IDC_CMB_EXCHANGE,    IDC_CMB_INSTRUMENT1, IDC_CMB_INSTRUMENT,  IDC_CMB_STRIKE1,     IDC_CMB_STRIKE,
    IDC_CMB_DIRECTION1,  IDC_CMB_DIRECTION,   IDC_EDT_PRICE1,      IDC_EDT_PRICE,       IDC_EDT_VOLUME,
    IDC_CMB_OFFSET,      IDC_BTN_ORDER,       IDC_CHK_OPTION,      IDC_CMB_STRATEGY,    IDC_BTN_SETTING,
    IDC_STC_INSTRUMENT,  IDC_STC_DIRECTION,   IDC_STC_VOLUME,      IDC_STC_PRICE,       IDC_STC_OFFSET,
    IDC_STC_HEDGE,       IDC_STC_EXCHANGE,    IDC_CHK_ARBITRAGE,   IDC_CHK_HEDGE,       IDC_STC_STRIKE,
    IDC_SPIN_VOLUME,     IDC_STC_YEARMONTH,   IDC_CMB_YEARMONTH1,  IDC_CMB_YEARMONTH,   IDC_CHK_COVERED,
    IDC_STC_LOTS,        IDC_STC_UNIT,        IDC_STC_UNITVALUE,   IDC_BTN_FORQUOTE,    IDC_SPIN_PRICE,
    IDC_SPIN_PRICE1,     IDC_STC_SPLIT,       IDC_BTN_TRIALCALC,   IDC_STC_TRIALMARGIN, IDC_BTN_PRICETYPE,
    IDC_BTN_OPENCLOSE,
};

// Comparisons are strict, so rectangles that only share an edge do not overlap: a={0,0,10,10} and
// b={10,0,20,10} give 10<10 false.
bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A toggle button is drawn over its column caption on purpose: the two are one control to the eye.
bool ToggleOverItsCaption(UINT a, UINT b) {
  // Matches the pair in either order.
  auto pair = [&](UINT x, UINT y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(IDC_BTN_PRICETYPE, IDC_STC_PRICE) || pair(IDC_BTN_OPENCLOSE, IDC_STC_OFFSET);
}

// Each counter type in each mode it allows: no two controls that are drawn overlap. (Until the
// window layer keeps a hidden parent's children from drawing, "drawn" is IsWindowVisible.)
TEST_F(OrderViewTest, NoTwoShownControlsOverlap) {
  // One counter in one mode; name is also the file name given to SaveWindowPicture.
  struct Case {
    const char* name;  // also the picture's
    int counter;
    bool twoRows;
  };
  const Case cases[] = {
      {"panel-futures-one-row", kCounterCtp, false}, {"panel-futures-two-rows", kCounterCtp, true},
      {"panel-ma-option", kCounterJz, true},         {"panel-ctp-option", kCounterCtpOpt, true},
      {"panel-ma-stock", kCounterJzStk, false},      {"panel-ctp-stock", kCounterCtpStk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseCounter(c.counter);
    COrderView& view = ShowView();
    COrderDlg& panel = Panel();
    view.SendMessage(WM_SENDGUITAIEXCHANGE);
    // Option mode is cleared for every case, then two-row cases click the option box back on, so
    // their layout comes from the click.
    panel.SendMessage(WM_CLEAROPTIONMODE);
    if (c.twoRows && panel.m_chkOption.GetCheck() == 0) panel.m_chkOption.Click();
    testing_support::PumpUntilIdle();
    // Aborts the test if the box is not in the intended state, since the overlap check would
    // otherwise test the wrong layout.
    ASSERT_EQ(panel.m_chkOption.GetCheck() != 0, c.twoRows);

    std::vector<std::pair<UINT, CRect>> shown;
    for (const UINT id : kPanelControls) {
      CWnd* control = panel.GetDlgItem(static_cast<int>(id));
      // Every listed ID must exist on the panel; a missing one aborts the test.
      ASSERT_NE(control, nullptr) << id;
      // Hidden controls are not compared, wherever they lie.
      if (control->IsWindowVisible()) shown.emplace_back(id, RectIn(panel, *control));
    }
    // Each unordered pair is compared once; all 41 IDs shown would give 820 pairs.
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        // Toggle buttons cover their captions by design, so that pair alone is exempt.
        if (ToggleOverItsCaption(shown[i].first, shown[j].first)) continue;
        EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
            << shown[i].first << " and " << shown[j].first;
      }
    }
    // A non-empty result means the picture of the whole frame was saved under the case name.
    EXPECT_FALSE(testing_support::SaveWindowPicture(Frame(), c.name).empty());
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// Sending WM_CLEAROPTIONMODE a second time must change nothing: the handler returns 0, the option
// box stays unchecked, the exchange combo stays at (7,50) and the strike stays hidden.
TEST_F(OrderViewTest, ClearingOptionModeTwiceStaysOnOneRow) {
  UseCounter(kCounterCtp);
  ShowView();
  COrderDlg& panel = Panel();
  CSize priceSize;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(panel.SendMessage(WM_CLEAROPTIONMODE), 0);
    // The size is taken after the first clear, so the second pass shows that laying out again does
    // not enlarge the edit further.
    if (i == 0) priceSize = RectIn(panel, panel.m_edtPrice).Size();
    EXPECT_EQ(RectIn(panel, panel.m_edtPrice).Size(), priceSize) << "laid out again, the edit keeps its size";
    EXPECT_EQ(panel.m_chkOption.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(RectIn(panel, panel.m_cmbExchange).TopLeft(), CPoint(7, 50));
    EXPECT_FALSE(panel.m_cmbStrike.IsWindowVisible());
  }
}

// The panel's client size is the view's client size with a floor of 500 by 300.
TEST_F(OrderViewTest, ThePanelFillsTheViewWithAFloorAndFollowsAResize) {
  ShowView(1000, 400);
  COrderDlg& panel = Panel();
  CRect client;
  panel.GetClientRect(&client);
  CRect view;
  panel.GetParent()->GetClientRect(&view);
  EXPECT_EQ(client.Width(), std::max(500, view.Width()));
  EXPECT_EQ(client.Height(), std::max(300, view.Height()));
  // Shrinking the frame to 300 by 200 leaves the panel at its floor, 500 by 300.
  Frame().MoveWindow(0, 0, 300, 200);
  testing_support::PumpUntilIdle();
  panel.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 500);
  EXPECT_EQ(client.Height(), 300);
}

}  // namespace
