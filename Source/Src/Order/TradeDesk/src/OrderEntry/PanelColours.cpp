/*
 * Colours the panel by the side that row 2's direction list names. A selection naming "买入" gives
 * the buy colour, and anything else gives the sell colour. The background fill, the static and
 * button brush and the toggle buttons all follow it. The two brushes are made once here and stay
 * alive until DeleteBrushes.
 */
#include "PanelColours.h"

#include "PanelControls.h"
#include "PanelText.h"
#include "PanelToggles.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

PanelColours::PanelColours(const PanelControls& controls, PanelToggles& toggles)
    : c_(controls), toggles_(toggles), buy_(RGB(255, 128, 128)), sell_(RGB(128, 255, 128)) {
  // Made once, so ControlBrush hands out existing handles instead of creating a brush on every
  // paint message.
  buyBrush_.CreateSolidBrush(buy_);
  sellBrush_.CreateSolidBrush(sell_);
}

bool PanelColours::BuySide() const { return SelectionNames(c_.m_cmbDirection, "买入"); }

void PanelColours::ColourToggles() { toggles_.Colour(BuySide() ? buy_ : sell_); }

void PanelColours::Paint(CDC& dc, const CRect& client) const {
  if (c_.m_cmbDirection.GetCurSel() < 0) return;
  dc.FillSolidRect(&client, BuySide() ? buy_ : sell_);
}

HBRUSH PanelColours::ControlBrush(CDC& dc, UINT controlType, HBRUSH standard) const {
  if (controlType != CTLCOLOR_STATIC && controlType != CTLCOLOR_BTN) return standard;
  // Set before the no-direction return, so text stays transparent even when the standard brush is
  // returned.
  dc.SetBkMode(TRANSPARENT);
  if (c_.m_cmbDirection.GetCurSel() < 0) return standard;
  return static_cast<HBRUSH>(BuySide() ? buyBrush_.GetSafeHandle() : sellBrush_.GetSafeHandle());
}

void PanelColours::DeleteBrushes() {
  buyBrush_.DeleteObject();
  sellBrush_.DeleteObject();
}

}  // namespace tradedesk
