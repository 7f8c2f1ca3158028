// The panel's layout by option mode and counter family, and its hooks for returns.
#include "CounterFamily.h"
#include "PanelPlacer.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "PanelToggles.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::NextX;
using tradedesk::PanelPlacer;

namespace {

// Where one mode puts the price, volume and offset columns and the toggles over their captions.
struct ColumnRow {
  // Top of the combo, edit and spin controls in this mode's caption row; both modes use 50.
  int y;
  // Passed unchanged as the caption's y to PanelPlacer::PlaceCaption for every caption in the row.
  int captionY;
  // Passed as the y to PlaceOverCaption for both toggles: the price-type toggle and the open/close
  // toggle.
  int toggleY;
  int priceToggleExtra;  // the price toggle's height beyond its caption's
  int splitGap;          // between the open/close toggle and the split text under it
};

constexpr ColumnRow kTwoRowsColumns{50, 2, 0, 5, 1};
constexpr ColumnRow kOneRowColumns{50, 15, 13, 3, 2};
// Top of the second row in two-row mode. That row holds the strategy combo and leg 2's controls,
// which have no captions.
constexpr int kRowOneY = 25;

}  // namespace

// Creates the placer on the first call and keeps it in m_placer for later passes. Each pass starts
// with BeginPass before anything is placed. The trial-calculation button and the margin text are
// placed first, against the order button, then the mode's own layout. Invalidate(TRUE) then
// repaints the panel with its background erased.
void COrderDlg::LayoutControls(bool twoRows) {
  if (!m_placer) m_placer = std::make_unique<PanelPlacer>(*this);
  PanelPlacer& placer = *m_placer;
  placer.BeginPass();
  const CRect order = placer.RectOf(m_btnOrder);
  // The button's right edge ends kLayoutGap pixels left of the order button: x = order.left - gap
  // - width. Its top matches the order button's top.
  placer.Place(m_btnTrialCalc, order.left - tradedesk::kLayoutGap - placer.SizeOf(m_btnTrialCalc).cx, order.top);
  placer.Place(m_stcTrialMargin, order.left - tradedesk::kLayoutGap - placer.SizeOf(m_stcTrialMargin).cx,
               order.bottom - 15);
  if (twoRows) {
    LayoutTwoRows(placer);
  } else {
    LayoutOneRow(placer);
  }
  Invalidate(TRUE);
}

// Leg 1 goes in the captioned row at y 50 and leg 2 in the row at kRowOneY. The year/month combos
// are placed only for the Option family. The None family stops after the order columns. The Option
// family gets the unit column, and any other family gets the hedge column.
void COrderDlg::LayoutTwoRows(PanelPlacer& placer) {
  const CounterFamily family = CurrentCounterFamily();
  const bool stockOptions = family == CounterFamily::Option;
  placer.Place(m_chkOption, 2, 2);
  const CRect strategy = placer.Place(m_cmbStrategy, 2, kRowOneY);
  // The strategy combo starts at x 2, so width + 7 leaves a 5-pixel gap. For example, a width of
  // 80 spans 2..82 and puts the instrument combo at 87.
  CRect previous = placer.Place(m_cmbInstrument1, strategy.Width() + 7, kRowOneY);
  if (stockOptions) previous = placer.Place(m_cmbYearMonth1, NextX(previous), kRowOneY);
  previous = placer.Place(m_cmbStrike1, NextX(previous), kRowOneY);
  previous = placer.Place(m_cmbDirection1, NextX(previous), kRowOneY);
  const CRect price1 = placer.PlaceEnlarged(m_edtPrice1, NextX(previous), kRowOneY);
  placer.PlaceSpin(m_spinPrice1, price1, kRowOneY);

  const ColumnRow& row = kTwoRowsColumns;
  const CRect exchange = placer.Place(m_cmbExchange, 2, row.y);
  placer.PlaceCaption(m_stcExchange, exchange, row.captionY);
  // The exchange combo also starts at 2, so this keeps the same 5-pixel gap as the row above.
  previous = PlaceUnderCaption(placer, m_cmbInstrument, m_stcInstrument, exchange.Width() + 7);
  if (stockOptions) previous = PlaceUnderCaption(placer, m_cmbYearMonth, m_stcYearMonth, NextX(previous));
  previous = PlaceUnderCaption(placer, m_cmbStrike, m_stcStrike, NextX(previous));
  previous = PlaceUnderCaption(placer, m_cmbDirection, m_stcDirection, NextX(previous));
  // The returned offset combo's rect anchors the next column through NextX.
  const CRect offset = LayoutOrderColumns(placer, NextX(previous), true);
  if (family == CounterFamily::None) return;  // without a trader object the layout ends here
  if (stockOptions) {
    LayoutUnitColumn(placer, NextX(offset));
  } else {
    LayoutHedgeColumn(placer, NextX(offset), row.captionY);
  }
}

