#pragma once
// The panel's volume hints: what the user can close or open in the current instrument, and how an
// order in the automatic offset mode splits into close and open. What the position can close is
// kept in the panel's state for the confirmation and the senders.
#include "Afx/CString.h"

namespace tradedesk {

struct PanelControls;
struct PanelState;
class OrderReader;
class PanelToggles;

class VolumeHints {
 public:
  VolumeHints(PanelControls& controls, PanelState& state, const OrderReader& reader, const PanelToggles& toggles)
      : c_(controls), state_(state), reader_(reader), toggles_(toggles) {}

  void ShowCloseableVolume(const CString& instrumentID);
  void ShowOpenCloseSplit();

 private:
  // The hedge flag TradeCore's closeable volume is asked with.
  char CloseHedgeFlag() const;

  PanelControls& c_;
  PanelState& state_;
  const OrderReader& reader_;
  const PanelToggles& toggles_;
};

}  // namespace tradedesk
