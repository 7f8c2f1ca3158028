#include "PanelLayout.h"

#include "CounterFamily.h"
#include "PanelPlacer.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "PanelToggles.h"
#include "PanelControls.h"

namespace tradedesk {
namespace {

// Where one mode puts the price, volume and offset columns and the toggles over their captions.
struct ColumnRow {
  int y;
  int captionY;
  int toggleY;
  int priceToggleExtra;  // the price toggle's height beyond its caption's
  int splitGap;          // between the open/close toggle and the split text under it
};

// The toggles start on the captions' line in both modes: a toggle at the panel's top edge would be
// drawn with its frame cut off.
constexpr ColumnRow kTwoRowsColumns{50, 2, 2, 3, 1};
constexpr ColumnRow kOneRowColumns{50, 15, 13, 3, 2};
constexpr int kRowOneY = 25;

}  // namespace

PanelLayout::PanelLayout(CWnd& panel, PanelControls& controls, const PanelToggles& toggles)
    : panel_(panel), c_(controls), toggles_(toggles) {}

PanelLayout::~PanelLayout() = default;

void PanelLayout::Layout(bool twoRows) {
  if (!placer_) placer_ = std::make_unique<PanelPlacer>(panel_);
  PanelPlacer& placer = *placer_;
  placer.BeginPass();
  const CRect order = placer.RectOf(c_.m_btnOrder);
  placer.Place(c_.m_btnTrialCalc, order.left - kLayoutGap - placer.SizeOf(c_.m_btnTrialCalc).cx, order.top);
  placer.Place(c_.m_stcTrialMargin, order.left - kLayoutGap - placer.SizeOf(c_.m_stcTrialMargin).cx,
               order.bottom - 15);
  if (twoRows) {
    LayoutTwoRows();
  } else {
    LayoutOneRow();
  }
  panel_.Invalidate(TRUE);
}

void PanelLayout::LayoutTwoRows() {
  PanelPlacer& placer = *placer_;
  const CounterFamily family = CurrentCounterFamily();
  const bool stockOptions = family == CounterFamily::Option;
  placer.Place(c_.m_chkOption, 2, 2);
  const CRect strategy = placer.Place(c_.m_cmbStrategy, 2, kRowOneY);
  CRect previous = placer.Place(c_.m_cmbInstrument1, strategy.Width() + 7, kRowOneY);
  if (stockOptions) previous = placer.Place(c_.m_cmbYearMonth1, NextX(previous), kRowOneY);
  previous = placer.Place(c_.m_cmbStrike1, NextX(previous), kRowOneY);
  previous = placer.Place(c_.m_cmbDirection1, NextX(previous), kRowOneY);
  const CRect price1 = placer.PlaceEnlarged(c_.m_edtPrice1, NextX(previous), kRowOneY);
  placer.PlaceSpin(c_.m_spinPrice1, price1, kRowOneY);

  const ColumnRow& row = kTwoRowsColumns;
  const CRect exchange = placer.Place(c_.m_cmbExchange, 2, row.y);
  placer.PlaceCaption(c_.m_stcExchange, exchange, row.captionY);
  previous = PlaceUnderCaption(c_.m_cmbInstrument, c_.m_stcInstrument, exchange.Width() + 7);
  if (stockOptions) previous = PlaceUnderCaption(c_.m_cmbYearMonth, c_.m_stcYearMonth, NextX(previous));
  previous = PlaceUnderCaption(c_.m_cmbStrike, c_.m_stcStrike, NextX(previous));
  previous = PlaceUnderCaption(c_.m_cmbDirection, c_.m_stcDirection, NextX(previous));
  const CRect offset = LayoutOrderColumns(NextX(previous), true);
  if (family == CounterFamily::None) return;  // without a trader object the layout ends here
  if (stockOptions) {
    LayoutUnitColumn(NextX(offset));
  } else {
    LayoutHedgeColumn(NextX(offset), row.captionY);
  }
}

void PanelLayout::LayoutOneRow() {
  PanelPlacer& placer = *placer_;
  const ColumnRow& row = kOneRowColumns;
  const CRect exchange = placer.Place(c_.m_cmbExchange, 7, row.y);
  placer.Place(c_.m_chkOption, 7, 13);
  placer.PlaceCaption(c_.m_stcExchange, exchange, row.captionY);
  CRect previous = PlaceUnderCaption(c_.m_cmbInstrument, c_.m_stcInstrument, exchange.Width() + 12, false);
  previous = PlaceUnderCaption(c_.m_cmbDirection, c_.m_stcDirection, NextX(previous), false);
  const CRect offset = LayoutOrderColumns(NextX(previous), false);
  LayoutHedgeColumn(NextX(offset), row.captionY);
}

CRect PanelLayout::PlaceUnderCaption(CWnd& control, CWnd& caption, int x, bool twoRows) {
  PanelPlacer& placer = *placer_;
  const ColumnRow& row = twoRows ? kTwoRowsColumns : kOneRowColumns;
  const CRect placed = placer.Place(control, x, row.y);
  placer.PlaceCaption(caption, placed, row.captionY);
  return placed;
}

CRect PanelLayout::LayoutOrderColumns(int x, bool twoRows) {
  PanelPlacer& placer = *placer_;
  const ColumnRow& row = twoRows ? kTwoRowsColumns : kOneRowColumns;
  const CRect price = placer.PlaceEnlarged(c_.m_edtPrice, x, row.y);
  const CRect priceCaption = placer.PlaceCaption(c_.m_stcPrice, price, row.captionY);
  placer.PlaceOverCaption(toggles_.PriceTypeButton(), priceCaption, row.toggleY, row.priceToggleExtra);
  CRect previous = placer.PlaceSpin(c_.m_spinPrice, price, row.y);
  const CRect volume = placer.PlaceEnlarged(c_.m_edtVolume, NextX(previous), row.y);
  placer.PlaceCaption(c_.m_stcVolume, volume, row.captionY);
  previous = placer.PlaceSpin(c_.m_spinVolume, volume, row.y);
  const CRect offset = placer.Place(c_.m_cmbOffset, NextX(previous), row.y);
  const CRect offsetCaption = placer.PlaceCaption(c_.m_stcOffset, offset, row.captionY);
  const CRect openClose = placer.PlaceOverCaption(toggles_.OpenCloseButton(), offsetCaption, row.toggleY, 3);
  placer.PlaceBelowRightAligned(c_.m_stcSplit, openClose, row.splitGap);
  return offset;
}

void PanelLayout::LayoutHedgeColumn(int x, int captionY) {
  PanelPlacer& placer = *placer_;
  placer.Place(c_.m_chkArbitrage, x, 44);
  const CRect hedge = placer.Place(c_.m_chkHedge, x, 59);
  placer.Place(c_.m_stcHedge, x + hedge.Width() - placer.SizeOf(c_.m_stcHedge).cx, captionY);
}

void PanelLayout::LayoutUnitColumn(int x) {
  // The caption ends where its value starts, and the covered box and the lots stand under the
  // value, each under the one before: the column is shown and hidden with the strategy after it
  // was placed, so it must not rely on the placer to keep its controls apart.
  PanelPlacer& placer = *placer_;
  placer.Place(c_.m_stcUnit, x - placer.SizeOf(c_.m_stcUnit).cx, 34);
  const CRect value = placer.Place(c_.m_stcUnitValue, x, 34);
  const CRect covered = placer.Place(c_.m_chkCovered, x, value.bottom);
  placer.Place(c_.m_stcLots, x, covered.bottom);
}

}  // namespace tradedesk