// Only one leg is shown here, with no year/month or strike combos. The row starts at x 7, and
// width + 12 keeps the 5-pixel gap. The hedge column is always placed, whatever the counter
// family.
void COrderDlg::LayoutOneRow(PanelPlacer& placer) {
  const ColumnRow& row = kOneRowColumns;
  const CRect exchange = placer.Place(m_cmbExchange, 7, row.y);
  placer.Place(m_chkOption, 7, 13);
  placer.PlaceCaption(m_stcExchange, exchange, row.captionY);
  // false selects kOneRowColumns; the two-row calls leave this argument out.
  CRect previous = PlaceUnderCaption(placer, m_cmbInstrument, m_stcInstrument, exchange.Width() + 12, false);
  previous = PlaceUnderCaption(placer, m_cmbDirection, m_stcDirection, NextX(previous), false);
  const CRect offset = LayoutOrderColumns(placer, NextX(previous), false);
  LayoutHedgeColumn(placer, NextX(offset), row.captionY);
}

// Places the control at the mode's row.y, then its caption from the control's rect. It returns the
// control's rect so the caller can chain NextX.
CRect COrderDlg::PlaceUnderCaption(PanelPlacer& placer, CWnd& control, CWnd& caption, int x, bool twoRows) {
  const ColumnRow& row = twoRows ? kTwoRowsColumns : kOneRowColumns;
  const CRect placed = placer.Place(control, x, row.y);
  placer.PlaceCaption(caption, placed, row.captionY);
  return placed;
}

// Lays out price, volume and offset from left to right. Each edit's spin is placed after it, and
// the next column starts at NextX of the spin. So reordering these calls moves every column after
// it. The offset combo's rect is returned for the next column.
CRect COrderDlg::LayoutOrderColumns(PanelPlacer& placer, int x, bool twoRows) {
  const ColumnRow& row = twoRows ? kTwoRowsColumns : kOneRowColumns;
  const CRect price = placer.PlaceEnlarged(m_edtPrice, x, row.y);
  const CRect priceCaption = placer.PlaceCaption(m_stcPrice, price, row.captionY);
  placer.PlaceOverCaption(m_toggles->PriceTypeButton(), priceCaption, row.toggleY, row.priceToggleExtra);
  CRect previous = placer.PlaceSpin(m_spinPrice, price, row.y);
  const CRect volume = placer.PlaceEnlarged(m_edtVolume, NextX(previous), row.y);
  placer.PlaceCaption(m_stcVolume, volume, row.captionY);
  previous = placer.PlaceSpin(m_spinVolume, volume, row.y);
  const CRect offset = placer.Place(m_cmbOffset, NextX(previous), row.y);
  const CRect offsetCaption = placer.PlaceCaption(m_stcOffset, offset, row.captionY);
  // The open/close toggle uses a fixed extra height of 3 in both modes, unlike the price toggle's
  // per-mode value.
  const CRect openClose = placer.PlaceOverCaption(m_toggles->OpenCloseButton(), offsetCaption, row.toggleY, 3);
  placer.PlaceBelowRightAligned(m_stcSplit, openClose, row.splitGap);
  return offset;
}

// The arbitrage check sits at y 44 and the hedge check at 59, both at x. The hedge caption is
// right-aligned with the hedge check: its x is x + hedge width - caption width.
void COrderDlg::LayoutHedgeColumn(PanelPlacer& placer, int x, int captionY) {
  placer.Place(m_chkArbitrage, x, 44);
  const CRect hedge = placer.Place(m_chkHedge, x, 59);
  placer.Place(m_stcHedge, x + hedge.Width() - placer.SizeOf(m_stcHedge).cx, captionY);
}

// The unit caption ends 9 pixels past x, so it overlaps the value's start. The covered check is
// indented 8 pixels. The rows sit at 34, 47 and 61.
void COrderDlg::LayoutUnitColumn(PanelPlacer& placer, int x) {
  placer.Place(m_stcUnit, x - placer.SizeOf(m_stcUnit).cx + 9, 34);
  placer.Place(m_stcUnitValue, x, 34);
  placer.Place(m_chkCovered, x + 8, 47);
  placer.Place(m_stcLots, x, 61);
}

// SetCheck sends no click notification, so OnCheckOption is called directly to apply the unchecked
// state as a click would.
LRESULT COrderDlg::OnClearOptionMode(WPARAM, LPARAM) {
  m_chkOption.SetCheck(BST_UNCHECKED);
  OnCheckOption();
  return 0;
}

// A null record is ignored. The log line is written only when the order library's log flag is set.
void COrderDlg::OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder) {
  if (pOrder == nullptr) return;
  Order_UpdateOrderSysIDFromCombineContractList(pOrder);
  if (Order_GetEnableOrderLibLogFlag()) {
    CString line;
    line.Format("COrderDlg::OnOrderRtn : VolumeTotalOriginal = %d \n", pOrder->VolumeTotalOriginal);
    Order_WriteLog(line);
  }
}

// Unlike the order return, this always writes its log line. It then updates the order list and the
// trade id in the combination list.
void COrderDlg::OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade) {
  if (pTrade == nullptr) return;
  CString line;
  line.Format("COrderDlg::OnTradeRtn : VolumeTraded = %d \n", pTrade->Volume);
  Order_WriteLog(line);
  Order_UpdateFromOrderList(pTrade);
  Order_UpdateTradeIDFromCombineContractList(pTrade);
}
