#pragma once
// What the panel starts with: its two fonts on their controls with the toggle buttons made
// between them, and the drop lists, completions and lists it opens with. It owns the fonts.
#include <memory>

#include "Afx/AfxWin.h"

namespace tradedesk {

struct PanelControls;
class PanelToggles;

class PanelStart {
 public:
  PanelStart();
  ~PanelStart();

  void CreateFontsAndToggles(CWnd& panel, PanelToggles& toggles);
  void FillStartingLists(CWnd& panel, PanelControls& controls);

 private:
  std::unique_ptr<CFont> big_;
  std::unique_ptr<CFont> small_;
};

}  // namespace tradedesk
