// The panel's layout: one or two rows, by counter family.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "OrderViewFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderMessages.h"

namespace {

// Reads the control's rectangle in screen coordinates and converts it into the panel's client
// coordinates, so every position compared below is measured from the panel's client origin and not
// from the screen.
CRect RectIn(const CWnd& panel, const CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  panel.ScreenToClient(&rect);
  return rect;
}

// One row of the layout table: the counter that logs in, whether the panel stays in two rows
// (option mode) or is cleared to one, and which column groups must be drawn afterwards.
struct LayoutCase {
  const char* name;
  int counter;
  bool twoRows;
  // What the counter reset leaves to be seen; the layout changes none of it.
  bool trialSeen;   // 试算 and the trial margin
  bool hedgeSeen;   // 套利, 套保 and their caption
  bool offsetSeen;  // the offset list, its caption and the 开平 toggle
};

// For each counter and mode, the panel is laid out by the login reset and every expectation then
// ties a control's rectangle to fixed coordinates or to a neighbour's edge, mostly with 5-pixel
// gaps.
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
    // The counter is chosen before the view is shown, so the view and its panel are created for
    // that counter.
    UseCounter(c.counter);
    COrderView& view = ShowView();
    COrderDlg& panel = Panel();
    // Taken before the reset, so the else branches further down can prove that the arbitrage and
    // covered boxes stay where they were when their column is not laid out.
    const CRect arbitrageBefore = RectIn(panel, Ui(panel).arbitrageBox());
    const CRect coveredBefore = RectIn(panel, Ui(panel).coveredBox());
    view.SendMessage(WM_SENDGUITAIEXCHANGE);  // the reset lays the panel out for the current mode
    // Two-row cases keep the mode the reset chose; one-row cases clear option mode explicitly
    // afterwards.
    if (!c.twoRows) panel.SendMessage(WM_CLEAROPTIONMODE);
    // Both messages' layout work must have run before any rectangle is read.
    testing_support::PumpUntilIdle();

    const CRect order = RectIn(panel, Ui(panel).orderButton());
    const CRect trial = RectIn(panel, Ui(panel).trialCalcButton());
    // The trial button ends 5 pixels left of the order button and shares its top.
    EXPECT_EQ(trial.right, order.left - 5);
    EXPECT_EQ(trial.top, order.top);
    // The trial margin starts 15 pixels above the order button's bottom: an order button ending at
    // 40 puts the margin's top at 25.
    EXPECT_EQ(RectIn(panel, Ui(panel).trialMargin()).top, order.bottom - 15);

