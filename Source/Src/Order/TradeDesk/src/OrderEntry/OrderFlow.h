#pragma once
// The place-order flow: the expiry question for opening orders, the CZCE combination's code, the
// confirmation, one sender by counter family and mode (never two at once), then clearing and
// focus as the settings say.
#include "Afx/CString.h"

namespace tradedesk {

struct PanelControls;
class OrderReader;
class OrderConfirmation;
class OrderSenders;
class PanelToggles;

class OrderFlow {
 public:
  OrderFlow(PanelControls& controls, const OrderReader& reader, const OrderConfirmation& confirmation,
            OrderSenders& senders, const PanelToggles& toggles)
      : c_(controls), reader_(reader), confirmation_(confirmation), senders_(senders), toggles_(toggles) {}

  void PlaceOrder();
  // True only while a sender runs.
  bool Sending() const { return sending_; }

 private:
  // False when the user stops at an instrument that expires soon.
  bool AcceptExpiries(bool optionMode) const;
  void SendByMode(bool optionMode, const CString& strategyCode);
  void ClearAfterOrder();
  void FocusAfterOrder();

  PanelControls& c_;
  const OrderReader& reader_;
  const OrderConfirmation& confirmation_;
  OrderSenders& senders_;
  const PanelToggles& toggles_;
  bool sending_ = false;
};

}  // namespace tradedesk
