#pragma once
// The panel's layout by option mode and counter family: two rows (option mode) or one, the order
// columns with the toggles over their captions, then the hedge or the contract-unit column.
#include <memory>

#include "Afx/AfxWin.h"

namespace tradedesk {

struct PanelControls;
class PanelPlacer;
class PanelToggles;

class PanelLayout {
 public:
  PanelLayout(CWnd& panel, PanelControls& controls, const PanelToggles& toggles);
  ~PanelLayout();

  // Positions the controls for one row (plain orders) or two (option mode).
  void Layout(bool twoRows);

 private:
  void LayoutTwoRows();
  void LayoutOneRow();
  CRect PlaceUnderCaption(CWnd& control, CWnd& caption, int x, bool twoRows = true);
  // The price, volume and offset columns; returns the offset list's place.
  CRect LayoutOrderColumns(int x, bool twoRows);
  void LayoutHedgeColumn(int x, int captionY);
  void LayoutUnitColumn(int x);

  CWnd& panel_;
  PanelControls& c_;
  const PanelToggles& toggles_;
  std::unique_ptr<PanelPlacer> placer_;
};

}  // namespace tradedesk
