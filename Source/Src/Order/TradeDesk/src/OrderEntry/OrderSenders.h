#pragma once
// The order panel's senders: each reads its order through the OrderReader, builds its records
// through one OrderRecipe with what differs as a RecordShape, hands them to TradeCore and tells
// the user itself what went wrong.
#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

struct PanelControls;
struct PanelState;
class OrderReader;
class PanelToggles;
struct AutoOffsetPlan;

class OrderSenders {
 public:
  OrderSenders(PanelControls& controls, const OrderReader& reader, const PanelState& state,
               const PanelToggles& toggles)
      : c_(controls), reader_(reader), state_(state), toggles_(toggles) {}

  // Row 2 as a futures order; with the automatic offset, closes what it can and opens the rest.
  void Futures();
  // Row 2 as a stock or ETF order of the two stock counters.
  void Stock();
  // Exercises American options from the option selectors.
  void AmericaExecute();
  // The CZCE combinations, as one order naming both legs, by their three-character code.
  void CzceCombination(const CString& strategyCode);
  // Row 2 and, for a combination type, row 1 as two orders.
  void OptionCombination();
  // Row 2 as an option order with the automatic offset.
  void AutoOffsetOption();
  // Sends one cancel of a resting order; the request's result (0 sent), or -1 when there is no
  // trader object or no session.
  int CancelClose(const CThostFtdcOrderFieldEx& order) const;

 private:
  // Cancels the resting close order the plan asks to cancel, when TradeCore finds one.
  void CancelRestingClose(const AutoOffsetPlan& plan, const CString& instrument, char direction, char hedge) const;

  PanelControls& c_;
  const OrderReader& reader_;
  const PanelState& state_;
  const PanelToggles& toggles_;
};

}  // namespace tradedesk
