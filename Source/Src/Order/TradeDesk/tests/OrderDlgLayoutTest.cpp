// The panel's layout: one or two rows, by counter family.
#include "OrderViewFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeDesk/OrderMessages.h"

namespace {

CRect RectIn(const CWnd& panel, const CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  panel.ScreenToClient(&rect);
  return rect;
}

struct LayoutCase {
  const char* name;
  int counter;
  bool twoRows;
};

TEST_F(OrderViewTest, LayoutRectangles) {
  const LayoutCase cases[] = {
      {"futures, two rows", kCounterCtp, true},   {"futures, one row", kCounterCtp, false},
      {"stock option, two rows", kCounterJz, true}, {"no trader, two rows", kNoCounter, true},
      {"no trader, one row", kNoCounter, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseCounter(c.counter);
    COrderView& view = ShowView();
    COrderDlg& panel = Panel();
    const CRect arbitrageBefore = RectIn(panel, panel.m_chkArbitrage);
    const CRect coveredBefore = RectIn(panel, panel.m_chkCovered);
    view.SendMessage(WM_SENDGUITAIEXCHANGE);  // the reset lays the panel out for the current mode
    if (!c.twoRows) panel.SendMessage(WM_CLEAROPTIONMODE);
    testing_support::PumpUntilIdle();

    const CRect order = RectIn(panel, panel.m_btnOrder);
    const CRect trial = RectIn(panel, panel.m_btnTrialCalc);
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
    const int row = 50;
    const int captionY = c.twoRows ? 2 : 15;
    EXPECT_EQ(exchange.TopLeft(), CPoint(c.twoRows ? 2 : 7, row));
    EXPECT_EQ(RectIn(panel, panel.m_chkOption).TopLeft(), c.twoRows ? CPoint(2, 2) : CPoint(7, 13));
    EXPECT_EQ(RectIn(panel, panel.m_stcExchange).right, exchange.right);
    EXPECT_EQ(RectIn(panel, panel.m_stcExchange).top, captionY);
    EXPECT_EQ(instrument.left, exchange.Width() + (c.twoRows ? 7 : 12));
    EXPECT_EQ(price.top, row);
    EXPECT_EQ(priceCaption.right, price.right);
    EXPECT_EQ(priceCaption.top, captionY);
    EXPECT_EQ(spinPrice.left, price.right - 4 + 4) << "beside the edit's width before enlarging";
    EXPECT_EQ(volume.left, spinPrice.right + 5);
    EXPECT_EQ(offset.top, row);
    EXPECT_EQ(offsetCaption.right, offset.right);
    EXPECT_EQ(priceType.left, priceCaption.left - 5);
    EXPECT_EQ(priceType.right, priceCaption.right);
    EXPECT_EQ(priceType.top, c.twoRows ? 0 : 13);
    EXPECT_EQ(priceType.Height(), priceCaption.Height() + (c.twoRows ? 5 : 3));
    EXPECT_EQ(openClose.left, offsetCaption.left - 5);
    EXPECT_EQ(RectIn(panel, panel.m_stcSplit).right, openClose.right);
    EXPECT_EQ(RectIn(panel, panel.m_stcSplit).top, openClose.bottom + (c.twoRows ? 1 : 2));
    EXPECT_TRUE(testing_support::IsDrawn(panel.m_stcPrice)) << "the layout shows what it places";

    const CRect arbitrage = RectIn(panel, panel.m_chkArbitrage);
    const CRect hedge = RectIn(panel, panel.m_chkHedge);
    const CRect covered = RectIn(panel, panel.m_chkCovered);
    const bool hedgeColumn = !c.twoRows || c.counter == kCounterCtp;
    if (hedgeColumn) {
      EXPECT_EQ(arbitrage.TopLeft(), CPoint(offset.right + 5, 44));
      EXPECT_EQ(hedge.TopLeft(), CPoint(offset.right + 5, 59));
      EXPECT_EQ(RectIn(panel, panel.m_stcHedge).right, hedge.right);
      EXPECT_EQ(RectIn(panel, panel.m_stcHedge).top, captionY);
    } else {
      EXPECT_EQ(arbitrage, arbitrageBefore) << "not moved";
    }
    if (c.twoRows && c.counter == kCounterJz) {
      EXPECT_EQ(covered.TopLeft(), CPoint(offset.right + 5 + 8, 47));
      EXPECT_EQ(RectIn(panel, panel.m_stcLots).TopLeft(), CPoint(offset.right + 5, 61));
      EXPECT_EQ(RectIn(panel, panel.m_stcUnitValue).TopLeft(), CPoint(offset.right + 5, 34));
      const CRect yearMonth = RectIn(panel, panel.m_cmbYearMonth);
      EXPECT_EQ(yearMonth.left, instrument.right + 5);
      EXPECT_EQ(RectIn(panel, panel.m_cmbStrike).left, yearMonth.right + 5);
      EXPECT_EQ(RectIn(panel, panel.m_cmbYearMonth1).left, RectIn(panel, panel.m_cmbInstrument1).right + 5);
      EXPECT_TRUE(testing_support::IsDrawn(panel.m_cmbYearMonth));
    } else {
      EXPECT_EQ(covered, coveredBefore) << "not moved";
    }
    if (c.twoRows) {
      EXPECT_EQ(RectIn(panel, panel.m_cmbStrategy).TopLeft(), CPoint(2, 25));
      EXPECT_EQ(RectIn(panel, panel.m_cmbInstrument1).left, RectIn(panel, panel.m_cmbStrategy).Width() + 7);
      EXPECT_EQ(RectIn(panel, panel.m_cmbStrike).left,
                (c.counter == kCounterJz ? RectIn(panel, panel.m_cmbYearMonth) : instrument).right + 5);
      EXPECT_EQ(direction.left, RectIn(panel, panel.m_cmbStrike).right + 5);
      EXPECT_EQ(RectIn(panel, panel.m_edtPrice1).top, 25);
    } else {
      EXPECT_EQ(direction.left, instrument.right + 5);
      EXPECT_FALSE(testing_support::IsDrawn(panel.m_cmbStrategy));
    }
    CloseView();
    tradecore::Reset();
    FillInstrumentTables();
  }
}

TEST_F(OrderViewTest, ClearingOptionModeTwiceStaysOnOneRow) {
  UseCounter(kCounterCtp);
  ShowView();
  COrderDlg& panel = Panel();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(panel.SendMessage(WM_CLEAROPTIONMODE), 0);
    EXPECT_EQ(panel.m_chkOption.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(RectIn(panel, panel.m_cmbExchange).TopLeft(), CPoint(7, 50));
    EXPECT_FALSE(testing_support::IsDrawn(panel.m_cmbStrike));
  }
}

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
