/*
 * Keeps the panel's two mode flags and the two buttons that show them. Each flag flips even when
 * its button was never made or has been destroyed; the caption and pressed state change only when
 * the button exists. Price mode starts as the user's fixed price and offset mode starts as the
 * list's offset.
 */
#include "PanelToggles.h"

#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

std::unique_ptr<CVQDButton> PanelToggles::Make(CWnd& parent, CFont* font, const char* caption, UINT id) {
  auto made = std::make_unique<CVQDButton>(font, FALSE);
  // A failed creation returns null, so the next Create call tries again instead of keeping a dead
  // button.
  if (!made->Create(caption, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &parent, id)) return nullptr;
  return made;
}

void PanelToggles::Create(CWnd& parent, CFont* font, UINT priceTypeId, UINT openCloseId) {
  // Buttons that already exist are kept, so a repeated Create does not replace them.
  if (!priceType_) priceType_ = Make(parent, font, "指定价", priceTypeId);
  if (!openClose_) openClose_ = Make(parent, font, "开平", openCloseId);
}

void PanelToggles::Destroy() {
  priceType_.reset();
  openClose_.reset();
}

void PanelToggles::FlipPriceMode() {
  fixedPrice_ = !fixedPrice_;
  if (!priceType_) return;
  priceType_->SetWindowText(fixedPrice_ ? "指定价" : "跟盘价");
  // The price button shows pressed in following mode and released for a fixed price.
  priceType_->SetState(fixedPrice_ ? FALSE : TRUE);
}

void PanelToggles::FlipOffsetMode() {
  automaticOffset_ = !automaticOffset_;
  if (!openClose_) return;
  openClose_->SetWindowText(automaticOffset_ ? "自动" : "开平");
  openClose_->SetState(automaticOffset_ ? TRUE : FALSE);
}

void PanelToggles::EndAutomaticOffset() {
  if (openClose_) {
    openClose_->SetWindowText("开平");
    openClose_->SetState(FALSE);
  }
  // The flag is cleared even with no button, so AutomaticOffset() reads false afterwards either
  // way.
  automaticOffset_ = false;
}

void PanelToggles::Colour(COLORREF colour) {
  // Null entries are skipped, so colouring before Create or after Destroy does nothing.
  for (CVQDButton* button : {priceType_.get(), openClose_.get()}) {
    if (button != nullptr) button->ChangeBackColor(colour);
  }
}

}  // namespace tradedesk
