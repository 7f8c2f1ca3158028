#pragma once
// The confirmation of an order: the order in words, as the panel shows it, in TradeCore's
// confirmation dialog, with the choice not to be asked again handed to TradeCore.
#include "Afx/CString.h"

class CDlgConfirm;
class CWnd;

namespace tradedesk {

struct PanelControls;
struct PanelState;
class OrderReader;
class PanelToggles;
struct ConfirmWords;

class OrderConfirmation {
 public:
  OrderConfirmation(CWnd& panel, PanelControls& controls, const OrderReader& reader, const PanelState& state,
                    const PanelToggles& toggles)
      : panel_(panel), c_(controls), reader_(reader), state_(state), toggles_(toggles) {}

  // False when the user did not confirm.
  bool Ask(const CString& strategyCode) const;

 private:
  // The hedge flag and its text.
  char Hedge(bool optionCounter, CString& text) const;
  // The lines of the automatic offset, and those of an order with the panel's own offset.
  void FillAutoLines(CDlgConfirm& confirm, const ConfirmWords& words, char hedge) const;
  void FillLines(CDlgConfirm& confirm, ConfirmWords& words, const CString& strategyCode, bool optionCounter) const;

  CWnd& panel_;
  PanelControls& c_;
  const OrderReader& reader_;
  const PanelState& state_;
  const PanelToggles& toggles_;
};

}  // namespace tradedesk
