#pragma once
// The order panel's two toggle buttons and the modes they hold: the price mode (the price the
// user types, or the price following the shown symbol's quotes) and the offset mode (the offset
// chosen in the list, or the automatic offset that closes what it can and opens the rest).
#include <memory>

#include "Afx/AfxWin.h"
#include "TradeCore/VQDButton.h"

namespace tradedesk {

class PanelToggles {
 public:
  // Creates both buttons (with `font`) as children of `parent`, once.
  void Create(CWnd& parent, CFont* font, UINT priceTypeId, UINT openCloseId);
  void Destroy();

  bool FixedPrice() const { return fixedPrice_; }
  bool AutomaticOffset() const { return automaticOffset_; }
  void FlipPriceMode();
  void FlipOffsetMode();
  // Back to the offset of the list; the button says so (when there is one).
  void EndAutomaticOffset();
  void Colour(COLORREF colour);

  CVQDButton* PriceTypeButton() const { return priceType_.get(); }
  CVQDButton* OpenCloseButton() const { return openClose_.get(); }

 private:
  static std::unique_ptr<CVQDButton> Make(CWnd& parent, CFont* font, const char* caption, UINT id);

  bool fixedPrice_ = true;
  bool automaticOffset_ = false;
  std::unique_ptr<CVQDButton> priceType_;
  std::unique_ptr<CVQDButton> openClose_;
};

}  // namespace tradedesk
