#pragma once
// The panel's spin arrows: one arrow steps the volume, or a row's price by its instrument's tick,
// and leaves the edit selected with the focus.
#include "Afx/AfxWin.h"

namespace tradedesk {

struct PanelControls;
struct PanelState;

// Steps the edit of the spin `spinId`; another id steps nothing.
void StepSpin(PanelControls& controls, const PanelState& state, int spinId, UINT scrollCode);

}  // namespace tradedesk
