#pragma once
// Places the order panel's controls in its client pixels, each keeping the size it had when first
// placed (the price and volume edits 4 pixels wider and higher than that), so that laying out
// again moves nothing that did not move. It never shows or hides a control: what is seen is the
// counter reset's and the option box's to decide. A shown control that would cover a shown one
// placed before it in the same pass moves down or right by the least that clears every one.
#include <map>
#include <vector>

#include "Afx/AfxWin.h"

namespace tradedesk {

inline constexpr int kLayoutGap = 5;
inline constexpr int kSpinGap = 4;
inline constexpr int kEditGrowth = 4;

class PanelPlacer {
 public:
  explicit PanelPlacer(CWnd& panel) : panel_(panel) {}

  // Forgets what the last pass placed.
  void BeginPass() { placed_.clear(); }

  // The size the control keeps: its client size when first asked.
  CSize SizeOf(const CWnd& control);
  // The control's rectangle in the panel's client coordinates.
  CRect RectOf(const CWnd& control) const;

  // Places the control at (x, y), or clear of what this pass placed before it. A toggle button
  // drawn over its caption on purpose names that caption's rectangle.
  CRect Place(CWnd& control, int x, int y, CSize size, const CRect* coveredOnPurpose = nullptr);
  CRect Place(CWnd& control, int x, int y) { return Place(control, x, y, SizeOf(control)); }
  // An edit made 4 pixels wider and higher.
  CRect PlaceEnlarged(CWnd& control, int x, int y);
  // A spin beside an enlarged edit: at the edit's x + its width before enlarging + 4.
  CRect PlaceSpin(CWnd& spin, const CRect& edit, int y);
  // A column caption with its right edge on the right edge of its control.
  CRect PlaceCaption(CWnd& caption, const CRect& control, int y);
  // A toggle button over a caption: from 5 pixels left of it to its right edge.
  CRect PlaceOverCaption(CWnd* button, const CRect& caption, int y, int extraHeight);
  // Right-aligned with `above`, `gap` pixels below it.
  CRect PlaceBelowRightAligned(CWnd& control, const CRect& above, int gap);

 private:
  CRect Cleared(CRect rect, const CRect* coveredOnPurpose) const;

  CWnd& panel_;
  std::map<HWND, CSize> sizes_;
  std::vector<CRect> placed_;
};

// x of the control after `previous`.
inline int NextX(const CRect& previous) { return previous.right + kLayoutGap; }

}  // namespace tradedesk
