/*
 * Positions panel controls in client pixels and caches each control's first-seen client size per
 * HWND. Because of the cache, a later enlarged placement grows from the original size instead of
 * compounding. Each call to BeginPass starts a new record of placed rectangles. Each shown control
 * is shifted clear of those placed earlier in the pass and then added to the record. Hidden
 * controls are moved but neither shifted nor recorded.
 */
#include "PanelPlacer.h"

#include <cstddef>

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Keyed by HWND, so the first query fixes the size for the placer's lifetime. For example, a 60x20
// edit placed by PlaceEnlarged is 64x24 on every pass, never 68x28.
CSize PanelPlacer::SizeOf(const CWnd& control) {
  const auto known = sizes_.find(control.GetSafeHwnd());
  if (known != sizes_.end()) return known->second;
  CRect client;
  control.GetClientRect(&client);
  sizes_.emplace(control.GetSafeHwnd(), client.Size());
  return client.Size();
}

CRect PanelPlacer::RectOf(const CWnd& control) const {
  CRect rect;
  control.GetWindowRect(&rect);
  // GetWindowRect is in screen coordinates; converting through the panel gives the panel's client
  // coordinates used by Place.
  panel_.ScreenToClient(&rect);
  return rect;
}

CRect PanelPlacer::Place(CWnd& control, int x, int y, CSize size, const CRect* coveredOnPurpose) {
  CRect rect(CPoint(x, y), size);
  const bool shown = (control.GetStyle() & WS_VISIBLE) != 0;
  // Only a visible control is shifted and recorded, so hidden controls can sit under others and
  // never push later ones away.
  if (shown) rect = Cleared(rect, coveredOnPurpose);
  control.SetWindowPos(nullptr, rect.left, rect.top, size.cx, size.cy, SWP_NOZORDER);
  if (shown) placed_.push_back(rect);
  return rect;
}

CRect PanelPlacer::PlaceEnlarged(CWnd& control, int x, int y) {
  const CSize size = SizeOf(control);
  return Place(control, x, y, CSize(size.cx + kEditGrowth, size.cy + kEditGrowth));
}

CRect PanelPlacer::PlaceSpin(CWnd& spin, const CRect& edit, int y) {
  // edit.Width() - kEditGrowth recovers the unenlarged width. For an edit at left 100 with
  // enlarged width 64, the spin goes to 100 + 60 + 4 = 164.
  return Place(spin, edit.left + edit.Width() - kEditGrowth + kSpinGap, y);
}

CRect PanelPlacer::PlaceCaption(CWnd& caption, const CRect& control, int y) {
  const CSize size = SizeOf(caption);
  return Place(caption, control.right - size.cx, y, size);
}

CRect PanelPlacer::PlaceOverCaption(CWnd* button, const CRect& caption, int y, int extraHeight) {
  // With no button, nothing is placed and an empty rectangle is returned.
  if (button == nullptr) return CRect();
  return Place(*button, caption.left - kLayoutGap, y, CSize(caption.Width() + kLayoutGap, caption.Height() + extraHeight),
               &caption);
}

CRect PanelPlacer::PlaceBelowRightAligned(CWnd& control, const CRect& above, int gap) {
  const CSize size = SizeOf(control);
  return Place(control, above.right - size.cx, above.bottom + gap, size);
}

// Each round finds the first recorded rectangle that overlaps and moves by the smaller of the down
// or right distance, with ties going down. For example, a rect at top 50, left 100 hitting one
// with bottom 70, right 110 has down 20 and right 10, so it moves right 10. After placed_.size() +
// 1 rounds the current rect is returned as is.
CRect PanelPlacer::Cleared(CRect rect, const CRect* coveredOnPurpose) const {
  // Each move clears one control and only goes down or right, so a round per control settles it.
  for (std::size_t round = 0; round <= placed_.size(); ++round) {
    const CRect* hit = nullptr;
    for (const CRect& other : placed_) {
      // The comparison is by value, so any recorded rectangle equal to the named caption is
      // ignored.
      if (coveredOnPurpose != nullptr && other == *coveredOnPurpose) continue;
      if (Overlap(rect, other)) {
        hit = &other;
        break;
      }
    }
    if (hit == nullptr) break;
    const int down = hit->bottom - rect.top;
    const int right = hit->right - rect.left;
    if (down <= right) {
      rect.OffsetRect(0, down);
    } else {
      rect.OffsetRect(right, 0);
    }
  }
  return rect;
}

}  // namespace tradedesk