    const CRect exchange = RectIn(panel, Ui(panel).exchange());
    const CRect instrument = RectIn(panel, Ui(panel).instrument());
    const CRect direction = RectIn(panel, Ui(panel).direction());
    const CRect price = RectIn(panel, Ui(panel).price());
    const CRect spinPrice = RectIn(panel, Ui(panel).priceSpin());
    const CRect volume = RectIn(panel, Ui(panel).volume());
    const CRect offset = RectIn(panel, Ui(panel).offset());
    const CRect priceCaption = RectIn(panel, Ui(panel).priceCaption());
    const CRect priceType = RectIn(panel, *panel.GetPriceTypeButton());
    const CRect openClose = RectIn(panel, *panel.GetOpenCloseButton());
    const CRect offsetCaption = RectIn(panel, Ui(panel).offsetCaption());
    const int row = 50;
    // Captions sit at y 2 in two rows and at y 15 in one row; row 1's edits and lists start at 50.
    const int captionY = c.twoRows ? 2 : 15;
    // In two rows, row 2 sits at 50 unless the row-1 control above it reaches lower: then just under it.
    const CRect strategy = RectIn(panel, Ui(panel).strategy());
    const CRect price1 = RectIn(panel, Ui(panel).price1());
    // Example: with the strategy list at y 25 and 30 high its bottom is 55, so the exchange starts
    // at 55; with a list 20 high (bottom 45) it stays at 50. The left edge is 2 in two rows and 7
    // in one.
    EXPECT_EQ(exchange.TopLeft(), CPoint(c.twoRows ? 2 : 7, c.twoRows ? std::max(row, strategy.bottom) : row));
    EXPECT_EQ(RectIn(panel, Ui(panel).optionBox()).TopLeft(), c.twoRows ? CPoint(2, 2) : CPoint(7, 13));
    EXPECT_EQ(RectIn(panel, Ui(panel).exchangeCaption()).right, exchange.right);
    EXPECT_EQ(RectIn(panel, Ui(panel).exchangeCaption()).top, captionY);
    // The instrument follows the exchange with a 5-pixel gap, so its left is the exchange's left
    // (2 or 7) plus its width plus 5, hence width + 7 or width + 12.
    EXPECT_EQ(instrument.left, exchange.Width() + (c.twoRows ? 7 : 12));
    EXPECT_EQ(price.top, c.twoRows ? std::max(row, price1.bottom) : row);
    EXPECT_EQ(priceCaption.right, price.right);
    EXPECT_EQ(priceCaption.top, captionY);
    // The expression reduces to price.right: the spin's left edge must meet the edit's right edge
    // exactly.
    EXPECT_EQ(spinPrice.left, price.right - 4 + 4) << "beside the edit's width before enlarging";
    EXPECT_EQ(volume.left, spinPrice.right + 5);
    // Unlike the exchange and the price, the offset list stays at y 50 in both modes.
    EXPECT_EQ(offset.top, row);
    EXPECT_EQ(offsetCaption.right, offset.right);
    // The price-type toggle covers its caption: 5 pixels further left, the same right edge and 3
    // pixels taller.
    EXPECT_EQ(priceType.left, priceCaption.left - 5);
    EXPECT_EQ(priceType.right, priceCaption.right);
    EXPECT_EQ(priceType.top, c.twoRows ? 2 : 13);
    EXPECT_EQ(priceType.Height(), priceCaption.Height() + 3);
    EXPECT_EQ(openClose.left, offsetCaption.left - 5);
    EXPECT_EQ(RectIn(panel, Ui(panel).split()).right, openClose.right);
    // The split label hangs under the open/close toggle, right-aligned with it, 1 pixel below in
    // two rows and 2 in one.
    EXPECT_EQ(RectIn(panel, Ui(panel).split()).top, openClose.bottom + (c.twoRows ? 1 : 2));
    for (const CWnd* trial : std::initializer_list<const CWnd*>{&Ui(panel).trialCalcButton(), &Ui(panel).trialMargin()}) {
      EXPECT_EQ(testing_support::IsDrawn(*trial), c.trialSeen) << "trial " << trial->GetDlgCtrlID();
    }
    for (const CWnd* hedgeColumn : std::initializer_list<const CWnd*>{&Ui(panel).arbitrageBox(), &Ui(panel).hedgeBox()}) {
      EXPECT_EQ(testing_support::IsDrawn(*hedgeColumn), c.hedgeSeen) << "hedge " << hedgeColumn->GetDlgCtrlID();
    }
    // Without a logged-in counter the hedge caption's visibility is not checked.
    if (c.counter != kNoCounter) {
      EXPECT_EQ(testing_support::IsDrawn(Ui(panel).hedgeCaption()), c.hedgeSeen);
    }
    for (const CWnd* offsetColumn :
         std::initializer_list<const CWnd*>{&Ui(panel).offset(), &Ui(panel).offsetCaption(), panel.GetOpenCloseButton()}) {
      // The break runs on the first pass, so for kNoCounter none of the three offset controls is
      // checked at all.
      if (c.counter == kNoCounter) break;  // without a login the template's state stays
      EXPECT_EQ(testing_support::IsDrawn(*offsetColumn), c.offsetSeen) << "offset " << offsetColumn->GetDlgCtrlID();
    }
    // In every case the price caption stays hidden, whatever the mode or counter.
    EXPECT_FALSE(testing_support::IsDrawn(Ui(panel).priceCaption())) << "under the price-type toggle, never shown";

