#pragma once
// What the positions page knows beside its parts: the list kind shown, the windows it tells, and
// the symbol of the row last selected.
#include "Afx/AfxWin.h"
#include "PositionColumns.h"

namespace positions {

struct PageState {
  int listKind = PLK_SUMMARY;
  CWnd* owner = nullptr;       // told of a strategy close order
  CWnd* parentView = nullptr;  // told of the selected symbol
  bool initialized = false;
  CString curSymbol;
  unsigned char curMarket = 0;

  // The summary and the combination list share their columns' meaning.
  bool SummaryLayout() const { return listKind == PLK_SUMMARY || listKind == PLK_COMBINATION; }
};

}  // namespace positions
