#pragma once
// The panel's colours: light red for a buy, light green for a sell, by the direction chosen; the
// background, the statics' and buttons' brush and the toggle buttons follow it.
#include "Afx/AfxWin.h"

namespace tradedesk {

struct PanelControls;
class PanelToggles;

class PanelColours {
 public:
  PanelColours(const PanelControls& controls, PanelToggles& toggles);

  COLORREF Buy() const { return buy_; }
  COLORREF Sell() const { return sell_; }
  // The toggle buttons in the side's colour.
  void ColourToggles();
  // The panel's background in the side's colour; nothing without a direction.
  void Paint(CDC& dc, const CRect& client) const;
  // The brush of the statics and buttons, or `standard` without a direction.
  HBRUSH ControlBrush(CDC& dc, UINT controlType, HBRUSH standard) const;
  void DeleteBrushes();

 private:
  bool BuySide() const;

  const PanelControls& c_;
  PanelToggles& toggles_;
  COLORREF buy_;
  COLORREF sell_;
  CBrush buyBrush_;
  CBrush sellBrush_;
};

}  // namespace tradedesk