    const CRect arbitrage = RectIn(panel, Ui(panel).arbitrageBox());
    const CRect hedge = RectIn(panel, Ui(panel).hedgeBox());
    const CRect covered = RectIn(panel, Ui(panel).coveredBox());
    // The arbitrage/hedge column is laid out in one row for every counter, but in two rows only
    // for the CTP futures counter; two-row kNoCounter and option counters fall to the not-moved
    // branch.
    const bool hedgeColumn = !c.twoRows || c.counter == kCounterCtp;
    if (hedgeColumn && c.twoRows) {
      // The column would lie under 试算 and the trial margin: each box moves down just clear of them.
      EXPECT_EQ(arbitrage.TopLeft(), CPoint(offset.right + 5, RectIn(panel, Ui(panel).trialMargin()).bottom));
      EXPECT_EQ(hedge.TopLeft(), CPoint(offset.right + 5, arbitrage.bottom));
      EXPECT_EQ(RectIn(panel, Ui(panel).hedgeCaption()).right, hedge.right);
      EXPECT_EQ(RectIn(panel, Ui(panel).hedgeCaption()).top, trial.bottom);
    } else if (hedgeColumn) {
      // In one row the two boxes sit at the fixed y 44 and 59, 15 pixels apart.
      EXPECT_EQ(arbitrage.TopLeft(), CPoint(offset.right + 5, 44));
      EXPECT_EQ(hedge.TopLeft(), CPoint(offset.right + 5, 59));
      EXPECT_EQ(RectIn(panel, Ui(panel).hedgeCaption()).right, hedge.right);
      EXPECT_EQ(RectIn(panel, Ui(panel).hedgeCaption()).top, captionY);
    } else {
      EXPECT_EQ(arbitrage, arbitrageBefore) << "not moved";
    }
    const bool optionCounter = c.counter == kCounterJz || c.counter == kCounterCtpOpt;
    if (c.twoRows && optionCounter) {
      // The unit's caption ends where its value starts; the covered box and the lots stand under it.
      const CRect unitValue = RectIn(panel, Ui(panel).unitValue());
      // The option counters' unit column stacks three controls at the same left: the unit value at
      // y 34, the covered box at its bottom and the lots at the covered box's bottom.
      EXPECT_EQ(unitValue.TopLeft(), CPoint(offset.right + 5, 34));
      EXPECT_EQ(covered.TopLeft(), CPoint(offset.right + 5, unitValue.bottom));
      EXPECT_EQ(RectIn(panel, Ui(panel).lots()).TopLeft(), CPoint(offset.right + 5, covered.bottom));
      const CRect yearMonth = RectIn(panel, Ui(panel).yearMonth());
      // On option counters the year-month list stands between the instrument and the strike, with
      // 5-pixel gaps in each row.
      EXPECT_EQ(yearMonth.left, instrument.right + 5);
      EXPECT_EQ(RectIn(panel, Ui(panel).strike()).left, yearMonth.right + 5);
      EXPECT_EQ(RectIn(panel, Ui(panel).yearMonth1()).left, RectIn(panel, Ui(panel).instrument1()).right + 5);
      EXPECT_TRUE(testing_support::IsDrawn(Ui(panel).yearMonth()));
    } else {
      EXPECT_EQ(covered, coveredBefore) << "not moved";
    }
    if (c.twoRows) {
      EXPECT_EQ(strategy.TopLeft(), CPoint(2, 25));
      // Row 2 starts with the strategy list at x 2, so the second instrument's left is 2 + the
      // strategy's width + a 5-pixel gap.
      EXPECT_EQ(RectIn(panel, Ui(panel).instrument1()).left, RectIn(panel, Ui(panel).strategy()).Width() + 7);
      // The strike follows the year-month list on option counters and the instrument otherwise.
      EXPECT_EQ(RectIn(panel, Ui(panel).strike()).left,
                (optionCounter ? RectIn(panel, Ui(panel).yearMonth()) : instrument).right + 5);
      EXPECT_EQ(direction.left, RectIn(panel, Ui(panel).strike()).right + 5);
      EXPECT_EQ(RectIn(panel, Ui(panel).price1()).top, 25);
    } else {
      // In one row the direction follows the instrument directly, and the strategy list is hidden.
      EXPECT_EQ(direction.left, instrument.right + 5);
      EXPECT_FALSE(testing_support::IsDrawn(Ui(panel).strategy()));
    }
    // Each case ends by closing the view, resetting the trading core and refilling the instrument
    // tables, so the next case starts from the same data.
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

bool Overlap(const CRect& a, const CRect& b) {
  // Strict comparisons: rectangles that only share an edge, such as the price edit and its spin,
  // do not count as overlapping.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A toggle button is drawn over its column caption on purpose: the two are one control to the eye.
bool ToggleOverItsCaption(UINT a, UINT b) {
  // Matches the pair in either order, since the ids arrive in their kPanelControls order.
  auto pair = [&](UINT x, UINT y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(IDC_BTN_PRICETYPE, IDC_STC_PRICE) || pair(IDC_BTN_OPENCLOSE, IDC_STC_OFFSET);
}

// Each counter type in each mode it allows: no two controls that are drawn overlap.
TEST_F(OrderViewTest, NoTwoShownControlsOverlap) {
  struct Case {
    // The name also serves as the saved picture's name.
    const char* name;  // also the picture's
    int counter;
    bool twoRows;
  };
  // Only the modes each counter allows are listed; no case runs without a counter.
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
    // Every case first clears option mode, and two-row cases then click the option box back on, so
    // each mode is reached by the same path; the click is made only while the box is unchecked.
    panel.SendMessage(WM_CLEAROPTIONMODE);
    if (c.twoRows && Ui(panel).optionBox().GetCheck() == 0) Ui(panel).optionBox().Click();
    testing_support::PumpUntilIdle();
    // An ASSERT ends the case if the box does not match the wanted mode, since the overlap checks
    // would then measure the other layout.
    ASSERT_EQ(Ui(panel).optionBox().GetCheck() != 0, c.twoRows);

    std::vector<std::pair<UINT, CRect>> shown;
    for (const UINT id : kPanelControls) {
      CWnd* control = panel.GetDlgItem(static_cast<int>(id));
      // Every listed id must exist on the panel; only drawn controls are collected, with their
      // panel-client rectangles.
      ASSERT_NE(control, nullptr) << id;
      if (testing_support::IsDrawn(*control)) shown.emplace_back(id, RectIn(panel, *control));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Each unordered pair is checked once, j starting after i.
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (ToggleOverItsCaption(shown[i].first, shown[j].first)) continue;
        EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
            << shown[i].first << " and " << shown[j].first;
      }
    }
    // The picture of the whole frame must be saved for each case.
    EXPECT_FALSE(testing_support::SaveWindowPicture(Frame(), c.name).empty());
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// The option counter's panel in option mode with a single option ("一般单式"), as the terminal
// shows it: the covered box, the contract unit and the openable lots are seen, and every control
// shown is whole: inside the panel with the margin its left column keeps, clear of every other,
// and drawn.
TEST_F(OrderViewTest, TheOptionPanelShowsEveryControlWhole) {
  // The margin from each edge the controls must keep.
  constexpr int kMargin = 2;  // the 期权 box's and the left column's distance from the panel's edges
  for (const int counter : {kCounterJz, kCounterCtpOpt}) {
    SCOPED_TRACE(counter);
    UseCounter(counter);
    COrderView& view = ShowView(1280, 300);  // the terminal's width
    COrderDlg& panel = Panel();
    view.SendMessage(WM_SENDGUITAIEXCHANGE);
    // Option mode is switched on if needed, then the first strategy is picked and a price typed,
    // so the unit and the lots have values to show.
    if (Ui(panel).optionBox().GetCheck() == 0) Ui(panel).optionBox().Click();
    ASSERT_TRUE(testing_support::PickComboEntry(Ui(panel).strategy(), 0));
    testing_support::TypeInto(Ui(panel).price(), "0.05");  // the unit and the lots are told
    testing_support::PumpUntilIdle();
    ASSERT_EQ(TextOf(Ui(panel).strategy()), "一般单式");
    for (const CWnd* unitColumn :
         std::initializer_list<const CWnd*>{&Ui(panel).coveredBox(), &Ui(panel).lots(), &Ui(panel).unitValue()}) {
      ASSERT_TRUE(testing_support::IsDrawn(*unitColumn)) << unitColumn->GetDlgCtrlID();
    }

    CRect client;
    panel.GetClientRect(&client);
    // DeflateRect moves each side in by 2: a client of 0,0–600,300 becomes 2,2–598,298, and each
    // shown control must lie within it.
    client.DeflateRect(kMargin, kMargin);
    std::vector<std::pair<UINT, CRect>> shown;
    for (const UINT id : kPanelControls) {
      CWnd* control = panel.GetDlgItem(static_cast<int>(id));
      ASSERT_NE(control, nullptr) << id;
      if (!testing_support::IsDrawn(*control)) continue;
      const CRect rect = RectIn(panel, *control);
      const bool inside = rect.left >= client.left && rect.top >= client.top && rect.right <= client.right &&
                          rect.bottom <= client.bottom;
      EXPECT_TRUE(inside) << id << " reaches the panel's edge: " << rect.left << "," << rect.top << " "
                                     << rect.right << "," << rect.bottom;
      // A control that is shown must also paint pixels; the message carries its text to identify
      // it.
      EXPECT_TRUE(testing_support::LeavesPixels(*control)) << id << " \"" << TextOf(*control).GetString() << "\"";
      shown.emplace_back(id, rect);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (ToggleOverItsCaption(shown[i].first, shown[j].first)) continue;
        const CRect& a = shown[i].second;
        const CRect& b = shown[j].second;
        EXPECT_FALSE(Overlap(a, b)) << shown[i].first << " " << a.left << "," << a.top << " " << a.right << ","
                                    << a.bottom << " and " << shown[j].first << " " << b.left << "," << b.top << " "
                                    << b.right << "," << b.bottom;
      }
    }
    // The counter's number makes each picture's name distinct.
    EXPECT_FALSE(testing_support::SaveWindowPicture(Frame(), "panel-option-single-" + std::to_string(counter)).empty());
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

// Clearing option mode twice must leave the same one-row layout: the message returns 0 each time,
// and the price edit's size from the first pass must not change on the second.
TEST_F(OrderViewTest, ClearingOptionModeTwiceStaysOnOneRow) {
  UseCounter(kCounterCtp);
  ShowView();
  COrderDlg& panel = Panel();
  CSize priceSize;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(panel.SendMessage(WM_CLEAROPTIONMODE), 0);
    if (i == 0) priceSize = RectIn(panel, Ui(panel).price()).Size();
    EXPECT_EQ(RectIn(panel, Ui(panel).price()).Size(), priceSize) << "laid out again, the edit keeps its size";
    EXPECT_EQ(Ui(panel).optionBox().GetCheck(), BST_UNCHECKED);
    // The one-row exchange position, (7, 50), as in the layout test.
    EXPECT_EQ(RectIn(panel, Ui(panel).exchange()).TopLeft(), CPoint(7, 50));
    EXPECT_FALSE(testing_support::IsDrawn(Ui(panel).strike()));
  }
}

// The panel's client is the view's client with a floor of 500 × 300; shrinking the frame to 300 ×
// 200 leaves the panel at exactly the floor.
TEST_F(OrderViewTest, ThePanelFillsTheViewWithAFloorAndFollowsAResize) {
  ShowView(1000, 400);
  COrderDlg& panel = Panel();
  CRect client;
  panel.GetClientRect(&client);
  CRect view;
  panel.GetParent()->GetClientRect(&view);
  EXPECT_EQ(client.Width(), std::max(500, view.Width()));
  EXPECT_EQ(client.Height(), std::max(300, view.Height()));
  Frame().MoveWindow(0, 0, 300, 200);
  testing_support::PumpUntilIdle();
  panel.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 500);
  EXPECT_EQ(client.Height(), 300);
}

}  // namespace
