#pragma once
// The positions page's queries of TradeCore: positions (answered by TradeCore's notices), and the
// synchronous detail and combination-detail queries.
#include "Afx/AfxWin.h"

namespace positions {

void QueryPositions();
// True when answered; a failed query keeps the held opening trades known before.
bool QueryPositionDetail(CWnd& page);
bool QueryPositionCombineDetail(CWnd& page);

}  // namespace positions
