#pragma once
// The futures counters' two questions from the panel: the margin an order would take (shown in
// the panel) and a request for quote of its instrument.
class CWnd;

namespace tradedesk {

struct PanelControls;
struct PanelState;
class OrderReader;

// The trial margin of the panel's order, shown beside "试算"; nothing without an instrument or a
// volume.
void ShowTrialMargin(PanelControls& controls, const PanelState& state, const OrderReader& reader);
// A request for quote of row 2's instrument (an option's contract in option mode); missing input
// and a failed request are told with a message box.
void RequestForQuote(CWnd& panel, PanelControls& controls, const OrderReader& reader);

}  // namespace tradedesk
