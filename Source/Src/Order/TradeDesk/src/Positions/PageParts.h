#pragma once
// The positions page's parts, each with one job, made together with the page and wired to each
// other: the page's handlers call them in the order its messages ask.
#include "ClickOrder.h"
#include "ColumnChoice.h"
#include "LiveFigures.h"
#include "PageState.h"
#include "PositionList.h"
#include "PositionRows.h"
#include "QuoteWatch.h"
#include "TradeRefresh.h"

namespace positions {

struct PageParts {
  PageParts(CWnd& page, SymbolQuoteDataObserver& observer) : watch(page, observer) {}

  PageState state;
  CButton queryButton;
  CButton exerciseButton;
  PositionList list;
  ColumnChoice columns;
  QuoteWatch watch;
  LiveFigures figures{list, watch};
  PositionRows rows{list, watch, figures};
  TradeRefresh refresh;
  ClickOrder click{list, state, watch};
};

}  // namespace positions
